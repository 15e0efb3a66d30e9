#pragma once

#include "stage/app/DeviceProfile.h"
#include "stage/time/FrameClock.h"

#include <cstdint>
#include <memory>

namespace Stage
{
struct WorldOptions
{
    // Null: a manual clock with 1/60 s steps.
    std::shared_ptr<FrameClock> Clock;
    // Frames between the creation of an asynchronous operation and its completion (phase 4).
    int AsyncLatencyFrames = 1;
    // The fake wall clock's start (2025-01-01 00:00:00 UTC) and its UTC offset. Ignored with RealWallClock.
    std::int64_t WallClockStartUtcMicros = 1735689600LL * 1000000;
    int UtcOffsetMinutes = 0;
    bool RealWallClock = false;
    // Console messages also go to standard error.
    bool EchoConsole = true;
    DeviceProfile Device;
};
} // namespace Stage
