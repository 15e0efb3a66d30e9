#pragma once

#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace TestSupport
{

// A reply the server gives for one route.
struct CannedResponse
{
    int Status = 200;
    std::string Body;
    std::string ContentType = "application/octet-stream";
    // Send the full Content-Length but close the connection after this many body bytes.
    std::size_t CutAfter = static_cast<std::size_t>(-1);
    // Hold the reply until ReleaseHeld() (or the server stops).
    bool Hold = false;
    // Send this many body bytes, then hold the rest until ReleaseHeld().
    std::size_t PauseAfter = static_cast<std::size_t>(-1);
};

struct RecordedRequest
{
    std::string Method;
    std::string Path;
    std::string Body;
    // Lower-case names; a repeated header keeps its values joined by ", ".
    std::map<std::string, std::string> Headers;

    std::string Header(const std::string& name) const;
};

// An HTTP server on 127.0.0.1 at a free port, serving canned routes from its own thread and
// recording every request it receives. Unknown routes get 404. With `tls` it speaks HTTPS with a
// freshly made self-signed certificate (which a verifying client must refuse).
class LoopbackHttpServer
{
public:
    explicit LoopbackHttpServer(bool tls = false);
    ~LoopbackHttpServer();

    LoopbackHttpServer(const LoopbackHttpServer&) = delete;
    LoopbackHttpServer& operator=(const LoopbackHttpServer&) = delete;

    int Port() const { return m_Port; }
    // "http://127.0.0.1:{port}{path}" ("https://" with TLS).
    std::string Url(const std::string& path) const;

    void Route(const std::string& method, const std::string& path, CannedResponse response);

    std::vector<RecordedRequest> Requests() const;
    std::size_t RequestCount() const;
    // Waits (bounded) until at least `count` requests have arrived.
    bool WaitForRequests(std::size_t count, std::chrono::milliseconds cap = std::chrono::seconds(10)) const;
    // The largest number of requests the server was handling at the same time.
    std::size_t MaxConcurrent() const;
    // Number of replies held right now.
    std::size_t HeldCount() const;
    bool WaitForHeld(std::size_t count, std::chrono::milliseconds cap = std::chrono::seconds(10)) const;
    void ReleaseHeld();

private:
    struct Impl;
    std::unique_ptr<Impl> m_Impl;
    int m_Port = 0;
    bool m_Tls = false;
    std::thread m_Thread;
};

} // namespace TestSupport
