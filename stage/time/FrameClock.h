#pragma once

#include <cmath>
#include <cstdint>

namespace Stage
{
// Seconds to whole microseconds, rounded to nearest, so 0.1f is exactly 100,000 us.
inline std::int64_t SecondsToMicros(double seconds)
{
    if (!(seconds == seconds))
    {
        return 0;
    }
    return static_cast<std::int64_t>(std::llround(seconds * 1e6));
}

inline double MicrosToSeconds(std::int64_t micros)
{
    return static_cast<double>(micros) / 1e6;
}

// Where the World's frame steps come from.
class FrameClock
{
public:
    virtual ~FrameClock() = default;
    virtual bool IsManual() const = 0;
    // The step of the frame about to run, in microseconds.
    virtual std::int64_t NextStepMicros() = 0;
    // Called after a frame has run; a real clock waits here to keep the target frame rate.
    virtual void Pace(int targetFrameRate) { (void)targetFrameRate; }
};
} // namespace Stage
