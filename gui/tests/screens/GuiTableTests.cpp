/*
 * Drives the Lua `GUI` table from small scripts and compares what Lua sees with what the executor
 * and the native widgets hold. Each test loads its scripts, opens a screen, runs Lua text in its
 * name and reads globals or the recorded calls back. Opening a screen and initializing it are
 * separate steps: `Initialize` runs in a later frame, so tests step a frame before they read what
 * it stored. The cases cover opening and finding screens, cloning a widget, choosing a message box
 * form, and a table registered without an executor.
 */
#include "gui/tests/screens/GuiFixture.h"
#include "testsupport/stage/PointerScript.h"

namespace Brannock::LuaSystem::Testing
{
namespace
{
class GuiTableTests : public GuiFixture
{
};

TEST_F(GuiTableTests, ScreensOpenedByNameAreFoundByName)
{
    Load({{"Bag", "function Bag:Initialize(n) self.n = n end", ""},
          {"Caller",
           "function Caller:Open() a = GUI.CallUI('Bag', 1); b = GUI.CallUIAlwaysOnTop('Bag', 2);"
           " missing = GUI.CallUI('Nope') end",
           ""}});
    const int caller = m_Executor->AddScript("Caller", nullptr, false);
    Run(Instance(caller) + ":Open()");
    EXPECT_EQ(Text("a ~= nil and b ~= nil and a ~= b"), "true");
    EXPECT_EQ(Text("missing"), "nil");
    // An unknown name is logged once and gives nil; the rest of `Open` is not cut short by a Lua
    // error.
    EXPECT_EQ(CountContaining(Stage::LogType::Error, "Load Lua Script 'Nope' failed, script does not exist!"), 1u);
    EXPECT_EQ(Text("GUI.FindUI('Bag') == a"), "true");
    EXPECT_EQ(Number("#GUI.FindAllUIs('Bag')"), 2);
    // The lookup by name is case-sensitive.
    EXPECT_EQ(Text("GUI.FindUI('bag')"), "nil");
    EXPECT_EQ(Text("b.Root.Parent"), "nil") << "a root's parent node is a canvas root, no widget";
    EXPECT_EQ(Widget("b.Root")->NativeSceneNode()->ParentObject(), m_TopRoot);
    Stepper().Frame();
    // The weights tell the two argument lists apart: 1 + 10 * 2 = 21, whereas swapped arguments
    // would give 12. The frame before this is needed because `n` is only set in `Initialize`.
    EXPECT_EQ(Number("a.n + 10 * b.n"), 21);
    Run("a:Destroy()");
    EXPECT_EQ(Number("#GUI.FindAllUIs('Bag')"), 1);
    EXPECT_EQ(Text("GUI.FindAllUIs('Bag')[1] == b"), "true");
    // The native entry point must agree with the Lua one after the destroy.
    EXPECT_EQ(API::LuaSystemAPI_GUI::MainFindAllUIs("Bag").size(), 1u);
}

TEST_F(GuiTableTests, AClonedRowCallsTheSameScriptAndReopensItsSubScreen)
{
    Load({{"Cell", Recorder + std::string("function Cell:Initialize(v) record('Cell(' .. v .. ')') end"), ""},
          {"List", "function List:OnRow(w, p, clicks) record('OnRow(' .. tostring(w == self.Row) .. ')') end",
           R"(<UI><Row Name="Row"><Property Name="Size" Value="80,40"/>
                <Property Name="PointerClickHandler" Value="OnRow"/>
                <Component Script="Cell" Name="Cell" Arguments="'x'"/><Label Name="Label"/></Row></UI>)"}});
    const int id = m_Executor->AddScript("List", nullptr, false);
    const std::string self = Instance(id);
    // The copy is given a parent and moved 200 units up, so that it and its source can be clicked
    // separately.
    Run("copy = " + self + ".Row:Clone(); copy.Parent = " + self + ".Root; copy.Position = Math.Vector2(0, 200)");
    EXPECT_EQ(Text("copy.TypeString"), "RectTransform");
    // An unnamed clone gets its type name plus a number, the same number that ends its generated
    // script parameter.
    EXPECT_EQ(Text("copy.Name == 'RectTransform_' .. copy:GenerateAutoLuaScriptParameter():match('_(%d+)$')"), "true");
    EXPECT_EQ(Number("#copy.Children"), 2);
    // The first child is the root of a second `Cell` screen: cloning opens a new instance and does
    // not share the source's.
    EXPECT_EQ(Text("copy.Children[1].Script ~= nil and copy.Children[1].Script ~= " + self + ".Cell"), "true");
    GUI::UIRectTransform* copy = Widget("copy");
    EXPECT_EQ(copy->RootScriptID(), id);
    EXPECT_EQ(copy->ParentScriptID(), -1);
    Hittable(*copy);
    Hittable(*Widget(self + ".Row"));
    Stepper().Frame();
    // The source's cell and the copy's cell are both initialized in this frame, with the same
    // layout argument.
    EXPECT_EQ(Calls(), "Cell(x) Cell(x)");
    Run("calls = {}");
    Stage::Testing::PointerScript pointer(GetWorld());
    // The centre (640, 360) plus the copy's offset (0, 200) gives (640, 560). The handler runs on
    // the same List for both rows; only the widget argument differs, hence false and then true.
    pointer.Click(Stage::Vector2(640, 560));
    pointer.Click(Stage::Vector2(640, 360));
    EXPECT_EQ(Calls(), "OnRow(false) OnRow(true)");
}
// Calls the message box with titled and untitled argument lists. In place of an action, `false`
// reaches the script as nil, while an explicit nil or `true` becomes a callable function. An
// argument that is left out also arrives as nil, so 'm4' with a written nil gets a cancel function
// and 'm6' gets none.
TEST_F(GuiTableTests, MessageBoxFormsAreChosenByTheKindsOfTheArguments)
{
    Load({{"MessageBox",
           "function MessageBox:Initialize(title, message, ok, cancel)\n"
           "  record(title .. '|' .. message .. '|' .. type(ok) .. '|' .. type(cancel))\n"
           "  boxes = boxes or {}; boxes[#boxes + 1] = self; self.ok = ok\n"
           "end",
           ""},
          {"Caller",
           "function Caller:Ask()\n"
           "  local f = function() pressed = (pressed or 0) + 1 end\n"
           "  GUI.ShowMessageBox('T', 'm1', f, f)\n"
           "  GUI.ShowMessageBox('T', 'm2', f, false)\n"
           "  GUI.ShowMessageBox('T', 'm3', false)\n"
           "  GUI.ShowMessageBox('m4', f, nil)\n"
           "  GUI.ShowMessageBox('m5', nil, false)\n"
           "  GUI.ShowMessageBox('m6', true)\n"
           "  bad = select(2, pcall(GUI.ShowMessageBox, 'm7', 5))\n"
           "end",
           ""}});
    const int caller = m_Executor->AddScript("Caller", nullptr, false);
    Run(Instance(caller) + ":Ask()");
    Stepper().Frame();
    EXPECT_EQ(Calls(), "T|m1|function|function T|m2|function|nil T|m3|nil|nil Thông báo|m4|function|function "
                       "Thông báo|m5|function|nil Thông báo|m6|function|nil");
    // A number fits no form, and `pcall` returns the message as its second value, which names the
    // argument kinds that were given.
    EXPECT_EQ(Text("bad"), "bad arguments to 'GUI.ShowMessageBox' (no overload takes (string, number))");
    // Boxes 1 and 4 were given `f`, so `pressed` reaches 2; box 5 was given nil and holds a
    // function that leaves the count alone.
    Run("boxes[1].ok(); boxes[4].ok(); boxes[5].ok()");
    EXPECT_EQ(Number("pressed"), 2) << "a nil action does nothing";
}
TEST_F(GuiTableTests, TheTableReachesTheExecutorThroughItsContext)
{
    Load({{"Bag", "", ""}});
    // Registers the table again with a context that yields no executor. Calls then give nil or an
    // empty list and raise no error, even though 'Bag' is loaded.
    API::LuaSystemAPI_GUI::Register(L(), {[]() -> BehaviourExecutor* { return nullptr; }});
    EXPECT_EQ(Text("GUI.CallUI('Bag')"), "nil");
    EXPECT_EQ(Number("#GUI.FindAllUIs('Bag')"), 0);
    EXPECT_TRUE(m_Executor->FindScripts("Bag").empty()) << "the live executor was not reached";
}

} // namespace
} // namespace Brannock::LuaSystem::Testing
