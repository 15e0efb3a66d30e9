/*
 * Checks how work reaches the frame loop: actions queued on MainThread by worker threads wait
 * until World::Step drains them, and BehaviourExtensions delays an action by frames or seconds on
 * behalf of a component. The queue and delay tests set up their actions first and then step the
 * world, recording when and in what order they ran. The last test creates the services by name
 * through the component registry.
 */
#include "RuntimeFixture.h"

#include "foundation/runtime/BehaviourExtensions.h"
#include "foundation/runtime/FoundationComponents.h"
#include "stage/scene/ComponentRegistry.h"

#include <stdexcept>
#include <thread>

using Brannock::Engine::Utilities::Extensions::BehaviourExtensions;

using MainThreadQueue = RuntimeFixture;

namespace
{
struct Host : Stage::Component
{
};
} // namespace

TEST_F(MainThreadQueue, RunsWorkerActionsOnTheMainThreadInOrderPastAThrow)
{
    const auto mainThread = std::this_thread::get_id();
    std::vector<std::pair<int, int>> ran;
    bool allOnMain = true;
    std::vector<std::thread> workers;
    for (int t = 0; t < 4; ++t)
    {
        workers.emplace_back(
            [&, t]
            {
                for (int i = 0; i < 100; ++i)
                {
                    Brannock::Engine::Utilities::MainThread::Instance()->Execute(
                        [&, t, i]
                        {
                            // ran and allOnMain need no lock: the workers just queue, and the
                            // actions that touch these variables run inside one Step after the
                            // joins.
                            allOnMain = allOnMain && std::this_thread::get_id() == mainThread;
                            ran.emplace_back(t, i);
                            if (t == 2 && i == 50)
                            {
                                // The pair is recorded before the throw, so the failing action
                                // still counts among the 400, and the actions behind it must run
                                // too.
                                throw std::runtime_error("action failed");
                            }
                        });
                }
                // A null action is accepted and adds nothing to ran.
                Brannock::Engine::Utilities::MainThread::Instance()->Execute(nullptr);
            });
    }
    for (auto& worker : workers)
    {
        worker.join();
    }
    EXPECT_TRUE(ran.empty()) << "nothing runs before the frame";

    m_World->Step(0.1);

    ASSERT_EQ(ran.size(), 400u);
    EXPECT_TRUE(allOnMain);
    int next[4] = {0, 0, 0, 0};
    for (auto [t, i] : ran)
    {
        // Order is checked per thread, not between threads, so each thread has its own counter.
        EXPECT_EQ(i, next[t]++) << "thread " << t;
    }
    EXPECT_NE(m_Persistent.Read("Logs/03_03_2025_Exception.log").find("runtime_error: action failed"),
              std::string::npos);
}

TEST_F(MainThreadQueue, ActionsQueuedDuringTheDrainRunInTheSameFrame)
{
    std::vector<int> order;
    auto* queue = Brannock::Engine::Utilities::MainThread::Instance();
    queue->Execute(
        [&]
        {
            order.push_back(1);
            // Queued while the drain is under way, this lands behind the action that pushes 2 and
            // still runs in the same Step.
            queue->Execute([&] { order.push_back(3); });
        });
    queue->Execute([&] { order.push_back(2); });
    m_World->Step(0.1);
    EXPECT_EQ(order, (std::vector<int>{1, 2, 3}));
}

TEST_F(MainThreadQueue, DelayedActions)
{
    struct Case
    {
        std::string Name;
        std::function<void(Stage::Component&, std::function<void()>)> Start;
        int ExpectedFrame; // 0: before any frame; -1: never
        bool DeactivateHost;
    };
    const Case cases[] = {
        {"skip 0", [](auto& c, auto a) { BehaviourExtensions::ExecuteSkipFrames(c, 0, a); }, 0, false},
        {"skip -3", [](auto& c, auto a) { BehaviourExtensions::ExecuteSkipFrames(c, -3, a); }, 0, false},
        {"skip 2", [](auto& c, auto a) { BehaviourExtensions::ExecuteSkipFrames(c, 2, a); }, 2, false},
        {"delay 0.5 s", [](auto& c, auto a) { BehaviourExtensions::DelayExecute(c, 0.5f, a); }, 5, false},
        {"skip 2, host deactivated", [](auto& c, auto a) { BehaviourExtensions::ExecuteSkipFrames(c, 2, a); }, -1,
         true},
        {"delay, host deactivated", [](auto& c, auto a) { BehaviourExtensions::DelayExecute(c, 0.2f, a); }, -1, true},
    };
    for (const Case& c : cases)
    {
        Stage::SceneObject& host = Stage::Scene::CreateObject("Host");
        auto& component = host.AddComponent<Host>();
        int frame = 0;
        int ranAt = -1;
        // Skips of zero or less run inside Start, while frame is still 0.
        c.Start(component, [&] { ranAt = frame; });
        if (c.DeactivateHost)
        {
            // Deactivating the host after the start drops the pending action, so ranAt stays at
            // -1.
            host.SetActive(false);
        }
        for (frame = 1; frame <= 10; ++frame)
        {
            // frame is set before the step, so an action sees the number of the frame it runs in:
            // 0.5 s at 0.1 s a frame gives 5.
            m_World->Step(0.1);
        }
        EXPECT_EQ(ranAt, c.ExpectedFrame) << c.Name;
    }
}

TEST_F(MainThreadQueue, StartSceneNamesTheServices)
{
    Brannock::Engine::Utilities::FoundationComponents::Register();
    // A second registration must leave the names usable.
    Brannock::Engine::Utilities::FoundationComponents::Register();
    Stage::SceneObject& object = Stage::Scene::CreateObject("Start");
    for (const char* name : {"MainThread", "LogServiceManager", "DownloadManager", "NativeBackgroundWorkerManager"})
    {
        Stage::Component* component = Stage::ComponentRegistry::Create(object, name);
        ASSERT_NE(component, nullptr) << name;
        EXPECT_EQ(component->TypeName(), name);
    }
}
