#pragma once

#include <functional>
#include <mutex>
#include <vector>

namespace Stage
{
// The engine's own cross-thread entry. Any thread may `Post`; the World drains the queue once per
// frame (phase 2) in FIFO order over a snapshot, so actions posted during the drain run next frame.
class Dispatcher
{
public:
    using Action = std::function<void()>;

    // Queues on the current World; false when no World exists (the action is dropped).
    static bool Post(Action action);

    void Enqueue(Action action);
    // Runs the actions queued so far; one that throws gives an exception message, the rest still run.
    void Drain();
    std::size_t PendingCount() const;

private:
    mutable std::mutex m_Mutex;
    std::vector<Action> m_Queue;
};
} // namespace Stage
