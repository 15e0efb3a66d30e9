/*
 * Sends log messages to the console, to daily files and to the log service, from any thread. Show
 * is the common path for messages and caught exceptions: it prints to the console, stamps the text
 * with the time, then appends and queues it as the switches and type decide. Exceptions the
 * console reports from elsewhere arrive through the hook that Initliaize installs and skip the
 * console step. Both routes take the time and folder from one mutex-guarded cache, which is
 * refreshed only while a World exists.
 */
#include "foundation/runtime/BKDebug.h"

#include "foundation/io/FileUtils.h"
#include "foundation/runtime/ClientState.h"
#include "foundation/runtime/LogServiceManager.h"
#include "stage/app/Application.h"
#include "stage/core/World.h"
#include "stage/time/WallClock.h"

#include <atomic>
#include <mutex>
#include <thread>
#include <typeinfo>

namespace Brannock::Engine::Utilities
{

namespace
{

// The switches and the facts worker-thread calls use: read from any thread, so shared state of the
// client (ClientState::Shared).
struct LogState
{
    std::atomic<bool> Enable{false};
    // Has no effect on its own: both logging routes return early while Enable is false.
    std::atomic<bool> WriteToFile{false};
    // Only the hook installed last acts, so a second Initliaize never logs a report twice.
    std::atomic<int> HookGeneration{0};

    // Guards the three fields below; the atomics above are read without it.
    std::mutex Mutex;
    // Holds the thread that built this state until Initliaize records its own caller.
    std::thread::id MainThread = std::this_thread::get_id();
    std::string PersistentDataPath;
    Stage::DateTimeParts Now;

    // Logging off, no folder known (console hooks go with their World).
    void Reset()
    {
        // HookGeneration and MainThread keep their values, so a generation number is not handed
        // out twice.
        Enable.store(false);
        WriteToFile.store(false);
        std::lock_guard lock(Mutex);
        PersistentDataPath.clear();
        Now = {};
    }
};

LogState& State()
{
    return ClientState::Shared<LogState>();
}

// Serialises the appends, so each entry lands whole.
std::mutex& FileMutex()
{
    static std::mutex s_Mutex;
    return s_Mutex;
}

bool OnMainThread()
{
    // Released on return, which matters because CurrentFacts goes on to call CacheFrameFacts, and
    // that locks the same non-recursive mutex.
    std::lock_guard lock(State().Mutex);
    return State().MainThread == std::this_thread::get_id();
}

// The local time and the persistent folder: fresh on the main thread, the cached ones elsewhere.
std::pair<Stage::DateTimeParts, std::string> CurrentFacts()
{
    if (OnMainThread() && Stage::World::CurrentOrNull() != nullptr)
    {
        BKDebug::CacheFrameFacts();
    }
    std::lock_guard lock(State().Mutex);
    // Returns copies, so callers format and write files without holding the state lock.
    return {State().Now, State().PersistentDataPath};
}

std::string TimeText(const Stage::DateTimeParts& now)
{
    return fmt::format("{:02}:{:02}:{:02}", now.Hour, now.Minute, now.Second);
}

std::string DateText(const Stage::DateTimeParts& now)
{
    // Day first, zero-padded: 5 March 2024 gives 05_03_2024, and each new day therefore starts new
    // files.
    return fmt::format("{:02}_{:02}_{:04}", now.Day, now.Month, now.Year);
}

void Append(const std::string& root, BKDebug::LogType type, const std::string& date, const std::string& line)
{
    // The folder is empty until the first CacheFrameFacts and again after Reset; entries are then
    // not written to file.
    if (root.empty())
    {
        return;
    }
    std::lock_guard lock(FileMutex());
    // A log that cannot be written is dropped: the caller may be a socket thread.
    [[maybe_unused]] const bool written =
        FileUtils::AppendAllText(FileUtils::Join(root, BKDebug::LogFilePath(type, date)), line + "\n");
}

void QueueForService(const std::string& entry)
{
    // Without a service instance the entry is skipped, not kept for later.
    if (LogServiceManager* service = LogServiceManager::Instance())
    {
        service->SendLog(entry);
    }
}

} // namespace

bool BKDebug::Enable()
{
    return State().Enable.load();
}

void BKDebug::SetEnable(bool enable)
{
    State().Enable.store(enable);
}

bool BKDebug::WriteToFile()
{
    return State().WriteToFile.load();
}

void BKDebug::SetWriteToFile(bool writeToFile)
{
    State().WriteToFile.store(writeToFile);
}

void BKDebug::Initliaize()
{
    {
        // The inner scope frees the mutex before CacheFrameFacts locks it again.
        std::lock_guard lock(State().Mutex);
        State().MainThread = std::this_thread::get_id();
    }
    if (Stage::World::CurrentOrNull() == nullptr)
    {
        return;
    }
    CacheFrameFacts();
    // Each call takes the next number and its hook captures it: after a second call the counter is
    // 2, so the hook holding 1 ignores every report.
    const int generation = ++State().HookGeneration;
    Stage::Console::AddLogHook(
        [generation](const std::string& condition, const std::string& stackTrace, Stage::LogType type,
                     const std::string& origin)
        {
            // Show tags its own console output with ConsoleOrigin; without this test a shown
            // exception would be filed and queued twice.
            if (generation == State().HookGeneration.load() && origin != ConsoleOrigin)
            {
                HandleNativeException(condition, stackTrace, type);
            }
        });
}

void BKDebug::CacheFrameFacts()
{
    if (Stage::World::CurrentOrNull() == nullptr)
    {
        return;
    }
    // Both facts are fetched before locking, so other threads wait only for the two assignments.
    Stage::DateTimeParts now = Stage::WallClock::Now();
    std::string root = Stage::Application::PersistentDataPath();
    std::lock_guard lock(State().Mutex);
    State().Now = now;
    State().PersistentDataPath = std::move(root);
}

std::string BKDebug::LogFilePath(LogType type, const std::string& date)
{
    switch (type)
    {
    case LogType::Log:
        return "Logs/" + date + "_Log.log";
    case LogType::Warning:
        return "Logs/" + date + "_Warning.log";
    case LogType::Exception:
        return "Logs/" + date + "_Exception.log";
    case LogType::Error:
    case LogType::LuaError:
        break;
    }
    // Error and LuaError share this file, though only LuaError also goes to the service.
    return "Logs/" + date + "_Error.log";
}

void BKDebug::LogException(const std::exception& exception)
{
    if (!Enable())
    {
        return;
    }
    // typeid on the reference yields the thrown object's dynamic type, so a std::runtime_error is
    // not reported as plain std::exception.
    Show(LogType::Exception, Stage::detail::ShortTypeName(typeid(exception)) + ": " + exception.what());
}

void BKDebug::LogException(const std::exception_ptr& exception)
{
    if (!Enable() || !exception)
    {
        return;
    }
    Show(LogType::Exception, Stage::Console::DescribeException(exception));
}

void BKDebug::Show(LogType type, std::string_view data)
{
    if (!Enable())
    {
        return;
    }
    std::string message(data);
    switch (type)
    {
    case LogType::Log:
        Stage::Console::Log(Stage::LogType::Log, message, {}, ConsoleOrigin);
        break;
    case LogType::Error:
    case LogType::LuaError:
        Stage::Console::Log(Stage::LogType::Error, message, {}, ConsoleOrigin);
        break;
    case LogType::Warning:
        Stage::Console::Log(Stage::LogType::Warning, message, {}, ConsoleOrigin);
        break;
    case LogType::Exception:
        Stage::Console::Log(Stage::LogType::Exception, message, {}, ConsoleOrigin);
        break;
    }

    const auto [now, root] = CurrentFacts();
    const std::string entry = "[" + TimeText(now) + "] " + message;
    if (WriteToFile())
    {
        Append(root, type, DateText(now), entry);
    }
    if (type == LogType::LuaError || type == LogType::Exception)
    {
        QueueForService(entry);
    }
}

void BKDebug::HandleNativeException(const std::string& condition, const std::string& stackTrace, Stage::LogType type)
{
    if (type != Stage::LogType::Exception || !Enable())
    {
        return;
    }
    const auto [now, root] = CurrentFacts();
    const std::string entry = "[" + TimeText(now) + "] " + condition + "\n" + stackTrace;
    if (WriteToFile())
    {
        Append(root, LogType::Exception, DateText(now), entry);
    }
    QueueForService(entry);
}

} // namespace Brannock::Engine::Utilities
