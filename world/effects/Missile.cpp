/*
 * Moves a missile in one of two routines. The flight steers anew each frame towards where the
 * target now stands, tracking a ground point that starts at the caster and taking the height from
 * the scene; the static one places the effect once and waits. Fly and Static each stop the running
 * routine first, so only the last call counts, and both routines end by destroying the scene
 * object.
 */
#include "world/effects/Missile.h"

#include "foundation/math/Math2DUtils.h"
#include "render/AnimationPlayer.h"
#include "stage/math/Quaternion.h"
#include "stage/math/Vector2.h"
#include "stage/routine/Awaitables.h"
#include "stage/scene/Scene.h"
#include "stage/scene/Transform.h"
#include "stage/time/Time.h"
#include "world/effects/EffectSteps.h"
#include "world/scene/GScene.h"

#include <algorithm>
#include <cmath>

namespace Brannock::Game::Components
{
namespace
{

using Engine::Utilities::Math2DUtils;

// The map plane is world x and z, so a Vector2's y holds the world z.
Stage::Vector2 GroundOf(const Stage::SceneObject& object)
{
    const Stage::Vector3 position = object.GetTransform().Position();
    return {position.x, position.z};
}

// Gone, or going at the end of this frame.
Stage::SceneObject* Live(const Stage::Ref<Stage::SceneObject>& ref)
{
    Stage::SceneObject* object = ref.Get();
    return object != nullptr && !object->IsPendingDestroy() ? object : nullptr;
}

} // namespace

void Missile::Fly()
{
    StopAllRoutines();
    (void)StartRoutine(FlyRoutine(), "Fly");
}

void Missile::Static()
{
    StopAllRoutines();
    (void)StartRoutine(StaticRoutine(), "Static");
}

void Missile::Destroy()
{
    Stage::Destroy(GetSceneObject());
}

Stage::Routine Missile::FlyRoutine()
{
    if (DelayTicks > 0)
    {
        co_await Stage::WaitForSeconds{static_cast<double>(DelayTicks) / 1000.0};
    }
    EffectSteps::ActivateFirstChild(GetSceneObject());
    Stage::SceneObject* caster = Live(Caster);
    // Tested after the delay, since the caster can go while the missile waits.
    if (caster == nullptr)
    {
        Destroy();
        co_return;
    }
    (void)EffectSteps::StartPlayers(GetSceneObject());
    double elapsedMs = 0.0;
    GetTransform().SetPosition(caster->GetTransform().Position() + LocalPosition);
    // Kept without LocalPosition, so the offset shifts what is seen but not the distance to the
    // target.
    Stage::Vector2 current = GroundOf(*caster);
    for (bool firstFrame = true;; firstFrame = false)
    {
        const float frameTime = Stage::Time::DeltaTime();
        // The first pass follows straight on the launch, so its frame time does not count towards
        // the lifetime, though it does move the missile.
        if (!firstFrame)
        {
            elapsedMs += static_cast<double>(frameTime) * 1000.0;
            if (elapsedMs >= MaxLifeTime)
            {
                Destroy();
                co_return;
            }
        }
        // A caster or target gone in mid-flight ends the missile in this frame.
        Stage::SceneObject* target = Live(Target);
        if (target == nullptr || Live(Caster) == nullptr)
        {
            Destroy();
            co_return;
        }
        const Stage::Vector2 goal = GroundOf(*target);
        const Stage::Vector2 towards(goal.x - current.x, goal.y - current.y);
        const float distance = std::hypot(towards.x, towards.y);
        if (distance <= ArrivalDistance)
        {
            Destroy();
            co_return;
        }
        // The step is capped at the remaining distance so the missile cannot overshoot: at speed
        // 600 a 0.02 s frame allows 12 units, but with 8 left it moves 8. Arrival is then noticed
        // in the next frame.
        current = Math2DUtils::FindPointInVectorWithDistance(
            current, towards, std::min(distance, frameTime * static_cast<float>(MoveSpeed)));
        float height = 0.0f;
        if (const auto scene = Objects::GScene::Current())
        {
            height = scene->GetGroundHeight({current.x, 0.0f, current.y});
        }
        GetTransform().SetPosition(
            {current.x + LocalPosition.x, height + LocalPosition.y, current.y + LocalPosition.z});
        // Uses the direction from before the step; after a capped step the remaining vector would
        // be zero and give no heading.
        Orient(towards.x, towards.y);
        co_await Stage::NextFrame{};
    }
}

void Missile::Orient(float directionX, float directionZ)
{
    if (RotationEachFrame == Stage::Vector3::Zero())
    {
        const float angle = Math2DUtils::GetAngle360WithXAxis({directionX, directionZ});
        GetTransform().SetLocalRotation(Stage::Quaternion::Euler(0.0f, -angle, 90.0f));
        return;
    }
    // Added to the current rotation on each call, with no frame time in it: (0, 10, 0) turns the
    // missile by (0, -10, 90) every frame.
    GetTransform().Rotate({RotationEachFrame.x, -RotationEachFrame.y, RotationEachFrame.z + 90.0f});
}

Stage::Routine Missile::StaticRoutine()
{
    // Decided before the delay, so a target that goes during the wait ends the missile instead of
    // sending it to StaticPosition.
    const bool hasTarget = Target.Get() != nullptr;
    if (DelayTicks > 0)
    {
        co_await Stage::WaitForSeconds{static_cast<double>(DelayTicks) / 1000.0};
    }
    EffectSteps::ActivateFirstChild(GetSceneObject());
    if (hasTarget)
    {
        Stage::SceneObject* target = Live(Target);
        if (target == nullptr)
        {
            Destroy();
            co_return;
        }
        // Set once; the effect does not follow a target that walks on.
        GetTransform().SetPosition(target->GetTransform().Position() + LocalPosition);
    }
    else
    {
        GetTransform().SetPosition(StaticPosition + LocalPosition);
    }
    co_await Stage::WaitForSeconds{StaticSeconds};
    Destroy();
}

} // namespace Brannock::Game::Components
