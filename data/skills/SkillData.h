#pragma once

#include "data/skills/SkillManager.h"
#include "data/skills/SkillPropertyData.h"
#include "foundation/reflection/Member.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace pugi
{
class xml_node;
}

namespace Brannock::Engine::Templates
{

// One skill (element "Skill" of "Skills").
struct SkillData
{
    // An effect played some time after its triggering moment.
    struct SkillFxData
    {
        std::int32_t DelayTicks = 0; // milliseconds
        std::string FxName;
    };

    std::int32_t ID = 0;
    std::int32_t GroupID = 0; // the cooldown group
    std::string Name;
    std::string ShortDescription;
    std::string Description;
    std::string Icon;
    std::vector<SkillFxData> PrecastFx;
    std::vector<SkillFxData> CastFx;
    std::vector<SkillFxData> FlyFx;
    std::vector<SkillFxData> ExplodeFx;
    std::vector<SkillFxData> BuffFx;
    std::string ChainingSourceFx;
    std::string ChainingTargetFx;
    std::string ChainingFx;
    Managers::SkillManager::SkillType Type = Managers::SkillManager::SkillType::Auto;
    Managers::SkillManager::SkillStyle Style = Managers::SkillManager::SkillStyle::None;
    std::int32_t ActionID = 0;
    std::int32_t PrecastActionID = 0; // -1: no precast action
    std::int32_t FinishActionID = 0;
    std::int32_t FactionID = 0;
    std::int32_t BookID = 0;
    bool CanDirectlyStudy = false;
    std::int32_t RequireLevel = 0;
    bool RequireWeapon = false;
    bool IsDamageSkill = false;
    std::int32_t CastRange = 0; // walk-grid cells of 32 units
    std::int32_t AttackRadius = 0;
    std::int32_t AnimationDuration = 0; // milliseconds
    Managers::SkillManager::TargetType TargetType = Managers::SkillManager::TargetType::Self;
    std::int32_t ProgressTime = 0;
    std::int32_t MissileSpeed = 0;
    std::int32_t MissileCount = 0;
    std::int32_t FixedHitRate = 0;
    std::int32_t FixedCritRate = 0;
    bool ShowSkillNameWhenUse = false;
    std::string Property; // the name of the skill's attribute table
    // The table of that name when the registry has one; never handed to the scripts.
    std::shared_ptr<const SkillPropertyData> PropertyData;

    // Reads the attributes and looks up the attribute table. A failure logs "Read data of skill ID {0}
    // failed!" and propagates.
    static SkillData Parse(const pugi::xml_node& element);

    // An effect list: trimmed; empty gives no entries; otherwise ';' groups of "delay,name[,...]".
    static std::vector<SkillFxData> ParseFxList(std::string_view text);
};

} // namespace Brannock::Engine::Templates

namespace Brannock::Engine::Reflection
{

template <> struct RecordTraits<Templates::SkillData::SkillFxData>
{
    using T = Templates::SkillData::SkillFxData;
    static constexpr std::string_view Name = "SkillFxData";
    static constexpr auto Members = MakeMembers(CLIENT_MEMBER(T, DelayTicks, 0), CLIENT_MEMBER(T, FxName, 0));
};

// What the scripts see of a skill: every member but PropertyData.
template <> struct RecordTraits<Templates::SkillData>
{
    using T = Templates::SkillData;
    static constexpr std::string_view Name = "SkillData";
    static constexpr auto Members = MakeMembers(
        CLIENT_MEMBER(T, ID, 0), CLIENT_MEMBER(T, GroupID, 0), CLIENT_MEMBER(T, Name, 0),
        CLIENT_MEMBER(T, ShortDescription, 0), CLIENT_MEMBER(T, Description, 0), CLIENT_MEMBER(T, Icon, 0),
        CLIENT_MEMBER(T, PrecastFx, 0), CLIENT_MEMBER(T, CastFx, 0), CLIENT_MEMBER(T, FlyFx, 0),
        CLIENT_MEMBER(T, ExplodeFx, 0), CLIENT_MEMBER(T, BuffFx, 0), CLIENT_MEMBER(T, ChainingSourceFx, 0),
        CLIENT_MEMBER(T, ChainingTargetFx, 0), CLIENT_MEMBER(T, ChainingFx, 0), CLIENT_MEMBER(T, Type, 0),
        CLIENT_MEMBER(T, Style, 0), CLIENT_MEMBER(T, ActionID, 0), CLIENT_MEMBER(T, PrecastActionID, 0),
        CLIENT_MEMBER(T, FinishActionID, 0), CLIENT_MEMBER(T, FactionID, 0), CLIENT_MEMBER(T, BookID, 0),
        CLIENT_MEMBER(T, CanDirectlyStudy, 0), CLIENT_MEMBER(T, RequireLevel, 0), CLIENT_MEMBER(T, RequireWeapon, 0),
        CLIENT_MEMBER(T, IsDamageSkill, 0), CLIENT_MEMBER(T, CastRange, 0), CLIENT_MEMBER(T, AttackRadius, 0),
        CLIENT_MEMBER(T, AnimationDuration, 0), CLIENT_MEMBER(T, TargetType, 0), CLIENT_MEMBER(T, ProgressTime, 0),
        CLIENT_MEMBER(T, MissileSpeed, 0), CLIENT_MEMBER(T, MissileCount, 0), CLIENT_MEMBER(T, FixedHitRate, 0),
        CLIENT_MEMBER(T, FixedCritRate, 0), CLIENT_MEMBER(T, ShowSkillNameWhenUse, 0), CLIENT_MEMBER(T, Property, 0));
    // Kept from the scripts, carried by copies.
    static constexpr auto CopiedMembers = MakeMembers(CLIENT_MEMBER(T, PropertyData, 0));
};

} // namespace Brannock::Engine::Reflection
