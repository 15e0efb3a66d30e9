/*
 * Builds a SkillData from its XML element in two steps: the attributes are copied into the record,
 * then the name read into Property is used to fetch the matching attribute table from
 * SkillManager. The property tables therefore have to be registered before any skill is parsed.
 * The five effect lists go through ParseFxList, which splits their text into delay and name pairs.
 * An exception from either step is logged and passed on, so a partly read skill never reaches the
 * caller.
 */
#include "data/skills/SkillData.h"

#include "data/templates/TemplateEnums.h"
#include "data/templates/TemplateReader.h"
#include "foundation/runtime/BKDebug.h"

#include <pugixml.hpp>

#include <cctype>

namespace Brannock::Engine::Templates
{
namespace
{

using Managers::SkillManager;
using Utilities::TemplateReader;

// Narrows the view from both ends without copying, so the result still points into the caller's
// text. Text made only of whitespace ends as an empty view.
std::string_view Trim(std::string_view text)
{
    // The cast matters because std::isspace is undefined for negative values other than EOF, which
    // non-ASCII bytes become where char is signed.
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front())) != 0)
    {
        text.remove_prefix(1);
    }
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back())) != 0)
    {
        text.remove_suffix(1);
    }
    return text;
}

// Fills the caller's record in place. A throw midway leaves it partly filled, which is harmless
// because Parse drops it.
void ReadAttributes(const pugi::xml_node& element, SkillData& skill)
{
    skill.ID = TemplateReader::Int(element, "ID");
    // The attribute is called CooldownGroup, while the member and the script-visible name are
    // GroupID.
    skill.GroupID = TemplateReader::Int(element, "CooldownGroup");
    skill.Name = TemplateReader::Text(element, "Name");
    skill.ShortDescription = TemplateReader::Text(element, "ShortDescription");
    skill.Description = TemplateReader::Text(element, "Description");
    skill.Icon = TemplateReader::Text(element, "Icon");
    skill.Type = Utilities::ReadTemplateEnum<SkillManager::SkillType>(element, "Type");
    skill.Style = Utilities::ReadTemplateEnum<SkillManager::SkillStyle>(element, "Style");
    skill.ActionID = TemplateReader::Int(element, "ActionID");
    skill.PrecastActionID = TemplateReader::Int(element, "PrecastActionID");
    skill.FinishActionID = TemplateReader::Int(element, "FinishActionID");
    skill.FactionID = TemplateReader::Int(element, "FactionID");
    skill.BookID = TemplateReader::Int(element, "BookID");
    skill.CanDirectlyStudy = TemplateReader::Boolean(element, "CanDirectlyStudy");
    skill.RequireLevel = TemplateReader::Int(element, "RequireLevel");
    skill.RequireWeapon = TemplateReader::Boolean(element, "RequireWeapon");
    skill.IsDamageSkill = TemplateReader::Boolean(element, "IsDamageSkill");
    skill.CastRange = TemplateReader::Int(element, "CastRange");
    skill.AttackRadius = TemplateReader::Int(element, "AttackRadius");
    skill.AnimationDuration = TemplateReader::Int(element, "AnimationDuration");
    skill.TargetType = Utilities::ReadTemplateEnum<SkillManager::TargetType>(element, "TargetType");
    skill.ProgressTime = TemplateReader::Int(element, "ProgressTime");
    skill.MissileSpeed = TemplateReader::Int(element, "MissileSpeed");
    skill.MissileCount = TemplateReader::Int(element, "MissileCount");
    skill.FixedHitRate = TemplateReader::Int(element, "FixedHitRate");
    skill.FixedCritRate = TemplateReader::Int(element, "FixedCritRate");
    skill.ShowSkillNameWhenUse = TemplateReader::Boolean(element, "ShowSkillNameWhenUse");
    skill.Property = TemplateReader::Text(element, "Property");
    skill.ChainingSourceFx = TemplateReader::Text(element, "ChainingSourceFx");
    skill.ChainingTargetFx = TemplateReader::Text(element, "ChainingTargetFx");
    skill.ChainingFx = TemplateReader::Text(element, "ChainingFx");
    skill.PrecastFx = TemplateReader::Read(element, "PrecastFx", &SkillData::ParseFxList);
    skill.CastFx = TemplateReader::Read(element, "CastFx", &SkillData::ParseFxList);
    skill.FlyFx = TemplateReader::Read(element, "FlyFx", &SkillData::ParseFxList);
    skill.ExplodeFx = TemplateReader::Read(element, "ExplodeFx", &SkillData::ParseFxList);
    skill.BuffFx = TemplateReader::Read(element, "BuffFx", &SkillData::ParseFxList);
}

} // namespace

std::vector<SkillData::SkillFxData> SkillData::ParseFxList(std::string_view text)
{
    std::vector<SkillFxData> effects;
    const std::string_view trimmed = Trim(text);
    // Needed because an empty text would otherwise count as one group without a comma and throw
    // below. Only the outer ends are trimmed: "0, a" keeps the space and gives the name " a".
    if (trimmed.empty())
    {
        return effects;
    }
    // Groups cut at ';', each cut at ','; the pieces after the second are ignored.
    for (std::size_t start = 0;;)
    {
        // For "0,a;200,b,x" the first pass takes "0,a" and moves start to 4. The second finds no
        // ';', takes "200,b,x" to the end, and cuts the name between the commas at 3 and 5, giving
        // delay 200 and name "b".
        const std::size_t end = trimmed.find(';', start);
        const std::string_view group = trimmed.substr(start, end == std::string_view::npos ? end : end - start);
        const std::size_t comma = group.find(',');
        // A trailing ';' opens one more, empty group, so "0,a;" ends up here as well.
        if (comma == std::string_view::npos)
        {
            throw Utilities::TemplateException("An effect needs a delay and a name: '" + std::string(group) + "'");
        }
        const std::size_t nameEnd = group.find(',', comma + 1);
        const std::string_view name =
            group.substr(comma + 1, nameEnd == std::string_view::npos ? nameEnd : nameEnd - comma - 1);
        effects.push_back({TemplateReader::ParseInteger<std::int32_t>(group.substr(0, comma)), std::string(name)});
        if (end == std::string_view::npos)
        {
            break;
        }
        start = end + 1;
    }
    return effects;
}

SkillData SkillData::Parse(const pugi::xml_node& element)
{
    SkillData skill;
    try
    {
        ReadAttributes(element, skill);
        // Has to follow ReadAttributes, which sets Property. An unregistered name gives a null
        // pointer rather than an error, so users of PropertyData must check it.
        skill.PropertyData = SkillManager::GetSharedSkillPropertyData(skill.Property);
    }
    catch (...)
    {
        // The raw attribute text is logged instead of skill.ID, since reading the ID may be the
        // very step that failed.
        Utilities::BKDebug::LogError("Read data of skill ID {0} failed!", element.attribute("ID").value());
        // The bare throw passes on the same exception object, so callers still see its original
        // type.
        throw;
    }
    return skill;
}

} // namespace Brannock::Engine::Templates
