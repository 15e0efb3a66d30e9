#include "RuntimeFixture.h"

#include "foundation/runtime/NativeBackgroundWorkerManager.h"

#include <stdexcept>

using Brannock::Engine::Utilities::NativeBackgroundWorkerManager;

using BackgroundWorkers = RuntimeFixture;

TEST_F(BackgroundWorkers, JobsRunAwayAndReportOnTheMainThread)
{
    auto& manager = Stage::Scene::CreateObject("Workers").AddComponent<NativeBackgroundWorkerManager>();
    const auto mainThread = std::this_thread::get_id();

    struct Case
    {
        std::string Name;
        bool Throws;
    };
    for (const Case& c : {Case{"ordinary", false}, Case{"throwing", true}})
    {
        const int before = manager.WorkersCount();
        auto worker = manager.NewBackgroundWorker();
        auto idle = manager.NewBackgroundWorker();
        EXPECT_EQ(idle->ID, worker->ID + 1);
        std::thread::id workThread;
        std::vector<std::string> events;
        worker->DoWork = [&, raw = worker.get()]
        {
            workThread = std::this_thread::get_id();
            raw->ReportProgress(40);
            raw->ReportProgress(70);
            if (c.Throws)
            {
                throw std::runtime_error("job failed");
            }
        };
        worker->ProgressChanged = [&](int p)
        {
            EXPECT_EQ(std::this_thread::get_id(), mainThread);
            events.push_back("progress " + std::to_string(p));
        };
        worker->RunWorkerCompleted = [&]
        {
            EXPECT_EQ(std::this_thread::get_id(), mainThread);
            events.push_back("completed");
        };
        EXPECT_TRUE(worker->IsBusy());
        worker->RunWorker();
        EXPECT_NE(workThread, mainThread) << c.Name;
        EXPECT_TRUE(events.empty()) << "callbacks wait for the frame";
        EXPECT_EQ(manager.WorkersCount(), before + 2);

        m_World->Step(0.1);
        EXPECT_EQ(events, (std::vector<std::string>{"progress 70", "completed"})) << c.Name;
        EXPECT_FALSE(worker->IsBusy());
        // The worker that never started stays.
        EXPECT_EQ(manager.WorkersCount(), before + 1);
        EXPECT_TRUE(idle->IsBusy());
        m_World->Step(0.1);
        EXPECT_EQ(events.size(), 2u);
    }
}
