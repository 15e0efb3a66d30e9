/*
 * Buffers log entries from any thread and posts them from a coroutine on the component. SendLog
 * appends to a locked, bounded queue; Sender, begun in Start, takes one entry at a time, adds
 * device and role, and waits for Post to finish before taking the next. Entries stay queued while
 * the service address is unknown.
 */
#include "foundation/runtime/LogServiceManager.h"

#include "foundation/http/HttpClient.h"
#include "foundation/runtime/StartupServices.h"
#include "stage/app/Device.h"
#include "stage/time/WallClock.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <cstdlib>

namespace Brannock::Engine::Utilities
{

std::atomic<LogServiceManager*> LogServiceManager::s_Instance{nullptr};

std::string LogServiceManager::LogEntry::ToJson() const
{
    nlohmann::ordered_json json;
    json["Timestamp"] = Timestamp;
    json["Message"] = Message;
    // With the replace handler, invalid UTF-8 in a message becomes replacement characters; the
    // default handler would throw.
    return json.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

void LogServiceManager::SendLog(std::string message)
{
    std::lock_guard lock(m_Mutex);
    m_QueuedLogs.push_back(std::move(message));
    // Trimming follows the push, so the newest entry is kept: the 1001st waiting entry pushes out
    // the first.
    while (m_QueuedLogs.size() > MaxWaitingEntries)
    {
        m_QueuedLogs.pop_front();
    }
}

std::size_t LogServiceManager::QueuedCount() const
{
    std::lock_guard lock(m_Mutex);
    return m_QueuedLogs.size();
}

std::vector<std::string> LogServiceManager::QueuedLogs() const
{
    std::lock_guard lock(m_Mutex);
    return {m_QueuedLogs.begin(), m_QueuedLogs.end()};
}

// Tests and pops under one lock, so the queue cannot change between the two steps.
bool LogServiceManager::TryDequeue(std::string& entry)
{
    std::lock_guard lock(m_Mutex);
    if (m_QueuedLogs.empty())
    {
        return false;
    }
    entry = std::move(m_QueuedLogs.front());
    m_QueuedLogs.pop_front();
    return true;
}

std::string LogServiceManager::RoundTripTimestamp()
{
    const Stage::DateTimeParts now = Stage::WallClock::Now();
    // The sign is printed separately, so the division works on the absolute value: -210 minutes
    // gives "-03:30". The four literal zeros after the milliseconds fill the fraction to seven
    // digits.
    const int offset = std::abs(now.UtcOffsetMinutes);
    return fmt::format("{:04}-{:02}-{:02}T{:02}:{:02}:{:02}.{:03}0000{}{:02}:{:02}", now.Year, now.Month, now.Day,
                       now.Hour, now.Minute, now.Second, now.Millisecond, now.UtcOffsetMinutes < 0 ? '-' : '+',
                       offset / 60, offset % 60);
}

void LogServiceManager::Awake()
{
    s_Instance.store(this);
}

void LogServiceManager::Start()
{
    StartRoutine(Sender(), "LogServiceSender");
}

void LogServiceManager::OnDestroy()
{
    LogServiceManager* self = this;
    // Clears the pointer only if it still names this component, so a newer instance that has taken
    // over stays registered.
    s_Instance.compare_exchange_strong(self, nullptr);
}

Stage::Routine LogServiceManager::Sender()
{
    while (true)
    {
        // Entries wait (bounded) until the version information has given the service's address.
        const std::optional<std::string> url = StartupServices::LogServicesURL();
        std::string entry;
        // The address is tested first; the short circuit keeps an entry from being taken off the
        // queue before it can be sent.
        if (!url || url->empty() || !TryDequeue(entry))
        {
            co_await Stage::NextFrame{};
            continue;
        }
        const std::string roleName = StartupServices::LeaderRoleName().value_or("Not login");
        std::string text = "[" + Stage::Device::Model() + " - Role: " + roleName + "] " + entry;
        Stage::Routine post = Post(std::move(text));
        co_await post;
        co_await Stage::NextFrame{};
    }
}

Stage::Routine LogServiceManager::Post(std::string text)
{
    const std::optional<std::string> url = StartupServices::LogServicesURL();
    // The address is read again here; if it has gone since Sender's check, the entry is already
    // off the queue and is dropped.
    if (!url || url->empty())
    {
        co_return;
    }
    LogEntry entry{RoundTripTimestamp(), std::move(text)};
    auto request = Http::HttpRequest::PostJson(*url, entry.ToJson());
    Http::HttpClient::Instance().Send(request);
    // The reply is not looked at and a failed post is not retried.
    Stage::WaitUntil done{[request] { return request->IsDone(); }};
    co_await done;
}

} // namespace Brannock::Engine::Utilities
