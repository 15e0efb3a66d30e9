/*
 * Drives script coroutines frame by frame and reads their progress from Lua globals. A screen
 * named Co starts a body through its Begin method; most bodies note their progress in a global,
 * and the tests advance frames and check how far they got. The runner keeps a record of a
 * coroutine until it has ended or been stopped, so the tests also look at that record. Waits are
 * measured against the frame lengths passed to Step.
 */
#include "script/coroutine/LuaSystemAPI_Scripts.h"
#include "script/tests/executor/ScreenFixture.h"

#include <algorithm>

namespace Brannock::LuaSystem::Testing
{
namespace
{
class LuaCoroutineTests : public ScreenFixture
{
protected:
    // A screen "Co" whose Begin(body) starts `body` as its coroutine, kept in the global `handle`.
    int OpenWith(const std::string& functions)
    {
        // afterStart copies steps right after StartCoroutine returns, which shows how far the body
        // ran within the start itself.
        Load({{"Co",
               "function Co:Begin(name) handle = self:StartCoroutine(_G[name]); afterStart = steps end\n" + functions,
               ""}});
        const int id = m_Executor->AddScript("Co", nullptr, false);
        EXPECT_NE(id, -1);
        return id;
    }
};

TEST_F(LuaCoroutineTests, NilYieldsResumeOncePerFrameAndTheRecordGoesFourFramesLater)
{
    const int id = OpenWith("steps = 0\n"
                            "function body() steps = 1; Coroutine.Yield(nil); steps = 2; Coroutine.Yield();"
                            " steps = 3; coroutine.yield(nil); steps = 4 end");
    Call(id, "Begin", "body");
    auto handle = Global<LuaCoroutine>("handle");
    ASSERT_NE(handle, nullptr);
    EXPECT_EQ(Number("afterStart"), 1);
    // Yielding nil, yielding nothing and Lua's own coroutine.yield each wait one frame. The third
    // frame runs the body to its end, and the fourth only finds it finished and drops the record,
    // so steps stays at 4.
    const int expected[] = {2, 3, 4, 4};
    for (const int steps : expected)
    {
        EXPECT_TRUE(m_Runner->IsRecorded(handle));
        Step();
        EXPECT_EQ(Number("steps"), steps);
    }
    // The final resume returned nil, which waits one frame like a yield; then the dead test ends it.
    EXPECT_FALSE(m_Runner->IsRecorded(handle));
    EXPECT_EQ(m_Runner->Count(), 0u);
}

TEST_F(LuaCoroutineTests, WaitsAndValuesDecideWhenTheCoroutineGoesOn)
{
    const int id =
        OpenWith("steps = 0\n"
                 "function halfSecond() steps = 1; Coroutine.Yield(Coroutine.WaitForSeconds(0.5)); steps = 2;"
                 " Coroutine.Yield(nil) end\n"
                 "function number() steps = 1; Coroutine.Yield(1); steps = 2; Coroutine.Yield('x');"
                 " steps = 3; Coroutine.Yield({}); steps = 4; Coroutine.Yield(nil); steps = 5 end\n"
                 "function waitOne() Coroutine.Yield(Coroutine.WaitForSeconds(1)) end\n"
                 "function nested() steps = 1; Coroutine.Yield(waitOne); steps = 2 end\n");
    Call(id, "Begin", "halfSecond");
    // Four frames make 0.4 seconds, short of the wait; the fifth reaches 0.5.
    StepFrames(4, 0.1);
    EXPECT_EQ(Number("steps"), 1) << "resumed before half a second";
    Step(0.1);
    EXPECT_EQ(Number("steps"), 2);

    // This body gets through three yields inside the start, to step 4, and only the nil after them
    // makes it wait for a frame.
    Call(id, "Begin", "number");
    EXPECT_EQ(Number("afterStart"), 4) << "a yielded number, text or table resumes within the same frame";
    Step();
    EXPECT_EQ(Number("steps"), 5);

    // A yielded function runs as a coroutine of its own, and the parent waits for it: 0.9 seconds
    // are too few for its one-second wait, 1.1 are enough.
    Call(id, "Begin", "nested");
    StepFrames(9, 0.1);
    EXPECT_EQ(Number("steps"), 1) << "the parent went on before its nested coroutine ended";
    StepFrames(2, 0.1);
    EXPECT_EQ(Number("steps"), 2);
}

TEST_F(LuaCoroutineTests, AStaleHandleDoesNotStopTheCoroutineThatReusedItsID)
{
    const int id = OpenWith("count = 0\n"
                            "function short() Coroutine.Yield(nil) end\n"
                            "function forever() while true do count = count + 1; Coroutine.Yield(nil) end end\n"
                            "function Co:Stop(h) self:StopCoroutine(h) end\n"
                            "function Co:StopPlain(h) self.StopCoroutine(h) end\n");
    Call(id, "Begin", "short");
    auto first = Global<LuaCoroutine>("handle");
    Run("first = handle");
    StepFrames(3);
    ASSERT_FALSE(m_Runner->IsRecorded(first));

    Call(id, "Begin", "forever");
    auto second = Global<LuaCoroutine>("handle");
    // The case depends on this: both handles carry the same ID, so a stop that looked at the ID
    // alone would hit the wrong coroutine.
    ASSERT_EQ(second->ID(), first->ID()) << "the given-back id is handed out again";
    Run("second = handle");

    Run("__G_Script[" + std::to_string(id) + "]:Stop(first)");
    StepFrames(2);
    EXPECT_TRUE(m_Runner->IsRecorded(second));
    // One run at the start and one in each of two frames; the stale stop changed nothing.
    EXPECT_EQ(Number("count"), 3);

    // StopPlain calls with a dot and so passes no self; both ways of calling have to work.
    Run("__G_Script[" + std::to_string(id) + "]:StopPlain(second)");
    StepFrames(3);
    EXPECT_FALSE(m_Runner->IsRecorded(second));
    EXPECT_EQ(Number("count"), 3) << "a stopped coroutine never runs again";
}

TEST_F(LuaCoroutineTests, ACoroutineStoppedFromInsideItselfRunsNoFurther)
{
    struct Case
    {
        const char* Body;
        const char* Stop;
    };
    // After the stop the coroutine (or its nested one) yields what would resume it in the same frame.
    const Case cases[] = {
        {"number", "self:StopCoroutine(handle)"},
        {"nested", "self:StopCoroutine(handle)"},
        {"innerStops", "self:StopCoroutine(handle)"},
        {"number", "self:Destroy()"},
    };
    for (const Case& each : cases)
    {
        // halt goes back to the screen through sid, since the bodies are plain functions without
        // self.
        const int id =
            OpenWith("steps = 0\n"
                     "function Co:Halt() " +
                     std::string(each.Stop) +
                     " end\n"
                     "function halt() __G_Script[sid]:Halt() end\n"
                     "function number() steps = 1; Coroutine.Yield(nil); halt(); Coroutine.Yield(1); steps = 2 end\n"
                     "function nested() steps = 1; Coroutine.Yield(nil); halt();"
                     " Coroutine.Yield(function() steps = 3 end); steps = 2 end\n"
                     "function innerStops() steps = 1; Coroutine.Yield(nil);"
                     " Coroutine.Yield(function() halt(); Coroutine.Yield(1); steps = 3 end); steps = 2 end\n");
        Run("sid = " + std::to_string(id));
        Call(id, "Begin", each.Body);
        StepFrames(3);
        // A 2 would mean that the stopped body went on, a 3 that its nested function did.
        EXPECT_EQ(Number("steps"), 1) << each.Body << " / " << each.Stop;
        EXPECT_EQ(m_Runner->Count(), 0u);
        m_Executor->RemoveAllScripts();
    }
}

TEST_F(LuaCoroutineTests, AScriptErrorEndsTheCoroutineWithTheScreenName)
{
    const int id = OpenWith("function broken() Coroutine.Yield(nil); error('boom') end\n"
                            "function Co:Stop(h) self:StopCoroutine(h) end\n");
    Call(id, "Begin", "broken");
    auto handle = Global<LuaCoroutine>("handle");
    Step();
    EXPECT_FALSE(m_Runner->IsRecorded(handle));
    EXPECT_EQ(CountContaining(Stage::LogType::Error, "Execute coroutine or script Co failed. Message:"), 1u)
        << ConsoleText();
    EXPECT_EQ(CountContaining(Stage::LogType::Error, "boom"), 1u);
    // Stopping a coroutine that has already ended has to pass without effect.
    Run("__G_Script[" + std::to_string(id) + "]:Stop(handle)");
    EXPECT_EQ(m_Runner->Count(), 0u);
}

TEST_F(LuaCoroutineTests, ClosingTheScreenStopsItsWaitingCoroutinesForGood)
{
    const int id =
        OpenWith("steps = 0\n"
                 "function waiting() steps = 1; Coroutine.Yield(Coroutine.WaitForSeconds(0.5)); steps = 2 end\n"
                 "function Co:Close() self:Destroy() end\n");
    Call(id, "Begin", "waiting");
    Run("savedHandle = handle");
    Call(id, "Close");
    EXPECT_FALSE(m_Executor->IsLive(id));
    EXPECT_EQ(m_Runner->Count(), 0u);
    // Ten frames cover a full second, twice the wait that was pending.
    StepFrames(10, 0.1);
    EXPECT_EQ(Number("steps"), 1);
    // A screen that is gone starts nothing.
    EXPECT_EQ(API::LuaSystemAPI_Scripts::StartCoroutine(id, {}), nullptr);

    // A coroutine whose first step closes its own screen ends with it.
    const int other = m_Executor->AddScript("Co", nullptr, false);
    // closing runs inside StartCoroutine, so the screen is gone before Begin gets a result back.
    Run("function closing() steps = 3; __G_Script[" + std::to_string(other) +
        "]:Destroy(); Coroutine.Yield(nil); steps = 4 end");
    Call(other, "Begin", "closing");
    EXPECT_FALSE(m_Executor->IsLive(other));
    EXPECT_EQ(m_Runner->Count(), 0u);
    StepFrames(3);
    EXPECT_EQ(Number("steps"), 3);
}

TEST_F(LuaCoroutineTests, AWaitingCoroutineKeepsTheHeapWithinAMegabyteWithoutAForcedCollection)
{
    // Each frame the waiting coroutine leaves a new empty table in an upvalue: the write barrier marks
    // every such table in the running cycle, which costs the collector more than the table's size.
    struct Case
    {
        const char* Body;
        const char* Waits;
    };
    const Case cases[] = {
        {"frame", "a frame (nil)"},
        {"seconds", "a timed wait"},
    };
    for (const Case& each : cases)
    {
        const int id = OpenWith("local last = {}\n"
                                "function frame() while true do last = {}; Coroutine.Yield(nil) end end\n"
                                "function seconds() while true do last = {};"
                                " Coroutine.Yield(Coroutine.WaitForSeconds(0.01)) end end\n");
        Call(id, "Begin", each.Body);
        // LUA_GCCOUNT only reads the heap size in KiB; the loop never asks for a collection.
        const int startKiB = lua_gc(L(), LUA_GCCOUNT, 0);
        int mostKiB = startKiB;
        // At 60 frames a second this is 5000 seconds. A frame of about 0.0167 seconds outlasts the
        // 0.01 second wait, so the timed body is due again on the next frame.
        for (int frame = 0; frame < 300000; ++frame)
        {
            Step(1.0 / 60.0);
            // The peak is kept, because the size falls as garbage is collected and the last value
            // alone could hide a rise.
            mostKiB = std::max(mostKiB, lua_gc(L(), LUA_GCCOUNT, 0));
        }
        EXPECT_LT(mostKiB - startKiB, 1024) << "a coroutine waiting " << each.Waits << ": the heap went from "
                                            << startKiB << " KiB to " << mostKiB << " KiB";
        // Shows that the body was still waiting at the end; one that had died early would have
        // kept the heap small for the wrong reason.
        EXPECT_EQ(m_Runner->Count(), 1u);
        m_Executor->RemoveAllScripts();
    }
}
} // namespace
} // namespace Brannock::LuaSystem::Testing
