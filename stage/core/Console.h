#pragma once

#include <cstddef>
#include <deque>
#include <exception>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace Stage
{
enum class LogType
{
    Log,
    Warning,
    Error,
    Assert,
    Exception,
};

const char* LogTypeName(LogType type);

struct ConsoleMessage
{
    LogType Type = LogType::Log;
    std::string Message;
    std::string StackTrace;
    std::string Origin;
    bool FromMainThread = true;
};

// (message, stack text, type, origin)
using LogHook = std::function<void(const std::string&, const std::string&, LogType, const std::string&)>;

// The engine console. The static functions act on the current World's console (and fall back to
// standard error when no World exists); a World's instance keeps the messages for tests to read.
//
// Any thread may log. Hooks receive, synchronously, only messages logged on the main thread; a message
// logged from inside a hook is written but not handed to the hooks again. `origin` is a free mark the
// logger sets so that its own hook can recognise and skip its own messages.
class Console
{
public:
    static void Log(LogType type, std::string message, std::string stackTrace = {}, std::string origin = {});
    static void LogInfo(std::string message) { Log(LogType::Log, std::move(message)); }
    static void LogWarning(std::string message) { Log(LogType::Warning, std::move(message)); }
    static void LogError(std::string message) { Log(LogType::Error, std::move(message)); }
    // Type `Exception`, message "TypeName: what()", the context as the stack text.
    static void LogException(const std::exception& exception, std::string context, std::string origin = {});
    static void LogException(const std::exception_ptr& exception, std::string context, std::string origin = {});
    static int AddLogHook(LogHook hook);
    static void RemoveLogHook(int token);

    // "TypeName: what()" for a caught exception (unqualified type name for readability).
    static std::string DescribeException(const std::exception_ptr& exception);

    explicit Console(std::thread::id mainThread = std::this_thread::get_id());

    void Write(ConsoleMessage message);
    int AddHook(LogHook hook);
    void RemoveHook(int token);

    std::vector<ConsoleMessage> Messages() const;
    std::size_t CountOf(LogType type) const;
    void ClearMessages();
    // Writes each message to standard error as well (on by default).
    void SetEcho(bool echo);
    // An extra sink that receives every message, from any thread, under the console's lock.
    void SetSink(std::function<void(const ConsoleMessage&)> sink);

private:
    static constexpr std::size_t MaxKept = 100000;

    struct HookEntry
    {
        int Token;
        LogHook Hook;
    };

    mutable std::mutex m_Mutex;
    std::deque<ConsoleMessage> m_Messages;
    std::function<void(const ConsoleMessage&)> m_Sink;
    bool m_Echo = true;
    std::thread::id m_MainThread;
    std::vector<HookEntry> m_Hooks;
    int m_NextToken = 0;
    bool m_InHook = false;
};

namespace detail
{
// Unqualified, demangled name of a type ("TCPGame" for Brannock::Net::TCPGame).
std::string ShortTypeName(const std::type_info& type);
} // namespace detail
} // namespace Stage
