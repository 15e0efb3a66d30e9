/*
 * Opens small Lua screens through BehaviourExecutor, steps frames and compares the order of
 * callbacks recorded in Lua with the expected sequence. Widgets come from the fake toolkit in the
 * fixture, so layouts only carry switches such as Active or Fail and nested sub-screens. Together
 * the tests pin down when Initialize and Update run, how errors are contained, and how a screen
 * leaves the executor, the global script table and the widget list. The expected strings
 * accumulate over a test, so each check covers all calls since the log was last emptied.
 */
#include "data/session/SessionData.h"
#include "data/sound/AudioPlayerBase.h"
#include "data/sound/SoundManager.h"
#include "foundation/bundles/AssetBundleUtils.h"
#include "foundation/runtime/ClientState.h"
#include "script/tests/executor/ScreenFixture.h"
#include "testsupport/stage/BundleBuilder.h"

namespace Brannock::LuaSystem::Testing
{
namespace
{
// Every screen appends "<name>:<callback>" to the global `calls`.
std::string Screen(const std::string& name, const std::string& body)
{
    // The recorder precedes the body so that record exists for whatever the body runs. OnDestroy
    // is added for each screen, which lets the tests count closings even with an empty body.
    return std::string(Recorder) + body +
           "\n"
           "function " +
           name + ":OnDestroy() record('" + name + ":OnDestroy') end\n";
}

class BehaviourExecutorTests : public ScreenFixture
{
protected:
    // A missing entry reads as the text "nil", so comparing text is enough to tell whether the id
    // is still registered.
    bool InGlobalScripts(int id) { return Text("__G_Script[" + std::to_string(id) + "]") != "nil"; }
};

TEST_F(BehaviourExecutorTests, InitializeComesBeforeTheFirstUpdateAndHiddenScreensWait)
{
    Load({{"Main",
           Screen("Main",
                  "function Main:Initialize(a, b) record('Main:Initialize(' .. a .. ',' .. tostring(b) .. ')') end\n"
                  "function Main:Update() record('Main:Update') end"),
           ""},
          {"Hidden", Screen("Hidden", "function Hidden:Initialize() record('Hidden:Initialize') end"),
           "<UI Active='false'/>"}});
    Binding::StackGuard guard(L());
    lua_pushstring(L(), "abc");
    const Binding::LuaRef text = Binding::LuaRef::FromStack(L(), -1);
    // One argument is passed though Initialize declares two; the second arrives as nil, hence
    // "abc,nil" below.
    const int main = m_Executor->AddScript("Main", nullptr, false, {text});
    const int hidden = m_Executor->AddScript("Hidden", nullptr, false);
    ASSERT_NE(main, -1);
    EXPECT_EQ(Calls(), "") << "Initialize runs at the next frame, never inside the opening";
    Step();
    EXPECT_EQ(Calls(), "Main:Initialize(abc,nil) Main:Update");
    Step();
    EXPECT_EQ(Calls(), "Main:Initialize(abc,nil) Main:Update Main:Update");

    // The hidden screen has sat through two frames without Initialize. Once shown, it is
    // initialized in the next frame, ahead of the update of Main, which was opened earlier.
    m_Executor->GetScriptUIRoot(hidden)->NativeSceneNode()->SetActive(true);
    Step();
    EXPECT_EQ(Calls(), "Main:Initialize(abc,nil) Main:Update Main:Update Hidden:Initialize Main:Update");
}

TEST_F(BehaviourExecutorTests, OnlyTheScreensOwnMembersAreCalled)
{
    // BaseClass gets an Update of its own here. If the executor also called inherited members,
    // 'BaseClass:Update' would turn up in the log for Plain, which defines none.
    Load({{"Global", "function BaseClass:Update() record('BaseClass:Update') end\n" + std::string(Recorder), ""},
          {"Plain", Screen("Plain", ""), ""},
          {"Own", Screen("Own", "function Own:Update() record('Own:Update') end"), ""}});
    ASSERT_NE(m_Executor->AddScript("Plain", nullptr, false), -1);
    const int own = m_Executor->AddScript("Own", nullptr, false);
    Step();
    EXPECT_EQ(Calls(), "Own:Update");
    Call(own, "NoSuchHandler");
    // Destroy is reachable on the screen but comes from the client, so calling it by name as a
    // handler must neither close the screen nor log an error.
    Call(own, "Destroy"); // a client function member is not a script function
    EXPECT_TRUE(m_Executor->IsLive(own));
    EXPECT_EQ(CountOf(Stage::LogType::Error), 0u) << ConsoleText();
}

TEST_F(BehaviourExecutorTests, AFailingCallOrClientStepDoesNotStopThePass)
{
    Load({{"Bad", Screen("Bad", "function Bad:Update() error('bad update') end"), ""},
          {"Good",
           Screen("Good", "function Good:Update() record('Good:Update') end\n"
                          "function Good:OnEnable() record('Good:OnEnable') end"),
           ""}});
    const int bad = m_Executor->AddScript("Bad", nullptr, false);
    const int good = m_Executor->AddScript("Good", nullptr, false);
    auto* badRoot = dynamic_cast<FakeWidget*>(m_Executor->GetScriptUIRoot(bad));
    badRoot->ThrowOnRebuild = true;
    // Both kinds of request are queued now and served by later frames. The one for OnEnable is
    // made twice for the same screen, yet the log shows a single call.
    m_Executor->AssignRequestRebuildLayout(*badRoot);
    m_Executor->AssignRequestActivateOnEnable(good);
    m_Executor->AssignRequestActivateOnEnable(good);
    // Two frames separate what repeats from what does not: Update of Bad fails in both and logs
    // two errors, while the rebuild is tried once and logs one exception. Good gets both of its
    // updates regardless.
    StepFrames(2);
    EXPECT_EQ(Calls(), "Good:OnEnable Good:Update Good:Update");
    EXPECT_EQ(badRoot->Rebuilds, 1) << "a failed rebuild is not repeated every frame";
    EXPECT_EQ(CountContaining(Stage::LogType::Exception, "rebuild failed"), 1u) << ConsoleText();
    EXPECT_EQ(CountContaining(Stage::LogType::Error, "[LUA ERROR] Execute function Bad:Update error\nLua Message:"),
              2u);
}

TEST_F(BehaviourExecutorTests, DestroyInsideUpdateEndsEveryFurtherCall)
{
    // The screen closes itself twice within one Update, once with self and once without. Only one
    // OnDestroy may follow, and the remaining two frames must not reach the screen again.
    Load({{"Once", Screen("Once", "function Once:Update() record('Once:Update'); self:Destroy(); self.Destroy() end"),
           ""}});
    const int id = m_Executor->AddScript("Once", nullptr, false);
    StepFrames(3);
    EXPECT_EQ(Calls(), "Once:Update Once:OnDestroy");
    EXPECT_FALSE(m_Executor->IsLive(id));
    EXPECT_FALSE(InGlobalScripts(id));
    EXPECT_TRUE(m_Widgets.Live.empty());
}

TEST_F(BehaviourExecutorTests, FailedOpeningsLeaveNothingBehind)
{
    // The three scripts fail at different stages: Missing, used below, has no script at all,
    // Thrower fails while its chunk runs, and Broken fails in its layout after the sub-screen was
    // opened.
    Load({{"Thrower", "error('top level')", ""},
          {"Sub", Screen("Sub", ""), ""},
          {"Broken", Screen("Broken", ""), "<UI Fail='bad value'><Sub Script='Sub'/></UI>"}});
    EXPECT_EQ(m_Executor->AddScript("Missing", nullptr, false), -1);
    EXPECT_EQ(CountContaining(Stage::LogType::Error, "Load Lua Script 'Missing' failed, script does not exist!"), 1u);
    EXPECT_EQ(m_Executor->AddScript("Thrower", nullptr, false), -1);
    EXPECT_EQ(CountContaining(Stage::LogType::Error, "Load Lua Script error, Dir = 'Thrower'\nLua Message:"), 1u);

    EXPECT_EQ(m_Executor->AddScript("Broken", nullptr, false), -1);
    EXPECT_EQ(CountContaining(Stage::LogType::Error, "bad value"), 1u);
    EXPECT_TRUE(m_Executor->LiveScriptIDs().empty());
    EXPECT_TRUE(m_Widgets.Live.empty());
    // Broken defines OnDestroy too, but it is absent from the log: a screen whose opening failed
    // gets no closing callback.
    EXPECT_EQ(Calls(), "Sub:OnDestroy") << "the sub-screen the broken layout opened is closed again";
    // The entries are counted with pairs because the table is keyed by script id, and the length
    // operator is not reliable for keys with gaps.
    EXPECT_EQ(Number("(function() local n = 0; for _ in pairs(__G_Script) do n = n + 1 end; return n end)()"), 0);
}

TEST_F(BehaviourExecutorTests, SubScreensCloseOnceWhetherTheScreenOrItsRootGoes)
{
    Load({{"Inner", Screen("Inner", ""), ""},
          {"Outer", Screen("Outer", ""), "<UI><Sub Script='Inner'/><Sub Script='Inner'/></UI>"}});
    const int outer = m_Executor->AddScript("Outer", nullptr, false);
    // Three live ids: the outer screen and two instances of Inner, which take outer + 1 and outer
    // + 2.
    ASSERT_EQ(m_Executor->LiveScriptIDs().size(), 3u);
    EXPECT_EQ(m_Executor->GetScriptUIName(outer + 1), "Inner") << "sub-screens take the larger ids";
    EXPECT_EQ(m_Executor->GetScriptUIRoot(outer + 1)->ParentScriptID(), outer);
    // Closing by script runs the outer callback before the inner ones. Destroying the root widget,
    // further down, runs them the other way round. Either way each screen is closed exactly once.
    m_Executor->RemoveAllScripts();
    EXPECT_EQ(Calls(), "Outer:OnDestroy Inner:OnDestroy Inner:OnDestroy");
    EXPECT_TRUE(m_Widgets.Live.empty());

    // Empties the log so that the second half is compared on its own.
    Run("calls = {}");
    const int again = m_Executor->AddScript("Outer", nullptr, false);
    m_Executor->GetScriptUIRoot(again)->Destroy();
    EXPECT_EQ(Calls(), "Inner:OnDestroy Inner:OnDestroy Outer:OnDestroy")
        << "a destroyed root closes inner screens first";
    EXPECT_TRUE(m_Executor->LiveScriptIDs().empty());
}

TEST_F(BehaviourExecutorTests, ClonesKeepTheArgumentsAndFindScriptsListsEveryInstance)
{
    Load({{"Row", Screen("Row", "function Row:Initialize(n) record('Row:Initialize(' .. n .. ')') end"), ""}});
    lua_pushnumber(L(), 7);
    const Binding::LuaRef seven = Binding::LuaRef::FromStack(L(), -1);
    // The reference keeps the number usable after it leaves the stack.
    lua_pop(L(), 1);
    const int first = m_Executor->AddScript("Row", nullptr, false, {seven});
    // The clone is made before the first frame, so neither instance has been initialized yet; the
    // next Step runs Initialize(7) for both.
    Run("clone = __G_Script[" + std::to_string(first) + "]:Clone()");
    EXPECT_EQ(m_Executor->FindScripts("Row").size(), 2u);
    // Names are matched with case, so "row" does not find Row.
    EXPECT_TRUE(m_Executor->FindScripts("row").empty());
    Step();
    EXPECT_EQ(Calls(), "Row:Initialize(7) Row:Initialize(7)");
    // No screen has id 99; cloning an unknown id gives -1 and does not throw.
    EXPECT_EQ(m_Executor->CloneScript(99), -1);
}

TEST_F(BehaviourExecutorTests, PlaceBoundWidgetsCloseBeyondTwoHundredUnits)
{
    Load({{"Near", Screen("Near", ""), "<UI DistanceCheck='true'/>"},
          {"Map", Screen("Map", ""), "<UI DestroyOnChangeMap='true'/>"}});
    const int early = m_Executor->AddScript("Near", nullptr, false); // no leader yet: origin
    const auto scene = PlaceLeader(Stage::Vector2(100, 100));
    // The fake toolkit copies this position into each root it creates, so it has to be set before
    // the screen is opened.
    m_Widgets.RolePosition = Stage::Vector2(100, 100);
    const int near = m_Executor->AddScript("Near", nullptr, false);
    const int hiddenMap = m_Executor->AddScript("Map", nullptr, false);
    m_Executor->GetScriptUIRoot(hiddenMap)->NativeSceneNode()->SetActive(false);

    struct Case
    {
        Stage::Vector2 Leader;
        bool Live;
    };
    // Measured from (100, 100), the first two positions are exactly 200 units away and keep the
    // widget; 300.5 gives 200.5 and closes it. The closing case must stay last, because a closed
    // screen does not come back.
    const Case cases[] = {{{300, 100}, true}, {{100, 300}, true}, {{300.5f, 100}, false}};
    for (const Case& each : cases)
    {
        scene->Leader = each.Leader;
        Step();
        EXPECT_EQ(m_Executor->IsLive(near), each.Live) << each.Leader.x << "," << each.Leader.y;
    }
    EXPECT_EQ(Calls(), "Near:OnDestroy");
    EXPECT_TRUE(m_Executor->IsLive(early)) << "a widget made without a leader is never closed by distance";
    EXPECT_EQ(m_Widgets.Live.size(), 2u);

    // Near carries only DistanceCheck in its layout, yet the visible early instance is closed by a
    // map teardown as well. The map-bound one is hidden at this point and stays.
    m_Executor->OnMapDestroyed();
    EXPECT_FALSE(m_Executor->IsLive(early)) << "a map teardown closes it when it is showing";
    EXPECT_TRUE(m_Executor->IsLive(hiddenMap)) << "a hidden map-bound widget survives";
    // The widget id is read while the root still exists, so it can be looked up in the executor
    // after the teardown.
    const int hiddenRoot = m_Executor->GetScriptUIRoot(hiddenMap)->ID();
    m_Executor->GetScriptUIRoot(hiddenMap)->NativeSceneNode()->SetActive(true);
    m_Executor->OnMapDestroyed();
    EXPECT_FALSE(m_Executor->IsLive(hiddenMap));
    EXPECT_FALSE(m_Executor->IsDestroyedOnChangeMap(hiddenRoot)) << "destroyed widgets leave the sets";
}

TEST_F(BehaviourExecutorTests, InterfaceSoundsPlayThroughTheSoundManager)
{
    using Engine::Managers::SoundManager;
    pugi::xml_document sounds;
    ASSERT_TRUE(sounds.load_string(R"(<UISounds><Data Type="Click" SoundName="UI_Click"/></UISounds>)"));
    SoundManager::ReadUISounds(sounds.document_element());
    // The clip goes straight into the bundle cache, so playing the sound finds it without loading
    // a bundle from disk. Its 500 frames at 1000 per second make half a second.
    Engine::Utilities::AssetBundleUtils::AddToCache(
        "Sound", Stage::Testing::BundleBuilder("Sound")
                     .Described("Sounds/UI_Click.wav", Stage::AssetType::AudioClip,
                                R"(<AudioClip frequency="1000" channels="1" frames="500" encoding="silent"/>)")
                     .Load());
    BehaviourExecutor::PlayUISound("Click");
    // A type that is not in the list starts nothing, so the count below stays at one.
    BehaviourExecutor::PlayUISound("Unknown");
    ASSERT_EQ(SoundManager::PlayingSounds().size(), 1U);
    EXPECT_TRUE(SoundManager::PlayingSounds()[0]->DestroyAfterStop());
    // The cache and the client state are static and would otherwise be seen by tests that run
    // later.
    Engine::Utilities::AssetBundleUtils::ClearCache();
    Engine::Utilities::ClientState::ResetAll();
}
} // namespace
} // namespace Brannock::LuaSystem::Testing
