// Skill use, cooldowns and progress: the leader's learnt skills and group cooldowns, any object's skill
// use with its facing and name, the casting progress with its chaining line, the puppet's attack; and the
// senders of the leader's skill requests.
#include "data/session/SessionData.h"
#include "data/skills/SkillData.h"
#include "data/skills/SkillFx.h"
#include "data/skills/SkillManager.h"
#include "events/CombatView.h"
#include "events/PlayHelpers.h"
#include "events/TCPGameEventProcessor.h"
#include "foundation/extensions/VectorExtensions.h"
#include "foundation/math/Math2DUtils.h"
#include "net/LuaEventType.h"
#include "net/TCPCmdHandler.h"
#include "script/LuaSystemManager.h"
#include "world/combat/CooldownClock.h"
#include "world/movement/StoryBoardManager.h"
#include "world/npcs/GPuppet.h"
#include "world/objects/GSprite.h"
#include "world/objects/ObjectManager.h"
#include "world/roles/GRole.h"
#include "world/scene/GScene.h"

#include <fmt/format.h>

#include <map>
#include <stdexcept>

namespace Brannock::Game::Network
{
namespace
{
using Engine::Logic::SessionData;
using Engine::Managers::SkillManager;
using Engine::Network::LuaEventType;
using Engine::Network::TCPCmdHandler;
using Engine::Templates::SkillData;
using Logic::ObjectManager;
using Logic::StoryBoardManager;
using LuaSystem::LuaSystemManager;
using Objects::GRole;
using Objects::GSprite;

// A chaining-line effect is shown for at most this long.
constexpr std::int32_t ChainingFxLifeMs = 20000;
// Compared with a squared length, so the real distance limit is 1e-5 units: wide enough to absorb
// float error, far too small to merge two different points of the map.
constexpr float SamePointSquared = 1e-10f;

// Uses the squared length to spare a square root. ProcessUseSkill calls it to spot the two marker
// points (0, 0) and (-1, -1).
bool NearlyAt(Stage::Vector2 point, Stage::Vector2 other)
{
    return (point - other).SqrMagnitude() < SamePointSquared;
}

// Picks the animation from the object's own moving state, so an object that walks on after its
// cast ended is not frozen in the idle pose.
void RunOrIdle(GSprite& sprite)
{
    if (sprite.IsMoving())
    {
        sprite.DoRun();
    }
    else
    {
        sprite.DoIdle(false);
    }
}

// The resource name of a skill effect, or empty when the name is empty or unknown.
std::string FxResName(const std::string& fxName)
{
    if (fxName.empty())
    {
        return {};
    }
    // The lookup gives null for an unknown name. That becomes an empty string, so callers have
    // just one "no effect" case to test.
    const Engine::Templates::SkillFx* fx = SkillManager::GetSkillFx(fxName);
    return fx == nullptr ? std::string() : fx->ResName;
}

// Effects are taken off by resource name, the same name BeginChainingLine shows them under. Both
// sides must go through FxResName, or the removal would not match what was shown.
void RemoveFx(GSprite& sprite, const std::string& fxName)
{
    const std::string resName = FxResName(fxName);
    if (!resName.empty())
    {
        CombatSeams::ViewInUse().RemoveTemporaryFx(sprite, resName);
    }
}

// The cooldown of the skill's group, running from now on the cooldown clock, in the leader's table.
void StartGroupCooldown(Data::RoleData& leader, std::int32_t groupID, std::int32_t cooldownMs)
{
    // The index operator adds a null pointer for a group not yet in the table, and that null marks
    // a new entry below. The reference matters: assigning to a copy would leave the null in the
    // table.
    auto& entry = Play::Filled(leader.GroupSkillCDs)[groupID];
    if (!entry)
    {
        entry = std::make_shared<Engine::Network::Data::DBGroupSkillCooldown>();
        entry->RoleID = leader.RoleID;
        entry->GroupID = groupID;
    }
    // The clock and the cooldown are both in milliseconds, so they are added first and the sum is
    // then turned into DateTime ticks. With the clock at 5000 and a cooldown of 1500, the end is
    // 6500 ms times TicksPerMillisecond.
    entry->CooldownUntilTime = Engine::Utilities::DateTime((Logic::CooldownClock::NowTicks() + cooldownMs) *
                                                           Engine::Utilities::DateTime::TicksPerMillisecond);
    // Holds the full length in milliseconds, despite the name, while the end time above is in
    // DateTime ticks. The two can't be compared without converting.
    entry->CooldownTicks = cooldownMs;
}

// Ends a chaining skill's cast: the line and the two effects of the cast go, the object runs or idles.
void InteruptChainingSkill(std::int32_t roleID, std::int32_t targetID, std::int32_t skillID, bool active)
{
    const SkillData* skill = SkillManager::GetSkillData(skillID);
    if (skill == nullptr)
    {
        return;
    }
    const std::shared_ptr<GSprite> sprite = ObjectManager::FindSprite(roleID);
    // Other styles have no line or chaining effects to clear, so setting the animation is all that
    // is left to do, and only if the object exists.
    if (skill->Style != SkillManager::SkillStyle::RangedSingleTargetChaining)
    {
        if (sprite)
        {
            RunOrIdle(*sprite);
        }
        return;
    }
    if (!sprite)
    {
        return;
    }
    // The target may be gone by now. The lookup result is kept even when null, because dropLine
    // and the leader's branch below each handle that case.
    const std::shared_ptr<GSprite> target = ObjectManager::FindSprite(targetID);
    ICombatView& view = CombatSeams::ViewInUse();
    // With a target, its effect and the one line between the pair go. Without one there is no
    // second end to name, so the lines are cleared from the source's side. Both need 3D objects,
    // which are checked since they may be absent.
    const auto dropLine = [&]
    {
        if (!target)
        {
            if (sprite->Object3D())
            {
                view.DestroyChainingLinesWithoutTarget(*sprite->Object3D());
            }
            return;
        }
        RemoveFx(*target, skill->ChainingTargetFx);
        if (sprite->Object3D() && target->Object3D())
        {
            view.DestroyChainingLine(*sprite->Object3D(), *target->Object3D());
        }
    };
    // Only the leader's own damage skill, ended with active false, comes here. This branch leaves
    // the animation alone and settles the leader's awaiting skills instead: dropped when the
    // target is dead or gone, continued otherwise.
    if (skill->IsDamageSkill && Play::IsLeaderID(roleID) && !active)
    {
        auto leader = Play::SceneLeader<GRole>();
        if (!target || target->IsDeath())
        {
            if (leader)
            {
                leader->ClearAllAwaitingSkills();
            }
            // The cast ended on a dead or gone target: its line (with its looping sound) and both effects
            // go too, rather than staying until they time out.
            RemoveFx(*sprite, skill->ChainingSourceFx);
            dropLine();
            return;
        }
        if (leader)
        {
            leader->ContinueAwaitingSkills();
        }
        RemoveFx(*sprite, skill->ChainingSourceFx);
        dropLine();
        return;
    }
    // Everything else ends here: other objects, skills that do no damage, and calls with active
    // true, such as the clean-up at the start of ProgressBegin. Awaiting skills are not touched.
    RunOrIdle(*sprite);
    RemoveFx(*sprite, skill->ChainingSourceFx);
    dropLine();
}

// The chaining line and effects of a chaining skill's cast from the object to the target.
void BeginChainingLine(GSprite& sprite, std::int32_t skillID, std::int32_t targetID)
{
    const SkillData* skill = SkillManager::GetSkillData(skillID);
    if (skill == nullptr || skill->Style != SkillManager::SkillStyle::RangedSingleTargetChaining)
    {
        return;
    }
    // Without a target nothing is shown, not even the caster's own effect, so this check has to
    // stay ahead of the view calls.
    const std::shared_ptr<GSprite> target = ObjectManager::FindSprite(targetID);
    if (!target)
    {
        return;
    }
    ICombatView& view = CombatSeams::ViewInUse();
    if (const std::string resName = FxResName(skill->ChainingSourceFx); !resName.empty())
    {
        view.DisplayTemporaryFx(sprite, resName, ChainingFxLifeMs);
    }
    if (const std::string resName = FxResName(skill->ChainingTargetFx); !resName.empty())
    {
        view.DisplayTemporaryFx(*target, resName, ChainingFxLifeMs);
    }
    // A skill may have the two effects but no line between them, which is why this test comes
    // after they are shown.
    if (skill->ChainingFx.empty())
    {
        return;
    }
    // An unknown line name still draws a line: white, with an empty sound and empty bone names. A
    // known one gives its colour and sound, and BoneFor picks the bone from the man, woman and
    // monster names for each end.
    const Engine::Templates::SkillFxChainingLine* line = SkillManager::GetSkillChainingLineFx(skill->ChainingFx);
    const Stage::Color color = line != nullptr ? line->Color : Stage::Color(1, 1, 1, 1);
    const std::string sound = line != nullptr ? line->Sound : std::string();
    const std::string sourceBone =
        line != nullptr ? Combat::BoneFor(sprite, line->ManSourceBone, line->WomanSourceBone, line->MonsterSourceBone)
                        : std::string();
    const std::string targetBone =
        line != nullptr ? Combat::BoneFor(*target, line->ManTargetBone, line->WomanTargetBone, line->MonsterTargetBone)
                        : std::string();
    // The line hangs between two 3D objects, so both must exist. The effects above are asked for
    // by sprite and don't depend on this.
    if (sprite.Object3D() && target->Object3D())
    {
        view.MakeChainingLine(*sprite.Object3D(), *target->Object3D(), color, sound, sourceBone, targetBone, -1);
    }
}

// Field 0 was already used by ProcessProgress to choose this function, so reading starts at 1. The
// fields are read before anything is changed, so a read that throws leaves no half-begun progress.
void ProgressBegin(const TCPGameEventProcessor::PayloadReader& payload)
{
    const std::int32_t roleID = payload.Int(1);
    const std::int32_t number = payload.Int(2);
    const std::string text = payload.Text(3);
    const std::int32_t skillID = payload.Int(4);
    const std::int32_t targetID = payload.Int(5);
    const std::int32_t actionID = payload.Int(6);
    const std::string soundName = payload.Text(7);
    // Told before the sprite is looked up, so the leader's script hears of the progress even if
    // the sprite is missing or dead. Number 3000 with text "Mining" goes out as "3000:Mining".
    if (Play::IsLeaderID(roleID))
    {
        LuaSystemManager::OnReceiveEvent(LuaEventType::BeginProgress, fmt::format("{0}:{1}", number, text));
    }
    const std::shared_ptr<GSprite> sprite = ObjectManager::FindSprite(roleID);
    if (!sprite || sprite->IsDeath())
    {
        return;
    }
    // The old state is cleared before the new cast begins: first the story board, then any line
    // and effects of this same skill and target. Passing active as true keeps the leader's
    // awaiting skills from being continued or cleared.
    StoryBoardManager::Remove(*sprite, false, false);
    InteruptChainingSkill(roleID, targetID, skillID, true);
    // Casts that involve the leader, as caster or target, are shown at any distance. The test
    // follows the clean-up, so a far caster still loses its old line but gets no new one.
    if (!Play::IsLeaderID(roleID) && !Play::IsLeaderID(targetID) && Combat::SkipFar(sprite->Position()))
    {
        return;
    }
    auto* role = dynamic_cast<GRole*>(sprite.get());
    // A skill ID takes precedence over an action ID, and -1 means the field is unused. A custom
    // action returns early because it has no chaining line, while an object that is not a role
    // skips both and goes on to the line.
    if (skillID != -1 && role != nullptr)
    {
        role->DoPrecastSkill(skillID, targetID);
    }
    else if (actionID != -1 && role != nullptr)
    {
        role->DoCustomProgressAction(actionID, targetID, soundName);
        return;
    }
    BeginChainingLine(*sprite, skillID, targetID);
}

void ProgressInterupt(const TCPGameEventProcessor::PayloadReader& payload)
{
    const std::int32_t roleID = payload.Int(1);
    const std::int32_t skillID = payload.Int(2);
    const std::int32_t targetID = payload.Int(3);
    const std::int32_t idleSwitch = payload.Int(4);
    const std::int32_t active = payload.Int(5);
    if (Play::IsLeaderID(roleID))
    {
        LuaSystemManager::OnReceiveEvent(LuaEventType::InteruptProgress, "");
    }
    // A value of -1 leaves the animation alone at this step. The chaining clean-up below may still
    // set it through RunOrIdle.
    if (idleSwitch != -1)
    {
        const std::shared_ptr<GSprite> sprite = ObjectManager::FindSprite(roleID);
        if (!sprite || sprite->IsDeath())
        {
            return;
        }
        RunOrIdle(*sprite);
    }
    // Only the value 1 counts as active; 0 or any other number is false, which for the leader's
    // damage skill leads to the awaiting-skill branch of InteruptChainingSkill.
    if (skillID != -1)
    {
        InteruptChainingSkill(roleID, targetID, skillID, active == 1);
    }
}
} // namespace

void TCPGameEventProcessor::ProcessAddSkill(const PayloadReader& payload)
{
    const std::int32_t skillID = payload.Int(0);
    const auto& role = SessionData::RoleData();
    if (role == nullptr)
    {
        throw std::runtime_error("a learnt skill needs the leader's record, and there is none");
    }
    // Filled provides the container if the record has none yet, so the first learnt skill needs no
    // special case.
    Play::Filled(role->SkillIDs).insert(skillID);
}

void TCPGameEventProcessor::ProcessRemoveSkill(const PayloadReader& payload)
{
    const std::int32_t skillID = payload.Int(0);
    const auto& role = SessionData::RoleData();
    if (role == nullptr)
    {
        throw std::runtime_error("a forgotten skill needs the leader's record, and there is none");
    }
    // A record without a skill container has nothing to forget, so none is made here. Erasing an
    // ID that isn't held does nothing.
    if (role->SkillIDs)
    {
        role->SkillIDs->erase(skillID);
    }
}

void TCPGameEventProcessor::ProcessRefreshGroupSkillCooldownsList(
    const std::vector<std::shared_ptr<Engine::Network::Data::DBGroupSkillCooldown>>& cooldowns)
{
    const auto& role = SessionData::RoleData();
    if (role == nullptr)
    {
        throw std::runtime_error("a cooldown list needs the leader's record, and there is none");
    }
    // Built aside and then moved in whole, so groups missing from the list lose their cooldown and
    // an empty list clears the table. If a group comes twice, the later entry wins. The entries
    // are shared with the incoming list, not copied.
    std::map<std::int32_t, std::shared_ptr<Engine::Network::Data::DBGroupSkillCooldown>> table;
    for (const auto& cooldown : cooldowns)
    {
        if (cooldown)
        {
            table[cooldown->GroupID] = cooldown;
        }
    }
    role->GroupSkillCDs = std::move(table);
}

void TCPGameEventProcessor::ProcessRefreshSkillsCD(const PayloadReader& payload)
{
    // One single empty field means "reset every group". Fields 3 and 7 would reset just those two
    // groups.
    const bool all = payload.Count() == 1 && payload.Text(0).empty();
    std::vector<std::int32_t> groups;
    // The IDs are gathered before the table is touched, so a field that fails to read can't leave
    // the reset half done. With all set, the loop never runs and the empty field isn't read as a
    // number.
    for (std::size_t index = 0; !all && index < payload.Count(); ++index)
    {
        groups.push_back(payload.Int(index));
    }
    const auto& role = SessionData::RoleData();
    if (role == nullptr)
    {
        throw std::runtime_error("a cooldown reset needs the leader's record, and there is none");
    }
    // Makes sure the table exists, since both the clear and the erase calls below go straight
    // through it.
    Play::Filled(role->GroupSkillCDs);
    if (all)
    {
        role->GroupSkillCDs->clear();
        return;
    }
    for (const std::int32_t group : groups)
    {
        role->GroupSkillCDs->erase(group);
    }
}

void TCPGameEventProcessor::ProcessUseSkill(const PayloadReader& payload)
{
    const std::int32_t casterID = payload.Int(0);
    if (casterID == -1)
    {
        return;
    }
    const std::int32_t skillID = payload.Int(1);
    const std::int32_t targetID = payload.Int(2);
    (void)payload.Int(3);
    (void)payload.Int(4);
    // The sent point is used as the aim only if no target is found; otherwise the target's own
    // position replaces it below.
    Stage::Vector2 aim(static_cast<float>(payload.Int(5)), static_cast<float>(payload.Int(6)));
    const std::int32_t cooldownMs = payload.Int(7);
    const std::shared_ptr<GSprite> caster = ObjectManager::FindSprite(casterID);
    const SkillData* skill = SkillManager::GetSkillData(skillID);
    if (!caster || skill == nullptr)
    {
        return;
    }
    if (skill->ShowSkillNameWhenUse && caster->Object3D())
    {
        CombatSeams::ViewInUse().MakeText(ICombatView::TextStyle::SkillName, skill->Name, *caster->Object3D());
    }
    if (cooldownMs > 0)
    {
        if (const auto& leader = SessionData::RoleData(); leader != nullptr)
        {
            const bool byLeader = casterID == leader->RoleID;
            // A pet's skill runs on the leader's table too, but only when the caster is the
            // leader's current pet, matched by its scene ID, and the skill is an active pet skill.
            const bool byLeaderPet =
                casterID == SessionData::ToPetSceneID(leader->CurrentPetID) && SkillManager::IsPetActiveSkill(skillID);
            if (byLeader || byLeaderPet)
            {
                // The cooldown belongs to the group, not the skill: a skill of group 12 sent with
                // 8000 holds group 12 for eight seconds.
                StartGroupCooldown(*leader, skill->GroupID, cooldownMs);
            }
        }
    }
    if (targetID != -1)
    {
        if (const std::shared_ptr<GSprite> target = ObjectManager::FindSprite(targetID))
        {
            aim = target->Position();
        }
    }
    const Stage::Vector2 from = caster->Position();
    // The points (0, 0) and (-1, -1) stand for "no point given". An aim on the caster's own
    // whole-number position gives no usable direction, so in these cases the caster keeps its
    // facing.
    if (!NearlyAt(aim, {0, 0}) && !NearlyAt(aim, {-1, -1}) &&
        Engine::Utilities::Extensions::VectorExtensions::ToInt(aim) !=
            Engine::Utilities::Extensions::VectorExtensions::ToInt(from))
    {
        // The cast drops the fraction, so 89.7 becomes direction 89.
        const float angle = Engine::Utilities::Math2DUtils::GetAngle360BetweenVectors(aim - from, {0, 1}, {0, 0});
        caster->SetDirection(static_cast<std::int32_t>(angle));
    }
    // Order matters: the story board goes first, then the caster idles, and the skill starts last
    // so that idling can't replace its animation.
    StoryBoardManager::Remove(*caster, false, false);
    caster->DoIdle(true);
    caster->DoSkill(skillID, targetID);
}

void TCPGameEventProcessor::ProcessProgress(const PayloadReader& payload)
{
    // Field 0 is the kind: 0 begins, 1 interrupts, 2 passes a new time to the script. Unknown
    // kinds are ignored, and the layout of the other fields depends on the kind.
    switch (payload.Int(0))
    {
    case 0:
        ProgressBegin(payload);
        break;
    case 1:
        ProgressInterupt(payload);
        break;
    case 2:
        LuaSystemManager::OnReceiveEvent(LuaEventType::UpdateProgressTime,
                                         fmt::format("{0}:{1}", payload.Int(1), payload.Int(2)));
        break;
    default:
        break;
    }
}

void TCPGameEventProcessor::ProcessPuppetAttackAction(const PayloadReader& payload)
{
    const std::shared_ptr<Objects::GScene> scene = Objects::GScene::Current();
    if (!scene || !scene->Leader)
    {
        return;
    }
    // An ID that finds no puppet is ignored.
    if (const auto puppet = ObjectManager::FindSprite<Objects::GPuppet>(payload.Int(0)))
    {
        puppet->DoAttack();
    }
}

// All three overloads send the same four fields: skill, target, x, y, with -1 for what is not
// used. Skill 15 alone is sent as "15:-1:-1:-1". SendCommand's result is dropped, so callers don't
// learn that nothing was sent.
void TCPGameEventProcessor::SendUseSkill(std::int32_t skillID)
{
    SendCommand(Cmd::CMD_USE_SKILL, {skillID, -1, -1, -1});
}

// Skill 15 on object 2001 goes out as "15:2001:-1:-1".
void TCPGameEventProcessor::SendUseSkill(std::int32_t skillID, std::int32_t targetID)
{
    SendCommand(Cmd::CMD_USE_SKILL, {skillID, targetID, -1, -1});
}

// Skill 15 at point (340, 220) goes out as "15:-1:340:220". The overloads differ only by argument
// count, so an added default argument would make calls ambiguous.
void TCPGameEventProcessor::SendUseSkill(std::int32_t skillID, std::int32_t posX, std::int32_t posY)
{
    SendCommand(Cmd::CMD_USE_SKILL, {skillID, -1, posX, posY});
}

// The 1 is the same kind number that ProcessProgress reads as an interruption.
void TCPGameEventProcessor::SendInteruptProgress()
{
    SendCommand(Cmd::CMD_PROGRESS, {1});
}

void TCPGameEventProcessor::RegisterSkillHandlers()
{
    TCPCmdHandler::SetTextHandler(Cmd::CMD_ADD_SKILL, &ProcessAddSkill);
    TCPCmdHandler::SetTextHandler(Cmd::CMD_REMOVE_SKILL, &ProcessRemoveSkill);
    TCPCmdHandler::SetRecordHandler<Cmd::CMD_REFRESH__GROUP_SKILLS_LIST>(&ProcessRefreshGroupSkillCooldownsList,
                                                                         TCPCmdHandler::NoRecord::Deliver);
    TCPCmdHandler::SetTextHandler(Cmd::CMD_REFRESH_SKILLS_CD, &ProcessRefreshSkillsCD);
    TCPCmdHandler::SetTextHandler(Cmd::CMD_USE_SKILL, &ProcessUseSkill);
    TCPCmdHandler::SetTextHandler(Cmd::CMD_PROGRESS, &ProcessProgress);
    TCPCmdHandler::SetTextHandler(Cmd::CMD_PUPPET_ATTACK, &ProcessPuppetAttackAction);
}

} // namespace Brannock::Game::Network
