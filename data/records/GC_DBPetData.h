/*
 * Holds the full state of one pet and pairs its 40 fields with numbers in RecordTraits. Commands
 * 55 and 56 carry one such record and command 58 a list of them. The struct only stores values:
 * nothing here derives one from another or keeps them consistent, so code that changes a field
 * must update related ones itself.
 */
#pragma once

#include "foundation/reflection/Member.h"

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Brannock::Game::Network::Data
{

// One of the leader's pets with its full values.
struct GC_DBPetData
{
    // Unlike DBItemData or DBTaskData, this record has no RoleID, so it does not say whose pet it
    // is.
    int32_t ID = 0;
    std::optional<std::string> Name;
    int32_t TitleID = 0;
    int32_t GrowthRate = 0;
    int32_t GrowthValue = 0;
    int32_t Personality = 0;
    int32_t Level = 0;
    int32_t Exp = 0;
    int32_t Savvy = 0;
    int32_t BasePoint = 0;
    int32_t Strength = 0;
    int32_t Energy = 0;
    int32_t Stamina = 0;
    int32_t Intelligence = 0;
    int32_t Dexterity = 0;
    int32_t RemainPoints = 0;
    // The five growth fields follow the order of the five base fields, each numbered six higher:
    // Strength is 11 and GrowthStrength 17, Dexterity is 15 and GrowthDexterity 21.
    int32_t GrowthStrength = 0;
    int32_t GrowthEnergy = 0;
    int32_t GrowthStamina = 0;
    int32_t GrowthIntelligence = 0;
    int32_t GrowthDexterity = 0;
    int32_t SavvyAddGrowthRate = 0;
    int32_t PhysicalAttack = 0;
    int32_t MagicAttack = 0;
    int32_t PhysicalDefense = 0;
    int32_t MagicDefense = 0;
    int32_t Hit = 0;
    int32_t Dodge = 0;
    int32_t CriticalStrike = 0;
    int32_t CriticalDefense = 0;
    int32_t Joyful = 0;
    // A list of plain integers, not of records; it may also have no value, which differs from an
    // empty list.
    std::optional<std::vector<int32_t>> Skills;
    int32_t HP = 0;
    int32_t MaxHP = 0;
    std::optional<std::map<int32_t, int32_t>> OtherParameters;
    int32_t Sex = 0;
    int32_t LastGiveBirthLevel = 0;
    bool IsSecondGeneration = false;
    int32_t ResID = 0;
    // Declared and numbered last (40), far from Exp (8), while HP and MaxHP sit together at 33 and
    // 34.
    int32_t MaxExp = 0;
};

} // namespace Brannock::Game::Network::Data

template <> struct Brannock::Engine::Reflection::RecordTraits<::Brannock::Game::Network::Data::GC_DBPetData>
{
    using T = ::Brannock::Game::Network::Data::GC_DBPetData;
    // This Name is the record's type name. The Name with number 2 below is the pet's own field,
    // reached through T.
    static constexpr std::string_view Name = "GC_DBPetData";
    static constexpr auto Members = ::Brannock::Engine::Reflection::MakeMembers(
        CLIENT_MEMBER(T, ID, 1), CLIENT_MEMBER(T, Name, 2), CLIENT_MEMBER(T, TitleID, 3),
        CLIENT_MEMBER(T, GrowthRate, 4), CLIENT_MEMBER(T, GrowthValue, 5), CLIENT_MEMBER(T, Personality, 6),
        CLIENT_MEMBER(T, Level, 7), CLIENT_MEMBER(T, Exp, 8), CLIENT_MEMBER(T, Savvy, 9),
        CLIENT_MEMBER(T, BasePoint, 10), CLIENT_MEMBER(T, Strength, 11), CLIENT_MEMBER(T, Energy, 12),
        CLIENT_MEMBER(T, Stamina, 13), CLIENT_MEMBER(T, Intelligence, 14), CLIENT_MEMBER(T, Dexterity, 15),
        CLIENT_MEMBER(T, RemainPoints, 16), CLIENT_MEMBER(T, GrowthStrength, 17), CLIENT_MEMBER(T, GrowthEnergy, 18),
        CLIENT_MEMBER(T, GrowthStamina, 19), CLIENT_MEMBER(T, GrowthIntelligence, 20),
        CLIENT_MEMBER(T, GrowthDexterity, 21), CLIENT_MEMBER(T, SavvyAddGrowthRate, 22),
        CLIENT_MEMBER(T, PhysicalAttack, 23), CLIENT_MEMBER(T, MagicAttack, 24), CLIENT_MEMBER(T, PhysicalDefense, 25),
        CLIENT_MEMBER(T, MagicDefense, 26), CLIENT_MEMBER(T, Hit, 27), CLIENT_MEMBER(T, Dodge, 28),
        CLIENT_MEMBER(T, CriticalStrike, 29), CLIENT_MEMBER(T, CriticalDefense, 30), CLIENT_MEMBER(T, Joyful, 31),
        CLIENT_MEMBER(T, Skills, 32), CLIENT_MEMBER(T, HP, 33), CLIENT_MEMBER(T, MaxHP, 34),
        CLIENT_MEMBER(T, OtherParameters, 35), CLIENT_MEMBER(T, Sex, 36), CLIENT_MEMBER(T, LastGiveBirthLevel, 37),
        CLIENT_MEMBER(T, IsSecondGeneration, 38), CLIENT_MEMBER(T, ResID, 39), CLIENT_MEMBER(T, MaxExp, 40));
};
