/*
 * Holds one puppet's identifiers, position, name and level, and gives reflection a table of them;
 * GC_NewObjects carries such records in its Puppets list.
 */
#pragma once

#include "foundation/reflection/Member.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace Brannock::Game::Network::Data
{

// A puppet made by a skill.
struct GC_PuppetData
{
    int32_t RoleID = 0;
    int32_t SkillID = 0;
    int32_t PosX = 0;
    int32_t PosY = 0;
    int32_t ResID = 0;
    // Check for null before reading; a default-built record holds no string here, which is not the
    // same as an empty one.
    std::optional<std::string> Name;
    int32_t Level = 0;
    int32_t OwnerID = 0;
};

} // namespace Brannock::Game::Network::Data

template <> struct Brannock::Engine::Reflection::RecordTraits<::Brannock::Game::Network::Data::GC_PuppetData>
{
    using T = ::Brannock::Game::Network::Data::GC_PuppetData;
    // This is the name of the record type; the struct's own Name member is a separate value held
    // per puppet.
    static constexpr std::string_view Name = "GC_PuppetData";
    static constexpr auto Members = ::Brannock::Engine::Reflection::MakeMembers(
        CLIENT_MEMBER(T, RoleID, 1), CLIENT_MEMBER(T, SkillID, 2), CLIENT_MEMBER(T, PosX, 3), CLIENT_MEMBER(T, PosY, 4),
        CLIENT_MEMBER(T, ResID, 5), CLIENT_MEMBER(T, Name, 6), CLIENT_MEMBER(T, Level, 7),
        CLIENT_MEMBER(T, OwnerID, 8));
};
