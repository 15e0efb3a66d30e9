#include "foundation/runtime/MainThread.h"

#include "foundation/http/HttpClient.h"
#include "foundation/runtime/BKDebug.h"

namespace Brannock::Engine::Utilities
{

std::atomic<MainThread*> MainThread::s_Instance{nullptr};
std::mutex MainThread::s_Mutex;
std::deque<std::function<void()>> MainThread::s_WaitToBeProcess;

void MainThread::Execute(std::function<void()> action)
{
    std::lock_guard lock(s_Mutex);
    s_WaitToBeProcess.push_back(std::move(action));
}

void MainThread::Drain()
{
    while (true)
    {
        std::function<void()> action;
        {
            std::lock_guard lock(s_Mutex);
            if (s_WaitToBeProcess.empty())
            {
                return;
            }
            action = std::move(s_WaitToBeProcess.front());
            s_WaitToBeProcess.pop_front();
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
    if (s_Instance.compare_exchange_strong(self, nullptr))
    {
        std::lock_guard lock(s_Mutex);
        s_WaitToBeProcess.clear();
    }
}

} // namespace Brannock::Engine::Utilities
