#include "net/detail/NetLog.h"

#include <cstdio>
#include <mutex>
#include <string>

namespace Brannock::Engine::Network::detail
{
namespace
{

std::mutex s_Mutex;
NetLogSink s_Sink;

} // namespace

void LogException(std::string_view message) noexcept
{
    try
    {
        std::lock_guard lock(s_Mutex);
        if (s_Sink)
        {
            s_Sink(message);
            return;
        }
        const std::string line = "[net] " + std::string(message) + "\n";
        std::fputs(line.c_str(), stderr);
    }
    catch (...)
    {
        // Logging must never fail its caller.
    }
}

void SetLogSink(NetLogSink sink)
{
    std::lock_guard lock(s_Mutex);
    s_Sink = std::move(sink);
}

} // namespace Brannock::Engine::Network::detail
