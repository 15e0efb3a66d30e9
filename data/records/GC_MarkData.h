/*
 * Holds one mark object and pairs its 11 fields with numbers in RecordTraits; CommandRecords has
 * no row that names it.
 */
#pragma once

#include "foundation/reflection/Member.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace Brannock::Game::Network::Data
{

// A mark object made by a skill; it can be targeted and has HP.
struct GC_MarkData
{
    int32_t RoleID = 0;
    int32_t SkillID = 0;
    int32_t PosX = 0;
    int32_t PosY = 0;
    int32_t ResID = 0;
    // A plain integer, so the type itself does not limit it to a set of valid values; 0 is the
    // default.
    int32_t CombatRelationship = 0;
    std::optional<std::string> Name;
    int32_t Level = 0;
    int32_t HP = 0;
    int32_t MaxHP = 0;
    // Kept apart from RoleID, which is number 1 here as in the monster and NPC records, so the two
    // must not be confused.
    int32_t OwnerID = 0;
};

} // namespace Brannock::Game::Network::Data

template <> struct Brannock::Engine::Reflection::RecordTraits<::Brannock::Game::Network::Data::GC_MarkData>
{
    using T = ::Brannock::Game::Network::Data::GC_MarkData;
    static constexpr std::string_view Name = "GC_MarkData";
    static constexpr auto Members = ::Brannock::Engine::Reflection::MakeMembers(
        CLIENT_MEMBER(T, RoleID, 1), CLIENT_MEMBER(T, SkillID, 2), CLIENT_MEMBER(T, PosX, 3), CLIENT_MEMBER(T, PosY, 4),
        CLIENT_MEMBER(T, ResID, 5), CLIENT_MEMBER(T, CombatRelationship, 6), CLIENT_MEMBER(T, Name, 7),
        CLIENT_MEMBER(T, Level, 8), CLIENT_MEMBER(T, HP, 9), CLIENT_MEMBER(T, MaxHP, 10),
        CLIENT_MEMBER(T, OwnerID, 11));
};
