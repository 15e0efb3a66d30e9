/*
 * Drives a list that shows many items with a small pool of rows, using touch input, Lua calls and
 * stepped frames. Items go from Lua into the list's store, and the list binds those in view,
 * usually on the next frame, by calling the screen's Show handler, which logs to calls. The tests
 * compare that log, the scroll value and the native rows. OpenList must come before Grab, and Grab
 * before MoveBy, since the moves build on the position it sets.
 */
#include "gui/native/VerticalListView.h"
#include "gui/tests/widgets/WidgetFixture.h"
#include "gui/widgets/UIToggle.h"
#include "gui/widgets/UIVerticalListView.h"
#include "stage/canvas/RectTransform.h"
#include "stage/input/InputDriver.h"

#include <cmath>

namespace Brannock::LuaSystem::Testing
{
namespace
{
using Engine::Utilities::Native::UI::VerticalListView;

// Both handlers log data.n, so test items need that field. The table shown maps n to the row it
// was last bound to and keeps old entries after the row has moved on to another item.
const char* const Handlers = R"(
function S:Show(row, data) shown = shown or {}; shown[data.n] = row; record('show:' .. tostring(data.n)) end
function S:Pick(row, data) record('pick:' .. tostring(data.n)) end
)";

// A list of `height` at the screen centre (x 540 to 740), its 50-high template inactive.
std::string ListAt(const std::string& name, int height, const std::string& more = "")
{
    return "<VerticalListView Name='" + name + "'><Property Name='Size' Value='200," + std::to_string(height) +
           "'/><Property Name='OnDisplayItem' Value='Show'/><Property Name='SelectHandler' Value='Pick'/>" + more +
           "<Toggle Name='" + name +
           "Row' Active='false'><Property Name='Size' Value='200,50'/></Toggle>"
           "</VerticalListView>";
}

class ListViewTests : public WidgetFixture
{
protected:
    // Opens a screen with the list L (view 120) holding `count` items {n = 0 ...} in `items`, and lets the
    // first frame make the pool and bind.
    std::string OpenList(int count, const std::string& more = "", const std::string& others = "")
    {
        const std::string self = Open("S", Handlers, "<UI>" + ListAt("L", 120, more) + others + "</UI>");
        // Counts from 0, so items[3] is the item with n = 3 and the fourth in the list. The Lua
        // global list set here is what Native reads by default.
        Run("list = " + self + ".L; items = {}; for i = 0, " + std::to_string(count - 1) +
            " do items[i] = {n = i}; list:AddItem(items[i], true, true) end");
        Stepper().Frame();
        return self;
    }
    VerticalListView& Native(const std::string& expression = "list")
    {
        return *As<GUI::UIVerticalListView>(expression)->NativeListView();
    }
    Stage::InputDriver& Input() { return GetWorld().InputDriver(); }
    // A press on the list that has already passed the drag threshold (10 up, then back), so that every
    // later move counts in full.
    void Grab(float y = 360.0f)
    {
        // x 640 and the default y 360 are the middle of the list, which spans 540 to 740 and 300
        // to 420.
        m_Y = y;
        Input().TouchDown(0, Stage::Vector2(640, m_Y));
        Stepper().Frame();
        MoveBy(10.0f);
    }
    void MoveBy(float dy)
    {
        m_Y += dy;
        Input().TouchMove(0, Stage::Vector2(640, m_Y));
        Stepper().Frame();
    }
    void Release()
    {
        Input().TouchUp(0);
        Stepper().Frame();
    }
    // Counts the sound:Scroll entries in the Lua log, so setting calls to {} also restarts this
    // count.
    int Sounds()
    {
        return static_cast<int>(
            Number("(function() local n = 0 for _, c in ipairs(calls) do if c == 'sound:Scroll' then n = n + 1 end end "
                   "return n end)()"));
    }
    float m_Y = 0.0f;
};

TEST_F(ListViewTests, APoolOfRowsIsBoundAsTheDragCrossesWholePitches)
{
    const std::string self = OpenList(1000, "", ListAt("Tall", 100, "<Property Name='Position' Value='400,0'/>"));
    VerticalListView& list = Native();
    EXPECT_EQ(list.Rows().size(), 4u) << "view 120, pitch 50: two in view, plus two";
    EXPECT_EQ(Native(self + ".Tall").Rows().size(), 5u) << "view 100: an exact fit counts one more";
    EXPECT_EQ(Calls(), "show:0 show:1 show:2") << "the first binding, on the pool's first frame";
    EXPECT_FALSE(list.Rows()[0]->NativeSceneNode()->ActiveSelf()) << "row 0 is spare while at the top";
    EXPECT_EQ(list.RowItem(1), list.FindItem([](VerticalListView::ItemData&) { return true; }).get());

    Grab();
    Run("calls = {}");
    MoveBy(30.0f);
    EXPECT_FLOAT_EQ(list.ScrollValue(), 30.0f);
    EXPECT_FLOAT_EQ(list.Content()->AnchoredPosition().y, 30.0f) << "the content moves up";
    EXPECT_EQ(Calls(), "") << "within a pitch nothing is bound";
    // 30 + 20 makes one whole pitch: the bindings move on by one item and the content goes from 30
    // back to 0, so its offset holds just the part within a pitch.
    MoveBy(20.0f);
    EXPECT_EQ(Calls(), "show:1 show:2 show:3");
    EXPECT_FLOAT_EQ(list.Content()->AnchoredPosition().y, 0.0f);
    Release();
}

TEST_F(ListViewTests, ElasticPullsStopAndEaseBackClampStaysInRange)
{
    OpenList(1000);
    VerticalListView& list = Native();
    Grab();
    MoveBy(-300.0f);
    EXPECT_FLOAT_EQ(list.ScrollValue(), -70.0f) << "pulled down to pitch - view";
    Release();
    // Release has already run one frame, so this reading leaves a single easing step to measure.
    // At 60 frames a second 5/60 of the distance goes, for example -60 becomes -55.
    const float released = list.ScrollValue();
    Stepper().Frame();
    EXPECT_NEAR(list.ScrollValue(), released * (1.0f - 5.0f / 60.0f), 1e-3) << "eases by frame seconds x 5";
    ASSERT_TRUE(Stepper().Until([&list] { return list.EndDragPos() == VerticalListView::NoTarget; }));
    EXPECT_LT(std::abs(list.ScrollValue()), 0.1f);
    EXPECT_NE(list.ScrollValue(), 0.0f) << "it stops near the target without landing on it";

    Run("list.MovementType = 'clamp'");
    EXPECT_EQ(Text("list.MovementType"), "Elastic") << "names are exact";
    Run("list.MovementType = 'Clamp'");
    Grab();
    MoveBy(-100.0f);
    EXPECT_FLOAT_EQ(list.ScrollValue(), 0.0f);
    MoveBy(100000.0f);
    EXPECT_FLOAT_EQ(list.ScrollValue(), 50.0f * 1000 - 120.0f);
    Release();
    Stepper().Frames(3);
    EXPECT_FLOAT_EQ(list.ScrollValue(), 50.0f * 1000 - 120.0f) << "no easing when clamped";
}

TEST_F(ListViewTests, SelectionCallsTheHandlerOnceAndOnlyForThatVeryValue)
{
    OpenList(10);
    VerticalListView& list = Native();
    // Item 3 ends at 4 x 50 = 200, and 200 - 120 gives the scroll of 80. The rows are bound before
    // the pick is reported, all within the call.
    Run("calls = {}; list:SelectItem(items[3])");
    EXPECT_EQ(Calls(), "show:1 show:2 show:3 pick:3") << "scrolled until the row's bottom meets the view's";
    EXPECT_FLOAT_EQ(list.ScrollValue(), 80.0f);
    EXPECT_EQ(Text("list:GetSelectedItem() == items[3]"), "true");
    // Items are matched by identity, so a new table with n = 4 is not the stored one, though its
    // content is equal.
    Run("calls = {}; list:SelectItem(items[3]); list:SelectItem({n = 4})");
    EXPECT_EQ(Calls(), "") << "again while its row is on, and an equal table: nothing";

    // The selected row is not tappable; another row is. Rows: item 1 is at y 380..430 in the view 300..420.
    Tap(Stage::Vector2(640, 350));
    EXPECT_EQ(Calls(), "pick:2");
    // The first tap selected item 2 and so made its row untappable; the second adds no entry.
    Tap(Stage::Vector2(640, 350));
    EXPECT_EQ(Calls(), "pick:2");
    Run("calls = {}; list:Deselect()");
    EXPECT_EQ(Text("tostring(list:GetSelectedItem())"), "nil") << "at once";
    Stepper().Frame();
    for (GUI::UIToggle* row : list.Rows())
    {
        EXPECT_FALSE(row->Selected());
        EXPECT_TRUE(row->Interactable());
    }
    EXPECT_EQ(Calls(), "show:1 show:2 show:3");
}

TEST_F(ListViewTests, StoreOperationsAndOnlyTrueMatches)
{
    OpenList(3);
    Run("calls = {}; hidden = {n = 'h'}; later = {n = 'l'}; list:AddItem(hidden, false, true); "
        "list:AddItem(later, true, false)");
    // Finding looks through the whole store, so the item added inactive is found although it gets
    // no row.
    EXPECT_EQ(Text("list:FindItem(function(d) return d == hidden end) == hidden and "
                   "list:FindItem(function(d) return d == later end) == later"),
              "true");
    EXPECT_EQ(Text("tostring(list:FindItem(function(d) return 1 end))"), "nil") << "1 is no match";
    EXPECT_EQ(Text("#list:FindAllItems(function(d) return type(d.n) == 'number' end)"), "3");
    EXPECT_EQ(Text("tostring(list:FindItem(nil))"), "nil");
    Run("list:Filter(function(d) return d.n == 'l' or d.n == 'h' or d.n == 1 end)");
    Stepper().Frame();
    EXPECT_EQ(Calls(), "show:1 show:l") << "an item added inactive never shows";
    // An error inside the predicate counts as no match instead of stopping the filter. The text
    // 'yes' would pass a Lua condition, but it is not the value true.
    Run("calls = {}; list:Filter(function(d) if d.n == 1 then error('bad') end return 'yes' end)");
    Stepper().Frame();
    EXPECT_EQ(Calls(), "") << "errors and texts are no match";

    // Removing does not refresh; the next refresh shows what is left.
    Run("list:Filter(function(d) return true end)");
    Stepper().Frame();
    Run("calls = {}; list:RemoveItem(function(d) return d.n == 0 end)");
    Stepper().Frame();
    EXPECT_EQ(Calls(), "");
    Run("list:RefreshView()");
    Stepper().Frame();
    EXPECT_EQ(Calls(), "show:1 show:2 show:l");

    // A clear and five adds in one frame bind once, on the next frame.
    Run("calls = {}; list:Clear(); for i = 1, 5 do list:AddItem({n = 100 + i}, true, true) end");
    EXPECT_EQ(Calls(), "");
    Stepper().Frame();
    EXPECT_EQ(Calls(), "show:101 show:102 show:103");
    // The extra frame shows that the refresh request is used up; otherwise the log would hold the
    // three entries twice.
    Stepper().Frame();
    EXPECT_EQ(Calls(), "show:101 show:102 show:103");
    // Comparing with 102 works because Clear dropped the items whose n is text; Lua raises an
    // error when text is compared with a number. Items 101 and 102 stay.
    Run("list:RemoveAllItems(function(d) return d.n > 102 end); list:RefreshView()");
    EXPECT_EQ(Native().StoredCount(), 2u);
}

TEST_F(ListViewTests, FastDragsSoundAtMostOnceASecond)
{
    OpenList(1000);
    Grab();
    Run("calls = {}");
    MoveBy(60.0f);
    MoveBy(60.0f);
    EXPECT_EQ(Sounds(), 1) << Calls();
    // The wait lets the one-second limit run out, so the silence at 50 comes from the size of the
    // move and not from the earlier sound.
    Stepper().For(1.0);
    Run("calls = {}");
    MoveBy(50.0f);
    EXPECT_EQ(Sounds(), 0) << "50 never sounds";
    MoveBy(-60.0f);
    EXPECT_EQ(Sounds(), 1);
    Release();
}

TEST_F(ListViewTests, AHiddenListBindsWhenShownAndClonesStartEmptyWithTheirOwnTemplate)
{
    const std::string self = Open("S", Handlers,
                                  "<UI>" + ListAt("L", 120, "<Property Name='Direction' Value='Up'/>") +
                                      "<VerticalListView Name='Bare'/></UI>");
    // The list is switched off before the items come, so the refresh they ask for has to wait
    // until the list is shown.
    Run("list = " + self + ".L; list.Active = false; for i = 0, 4 do list:AddItem({n = i}, true, true) end");
    Stepper().Frames(3);
    EXPECT_EQ(Calls(), "");
    Run("list.Active = true");
    Stepper().Frame();
    EXPECT_EQ(Calls(), "show:0 show:1 show:2") << "the refresh asked for while hidden";
    // The pool of four was sized for view 120 and is not enlarged: 400 has room for all five
    // items, yet four are shown.
    Run("calls = {}; list.Size = Math.Vector2(200, 400); list:RefreshView()");
    Stepper().Frame();
    EXPECT_EQ(Calls(), "show:0 show:1 show:2 show:3") << "a view grown past its pool binds the rows there are";
    Run(self + ".Bare:AddItem(1, true, true)");
    Stepper().Frame();
    EXPECT_FALSE(Native(self + ".Bare").IsInitialized()) << "no template, no rows";

    Run("copy = list:Clone(); copy.Parent = list.Parent");
    VerticalListView& copy = Native("copy");
    ASSERT_NE(copy.ItemTemplate(), nullptr);
    EXPECT_NE(copy.ItemTemplate(), Native().ItemTemplate());
    EXPECT_EQ(copy.StoredCount(), 0u);
    // Direction and movement are cloned, but the items and the handler names are not, so
    // OnDisplayItem is set below before the copy has anything to show.
    EXPECT_EQ(
        Text("copy.Direction .. ' ' .. copy.MovementType .. ' [' .. copy.OnDisplayItem .. copy.SelectHandler .. ']'"),
        "Up Elastic []");
    EXPECT_EQ(copy.Content()->AnchorMin(), Stage::Vector2(0, 0)) << "Up anchors the content to the bottom";
    Run("copy.Direction = 'down'");
    EXPECT_EQ(Text("copy.Direction"), "Up");
    Run("copy.OnDisplayItem = 'Show'; copy:AddItem({n = 'c'}, true, true)");
    Stepper().Frame();
    EXPECT_EQ(copy.Rows().size(), 11u) << "sized from its own view, 400";
}

TEST_F(ListViewTests, UpMovesEveryRowOnePitchAtATime)
{
    OpenList(20, "<Property Name='Direction' Value='Up'/>");
    EXPECT_EQ(Native().Content()->Pivot(), Stage::Vector2(0.5f, 0.0f));
    Grab();
    // Dragging down scrolls an Up list on; item 2 stays bound from k = 0 to k = 2 and follows the finger
    // by exactly each move, whichever row it is on.
    float last = static_cast<float>(Number("shown[2].AbsolutePosition.Y"));
    // Twelve moves of 9 scroll to 108 and cross a pitch at 54 and at 108. There item 2 changes
    // rows and the content jumps back; the two must cancel, or the step would not read -9.
    for (int step = 0; step < 12; ++step)
    {
        MoveBy(-9.0f);
        const float y = static_cast<float>(Number("shown[2].AbsolutePosition.Y"));
        EXPECT_NEAR(y - last, -9.0f, 1e-3) << "step " << step << ", scrolled " << Native().ScrollValue();
        last = y;
    }
    EXPECT_FLOAT_EQ(Native().ScrollValue(), 108.0f);
    EXPECT_EQ(Text("shown[4] ~= nil"), "true");
    Release();
    ASSERT_TRUE(Stepper().Until([this] { return Native().EndDragPos() == VerticalListView::NoTarget; }));

    // Selecting scrolls only for an item not wholly in view: item 3 is (k = 2, view 120), item 9 is not.
    const float at = Native().ScrollValue();
    // Item 3 spans 150 to 200, inside the view's 108 to 228, so it is picked without scrolling or
    // binding.
    Run("calls = {}; list:SelectItem(items[3])");
    EXPECT_EQ(Calls(), "pick:3");
    EXPECT_FLOAT_EQ(Native().ScrollValue(), at);
    // Item 9 ends at 500, so the list scrolls to 500 - 120 = 380. The log may then hold bindings
    // too, hence the search for the pick.
    Run("calls = {}; list:SelectItem(items[9])");
    EXPECT_FLOAT_EQ(Native().ScrollValue(), 9 * 50.0f + 50.0f - 120.0f);
    EXPECT_NE(Calls().find("pick:9"), std::string::npos) << Calls();
}
} // namespace
} // namespace Brannock::LuaSystem::Testing
