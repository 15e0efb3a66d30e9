// The local world's timer stepped by hand: what falls due runs in Advance, in time order, on the caller's
// thread, and nowhere else.
#include "tools/localworld/LocalTimer.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

namespace
{

using LocalWorld::LocalTimer;
using namespace std::chrono_literals;

TEST(LocalTimerByHand, RunsWhatFallsDueInTimeOrderOnTheCallersThread)
{
    LocalTimer timer;
    timer.StepByHand();
    std::vector<std::string> ran;
    std::vector<std::thread::id> threads;
    const auto note = [&](const char* name)
    {
        return [&, name]
        {
            ran.emplace_back(name);
            threads.push_back(std::this_thread::get_id());
        };
    };
    timer.After(300ms, note("late"));
    timer.After(100ms, note("early"));
    timer.After(200ms, note("middle"));

    timer.Advance(99ms);
    EXPECT_TRUE(ran.empty());
    timer.Advance(101ms);
    EXPECT_EQ(ran, (std::vector<std::string>{"early", "middle"}));
    timer.Advance(100ms);
    EXPECT_EQ(ran, (std::vector<std::string>{"early", "middle", "late"}));
    for (const auto& thread : threads)
    {
        EXPECT_EQ(thread, std::this_thread::get_id());
    }
}

TEST(LocalTimerByHand, AnActionThatSchedulesAgainRunsAtTheNextAdvance)
{
    LocalTimer timer;
    timer.StepByHand();
    int runs = 0;
    timer.After(10ms,
                [&]
                {
                    ++runs;
                    timer.After(0ms, [&] { ++runs; });
                });
    timer.Advance(10ms);
    EXPECT_EQ(runs, 1);
    timer.Advance(0ms);
    EXPECT_EQ(runs, 2);
}

TEST(LocalTimerByHand, StopDropsWhatIsStillDue)
{
    LocalTimer timer;
    timer.StepByHand();
    int runs = 0;
    timer.After(10ms, [&] { ++runs; });
    timer.Stop();
    timer.Advance(1s);
    EXPECT_EQ(runs, 0);
    // A later After is kept again.
    timer.After(10ms, [&] { ++runs; });
    timer.Advance(10ms);
    EXPECT_EQ(runs, 1);
}

TEST(LocalTimerByHand, StepByHandEndsARunningThreadAndKeepsWhatIsDue)
{
    LocalTimer timer;
    std::thread::id ranOn;
    int runs = 0;
    // Far off on the steady clock, so the timer's own thread is waiting for it.
    timer.After(1h,
                [&]
                {
                    ++runs;
                    ranOn = std::this_thread::get_id();
                });
    timer.StepByHand();
    std::thread::id dueNowOn;
    // Due at once: only an Advance may run it.
    timer.After(0ms, [&] { dueNowOn = std::this_thread::get_id(); });
    EXPECT_EQ(dueNowOn, std::thread::id());
    timer.Advance(0ms);
    EXPECT_EQ(dueNowOn, std::this_thread::get_id());
    EXPECT_EQ(runs, 0);
    timer.Advance(1h);
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(ranOn, std::this_thread::get_id());
}

} // namespace
