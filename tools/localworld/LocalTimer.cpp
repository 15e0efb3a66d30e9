#include "tools/localworld/LocalTimer.h"

#include <utility>

namespace LocalWorld
{

LocalTimer::~LocalTimer()
{
    Stop();
}

void LocalTimer::At(Clock::time_point when, std::function<void()> action)
{
    std::lock_guard lock(m_Mutex);
    m_Due.emplace(when, std::move(action));
    if (!m_Thread.joinable())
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
        if (Clock::now() < next->first)
        {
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
