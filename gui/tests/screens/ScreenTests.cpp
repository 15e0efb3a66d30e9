/*
 * Follows a screen from its XML layout and Lua script through opening, frames, pointer events,
 * hiding and destruction. Most tests open `Main`, whose layout also opens the sub-screen `Badge`,
 * and compare the order of recorded calls with the expected text. Opening builds the widgets at
 * once, while `Initialize`, `Update` and a queued `OnEnable` wait for a frame; `OnDestroy` runs
 * straight away when a root is destroyed. Tests therefore step frames deliberately and empty
 * `calls` before the part they measure.
 */
#include "gui/tests/screens/GuiFixture.h"
#include "testsupport/stage/PointerScript.h"

namespace Brannock::LuaSystem::Testing
{
namespace
{
// `Ok` sits 50 units right of the centre of its parents. `Icon` has no name on purpose, so that
// one is generated. The bare `xyz` among the badge's arguments is neither a quoted string, a
// number nor a boolean, and does not reach the script.
const char* const MainLayout = R"(<Window Name="Window">
  <Property Name="Size" Value="400,300"/>
  <Component Script="Badge" Name="Badge" Arguments="'abc',3,true,xyz"/>
  <Panel Name="Panel">
    <Property Name="Size" Value="200,100"/>
    <Button Name="Ok">
      <Property Name="Position" Value="50,0"/>
      <Property Name="Size" Value="60,40"/>
      <Property Name="PointerClickHandler" Value="OnOk"/>
      <Property Name="PointerDownHandler" Value="OnPress"/>
    </Button>
    <Icon/>
  </Panel>
</Window>)";

// `Update` records only its first run, through the global `updated`; otherwise each stepped frame
// would add to the expected calls. `Wait` records half a second after it is called, unless its
// coroutine is stopped first.
const char* const MainScript = R"(
function Main:Initialize() record('Main:Initialize') end
function Main:Update() if not updated then record('Main:Update'); updated = true end end
function Main:OnOk(widget, position, clicks)
  record('OnOk(' .. widget.Name .. ',' .. position.X .. ',' .. position.Y .. ',' .. clicks .. ')')
end
function Main:OnPress(widget, position) record('OnPress(' .. widget.Name .. ')') end
function Main:OnEnable() record('Main:OnEnable') end
function Main:OnDestroy() record('Main:OnDestroy') end
function Main:Wait()
  self:StartCoroutine(function() Coroutine.Yield(Coroutine.WaitForSeconds(0.5)); record('waited') end)
end
)";

// `select('#', ...)` counts nil arguments too, so an argument passed as nil would show up as
// `nil:nil` instead of vanishing.
const char* const BadgeScript = R"(
function Badge:Initialize(...)
  local args = {...}
  local parts = {}
  for i = 1, select('#', ...) do parts[#parts + 1] = type(args[i]) .. ':' .. tostring(args[i]) end
  record('Badge:Initialize(' .. table.concat(parts, ',') .. ')')
end
function Badge:OnDestroy() record('Badge:OnDestroy') end
)";

class ScreenTests : public GuiFixture
{
protected:
    // Both scripts are loaded before `Main` is added, because its layout opens `Badge`. No frame
    // is stepped here, so on return the widgets exist but no `Initialize` has run.
    int OpenMain()
    {
        Load({{"Main", MainScript, MainLayout}, {"Badge", BadgeScript, ""}});
        const int id = m_Executor->AddScript("Main", nullptr, false);
        // An EXPECT, as the ASSERT macros can't be used in a function that returns a value.
        EXPECT_NE(id, -1) << ConsoleText();
        return id;
    }
};

TEST_F(ScreenTests, ALayoutBecomesAWidgetTreeBoundToItsScreen)
{
    const int id = OpenMain();
    const std::string self = Instance(id);
    EXPECT_EQ(Text(self + ".Window.TypeString"), "RectTransform");
    EXPECT_EQ(Text(self + ".Ok.Parent.Name"), "Panel");
    EXPECT_EQ(Text(self + ".Panel.Parent.Name"), "Window");
    EXPECT_EQ(Text(self + ".Root == " + self + ".Window"), "true");
    EXPECT_EQ(Number("#" + self + ".Panel.Children"), 2);
    // `Siblings` holds the widgets at any depth below, while `Children` above holds only the
    // direct ones.
    EXPECT_EQ(Number("#" + self + ".Window.Siblings"), 4) << "the sub-screen's root, the panel, the button, the icon";
    EXPECT_EQ(Text(self + ".Ok:ToString()"), "Ok: UIButton");
    const std::string icon = Text(self + ".Panel.Children[2].Name");
    // Finding the prefix at position 0 is a starts-with test. The generated name also works as a
    // field of the screen, like a name from the layout.
    EXPECT_EQ(icon.rfind("RectTransform_", 0), 0u) << icon;
    EXPECT_EQ(Text(self + "[\"" + icon + "\"] ~= nil"), "true");
    EXPECT_EQ(Text(self + ".Badge.Root.Parent.Name"), "Window") << "the sub-screen opens under the element's widget";

    Stepper().Frame();
    // The outer screen is initialized before its sub-screen, and both before the first `Update`,
    // all within one frame.
    EXPECT_EQ(Calls(), "Main:Initialize Badge:Initialize(string:abc,number:3,boolean:true) Main:Update");
}

TEST_F(ScreenTests, PointerEventsReachTheNamedHandlers)
{
    const int id = OpenMain();
    GUI::UIRectTransform* ok = Widget(Instance(id) + ".Ok");
    ASSERT_NE(ok, nullptr);
    Hittable(*ok);
    Stepper().Frame();
    Run("calls = {}");
    // The button's centre is 50 units right of the screen's centre (640, 360).
    Stage::Testing::PointerScript pointer(GetWorld());
    // Handlers get the position relative to the widget's centre: (700, 365) minus (690, 360) is
    // (10, 5). The press arrives before the click.
    pointer.Click(Stage::Vector2(700, 365));
    EXPECT_EQ(Calls(), "OnPress(Ok) OnOk(Ok,10,5,1)");
    pointer.Click(Stage::Vector2(100, 100));
    EXPECT_EQ(Calls(), "OnPress(Ok) OnOk(Ok,10,5,1)") << "a click elsewhere reaches nothing";
}

TEST_F(ScreenTests, HidingAndShowingTheRootGivesOneOnEnableAndStopsItsCoroutines)
{
    const int id = OpenMain();
    Stepper().Frame();
    Run("calls = {}; " + Instance(id) + ":Wait()");
    GUI::UIRectTransform* root = Root(id);
    // Showing the root twice must queue one `OnEnable`, since the second call changes nothing. It
    // is delivered in the next frame, not inside `SetActive`.
    root->SetActive(false);
    root->SetActive(true);
    root->SetActive(true);
    Stepper().Frame();
    EXPECT_EQ(Calls(), "Main:OnEnable");
    // Twice the coroutine's half second, so it would have recorded by now if hiding had not
    // removed it.
    Stepper().For(1.0);
    EXPECT_EQ(Calls(), "Main:OnEnable") << "the waiting coroutine never runs again";
    EXPECT_EQ(m_Runner->Count(), 0u);
}

TEST_F(ScreenTests, OnlyARootsActivationReachesItsScreen)
{
    const int id = OpenMain();
    const std::string self = Instance(id);
    Stepper().Frame();
    Run("calls = {}; " + self + ":Wait(); " + self + ".Panel.Active = false; " + self + ".Panel.Active = true");
    // Just past the half second wait, so the coroutine has had its turn.
    Stepper().For(0.6);
    EXPECT_EQ(Calls(), "waited") << "a widget that is no root stops no coroutine and queues no OnEnable";
    EXPECT_EQ(Root(id)->InitRolePosition().x, 0.0f) << "made without a leader";
    EXPECT_EQ(Number("#" + self + ".Root.Parents"), 0);
    EXPECT_EQ(Number("#" + self + ".Ok.Siblings"), 0);
    // Parents are listed from the nearest outwards: `Panel` first, then `Window`, which is the
    // root.
    EXPECT_EQ(Text(self + ".Ok.Parents[2] == " + self + ".Root"), "true");
    Run(self + ".Ok.Tag = {n = 5}");
    EXPECT_EQ(Number(self + ".Ok.Tag.n"), 5);
    EXPECT_EQ(Text(self + ".Ok:Is('Button') and not " + self + ".Ok:Is('button')"), "true");
    // Taking a widget's parent away is refused with a Lua error.
    EXPECT_EQ(Text("pcall(function() " + self + ".Ok.Parent = nil end)"), "false");
    EXPECT_EQ(Text(self + ".Badge.Root.Script == " + self + ".Badge"), "true");
    // `Script` is set on a screen's root widget only; a widget further down reaches its screen
    // through `RootScript`.
    EXPECT_EQ(Text(self + ".Ok.Script"), "nil");
    EXPECT_EQ(Text(self + ".Ok.RootScript == " + self), "true");
}

TEST_F(ScreenTests, AScreenOpenedHiddenIsInitializedWhenFirstShown)
{
    Load({{"Late",
           "function Late:Initialize(n) record('Initialize(' .. n .. ')') end\n"
           "function Late:OnEnable(n) record('OnEnable(' .. n .. ')') end",
           "<UI Name='Late' Active='false'/>"}});
    Run("late = GUI.CallUI('Late', 7)");
    Stepper().Frames(2);
    EXPECT_EQ(Calls(), "");
    // The first `late` is the screen, the second its root widget of the same name.
    Run("late.Late.Active = true");
    Stepper().Frame();
    // The queued `OnEnable` comes before the delayed `Initialize`, and both get the argument given
    // at opening.
    EXPECT_EQ(Calls(), "OnEnable(7) Initialize(7)");
}

TEST_F(ScreenTests, DestroyingARootClosesItsSubScreenFirst)
{
    const int id = OpenMain();
    Stepper().Frame();
    Run("calls = {}");
    // No frame is stepped after this: both `OnDestroy` calls and the removal of the widgets happen
    // inside `Destroy`.
    Root(id)->Destroy();
    EXPECT_EQ(Calls(), "Badge:OnDestroy Main:OnDestroy");
    EXPECT_TRUE(m_Executor->LiveScriptIDs().empty());
    EXPECT_EQ(Base::UIObject::InstanceCount(), 0u);
}

TEST_F(ScreenTests, AKeptWidgetThatWasDestroyedDoesNothing)
{
    const int id = OpenMain();
    const std::string self = Instance(id);
    // The global `kept` holds on to the Lua object after its widget is gone. Reading a property,
    // calling a method and writing a property are then tried in turn, and each must raise an error
    // that Lua can catch.
    Run("kept = " + self + ".Panel; kept:Destroy()");
    Run("ok1, e1 = pcall(function() return kept.Name end)");
    Run("ok2, e2 = pcall(function() kept:Destroy() end)");
    Run("ok3, e3 = pcall(function() kept.Active = true end)");
    for (const char* each : {"1", "2", "3"})
    {
        EXPECT_EQ(Text(std::string("ok") + each), "false");
        EXPECT_NE(Text(std::string("e") + each).find("on a destroyed UIObject"), std::string::npos)
            << Text(std::string("e") + each);
    }
    EXPECT_EQ(Text("pcall(function() return " + self + ".Ok.Name end)"), "false") << "the widgets below went with it";
    Stepper().Frames(2);
    // Only a panel was destroyed, not the root, so the screen lives on and its frames still run.
    EXPECT_TRUE(m_Executor->IsLive(id));
}

TEST_F(ScreenTests, PlaceBoundScreensCloseOnceTheLeaderIsBeyondTwoHundredUnits)
{
    // The leader has to be placed before the screen opens, as the root stores the leader's
    // position when it is made and the distance is measured from there.
    auto scene = PlaceLeader(Stage::Vector2(100, 100));
    Load({{"Near", "function Near:OnDestroy() record('Near:OnDestroy') end",
           "<UI><Property Name='DistanceCheck' Value='true'/>"
           "<Panel Name='P'><Property Name='DestroyOnChangeMap' Value='true'/></Panel></UI>"}});
    const int id = m_Executor->AddScript("Near", nullptr, false);
    EXPECT_EQ(Root(id)->InitRolePosition().x, 100.0f);
    // The IDs are copied now because the widgets are gone by the time the sets are checked at the
    // end.
    const int rootID = Root(id)->ID();
    const int panelID = Widget(Instance(id) + ".P")->ID();
    ASSERT_TRUE(m_Executor->IsDistanceChecked(rootID));
    ASSERT_TRUE(m_Executor->IsDestroyedOnChangeMap(panelID));
    // 300 - 100 is exactly 200, which is still within range; the 200.5 tried next is the first
    // distance that closes the screen.
    scene->Leader = Stage::Vector2(300, 100);
    Stepper().Frame();
    EXPECT_TRUE(m_Executor->IsLive(id)) << "200 units keep the screen";
    scene->Leader = Stage::Vector2(300.5f, 100);
    Stepper().Frame();
    EXPECT_FALSE(m_Executor->IsLive(id));
    EXPECT_EQ(Calls(), "Near:OnDestroy");
    EXPECT_FALSE(m_Executor->IsDistanceChecked(rootID)) << "destroyed widgets leave the sets";
    EXPECT_FALSE(m_Executor->IsDestroyedOnChangeMap(panelID));
}

TEST_F(ScreenTests, AClientFailureInsideACallIsLoggedAndThePassGoesOn)
{
    // Both functions record or start normally and then fail in a native setter, so the error comes
    // from C++ inside a Lua call.
    Load({{"Bad",
           "function Bad:Update() record('Bad'); self.Root.Parent = nil end\n"
           "function Bad:Initialize() self.Root.Parent = nil end",
           ""},
          {"Good", "function Good:Update() record('Good') end", ""}});
    ASSERT_NE(m_Executor->AddScript("Bad", nullptr, false), -1);
    ASSERT_NE(m_Executor->AddScript("Good", nullptr, false), -1);
    Stepper().Frames(2);
    // `Good` still runs after `Bad` fails in the same pass, and `Bad` is called again in the next
    // frame.
    EXPECT_EQ(Calls(), "Bad Good Bad Good");
    EXPECT_EQ(CountContaining(Stage::LogType::Error, "Execute function Bad:Update error"), 2u) << ConsoleText();
    EXPECT_EQ(CountContaining(Stage::LogType::Error, "Execute function Bad:Initialize error"), 1u)
        << "Initialize is not repeated after a failure";
}

TEST_F(ScreenTests, DestroyInsideUpdateEndsTheScreensCalls)
{
    Load({{"Once",
           "function Once:Update() record('Update'); self:Destroy() end\n"
           "function Once:OnDestroy() record('OnDestroy') end",
           ""}});
    const int id = m_Executor->AddScript("Once", nullptr, false);
    // Two frames more than needed, to show that neither `Update` nor `OnDestroy` comes a second
    // time.
    Stepper().Frames(3);
    EXPECT_EQ(Calls(), "Update OnDestroy");
    EXPECT_FALSE(m_Executor->IsLive(id));
}

TEST_F(ScreenTests, AMalformedLayoutLeavesNothingAndTheOpenerGetsNil)
{
    // A position needs two numbers, so the layout fails at the inner panel, after the outer
    // element was already read.
    Load({{"Broken", "", "<UI><Panel><Property Name='Position' Value='10'/></Panel></UI>"},
          {"Opener", "function Opener:Open() opened = GUI.CallUI('Broken'); record('after') end", ""}});
    const int opener = m_Executor->AddScript("Opener", nullptr, false);
    // Taken after the opener exists, so the count at the end shows whether any widget of the
    // failed screen was left behind.
    const std::size_t before = Base::UIObject::InstanceCount();
    Run(Instance(opener) + ":Open()");
    EXPECT_EQ(Calls(), "after") << "the failure does not reach the opener as an error";
    EXPECT_EQ(Text("opened"), "nil");
    EXPECT_EQ(m_Executor->LiveScriptIDs().size(), 1u);
    // The ID following the opener's must not lead to a half-made instance.
    EXPECT_EQ(Text(Instance(opener + 1)), "nil");
    EXPECT_EQ(Base::UIObject::InstanceCount(), before);
    EXPECT_EQ(CountContaining(Stage::LogType::Error, "Load GUI Layout error, Dir = 'Broken'"), 1u) << ConsoleText();
}
} // namespace
} // namespace Brannock::LuaSystem::Testing
