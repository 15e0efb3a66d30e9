#pragma once

#include "stage/scene/Component.h"

#include <atomic>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace Brannock::Engine::Utilities
{

// Runs actions as background jobs and reports their progress and completion on the main thread, in
// its per-frame update. Nothing in the client places or uses it.
class NativeBackgroundWorkerManager : public Stage::Component
{
public:
    static constexpr Stage::FrameHooks WantedHooks = Stage::FrameHooks::Update;

    // One scheduled job: a thread of its own, joined when the handle goes.
    class JobHandle
    {
    public:
        explicit JobHandle(std::function<void()> job);
        ~JobHandle();
        JobHandle(const JobHandle&) = delete;
        JobHandle& operator=(const JobHandle&) = delete;

        bool IsCompleted() const { return m_Completed.load(); }
        // Blocks until the job has run.
        void Complete();

    private:
        std::atomic<bool> m_Completed{false};
        std::thread m_Thread;
    };

    // The job record: finds its worker's action by id when it runs.
    struct BackgroundWork
    {
        int id = 0; // NOLINT(readability-identifier-naming): the documented member name
        void Execute() const;
    };

    class NativeBackgroundWorker
    {
    public:
        NativeBackgroundWorker() : ID(NextWorkerID()) {}

        const int ID;
        // Runs on the job's thread.
        std::function<void()> DoWork;
        // Run on the main thread.
        std::function<void()> RunWorkerCompleted;
        std::function<void(int)> ProgressChanged;
        std::function<void()> BeforeDoWorkCallBack;
        std::atomic<bool> IsProgressReported{false};
        std::atomic<int> ProgressPercentage{0};

        bool IsBusy() const { return !m_Completed; }
        const std::shared_ptr<NativeBackgroundWorkerManager::JobHandle>& JobHandle() const { return m_Job; }

        void RunWorkerAsync();
        // RunWorkerAsync, then blocks until the job is complete.
        void RunWorker();
        // Called from the job's thread.
        void ReportProgress(int percentage);

    private:
        friend class NativeBackgroundWorkerManager;
        std::shared_ptr<NativeBackgroundWorkerManager::JobHandle> m_Job;
        bool m_Completed = false;
    };

    static NativeBackgroundWorkerManager* Instance() { return s_Instance.load(); }

    int WorkersCount() const { return static_cast<int>(m_Works.size()); }
    std::shared_ptr<NativeBackgroundWorker> NewBackgroundWorker();

    void Awake() override;
    void Update() override;
    void OnApplicationQuit() override;
    void OnDestroy() override;

private:
    static void StoreWork(int id, std::function<void()> work);
    static void RemoveWork(int id);
    static void ClearWorks();
    static int NextWorkerID();
    friend struct BackgroundWork;

    // The works by worker id, and the last id given; job threads look works up, so this is shared
    // state of the client (ClientState::Shared).
    struct WorksPool
    {
        std::mutex Mutex;
        std::map<int, std::function<void()>> Works;
        int AutoID = 0;

        void Reset();
    };
    static WorksPool& Pool();

    static std::atomic<NativeBackgroundWorkerManager*> s_Instance;
    std::vector<std::shared_ptr<NativeBackgroundWorker>> m_Works;
};

} // namespace Brannock::Engine::Utilities
