#include "foundation/runtime/NativeBackgroundWorkerManager.h"

#include <algorithm>

namespace Brannock::Engine::Utilities
{

std::atomic<NativeBackgroundWorkerManager*> NativeBackgroundWorkerManager::s_Instance{nullptr};
std::mutex NativeBackgroundWorkerManager::s_WorksPoolMutex;
std::map<int, std::function<void()>> NativeBackgroundWorkerManager::s_WorksPool;
std::atomic<int> NativeBackgroundWorkerManager::NativeBackgroundWorker::AutoID{0};

NativeBackgroundWorkerManager::JobHandle::JobHandle(std::function<void()> job)
    : m_Thread(
          [this, job = std::move(job)]
          {
              job();
              m_Completed.store(true);
          })
{
}

NativeBackgroundWorkerManager::JobHandle::~JobHandle()
{
    Complete();
}

void NativeBackgroundWorkerManager::JobHandle::Complete()
{
    if (m_Thread.joinable() && m_Thread.get_id() != std::this_thread::get_id())
    {
        m_Thread.join();
    }
}

void NativeBackgroundWorkerManager::BackgroundWork::Execute() const
{
    std::function<void()> work;
    {
        std::lock_guard lock(s_WorksPoolMutex);
        auto found = s_WorksPool.find(id);
        if (found != s_WorksPool.end())
        {
            work = found->second;
        }
    }
    try
    {
        if (work)
        {
            work();
        }
    }
    catch (...)
    {
        // A failing job still completes; its worker is reported complete as usual.
    }
}

void NativeBackgroundWorkerManager::NativeBackgroundWorker::RunWorkerAsync()
{
    if (BeforeDoWorkCallBack)
    {
        BeforeDoWorkCallBack();
    }
    BackgroundWork work{ID};
    m_Job = std::make_shared<NativeBackgroundWorkerManager::JobHandle>([work] { work.Execute(); });
}

void NativeBackgroundWorkerManager::NativeBackgroundWorker::RunWorker()
{
    RunWorkerAsync();
    m_Job->Complete();
}

void NativeBackgroundWorkerManager::NativeBackgroundWorker::ReportProgress(int percentage)
{
    ProgressPercentage.store(percentage);
    IsProgressReported.store(true);
}

std::shared_ptr<NativeBackgroundWorkerManager::NativeBackgroundWorker>
NativeBackgroundWorkerManager::NewBackgroundWorker()
{
    auto worker = std::make_shared<NativeBackgroundWorker>();
    NativeBackgroundWorker* raw = worker.get();
    worker->BeforeDoWorkCallBack = [raw] { StoreWork(raw->ID, raw->DoWork); };
    m_Works.push_back(worker);
    return worker;
}

void NativeBackgroundWorkerManager::Awake()
{
    s_Instance.store(this);
    ClearWorks();
}

void NativeBackgroundWorkerManager::Update()
{
    auto works = m_Works;
    for (const auto& worker : works)
    {
        if (!worker->m_Job)
        {
            continue;
        }
        if (worker->IsProgressReported.exchange(false) && worker->ProgressChanged)
        {
            worker->ProgressChanged(worker->ProgressPercentage.load());
        }
        if (worker->m_Job->IsCompleted())
        {
            worker->m_Completed = true;
            if (worker->RunWorkerCompleted)
            {
                worker->RunWorkerCompleted();
            }
            m_Works.erase(std::remove(m_Works.begin(), m_Works.end(), worker), m_Works.end());
            RemoveWork(worker->ID);
        }
    }
}

void NativeBackgroundWorkerManager::OnApplicationQuit()
{
    ClearWorks();
}

void NativeBackgroundWorkerManager::OnDestroy()
{
    NativeBackgroundWorkerManager* self = this;
    s_Instance.compare_exchange_strong(self, nullptr);
}

void NativeBackgroundWorkerManager::StoreWork(int id, std::function<void()> work)
{
    std::lock_guard lock(s_WorksPoolMutex);
    s_WorksPool[id] = std::move(work);
}

void NativeBackgroundWorkerManager::RemoveWork(int id)
{
    std::lock_guard lock(s_WorksPoolMutex);
    s_WorksPool.erase(id);
}

void NativeBackgroundWorkerManager::ClearWorks()
{
    std::lock_guard lock(s_WorksPoolMutex);
    s_WorksPool.clear();
}

} // namespace Brannock::Engine::Utilities
