/*
 * Routes log messages to the current World's console, or straight to standard error when there is
 * none. Write is the centre: under the lock it echoes, feeds the sink and stores the message,
 * then, with the lock released, it calls the hooks if it is on the main thread. Exceptions are
 * first turned into a "type: what" text. The mutex guards the messages, sink and echo flag, but
 * not the hook list.
 */
#include "stage/core/Console.h"

#include "stage/core/World.h"

#include <cstdio>
#include <cstdlib>
#include <cxxabi.h>
#include <memory>
#include <typeinfo>

namespace Stage
{
const char* LogTypeName(LogType type)
{
    switch (type)
    {
    case LogType::Log:
        return "Log";
    case LogType::Warning:
        return "Warning";
    case LogType::Error:
        return "Error";
    case LogType::Assert:
        return "Assert";
    case LogType::Exception:
        return "Exception";
    }
    // Reached only by a value outside the enum.
    return "Log";
}

namespace detail
{
std::string ShortTypeName(const std::type_info& type)
{
    int status = 0;
    // __cxa_demangle allocates with malloc, hence std::free as the deleter. If it fails, the raw
    // type name is used.
    std::unique_ptr<char, void (*)(void*)> demangled(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status),
                                                     std::free);
    std::string name = (status == 0 && demangled) ? std::string(demangled.get()) : std::string(type.name());
    // Drop template arguments before looking for the last scope, then the scopes themselves.
    std::size_t angle = name.find('<');
    std::string head = angle == std::string::npos ? name : name.substr(0, angle);
    // The scope is searched only before the first '<', so one inside the arguments is not taken.
    // For "A::List<B::Item>" the head is "A::List", the scope is at 1, and substr(3) gives
    // "List<B::Item>".
    std::size_t scope = head.rfind("::");
    if (scope != std::string::npos)
    {
        name = name.substr(scope + 2);
    }
    return name;
}
} // namespace detail

namespace
{
void EchoToStderr(const ConsoleMessage& message)
{
    std::string line = "[";
    line += LogTypeName(message.Type);
    line += "] ";
    line += message.Message;
    if (!message.StackTrace.empty())
    {
        line += "\n    ";
        line += message.StackTrace;
    }
    line += '\n';
    // Written in one call so that lines from several threads do not mix.
    std::fwrite(line.data(), 1, line.size(), stderr);
}
} // namespace

std::string Console::DescribeException(const std::exception_ptr& exception)
{
    // Rethrowing a null exception_ptr is undefined, so it is handled first.
    if (!exception)
    {
        return "unknown exception";
    }
    try
    {
        std::rethrow_exception(exception);
    }
    catch (const std::exception& e)
    {
        // Caught by reference, so typeid gives the thrown type and not std::exception.
        return detail::ShortTypeName(typeid(e)) + ": " + e.what();
    }
    catch (...)
    {
        return "unknown exception";
    }
}

void Console::Log(LogType type, std::string message, std::string stackTrace, std::string origin)
{
    ConsoleMessage entry{type, std::move(message), std::move(stackTrace), std::move(origin), true};
    World* world = World::CurrentOrNull();
    if (world == nullptr)
    {
        EchoToStderr(entry);
        return;
    }
    world->Console().Write(std::move(entry));
}

void Console::LogException(const std::exception& exception, std::string context, std::string origin)
{
    Log(LogType::Exception, detail::ShortTypeName(typeid(exception)) + ": " + exception.what(), std::move(context),
        std::move(origin));
}

void Console::LogException(const std::exception_ptr& exception, std::string context, std::string origin)
{
    Log(LogType::Exception, DescribeException(exception), std::move(context), std::move(origin));
}

int Console::AddLogHook(LogHook hook)
{
    World* world = World::CurrentOrNull();
    // 0 means that no hook was added; real tokens start at 1.
    return world == nullptr ? 0 : world->Console().AddHook(std::move(hook));
}

void Console::RemoveLogHook(int token)
{
    if (World* world = World::CurrentOrNull())
    {
        world->Console().RemoveHook(token);
    }
}

Console::Console(std::thread::id mainThread) : m_MainThread(mainThread) {}

void Console::Write(ConsoleMessage message)
{
    // Replaces whatever the caller put in FromMainThread.
    const bool mainThread = std::this_thread::get_id() == m_MainThread;
    message.FromMainThread = mainThread;
    {
        // The lock ends before the hooks run: a hook may log, and that nested Write would deadlock
        // on this non-recursive mutex. The sink does run under the lock, so it must not call back
        // into this console.
        std::lock_guard lock(m_Mutex);
        if (m_Echo)
        {
            EchoToStderr(message);
        }
        if (m_Sink)
        {
            m_Sink(message);
        }
        m_Messages.push_back(message);
        // At the limit, each new message pushes out the oldest one.
        if (m_Messages.size() > MaxKept)
        {
            m_Messages.pop_front();
        }
    }
    // Hooks run on the main thread only, and never for a message written from inside a hook.
    if (!mainThread || m_InHook || m_Hooks.empty())
    {
        return;
    }
    // A copy, so a hook may add or remove hooks during the loop; such changes take effect from the
    // next message.
    std::vector<HookEntry> hooks = m_Hooks;
    m_InHook = true;
    for (const HookEntry& entry : hooks)
    {
        try
        {
            entry.Hook(message.Message, message.StackTrace, message.Type, message.Origin);
        }
        catch (...)
        {
            // m_InHook is still set here, so this message is stored but not handed to the hooks,
            // and a hook that always throws cannot recurse without end.
            Write(ConsoleMessage{
                LogType::Exception, DescribeException(std::current_exception()), "console log hook", {}, true});
        }
    }
    m_InHook = false;
}

int Console::AddHook(LogHook hook)
{
    // No lock is taken here, and Write reads the list on the main thread, so hooks must be added
    // and removed on that thread.
    m_Hooks.push_back(HookEntry{++m_NextToken, std::move(hook)});
    return m_NextToken;
}

void Console::RemoveHook(int token)
{
    std::erase_if(m_Hooks, [token](const HookEntry& entry) { return entry.Token == token; });
}

std::vector<ConsoleMessage> Console::Messages() const
{
    std::lock_guard lock(m_Mutex);
    return {m_Messages.begin(), m_Messages.end()};
}

std::size_t Console::CountOf(LogType type) const
{
    // Counts only the messages still kept, not those dropped or cleared.
    std::lock_guard lock(m_Mutex);
    std::size_t count = 0;
    for (const ConsoleMessage& message : m_Messages)
    {
        count += message.Type == type ? 1 : 0;
    }
    return count;
}

void Console::ClearMessages()
{
    std::lock_guard lock(m_Mutex);
    m_Messages.clear();
}

void Console::SetEcho(bool echo)
{
    std::lock_guard lock(m_Mutex);
    m_Echo = echo;
}

void Console::SetSink(std::function<void(const ConsoleMessage&)> sink)
{
    std::lock_guard lock(m_Mutex);
    m_Sink = std::move(sink);
}
} // namespace Stage
