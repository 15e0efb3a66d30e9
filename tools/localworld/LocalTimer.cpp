#include "tools/localworld/LocalTimer.h"

#include <utility>
#include <vector>

namespace LocalWorld
{

LocalTimer::~LocalTimer()
{
    Stop();
}

void LocalTimer::After(Clock::duration delay, std::function<void()> action)
{
    std::lock_guard lock(m_Mutex);
    m_Due.emplace(NowLocked() + delay, std::move(action));
    if (!m_ByHand && !m_Thread.joinable())
    {
        m_Thread = std::jthread([this](const std::stop_token& stop) { Run(stop); });
    }
    m_Changed.notify_all();
}

void LocalTimer::Stop()
{
    std::jthread thread;
    {
        // Under the lock, so the thread sees the request before it waits again; the request is that thread's
        // own, so an After meanwhile starts a new thread instead of keeping this one going.
        std::lock_guard lock(m_Mutex);
        m_Due.clear();
        thread = std::move(m_Thread);
        thread.request_stop();
    }
    m_Changed.notify_all();
    if (thread.joinable())
    {
        thread.join();
    }
}

void LocalTimer::StepByHand()
{
    std::jthread thread;
    {
        std::lock_guard lock(m_Mutex);
        if (m_ByHand)
        {
            return;
        }
        m_ByHand = true;
        m_HandNow = Clock::now();
        // What is due stays for Advance; the thread ends.
        thread = std::move(m_Thread);
        thread.request_stop();
    }
    m_Changed.notify_all();
    if (thread.joinable())
    {
        thread.join();
    }
}

void LocalTimer::Advance(Clock::duration step)
{
    std::vector<std::function<void()>> due;
    {
        std::lock_guard lock(m_Mutex);
        if (!m_ByHand)
        {
            return;
        }
        m_HandNow += step;
        while (!m_Due.empty() && m_Due.begin()->first <= m_HandNow)
        {
            due.push_back(std::move(m_Due.begin()->second));
            m_Due.erase(m_Due.begin());
        }
    }
    // On the caller's thread, in their order, outside the lock: an action may schedule again.
    for (const auto& action : due)
    {
        action();
    }
}

void LocalTimer::Run(const std::stop_token& stop)
{
    std::unique_lock lock(m_Mutex);
    while (!stop.stop_requested())
    {
        if (m_Due.empty())
        {
            m_Changed.wait(lock, stop, [this] { return !m_Due.empty(); });
            continue;
        }
        const auto next = m_Due.begin();
        if (NowLocked() < next->first)
        {
            // A copy: the wait lets go of the lock, and a Stop meanwhile drops the entry. The wait ends at that
            // time, at the thread's stop, or once the first entry is another (an earlier one, or none).
            const Clock::time_point due = next->first;
            m_Changed.wait_until(lock, stop, due, [this, due] { return m_Due.empty() || m_Due.begin()->first != due; });
            continue;
        }
        auto action = std::move(next->second);
        m_Due.erase(next);
        // Outside the lock: the action may schedule again.
        lock.unlock();
        action();
        lock.lock();
    }
}

} // namespace LocalWorld
