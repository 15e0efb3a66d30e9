/*
 * Drives a world one frame at a time and checks what happens in which frame and in what order.
 * Tests give actions to hook probes, post work to the dispatcher or start a routine, then call
 * Step and compare what was recorded with a fixed list. Log lines read as frame number, hook and
 * label, so an expectation pins the frame as well as the order. A table of cases follows probes
 * that are added or activated at different moments. The last test builds its own world, because it
 * checks construction and destruction themselves.
 */
#include "stage/app/Application.h"
#include "stage/core/Dispatcher.h"
#include "stage/core/World.h"
#include "stage/routine/AsyncOperation.h"
#include "stage/scene/Scene.h"
#include "stage/time/Time.h"
#include "testsupport/stage/HookProbe.h"
#include "testsupport/stage/WorldFixture.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <ostream>

namespace Stage
{
namespace
{
using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using Testing::HookLog;
using Testing::HookProbe;

class FrameTest : public Testing::WorldFixture
{
};

// Picks the lines that end in a space and the object's name and cuts that ending off. For "1 Start
// P" and "P" the compare begins at 9 - 1 - 1 = 7, finds " P" and keeps "1 Start".
std::vector<std::string> LinesOf(const HookLog& log, const std::string& object)
{
    std::vector<std::string> out;
    for (const std::string& line : log.Lines)
    {
        // The size test comes first because the subtraction is unsigned and would wrap for a line
        // no longer than the name.
        if (line.size() > object.size() &&
            line.compare(line.size() - object.size() - 1, std::string::npos, " " + object) == 0)
        {
            out.push_back(line.substr(0, line.size() - object.size() - 1));
        }
    }
    return out;
}

// The coroutine keeps the bare pointer across its suspension, so the vector must still exist when
// the routine resumes.
Routine RecordAfterNextFrame(std::vector<std::string>* order)
{
    co_await NextFrame{};
    order->push_back("routine");
}

// Everything that can run in a frame writes its name into one vector, so a single step shows the
// whole order.
TEST_F(FrameTest, PhasesRunInOrder)
{
    std::vector<std::string> order;
    const std::pair<FramePhase, const char*> phases[] = {
        {FramePhase::Begin, "begin"},
        {FramePhase::PointerEvents, "pointer"},
        {FramePhase::Simulation, "simulation"},
        {FramePhase::CanvasLayout, "layout"},
        {FramePhase::End, "end"},
    };
    for (const auto& [phase, name] : phases)
    {
        std::string label = name;
        // Both captures are copies: the callback runs in Step, long after this loop and its label
        // are gone.
        GetWorld().AddPhaseCallback(phase,
                                    [&order, label, phase = phase]
                                    {
                                        EXPECT_EQ(World::Current().CurrentPhase(), phase);
                                        order.push_back(label);
                                    });
    }
    // The observer is called after the End phase callback and already sees the count of the frame
    // that just ran.
    GetWorld().AddFrameObserver(
        [&order](const FrameView& view)
        {
            EXPECT_EQ(view.FrameCount, 1);
            order.push_back("observer");
        });
    // Posted before the step, so it runs in the drain of frame 1, which falls between the Begin
    // and PointerEvents callbacks.
    Dispatcher::Post([&order] { order.push_back("drain"); });
    auto operation = std::make_shared<AsyncOperation>();
    operation->Completed.Add([&order](AsyncOperation&) { order.push_back("async"); });
    GetWorld().AddAsyncOperation(operation, 1);

    auto& probe = Scene::CreateObject("A").AddComponent<HookProbe>();
    probe.Actions["Start"] = [&order](HookProbe&) { order.push_back("start"); };
    probe.Actions["Update"] = [&order](HookProbe& self)
    {
        order.push_back("update");
        // Destroying the object in its own Update does not cut the frame short for it: LateUpdate
        // still runs, and OnDestroy comes after the layout phase.
        Destroy(self.GetSceneObject());
    };
    probe.Actions["LateUpdate"] = [&order](HookProbe&) { order.push_back("late"); };
    probe.Actions["OnDestroy"] = [&order](HookProbe&) { order.push_back("flush"); };
    (void)probe.StartRoutine(RecordAfterNextFrame(&order), "record");

    Step();
    // The routine resumes after Update, yet before the Simulation callback and LateUpdate. Moving
    // any of these steps within the frame changes this list.
    EXPECT_THAT(order, ElementsAre("begin", "drain", "pointer", "async", "start", "update", "routine", "simulation",
                                   "late", "layout", "flush", "end", "observer"));
    EXPECT_EQ(Scene::FindRootObject("A"), nullptr);
}

struct StartCase
{
    const char* Name;
    // Arranges the probe named "P"; the test then runs three frames.
    std::function<void()> Arrange;
    // The lines that LinesOf should return for "P", such as "1 Awake", with the frame number in
    // front and the name removed.
    std::vector<std::string> Expected;
};

// Failures print the case by its name, not by its bytes.
void PrintTo(const StartCase& item, std::ostream* out)
{
    *out << item.Name;
}

class StartTimingTest : public FrameTest, public ::testing::WithParamInterface<StartCase>
{
};

TEST_P(StartTimingTest, HooksComeInTheirFrames)
{
    // The log has to exist before Arrange, since hooks can fire while the scene is being arranged.
    // Those lines carry frame 0, as in DeactivatedBeforeFirstFrame.
    HookLog log;
    GetParam().Arrange();
    StepFrames(3);
    // The full log is printed on failure, because the filtered lines leave out what other probes
    // such as "Driver" did.
    EXPECT_THAT(LinesOf(log, "P"), ElementsAreArray(GetParam().Expected)) << ::testing::PrintToString(log.Lines);
}

std::string CaseName(const ::testing::TestParamInfo<StartCase>& param)
{
    return param.param.Name;
}

// Awake and OnEnable run at once, inside frame 1. Start has to wait for frame 2, because the
// starts of frame 1 come before its updates.
void AddProbeDuringUpdateOfFrame1()
{
    auto& driver = Scene::CreateObject("Driver").AddComponent<HookProbe>();
    driver.Actions["Update"] = [](HookProbe&)
    {
        // Without the frame test a new "P" would be created in each of the three frames.
        if (Time::FrameCount() == 1)
        {
            Scene::CreateObject("P").AddComponent<HookProbe>();
        }
    };
}

INSTANTIATE_TEST_SUITE_P(
    Cases, StartTimingTest,
    ::testing::Values(StartCase{"AddedDuringUpdate",
                                AddProbeDuringUpdateOfFrame1,
                                {"1 Awake", "1 OnEnable", "2 Start", "2 Update", "2 LateUpdate", "3 Update",
                                 "3 LateUpdate"}},
                      StartCase{"AddedDuringDrain",
                                [] { Dispatcher::Post([] { Scene::CreateObject("P").AddComponent<HookProbe>(); }); },
                                {"1 Awake", "1 OnEnable", "1 Start", "1 Update", "1 LateUpdate", "2 Update",
                                 "2 LateUpdate", "3 Update", "3 LateUpdate"}},
                      StartCase{"AddedInactiveActivatedInFrame3",
                                []
                                {
                                    SceneObject& object = Scene::CreateObject("P");
                                    // The object is inactive before the component is added, so
                                    // Awake is held back as well and no line with frame 0 is
                                    // expected.
                                    object.SetActive(false);
                                    object.AddComponent<HookProbe>();
                                    Ref<SceneObject> ref(&object);
                                    auto& driver = Scene::CreateObject("Driver").AddComponent<HookProbe>();
                                    driver.Actions["Update"] = [ref](HookProbe&)
                                    {
                                        if (Time::FrameCount() == 2)
                                        {
                                            // Frame 2 has already drained when its updates run, so
                                            // this action waits for the drain of frame 3. That is
                                            // still ahead of the start step, which is why all five
                                            // hooks carry a 3.
                                            Dispatcher::Post([ref] { ref->SetActive(true); });
                                        }
                                    };
                                },
                                {"3 Awake", "3 OnEnable", "3 Start", "3 Update", "3 LateUpdate"}},
                      StartCase{"DeactivatedBeforeFirstFrame",
                                []
                                {
                                    SceneObject& object = Scene::CreateObject("P");
                                    object.AddComponent<HookProbe>();
                                    // The probe was awake and enabled at frame 0, so it gets
                                    // OnDisable, but Start never comes in the three frames because
                                    // it is inactive when they run.
                                    object.SetActive(false);
                                },
                                {"0 Awake", "0 OnEnable", "0 OnDisable"}},
                      StartCase{"ActiveChildOfInactiveParentWakesWithIt",
                                []
                                {
                                    SceneObject& parent = Scene::CreateObject("Parent");
                                    parent.SetActive(false);
                                    SceneObject& child = Scene::CreateObject("P");
                                    // The child is active itself but sits under an inactive parent
                                    // when the probe is added, so its Awake waits for the parent.
                                    child.GetTransform().SetParent(&parent.GetTransform(), false);
                                    child.AddComponent<HookProbe>();
                                    // Activating the parent in the drain of frame 1 wakes the
                                    // child early enough to start and update in that same frame.
                                    Dispatcher::Post([ref = Ref<SceneObject>(&parent)] { ref->SetActive(true); });
                                },
                                {"1 Awake", "1 OnEnable", "1 Start", "1 Update", "1 LateUpdate", "2 Update",
                                 "2 LateUpdate", "3 Update", "3 LateUpdate"}}),
    CaseName);

class StartCounter : public Component
{
public:
    // Static, so it is shared by all instances and survives a test; the test sets it to zero
    // before it counts.
    static inline int s_Started = 0;
    void Start() override { ++s_Started; }
};

// A frame runs at most 10000 starts. Of 10005 components, 10000 start in the first step with one
// error logged, and the remaining 5 start in the second, which adds no error.
TEST_F(FrameTest, StartsPastTheCapWaitForTheNextFrame)
{
    StartCounter::s_Started = 0;
    SceneObject& holder = Scene::CreateObject("Holder");
    for (int i = 0; i < 10005; ++i)
    {
        holder.AddComponent<StartCounter>();
    }
    Step();
    EXPECT_EQ(StartCounter::s_Started, 10000);
    EXPECT_EQ(CountOf(LogType::Error), 1u);
    Step();
    EXPECT_EQ(StartCounter::s_Started, 10005);
    EXPECT_EQ(CountOf(LogType::Error), 1u);
}

// Start runs in the step and not inside AddComponent, so a caller can set fields in between. The
// log line shows the label as it was when Start ran.
TEST_F(FrameTest, StartSeesValuesWrittenRightAfterAddComponent)
{
    auto& probe = Scene::CreateObject("A").AddComponent<HookProbe>();
    probe.Label = "written";
    HookLog log;
    Step();
    EXPECT_THAT(log.Only({"Start"}), ElementsAre("1 Start written"));
}

TEST_F(FrameTest, ExceptionInUpdateIsLoggedAndTheNextComponentStillUpdates)
{
    HookLog log;
    auto& thrower = Scene::CreateObject("Thrower").AddComponent<HookProbe>();
    thrower.Actions["Update"] = [](HookProbe&) { throw std::runtime_error("boom"); };
    Scene::CreateObject("Next").AddComponent<HookProbe>();
    Step();
    // Both lines carry frame 1: the probe logs its hook even though the action throws, and the
    // exception does not keep the next component from its update.
    EXPECT_THAT(log.Only({"Update"}), ElementsAre("1 Update Thrower", "1 Update Next"));
    const auto messages = Messages();
    ASSERT_EQ(CountOf(LogType::Exception), 1u);
    for (const ConsoleMessage& message : messages)
    {
        if (message.Type == LogType::Exception)
        {
            EXPECT_EQ(message.Message, "runtime_error: boom");
            // The stack text names the hook, the component type and the object's path, which is
            // how a logged exception leads back to its source.
            EXPECT_EQ(message.StackTrace, "Update of HookProbe on /Thrower");
        }
    }
    Step();
    EXPECT_EQ(CountOf(LogType::Exception), 2u) << "the component stays and throws again";
}

// Calls made between steps are stamped with the frame that ran last, hence "1 OnDisable" and "2
// OnEnable". Frame 2 leaves no update, and enabling again does not bring a second Start.
TEST_F(FrameTest, DisabledComponentGetsNoUpdateAndOnDisableOnce)
{
    auto& probe = Scene::CreateObject("A").AddComponent<HookProbe>();
    HookLog log;
    Step();
    probe.SetEnabled(false);
    probe.SetEnabled(false);
    Step();
    probe.SetEnabled(true);
    Step();
    EXPECT_THAT(log.Lines, ElementsAre("1 Start A", "1 Update A", "1 LateUpdate A", "1 OnDisable A", "2 OnEnable A",
                                       "3 Update A", "3 LateUpdate A"));
}

TEST_F(FrameTest, TimeAdvancesWithScaledAndUnscaledSteps)
{
    EXPECT_EQ(Time::FrameCount(), 0);
    Step(0.5);
    EXPECT_EQ(Time::FrameCount(), 1);
    EXPECT_DOUBLE_EQ(Time::GameTimeAsDouble(), 0.5);
    Time::SetTimeScale(0.5f);
    EXPECT_FLOAT_EQ(Time::DeltaTime(), 0.5f) << "a new scale applies from the next frame";
    Step(0.5);
    EXPECT_FLOAT_EQ(Time::DeltaTime(), 0.25f);
    EXPECT_FLOAT_EQ(Time::UnscaledDeltaTime(), 0.5f);
    EXPECT_DOUBLE_EQ(Time::GameTimeAsDouble(), 0.75);
    EXPECT_DOUBLE_EQ(Time::UnscaledTimeAsDouble(), 1.0);
    Time::SetTimeScale(-3.0f);
    Step(0.5);
    EXPECT_FLOAT_EQ(Time::DeltaTime(), 0.0f);
    EXPECT_DOUBLE_EQ(Time::GameTimeAsDouble(), 0.75);
}

// The frame count adds up over the calls: 5 until the predicate holds, 3 more until the cap gives
// false, then 1.0 / 0.25 = 4 more, which makes 12.
TEST_F(FrameTest, StepUntilStopsAtThePredicateOrTheCap)
{
    EXPECT_TRUE(StepUntil([] { return Time::FrameCount() == 5; }, 10));
    EXPECT_EQ(Time::FrameCount(), 5);
    EXPECT_FALSE(StepUntil([] { return false; }, 3));
    EXPECT_EQ(Time::FrameCount(), 8);
    GetWorld().StepFor(1.0, 0.25);
    EXPECT_EQ(Time::FrameCount(), 12);
}

TEST_F(FrameTest, QuitSequenceRunsAtTheEndOfTheFrame)
{
    HookLog log;
    auto& a = Scene::CreateObject("A").AddComponent<HookProbe>();
    SceneObject& b = Scene::CreateObject("B");
    b.GetTransform().SetParent(&a.GetTransform(), false);
    b.AddComponent<HookProbe>();
    Step();
    log.Clear();
    // Set after the first step so that the quit falls in frame 2. The hooks of frame 1 have been
    // cleared from the log by then.
    a.Actions["Update"] = [](HookProbe&) { Application::Quit(); };
    Step();
    EXPECT_TRUE(GetWorld().IsQuitRequested());
    EXPECT_TRUE(GetWorld().HasQuit());
    // The hooks go in three passes over the tree. OnApplicationQuit and OnDisable reach the parent
    // A first, while OnDestroy takes the child B before its parent.
    EXPECT_THAT(log.Only({"OnApplicationQuit", "OnDisable", "OnDestroy"}),
                ElementsAre("2 OnApplicationQuit A", "2 OnApplicationQuit B", "2 OnDisable A", "2 OnDisable B",
                            "2 OnDestroy B", "2 OnDestroy A"));
    EXPECT_TRUE(Scene::GetRootObjects().empty());
    log.Clear();
    Step();
    EXPECT_EQ(Time::FrameCount(), 2) << "no frame runs after the quit sequence";
}

TEST(WorldLifetime, OnlyOneWorldAtATimeAndDestructionRunsTheQuitSequence)
{
    // Declared outside the block so that it outlives the world and can record the hooks that the
    // world's destructor causes.
    HookLog log;
    {
        WorldOptions options;
        options.EchoConsole = false;
        World world(options);
        // The refused second world must leave the first one usable, as the next line creates an
        // object in it.
        EXPECT_THROW(World second, std::logic_error);
        Scene::CreateObject("A").AddComponent<HookProbe>();
    }
    EXPECT_EQ(World::CurrentOrNull(), nullptr);
    // No frame ever ran, so even the quit hooks carry frame 0.
    EXPECT_THAT(log.Lines,
                ElementsAre("0 Awake A", "0 OnEnable A", "0 OnApplicationQuit A", "0 OnDisable A", "0 OnDestroy A"));
}
} // namespace
} // namespace Stage
