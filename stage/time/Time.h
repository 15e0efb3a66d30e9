#pragma once

#include <cstdint>

namespace Stage
{
// Frame time of the current World. Kept internally as whole microseconds.
class Time
{
public:
    // Scaled seconds of this frame.
    static float DeltaTime();
    // The frame's step itself.
    static float UnscaledDeltaTime();
    // Sum of the scaled deltas up to and including this frame.
    static float GameTime();
    static double GameTimeAsDouble();
    static std::int64_t GameTimeMicros();
    static float UnscaledTime();
    static double UnscaledTimeAsDouble();
    static float RealtimeSinceStartup();
    // 1 in the first frame, 0 before it.
    static std::int64_t FrameCount();
    static float TimeScale();
    // >= 0 (negative values are taken as 0); applies from the next frame.
    static void SetTimeScale(float scale);
};
} // namespace Stage
