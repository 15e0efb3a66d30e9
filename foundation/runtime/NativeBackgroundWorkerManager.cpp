/*
 * Runs each worker's action on a thread of its own and reports back from Update. Starting a worker
 * copies DoWork into a shared, locked pool under the worker's id, and the job thread looks it up
 * there. Progress and completion travel through atomics that Update polls; a finished worker then
 * leaves both the list and the pool.
 */
#include "foundation/runtime/NativeBackgroundWorkerManager.h"

#include "foundation/runtime/ClientState.h"

#include <algorithm>

namespace Brannock::Engine::Utilities
{

std::atomic<NativeBackgroundWorkerManager*> NativeBackgroundWorkerManager::s_Instance{nullptr};

void NativeBackgroundWorkerManager::WorksPool::Reset()
{
    std::map<int, std::function<void()>> dropped; // destroyed after the lock is released
    std::lock_guard lock(Mutex);
    dropped.swap(Works);
    AutoID = 0;
}

NativeBackgroundWorkerManager::WorksPool& NativeBackgroundWorkerManager::Pool()
{
    return ClientState::Shared<WorksPool>();
}

int NativeBackgroundWorkerManager::NextWorkerID()
{
    WorksPool& pool = Pool();
    std::lock_guard lock(pool.Mutex);
    // Incremented before use, so ids start at 1, and again at 1 after a Reset.
    return ++pool.AutoID;
}

// The thread starts during construction and uses m_Completed, so that member must stay declared
// before m_Thread in the class.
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
    // A thread cannot join itself, so a call from within the job returns at once. After the first
    // join the thread is no longer joinable and further calls do nothing.
    if (m_Thread.joinable() && m_Thread.get_id() != std::this_thread::get_id())
    {
        m_Thread.join();
    }
}

void NativeBackgroundWorkerManager::BackgroundWork::Execute() const
{
    std::function<void()> work;
    {
        WorksPool& pool = Pool();
        std::lock_guard lock(pool.Mutex);
        auto found = pool.Works.find(id);
        if (found != pool.Works.end())
        {
            // Copied out so the job runs without the pool lock; other jobs can look up their work
            // meanwhile. If the id is gone, the job does nothing and still completes.
            work = found->second;
        }
    }
    // An exception leaving a thread's function would end the process, and m_Completed would never
    // be set.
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
    // For workers from NewBackgroundWorker this callback puts DoWork into the pool, so DoWork must
    // be set before the start. Replacing the callback leaves the job without work to find.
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
    // Only the job is waited for; RunWorkerCompleted still comes from a later Update.
    m_Job->Complete();
}

void NativeBackgroundWorkerManager::NativeBackgroundWorker::ReportProgress(int percentage)
{
    // The value is written before the flag, and Update clears the flag before reading the value.
    // Reports of 10, 20 and 30 between two updates produce one callback with 30.
    ProgressPercentage.store(percentage);
    IsProgressReported.store(true);
}

std::shared_ptr<NativeBackgroundWorkerManager::NativeBackgroundWorker>
NativeBackgroundWorkerManager::NewBackgroundWorker()
{
    auto worker = std::make_shared<NativeBackgroundWorker>();
    NativeBackgroundWorker* raw = worker.get();
    // Captures a raw pointer because a shared_ptr stored in the worker's own callback would keep
    // the worker alive for good.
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
    // Iterates over a copy, since callbacks may add workers and finished ones are erased from
    // m_Works inside the loop.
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
            // Set before the callback, so IsBusy() is already false inside RunWorkerCompleted.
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
    WorksPool& pool = Pool();
    std::lock_guard lock(pool.Mutex);
    pool.Works[id] = std::move(work);
}

void NativeBackgroundWorkerManager::RemoveWork(int id)
{
    WorksPool& pool = Pool();
    std::lock_guard lock(pool.Mutex);
    pool.Works.erase(id);
}

void NativeBackgroundWorkerManager::ClearWorks()
{
    WorksPool& pool = Pool();
    // Declared before the lock so that the dropped actions are destroyed after the mutex is
    // released.
    std::map<int, std::function<void()>> dropped;
    std::lock_guard lock(pool.Mutex);
    dropped.swap(pool.Works);
}

} // namespace Brannock::Engine::Utilities
