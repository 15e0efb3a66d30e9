#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace pugi
{
class xml_node;
}

namespace Brannock::Engine::Templates
{

// A life ability ("Abilities", <Ability>) with its experience table by level.
struct AbilityData
{
    struct AbilityLevelUpExpData
    {
        std::int32_t Level = 0;
        std::int32_t RequireExp = 0;
        static AbilityLevelUpExpData Parse(const pugi::xml_node& element);
    };

    std::int32_t ID = 0;
    std::string Name;
    std::string Icon;
    std::int32_t ActionID = 0;
    std::string SoundName;
    std::string Description;
    std::map<std::int32_t, AbilityLevelUpExpData> LevelUpExps;
    static AbilityData Parse(const pugi::xml_node& element);
};

// A crafting recipe ("AbilityRecipes", <Recipe>): materials in, one item out.
struct AbilityRecipeData
{
    struct AbilityMaterialData
    {
        std::int32_t GroupID = 0;
        std::int32_t ItemID = 0;
        std::int32_t Quantity = 0;
        std::int32_t Quality = 0;
        static AbilityMaterialData Parse(const pugi::xml_node& element);
    };

    std::int32_t ID = 0;
    bool CanDirectStudy = false;
    std::int32_t AbilityID = 0;
    std::string Name;
    std::int32_t RequireAbilityLevel = 0;
    std::int32_t GatherPointCost = 0;
    std::int32_t MakePointCost = 0;
    std::int32_t ExpEarn = 0;
    std::vector<AbilityMaterialData> Materials;
    std::int32_t ProductItemID = 0;
    std::int32_t ProgressTime = 0;
    static AbilityRecipeData Parse(const pugi::xml_node& element);
};

// A skill book ("Books", <Book>).
struct BookData
{
    std::int32_t ID = 0;
    std::int32_t Type = 0; // selects the cost table
    std::int32_t FactionID = 0;
    std::int32_t RequireLevel = 0;
    std::string Name;
    std::string Icon;
    std::string Description;
    bool CanDirectlyStudy = false;
    std::int32_t Order = 0;
    static BookData Parse(const pugi::xml_node& element);
};

// The money and experience each book level costs ("BookLevelUpCost"), by book type and level.
struct BookLevelUpCostData
{
    struct CostData
    {
        std::int32_t Level = 0;
        std::int32_t Money = 0;
        std::int32_t Exp = 0;
        static CostData Parse(const pugi::xml_node& element);
    };

    struct LevelUpBookData
    {
        std::int32_t Type = 0;
        std::map<std::int32_t, CostData> CostByLevel;
        static LevelUpBookData Parse(const pugi::xml_node& element);
    };

    std::map<std::int32_t, LevelUpBookData> Books;
    // Given the document's root.
    static BookLevelUpCostData Parse(const pugi::xml_node& root);
};

// A faction ("Factions", <Faction>).
struct FactionData
{
    std::int32_t ID = 0;
    std::string Name;
    std::vector<std::int32_t> BookIDs;
    std::vector<std::int32_t> Series;
    std::map<std::int32_t, std::int32_t> InitQuickSkills; // the quick-skill bar given on joining
    std::vector<std::int32_t> InitQuickSkillOrder;        // its keys in the order the template lists them
    std::vector<std::int32_t> F1Skills;                   // the faction skills
    std::int32_t BlinkSkill = 0;
    std::vector<std::int32_t> LeapActions; // start, flight and landing of a leap
    static FactionData Parse(const pugi::xml_node& element);
};

} // namespace Brannock::Engine::Templates
