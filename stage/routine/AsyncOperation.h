#pragma once

#include "stage/core/Event.h"

#include <cstdint>
#include <memory>

namespace Stage
{
// An operation that completes in a later frame: bundle opens, asset reads, asynchronous instantiation.
// Create it with std::make_shared and hand it to `World::AddAsyncOperation`: in phase 4 of the frame it
// is due (`World::Options().AsyncLatencyFrames` frames later by default; several due in one frame go in
// creation order) the World calls `Execute` and then `MarkDone`, which raises `Completed`. A routine can
// `co_await` the shared pointer. An operation finished by other means may call `MarkDone` itself.
class AsyncOperation : public std::enable_shared_from_this<AsyncOperation>
{
public:
    AsyncOperation() = default;
    AsyncOperation(const AsyncOperation&) = delete;
    AsyncOperation& operator=(const AsyncOperation&) = delete;
    virtual ~AsyncOperation() = default;

    bool IsDone() const { return m_Done; }
    // 0..1; 1 once done.
    float Progress() const { return m_Done ? 1.0f : m_Progress; }
    void SetProgress(float progress) { m_Progress = progress < 0.0f ? 0.0f : (progress > 1.0f ? 1.0f : progress); }

    // Raised once, when the operation becomes done. A listener added after that is not called.
    Event<AsyncOperation&> Completed;

    // Marks the operation done and raises `Completed`; later calls do nothing.
    void MarkDone()
    {
        if (m_Done)
        {
            return;
        }
        m_Done = true;
        Completed.Invoke(*this);
    }

    // The frame in which the World will complete it (0 while not scheduled).
    std::int64_t DueFrame() const { return m_DueFrame; }

protected:
    // The operation's work, run in phase 4 of its due frame, just before `MarkDone`. An exception is
    // logged and the operation is still marked done.
    virtual void Execute() {}

private:
    friend class World;
    bool m_Done = false;
    float m_Progress = 0.0f;
    std::int64_t m_DueFrame = 0;
};
} // namespace Stage
