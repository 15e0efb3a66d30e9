#pragma once

// A standard header first: asio chooses its aligned allocation functions from the standard library's
// configuration macros, so a translation unit that reached asio before them would free with operator delete
// what another one allocated with aligned_alloc.
#include <cstddef>

#include <asio/executor_work_guard.hpp>
#include <asio/io_context.hpp>

#include <memory>
#include <thread>

namespace Brannock::Engine::Network::detail
{

// The one network thread: an io_context run on its own thread while at least one client holds it. The last
// holder stops it and joins the thread (from another thread when the last holder is the network thread).
class NetworkThread
{
public:
    [[nodiscard]] static std::shared_ptr<NetworkThread> Acquire();

    NetworkThread();
    ~NetworkThread();
    NetworkThread(const NetworkThread&) = delete;
    NetworkThread& operator=(const NetworkThread&) = delete;

    [[nodiscard]] asio::io_context& Context() { return m_Context; }
    [[nodiscard]] bool IsCurrentThread() const { return std::this_thread::get_id() == m_Thread.get_id(); }

private:
    void Run() noexcept;

    asio::io_context m_Context;
    asio::executor_work_guard<asio::io_context::executor_type> m_Guard;
    std::thread m_Thread;
};

} // namespace Brannock::Engine::Network::detail
