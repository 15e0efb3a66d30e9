#pragma once

#include <string>
#include <thread>

namespace httplib // NOLINT(readability-identifier-naming): the library's own namespace
{
class Server;
}

namespace LocalWorld
{

// An HTTP service on 127.0.0.1 that runs its server on a thread of its own between Start and Stop. A
// service derives from it, owns its server and calls Stop in its own destructor, while the server lives.
class LocalHttpService
{
public:
    virtual ~LocalHttpService() = default;
    LocalHttpService(const LocalHttpService&) = delete;
    LocalHttpService& operator=(const LocalHttpService&) = delete;

    // Listens on the port (0 picks a free one); false when it cannot, with the reason in StartError.
    bool Start(int port = 0);
    void Stop();
    [[nodiscard]] int Port() const { return m_Port; }
    [[nodiscard]] const std::string& StartError() const { return m_StartError; }

protected:
    LocalHttpService() = default;

    [[nodiscard]] virtual httplib::Server& HttpServer() = 0;
    // Runs once the port is bound, before the server takes requests.
    virtual void OnBound(int port) { (void)port; }
    // Runs as Stop begins, before the server waits for its handlers to end.
    virtual void OnStopping() {}

private:
    int m_Port = 0;
    std::string m_StartError;
    std::thread m_Thread;
};

} // namespace LocalWorld
