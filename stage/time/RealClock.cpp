/*
 * Measures each step as the steady-clock time since the previous call, then sleeps out the rest of
 * the frame. NextStepMicros must run before Pace, which counts from the start recorded there.
 */
#include "stage/time/RealClock.h"

#include <algorithm>
#include <thread>

namespace Stage
{
RealClock::RealClock() : m_Last(std::chrono::steady_clock::now()), m_FrameStart(m_Last) {}

std::int64_t RealClock::NextStepMicros()
{
    auto now = std::chrono::steady_clock::now();
    m_FrameStart = now;
    if (m_First)
    {
        m_First = false;
        m_Last = now;
        return SecondsToMicros(1.0 / 60.0);
    }
    auto step = std::chrono::duration_cast<std::chrono::microseconds>(now - m_Last).count();
    m_Last = now;
    // A 2 s stall yields 333,333 us; the excess is dropped, because m_Last has already moved on.
    return std::clamp<std::int64_t>(step, 0, MaxStepMicros);
}

void RealClock::Pace(int targetFrameRate)
{
    if (targetFrameRate <= 0)
    {
        return;
    }
    auto frame = std::chrono::microseconds(1000000 / targetFrameRate);
    std::this_thread::sleep_until(m_FrameStart + frame);
}
} // namespace Stage
