#pragma once

#include "foundation/bundles/AssetBundleUtils.h"
#include "foundation/reflection/EnumInfo.h"

#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace pugi
{
class xml_node;
}

namespace Brannock::Engine::Templates
{

enum class PetRace : std::int32_t
{
    Strength = 0,
    Magic = 1,
    Balanced = 2,
};

enum class PetFoodType : std::int32_t
{
    Rice = 1,
    Worm = 10,
    RiceAndWorm = 11,
    Grass = 100,
    Meat = 1000,
};

// The symbol's name, or the decimal number when no symbol has the value.
[[nodiscard]] std::string PetRaceText(PetRace race);
[[nodiscard]] std::string PetFoodTypeText(PetFoodType food);

// A monster's template ("Monsters", <Monster>).
struct MonsterTemplateData
{
    std::int32_t ID = 0;
    std::string ResName; // model and bundle name
    std::string Name;
    std::string Avarta;     // portrait sprite
    std::int16_t Scale = 0; // percent

    // The scale the model is drawn at: Scale/100 times the model's own scale percent/100.
    [[nodiscard]] float ModelScale(float modelScalePercent) const
    {
        return Scale / 100.0f * modelScalePercent / 100.0f;
    }
    static MonsterTemplateData Parse(const pugi::xml_node& element);
};

// An NPC's template ("NPCs", <NPC>).
struct NPCTemplateData
{
    std::int32_t ID = 0;
    std::string Name;
    std::string ResName;
    std::string Avarta;
    static NPCTemplateData Parse(const pugi::xml_node& element);
};

// A pet's template ("Pets", <Pet>).
struct PetTemplateData
{
    std::int32_t ID = 0;
    std::string ResName;
    std::string Avarta;
    std::string Name;
    std::int32_t GroupID = 0; // pets of one group are its generations
    std::int32_t RequireLevel = 0;
    PetRace Race = PetRace::Strength;
    PetFoodType FoodType = PetFoodType::Rice;
    static PetTemplateData Parse(const pugi::xml_node& element);
};

// A gather point's template ("GrowPoints", <GrowPoint>).
struct GrowPointTemplateData
{
    std::int32_t ID = 0;
    std::string Name;
    std::string ResName; // model name, also the bundle's name
    static GrowPointTemplateData Parse(const pugi::xml_node& element);
};

// The portrait sprite of a creature: `avarta` + "_r" when the icon cache holds that sprite, else `avarta`.
[[nodiscard]] std::string PortraitSprite(std::string_view avarta);

// The monster renderer's tables ("Monsters", then "NPCs", then "Pets"). The maps are not emptied before a
// read: a later template of an ID replaces the earlier one.
struct CreatureTemplates
{
    std::map<std::int32_t, MonsterTemplateData> Monsters;
    std::map<std::int32_t, NPCTemplateData> NPCs;
    std::map<std::int32_t, PetTemplateData> Pets;

    void ReadData(const Utilities::AssetBundlePtr& config);

    [[nodiscard]] const MonsterTemplateData* GetMonster(std::int32_t id) const;
    [[nodiscard]] const NPCTemplateData* GetNPC(std::int32_t id) const;
    [[nodiscard]] const PetTemplateData* GetPet(std::int32_t id) const;
    // Every pet of the group, ordered by ID.
    [[nodiscard]] std::vector<const PetTemplateData*> GetPetGenerations(std::int32_t groupID) const;
};

// The gather-point renderer's table ("GrowPoints"), not emptied before a read.
struct GrowPointTemplates
{
    std::map<std::int32_t, GrowPointTemplateData> GrowPoints;

    void ReadData(const Utilities::AssetBundlePtr& config);
    [[nodiscard]] const GrowPointTemplateData* Get(std::int32_t id) const;
};

} // namespace Brannock::Engine::Templates

template <> struct Brannock::Engine::Reflection::EnumTraits<::Brannock::Engine::Templates::PetRace>
{
    static constexpr std::string_view Name = "PetRace";
    static constexpr std::array<EnumValue, 3> Values{{{"Strength", 0}, {"Magic", 1}, {"Balanced", 2}}};
};

template <> struct Brannock::Engine::Reflection::EnumTraits<::Brannock::Engine::Templates::PetFoodType>
{
    static constexpr std::string_view Name = "PetFoodType";
    static constexpr std::array<EnumValue, 5> Values{
        {{"Rice", 1}, {"Worm", 10}, {"RiceAndWorm", 11}, {"Grass", 100}, {"Meat", 1000}}};
};
