/*
 * Carries actions from any thread to the main thread through a locked queue in the client's shared
 * state. Each Update refreshes the logging facts, polls HTTP, then drains the queue, so actions
 * queued during the poll run in the same frame.
 */
#include "foundation/runtime/MainThread.h"

#include "foundation/http/HttpClient.h"
#include "foundation/runtime/BKDebug.h"
#include "foundation/runtime/ClientState.h"

namespace Brannock::Engine::Utilities
{

std::atomic<MainThread*> MainThread::s_Instance{nullptr};

void MainThread::Pending::Reset()
{
    std::deque<std::function<void()>> dropped;
    {
        std::lock_guard lock(Mutex);
        dropped.swap(WaitToBeProcess);
    }
}

MainThread::Pending& MainThread::Queue()
{
    return ClientState::Shared<Pending>();
}

void MainThread::Execute(std::function<void()> action)
{
    Pending& queue = Queue();
    std::lock_guard lock(queue.Mutex);
    queue.WaitToBeProcess.push_back(std::move(action));
}

void MainThread::Drain()
{
    while (true)
    {
        // Declared inside the loop but outside the lock, so the action runs, and its captures are
        // destroyed, with the mutex free; an action can therefore call Execute without deadlock.
        std::function<void()> action;
        {
            Pending& queue = Queue();
            std::lock_guard lock(queue.Mutex);
            if (queue.WaitToBeProcess.empty())
            {
                return;
            }
            action = std::move(queue.WaitToBeProcess.front());
            queue.WaitToBeProcess.pop_front();
        }
        if (!action)
        {
            continue;
        }
        try
        {
            action();
        }
        catch (...)
        {
            BKDebug::LogException(std::current_exception());
        }
    }
}

void MainThread::Awake()
{
    s_Instance.store(this);
    // Done here as well as in Update, so worker threads that log before the first frame update
    // have a folder and time.
    BKDebug::CacheFrameFacts();
}

void MainThread::Update()
{
    BKDebug::CacheFrameFacts();
    auto& http = Http::HttpClient::Instance();
    http.Poll(http.FrameWait());
    Drain();
}

void MainThread::OnDestroy()
{
    MainThread* self = this;
    // Only the current instance drops the queue; if another component has already taken over, its
    // waiting actions are kept.
    if (s_Instance.compare_exchange_strong(self, nullptr))
    {
        Queue().Reset();
    }
}

} // namespace Brannock::Engine::Utilities
