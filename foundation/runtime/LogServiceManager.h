#pragma once

#include "stage/routine/Routine.h"
#include "stage/scene/Component.h"

#include <atomic>
#include <cstddef>
#include <deque>
#include <mutex>
#include <string>
#include <vector>

namespace Brannock::Engine::Utilities
{

// Posts the entries BKDebug queues (script errors and exceptions) to the log service, one per frame,
// one post in flight, in the order they were queued. A start-scene component.
class LogServiceManager : public Stage::Component
{
public:
    // The body of one post.
    struct LogEntry
    {
        std::string Timestamp;
        std::string Message;

        // {"Timestamp":"...","Message":"..."}
        std::string ToJson() const;
    };

    // Entries kept while the service's address is not known yet; older ones are dropped beyond it.
    static constexpr std::size_t MaxWaitingEntries = 1000;

    static LogServiceManager* Instance() { return s_Instance.load(); }

    // Queues one entry; any thread.
    void SendLog(std::string message);
    std::size_t QueuedCount() const;
    // A copy of the waiting entries, oldest first.
    std::vector<std::string> QueuedLogs() const;

    // The local time in the round-trip form "yyyy-MM-ddTHH:mm:ss.fffffff+hh:mm".
    static std::string RoundTripTimestamp();

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    Stage::Routine Sender();
    Stage::Routine Post(std::string text);
    bool TryDequeue(std::string& entry);

    static std::atomic<LogServiceManager*> s_Instance;
    mutable std::mutex m_Mutex;
    std::deque<std::string> m_QueuedLogs;
};

} // namespace Brannock::Engine::Utilities
