/*
 * Checks the services around the frame loop: console hooks, the dispatcher, events, the device
 * facade and the stored device id. Most tests use the fixture's world and call Step when something
 * has to wait for a frame, such as posted actions or the quit sequence. Errors thrown by callbacks
 * are expected to reach the console while the remaining callbacks still run. The dispatcher is
 * also tried with no world, and the device id is tested on a temporary folder without one.
 */
#include "stage/app/Application.h"
#include "stage/app/Device.h"
#include "stage/app/HostDevice.h"
#include "stage/app/Screen.h"
#include "stage/core/Console.h"
#include "stage/core/Dispatcher.h"
#include "stage/core/Event.h"
#include "stage/core/World.h"
#include "stage/time/Time.h"
#include "testsupport/stage/WorldFixture.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <thread>

namespace Stage
{
namespace
{
using ::testing::ElementsAre;

class ServicesTest : public Testing::WorldFixture
{
};

// Holds one call of the log hook by value, so the test can compare the arguments after the hook
// has returned.
struct HookCall
{
    std::string Message;
    std::string Stack;
    LogType Type;
    std::string Origin;
};

TEST_F(ServicesTest, LogHooksGetMainThreadMessagesOnceWithTheirOrigin)
{
    std::vector<HookCall> calls;
    // The token is needed later to remove the hook, which keeps a reference to the local vector.
    const int token = Console::AddLogHook(
        [&calls](const std::string& message, const std::string& stack, LogType type, const std::string& origin)
        {
            calls.push_back({message, stack, type, origin});
            // Logging from inside a hook is written but not handed to the hooks again.
            Console::LogWarning("from the hook");
        });
    Console::Log(LogType::Error, "first", "stack text", "client");
    std::thread worker([] { Console::LogInfo("from a worker"); });
    // Joining here fixes the place of the worker's message in the written list, between the two
    // messages that reach the hook.
    worker.join();
    try
    {
        throw std::invalid_argument("bad value");
    }
    catch (const std::exception& e)
    {
        Console::LogException(e, "Update of TCPGame on /TCPGame");
    }
    Console::RemoveLogHook(token);
    Console::LogInfo("after removal");

    // Two of the six written messages reach the hook: the worker's is skipped, as are the two the
    // hook writes itself and the one after removal. An assertion guards the indexing below.
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[0].Message, "first");
    EXPECT_EQ(calls[0].Stack, "stack text");
    EXPECT_EQ(calls[0].Type, LogType::Error);
    EXPECT_EQ(calls[0].Origin, "client");
    // The console puts the exception's type, without its namespace, in front of the text from
    // what().
    EXPECT_EQ(calls[1].Message, "invalid_argument: bad value");
    EXPECT_EQ(calls[1].Stack, "Update of TCPGame on /TCPGame");
    EXPECT_EQ(calls[1].Type, LogType::Exception);

    std::vector<std::string> written;
    for (const ConsoleMessage& message : Messages())
    {
        written.push_back(message.Message);
    }
    // Each hook call adds its own "from the hook" directly after the message that caused it.
    EXPECT_THAT(written, ElementsAre("first", "from the hook", "from a worker", "invalid_argument: bad value",
                                     "from the hook", "after removal"));
    // Index 2 is "from a worker" in the list above.
    EXPECT_FALSE(Messages()[2].FromMainThread);
}

TEST_F(ServicesTest, DispatcherDrainsPostsFromManyThreadsInTheNextFrame)
{
    constexpr int Threads = 4;
    constexpr int PerThread = 50;
    // Needs no lock: the workers only post, and the actions that write to it all run in the drain
    // on the stepping thread.
    std::vector<std::pair<int, int>> seen;
    std::vector<std::thread> workers;
    for (int t = 0; t < Threads; ++t)
    {
        workers.emplace_back(
            [t, &seen]
            {
                for (int i = 0; i < PerThread; ++i)
                {
                    Dispatcher::Post([t, i, &seen] { seen.emplace_back(t, i); });
                }
            });
    }
    for (auto& worker : workers)
    {
        worker.join();
    }
    // The workers have all finished, yet nothing has run, so posting by itself never executes an
    // action.
    EXPECT_TRUE(seen.empty());
    Step();
    ASSERT_EQ(seen.size(), static_cast<std::size_t>(Threads * PerThread));
    // Holds the next index expected from each thread. The order between threads is left open;
    // within one thread the 50 posts must come out as 0, 1, 2 and so on.
    std::vector<int> next(Threads, 0);
    for (const auto& [t, i] : seen)
    {
        EXPECT_EQ(i, next[t]++) << "FIFO per thread";
    }
}

// The drain takes the actions that were queued when it began. "later" is posted while it runs and
// so appears after the second step, and the exception between "a" and "b" is logged without
// holding up "b".
TEST_F(ServicesTest, DispatcherPostDuringDrainWaitsAndAThrowDoesNotStopIt)
{
    std::vector<std::string> order;
    Dispatcher::Post(
        [&order]
        {
            order.push_back("a");
            Dispatcher::Post([&order] { order.push_back("later"); });
        });
    Dispatcher::Post([] { throw std::runtime_error("action failed"); });
    Dispatcher::Post([&order] { order.push_back("b"); });
    Step();
    EXPECT_THAT(order, ElementsAre("a", "b"));
    EXPECT_EQ(CountContaining(LogType::Exception, "action failed"), 1u);
    Step();
    EXPECT_THAT(order, ElementsAre("a", "b", "later"));
}

TEST(DispatcherWithoutWorld, PostIsRefused)
{
    EXPECT_FALSE(Dispatcher::Post([] {}));
}

TEST_F(ServicesTest, EventInvokesASnapshotAndSurvivesThrowingListeners)
{
    Event<int> event;
    std::vector<std::string> calls;
    // Declared before the first listener, which captures it by reference: its value is known only
    // once the second listener has been added.
    EventToken second = 0;
    event.Add(
        [&](int v)
        {
            calls.push_back("first " + std::to_string(v));
            // The removed listener has not had its turn yet, and it is skipped although the
            // invocation had already begun. A listener added now is not called in this round
            // either.
            event.Remove(second);
            event.Add([&](int) { calls.push_back("added during invoke"); });
        });
    second = event.Add([&](int) { calls.push_back("second"); });
    event.Add([](int) { throw std::runtime_error("listener failed"); });
    event.Add([&](int v) { calls.push_back("last " + std::to_string(v)); });
    event.Invoke(7);
    // Neither "second" nor "added during invoke" appears, and the throwing listener does not stop
    // the last one.
    EXPECT_THAT(calls, ElementsAre("first 7", "last 7"));
    EXPECT_EQ(CountContaining(LogType::Exception, "listener failed"), 1u);
    calls.clear();
    event.RemoveAll();
    event.Invoke(1);
    EXPECT_TRUE(calls.empty());
}

TEST_F(ServicesTest, DeviceFactsComeFromTheProfileAndWritesAreRecorded)
{
    EXPECT_EQ(Screen::Width(), 1280);
    EXPECT_EQ(Screen::Height(), 720);
    EXPECT_FLOAT_EQ(Screen::Dpi(), 160.0f);
    EXPECT_EQ(Application::PersistentDataPath(), PersistentFolder().Path());
    EXPECT_TRUE(std::filesystem::is_directory(Application::PersistentDataPath()));
    EXPECT_EQ(Application::StreamingAssetsPath(), StreamingFolder().Path());
    EXPECT_EQ(Device::PointerForm(), PointerForm::Touch);
    EXPECT_FLOAT_EQ(Device::BatteryLevel(), -1.0f);
    EXPECT_EQ(Application::Reachability(), NetworkReachability::ViaLocalArea);
    EXPECT_EQ(Application::TargetFrameRate(), -1);

    // A reference to the live profile: the getters below show the new values at once, without a
    // step.
    DeviceProfile& profile = GetWorld().Device().Profile();
    profile.Model = "Phone X";
    profile.Pointer = PointerForm::Mouse;
    profile.Reachability = NetworkReachability::ViaCarrierData;
    EXPECT_EQ(Device::Model(), "Phone X");
    EXPECT_EQ(Device::PointerForm(), PointerForm::Mouse);
    EXPECT_EQ(Application::Reachability(), NetworkReachability::ViaCarrierData);

    Application::SetTargetFrameRate(60);
    Application::SetRunInBackground(true);
    Screen::SetSleepTimeout(Screen::NeverSleep);
    Screen::SetBrightness(0.5f);
    Application::OpenUrl("https://store.example/app");
    // The world's device keeps the values set through the facade as text, so the test can read
    // back numbers, booleans and constants alike.
    const Device& device = GetWorld().Device();
    EXPECT_EQ(device.LastWrite("TargetFrameRate"), "60");
    EXPECT_EQ(device.LastWrite("RunInBackground"), "true");
    EXPECT_EQ(device.LastWrite("SleepTimeout"), "-1");
    EXPECT_EQ(device.LastWrite("Brightness"), "0.5");
    EXPECT_EQ(Application::TargetFrameRate(), 60);
    EXPECT_EQ(Screen::SleepTimeout(), Screen::NeverSleep);
    EXPECT_THAT(device.OpenedUrls(), ElementsAre("https://store.example/app"));
    EXPECT_FALSE(Application::IsQuitRequested());
    Application::Quit();
    // The request is visible at once, while HasQuit stays false until the next step has finished.
    EXPECT_TRUE(Application::IsQuitRequested());
    EXPECT_FALSE(GetWorld().HasQuit()) << "the quit sequence waits for the end of a frame";
    Step();
    EXPECT_TRUE(GetWorld().HasQuit());
}
} // namespace
} // namespace Stage

namespace Stage
{
namespace
{
// The first call creates an id of 32 characters and a second call on the same folder returns it
// again. Content that is not an id is replaced by a new one, which is then kept in turn.
TEST(HostDevice, UniqueIdIsKeptUnderThePersistentFolder)
{
    Testing::TempFolder folder;
    const DeviceProfile first = HostDeviceProfile(folder.Path(), "streaming");
    EXPECT_EQ(first.Pointer, PointerForm::Mouse);
    EXPECT_EQ(first.UniqueId.size(), 32u);
    EXPECT_EQ(first.StreamingAssetsPath, "streaming");
    EXPECT_EQ(HostDeviceProfile(folder.Path(), "streaming").UniqueId, first.UniqueId);

    // The stream is a temporary, so the file is flushed and closed at the end of this statement,
    // before the id is read.
    std::ofstream(folder / "device-id.txt") << "not an id\n";
    const std::string replaced = LoadOrCreateDeviceId(folder.Path());
    EXPECT_EQ(replaced.size(), 32u);
    EXPECT_NE(replaced, first.UniqueId);
    EXPECT_EQ(LoadOrCreateDeviceId(folder.Path()), replaced);
}
} // namespace
} // namespace Stage
