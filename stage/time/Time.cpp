/*
 * Answers static time queries from the current World's state, converting its whole microseconds to
 * seconds only on the way out. Each getter looks the World up anew and, without one, returns 0, or
 * 1 for the time scale.
 */
#include "stage/time/Time.h"

#include "stage/detail/WorldState.h"

namespace Stage
{
namespace
{
const detail::WorldState* State()
{
    World* world = World::CurrentOrNull();
    return world == nullptr ? nullptr : &world->State();
}
} // namespace

float Time::DeltaTime()
{
    const auto* state = State();
    return state == nullptr ? 0.0f : static_cast<float>(MicrosToSeconds(state->DeltaMicros));
}

float Time::UnscaledDeltaTime()
{
    const auto* state = State();
    return state == nullptr ? 0.0f : static_cast<float>(MicrosToSeconds(state->StepMicros));
}

float Time::GameTime()
{
    return static_cast<float>(GameTimeAsDouble());
}

double Time::GameTimeAsDouble()
{
    const auto* state = State();
    return state == nullptr ? 0.0 : MicrosToSeconds(state->GameTimeMicros);
}

std::int64_t Time::GameTimeMicros()
{
    const auto* state = State();
    return state == nullptr ? 0 : state->GameTimeMicros;
}

float Time::UnscaledTime()
{
    return static_cast<float>(UnscaledTimeAsDouble());
}

double Time::UnscaledTimeAsDouble()
{
    const auto* state = State();
    return state == nullptr ? 0.0 : MicrosToSeconds(state->UnscaledTimeMicros);
}

float Time::RealtimeSinceStartup()
{
    return UnscaledTime();
}

std::int64_t Time::FrameCount()
{
    const auto* state = State();
    return state == nullptr ? 0 : state->FrameCount;
}

float Time::TimeScale()
{
    const auto* state = State();
    // Reads the pending scale, so a value just set shows here before any frame has used it.
    return state == nullptr ? 1.0f : static_cast<float>(state->PendingTimeScale);
}

void Time::SetTimeScale(float scale)
{
    // NaN also fails the comparison and is stored as 0. Unlike the getters, this has no fallback
    // for a missing World.
    World::Current().State().PendingTimeScale = scale > 0.0f ? scale : 0.0f;
}
} // namespace Stage
