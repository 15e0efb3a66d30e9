/*
 * Collects actions under a lock and runs them later on the thread that calls Drain.
 */
#include "stage/core/Dispatcher.h"

#include "stage/core/Console.h"
#include "stage/core/World.h"

namespace Stage
{
bool Dispatcher::Post(Action action)
{
    return World::PostToCurrent(std::move(action));
}

void Dispatcher::Enqueue(Action action)
{
    std::lock_guard lock(m_Mutex);
    m_Queue.push_back(std::move(action));
}

void Dispatcher::Drain()
{
    std::vector<Action> batch;
    {
        std::lock_guard lock(m_Mutex);
        // Swapping empties the queue and releases the lock before an action runs, so an action can
        // enqueue another without deadlock.
        batch.swap(m_Queue);
    }
    for (Action& action : batch)
    {
        // Calling an empty std::function would throw.
        if (!action)
        {
            continue;
        }
        try
        {
            action();
        }
        catch (...)
        {
            Console::LogException(std::current_exception(), "dispatcher action");
        }
    }
}

std::size_t Dispatcher::PendingCount() const
{
    std::lock_guard lock(m_Mutex);
    return m_Queue.size();
}
} // namespace Stage
