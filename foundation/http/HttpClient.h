#pragma once

#include "foundation/http/HttpRequest.h"

#include <chrono>
#include <cstddef>
#include <memory>
#include <unordered_map>
#include <vector>

namespace Brannock::Engine::Http
{

// The client's one HTTP(S) engine, over libcurl's multi interface. Transfers make progress only
// inside Poll(), which the main thread calls every frame (MainThread does), so body data, progress
// and completion callbacks all arrive on the main thread. Use it from the main thread only. HTTPS
// peers are always verified; nothing turns that off.
class HttpClient
{
public:
    static HttpClient& Instance();

    HttpClient(const HttpClient&) = delete;
    HttpClient& operator=(const HttpClient&) = delete;

    // Starts the transfer. Completion is reported by a later Poll(), never inside Send.
    void Send(std::shared_ptr<HttpRequest> request);
    // Runs the transfer to its end on the calling thread, then reports completion before returning.
    void SendBlocking(const std::shared_ptr<HttpRequest>& request);

    // Moves every running transfer on and reports the finished ones. With a wait above zero it first
    // waits up to that long for socket activity (used where a real socket must be waited on).
    void Poll(std::chrono::milliseconds wait = std::chrono::milliseconds::zero());
    // How long the per-frame Poll of MainThread may wait for socket activity; zero in the game.
    void SetFrameWait(std::chrono::milliseconds wait) { m_FrameWait = wait; }
    std::chrono::milliseconds FrameWait() const { return m_FrameWait; }

    // Drops a running transfer and reports it done, with an error, at once.
    void Abort(const std::shared_ptr<HttpRequest>& request);
    void AbortAll();
    std::size_t ActiveCount() const { return m_Active.size(); }
    // Drops every transfer without reporting it (their owners are gone) and sets the frame wait back to
    // zero; ClientState::ResetAll calls it.
    void Reset();

private:
    HttpClient();
    ~HttpClient();

    void* m_Multi = nullptr;
    struct Transfer;
    std::unordered_map<void*, std::unique_ptr<Transfer>> m_Active;
    std::vector<std::shared_ptr<HttpRequest>> m_Failed;
    std::chrono::milliseconds m_FrameWait{0};
};

} // namespace Brannock::Engine::Http
