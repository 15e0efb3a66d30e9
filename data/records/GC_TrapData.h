/*
 * Holds four integers for one trap and lists them for reflection as fields 1 to 4; GC_NewObjects
 * carries such records in its Traps list.
 */
#pragma once

#include "foundation/reflection/Member.h"

#include <cstdint>
#include <string_view>

namespace Brannock::Game::Network::Data
{

// A trap laid by a skill.
struct GC_TrapData
{
    // The zero initialisers give a default-built trap defined values, since plain integers could
    // otherwise be left indeterminate.
    int32_t RoleID = 0;
    int32_t SkillID = 0;
    int32_t PosX = 0;
    int32_t PosY = 0;
};

} // namespace Brannock::Game::Network::Data

template <> struct Brannock::Engine::Reflection::RecordTraits<::Brannock::Game::Network::Data::GC_TrapData>
{
    using T = ::Brannock::Game::Network::Data::GC_TrapData;
    static constexpr std::string_view Name = "GC_TrapData";
    static constexpr auto Members =
        ::Brannock::Engine::Reflection::MakeMembers(CLIENT_MEMBER(T, RoleID, 1), CLIENT_MEMBER(T, SkillID, 2),
                                                    CLIENT_MEMBER(T, PosX, 3), CLIENT_MEMBER(T, PosY, 4));
};
