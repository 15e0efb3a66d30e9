// Missiles, explosions, traps, marks and effect sounds: what a skill throws or leaves in the world. They
// change nothing in the session store; they make effect objects, chaining lines and one-shot sounds.
#include "data/skills/SkillData.h"
#include "data/skills/SkillFx.h"
#include "data/skills/SkillManager.h"
#include "events/CombatView.h"
#include "events/PlayHelpers.h"
#include "events/TCPGameEventProcessor.h"
#include "foundation/runtime/BKDebug.h"
#include "net/TCPCmdHandler.h"
#include "render/NativeHelper.h"
#include "stage/render/ParticleSystem.h"
#include "stage/scene/Scene.h"
#include "stage/scene/Transform.h"
#include "world/effects/Fx.h"
#include "world/effects/Missile.h"
#include "world/npcs/GMark.h"
#include "world/objects/GSprite.h"
#include "world/objects/ObjectManager.h"
#include "world/roles/GRole.h"
#include "world/scene/GScene.h"

#include <functional>

namespace Brannock::Game::Network
{
namespace
{
using Engine::Managers::SkillManager;
using Engine::Network::TCPCmdHandler;
using Engine::Templates::SkillData;
using Engine::Templates::SkillFx;
using Engine::Utilities::BKDebug;
using Logic::ObjectManager;
using Objects::GSprite;
using ObjectRef = Stage::Ref<Stage::SceneObject>;

// Attaches and starts the entry's component on a loaded effect object; false when the object was
// destroyed instead (an end of it has left the world).
using Prepare = std::function<bool(Stage::SceneObject& effect, const SkillFx& fx, std::int32_t delayTicks)>;

// Hides the effect's particles until its component shows them, scaled by the effect's factor.
void HideParticles(Stage::SceneObject& effect, const SkillFx& fx)
{
    // An effect without children is left untouched, neither resized nor switched off. Otherwise
    // just the first child is handled; the effect's root object stays active, and the component is
    // later attached to that root.
    Stage::Transform& transform = effect.GetTransform();
    if (transform.ChildCount() == 0)
    {
        return;
    }
    Stage::SceneObject& particles = transform.GetChild(0).GetSceneObject();
    Renderers::NativeHelper::ResizeFx(particles, static_cast<float>(fx.ScaleP),
                                      Stage::ParticleSystemScalingMode::Local);
    particles.SetActive(false);
}

// Loads every effect of the list in order; an entry the registry lacks is logged and skipped.
// The explosion's log text lacks the colon of the others.
enum class MissingText
{
    WithColon,
    Explosion,
};

// Each entry passes three steps: the registry look-up by name, the load through the view, and the
// caller's prepare on the loaded object. When prepare returns true the effect has been started and
// its sound follows; when it returns false the object is already destroyed and nothing more may
// touch it. One prepare serves the whole list, so it must not keep state that belongs to a single
// entry.
void LoadFxList(const std::vector<SkillData::SkillFxData>& list, MissingText missingText, const Prepare& prepare)
{
    ICombatView& view = CombatSeams::ViewInUse();
    for (const SkillData::SkillFxData& entry : list)
    {
        const SkillFx* fx = SkillManager::GetSkillFx(entry.FxName);
        if (fx == nullptr)
        {
            if (missingText == MissingText::Explosion)
            {
                BKDebug::LogError("Fx not found {0}", entry.FxName);
            }
            else
            {
                BKDebug::LogError("Fx not found: {0}", entry.FxName);
            }
            continue;
        }
        // The description is copied: the callback may run after the registry changed.
        view.LoadSkillFx(entry.FxName,
                         [name = entry.FxName, delay = entry.DelayTicks, fx = *fx, prepare](Stage::SceneObject* effect)
                         {
                             // The name was in the registry but no object came back from the load;
                             // prepare takes a reference, so the null case has to end here.
                             if (effect == nullptr)
                             {
                                 BKDebug::LogError("SkillFx {0} not found.", name);
                                 return;
                             }
                             if (!prepare(*effect, fx, delay))
                             {
                                 return;
                             }
                             if (!fx.Sound.empty())
                             {
                                 // The sound gets the same delay as the component, which keeps the
                                 // two in step. The view is asked for again instead of being
                                 // captured, so a late callback uses the one in use at that
                                 // moment.
                                 CombatSeams::ViewInUse().PlaySound(fx.Sound, delay);
                             }
                         });
    }
}

Stage::Vector3 Scaled(Stage::Vector3 offset)
{
    // The model scale is read at the time of the call. In the callbacks below that is when the
    // effect has loaded, not when the command arrived.
    return offset * CombatSeams::ViewInUse().ModelScale();
}

// A missile standing on the target object, or on the point when there is no target.
Prepare StaticMissile(ObjectRef target, std::optional<Stage::Vector3> point)
{
    // Both ends are captured by value, because the returned function outlives this call and may
    // run once for each effect in a list.
    return [target, point](Stage::SceneObject& effect, const SkillFx& fx, std::int32_t delay)
    {
        // The target may have gone while the effect was loading. The unattached object has to be
        // destroyed here, since nothing else in this callback would hold or start it. A missile
        // with a point needs no target and goes on.
        if (!point && !target)
        {
            Stage::Destroy(effect);
            return false;
        }
        HideParticles(effect, fx);
        auto& missile = effect.AddComponent<Components::Missile>();
        missile.DelayTicks = delay;
        // The point wins over the target, so a call that passes both stands on the ground point.
        if (point)
        {
            missile.StaticPosition = *point;
        }
        else
        {
            missile.Target = target;
        }
        missile.LocalPosition = Scaled(fx.Position);
        missile.RotationEachFrame = fx.RotateEveryFrame;
        // The start call comes last, after the fields it may use are filled in. Fly() and Play()
        // in the other callbacks keep the same order.
        missile.Static();
        return true;
    };
}

// The 3D point of a ground point on the current scene; none without a scene.
std::optional<Stage::Vector3> GroundPoint(std::int32_t x, std::int32_t y)
{
    const std::shared_ptr<Objects::GScene> scene = Objects::GScene::Current();
    if (!scene)
    {
        // The callers treat a missing point as a reason to load nothing at all.
        return std::nullopt;
    }
    // This fx is a coordinate, not an effect entry as elsewhere.
    const float fx = static_cast<float>(x);
    const float fy = static_cast<float>(y);
    // The map's second coordinate becomes z, and the ground height becomes y. With a height of 12
    // at that place, the map point (300, 200) gives (300, 12, 200).
    return Stage::Vector3(fx, scene->GetGroundHeight({fx, 0.0f, fy}), fy);
}

// A flying missile's or a trap's look-up of the skill.
const SkillData* Skill(std::int32_t skillID)
{
    return SkillManager::GetSkillData(skillID);
}
} // namespace

void TCPGameEventProcessor::ProcessCreateMissile(const PayloadReader& payload)
{
    // The first field decides how the rest is read, and the skill's place moves with it. Kind 0 is
    // caster, skill, target; kind 1 is x, y, skill; kind 2 is target, skill. A payload of another
    // kind is passed over without a message.
    const std::int32_t kind = payload.Int(0);
    if (kind == 0)
    {
        const std::int32_t casterID = payload.Int(1);
        const std::int32_t skillID = payload.Int(2);
        const std::int32_t targetID = payload.Int(3);
        const std::shared_ptr<GSprite> caster = ObjectManager::FindSprite(casterID);
        const std::shared_ptr<GSprite> target = ObjectManager::FindSprite(targetID);
        const SkillData* skill = Skill(skillID);
        if (!caster || !target || skill == nullptr)
        {
            return;
        }
        // One far end is enough to drop the missile, unless the leader is at either end. A near
        // caster with a far target shows nothing to an onlooker, but the same shot is shown when
        // the leader fired it or is hit by it.
        if (!Play::IsLeaderID(casterID) && !Play::IsLeaderID(targetID) &&
            (Combat::SkipFar(caster->Position()) || Combat::SkipFar(target->Position())))
        {
            return;
        }
        // The callback works with references to the 3D objects and not with the sprites. They are
        // tested again after the load, because either sprite may have left the world by then.
        const ObjectRef from = caster->Object3D();
        const ObjectRef to = target->Object3D();
        // Copied out so that the callback needs no pointer into the skill data.
        const std::int32_t speed = skill->MissileSpeed;
        LoadFxList(skill->FlyFx, MissingText::WithColon,
                   [from, to, speed](Stage::SceneObject& effect, const SkillFx& fx, std::int32_t delay)
                   {
                       if (!from || !to)
                       {
                           Stage::Destroy(effect);
                           return false;
                       }
                       HideParticles(effect, fx);
                       auto& missile = effect.AddComponent<Components::Missile>();
                       missile.DelayTicks = delay;
                       missile.Caster = from;
                       missile.Target = to;
                       missile.MoveSpeed = speed;
                       // A flying missile's offset is not scaled.
                       missile.LocalPosition = fx.Position;
                       missile.RotationEachFrame = fx.RotateEveryFrame;
                       missile.Fly();
                       return true;
                   });
        return;
    }
    if (kind == 2)
    {
        const std::int32_t targetID = payload.Int(1);
        const std::int32_t skillID = payload.Int(2);
        const std::shared_ptr<GSprite> target = ObjectManager::FindSprite(targetID);
        const SkillData* skill = Skill(skillID);
        if (!target || skill == nullptr)
        {
            return;
        }
        // With a single end, the leader exception and the distance test look at the target alone;
        // the payload names no caster.
        if (!Play::IsLeaderID(targetID) && Combat::SkipFar(target->Position()))
        {
            return;
        }
        const ObjectRef on = target->Object3D();
        LoadFxList(skill->FlyFx, MissingText::WithColon, StaticMissile(on, std::nullopt));
        return;
    }
    if (kind == 1)
    {
        const std::int32_t x = payload.Int(1);
        const std::int32_t y = payload.Int(2);
        const SkillData* skill = Skill(payload.Int(3));
        // A ground point belongs to nobody in this payload, so there is no leader exception and
        // distance alone decides.
        if (skill == nullptr || Combat::SkipFar({static_cast<float>(x), static_cast<float>(y)}))
        {
            return;
        }
        if (const auto point = GroundPoint(x, y))
        {
            // The target is left empty on purpose: StaticMissile then depends on the point, which
            // was checked just above.
            LoadFxList(skill->FlyFx, MissingText::WithColon, StaticMissile({}, point));
        }
    }
}

void TCPGameEventProcessor::ProcessSkillExplode(const PayloadReader& payload)
{
    const std::int32_t targetID = payload.Int(0);
    const std::int32_t skillID = payload.Int(1);
    const std::shared_ptr<GSprite> target = ObjectManager::FindSprite(targetID);
    const SkillData* skill = Skill(skillID);
    if (!target || skill == nullptr)
    {
        return;
    }
    if (!Play::IsLeaderID(targetID) && Combat::SkipFar(target->Position()))
    {
        return;
    }
    const ObjectRef on = target->Object3D();
    // A weak pointer, so that a pending load does not keep a removed sprite alive.
    const std::weak_ptr<GSprite> owner = target;
    LoadFxList(skill->ExplodeFx, MissingText::Explosion,
               [on, owner](Stage::SceneObject& effect, const SkillFx& fx, std::int32_t delay)
               {
                   const std::shared_ptr<GSprite> sprite = owner.lock();
                   // Both are needed: the 3D object gives the place and the sprite gives the bone.
                   // If either is gone, the loaded effect is destroyed.
                   if (!on || !sprite)
                   {
                       Stage::Destroy(effect);
                       return false;
                   }
                   Stage::Transform& transform = effect.GetTransform();
                   if (fx.FollowTarget)
                   {
                       // A following effect becomes a child of the target's object and moves with
                       // it; the offset is then measured from that parent.
                       transform.SetParent(&on->GetTransform(), false);
                       transform.SetLocalPosition(Scaled(fx.Position));
                   }
                   else
                   {
                       // Here the effect takes the target's position once, at load time, and is
                       // not attached. Without a parent, a target at (100, 0, 50) and a scaled
                       // offset of (0, 2, 0) put it at (100, 2, 50), where the target's later
                       // steps do not move it.
                       transform.SetPosition(on->GetTransform().Position());
                       transform.SetLocalPosition(transform.LocalPosition() + Scaled(fx.Position));
                   }
                   HideParticles(effect, fx);
                   auto& play = effect.AddComponent<Components::Fx>();
                   play.DelayTicks = delay;
                   play.Loop = fx.Loop;
                   play.BoneName = Combat::BoneFor(*sprite, fx.ManBone, fx.WomanBone, fx.MonsterBone);
                   play.Play();
                   return true;
               });
}

void TCPGameEventProcessor::ProcessActivateTrap(const PayloadReader& payload)
{
    // The skill comes first here, while a kind 1 missile has it last. The rest follows the same
    // path as that missile, but with the skill's explosion effects in place of its flying ones.
    const std::int32_t skillID = payload.Int(0);
    const std::int32_t x = payload.Int(1);
    const std::int32_t y = payload.Int(2);
    const SkillData* skill = Skill(skillID);
    if (skill == nullptr || Combat::SkipFar({static_cast<float>(x), static_cast<float>(y)}))
    {
        return;
    }
    if (const auto point = GroundPoint(x, y))
    {
        LoadFxList(skill->ExplodeFx, MissingText::WithColon, StaticMissile({}, point));
    }
}

void TCPGameEventProcessor::ProcessActivateMark(const PayloadReader& payload)
{
    const std::int32_t markID = payload.Int(0);
    const std::int32_t duration = payload.Int(1);
    // An empty list is refused before the mark is looked up, so the bad payload is reported
    // whether or not the mark is in the world.
    if (payload.Text(2).empty())
    {
        throw Engine::Network::PayloadError("field 2: the mark names no object", 2, 0);
    }
    // Field 2 is itself a list: with "11,12" there, the mark is joined to the objects 11 and 12.
    // All ids are read before the first line is made.
    const PayloadReader list = payload.Items(2, ',');
    std::vector<std::int32_t> ids;
    for (std::size_t index = 0; index < list.Count(); ++index)
    {
        ids.push_back(list.Int(index));
    }
    const auto mark = ObjectManager::FindSprite<Objects::GMark>(markID);
    if (!mark)
    {
        return;
    }
    // The payload carries no skill; it is taken from the mark.
    const SkillData* skill = Skill(mark->SkillID());
    if (skill == nullptr)
    {
        return;
    }
    // The leader exception goes by the mark's owner. The distances of the listed targets are not
    // tested.
    if (!Play::IsLeaderID(mark->OwnerRoleID()) && Combat::SkipFar(mark->Position()))
    {
        return;
    }
    if (skill->ChainingFx.empty() || !mark->Object3D())
    {
        return;
    }
    // This may be null. The lines are still drawn in that case, in white, without a sound and
    // without bone names.
    const Engine::Templates::SkillFxChainingLine* line = SkillManager::GetSkillChainingLineFx(skill->ChainingFx);
    ICombatView& view = CombatSeams::ViewInUse();
    for (const std::int32_t id : ids)
    {
        const std::shared_ptr<GSprite> target = ObjectManager::FindSprite(id);
        // A target that is missing, or has no 3D object yet, costs its own line and not those of
        // the others.
        if (!target || !target->Object3D())
        {
            continue;
        }
        const Stage::Color color = line != nullptr ? line->Color : Stage::Color(1, 1, 1, 1);
        const std::string sound = line != nullptr ? line->Sound : std::string();
        // The source end is the mark, so there is no choice between man, woman and monster as
        // there is for the target. An unset bone becomes an empty name.
        const std::string sourceBone =
            line != nullptr ? line->MonsterSourceBone.value_or(std::string()) : std::string();
        const std::string targetBone = line != nullptr ? Combat::BoneFor(*target, line->ManTargetBone,
                                                                         line->WomanTargetBone, line->MonsterTargetBone)
                                                       : std::string();
        view.MakeChainingLine(*mark->Object3D(), *target->Object3D(), color, sound, sourceBone, targetBone, duration);
    }
}

void TCPGameEventProcessor::ProcessPlaySound(std::string_view soundName)
{
    // The delay is 0 here, unlike an effect's sound, which waits as long as its effect.
    CombatSeams::ViewInUse().PlaySound(std::string(soundName), 0);
}

void TCPGameEventProcessor::ProcessPlayTemporaryFx(const PayloadReader& payload)
{
    const std::int32_t id = payload.Int(0);
    const std::string name = payload.Text(1);
    // An id without a sprite in the world is passed over.
    if (const std::shared_ptr<GSprite> sprite = ObjectManager::FindSprite(id))
    {
        CombatSeams::ViewInUse().DisplayTemporaryFx(*sprite, name, -1);
    }
}

void TCPGameEventProcessor::RegisterEffectHandlers()
{
    TCPCmdHandler::SetTextHandler(Cmd::CMD_NEW_MISSILE, &ProcessCreateMissile);
    TCPCmdHandler::SetTextHandler(Cmd::CMD_NEW_SKILL_EXPLODE, &ProcessSkillExplode);
    TCPCmdHandler::SetTextHandler(Cmd::CMD_ACTIVATE_TRAP, &ProcessActivateTrap);
    TCPCmdHandler::SetTextHandler(Cmd::CMD_ACTIVATE_MARK, &ProcessActivateMark);
    // The whole payload is the sound's name, ':' and all.
    TCPCmdHandler::SetTextHandler(Cmd::CMD_PLAY_SOUND,
                                  [](const PayloadReader& payload)
                                  {
                                      std::string name;
                                      // Joins the fields again with the separators they were split
                                      // at: "a:b" arrives as "a" and "b" and leaves as "a:b". The
                                      // test on the index keeps a ':' from being put in front of
                                      // the first field.
                                      for (std::size_t index = 0; index < payload.Count(); ++index)
                                      {
                                          if (index > 0)
                                          {
                                              name += ':';
                                          }
                                          name += payload.Text(index);
                                      }
                                      ProcessPlaySound(name);
                                  });
    TCPCmdHandler::SetTextHandler(Cmd::CMD_PLAY_TEMPORARY_FX, &ProcessPlayTemporaryFx);
}

} // namespace Brannock::Game::Network
