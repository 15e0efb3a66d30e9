/*
 * Turns one XML element into an AutoSkillData; most of the work goes into the activation text,
 * which becomes a table keyed by level. Parse hands that text to AnalysisValueByLevel, which
 * collects the groups, or reads one plain number, into a map. The map's rows, now sorted and
 * unique, go through MakeChildLevel to fill the gaps, and the result is written back into the same
 * map. The steps share no state beyond what they pass on.
 */
#include "data/skills/AutoSkillData.h"

#include "data/skills/detail/LevelLine.h"
#include "data/templates/TemplateEnums.h"
#include "data/templates/TemplateReader.h"

#include <pugixml.hpp>

#include <algorithm>
#include <cmath>

namespace Brannock::Engine::Templates
{
namespace
{

using Utilities::TemplateReader;

// Tests the ASCII range directly, so the locale plays no part and negative char values are valid
// input, unlike with std::isdigit.
bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

// The digits starting at `at`; `at` moves past them.
std::string_view Digits(std::string_view text, std::size_t& at)
{
    const std::size_t start = at;
    while (at < text.size() && IsDigit(text[at]))
    {
        ++at;
    }
    return text.substr(start, at - start);
}

// Both parts are non-empty runs of digits. They are views into the scanned text, which must
// outlive the group.
struct Group
{
    std::string_view Level;
    std::string_view Value;
};

// Every "{digits,digits}" of the text, in text order.
std::vector<Group> Groups(std::string_view text)
{
    std::vector<Group> groups;
    // The search resumes right after the last '{', not after the failed group, so "{1{2,30}" still
    // yields level 2 with value 30.
    for (std::size_t open = text.find('{'); open != std::string_view::npos; open = text.find('{', open + 1))
    {
        std::size_t at = open + 1;
        const std::string_view level = Digits(text, at);
        if (level.empty() || at >= text.size() || text[at] != ',')
        {
            continue;
        }
        ++at;
        const std::string_view value = Digits(text, at);
        // A sign or a space inside the braces ends the digit run, so "{1, 20}" has an empty value
        // and is skipped.
        if (value.empty() || at >= text.size() || text[at] != '}')
        {
            continue;
        }
        groups.push_back({level, value});
    }
    return groups;
}

} // namespace

// The levels must be distinct, because the slope divides by their difference; AnalysisValueByLevel
// ensures that with its map keys.
std::vector<AutoSkillData::ValueByLevel> AutoSkillData::MakeChildLevel(std::vector<ValueByLevel> rows)
{
    std::vector<ValueByLevel> output;
    if (rows.empty())
    {
        return output;
    }
    Detail::SortByLevel(rows);
    output.push_back(rows.front());
    float maxSlope = 0.0f;
    for (std::size_t i = 1; i < rows.size(); ++i)
    {
        const ValueByLevel& prev = rows[i - 1];
        const ValueByLevel& cur = rows[i];
        // An integer slope, truncated toward zero.
        const float slope = static_cast<float>((cur.Value - prev.Value) / (cur.Level - prev.Level));
        // With rows {1,10} and {4,20} the slope is 10 / 3 = 3, and this fills levels 2 and 3 at
        // distances 1 and 2.
        for (std::int32_t level = prev.Level + 1; level < cur.Level; ++level)
        {
            output.push_back({level, Detail::OnLine(slope, level - prev.Level, prev.Value)});
        }
        // The given row is stored as it is, so the truncated slope cannot shift it: three steps of
        // 3 add only 9, not 10.
        output.push_back(cur);
        maxSlope = std::max(maxSlope, slope);
    }
    const ValueByLevel& last = rows.back();
    // Does nothing when the last given level is already MaxLevel or higher; such a higher row
    // stays in the output.
    for (std::int32_t level = last.Level + 1; level <= Managers::SkillManager::MaxLevel; ++level)
    {
        output.push_back({level, Detail::OnLine(maxSlope, level - last.Level, last.Value)});
    }
    return output;
}

std::map<std::int32_t, AutoSkillData::ValueByLevel> AutoSkillData::AnalysisValueByLevel(std::string_view text)
{
    std::map<std::int32_t, ValueByLevel> byLevel;
    const std::vector<Group> groups = Groups(text);
    // Without a single valid group the whole text must parse as one number. Every level then has a
    // row, and the expansion below finds no gaps.
    if (groups.empty())
    {
        const std::int32_t value = TemplateReader::ParseInteger<std::int32_t>(text);
        for (std::int32_t level = 1; level <= Managers::SkillManager::MaxLevel; ++level)
        {
            byLevel[level] = {level, value};
        }
    }
    for (const Group& group : groups)
    {
        const std::int32_t level = TemplateReader::ParseInteger<std::int32_t>(group.Level);
        byLevel[level] = {level, TemplateReader::ParseInteger<std::int32_t>(group.Value)};
    }
    std::vector<ValueByLevel> rows;
    for (const auto& [level, row] : byLevel)
    {
        rows.push_back(row);
    }
    for (const ValueByLevel& row : MakeChildLevel(std::move(rows)))
    {
        byLevel[row.Level] = row;
    }
    return byLevel;
}

AutoSkillData AutoSkillData::Parse(const pugi::xml_node& element)
{
    AutoSkillData skill;
    skill.ID = TemplateReader::Int(element, "ID");
    skill.Name = TemplateReader::Text(element, "Name");
    skill.ActivatePercentByLevel = TemplateReader::Read(element, "ActivatePercent", &AnalysisValueByLevel);
    skill.ActivateType =
        Utilities::ReadTemplateEnum<Managers::SkillManager::AutoSkillActivateType>(element, "ActivateType");
    skill.ActivateValue = TemplateReader::Int(element, "ActivateValue");
    skill.Cooldown = TemplateReader::Int(element, "Cooldown");
    skill.Skills = TemplateReader::Read(
        element, "SkillIDs",
        [](std::string_view text)
        { return TemplateReader::ParseList(text, ';', &TemplateReader::ParseInteger<std::int32_t>); });
    return skill;
}

} // namespace Brannock::Engine::Templates
