/*
 * Wraps a callback in a small coroutine, either one timed wait or a countdown of frames, and
 * starts it on the given component, which hosts it from then on.
 */
#include "foundation/runtime/BehaviourExtensions.h"

#include "stage/routine/Routine.h"
#include "stage/scene/Component.h"

namespace Brannock::Engine::Utilities::Extensions
{

namespace
{

// The parameters are taken by value because they must live in the coroutine's frame across the
// wait; references to the caller's locals would dangle.
Stage::Routine DelayRoutine(float delaySec, std::function<void()> action)
{
    Stage::WaitForSeconds wait{delaySec};
    co_await wait;
    if (action)
    {
        action();
    }
}

Stage::Routine SkipFramesRoutine(int totalSkipFrames, std::function<void()> action)
{
    for (int i = 0; i < totalSkipFrames; ++i)
    {
        co_await Stage::NextFrame{};
    }
    // Calling an empty std::function throws, so a missing action just ends the routine.
    if (action)
    {
        action();
    }
}

} // namespace

Stage::RoutineHandle BehaviourExtensions::DelayExecute(Stage::Component& component, float delaySec,
                                                       std::function<void()> action)
{
    return component.StartRoutine(DelayRoutine(delaySec, std::move(action)), "DelayExecute");
}

Stage::RoutineHandle BehaviourExtensions::ExecuteSkipFrames(Stage::Component& component, int totalSkipFrames,
                                                            std::function<void()> action)
{
    if (totalSkipFrames <= 0)
    {
        if (action)
        {
            action();
        }
        // The action has already run, so the handle is empty and there is no routine to stop.
        return {};
    }
    return component.StartRoutine(SkipFramesRoutine(totalSkipFrames, std::move(action)), "ExecuteSkipFrames");
}

} // namespace Brannock::Engine::Utilities::Extensions
