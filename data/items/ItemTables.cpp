/*
 * Turns XML documents that are already parsed into the table structs. Each table's Parse checks
 * the root first, then lets a record type read each child element and stores the result in a map
 * under a key taken from that record. The identify and enhance tables have their rows directly
 * under the root; the other three group theirs in containers, which ReadContainer walks. Nothing
 * is kept between calls: a table is built as a local and returned whole, so a read that throws
 * leaves the caller without a half-filled one.
 */
#include "data/items/ItemTables.h"

#include "data/templates/TemplateEnums.h"
#include "data/templates/TemplateReader.h"

#include <pugixml.hpp>

namespace Brannock::Engine::Templates
{
namespace
{

using Utilities::TemplateReader;

// Each child of the container `name` (first child of the root, required) parsed and stored by its key.
template <class Map, class Parse, class Key>
void ReadContainer(Map& map, const pugi::xml_node& root, const char* container, const char* element, Parse parse,
                   Key key)
{
    // The container has to exist, but it may be empty: the loop then runs zero times and the map
    // stays as it was.
    const pugi::xml_node holder = TemplateReader::RequiredChild(root, container);
    // Visits only direct children with this element name; others are passed over without an error.
    for (const pugi::xml_node& child : holder.children(element))
    {
        auto record = parse(child);
        // The key is read before the record is emptied, because std::move is only a cast and the
        // move itself happens in the assignment. A key that occurs twice keeps the later record,
        // which replaces the earlier one whole.
        map[key(record)] = std::move(record);
    }
}

// Reads a field such as "5;10;15" into {5, 10, 15}, keeping the order, which matters where the
// index stands for a level. allowEmpty is handed on to ParseList, so each caller decides whether a
// list without entries is acceptable.
std::vector<std::int32_t> IntegerList(const pugi::xml_node& element, const char* name, bool allowEmpty)
{
    return TemplateReader::Read(
        element, name,
        [allowEmpty](std::string_view text)
        { return TemplateReader::ParseList(text, ';', &TemplateReader::ParseInteger<std::int32_t>, allowEmpty); });
}

} // namespace

EquipIdentifyValuesData::IdentifyData EquipIdentifyValuesData::IdentifyData::Parse(const pugi::xml_node& element)
{
    // The values are matched to the members by position. Both are integers, so reordering Rate and
    // Value in the struct would swap them here without a compile error.
    return {TemplateReader::Int(element, "Rate"), TemplateReader::Int(element, "Value")};
}

EquipIdentifyValuesData EquipIdentifyValuesData::Parse(const pugi::xml_node& root)
{
    // Comes before the rows are read because EquipEnhance documents also have "Data" rows with a
    // Rate and a Value; without a check of the root, such a document could fill this table
    // unnoticed.
    TemplateReader::RequireDocument(root, "EquipIdentifyValues");
    EquipIdentifyValuesData table;
    for (const pugi::xml_node& child : root.children("Data"))
    {
        IdentifyData row = IdentifyData::Parse(child);
        // For two rows with the same Rate the later one wins.
        table.Data[row.Rate] = row;
    }
    return table;
}

EquipEnhanceData::EnhanceData EquipEnhanceData::EnhanceData::Parse(const pugi::xml_node& element)
{
    // Filled by member name, so the order of the struct does not matter here. A new column needs a
    // line in this function, or it stays at its default of 0.
    EnhanceData row;
    row.Level = TemplateReader::Int(element, "Level");
    row.Value = TemplateReader::Int(element, "Value");
    row.StrikeThroughAttack = TemplateReader::Int(element, "StrikeThroughAttack");
    row.StrikeThroughDefense = TemplateReader::Int(element, "StrikeThroughDefense");
    row.Rate = TemplateReader::Int(element, "Rate");
    row.Fallback = TemplateReader::Int(element, "Fallback");
    row.MoneyCost = TemplateReader::Int(element, "MoneyCost");
    return row;
}

EquipEnhanceData EquipEnhanceData::Parse(const pugi::xml_node& root)
{
    TemplateReader::RequireDocument(root, "EquipEnhance");
    EquipEnhanceData table;
    for (const pugi::xml_node& child : root.children("Data"))
    {
        EnhanceData row = EnhanceData::Parse(child);
        table.Data[row.Level] = row;
    }
    return table;
}

SoulConfigData::BaseData SoulConfigData::BaseData::Parse(const pugi::xml_node& element)
{
    // Filled by position like IdentifyData: MaxLevelToOwner has to stay the first member and
    // MaxLevel the second.
    return {TemplateReader::Int(element, "MaxLevelToOwner"), TemplateReader::Int(element, "MaxLevel")};
}

SoulConfigData::GrowthRateData SoulConfigData::GrowthRateData::Parse(const pugi::xml_node& element)
{
    GrowthRateData data;
    data.Type = Utilities::ReadTemplateEnum<SoulGrowthRate>(element, "Type");
    data.NormalRate = TemplateReader::Int(element, "NormalRate");
    data.GoodRate = TemplateReader::Int(element, "GoodRate");
    data.MinAttributeGainPerLevel = TemplateReader::Int(element, "MinAttributeGainPerLevel");
    data.MaxAttributeGainPerLevel = TemplateReader::Int(element, "MaxAttributeGainPerLevel");
    return data;
}

SoulConfigData::LevelUpExpData SoulConfigData::LevelUpExpData::Parse(const pugi::xml_node& element)
{
    return {TemplateReader::Int(element, "Level"), TemplateReader::Int(element, "Exp")};
}

SoulConfigData::PropertyData SoulConfigData::PropertyData::Parse(const pugi::xml_node& element)
{
    PropertyData data;
    data.Type = Utilities::ReadTemplateEnum<SoulProperty>(element, "Type");
    // Passes false, unlike the two other integer lists: a soul property has to bring at least one
    // level value.
    data.ValueByLevels = IntegerList(element, "Values", false);
    return data;
}

SoulConfigData::SkillGroupData SoulConfigData::SkillGroupData::Parse(const pugi::xml_node& element)
{
    SkillGroupData data;
    data.ID = TemplateReader::Int(element, "ID");
    // A group without skills is accepted and gives an empty vector.
    data.SkillIDs = IntegerList(element, "Skills", true);
    return data;
}

SoulConfigData::GenerationData::SeriesData
SoulConfigData::GenerationData::SeriesData::Parse(const pugi::xml_node& element)
{
    SeriesData data;
    data.Series = Utilities::ReadTemplateEnum<SoulSeries>(element, "Series");
    data.Level = TemplateReader::Int(element, "Level");
    data.ResID = TemplateReader::Int(element, "ResID");
    return data;
}

SoulConfigData::GenerationData SoulConfigData::GenerationData::Parse(const pugi::xml_node& element)
{
    GenerationData data;
    data.VisualID = TemplateReader::Int(element, "VisualID");
    data.Type = Utilities::ReadTemplateEnum<SoulType>(element, "Type");
    for (const pugi::xml_node& child : element.children("Data"))
    {
        // Appended and not keyed, so entries with the same series and level are all kept.
        // GetSoulModelID takes the first match: with Ice, level 1 listed as ResID 10 and again as
        // 20, it gives 10, whereas in the maps the later record wins.
        data.Series.push_back(SeriesData::Parse(child));
    }
    return data;
}

SoulConfigData SoulConfigData::Parse(const pugi::xml_node& root)
{
    TemplateReader::RequireDocument(root, "SoulConfig");
    SoulConfigData table;
    // A single record and not a map, read from the one required "Base" element.
    table.Base = BaseData::Parse(TemplateReader::RequiredChild(root, "Base"));
    ReadContainer(table.LevelUpExps, root, "LevelUpExp", "Data", &LevelUpExpData::Parse,
                  [](const LevelUpExpData& row) { return row.Level; });
    ReadContainer(table.GrowthRates, root, "GrowthRates", "Growth", &GrowthRateData::Parse,
                  [](const GrowthRateData& row) { return row.Type; });
    ReadContainer(table.Properties, root, "PropertiesByLevel", "Property", &PropertyData::Parse,
                  [](const PropertyData& row) { return row.Type; });
    ReadContainer(table.Skills, root, "Skills", "Group", &SkillGroupData::Parse,
                  [](const SkillGroupData& row) { return row.ID; });
    ReadContainer(table.Generations, root, "Generations", "Model", &GenerationData::Parse,
                  [](const GenerationData& row) { return row.VisualID; });
    return table;
}

DartConfigData::LevelUpExpData DartConfigData::LevelUpExpData::Parse(const pugi::xml_node& element)
{
    return {TemplateReader::Int(element, "Level"), TemplateReader::Int(element, "Exp")};
}

DartConfigData DartConfigData::Parse(const pugi::xml_node& root)
{
    TemplateReader::RequireDocument(root, "DartConfig");
    DartConfigData table;
    // Container and element have the same names as in the soul document, but LevelUpExpData means
    // the type nested in DartConfigData here.
    ReadContainer(table.LevelUpExps, root, "LevelUpExp", "Data", &LevelUpExpData::Parse,
                  [](const LevelUpExpData& row) { return row.Level; });
    return table;
}

DragonTattooConfigData::StarAttributesData
DragonTattooConfigData::StarAttributesData::Parse(const pugi::xml_node& element)
{
    StarAttributesData data;
    data.Star = TemplateReader::Int(element, "Star");
    data.BaseAttributeMultiply = TemplateReader::Int(element, "BaseAttributeMultiply");
    data.Attributes = TemplateReader::Read(
        element, "Attributes",
        [](std::string_view text)
        {
            // Splits twice, first at ';' into groups, then each group at ',' into symbols. A text
            // of the form "A,B;C" gives two groups, one with A and B and one with C. The final
            // true belongs to the outer list, so a star without groups is accepted.
            return TemplateReader::ParseList(
                text, ';',
                [](std::string_view group)
                { return TemplateReader::ParseList(group, ',', &TemplateReader::ParseMagicAttribute); },
                true);
        });
    return data;
}

DragonTattooConfigData::PropertiesData DragonTattooConfigData::PropertiesData::Parse(const pugi::xml_node& element)
{
    PropertiesData data;
    data.Type = Utilities::ReadTemplateEnum<DragonTattooProperties>(element, "Type");
    // An empty list is allowed, in which case the property is present in the map but has no value
    // for any level.
    data.Values = IntegerList(element, "Values", true);
    return data;
}

DragonTattooConfigData DragonTattooConfigData::Parse(const pugi::xml_node& root)
{
    TemplateReader::RequireDocument(root, "DragonTattooConfig");
    DragonTattooConfigData table;
    ReadContainer(table.StarAttributes, root, "StarAttributes", "StarAttribute", &StarAttributesData::Parse,
                  [](const StarAttributesData& row) { return row.Star; });
    ReadContainer(table.Properties, root, "Properties", "Property", &PropertiesData::Parse,
                  [](const PropertiesData& row) { return row.Type; });
    return table;
}

} // namespace Brannock::Engine::Templates
