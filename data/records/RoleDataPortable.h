/*
 * Summarises one role through identity, looks, map position and hit points, and numbers the
 * members 1 to 19 for reflection. It needs no other record header, because equipment and wings are
 * held as strings instead of nested records.
 */
#pragma once

#include "foundation/reflection/Member.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace Brannock::Game::Network::Data
{

// One role as shown at role selection and in team lists.
struct RoleDataPortable
{
    int32_t RoleID = 0;
    std::optional<std::string> RoleName;
    int32_t Sex = 0;
    int32_t Level = 0;
    int32_t FactionID = 0;
    int32_t FaceID = 0;
    int32_t HairID = 0;
    std::optional<std::string> HairColor;
    int32_t AvartaID = 0;
    int32_t NewbieClothID = 0;
    int32_t NewbieShoesID = 0;
    int32_t NewbieCuffID = 0;
    int32_t MapID = 0;
    int32_t PosX = 0;
    int32_t PosY = 0;
    // RoleDataMini has a list of EquipDataMini for its equipment; here a nullable string is stored
    // as it is, and nothing in the record parses or checks it.
    std::optional<std::string> EquipVisualData;
    // Spelled Hp and MaxHp, unlike HP and MaxHP in RoleDataMini; the table must match this
    // spelling, as CLIENT_MEMBER takes the member's name.
    int32_t Hp = 0;
    int32_t MaxHp = 0;
    std::optional<std::string> WingsData;
};

} // namespace Brannock::Game::Network::Data

template <> struct Brannock::Engine::Reflection::RecordTraits<::Brannock::Game::Network::Data::RoleDataPortable>
{
    using T = ::Brannock::Game::Network::Data::RoleDataPortable;
    static constexpr std::string_view Name = "RoleDataPortable";
    static constexpr auto Members = ::Brannock::Engine::Reflection::MakeMembers(
        CLIENT_MEMBER(T, RoleID, 1), CLIENT_MEMBER(T, RoleName, 2), CLIENT_MEMBER(T, Sex, 3),
        CLIENT_MEMBER(T, Level, 4), CLIENT_MEMBER(T, FactionID, 5), CLIENT_MEMBER(T, FaceID, 6),
        CLIENT_MEMBER(T, HairID, 7), CLIENT_MEMBER(T, HairColor, 8), CLIENT_MEMBER(T, AvartaID, 9),
        CLIENT_MEMBER(T, NewbieClothID, 10), CLIENT_MEMBER(T, NewbieShoesID, 11), CLIENT_MEMBER(T, NewbieCuffID, 12),
        CLIENT_MEMBER(T, MapID, 13), CLIENT_MEMBER(T, PosX, 14), CLIENT_MEMBER(T, PosY, 15),
        CLIENT_MEMBER(T, EquipVisualData, 16), CLIENT_MEMBER(T, Hp, 17), CLIENT_MEMBER(T, MaxHp, 18),
        CLIENT_MEMBER(T, WingsData, 19));
};
