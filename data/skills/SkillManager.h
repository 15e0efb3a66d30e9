#pragma once

#include "foundation/bundles/AssetBundleUtils.h"
#include "foundation/reflection/EnumInfo.h"

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string_view>

namespace Brannock::Engine::Templates
{
struct SkillData;
struct SkillPropertyData;
struct AutoSkillData;
struct SkillFx;
struct SkillFxChainingLine;
} // namespace Brannock::Engine::Templates

namespace Brannock::Engine::Managers
{

// The skill templates, their per-level attribute tables, the auto skills and the skill effects of the
// Config bundle. Look-ups give null (false for the predicates) for an absent key.
class SkillManager
{
public:
    // The number of skill levels; the per-level expansions fill the levels up to it.
    static constexpr int MaxLevel = 15;

    enum class SkillType : std::int32_t
    {
        Auto = 0,
        Passive = 1,
        Active = 2,
        PetActive = 3,
    };

    enum class SkillStyle : std::int32_t
    {
        None = 0,
        Trap = 1,
        Mark = 2,
        MeleeSingleTarget = 3,
        RangedSingleTarget = 4,
        RangedSingleTargetChaining = 5,
        MultipleTargetsAroundSelf = 6,
        MultipleTargetsAroundTarget = 7,
        MultipleTargetsAroundSelfChaining = 8,
        MultipleTargetsAroundPosition = 9,
        SingleTargetBuff = 10,
        MultipleTargetsBuff = 11,
        Blink = 12,
    };

    enum class TargetType : std::int32_t
    {
        Self = 0,
        Enemy = 1,
        EnemyPlayer = 2,
        Ally = 3,
        SelfAndAlly = 4,
        Monster = 5,
        PeacePlayer = 6,
        Owner = 7,
    };

    enum class AutoSkillActivateType : std::int32_t
    {
        EveryPeriod = 0,
        HitTarget = 1,
        HitTargetByTrap = 2,
        CritHitTarget = 3,
        BeHit = 4,
        Die = 5,
        StayIdleForPeriod = 6,
        IdleForPeriod = 7,
        NoUseSkillForPeriod = 8,
    };

    SkillManager() = delete;

    // Fills the registry from "SkillProperties", "Skills", "AutoSkills" and "Fxs" (plain, mesh and
    // chaining-line effects), in that order, without emptying it first; a later record of a key replaces
    // the earlier one. A failure throws TemplateException and leaves what was stored before it.
    static void ReadData(const Utilities::AssetBundlePtr& bundle);

    [[nodiscard]] static const Templates::SkillData* GetSkillData(std::int32_t id);
    [[nodiscard]] static const Templates::SkillPropertyData* GetSkillPropertyData(std::string_view propertyName);
    // The same table, shared with the registry (a skill keeps the table it was read with).
    [[nodiscard]] static std::shared_ptr<const Templates::SkillPropertyData>
    GetSharedSkillPropertyData(std::string_view propertyName);
    [[nodiscard]] static const Templates::AutoSkillData* GetAutoSkillData(std::int32_t id);
    // The plain effect of that name, else the mesh effect of that name (a SkillMeshFx), else null.
    [[nodiscard]] static const Templates::SkillFx* GetSkillFx(std::string_view resName);
    [[nodiscard]] static const Templates::SkillFxChainingLine* GetSkillChainingLineFx(std::string_view resName);

    [[nodiscard]] static bool IsPetActiveSkill(std::int32_t skillID);
    // Whether using the skill needs a chosen target.
    [[nodiscard]] static bool IsSkillRequireTarget(std::int32_t skillID);
};

// Kinds of a damage report (numbers carried in the skill-damage command's text).
enum class SkillDamageType : std::int32_t
{
    Normal = 0,
    Critical = 1,
    StrikeThrough = 2,
    Miss = 3,
    Absorb = 4,
    Immune = 5,
};

} // namespace Brannock::Engine::Managers

namespace Brannock::Engine::Reflection
{

template <> struct EnumTraits<Managers::SkillManager::SkillType>
{
    static constexpr std::string_view Name = "SkillType";
    static constexpr std::array<EnumValue, 4> Values{{{"Auto", 0}, {"Passive", 1}, {"Active", 2}, {"PetActive", 3}}};
};

template <> struct EnumTraits<Managers::SkillManager::SkillStyle>
{
    static constexpr std::string_view Name = "SkillStyle";
    static constexpr std::array<EnumValue, 13> Values{{
        {"None", 0},
        {"Trap", 1},
        {"Mark", 2},
        {"MeleeSingleTarget", 3},
        {"RangedSingleTarget", 4},
        {"RangedSingleTargetChaining", 5},
        {"MultipleTargetsAroundSelf", 6},
        {"MultipleTargetsAroundTarget", 7},
        {"MultipleTargetsAroundSelfChaining", 8},
        {"MultipleTargetsAroundPosition", 9},
        {"SingleTargetBuff", 10},
        {"MultipleTargetsBuff", 11},
        {"Blink", 12},
    }};
};

template <> struct EnumTraits<Managers::SkillManager::TargetType>
{
    static constexpr std::string_view Name = "TargetType";
    static constexpr std::array<EnumValue, 8> Values{{
        {"Self", 0},
        {"Enemy", 1},
        {"EnemyPlayer", 2},
        {"Ally", 3},
        {"SelfAndAlly", 4},
        {"Monster", 5},
        {"PeacePlayer", 6},
        {"Owner", 7},
    }};
};

template <> struct EnumTraits<Managers::SkillManager::AutoSkillActivateType>
{
    static constexpr std::string_view Name = "AutoSkillActivateType";
    static constexpr std::array<EnumValue, 9> Values{{
        {"EveryPeriod", 0},
        {"HitTarget", 1},
        {"HitTargetByTrap", 2},
        {"CritHitTarget", 3},
        {"BeHit", 4},
        {"Die", 5},
        {"StayIdleForPeriod", 6},
        {"IdleForPeriod", 7},
        {"NoUseSkillForPeriod", 8},
    }};
};

template <> struct EnumTraits<Managers::SkillDamageType>
{
    static constexpr std::string_view Name = "SkillDamageType";
    static constexpr std::array<EnumValue, 6> Values{
        {{"Normal", 0}, {"Critical", 1}, {"StrikeThrough", 2}, {"Miss", 3}, {"Absorb", 4}, {"Immune", 5}}};
};

} // namespace Brannock::Engine::Reflection
