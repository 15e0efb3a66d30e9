/*
 * Runs an effect as up to two routines: one waits out the delay, shows the effect and times its
 * end, the other copies a bone's position every frame. Destroying the scene object leads to
 * OnDestroy, which tells the owner through OnDestroyed.
 */
#include "world/effects/Fx.h"

#include "foundation/runtime/BKDebug.h"
#include "render/lines/IBoneSource.h"
#include "stage/routine/Awaitables.h"
#include "stage/scene/Scene.h"
#include "stage/scene/SceneObject.h"
#include "stage/scene/Transform.h"
#include "world/effects/EffectSteps.h"

#include <exception>

namespace Brannock::Game::Components
{

void Fx::SetMaxLifeTime(float milliseconds)
{
    m_MaxLifeTime = milliseconds;
    m_MaxLifeTimeSet = true;
}

void Fx::Play()
{
    // Otherwise the lifetime of an earlier Play would run on and destroy the restarted effect too
    // soon.
    StopAllRoutines();
    (void)StartRoutine(PlayRoutine(), "Play");
    if (!BoneName.empty())
    {
        (void)StartRoutine(FollowRoutine(), "Follow");
    }
}

void Fx::Destroy()
{
    Stage::Destroy(GetSceneObject());
}

Stage::Routine Fx::PlayRoutine()
{
    if (DelayTicks > 0)
    {
        co_await Stage::WaitForSeconds{static_cast<double>(DelayTicks) / 1000.0};
    }
    EffectSteps::ActivateFirstChild(GetSceneObject());
    const float playerDuration = EffectSteps::StartPlayers(GetSceneObject());
    // A player's duration is in seconds and wins even over a lifetime that was set; without one,
    // the default 2000 ms gives 2 s.
    const double lifeTime = playerDuration >= 0.0f ? playerDuration : m_MaxLifeTime / 1000.0;
    if (Loop && !m_MaxLifeTimeSet)
    {
        // Stays until its owner destroys it.
        co_return;
    }
    co_await Stage::WaitForSeconds{lifeTime};
    Destroy();
}

Stage::Routine Fx::FollowRoutine()
{
    while (true)
    {
        Stage::Transform* parent = GetTransform().Parent();
        if (parent != nullptr)
        {
            // Looked up again each frame, so a bone that appears later is still picked up; until
            // then the effect keeps its position.
            if (Stage::SceneObject* bone = Renderers::FindBone(&parent->GetSceneObject(), BoneName))
            {
                GetTransform().SetPosition(bone->GetTransform().Position());
            }
        }
        co_await Stage::NextFrame{};
    }
}

void Fx::OnDestroy()
{
    // Calling an empty std::function would throw std::bad_function_call.
    if (!OnDestroyed)
    {
        return;
    }
    try
    {
        OnDestroyed();
    }
    catch (const std::exception& exception)
    {
        Engine::Utilities::BKDebug::LogException(exception);
    }
}

} // namespace Brannock::Game::Components
