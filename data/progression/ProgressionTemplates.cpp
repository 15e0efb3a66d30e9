/*
 * Parses abilities, recipes, books, book costs and factions out of their XML elements. Each Parse
 * reads one element into a fresh record and returns it by value; nested rows are gathered by
 * ReadRecords into a map under a chosen key, or by ReadList into a vector. Factions also carry
 * integer lists and key_value pairs as text, which the helpers at the top split and convert.
 * Nothing is kept between calls.
 */
#include "data/progression/ProgressionTemplates.h"

#include "data/templates/TemplateException.h"
#include "data/templates/TemplateReader.h"
#include "data/templates/TemplateRecords.h"

#include <pugixml.hpp>

namespace Brannock::Engine::Templates
{
namespace
{

using Utilities::TemplateReader;

// The separator is a parameter because the fields differ in it. With ',' the text "12,15,20" gives
// 12, 15 and 20.
std::vector<std::int32_t> IntList(const pugi::xml_node& element, const char* name, char separator)
{
    return TemplateReader::Read(
        element, name,
        [separator](std::string_view text)
        { return TemplateReader::ParseList(text, separator, &TemplateReader::ParseInteger<std::int32_t>, true); });
}

// The map sorts its keys, so Order keeps the sequence of the text beside it. Order holds each key
// of Values exactly once.
struct Pairs
{
    std::map<std::int32_t, std::int32_t> Values;
    std::vector<std::int32_t> Order;
};

// "key_value;key_value": pieces after the second of a pair are ignored; a repeated key keeps the last value
// in its first place.
Pairs ParsePairs(std::string_view text)
{
    // Traced: "2_10;1_20;2_30" gives Values 1 to 20 and 2 to 30, and Order 2, 1. The second 2
    // replaces the value 10 but adds nothing to Order.
    Pairs pairs;
    for (const std::string_view pair : TemplateReader::Split(text, ';', true))
    {
        const std::vector<std::string_view> pieces = TemplateReader::Split(pair, '_');
        // "7" has one piece and is refused; "7_8_9" has three, of which the 9 is never looked at.
        if (pieces.size() < 2)
        {
            throw Utilities::TemplateException("Pair '" + std::string(pair) +
                                               "' is not a key and a value joined by '_'");
        }
        const auto key = TemplateReader::ParseInteger<std::int32_t>(pieces[0]);
        const auto value = TemplateReader::ParseInteger<std::int32_t>(pieces[1]);
        // The flag in second is true only for a key that was not there yet, which keeps Order free
        // of duplicates.
        if (pairs.Values.insert_or_assign(key, value).second)
        {
            pairs.Order.push_back(key);
        }
    }
    return pairs;
}

// Key for the two kinds of level rows, ability experience and book costs.
constexpr auto ByLevel = [](const auto& row) { return row.Level; };

} // namespace

AbilityData::AbilityLevelUpExpData AbilityData::AbilityLevelUpExpData::Parse(const pugi::xml_node& element)
{
    AbilityLevelUpExpData row;
    row.Level = TemplateReader::Int(element, "Level");
    // The template calls this value "Exp"; the member has the longer name.
    row.RequireExp = TemplateReader::Int(element, "Exp");
    return row;
}

AbilityData AbilityData::Parse(const pugi::xml_node& element)
{
    AbilityData ability;
    ability.ID = TemplateReader::Int(element, "ID");
    ability.ActionID = TemplateReader::Int(element, "ActionID");
    ability.Name = TemplateReader::Text(element, "Name");
    ability.Icon = TemplateReader::Text(element, "Icon");
    ability.SoundName = TemplateReader::Text(element, "SoundName");
    ability.Description = TemplateReader::Text(element, "Description");
    // Rows are found by their own Level, not by position, so gaps are possible: rows for 1 and 3
    // leave level 2 absent.
    Utilities::ReadRecords<AbilityLevelUpExpData>(element, "LevelUpData", ability.LevelUpExps, ByLevel);
    return ability;
}

AbilityRecipeData::AbilityMaterialData AbilityRecipeData::AbilityMaterialData::Parse(const pugi::xml_node& element)
{
    AbilityMaterialData material;
    material.GroupID = TemplateReader::Int(element, "GroupID");
    material.ItemID = TemplateReader::Int(element, "ItemID");
    material.Quantity = TemplateReader::Int(element, "Quantity");
    material.Quality = TemplateReader::Int(element, "Quality");
    return material;
}

AbilityRecipeData AbilityRecipeData::Parse(const pugi::xml_node& element)
{
    AbilityRecipeData recipe;
    recipe.ID = TemplateReader::Int(element, "ID");
    recipe.CanDirectStudy = TemplateReader::Boolean(element, "CanDirectStudy");
    recipe.AbilityID = TemplateReader::Int(element, "AbilityID");
    recipe.Name = TemplateReader::Text(element, "Name");
    recipe.RequireAbilityLevel = TemplateReader::Int(element, "RequireAbilityLevel");
    recipe.GatherPointCost = TemplateReader::Int(element, "GatherPointCost");
    recipe.MakePointCost = TemplateReader::Int(element, "MakePointCost");
    recipe.ExpEarn = TemplateReader::Int(element, "ExpEarn");
    recipe.ProductItemID = TemplateReader::Int(element, "ProductItemID");
    recipe.ProgressTime = TemplateReader::Int(element, "ProgressTime");
    // A list without a key, so two materials with the same ItemID both stay.
    recipe.Materials = Utilities::ReadList<AbilityMaterialData>(element, "Material");
    return recipe;
}

BookData BookData::Parse(const pugi::xml_node& element)
{
    BookData book;
    book.ID = TemplateReader::Int(element, "ID");
    // Has to equal the Type of a "Book" in the cost document; otherwise the cost look-up for this
    // book finds no table.
    book.Type = TemplateReader::Int(element, "Type");
    book.FactionID = TemplateReader::Int(element, "FactionID");
    book.RequireLevel = TemplateReader::Int(element, "RequireLevel");
    book.Name = TemplateReader::Text(element, "Name");
    book.Icon = TemplateReader::Text(element, "Icon");
    book.Description = TemplateReader::Text(element, "Description");
    book.CanDirectlyStudy = TemplateReader::Boolean(element, "CanDirectlyStudy");
    book.Order = TemplateReader::Int(element, "Order");
    return book;
}

BookLevelUpCostData::CostData BookLevelUpCostData::CostData::Parse(const pugi::xml_node& element)
{
    CostData cost;
    cost.Level = TemplateReader::Int(element, "Level");
    cost.Money = TemplateReader::Int(element, "Money");
    cost.Exp = TemplateReader::Int(element, "Exp");
    return cost;
}

BookLevelUpCostData::LevelUpBookData BookLevelUpCostData::LevelUpBookData::Parse(const pugi::xml_node& element)
{
    LevelUpBookData book;
    book.Type = TemplateReader::Int(element, "Type");
    // The inner of two keys: a cost is addressed by Type in the outer map, then by Level in this
    // one.
    Utilities::ReadRecords<CostData>(element, "Data", book.CostByLevel, ByLevel);
    return book;
}

BookLevelUpCostData BookLevelUpCostData::Parse(const pugi::xml_node& root)
{
    BookLevelUpCostData table;
    // These records have no ID member, so the key function picks Type instead.
    Utilities::ReadRecords<LevelUpBookData>(root, "Book", table.Books,
                                            [](const LevelUpBookData& book) { return book.Type; });
    return table;
}

FactionData FactionData::Parse(const pugi::xml_node& element)
{
    FactionData faction;
    faction.ID = TemplateReader::Int(element, "ID");
    faction.Name = TemplateReader::Text(element, "Name");
    faction.BlinkSkill = TemplateReader::Int(element, "BlinkSkill");
    faction.BookIDs = IntList(element, "BookIDs", ',');
    faction.Series = IntList(element, "Series", ',');
    // One text fills two members, so it is parsed once into a local whose halves are then moved
    // out.
    Pairs quickSkills = TemplateReader::Read(element, "InitQuickSkills", &ParsePairs);
    faction.InitQuickSkills = std::move(quickSkills.Values);
    faction.InitQuickSkillOrder = std::move(quickSkills.Order);
    faction.F1Skills = IntList(element, "F1Skills", ',');
    // Separated by semicolons, unlike the three comma lists above. The list is stored at whatever
    // length the text gives.
    faction.LeapActions = IntList(element, "LeapActions", ';');
    return faction;
}

} // namespace Brannock::Engine::Templates
