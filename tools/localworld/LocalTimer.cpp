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
        m_Stopping = false;
        m_Thread = std::thread([this] { Run(); });
    }
    m_Changed.notify_all();
}

void LocalTimer::Stop()
{
    std::thread thread;
    {
        std::lock_guard lock(m_Mutex);
        m_Stopping = true;
        m_Due.clear();
        thread = std::move(m_Thread);
    }
    m_Changed.notify_all();
    if (thread.joinable())
    {
        thread.join();
    }
}

void LocalTimer::StepByHand()
{
    std::lock_guard lock(m_Mutex);
    if (!m_ByHand)
    {
        m_ByHand = true;
        m_HandNow = Clock::now();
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

void LocalTimer::Run()
{
    std::unique_lock lock(m_Mutex);
    while (!m_Stopping)
    {
        if (m_Due.empty())
        {
            m_Changed.wait(lock);
            continue;
        }
        const auto next = m_Due.begin();
        if (NowLocked() < next->first)
        {
            if (m_ByHand)
            {
                // Advance runs it.
                m_Changed.wait(lock);
                continue;
            }
            // A copy: the wait lets go of the lock, and a Stop meanwhile drops the entry.
            const Clock::time_point due = next->first;
            m_Changed.wait_until(lock, due);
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
