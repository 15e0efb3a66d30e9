#include "tools/localworld/LocalHttpService.h"

#include "tools/localworld/LocalPorts.h"

#include <httplib.h>

#include <cerrno>
#include <chrono>

namespace LocalWorld
{

bool LocalHttpService::Start(int port)
{
    m_StartError.clear();
    if (!IsPortNumber(port))
    {
        m_StartError = PortRangeError(port);
        return false;
    }
    httplib::Server& server = HttpServer();
    // One request per connection, so stopping never waits on an idle keep-alive connection.
    server.set_keep_alive_max_count(1);
    errno = 0;
    m_Port = port == 0 ? server.bind_to_any_port("127.0.0.1") : (server.bind_to_port("127.0.0.1", port) ? port : -1);
    if (m_Port <= 0)
    {
        m_StartError = ListenError(port, errno);
        return false;
    }
    OnBound(m_Port);
    m_Thread = std::thread([&server] { server.listen_after_bind(); });
    // A stop that comes before the loop runs would be lost, so Start returns once the loop runs.
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!server.is_running() && std::chrono::steady_clock::now() < giveUp)
    {
        std::this_thread::yield();
    }
    return server.is_running();
}

void LocalHttpService::Stop()
{
    if (m_Thread.joinable())
    {
        OnStopping();
        HttpServer().stop();
        m_Thread.join();
    }
}

} // namespace LocalWorld
