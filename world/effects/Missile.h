#pragma once

#include "stage/core/Ref.h"
#include "stage/math/Vector3.h"
#include "stage/routine/Routine.h"
#include "stage/scene/Component.h"
#include "stage/scene/SceneObject.h"

#include <cstdint>

namespace Brannock::Game::Components
{

// An effect that flies over the ground from its caster to its target (Fly), or stands at its target or a
// point for 5 s (Static). Its holder carries the effect proper as its first child, hidden until the delay
// has passed. A flight ends on arrival (5 units or less from the target on the ground), when the caster
// or the target goes, and after 5000 ms at the latest.
class Missile : public Stage::Component
{
public:
    static constexpr std::int32_t MaxLifeTime = 5000;
    static constexpr float ArrivalDistance = 5.0f;
    static constexpr double StaticSeconds = 5.0;

    void Fly();
    void Static();
    // Destroys its own scene object.
    void Destroy();

    Stage::Ref<Stage::SceneObject> Caster;
    Stage::Ref<Stage::SceneObject> Target;
    Stage::Vector3 StaticPosition;
    // Units per second over the ground.
    std::int32_t MoveSpeed = 0;
    // Added to every position.
    Stage::Vector3 LocalPosition;
    // Degrees, from the skill effect template's RotateEveryFrame.
    Stage::Vector3 RotationEachFrame;
    // Milliseconds before the missile shows.
    std::int32_t DelayTicks = 0;

private:
    Stage::Routine FlyRoutine();
    Stage::Routine StaticRoutine();
    // Faces the flight direction, or turns by RotationEachFrame when it is not zero.
    void Orient(float directionX, float directionZ);
};

} // namespace Brannock::Game::Components
