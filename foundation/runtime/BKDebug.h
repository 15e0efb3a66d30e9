#pragma once

#include "stage/core/Console.h"

#include <fmt/format.h>

#include <exception>
#include <string>
#include <string_view>
#include <utility>

namespace Brannock::Engine::Utilities
{

// The logging facade: five levels to the engine console, to dated files under the persistent data
// folder ("{0}/Logs/{1}_Log.log" and the like, {1} the local date "dd_MM_yyyy") and, for script errors
// and exceptions, to the log service. Nothing at all happens while Enable is false.
//
// Safe to call from worker threads; a worker-thread call uses the folder and the time the main thread
// last saw (MainThread refreshes them every frame).
class BKDebug
{
public:
    enum class LogType
    {
        Log = 0,
        Error = 1,
        LuaError = 2,
        Warning = 3,
        Exception = 4,
    };

    // Marks the console messages BKDebug writes itself, so its engine hook does not log them again.
    static constexpr const char* ConsoleOrigin = "BKDebug";

    static bool Enable();
    static void SetEnable(bool enable);
    static bool WriteToFile();
    static void SetWriteToFile(bool writeToFile);

    // Hooks the engine's console so its exception reports reach the log. Called once at start-up
    // (again for each new engine world).
    static void Initliaize();

    static void Log(std::string_view message) { Entry(LogType::Log, message); }
    static void LogError(std::string_view message) { Entry(LogType::Error, message); }
    static void LogLuaError(std::string_view message) { Entry(LogType::LuaError, message); }
    static void LogWarning(std::string_view message) { Entry(LogType::Warning, message); }
    // Forms with arguments: numbered place-holders ("{0}"), formatted only while logging is on.
    template <class A0, class... A> static void Log(fmt::format_string<A0, A...> format, A0&& arg0, A&&... args)
    {
        Formatted(LogType::Log, format, std::forward<A0>(arg0), std::forward<A>(args)...);
    }
    template <class A0, class... A> static void LogError(fmt::format_string<A0, A...> format, A0&& arg0, A&&... args)
    {
        Formatted(LogType::Error, format, std::forward<A0>(arg0), std::forward<A>(args)...);
    }
    template <class A0, class... A> static void LogLuaError(fmt::format_string<A0, A...> format, A0&& arg0, A&&... args)
    {
        Formatted(LogType::LuaError, format, std::forward<A0>(arg0), std::forward<A>(args)...);
    }
    template <class A0, class... A> static void LogWarning(fmt::format_string<A0, A...> format, A0&& arg0, A&&... args)
    {
        Formatted(LogType::Warning, format, std::forward<A0>(arg0), std::forward<A>(args)...);
    }
    // The forms with arguments for a format known only at run time (the scripts): a format that does
    // not match its arguments raises fmt::format_error to the caller, only while logging is on.
    static void LogFormatted(LogType type, std::string_view format, fmt::format_args args)
    {
        if (!Enable())
        {
            return;
        }
        Show(type, fmt::vformat(format, args));
    }
    static void LogException(const std::exception& exception);
    static void LogException(const std::exception_ptr& exception);

    // The common writer: `data` is the message, or for Exception the exception's text form.
    static void Show(LogType type, std::string_view data);
    // The engine console hook: logs the engine's exception reports as "[time] condition\nstack".
    static void HandleNativeException(const std::string& condition, const std::string& stackTrace, Stage::LogType type);

    // Refreshes, on the main thread, the folder and time that worker-thread calls use.
    static void CacheFrameFacts();
    // The log file of a level for a date text "dd_MM_yyyy".
    static std::string LogFilePath(LogType type, const std::string& date);

private:
    static void Entry(LogType type, std::string_view message)
    {
        if (!Enable())
        {
            return;
        }
        Show(type, message);
    }
    template <class... A> static void Formatted(LogType type, fmt::format_string<A...> format, A&&... args)
    {
        if (!Enable())
        {
            return;
        }
        Show(type, fmt::format(format, std::forward<A>(args)...));
    }
};

} // namespace Brannock::Engine::Utilities
