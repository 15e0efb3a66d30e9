#pragma once

#include <chrono>
#include <condition_variable>
#include <functional>
#include <map>
#include <mutex>
#include <thread>

namespace LocalWorld
{

// Runs closures at their time on a thread of its own (a server's timed events, such as the end of a leap).
// Stop drops what is still due and ends the thread; a later At starts it again.
class LocalTimer
{
public:
    using Clock = std::chrono::steady_clock;

    LocalTimer() = default;
    ~LocalTimer();
    LocalTimer(const LocalTimer&) = delete;
    LocalTimer& operator=(const LocalTimer&) = delete;

    void At(Clock::time_point when, std::function<void()> action);
    void Stop();

private:
    void Run();

    std::mutex m_Mutex;
    std::condition_variable m_Changed;
    std::multimap<Clock::time_point, std::function<void()>> m_Due;
    bool m_Stopping = false;
    std::thread m_Thread;
};

} // namespace LocalWorld
