#pragma once

#include "stage/time/FrameClock.h"

#include <chrono>

namespace Stage
{
// The executable's clock: a monotonic clock, paced to the target frame rate, steps clamped to 1/3 s.
class RealClock final : public FrameClock
{
public:
    static constexpr std::int64_t MaxStepMicros = 333333;

    RealClock();
    bool IsManual() const override { return false; }
    std::int64_t NextStepMicros() override;
    void Pace(int targetFrameRate) override;

private:
    std::chrono::steady_clock::time_point m_Last;
    std::chrono::steady_clock::time_point m_FrameStart;
    bool m_First = true;
};
} // namespace Stage
