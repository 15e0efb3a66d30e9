/*
 * Runs one shared io_context on its own thread for all holders of the pointer from Acquire. A weak
 * reference lets later callers join the running thread, and once the last holder is gone the next
 * call starts a new one.
 */
#include "net/detail/NetworkThread.h"

#include "net/detail/NetLog.h"

#include <exception>
#include <mutex>
#include <string>

namespace Brannock::Engine::Network::detail
{

std::shared_ptr<NetworkThread> NetworkThread::Acquire()
{
    static std::mutex s_Mutex;
    static std::weak_ptr<NetworkThread> s_Current;
    std::lock_guard lock(s_Mutex);
    if (auto current = s_Current.lock())
    {
        return current;
    }
    std::shared_ptr<NetworkThread> fresh(new NetworkThread(),
                                         [](NetworkThread* thread)
                                         {
                                             if (thread->IsCurrentThread())
                                             {
                                                 // Joining from the thread itself would deadlock: finish the join
                                                 // elsewhere.
                                                 std::thread([thread] { delete thread; }).detach();
                                             }
                                             else
                                             {
                                                 delete thread;
                                             }
                                         });
    s_Current = fresh;
    return fresh;
}

// The thread starts last, when the context and its guard exist; without the guard, run() would
// return at once for lack of work.
NetworkThread::NetworkThread() : m_Guard(asio::make_work_guard(m_Context)), m_Thread([this] { Run(); }) {}

NetworkThread::~NetworkThread()
{
    // Dropping the guard lets run() return once the remaining work is done, so the join waits for
    // that work.
    m_Guard.reset();
    if (m_Thread.joinable())
    {
        m_Thread.join();
    }
}

void NetworkThread::Run() noexcept
{
    // An exception from a handler leaves run(); the loop logs it and enters run() again, so one
    // failing handler does not end networking for the others.
    for (;;)
    {
        try
        {
            m_Context.run();
            return;
        }
        catch (const std::exception& e)
        {
            LogException(std::string("Network thread: ") + e.what());
        }
        catch (...)
        {
            LogException("Network thread: unknown failure");
        }
    }
}

} // namespace Brannock::Engine::Network::detail
