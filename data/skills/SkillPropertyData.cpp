/*
 * Reads skill attribute tables from XML and spreads their sparse level rows over the levels 1 to
 * MaxLevel. SkillPropertyData::Parse reads the name and hands each Property element to
 * PropertyData::Parse, which collects the Data rows and lets MakeChildLevel fill the gaps. The
 * result is then turned round: values held per attribute become one bag of attributes per level.
 * Two rows at one level end the read with a TemplateException.
 */
#include "data/skills/SkillPropertyData.h"

#include "data/skills/SkillManager.h"
#include "data/skills/detail/LevelLine.h"
#include "data/templates/TemplateReader.h"

#include <pugixml.hpp>

#include <algorithm>
#include <string>

namespace Brannock::Engine::Templates
{
namespace
{

using Utilities::TemplateReader;
using ValueByLevel = SkillPropertyData::PropertyData::ValueByLevel;

constexpr int MaxLevel = Managers::SkillManager::MaxLevel;

ValueByLevel& Entry(std::vector<ValueByLevel>& output, std::int32_t level)
{
    if (level < 1 || level > MaxLevel)
    {
        throw Utilities::TemplateException("Skill property level out of 1 to 15: " + std::to_string(level));
    }
    return output[static_cast<std::size_t>(level - 1)];
}

} // namespace

ValueByLevel ValueByLevel::Parse(const pugi::xml_node& element)
{
    ValueByLevel row;
    row.Level = TemplateReader::Int(element, "Level");
    row.Values = {TemplateReader::Int(element, "Value_1"), TemplateReader::Int(element, "Value_2"),
                  TemplateReader::Int(element, "Value_3")};
    return row;
}

std::vector<ValueByLevel> SkillPropertyData::PropertyData::MakeChildLevel(std::vector<ValueByLevel> rows)
{
    std::vector<ValueByLevel> output;
    if (rows.empty())
    {
        return output;
    }
    // Neighbouring rows must ascend and differ in level, since the slope below divides by the
    // difference of their levels.
    Detail::SortByLevel(rows);
    output.push_back(rows.front());
    // Zero rows give every level its entry first, so that the passes below can write one column at
    // a time by index.
    for (int level = 2; level <= MaxLevel; ++level)
    {
        output.push_back(ValueByLevel{level, {0, 0, 0}});
    }
    for (std::size_t c = 0; c < 3; ++c)
    {
        // With a single row the pair loop never runs, the slope stays 0 and the later levels
        // repeat that row's value.
        float slope = 0.0f;
        for (std::size_t i = 1; i < rows.size(); ++i)
        {
            const ValueByLevel& prev = rows[i - 1];
            const ValueByLevel& cur = rows[i];
            // Rows with 10 at level 1 and 20 at level 5 give slope 2.5: level 2 gets 12 (12.5
            // truncated), level 3 gets 15, level 4 gets 17, and level 6 goes on to 22.
            slope = static_cast<float>(cur.Values[c] - prev.Values[c]) / static_cast<float>(cur.Level - prev.Level);
            for (std::int32_t level = prev.Level + 1; level < cur.Level; ++level)
            {
                Entry(output, level).Values[c] = Detail::OnLine(slope, level - prev.Level, prev.Values[c]);
            }
            Entry(output, cur.Level).Values[c] = cur.Values[c];
        }
        const ValueByLevel& last = rows.back();
        for (std::int32_t level = last.Level + 1; level <= MaxLevel; ++level)
        {
            Entry(output, level).Values[c] = Detail::OnLine(slope, level - last.Level, last.Values[c]);
        }
    }
    return output;
}

SkillPropertyData::PropertyData SkillPropertyData::PropertyData::Parse(const pugi::xml_node& element)
{
    PropertyData property;
    property.Attribute = TemplateReader::Read(element, "Symbol", &TemplateReader::ParseMagicAttribute);
    std::vector<ValueByLevel> rows;
    for (const pugi::xml_node& data : element.children("Data"))
    {
        rows.push_back(ValueByLevel::Parse(data));
    }
    // MakeChildLevel returns an empty list for no rows, and SkillPropertyData::Parse indexes one
    // entry per level, so there must be at least one row.
    if (rows.empty())
    {
        rows.push_back(ValueByLevel{1, {1, -1, -1}});
    }
    property.ValuesByLevels = MakeChildLevel(std::move(rows));
    return property;
}

SkillPropertyData SkillPropertyData::Parse(const pugi::xml_node& element)
{
    SkillPropertyData table;
    table.Name = TemplateReader::Text(element, "Name");
    table.PropertyByLevels.resize(MaxLevel);
    for (const pugi::xml_node& child : element.children("Property"))
    {
        const PropertyData property = PropertyData::Parse(child);
        for (std::size_t k = 0; k < table.PropertyByLevels.size(); ++k)
        {
            table.PropertyByLevels[k].Set(
                Utilities::MagicAttributeData(property.Attribute, property.ValuesByLevels[k].Values));
        }
    }
    return table;
}

} // namespace Brannock::Engine::Templates
