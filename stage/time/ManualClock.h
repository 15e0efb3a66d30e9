#pragma once

#include "stage/time/FrameClock.h"

namespace Stage
{
// The clock of tests: every frame is stepped explicitly; `NextStepMicros` is the default step.
class ManualClock final : public FrameClock
{
public:
    static constexpr double DefaultStepSeconds = 1.0 / 60.0;

    explicit ManualClock(double defaultStep = DefaultStepSeconds) : m_Step(SecondsToMicros(defaultStep)) {}

    bool IsManual() const override { return true; }
    std::int64_t NextStepMicros() override { return m_Step; }
    double DefaultStep() const { return MicrosToSeconds(m_Step); }
    void SetDefaultStep(double seconds) { m_Step = SecondsToMicros(seconds); }

private:
    std::int64_t m_Step;
};
} // namespace Stage
