/*
 * Holds a reduced view of another role: looks, worn equipment, vital values, titles and group
 * membership. It nests its own equipment record, and each of the two types has its own reflection
 * table. Some members correspond to RoleData under another name, such as Name here and RoleName
 * there, and the field numbers differ too, so converting between the two has to go member by
 * member.
 */
#pragma once

#include "data/records/DBBuffData.h"
#include "foundation/reflection/Member.h"

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Brannock::Game::Network::Data
{

// Another player in view, carried in RoleUpdateVision_Player.ToAddRoles (there is no field 4).
struct RoleDataMini
{
    // One worn equipment piece of another player.
    struct EquipDataMini
    {
        int32_t ItemID = 0;
        int32_t FirstGemID = 0;
        // Test for null before indexing, and check the size as well, since the type does not fix
        // how many values are held.
        std::optional<std::vector<int32_t>> OtherParameters;
    };

    int32_t RoleID = 0;
    std::optional<std::string> Name;
    std::optional<std::string> TemporaryTitle;
    int32_t Level = 0;
    int32_t FactionID = 0;
    int32_t Sex = 0;
    int32_t AvartaID = 0;
    int32_t GuildID = 0;
    int32_t TeamID = 0;
    int32_t TeamLeaderID = 0;
    int32_t FaceID = 0;
    int32_t HairID = 0;
    std::optional<std::string> HairColor;
    // A list rather than a map, so nothing here prevents two entries with the same ItemID. Copies
    // of the role share the pieces through the pointers.
    std::optional<std::vector<std::shared_ptr<RoleDataMini::EquipDataMini>>> Equips;
    int32_t NewbieClothID = 0;
    int32_t NewbieShoesID = 0;
    int32_t NewbieCuffID = 0;
    int32_t HP = 0;
    int32_t MaxHP = 0;
    std::optional<std::map<int32_t, std::shared_ptr<DBBuffData>>> Buffs;
    int32_t GuildRank = 0;
    std::optional<std::string> GuildTitle;
    bool IsInvisibility = false;
    std::optional<std::string> StallName;
    int32_t PosX = 0;
    int32_t PosY = 0;
    int32_t PKValue = 0;
    int32_t CurrentTitleID = 0;
    bool IsTrader = false;
    // As in RoleData, the bool belongs to the key, so finding a key does not mean its value is
    // true.
    std::optional<std::map<int32_t, bool>> Wings;
    int32_t AnimatedTitleID = 0;
    int32_t AlliesID = 0;
    bool IsAlliesHost = false;
    int32_t AlliesIcon = 0;
    int32_t AlliesBorder = 0;
    // RoleData has an ActiveWeaponVisual flag beside this ID; this record has none, so a reader
    // has only the ID to go by.
    int32_t CurrentWeaponVisualDBID = 0;
    std::optional<std::string> SponsorTitle;
    int32_t CombatRelationship = 0;
};

} // namespace Brannock::Game::Network::Data

// An explicit specialization must be declared before anything would instantiate it, so this one
// stands ahead of the table for the outer record, whose Equips member uses the type.
template <>
struct Brannock::Engine::Reflection::RecordTraits<::Brannock::Game::Network::Data::RoleDataMini::EquipDataMini>
{
    using T = ::Brannock::Game::Network::Data::RoleDataMini::EquipDataMini;
    // A dot joins the outer and nested names where C++ would write a double colon, so a comparison
    // with this string must use the dotted form.
    static constexpr std::string_view Name = "RoleDataMini.EquipDataMini";
    static constexpr auto Members = ::Brannock::Engine::Reflection::MakeMembers(
        CLIENT_MEMBER(T, ItemID, 1), CLIENT_MEMBER(T, FirstGemID, 2), CLIENT_MEMBER(T, OtherParameters, 3));
};

template <> struct Brannock::Engine::Reflection::RecordTraits<::Brannock::Game::Network::Data::RoleDataMini>
{
    using T = ::Brannock::Game::Network::Data::RoleDataMini;
    static constexpr std::string_view Name = "RoleDataMini";
    // From Level on, the number is one more than the position in the struct: Level is the 4th
    // member but field 5, and CombatRelationship is the 38th but field 39. Counting declarations
    // therefore gives the wrong number.
    static constexpr auto Members = ::Brannock::Engine::Reflection::MakeMembers(
        CLIENT_MEMBER(T, RoleID, 1), CLIENT_MEMBER(T, Name, 2), CLIENT_MEMBER(T, TemporaryTitle, 3),
        CLIENT_MEMBER(T, Level, 5), CLIENT_MEMBER(T, FactionID, 6), CLIENT_MEMBER(T, Sex, 7),
        CLIENT_MEMBER(T, AvartaID, 8), CLIENT_MEMBER(T, GuildID, 9), CLIENT_MEMBER(T, TeamID, 10),
        CLIENT_MEMBER(T, TeamLeaderID, 11), CLIENT_MEMBER(T, FaceID, 12), CLIENT_MEMBER(T, HairID, 13),
        CLIENT_MEMBER(T, HairColor, 14), CLIENT_MEMBER(T, Equips, 15), CLIENT_MEMBER(T, NewbieClothID, 16),
        CLIENT_MEMBER(T, NewbieShoesID, 17), CLIENT_MEMBER(T, NewbieCuffID, 18), CLIENT_MEMBER(T, HP, 19),
        CLIENT_MEMBER(T, MaxHP, 20), CLIENT_MEMBER(T, Buffs, 21), CLIENT_MEMBER(T, GuildRank, 22),
        CLIENT_MEMBER(T, GuildTitle, 23), CLIENT_MEMBER(T, IsInvisibility, 24), CLIENT_MEMBER(T, StallName, 25),
        CLIENT_MEMBER(T, PosX, 26), CLIENT_MEMBER(T, PosY, 27), CLIENT_MEMBER(T, PKValue, 28),
        CLIENT_MEMBER(T, CurrentTitleID, 29), CLIENT_MEMBER(T, IsTrader, 30), CLIENT_MEMBER(T, Wings, 31),
        CLIENT_MEMBER(T, AnimatedTitleID, 32), CLIENT_MEMBER(T, AlliesID, 33), CLIENT_MEMBER(T, IsAlliesHost, 34),
        CLIENT_MEMBER(T, AlliesIcon, 35), CLIENT_MEMBER(T, AlliesBorder, 36),
        CLIENT_MEMBER(T, CurrentWeaponVisualDBID, 37), CLIENT_MEMBER(T, SponsorTitle, 38),
        CLIENT_MEMBER(T, CombatRelationship, 39));
};
