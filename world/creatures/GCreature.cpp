/*
 * Runs the action state of a fighting creature: which action it shows, how long it stays busy and
 * when it falls back to standing or running. Attacks and wounds go through PlayTimed, which takes
 * the clip's length from the view and derives both the busy time and the automatic return from it.
 * Zero health blocks new clips except the death clip, and OnTick later removes the corpse.
 */
#include "world/creatures/GCreature.h"

#include "foundation/runtime/BKDebug.h"
#include "foundation/runtime/DateTimeUtils.h"
#include "render/creatures/MonsterAction.h"
#include "stage/physics/BoxCollider.h"
#include "stage/scene/Scene.h"
#include "stage/scene/SceneObject.h"

#include <cmath>
#include <exception>
#include <limits>

namespace Brannock::Game::Objects
{
using Engine::Utilities::DateTimeUtils;
using Entities::MonsterAction;

namespace
{
constexpr std::int32_t ActionOf(MonsterAction action)
{
    return static_cast<std::int32_t>(action);
}
} // namespace

void GCreature::StopAutoIdle()
{
    if (m_AutoIdleRoutineID != -1)
    {
        StopRoutine(m_AutoIdleRoutineID);
        m_AutoIdleRoutineID = -1;
    }
}

void GCreature::BusyForHalfOf(float seconds)
{
    // A clip of 1.5 s keeps the creature busy for 750 ms, while the automatic return comes only
    // after the full 1.5 s.
    const float ms = seconds * 1000.0f * 0.5f;
    const std::int64_t now = DateTimeUtils::NowTicks();
    // Converting infinity to an integer is undefined in C++, so this case is handled apart: the
    // stamp is put in the past and the creature is not busy at all.
    if (std::isinf(ms) && ms > 0)
    {
        m_LastBusyUntils = now - 2147483648LL;
        return;
    }
    m_LastBusyUntils = now + static_cast<std::int32_t>(ms);
}

void GCreature::ArmAutoIdle(float seconds)
{
    // The delay may outlast the creature, so the callback holds it weakly and does nothing once it
    // is gone.
    m_AutoIdleRoutineID = ExecuteDelay(seconds,
                                       [weak = std::weak_ptr<IObject>(shared_from_this())]
                                       {
                                           const auto self = std::static_pointer_cast<GCreature>(weak.lock());
                                           if (self == nullptr)
                                           {
                                               return;
                                           }
                                           if (self->IsMoving())
                                           {
                                               self->DoRun();
                                           }
                                           else
                                           {
                                               self->DoIdle(false);
                                           }
                                       });
}

template <class Play> void GCreature::PlayTimed(std::int32_t action, Play play)
{
    // Must come before ArmAutoIdle, which overwrites the routine ID; the older return could then
    // no longer be stopped.
    StopAutoIdle();
    CurrentAction = action;
    const float length = play();
    BusyForHalfOf(length);
    ArmAutoIdle(length);
}

void GCreature::DoIdle(bool force)
{
    if (IsDeath())
    {
        return;
    }
    // Force skips the busy time and restarts a stand already showing, but it does not get past the
    // death check above.
    if (!force && (DateTimeUtils::NowTicks() < m_LastBusyUntils || CurrentAction == ActionOf(MonsterAction::Stand)))
    {
        return;
    }
    StopAutoIdle();
    CurrentAction = ActionOf(MonsterAction::Stand);
    ViewIdle();
}

void GCreature::DoRun()
{
    if (IsDeath() || DateTimeUtils::NowTicks() < m_LastBusyUntils || CurrentAction == ActionOf(MonsterAction::Run))
    {
        return;
    }
    StopAutoIdle();
    CurrentAction = ActionOf(MonsterAction::Run);
    ViewRun();
}

void GCreature::DoSkill(std::int32_t skillID, std::int32_t targetID)
{
    ClearAllPrecastFxs();
    // The base step runs for a dead creature too; only the attack clip is held back.
    GSprite::DoSkill(skillID, targetID);
    if (IsDeath())
    {
        return;
    }
    PlayTimed(ActionOf(MonsterAction::Attack), [this] { return ViewAttack(); });
}

void GCreature::DoSpecialAttack()
{
    if (IsDeath())
    {
        return;
    }
    PlayTimed(ActionOf(MonsterAction::Attack2), [this] { return ViewSpecialAttack(); });
}

void GCreature::DoWound()
{
    // Only a standing creature flinches, so a wound does not interrupt a run or an attack.
    if (IsDeath() || CurrentAction != ActionOf(MonsterAction::Stand))
    {
        return;
    }
    PlayTimed(ActionOf(MonsterAction::Wound), [this] { return ViewWound(); });
}

void GCreature::DoDeath()
{
    GSprite::DoDeath();
    StopAutoIdle();
    ReleaseSelection();
    OnDeath();
    // The corpse can no longer be tapped.
    if (Stage::SceneObject* object = Object3D().Get())
    {
        if (auto* collider = object->GetComponentInChildren<Stage::BoxCollider>(true))
        {
            Stage::Destroy(*collider);
        }
    }
    // OnTick counts the corpse's time from this stamp; left at 0, the corpse would go on the next
    // tick.
    m_LastDeathTicks = DateTimeUtils::NowTicks();
    // From here on IsDeath holds, so later idles, runs and wounds are refused.
    SetHP(0);
    ViewUpdateHP(HP(), MaxHP());
    // A second call does not replay the clip, though it has already renewed the stamp above.
    if (CurrentAction != ActionOf(MonsterAction::Die))
    {
        CurrentAction = ActionOf(MonsterAction::Die);
        ViewDeath();
    }
}

void GCreature::OnTick()
{
    try
    {
        // The comparison is strict: at 4999 ms the corpse stays, at 5000 ms it goes.
        if (IsDeath() && DateTimeUtils::NowTicks() - m_LastDeathTicks > CorpseMs)
        {
            Destroy();
        }
    }
    catch (const std::exception& exception)
    {
        Engine::Utilities::BKDebug::LogException(exception);
    }
}

void GCreature::ClearAllPrecastFxs()
{
    RemoveAllCustomActionSounds();
}

} // namespace Brannock::Game::Objects
