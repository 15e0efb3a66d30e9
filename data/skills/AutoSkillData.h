#pragma once

#include "data/skills/SkillManager.h"
#include "foundation/reflection/Member.h"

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

// A skill that fires by itself (element "Skill" of "AutoSkills").
struct AutoSkillData
{
    struct ValueByLevel
    {
        std::int32_t Level = 0;
        std::int32_t Value = 0;
    };

    std::int32_t ID = 0;
    std::string Name;
    std::map<std::int32_t, ValueByLevel> ActivatePercentByLevel;
    std::vector<std::int32_t> Skills;
    Managers::SkillManager::AutoSkillActivateType ActivateType =
        Managers::SkillManager::AutoSkillActivateType::EveryPeriod;
    std::int32_t ActivateValue = 0;
    std::int32_t Cooldown = 0;

    static AutoSkillData Parse(const pugi::xml_node& element);

    // "{level,value}" groups (text around them ignored, a repeated level replaces the earlier), or one
    // number for levels 1 to 15; expanded by MakeChildLevel and keyed by level.
    static std::map<std::int32_t, ValueByLevel> AnalysisValueByLevel(std::string_view text);

    // Expands from the lowest given level up to 15: integer slopes between rows, and after the last row
    // the largest slope seen (never below 0). Levels below the lowest get no entry.
    static std::vector<ValueByLevel> MakeChildLevel(std::vector<ValueByLevel> rows);
};

} // namespace Brannock::Engine::Templates

namespace Brannock::Engine::Reflection
{

template <> struct RecordTraits<Templates::AutoSkillData::ValueByLevel>
{
    using T = Templates::AutoSkillData::ValueByLevel;
    static constexpr std::string_view Name = "ValueByLevel";
    static constexpr auto Members = MakeMembers(CLIENT_MEMBER(T, Level, 0), CLIENT_MEMBER(T, Value, 0));
};

template <> struct RecordTraits<Templates::AutoSkillData>
{
    using T = Templates::AutoSkillData;
    static constexpr std::string_view Name = "AutoSkillData";
    static constexpr auto Members =
        MakeMembers(CLIENT_MEMBER(T, ID, 0), CLIENT_MEMBER(T, Name, 0), CLIENT_MEMBER(T, ActivatePercentByLevel, 0),
                    CLIENT_MEMBER(T, Skills, 0), CLIENT_MEMBER(T, ActivateType, 0), CLIENT_MEMBER(T, ActivateValue, 0),
                    CLIENT_MEMBER(T, Cooldown, 0));
};

} // namespace Brannock::Engine::Reflection
