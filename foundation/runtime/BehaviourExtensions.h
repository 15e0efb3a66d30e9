#pragma once

#include "stage/routine/RoutineHandle.h"

#include <functional>

namespace Stage
{
class Component;
}

namespace Brannock::Engine::Utilities::Extensions
{

// Delayed actions hosted on a component: the routine belongs to it and ends without running the
// action when the component's object is destroyed or deactivated first.
class BehaviourExtensions
{
public:
    // Runs the action after `delaySec` seconds of game time.
    static Stage::RoutineHandle DelayExecute(Stage::Component& component, float delaySec, std::function<void()> action);
    // Runs the action `totalSkipFrames` frames later; at once (before returning) for 0 or less.
    static Stage::RoutineHandle ExecuteSkipFrames(Stage::Component& component, int totalSkipFrames,
                                                  std::function<void()> action);
};

} // namespace Brannock::Engine::Utilities::Extensions
