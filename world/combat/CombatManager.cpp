/*
 * Decides whether the leader can use a skill, picks its target, and either sends the request or
 * starts a chase to get within range. UseSkill wraps UseSkillNow, which runs CheckCondition,
 * resolves a target through the hostility tests and nearest-enemy searches, and then compares
 * distances. Levels, costs and cooldowns come from the session's role data, while position and
 * current action come from the scene's leader. The ids remembered between calls live in one
 * CombatState, which filters repeated requests and holds a skill waiting for a point until Reset
 * clears it. The same hostility data also chooses name and health bar colours.
 */
#include "world/combat/CombatManager.h"

#include "data/progression/BookManager.h"
#include "data/progression/ProgressionTemplates.h"
#include "data/records/DBBookData.h"
#include "data/records/DBGroupSkillCooldown.h"
#include "data/records/RoleData.h"
#include "data/session/SessionData.h"
#include "data/settings/GameSetting.h"
#include "data/skills/SkillData.h"
#include "data/skills/SkillManager.h"
#include "data/templates/NameColorManager.h"
#include "data/templates/NameColorTypes.h"
#include "foundation/extensions/LinqExtensions.h"
#include "foundation/math/Math2DUtils.h"
#include "foundation/runtime/BKDebug.h"
#include "foundation/runtime/ClientState.h"
#include "foundation/runtime/DateTimeUtils.h"
#include "gui/UIFactory.h"
#include "world/combat/CooldownClock.h"
#include "world/combat/ICombatTarget.h"
#include "world/movement/LeaderMovingManager.h"
#include "world/movement/StoryBoardManager.h"
#include "world/objects/ObjectManager.h"
#include "world/roles/GRole.h"
#include "world/scene/GScene.h"
#include "world/scene/WorldSeams.h"
#include "world/zone/PlayZone.h"

#include <algorithm>
#include <array>
#include <exception>
#include <limits>

namespace Brannock::Game::Logic
{
using Engine::Logic::GameSetting;
using Engine::Logic::SessionData;
using Engine::Managers::BookManager;
using Engine::Managers::NameColorManager;
using Engine::Managers::SkillManager;
using Engine::Templates::SkillData;
using Engine::Utilities::BKDebug;
using Engine::Utilities::DateTimeUtils;
using Engine::Utilities::MagicAttribute;
using Engine::Utilities::PropertyDictionary;
using Engine::Utilities::Extensions::LinqExtensions;
using Objects::GRole;
using Objects::GSprite;
using Objects::ICombatTarget;
using Objects::WorldSeams;
namespace Colors = Engine::Managers::NameColorTypes;
using Style = SkillManager::SkillStyle;
using Target = SkillManager::TargetType;

namespace
{
// Values of CombatRelationship. A value other than these two is coloured as peaceful, and of the
// two only the enemy value makes a player, pet or mark attackable.
constexpr std::int32_t EnemyRelationship = 2;
constexpr std::int32_t DangerousRelationship = 1;

// Memory between skill uses; -1 means none in each field.
struct CombatState
{
    // Read together with LastTargetID to recognise a repeated request. A cast without a target
    // updates this field alone.
    std::int32_t LastSkillID = -1;
    std::int32_t LastTargetID = -1;
    // The skill to be cast once a chase brings its target into range. Casting within range leaves
    // it unchanged.
    std::int32_t AwaitingSkillID = -1;
    // The skill armed by a first use and waiting for a point; the next use of the same skill
    // consumes it.
    std::int32_t AwaitUsingDirectionalSkillID = -1;
};

CombatState& State()
{
    return Engine::Utilities::ClientState::Store<CombatState>();
}

// A skill whose current level carries at least one of these needs CurrentStrike above 0.
constexpr std::array<MagicAttribute, 7> StrikeAttributes{
    MagicAttribute::magic_directdamage_strike, MagicAttribute::magic_icedamage_strike,
    MagicAttribute::magic_firedamage_strike,   MagicAttribute::magic_lightdamage_strike,
    MagicAttribute::magic_poisondamage_strike, MagicAttribute::magic_physdamage_strike,
    MagicAttribute::magic_magicdamage_strike};

void Notify(bool silent, const char* message)
{
    if (!silent)
    {
        LuaSystem::UIFactory::ShowNotification(message);
    }
}

// current x 100 / maximum, truncated; 0 for a maximum of 0.
std::int64_t Percent(std::int32_t current, std::int32_t maximum)
{
    // Widening comes before the multiplication, since current x 100 would overflow 32 bits above
    // 21,474,836. With a maximum of 0 the result is 0, so a positive percentage cost is not met.
    return maximum == 0 ? 0 : static_cast<std::int64_t>(current) * 100 / maximum;
}

// A cost pair of a level: the absolute cost, then the percentage cost; both must be met.
bool CostMet(const PropertyDictionary& bag, MagicAttribute absolute, MagicAttribute percent, std::int32_t current,
             std::int32_t maximum)
{
    // A missing attribute costs nothing, and having exactly the cost is enough. With 199 of 1000
    // the percentage truncates to 19, so a 20 percent cost fails while a 19 percent cost passes.
    if (const auto* cost = bag.Get(absolute); cost != nullptr && current < cost->Values[0])
    {
        return false;
    }
    if (const auto* cost = bag.Get(percent); cost != nullptr && Percent(current, maximum) < cost->Values[0])
    {
        return false;
    }
    return true;
}

// The first level's bag, or null.
const PropertyDictionary* FirstLevel(const SkillData& skill)
{
    if (skill.PropertyData == nullptr || skill.PropertyData->PropertyByLevels.empty())
    {
        return nullptr;
    }
    return &skill.PropertyData->PropertyByLevels.front();
}

// Looks at the first level alone, so an attribute that appears only from a later level on is not
// found.
bool FirstLevelHas(const SkillData& skill, MagicAttribute attribute)
{
    const PropertyDictionary* bag = FirstLevel(skill);
    return bag != nullptr && bag->ContainsKey(attribute);
}

// Casting a null sprite gives null, which is why IsKind and IsMonster accept null and answer
// false.
const ICombatTarget* CombatTargetOf(const GSprite* sprite)
{
    return dynamic_cast<const ICombatTarget*>(sprite);
}

bool IsKind(const GSprite* sprite, ICombatTarget::Kind kind)
{
    const ICombatTarget* target = CombatTargetOf(sprite);
    return target != nullptr && target->CombatKind() == kind;
}

bool IsMonster(const GSprite* sprite)
{
    return IsKind(sprite, ICombatTarget::Kind::Monster);
}

// Without role data the smallest integer stands in, so the ownership comparisons in KeysOf do not
// match an ordinary role or owner id.
std::int32_t LeaderRoleID()
{
    const auto& leader = SessionData::RoleData();
    return leader == nullptr ? std::numeric_limits<std::int32_t>::min() : leader->RoleID;
}

// Null without a scene, without a leader, or when the scene's leader is not a GRole.
std::shared_ptr<GRole> Leader()
{
    const auto scene = Objects::GScene::Current();
    return scene == nullptr ? nullptr : std::dynamic_pointer_cast<GRole>(scene->Leader);
}

// Drops the fraction toward zero: 12.9 becomes 12 and -12.9 becomes -12.
Stage::Vector2Int Truncated(Stage::Vector2 position)
{
    return {static_cast<std::int32_t>(position.x), static_cast<std::int32_t>(position.y)};
}

Objects::IWorldSender* Sender()
{
    return WorldSeams::Get().Sender.get();
}

void StopAutoPath()
{
    // The hook is optional; while it is unset, stopping does nothing.
    if (const auto& stop = WorldSeams::Get().StopAutoPath)
    {
        stop();
    }
}

struct ColorKeys
{
    std::string_view Name;
    std::string_view HPBar;
};

// The keys of the relationship table of one kind (my, enemy, dangerous, peace).
ColorKeys ByRelationship(bool mine, std::int32_t relationship, const std::array<ColorKeys, 4>& keys)
{
    // Ownership is tested before relationship, so the leader and the leader's pets and marks keep
    // their own colours whatever relationship they report. The array order is fixed: mine, enemy,
    // dangerous, peace.
    if (mine)
    {
        return keys[0];
    }
    if (relationship == EnemyRelationship)
    {
        return keys[1];
    }
    if (relationship == DangerousRelationship)
    {
        return keys[2];
    }
    return keys[3];
}

// Players are recognised by class first; other sprites are sorted by their combat kind. A sprite
// that is neither gets the default keys.
ColorKeys KeysOf(const GSprite& sprite)
{
    if (const auto* role = dynamic_cast<const GRole*>(&sprite))
    {
        return ByRelationship(role->RoleID() == LeaderRoleID(), role->CombatRelationship(),
                              {{{Colors::LeaderName, Colors::LeaderHPBar},
                                {Colors::EnemyPlayerName, Colors::EnemyPlayerHPBar},
                                {Colors::DangerousPlayerName, Colors::DangerousPlayerHPBar},
                                {Colors::PeacePlayerName, Colors::PeacePlayerHPBar}}});
    }
    const ICombatTarget* target = CombatTargetOf(&sprite);
    if (target == nullptr)
    {
        return {Colors::Default, Colors::DefaultHPBar};
    }
    switch (target->CombatKind())
    {
    case ICombatTarget::Kind::Monster:
        if (!target->CanAttack())
        {
            return {Colors::PeaceMonsterName, Colors::MonsterHPBar};
        }
        // Types 0 and 1 take the normal name colour and every other type the hater colour. The bar
        // colour is the same for all monsters.
        if (target->MonsterType() != 0 && target->MonsterType() != 1)
        {
            return {Colors::HaterMonsterName, Colors::MonsterHPBar};
        }
        return {Colors::NormalMonsterName, Colors::MonsterHPBar};
    case ICombatTarget::Kind::Pet:
        return ByRelationship(target->OwnerRoleID() == LeaderRoleID(), target->CombatRelationship(),
                              {{{Colors::MyPetName, Colors::MyPetHPBar},
                                {Colors::EnemyPetName, Colors::EnemyPetHPBar},
                                {Colors::DangerousPetName, Colors::DangerousPetHPBar},
                                {Colors::PeacePetName, Colors::PeacePetHPBar}}});
    case ICombatTarget::Kind::Mark:
        return ByRelationship(target->OwnerRoleID() == LeaderRoleID(), target->CombatRelationship(),
                              {{{Colors::MyMarkName, Colors::MyMarkHPBar},
                                {Colors::EnemyMarkName, Colors::EnemyMarkHPBar},
                                {Colors::DangerousMarkName, Colors::DangerousMarkHPBar},
                                {Colors::PeaceMarkName, Colors::PeaceMarkHPBar}}});
    }
    return {Colors::Default, Colors::DefaultHPBar};
}

bool IsAliveEnemyMonster(const GSprite& sprite)
{
    // IsMonster must stay first: it proves that the cast is not null before the last term
    // dereferences it.
    return IsMonster(&sprite) && !sprite.IsDeath() && CombatTargetOf(&sprite)->CanAttack();
}

bool IsAliveEnemyPlayer(const GSprite& sprite)
{
    const auto* role = dynamic_cast<const GRole*>(&sprite);
    return role != nullptr && !role->IsDeath() && role->CombatRelationship() == EnemyRelationship;
}

// The target a skill of this target type takes: the candidate when it is of the kind and attackable,
// else the nearest living enemy of the kind.
std::shared_ptr<GSprite> EnemyTarget(Target type, const std::shared_ptr<GSprite>& candidate)
{
    const GSprite* sprite = candidate.get();
    switch (type)
    {
    case Target::EnemyPlayer:
        // CanAttack does not look at death, so a dead candidate of the right kind is kept. The
        // fallback search accepts the living only.
        if (dynamic_cast<const GRole*>(sprite) != nullptr && CombatManager::CanAttack(sprite))
        {
            return candidate;
        }
        return CombatManager::FindNearestAliveEnemyPlayer();
    case Target::Monster:
        if (IsMonster(sprite) && CombatManager::CanAttack(sprite))
        {
            return candidate;
        }
        return CombatManager::FindNearestAliveEnemyMonster();
    default:
        // An attackable pet or mark is accepted here as a candidate, but the fallback looks among
        // monsters and players only.
        if (sprite != nullptr && CombatManager::CanAttack(sprite))
        {
            return candidate;
        }
        return CombatManager::FindNearestAliveEnemy();
    }
}

// True means the use was taken up: sent, recognised as a repeat, or turned into a chase. False
// covers refusals, but also a skill queued behind the current action or armed to wait for a point.
bool UseSkillNow(std::int32_t skillID, std::int32_t targetID, Stage::Vector2Int destPos)
{
    // Runs before the busy test, so a skill that cannot be paid for or is cooling down is refused
    // with a message and not queued.
    if (!CombatManager::CheckCondition(skillID, false))
    {
        return false;
    }
    const auto scene = Objects::GScene::Current();
    const auto leader = Leader();
    const SkillData* skill = SkillManager::GetSkillData(skillID);
    if (scene == nullptr || leader == nullptr || skill == nullptr)
    {
        return false;
    }
    // Only the skill id is queued. The target and point of this call are dropped, so the queued
    // use has to find its own.
    if (leader->IsBusy() || PlayZone::HasProgress())
    {
        leader->QueueUseSkill(skillID);
        return false;
    }
    CombatState& state = State();
    // The point (0, 0) stands for no point given, so that exact spot cannot be aimed at.
    const bool noPoint = destPos == Stage::Vector2Int{0, 0};
    const bool armed = state.AwaitUsingDirectionalSkillID != -1 && state.AwaitUsingDirectionalSkillID == skillID;
    // An armed skill used again without a point aims at a target instead, even if it does not
    // normally require one.
    const bool looksForTarget =
        (SkillManager::IsSkillRequireTarget(skillID) && skill->TargetType != Target::Self) || (armed && noPoint);

    std::shared_ptr<GSprite> target;
    if (looksForTarget)
    {
        // A target id of -1 means the scene's current selection. The result may be null.
        const auto candidate = std::dynamic_pointer_cast<GSprite>(targetID == -1 ? scene->SelectedTarget()
                                                                                 : ObjectManager::Find(targetID));
        if (skill->TargetType == Target::Enemy || skill->TargetType == Target::EnemyPlayer ||
            skill->TargetType == Target::Monster)
        {
            target = EnemyTarget(skill->TargetType, candidate);
            if (target == nullptr)
            {
                LuaSystem::UIFactory::ShowNotification(CombatManager::NoTargetMessage);
                return false;
            }
        }
        else
        {
            // Skills not aimed at enemies take the candidate as it is. Null is allowed and leads
            // to the cast without a target below.
            target = candidate;
        }
    }

    // Clearing the target does not cancel the buff; it sends it down the path without a target.
    // This happens for self buffs, and for ally buffs while an attackable sprite is selected.
    if (skill->Style == Style::SingleTargetBuff)
    {
        if (skill->TargetType == Target::Self)
        {
            target = nullptr;
        }
        else if ((skill->TargetType == Target::Ally || skill->TargetType == Target::SelfAndAlly ||
                  skill->TargetType == Target::PeacePlayer) &&
                 CombatManager::CanAttack(target.get()))
        {
            target = nullptr;
        }
    }
    else if (skill->Style == Style::MultipleTargetsAroundPosition)
    {
        // The first use stores the skill and returns false with nothing sent, even if a point was
        // given; the second use of the same skill gets past this test. With the setting off, or
        // with the puppet attribute on the first level, the skill goes straight on.
        if (GameSetting::ActivelyChoosePositionForDirectionalSkills() &&
            !FirstLevelHas(*skill, MagicAttribute::magic_activate_at_puppet) && !armed)
        {
            state.AwaitUsingDirectionalSkillID = skillID;
            return false;
        }
    }
    // Reaching this line disarms whichever skill was waiting, including a different one. The
    // refusals above return earlier and leave it armed.
    state.AwaitUsingDirectionalSkillID = -1;

    Objects::IWorldSender* sender = Sender();
    // Short-range skills are raised to MinRange, and the same figure serves the target, chase and
    // point checks.
    const float range =
        static_cast<float>(std::max(CombatManager::CellToDistance(skill->CastRange), CombatManager::MinRange));
    if (target != nullptr)
    {
        const float distance = Stage::Vector2::Distance(leader->Position(), target->Position());
        const std::int32_t id = target->RoleID();
        // The same skill on the same target while the last action still plays counts as done, so
        // repeated taps do not send further requests.
        if (distance <= range && skillID == state.LastSkillID && id == state.LastTargetID && !leader->LastActionOver())
        {
            return true;
        }
        // The leader is already running to this target, so only the awaiting skill is exchanged
        // and the chase is not started anew.
        if (distance > range && LeaderMovingManager::CurrentChaseTargetID() == id)
        {
            state.AwaitingSkillID = skillID;
            return true;
        }
        // Other movement is ended before the cast or the chase, so that an old path does not keep
        // moving the leader.
        StopAutoPath();
        StoryBoardManager::Remove(*leader, true, true);
        // A target found by the search becomes the selection, so a later use with target id -1
        // starts from it.
        scene->SelectTarget(target);
        LeaderMovingManager::StopChaseTarget();
        if (distance <= range)
        {
            // Recorded for a cast within range only. A chase leaves the last pair as it was, so
            // the later cast is not mistaken for a repeat of this call.
            state.LastSkillID = skillID;
            state.LastTargetID = id;
            if (sender != nullptr)
            {
                // An area skill is sent with the target's position at this moment, not its id.
                if (skill->Style == Style::MultipleTargetsAroundPosition)
                {
                    const Stage::Vector2Int at = Truncated(target->Position());
                    sender->SendUseSkillAt(skillID, at.x, at.y);
                }
                else
                {
                    sender->SendUseSkill(skillID, id);
                }
            }
            return true;
        }
        state.AwaitingSkillID = skillID;
        StopAutoPath();
        // The margin is taken off the range used above to give the distance asked of the chase.
        // Revive skills may chase a dead target.
        LeaderMovingManager::ChaseTarget(target, static_cast<std::int32_t>(range) - CombatManager::ChaseMargin,
                                         CombatManager::AllowDeathTarget(skill), skillID);
        return true;
    }

    StopAutoPath();
    StoryBoardManager::Remove(*leader, true, true);
    state.LastSkillID = skillID;
    LeaderMovingManager::StopChaseTarget();
    // Tested before the point, so a given point is ignored. The destination lies straight ahead of
    // the leader, one cell short of the cast range.
    if (skill->Style == Style::Blink)
    {
        const Stage::Vector2 facing =
            Engine::Utilities::Math2DUtils::RotateVector({0.0f, 1.0f}, -static_cast<float>(leader->Direction()));
        const float reach =
            static_cast<float>(CombatManager::CellToDistance(skill->CastRange) - CombatManager::DistanceEachCell);
        const Stage::Vector2Int at = Truncated(leader->Position() + facing * reach);
        if (sender != nullptr)
        {
            sender->SendUseSkillAt(skillID, at.x, at.y);
        }
        return true;
    }
    if (!noPoint)
    {
        const Stage::Vector2 point{static_cast<float>(destPos.x), static_cast<float>(destPos.y)};
        // Measured from the leader; exactly at the range is still accepted. A distant point is
        // refused with a message, whereas a distant target is chased.
        if (Stage::Vector2::Distance(leader->Position(), point) > range)
        {
            LuaSystem::UIFactory::ShowNotification(CombatManager::TooFarMessage);
            return false;
        }
        if (sender != nullptr)
        {
            sender->SendUseSkillAt(skillID, destPos.x, destPos.y);
        }
        return true;
    }
    if (sender != nullptr)
    {
        sender->SendUseSkillAlone(skillID);
    }
    return true;
}
} // namespace

// Gives the usable level, or -1 when the skill is not owned or a requirement of its book is not
// met.
std::int32_t CombatManager::GetSkillLevel(std::int32_t id)
{
    const auto& leader = SessionData::RoleData();
    const SkillData* skill = SkillManager::GetSkillData(id);
    if (leader == nullptr || skill == nullptr || !leader->SkillIDs.has_value() || !leader->SkillIDs->contains(id))
    {
        return -1;
    }
    // A skill without a book has no progress of its own and stays at level 1.
    if (skill->BookID <= 0)
    {
        return 1;
    }
    const auto* book = BookManager::GetBookData(skill->BookID);
    if (book == nullptr || leader->Level < book->RequireLevel || !leader->Books.has_value())
    {
        return -1;
    }
    const auto found = leader->Books->find(skill->BookID);
    if (found == leader->Books->end() || found->second == nullptr)
    {
        return -1;
    }
    const std::int32_t bookLevel = found->second->Level;
    if (bookLevel < skill->RequireLevel)
    {
        return -1;
    }
    const auto levels =
        skill->PropertyData == nullptr ? 0 : static_cast<std::int32_t>(skill->PropertyData->PropertyByLevels.size());
    // Every ten book levels add one skill level: 9 gives 1, 10 gives 2 and 35 gives 4, or 3 if the
    // skill has three levels. A skill without level data gives 0, which CheckCondition refuses.
    return std::min(bookLevel / 10 + 1, levels);
}

// Stops at the first failed test, so at most one message appears. Silence mode suppresses the
// messages but not the result.
bool CombatManager::CheckCondition(std::int32_t skillID, bool silenceMode)
{
    const SkillData* skill = SkillManager::GetSkillData(skillID);
    if (skill == nullptr)
    {
        Notify(silenceMode, NoSkillMessage);
        return false;
    }
    const std::int32_t level = GetSkillLevel(skillID);
    const auto levels =
        skill->PropertyData == nullptr ? 0 : static_cast<std::int32_t>(skill->PropertyData->PropertyByLevels.size());
    const auto& leader = SessionData::RoleData();
    // These bounds also protect the access below: a bookless skill reports level 1 even without
    // level data, and is caught here because 1 exceeds 0.
    if (level <= 0 || level > levels || leader == nullptr)
    {
        Notify(silenceMode, LevelMessage);
        return false;
    }
    // Levels count from 1 and the bags from 0.
    const PropertyDictionary& bag = skill->PropertyData->PropertyByLevels[static_cast<std::size_t>(level - 1)];
    if (!CostMet(bag, MagicAttribute::magic_hp_cost, MagicAttribute::magic_hp_cost_p, leader->CurrentHP, leader->MaxHP))
    {
        Notify(silenceMode, HPMessage);
        return false;
    }
    if (!CostMet(bag, MagicAttribute::magic_mana_cost, MagicAttribute::magic_mana_cost_p, leader->CurrentMP,
                 leader->MaxMP))
    {
        Notify(silenceMode, MPMessage);
        return false;
    }
    if (!CostMet(bag, MagicAttribute::magic_rage_cost, MagicAttribute::magic_rage_cost_p, leader->CurrentRage,
                 leader->MaxRage))
    {
        Notify(silenceMode, RageMessage);
        return false;
    }
    const bool needsStrike = std::any_of(StrikeAttributes.begin(), StrikeAttributes.end(),
                                         [&bag](MagicAttribute attribute) { return bag.ContainsKey(attribute); });
    // Having any strike at all is enough; the attribute's value is not compared.
    if (needsStrike && leader->CurrentStrike <= 0)
    {
        Notify(silenceMode, StrikeMessage);
        return false;
    }
    // Comes last, so a missing resource is reported in preference to a running cooldown.
    if (IsSkillCooldown(skillID))
    {
        Notify(silenceMode, CooldownMessage);
        return false;
    }
    return true;
}

namespace
{
// Cooldowns are kept per skill group, so skills with the same GroupID share one. Null means no
// cooldown is recorded.
const Engine::Network::Data::DBGroupSkillCooldown* CooldownOf(std::int32_t skillID)
{
    const auto& leader = SessionData::RoleData();
    const SkillData* skill = SkillManager::GetSkillData(skillID);
    if (leader == nullptr || skill == nullptr || !leader->GroupSkillCDs.has_value())
    {
        return nullptr;
    }
    const auto found = leader->GroupSkillCDs->find(skill->GroupID);
    return found == leader->GroupSkillCDs->end() ? nullptr : found->second.get();
}
} // namespace

bool CombatManager::IsSkillCooldown(std::int32_t skillID)
{
    const auto* cooldown = CooldownOf(skillID);
    // At the exact end time the skill is ready again.
    return cooldown != nullptr && CooldownClock::Now() < cooldown->CooldownUntilTime;
}

std::pair<std::int64_t, std::int64_t> CombatManager::GetSkillCooldown(std::int32_t skillID)
{
    const auto* cooldown = CooldownOf(skillID);
    if (cooldown == nullptr)
    {
        return {0, 0};
    }
    // Milliseconds of the client clock in 64 bits: the ticks of a date do not fit 32.
    const std::int64_t total = cooldown->CooldownTicks;
    const std::int64_t end = DateTimeUtils::GetTicks(cooldown->CooldownUntilTime);
    // The time left is taken from the total: with a total of 10000 and an end 4000 ahead, 6000 has
    // elapsed. Once the end has passed, elapsed exceeds the total and the pair becomes zeros.
    const std::int64_t elapsed = total - (end - CooldownClock::NowTicks());
    if (elapsed > total)
    {
        return {0, 0};
    }
    return {elapsed, total};
}

// A standard exception is logged and reported as false, so it does not reach the caller. State
// changed before the throw is kept.
bool CombatManager::UseSkill(std::int32_t skillID, std::int32_t targetID, Stage::Vector2Int destPos)
{
    try
    {
        return UseSkillNow(skillID, targetID, destPos);
    }
    catch (const std::exception& exception)
    {
        BKDebug::LogException(exception);
        return false;
    }
}

// Monsters answer for themselves, while players, pets and marks are judged by relationship. Death
// is not considered, so callers who need a living target must test it.
bool CombatManager::CanAttack(const GSprite* sprite)
{
    if (sprite == nullptr)
    {
        return false;
    }
    if (const auto* role = dynamic_cast<const GRole*>(sprite))
    {
        return role->CombatRelationship() == EnemyRelationship;
    }
    const ICombatTarget* target = CombatTargetOf(sprite);
    if (target == nullptr)
    {
        return false;
    }
    if (target->CombatKind() == ICombatTarget::Kind::Monster)
    {
        return target->CanAttack();
    }
    return target->CombatRelationship() == EnemyRelationship;
}

bool CombatManager::IsTeammate(const GRole* player, const GRole* target)
{
    // A negative team id means no team; without these tests two players who both hold -1 would
    // count as teammates.
    return player != nullptr && target != nullptr && player->TeamID() >= 0 && target->TeamID() >= 0 &&
           player->TeamID() == target->TeamID();
}

bool CombatManager::AllowDeathTarget(const SkillData* skillData)
{
    return skillData != nullptr && FirstLevelHas(*skillData, MagicAttribute::magic_revive_death);
}

std::shared_ptr<GSprite> CombatManager::FindNearestTarget(const SpritePredicate& predicate)
{
    const auto leader = Objects::GScene::Current() == nullptr ? nullptr : Objects::GScene::Current()->Leader;
    if (!predicate || leader == nullptr)
    {
        return nullptr;
    }
    const Stage::Vector2 from = leader->Position();
    return LinqExtensions::MinBy(ObjectManager::FindSprites(predicate), [&from](const std::shared_ptr<GSprite>& sprite)
                                 { return Stage::Vector2::Distance(from, sprite->Position()); });
}

// The null test is needed here because the wrapping lambda is never empty: FindNearestTarget would
// accept it, and the empty predicate would then be called.
std::shared_ptr<GSprite> CombatManager::FindNearestAliveTarget(const SpritePredicate& predicate)
{
    if (!predicate)
    {
        return nullptr;
    }
    return FindNearestTarget([&predicate](const GSprite& sprite) { return !sprite.IsDeath() && predicate(sprite); });
}

std::shared_ptr<GSprite> CombatManager::FindNearestAliveEnemy()
{
    // Pets and marks are left out, even hostile ones.
    return FindNearestAliveTarget([](const GSprite& sprite)
                                  { return IsAliveEnemyMonster(sprite) || IsAliveEnemyPlayer(sprite); });
}

std::shared_ptr<GRole> CombatManager::FindNearestAliveEnemyPlayer()
{
    // The predicate accepts only GRole sprites, so the cast loses no match.
    return std::dynamic_pointer_cast<GRole>(FindNearestAliveTarget(&IsAliveEnemyPlayer));
}

std::shared_ptr<GSprite> CombatManager::FindNearestAliveEnemyMonster()
{
    return FindNearestAliveTarget(&IsAliveEnemyMonster);
}

Stage::Color CombatManager::GetNameColor(const GSprite* sprite)
{
    // A null sprite gives zero in all four channels, not the default colour.
    return sprite == nullptr ? Stage::Color(0, 0, 0, 0) : NameColorManager::GetColor(KeysOf(*sprite).Name);
}

Stage::Color CombatManager::GetHPBarColor(const GSprite* sprite)
{
    return sprite == nullptr ? Stage::Color(0, 0, 0, 0) : NameColorManager::GetColor(KeysOf(*sprite).HPBar);
}

void CombatManager::Reset()
{
    // Puts every id back to -1, which also disarms a skill waiting for a point and forgets the
    // last cast.
    State() = CombatState{};
}

std::int32_t CombatManager::LastTargetID()
{
    return State().LastTargetID;
}

std::int32_t CombatManager::LastSkillID()
{
    return State().LastSkillID;
}

std::int32_t CombatManager::AwaitingSkillID()
{
    return State().AwaitingSkillID;
}

std::int32_t CombatManager::AwaitUsingDirectionalSkillID()
{
    return State().AwaitUsingDirectionalSkillID;
}

// Setting a skill here arms it, so its next use skips the waiting step in UseSkillNow; -1 cancels
// the wait.
void CombatManager::SetAwaitUsingDirectionalSkillID(std::int32_t skillID)
{
    State().AwaitUsingDirectionalSkillID = skillID;
}

} // namespace Brannock::Game::Logic
