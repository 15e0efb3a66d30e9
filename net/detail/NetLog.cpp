#include "net/detail/NetLog.h"

#include "foundation/runtime/BKDebug.h"
#include "foundation/runtime/ClientState.h"

#include <mutex>
#include <stdexcept>
#include <string>

namespace Brannock::Engine::Network::detail
{
namespace
{

std::mutex s_Mutex;
NetLogSink s_Sink;

// Sockets log from their thread, so the sink stays behind its lock; a reset sends failures to BKDebug again.
[[maybe_unused]] const bool s_ResetRegistered = []
{
    Brannock::Engine::Utilities::ClientState::OnReset("NetLog.Sink", [] { SetLogSink({}); });
    return true;
}();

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
        Brannock::Engine::Utilities::BKDebug::LogException(std::runtime_error(std::string(message)));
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
