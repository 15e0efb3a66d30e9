#pragma once

#include <cmath>
#include <cstdint>

#include "stage/time/Time.h"

namespace Brannock::Game::Components
{

// The clock audio players time their plays on: the engine's unscaled time (sounds are not slowed by
// the time scale), in whole microseconds so that deadlines compare exactly with stepped frames.
class AudioClock
{
public:
    AudioClock() = delete;

    [[nodiscard]] static std::int64_t NowMicros()
    {
        return static_cast<std::int64_t>(std::llround(Stage::Time::UnscaledTimeAsDouble() * 1e6));
    }
    [[nodiscard]] static std::int64_t ToMicros(float seconds)
    {
        return static_cast<std::int64_t>(std::llround(static_cast<double>(seconds) * 1e6));
    }
};

} // namespace Brannock::Game::Components
