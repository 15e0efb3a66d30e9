#pragma once

#include <chrono>
#include <condition_variable>
#include <functional>
#include <map>
#include <mutex>
#include <stop_token>
#include <thread>

namespace LocalWorld
{

// Runs closures at their time on a thread of its own (a server's timed events, such as the end of a leap).
// Stop drops what is still due and ends the thread; a later After starts it again (one made by an action
// that runs while Stop waits for the thread included: that thread still ends).
// Its time is the host's steady clock, or, once stepped by hand (a test that steps its client's frames), the
// sum of the steps, and Advance runs what falls due on the caller's thread: a world in the same process then
// keeps time with the client it serves. StepByHand ends a thread already running, so that nothing runs
// anywhere else from then on.
class LocalTimer
{
public:
    using Clock = std::chrono::steady_clock;

    LocalTimer() = default;
    ~LocalTimer();
    LocalTimer(const LocalTimer&) = delete;
    LocalTimer& operator=(const LocalTimer&) = delete;

    void After(Clock::duration delay, std::function<void()> action);
    void Stop();

    // From now on time moves only by Advance.
    void StepByHand();
    void Advance(Clock::duration step);

private:
    void Run(const std::stop_token& stop);
    Clock::time_point NowLocked() const { return m_ByHand ? m_HandNow : Clock::now(); }

    std::mutex m_Mutex;
    std::condition_variable_any m_Changed;
    std::multimap<Clock::time_point, std::function<void()>> m_Due;
    bool m_ByHand = false;
    Clock::time_point m_HandNow;
    std::jthread m_Thread;
};

} // namespace LocalWorld
