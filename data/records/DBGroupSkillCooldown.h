/*
 * Holds one cooldown entry, sent as a list by command 34, and pairs its four fields with numbers
 * in RecordTraits.
 */
#pragma once

#include "foundation/reflection/DateTime.h"
#include "foundation/reflection/Member.h"

#include <cstdint>
#include <string_view>

namespace Brannock::Engine::Network::Data
{

// The cooldown of one skill group.
struct DBGroupSkillCooldown
{
    int32_t RoleID = 0;
    int32_t GroupID = 0;
    // A DateTime, whereas CooldownTicks is a plain integer, so the two cannot be compared
    // directly. Without an initializer here, its starting value comes from DateTime itself.
    Engine::Utilities::DateTime CooldownUntilTime;
    int32_t CooldownTicks = 0;
};

} // namespace Brannock::Engine::Network::Data

template <> struct Brannock::Engine::Reflection::RecordTraits<::Brannock::Engine::Network::Data::DBGroupSkillCooldown>
{
    using T = ::Brannock::Engine::Network::Data::DBGroupSkillCooldown;
    static constexpr std::string_view Name = "DBGroupSkillCooldown";
    static constexpr auto Members = ::Brannock::Engine::Reflection::MakeMembers(
        CLIENT_MEMBER(T, RoleID, 1), CLIENT_MEMBER(T, GroupID, 2), CLIENT_MEMBER(T, CooldownUntilTime, 3),
        CLIENT_MEMBER(T, CooldownTicks, 4));
};
