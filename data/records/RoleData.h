/*
 * Gathers the state of one role in a single flat record: identity and looks, position, money,
 * vital values, collections, settings and titles. The struct has no methods and enforces no
 * relation between its members, so code that fills it must keep related ones consistent itself.
 * The RecordTraits table lists the members in declaration order for reflection. Several
 * collections hold shared pointers, so copies of a record share those entries.
 */
#pragma once

#include "data/records/DBAbilityData.h"
#include "data/records/DBBookData.h"
#include "data/records/DBBuffData.h"
#include "data/records/DBGroupSkillCooldown.h"
#include "data/records/DBItemData.h"
#include "data/records/DBTaskData.h"
#include "data/records/GC_DBPetData.h"
#include "foundation/reflection/Member.h"

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace Brannock::Game::Network::Data
{

// A whole player role: the leader's from the init-game pair, or one built for another player,
// a decoration bot or a preview model.
struct RoleData
{
    int32_t RoleID = 0;
    std::optional<std::string> RoleName;
    int32_t Sex = 0;
    int32_t FactionID = 0;
    int32_t Level = 0;
    int32_t FaceID = 0;
    int32_t HairID = 0;
    // A string, unlike the integer face and hair values beside it, and it may be null.
    std::optional<std::string> HairColor;
    int32_t AvartaID = 0;
    int32_t NewbieClothID = 0;
    int32_t NewbieShoesID = 0;
    int32_t NewbieCuffID = 0;
    int32_t MapID = 0;
    int32_t PosX = 0;
    int32_t PosY = 0;
    // Exp and MaxExp are the only 64-bit members; passing either through an int32_t would lose
    // values above 2147483647.
    int64_t Exp = 0;
    int64_t MaxExp = 0;
    int32_t PKMode = 0;
    int32_t PKValue = 0;
    int32_t Money = 0;
    int32_t BoundMoney = 0;
    int32_t Token = 0;
    int32_t BoundToken = 0;
    int32_t BankMoney = 0;
    int32_t FactionPoint = 0;
    int32_t GoodBadPoint = 0;
    int32_t GatherPoint = 0;
    int32_t MakePoint = 0;
    int32_t GuildID = 0;
    int32_t Direction = 0;
    // Current and maximum values are stored separately with no clamp, and both start at 0, so a
    // ratio such as CurrentHP / MaxHP needs a check for a zero maximum first.
    int32_t CurrentHP = 0;
    int32_t MaxHP = 0;
    int32_t CurrentMP = 0;
    int32_t MaxMP = 0;
    int32_t CurrentRage = 0;
    int32_t MaxRage = 0;
    // Unlike HP, MP and rage, strike has no maximum member in this record.
    int32_t CurrentStrike = 0;
    // Check the optional, then read with find: operator[] on a std::map inserts a null pointer for
    // a missing key and so changes the record.
    std::optional<std::map<int32_t, std::shared_ptr<DBTaskData>>> Tasks;
    std::optional<std::map<int32_t, std::shared_ptr<DBItemData>>> Items;
    // This type lives under Brannock::Engine, not under the Game namespace; Engine is found
    // through the enclosing Brannock namespace.
    std::optional<std::map<int32_t, std::shared_ptr<Engine::Network::Data::DBGroupSkillCooldown>>> GroupSkillCDs;
    std::optional<std::map<int32_t, std::shared_ptr<DBBookData>>> Books;
    std::optional<std::map<int32_t, std::shared_ptr<DBBuffData>>> Buffs;
    int32_t TeamID = 0;
    int32_t TeamLeaderRoleID = 0;
    std::optional<std::string> StallName;
    int32_t ServerID = 0;
    // Held as an integer although IsRiding, IsTrader and IsInvisibility are bool, so values other
    // than 0 and 1 can be stored.
    int32_t IsGM = 0;
    int32_t MoveSpeed = 0;
    int32_t CombatRelationship = 0;
    bool IsRiding = false;
    std::optional<std::string> TemporaryTitle;
    std::optional<std::string> GuildTitle;
    std::optional<std::vector<int32_t>> Titles;
    int32_t CurrentTitleID = 0;
    int32_t Strength = 0;
    int32_t Energy = 0;
    int32_t Stamina = 0;
    int32_t Intelligence = 0;
    int32_t Dexterity = 0;
    // Stored independently of Pets: nothing here ensures that an entry for this value exists, so a
    // lookup must allow for a miss.
    int32_t CurrentPetID = 0;
    std::optional<std::map<int32_t, std::shared_ptr<GC_DBPetData>>> Pets;
    // Kept as an unparsed string, like the settings and quick-item members after it; null and
    // empty remain distinct.
    std::optional<std::string> QuickSkills;
    std::optional<std::string> AutoSettings;
    std::optional<std::string> SystemSettings;
    std::optional<std::string> QuickItems;
    int32_t GuildRank = 0;
    bool IsTrader = false;
    std::optional<std::vector<int32_t>> CompletedTasks;
    int32_t CurrentMountSlot = 0;
    bool ActiveFashion = false;
    int32_t LastF1SkillID = 0;
    std::optional<std::map<int32_t, std::shared_ptr<Engine::Network::Data::DBAbilityData>>> Abilities;
    // A set keeps a repeated ID once and iterates in ascending order, while Titles and
    // CompletedTasks are vectors that preserve both insertion order and duplicates.
    std::optional<std::set<int32_t>> SkillIDs;
    std::optional<std::string> ExtendedQuickSkills;
    int32_t TotalCarriablePets = 0;
    bool IsInvisibility = false;
    int32_t GuildMoney = 0;
    std::optional<std::map<int32_t, int32_t>> Reputes;
    // A key mapped to false is still present: with the single entry 5 to false, count(5) is 1
    // while at(5) is false. Test the value as well as the key.
    std::optional<std::map<int32_t, bool>> Wings;
    int32_t AnimatedTitleID = 0;
    int32_t AlliesID = 0;
    bool IsAlliesHost = false;
    int32_t AlliesIcon = 0;
    int32_t AlliesBorder = 0;
    int32_t CurrentWeaponVisualDBID = 0;
    // Stored apart from CurrentWeaponVisualDBID, so either can change without the other.
    bool ActiveWeaponVisual = false;
    std::optional<std::string> SponsorTitle;
};

} // namespace Brannock::Game::Network::Data

template <> struct Brannock::Engine::Reflection::RecordTraits<::Brannock::Game::Network::Data::RoleData>
{
    using T = ::Brannock::Game::Network::Data::RoleData;
    static constexpr std::string_view Name = "RoleData";
    // Numbers run from 1 to 87 without a gap and follow the declaration order; MaxExp, for
    // example, is the 17th member and field 17. A new member needs its own entry, because the
    // table contains only what is listed by hand.
    static constexpr auto Members = ::Brannock::Engine::Reflection::MakeMembers(
        CLIENT_MEMBER(T, RoleID, 1), CLIENT_MEMBER(T, RoleName, 2), CLIENT_MEMBER(T, Sex, 3),
        CLIENT_MEMBER(T, FactionID, 4), CLIENT_MEMBER(T, Level, 5), CLIENT_MEMBER(T, FaceID, 6),
        CLIENT_MEMBER(T, HairID, 7), CLIENT_MEMBER(T, HairColor, 8), CLIENT_MEMBER(T, AvartaID, 9),
        CLIENT_MEMBER(T, NewbieClothID, 10), CLIENT_MEMBER(T, NewbieShoesID, 11), CLIENT_MEMBER(T, NewbieCuffID, 12),
        CLIENT_MEMBER(T, MapID, 13), CLIENT_MEMBER(T, PosX, 14), CLIENT_MEMBER(T, PosY, 15), CLIENT_MEMBER(T, Exp, 16),
        CLIENT_MEMBER(T, MaxExp, 17), CLIENT_MEMBER(T, PKMode, 18), CLIENT_MEMBER(T, PKValue, 19),
        CLIENT_MEMBER(T, Money, 20), CLIENT_MEMBER(T, BoundMoney, 21), CLIENT_MEMBER(T, Token, 22),
        CLIENT_MEMBER(T, BoundToken, 23), CLIENT_MEMBER(T, BankMoney, 24), CLIENT_MEMBER(T, FactionPoint, 25),
        CLIENT_MEMBER(T, GoodBadPoint, 26), CLIENT_MEMBER(T, GatherPoint, 27), CLIENT_MEMBER(T, MakePoint, 28),
        CLIENT_MEMBER(T, GuildID, 29), CLIENT_MEMBER(T, Direction, 30), CLIENT_MEMBER(T, CurrentHP, 31),
        CLIENT_MEMBER(T, MaxHP, 32), CLIENT_MEMBER(T, CurrentMP, 33), CLIENT_MEMBER(T, MaxMP, 34),
        CLIENT_MEMBER(T, CurrentRage, 35), CLIENT_MEMBER(T, MaxRage, 36), CLIENT_MEMBER(T, CurrentStrike, 37),
        CLIENT_MEMBER(T, Tasks, 38), CLIENT_MEMBER(T, Items, 39), CLIENT_MEMBER(T, GroupSkillCDs, 40),
        CLIENT_MEMBER(T, Books, 41), CLIENT_MEMBER(T, Buffs, 42), CLIENT_MEMBER(T, TeamID, 43),
        CLIENT_MEMBER(T, TeamLeaderRoleID, 44), CLIENT_MEMBER(T, StallName, 45), CLIENT_MEMBER(T, ServerID, 46),
        CLIENT_MEMBER(T, IsGM, 47), CLIENT_MEMBER(T, MoveSpeed, 48), CLIENT_MEMBER(T, CombatRelationship, 49),
        CLIENT_MEMBER(T, IsRiding, 50), CLIENT_MEMBER(T, TemporaryTitle, 51), CLIENT_MEMBER(T, GuildTitle, 52),
        CLIENT_MEMBER(T, Titles, 53), CLIENT_MEMBER(T, CurrentTitleID, 54), CLIENT_MEMBER(T, Strength, 55),
        CLIENT_MEMBER(T, Energy, 56), CLIENT_MEMBER(T, Stamina, 57), CLIENT_MEMBER(T, Intelligence, 58),
        CLIENT_MEMBER(T, Dexterity, 59), CLIENT_MEMBER(T, CurrentPetID, 60), CLIENT_MEMBER(T, Pets, 61),
        CLIENT_MEMBER(T, QuickSkills, 62), CLIENT_MEMBER(T, AutoSettings, 63), CLIENT_MEMBER(T, SystemSettings, 64),
        CLIENT_MEMBER(T, QuickItems, 65), CLIENT_MEMBER(T, GuildRank, 66), CLIENT_MEMBER(T, IsTrader, 67),
        CLIENT_MEMBER(T, CompletedTasks, 68), CLIENT_MEMBER(T, CurrentMountSlot, 69),
        CLIENT_MEMBER(T, ActiveFashion, 70), CLIENT_MEMBER(T, LastF1SkillID, 71), CLIENT_MEMBER(T, Abilities, 72),
        CLIENT_MEMBER(T, SkillIDs, 73), CLIENT_MEMBER(T, ExtendedQuickSkills, 74),
        CLIENT_MEMBER(T, TotalCarriablePets, 75), CLIENT_MEMBER(T, IsInvisibility, 76),
        CLIENT_MEMBER(T, GuildMoney, 77), CLIENT_MEMBER(T, Reputes, 78), CLIENT_MEMBER(T, Wings, 79),
        CLIENT_MEMBER(T, AnimatedTitleID, 80), CLIENT_MEMBER(T, AlliesID, 81), CLIENT_MEMBER(T, IsAlliesHost, 82),
        CLIENT_MEMBER(T, AlliesIcon, 83), CLIENT_MEMBER(T, AlliesBorder, 84),
        CLIENT_MEMBER(T, CurrentWeaponVisualDBID, 85), CLIENT_MEMBER(T, ActiveWeaponVisual, 86),
        CLIENT_MEMBER(T, SponsorTitle, 87));
};
