/*
 * Checks in which frame a routine resumes, and what ends it. Routines are coroutines hosted by a
 * HookProbe component in a test world; they note frame numbers and event lines in a Recorder,
 * which the test reads after stepping. The world is stepped by fixed amounts, so waits in seconds
 * turn into exact frame numbers. A routine runs up to its first wait as soon as it is started, so
 * one started before the first frame that awaits NextFrame resumes in frame 1.
 */
#include "stage/core/World.h"
#include "stage/routine/AsyncOperation.h"
#include "stage/routine/Routine.h"
#include "stage/scene/Scene.h"
#include "stage/time/Time.h"
#include "testsupport/stage/HookProbe.h"
#include "testsupport/stage/WorldFixture.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <deque>
#include <ostream>

namespace Stage
{
namespace
{
using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using Testing::HookLog;
using Testing::HookProbe;

constexpr double Step100ms = 0.1;

// Shared state of one case; routines receive a pointer to it (the test outlives them).
struct Recorder
{
    std::vector<std::int64_t> Frames;
    bool Flag = false;
    std::shared_ptr<AsyncOperation> Operation;
    HookProbe* Host = nullptr;
    RoutineHandle Handle;
    RoutineHandle Other;
    std::vector<std::string> Events;

    void Mark() { Frames.push_back(Time::FrameCount()); }
};

// Writes a line when the frame holding it is destroyed.
struct FrameProbe
{
    Recorder* Owner;
    std::string Label;
    // Runs however the frame ends, by finishing, being stopped or an exception. A copied probe
    // would write a second line, so routines build it in place as a local.
    ~FrameProbe() { Owner->Events.push_back(Label + " destroyed in " + std::to_string(Time::FrameCount())); }
};

Routine ThreeNextFrames(Recorder* r)
{
    co_await NextFrame{};
    r->Mark();
    co_await NextFrame{};
    r->Mark();
    co_await NextFrame{};
    r->Mark();
}

Routine WaitSeconds(Recorder* r, double seconds)
{
    co_await WaitForSeconds{seconds};
    r->Mark();
}

Routine WaitSomeFrames(Recorder* r, int frames)
{
    co_await WaitFrames{frames};
    r->Mark();
}

Routine WaitForFlag(Recorder* r)
{
    WaitUntil until{[r] { return r->Flag; }};
    co_await until;
    r->Mark();
}

Routine ChildWaitingOneSecond(Recorder* r)
{
    co_await WaitForSeconds{1.0};
    r->Events.push_back("child done");
}

Routine ParentOfChild(Recorder* r)
{
    // Making a Routine runs none of its body. The parent keeps the child as a local, so the
    // child's frame goes when the parent's does.
    Routine child = ChildWaitingOneSecond(r);
    co_await child;
    r->Mark();
}

Routine WaitOperation(Recorder* r)
{
    std::shared_ptr<AsyncOperation> operation = r->Operation;
    co_await operation;
    r->Mark();
}

Routine StartedInsidePass(Recorder* r)
{
    co_await NextFrame{};
    // Started during frame 2's pass: not in its snapshot, so its first resume is in frame 3.
    r->Host->StartRoutine(WaitForFlag(r), "late");
    // Raised after the start, so the late routine is already suspended on a false flag; although
    // the flag is true from frame 2 on, the resume waits for frame 3.
    r->Flag = true;
}

struct TimingCase
{
    const char* Name;
    // A plain function pointer: the table passes either a coroutine or a capture-free lambda that
    // calls one with its arguments filled in.
    Routine (*Make)(Recorder*);
    float TimeScale;
    int LatencyFrames;
    std::vector<std::int64_t> Expected;
};

// Failures print the case by its name, not by its bytes.
void PrintTo(const TimingCase& item, std::ostream* out)
{
    *out << item.Name;
}

class RoutineTest : public Testing::WorldFixture
{
protected:
    // Recorders outlive the World, whose teardown destroys the frames still holding them.
    Recorder& NewRecorder() { return m_Recorders.emplace_back(); }
    // A deque keeps references to existing elements valid when it grows, which the Recorder
    // pointers held by routines depend on.
    std::deque<Recorder> m_Recorders;

    HookProbe& Host(const std::string& name = "Host") { return Scene::CreateObject(name).AddComponent<HookProbe>(); }
};

class RoutineTimingTest : public RoutineTest, public ::testing::WithParamInterface<TimingCase>
{
};

TEST_P(RoutineTimingTest, ResumesInTheExpectedFrames)
{
    const TimingCase& item = GetParam();
    Recorder& recorder = NewRecorder();
    HookProbe& host = Host();
    recorder.Host = &host;
    Time::SetTimeScale(item.TimeScale);
    // Starting from the first Update fixes the start at frame 1, so the expected frames can be
    // given as plain numbers.
    host.Actions["Update"] = [&recorder, &item](HookProbe& self)
    {
        if (Time::FrameCount() == 1)
        {
            // The operation has to exist before the routine starts, because WaitOperation copies
            // the pointer before its first wait.
            if (item.LatencyFrames > 0)
            {
                recorder.Operation = std::make_shared<AsyncOperation>();
                World::Current().AddAsyncOperation(recorder.Operation, item.LatencyFrames);
            }
            recorder.Handle = self.StartRoutine(item.Make(&recorder), item.Name);
        }
        // Update runs before the routine pass of the same frame, so a flag raised here already
        // ends a WaitUntil in frame 3.
        if (Time::FrameCount() == 3)
        {
            recorder.Flag = true;
        }
    };
    StepFrames(14, Step100ms);
    EXPECT_THAT(recorder.Frames, ElementsAreArray(item.Expected));
    EXPECT_EQ(CountOf(LogType::Exception), 0u);
}

std::string TimingName(const ::testing::TestParamInfo<TimingCase>& param)
{
    return param.param.Name;
}

// Every frame is 0.1 s and the start is in frame 1. Half a second is 5 frames and ends in frame 6;
// at half time scale a frame is worth 0.05 s, so it takes 10 and ends in frame 11. A wait of zero
// seconds still lasts until frame 2, but zero frames goes on within frame 1. As a double, 0.1f is
// slightly more than 0.1, and the expected frame 2 requires that this rounding cost no extra
// frame.
INSTANTIATE_TEST_SUITE_P(
    Table, RoutineTimingTest,
    ::testing::Values(TimingCase{"NextFrameThreeTimes", ThreeNextFrames, 1.0f, 0, {2, 3, 4}},
                      TimingCase{"HalfSecond", [](Recorder* r) { return WaitSeconds(r, 0.5); }, 1.0f, 0, {6}},
                      TimingCase{"ZeroSeconds", [](Recorder* r) { return WaitSeconds(r, 0.0); }, 1.0f, 0, {2}},
                      TimingCase{"FloatTenthIsExact", [](Recorder* r) { return WaitSeconds(r, 0.1f); }, 1.0f, 0, {2}},
                      TimingCase{"TwoFrames", [](Recorder* r) { return WaitSomeFrames(r, 2); }, 1.0f, 0, {3}},
                      TimingCase{"ZeroFrames", [](Recorder* r) { return WaitSomeFrames(r, 0); }, 1.0f, 0, {1}},
                      TimingCase{"UntilMadeTrueInUpdate", WaitForFlag, 1.0f, 0, {3}},
                      TimingCase{"NestedChildOneSecond", ParentOfChild, 1.0f, 0, {11}},
                      TimingCase{"HalfTimeScale", [](Recorder* r) { return WaitSeconds(r, 0.5); }, 0.5f, 0, {11}},
                      TimingCase{"OperationLatency1", WaitOperation, 1.0f, 1, {2}},
                      TimingCase{"OperationLatency3", WaitOperation, 1.0f, 3, {4}},
                      TimingCase{"StartedInsideThePass", StartedInsidePass, 1.0f, 0, {3}}),
    TimingName);

Routine LoopWaitingSeconds(Recorder* r, double seconds)
{
    for (;;)
    {
        co_await WaitForSeconds{seconds};
        r->Mark();
    }
}

Routine EndsNextFrame()
{
    co_await NextFrame{};
}

// Marks twice per round. The nested routine ends in frame 2 and the parent goes on in that same
// frame; the zero wait then leads to frame 3, the next nested routine to frame 4 and the next zero
// wait to frame 5.
Routine LoopOverNestedThenZeroWait(Recorder* r)
{
    for (;;)
    {
        Routine child = EndsNextFrame();
        co_await child;
        r->Mark();
        co_await WaitForSeconds{0.0};
        r->Mark();
    }
}

// Waits that are already over when they are made, or that a nested routine's end leads into, still
// resume at most once per frame; a wait that a frame step overshoots resumes in the first frame past it.
TEST_F(RoutineTest, ResumesAtMostOncePerFrameAndAtTheFirstFramePastTheWait)
{
    struct Case
    {
        const char* Name;
        Routine (*Make)(Recorder*);
        double Dt;
        std::vector<std::int64_t> Expected;
    };
    // Frames count from the start as frame 1. With 0.3 s steps, 0.5 s is not reached at 0.3 but is
    // passed at 0.6, giving frame 3 and then 5; with 0.25 s steps the second step meets it
    // exactly.
    const Case cases[] = {
        {"wait shorter than a frame", [](Recorder* r) { return LoopWaitingSeconds(r, 0.05); }, 0.1, {2, 3, 4, 5}},
        {"zero-second waits", [](Recorder* r) { return LoopWaitingSeconds(r, 0.0); }, 0.1, {2, 3, 4, 5}},
        {"nested end then zero wait", LoopOverNestedThenZeroWait, 0.1, {2, 3, 4, 5}},
        {"half second in 0.3 s frames", [](Recorder* r) { return LoopWaitingSeconds(r, 0.5); }, 0.3, {3, 5}},
        {"half second in 0.25 s frames", [](Recorder* r) { return LoopWaitingSeconds(r, 0.5); }, 0.25, {3, 5}},
    };
    for (const Case& c : cases)
    {
        Recorder& recorder = NewRecorder();
        HookProbe& host = Host(c.Name);
        Step(c.Dt);
        const std::int64_t first = Time::FrameCount();
        const RoutineHandle handle = host.StartRoutine(c.Make(&recorder), c.Name);
        StepFrames(4, c.Dt);
        host.StopRoutine(handle);
        for (auto& frame : recorder.Frames)
        {
            // The cases share one world, so the numbers are shifted to make the start frame 1: in
            // the second case first is 6, and a resume in frame 7 becomes 7 - 5 = 2.
            frame -= first - 1;
        }
        EXPECT_THAT(recorder.Frames, ElementsAreArray(c.Expected)) << c.Name;
    }
}

TEST_F(RoutineTest, TimeScaleZeroFreezesWaits)
{
    Recorder& recorder = NewRecorder();
    HookProbe& host = Host();
    Time::SetTimeScale(0.0f);
    (void)host.StartRoutine(WaitSeconds(&recorder, 0.1), "frozen");
    // Frames are still counted at time scale zero, but no scaled time passes, so the 0.1 s wait
    // needs the whole of frame 21.
    StepFrames(20, Step100ms);
    EXPECT_TRUE(recorder.Frames.empty());
    Time::SetTimeScale(1.0f);
    StepFrames(1, Step100ms);
    EXPECT_THAT(recorder.Frames, ElementsAre(21));
}

// The label is taken by value so that it is copied into the coroutine frame; a reference to a
// temporary would dangle after the first suspension.
Routine Suspended(Recorder* r, std::string label)
{
    FrameProbe probe{r, label};
    for (;;)
    {
        co_await NextFrame{};
        r->Mark();
    }
}

Routine StopsItself(Recorder* r)
{
    FrameProbe probe{r, "self"};
    // This wait lets StartRoutine return first, so the test has stored the handle before the stop
    // call reads it.
    co_await NextFrame{};
    r->Host->StopRoutine(r->Handle);
    r->Events.push_back("runs on to its suspension");
    co_await NextFrame{};
    r->Events.push_back("never");
}

Routine WaitingChild(Recorder* r)
{
    FrameProbe probe{r, "child"};
    co_await WaitForSeconds{100.0};
}

Routine ParentOfWaitingChild(Recorder* r)
{
    FrameProbe probe{r, "parent"};
    // Locals are destroyed in reverse order, so the child's frame goes before the probe declared
    // above it writes its line.
    Routine child = WaitingChild(r);
    co_await child;
    r->Events.push_back("never");
}

TEST_F(RoutineTest, StoppedRoutinesNeverResumeAndDestroyTheirFramesAtOnce)
{
    Recorder& recorder = NewRecorder();
    HookProbe& host = Host();
    recorder.Host = &host;

    // Suspended: destroyed inside the stop call.
    RoutineHandle handle = host.StartRoutine(Suspended(&recorder, "suspended"), "suspended");
    Step(Step100ms);
    host.StopRoutine(handle);
    EXPECT_THAT(recorder.Events, ElementsAre("suspended destroyed in 1"));
    EXPECT_FALSE(handle.IsRunning());

    // Stopping itself: runs on to its next suspension, then the frame goes instead of suspending.
    recorder.Events.clear();
    recorder.Handle = host.StartRoutine(StopsItself(&recorder), "self");
    Step(Step100ms);
    EXPECT_THAT(recorder.Events, ElementsAre("runs on to its suspension", "self destroyed in 2"));

    // Stopping the parent of a waiting child: both frames, innermost first.
    recorder.Events.clear();
    handle = host.StartRoutine(ParentOfWaitingChild(&recorder), "parent");
    Step(Step100ms);
    host.StopAllRoutines();
    EXPECT_THAT(recorder.Events, ElementsAre("child destroyed in 3", "parent destroyed in 3"));

    // A stale handle never reaches a newer routine.
    recorder.Frames.clear();
    RoutineHandle fresh = host.StartRoutine(Suspended(&recorder, "fresh"), "fresh");
    // This handle still refers to the stopped parent, so the call must leave the new routine
    // alone.
    host.StopRoutine(handle);
    HookProbe& other = Host("Other");
    other.StopRoutine(fresh);
    Step(Step100ms);
    EXPECT_TRUE(fresh.IsRunning());
    EXPECT_THAT(recorder.Frames, ElementsAre(4));
    EXPECT_FALSE(RoutineHandle{}.IsRunning());
}

TEST_F(RoutineTest, OwnerStateDecidesWhetherRoutinesGoOn)
{
    HookLog log;
    Recorder& disabled = NewRecorder();
    Recorder& deactivated = NewRecorder();
    Recorder& destroyed = NewRecorder();
    HookProbe& disabledHost = Host("Disabled");
    HookProbe& deactivatedHost = Host("Deactivated");
    HookProbe& destroyedHost = Host("Destroyed");
    (void)disabledHost.StartRoutine(Suspended(&disabled, "disabled"), "a");
    (void)deactivatedHost.StartRoutine(Suspended(&deactivated, "deactivated"), "b");
    (void)destroyedHost.StartRoutine(Suspended(&destroyed, "destroyed"), "c");
    deactivatedHost.Actions["OnDisable"] = [&deactivated](HookProbe&) { deactivated.Events.push_back("OnDisable"); };
    destroyedHost.Actions["OnDisable"] = [&destroyed](HookProbe&) { destroyed.Events.push_back("OnDisable"); };
    destroyedHost.Actions["OnDestroy"] = [&destroyed](HookProbe&) { destroyed.Events.push_back("OnDestroy"); };
    Step(Step100ms);

    // Three ways to switch off an owner, with different results: disabling the component leaves
    // its routine running, deactivating the object ends it inside the call, right after OnDisable,
    // and destroying the object takes effect in the flush of frame 2, where the routine goes
    // between OnDisable and OnDestroy.
    disabledHost.SetEnabled(false);
    deactivatedHost.GetSceneObject().SetActive(false);
    Destroy(destroyedHost.GetSceneObject());
    EXPECT_THAT(deactivated.Events, ElementsAre("OnDisable", "deactivated destroyed in 1"));
    Step(Step100ms);
    deactivatedHost.GetSceneObject().SetActive(true);
    Step(Step100ms);

    EXPECT_THAT(disabled.Frames, ElementsAre(1, 2, 3)) << "a disabled component's routines keep running";
    EXPECT_THAT(deactivated.Frames, ElementsAre(1)) << "routines do not come back on reactivation";
    EXPECT_THAT(destroyed.Frames, ElementsAre(1, 2)) << "runs until the flush of the frame it was destroyed in";
    EXPECT_THAT(destroyed.Events, ElementsAre("OnDisable", "destroyed destroyed in 2", "OnDestroy"));
}

TEST_F(RoutineTest, StartOnAnInactiveObjectIsRefused)
{
    Recorder& recorder = NewRecorder();
    HookProbe& host = Host();
    host.GetSceneObject().SetActive(false);
    // The Routine object is made but never started, so its probe is never built and no destroyed
    // line appears.
    RoutineHandle handle = host.StartRoutine(Suspended(&recorder, "refused"), "refused");
    EXPECT_TRUE(handle.IsEmpty());
    EXPECT_FALSE(handle.IsRunning());
    EXPECT_TRUE(recorder.Events.empty()) << "the body never ran";
    EXPECT_EQ(CountContaining(LogType::Warning, "refused"), 1u);
    host.GetSceneObject().SetActive(true);
    StepFrames(2, Step100ms);
    EXPECT_TRUE(recorder.Frames.empty());
}

Routine Throws(Recorder* r)
{
    co_await NextFrame{};
    r->Mark();
    throw std::runtime_error("routine failed");
}

Routine CatchesChild(Recorder* r)
{
    // C++ does not allow co_await in a catch handler, so the handler only stores the exception and
    // the routine goes on, with its next wait, after it.
    std::exception_ptr caught;
    try
    {
        Routine child = Throws(r);
        co_await child;
    }
    catch (...)
    {
        caught = std::current_exception();
    }
    if (caught)
    {
        r->Events.push_back("caught");
    }
    co_await NextFrame{};
    r->Events.push_back("parent continues");
}

Routine DoesNotCatchChild(Recorder* r)
{
    Routine child = Throws(r);
    co_await child;
    r->Events.push_back("never");
}

TEST_F(RoutineTest, ExceptionsEndOnlyTheirRoutine)
{
    Recorder& thrower = NewRecorder();
    Recorder& bystander = NewRecorder();
    Recorder& catcher = NewRecorder();
    Recorder& uncaught = NewRecorder();
    HookProbe& host = Host();
    RoutineHandle failing = host.StartRoutine(Throws(&thrower), "Failing");
    (void)host.StartRoutine(Suspended(&bystander, "bystander"), "Bystander");
    (void)host.StartRoutine(CatchesChild(&catcher), "Catcher");
    (void)host.StartRoutine(DoesNotCatchChild(&uncaught), "Uncaught");
    StepFrames(3, Step100ms);

    EXPECT_FALSE(failing.IsRunning());
    EXPECT_THAT(bystander.Frames, ElementsAre(1, 2, 3));
    EXPECT_THAT(catcher.Events, ElementsAre("caught", "parent continues"));
    EXPECT_TRUE(uncaught.Events.empty());
    // One for Failing and one for Uncaught. The exception Catcher handled is not logged, and the
    // one that passed through a child is logged once, under the outer routine's name.
    EXPECT_EQ(CountOf(LogType::Exception), 2u);
    EXPECT_EQ(CountContaining(LogType::Exception, "routine Failing of HookProbe on /Host"), 1u);
    EXPECT_EQ(CountContaining(LogType::Exception, "routine Uncaught of HookProbe on /Host"), 1u);
}

// A plain object (not a component) whose routine is hosted by a component, as the client's main
// thread hosts the routines of world objects.
struct Walker
{
    int Steps = 0;
    // Each step is followed by a wait, so the walk ends one frame after its third step: with steps
    // in frames 2, 3 and 4 it ends in frame 5.
    Routine Walk(std::shared_ptr<AsyncOperation> gate)
    {
        co_await gate;
        for (int i = 0; i < 3; ++i)
        {
            ++Steps;
            co_await NextFrame{};
        }
    }
};

Routine WalkTwice(Walker* walker, std::shared_ptr<AsyncOperation> gate, Recorder* r)
{
    Routine first = walker->Walk(gate);
    co_await first;
    r->Mark();
    Routine second = walker->Walk(gate);
    co_await second;
    r->Mark();
}

TEST_F(RoutineTest, HostedRoutinesOfOtherObjectsChainThroughOperationsAndRoutines)
{
    // Static so that it outlives any routine frame that still points to it; the reset is needed
    // because it keeps its count if the test is repeated in one process.
    static Walker s_Walker;
    s_Walker.Steps = 0;
    Recorder& recorder = NewRecorder();
    HookProbe& host = Host("MainThread");
    auto gate = std::make_shared<AsyncOperation>();
    GetWorld().AddAsyncOperation(gate, 2);
    RoutineHandle chain = host.StartRoutine(WalkTwice(&s_Walker, gate, &recorder), "walk");
    RoutineHandle waiter;
    {
        Recorder* r = &recorder;
        // The lambda takes its data as parameters, which are copied into the coroutine frame.
        // Captures would live in the lambda object, which is gone once this statement ends, while
        // the routine is still waiting.
        waiter = host.StartRoutine(
            [](RoutineHandle target, Recorder* rec) -> Routine
            {
                co_await WaitFor{target};
                rec->Events.push_back("chain ended in " + std::to_string(Time::FrameCount()));
            }(chain, r),
            "waiter");
    }
    StepFrames(10, Step100ms);
    EXPECT_EQ(s_Walker.Steps, 6);
    // Gate done in frame 2; three steps end in frame 5, where the second walk starts at once (the gate
    // is already done) and ends in frame 8.
    EXPECT_THAT(recorder.Frames, ElementsAre(5, 8));
    EXPECT_THAT(recorder.Events, ElementsAre("chain ended in 8"));
    EXPECT_FALSE(chain.IsRunning());
    EXPECT_FALSE(waiter.IsRunning());
}
} // namespace
} // namespace Stage
