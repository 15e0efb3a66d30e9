/*
 * Holds one monster and pairs its 15 fields with numbers in RecordTraits; CommandRecords has no
 * row that names it.
 */
#pragma once

#include "foundation/reflection/Member.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Brannock::Game::Network::Data
{

// A monster.
struct GC_MonsterData
{
    int32_t RoleID = 0;
    int32_t TemplateID = 0;
    std::optional<std::string> Name;
    std::optional<std::string> Title;
    // Separate from Title, so both can be set at once; this type does not say which one wins.
    std::optional<std::string> TempTitle;
    int32_t MonsterType = 0;
    // Nothing here keeps HP at or below MaxHP.
    int32_t HP = 0;
    int32_t MaxHP = 0;
    int32_t PosX = 0;
    int32_t PosY = 0;
    int32_t Direction = 0;
    int32_t MoveSpeed = 0;
    int32_t Level = 0;
    // False until set, so a default-made record reads as not attackable or not attacking.
    bool CanAttack = false;
    // Plain integers, not DBBuffData records, so start time, duration and stack are not available
    // from here.
    std::optional<std::vector<int32_t>> Buffs;
};

} // namespace Brannock::Game::Network::Data

template <> struct Brannock::Engine::Reflection::RecordTraits<::Brannock::Game::Network::Data::GC_MonsterData>
{
    using T = ::Brannock::Game::Network::Data::GC_MonsterData;
    static constexpr std::string_view Name = "GC_MonsterData";
    static constexpr auto Members = ::Brannock::Engine::Reflection::MakeMembers(
        CLIENT_MEMBER(T, RoleID, 1), CLIENT_MEMBER(T, TemplateID, 2), CLIENT_MEMBER(T, Name, 3),
        CLIENT_MEMBER(T, Title, 4), CLIENT_MEMBER(T, TempTitle, 5), CLIENT_MEMBER(T, MonsterType, 6),
        CLIENT_MEMBER(T, HP, 7), CLIENT_MEMBER(T, MaxHP, 8), CLIENT_MEMBER(T, PosX, 9), CLIENT_MEMBER(T, PosY, 10),
        CLIENT_MEMBER(T, Direction, 11), CLIENT_MEMBER(T, MoveSpeed, 12), CLIENT_MEMBER(T, Level, 13),
        CLIENT_MEMBER(T, CanAttack, 14), CLIENT_MEMBER(T, Buffs, 15));
};
