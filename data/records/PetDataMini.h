/*
 * Describes one pet in view through integer state, a nullable name and a nullable buff list, and
 * numbers the members 1 to 15 for reflection. RoleUpdateVision_Player holds these records by
 * shared pointer in its add list.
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

// A pet in view (any owner's), carried in RoleUpdateVision_Player.ToAddPets.
struct PetDataMini
{
    int32_t RoleID = 0;
    int32_t DbID = 0;
    int32_t ResID = 0;
    int32_t OwnerID = 0;
    // Null until set, so a pet without a name string must be handled apart from one with an empty
    // name.
    std::optional<std::string> Name;
    int32_t TitleID = 0;
    int32_t Level = 0;
    int32_t Savvy = 0;
    int32_t PosX = 0;
    int32_t PosY = 0;
    int32_t HP = 0;
    int32_t MaxHP = 0;
    int32_t Direction = 0;
    int32_t CombatRelationship = 0;
    // Buffs are bare integers here, whereas RoleData and RoleDataMini map integers to DBBuffData
    // records, so code written for one form cannot take the other.
    std::optional<std::vector<int32_t>> Buffs;
};

} // namespace Brannock::Game::Network::Data

template <> struct Brannock::Engine::Reflection::RecordTraits<::Brannock::Game::Network::Data::PetDataMini>
{
    using T = ::Brannock::Game::Network::Data::PetDataMini;
    static constexpr std::string_view Name = "PetDataMini";
    static constexpr auto Members = ::Brannock::Engine::Reflection::MakeMembers(
        CLIENT_MEMBER(T, RoleID, 1), CLIENT_MEMBER(T, DbID, 2), CLIENT_MEMBER(T, ResID, 3),
        CLIENT_MEMBER(T, OwnerID, 4), CLIENT_MEMBER(T, Name, 5), CLIENT_MEMBER(T, TitleID, 6),
        CLIENT_MEMBER(T, Level, 7), CLIENT_MEMBER(T, Savvy, 8), CLIENT_MEMBER(T, PosX, 9), CLIENT_MEMBER(T, PosY, 10),
        CLIENT_MEMBER(T, HP, 11), CLIENT_MEMBER(T, MaxHP, 12), CLIENT_MEMBER(T, Direction, 13),
        CLIENT_MEMBER(T, CombatRelationship, 14), CLIENT_MEMBER(T, Buffs, 15));
};
