/*
 * Drives widgets with simulated mouse input, frame by frame, and checks holds, clicks, tooltips
 * and dragging. Open loads a one-widget screen whose script handlers count their own calls, makes
 * the widget hittable and runs a frame; the tests then press or drag and compare the counts or the
 * widget's state. Time is counted in frames at 60 a second, so the frame numbers in the tests
 * stand for durations.
 */
#include "gui/native/UIHideIfClickedOutSide.h"
#include "gui/tests/screens/GuiFixture.h"
#include "stage/canvas/EventSystem.h"
#include "stage/input/InputDriver.h"
#include "testsupport/stage/PointerScript.h"

namespace Brannock::LuaSystem::Testing
{
namespace
{
// Running this chunk sets count to an empty table, so a newly opened screen starts from zero. The
// tests that reopen the screen in a loop depend on that.
const char* const Handlers = R"(
count = {}
local function bump(name) count[name] = (count[name] or 0) + 1 end
function P:Start(w) bump('start') end
function P:End(w) bump('end') end
function P:Tick(w) bump('tick') end
function P:Click(w) bump('click') end
function P:OnClick(w, position, clicks) bump('onclick') end
function P:OnDown(w, position) bump('down') end
)";

// The order of the properties is what matters here: a handler is wired only if Hoverable comes
// before it. handlersFirst produces the opposite order.
std::string HoldLayout(bool continuous, bool handlersFirst = false)
{
    const std::string handlers = "<Property Name='HoverStartHandler' Value='Start'/>"
                                 "<Property Name='HoverEndHandler' Value='End'/>"
                                 "<Property Name='HoverTickHandler' Value='Tick'/>"
                                 "<Property Name='HoverAsClickHandler' Value='Click'/>";
    const std::string switches = std::string("<Property Name='Hoverable' Value='true'/>") +
                                 "<Property Name='HoverContinuously' Value='" + (continuous ? "true" : "false") + "'/>";
    return "<UI><W Name='W'>" + (handlersFirst ? handlers + switches : switches + handlers) + "</W></UI>";
}

class PointerBehaviourTests : public GuiFixture
{
protected:
    // Returns null when the screen has no W. The screen owns the widget, so the pointer must not
    // be used after the script is removed.
    GUI::UIRectTransform* Open(const std::string& layout)
    {
        Load({{"P", Handlers, layout}});
        m_ID = m_Executor->AddScript("P", nullptr, false);
        GUI::UIRectTransform* widget = Widget(Instance(m_ID) + ".W");
        if (widget != nullptr)
        {
            Hittable(*widget);
        }
        Stepper().Frame();
        return widget;
    }
    // A handler that was never called has no entry, so it reads as 0.
    double Count(const std::string& name) { return Number("count['" + name + "'] or 0"); }
    // Keeps button 0 down for the given number of frames, then runs one more so that the release
    // is processed before the counts are read.
    void Hold(int frames, Stage::Vector2 at = Stage::Vector2(640, 360))
    {
        GetWorld().InputDriver().MouseMove(at);
        GetWorld().InputDriver().MouseDown(0);
        Stepper().Frames(frames);
        GetWorld().InputDriver().MouseUp(0);
        Stepper().Frame();
    }

    int m_ID = -1;
};

TEST_F(PointerBehaviourTests, APressIsAClickOrAHoldByItsLength)
{
    struct Case
    {
        bool Continuous;
        int Frames;
        double Start, End, Click;
        double TicksAtLeast, TicksAtMost;
    };
    // 60 frames a second; the default hold is 1 s and the default tick 0.2 s.
    const Case cases[] = {
        {false, 30, 0, 0, 1, 0, 0},
        {false, 180, 1, 2, 0, 0, 0},
        {true, 90, 31, 1, 0, 2, 3},
    };
    for (const Case& each : cases)
    {
        ASSERT_NE(Open(HoldLayout(each.Continuous)), nullptr);
        Hold(each.Frames);
        EXPECT_EQ(Count("click"), each.Click) << each.Frames;
        EXPECT_EQ(Count("end"), each.End) << each.Frames;
        // Continuous mode may be one call off, depending on the frame in which the hold begins;
        // otherwise the count must be exact.
        EXPECT_NEAR(Count("start"), each.Start, each.Continuous ? 1.0 : 0.0) << each.Frames;
        EXPECT_GE(Count("tick"), each.TicksAtLeast) << each.Frames;
        EXPECT_LE(Count("tick"), each.TicksAtMost) << each.Frames;
        m_Executor->RemoveAllScripts();
    }
}

TEST_F(PointerBehaviourTests, HoldHandlersWrittenBeforeTheDetectorStayUnwired)
{
    GUI::UIRectTransform* widget = Open(HoldLayout(false, true));
    EXPECT_EQ(widget->HoverStartHandler(), "Start");
    // 120 frames are 2 s, twice the default hold, so a wired start handler would have fired. The
    // name can still be read back although nothing calls it.
    Hold(120);
    EXPECT_EQ(Count("start"), 0);
    EXPECT_EQ(Count("click"), 0);
    widget->SetHoverable(false);
    EXPECT_FALSE(widget->Hoverable());
    EXPECT_EQ(widget->HoverDuration(), 0.0f) << "hold settings read 0 without a detector";
}

TEST_F(PointerBehaviourTests, ATooltipHidesShortlyAfterAPressOutside)
{
    GUI::UIRectTransform* widget = Open("<UI><W Name='W'><Property Name='Tooltip' Value='true'/></W></UI>");
    ASSERT_TRUE(widget->Tooltip());
    Stepper().Frame();
    Hold(1, Stage::Vector2(650, 370));
    // 12 frames are 0.2 s, twice the delay before hiding, so a pending hide would have shown by
    // now.
    Stepper().Frames(12);
    EXPECT_TRUE(widget->NativeSceneNode()->ActiveSelf()) << "a press inside keeps it";

    GetWorld().InputDriver().MouseMove(Stage::Vector2(10, 10));
    GetWorld().InputDriver().MouseDown(0);
    Stepper().Frames(3);
    EXPECT_TRUE(widget->NativeSceneNode()->ActiveSelf()) << "hidden before 0.1 s";
    // Eight frames in all are about 0.13 s, past the 0.1 s delay. The button is still down, so the
    // delay runs from the press and not from the release.
    Stepper().Frames(5);
    EXPECT_FALSE(widget->NativeSceneNode()->ActiveSelf());
    GetWorld().InputDriver().MouseUp(0);
    Stepper().Frame();

    // The node was hidden above and has to be shown again before the same outside press can prove
    // that the tooltip behaviour is off.
    widget->NativeSceneNode()->SetActive(true);
    widget->SetTooltip(false);
    EXPECT_FALSE(widget->Tooltip());
    Stepper().Frame();
    Hold(1, Stage::Vector2(10, 10));
    Stepper().Frames(12);
    EXPECT_TRUE(widget->NativeSceneNode()->ActiveSelf());
}

TEST_F(PointerBehaviourTests, ADragStopsAtTheScreenEdgeAndFollowsAgainInside)
{
    GUI::UIRectTransform* widget = Open("<UI><W Name='W'><Property Name='Draggable' Value='true'/></W></UI>");
    ASSERT_TRUE(widget->Draggable());
    Stage::Testing::PointerScript pointer(GetWorld());
    // 600 pixels in 20 steps are 30 per step, which is why the right edge may stop up to 30 short
    // of 1280.
    pointer.Drag(Stage::Vector2(640, 360), Stage::Vector2(1240, 360), 20);
    const auto corners = widget->NativeRectTransform()->GetWorldCorners();
    EXPECT_LT(corners[2].x, 1280.0f);
    EXPECT_GE(corners[2].x, 1280.0f - 30.0f) << "it stopped at the last step that kept it on screen";
    const float stoppedAt = widget->AbsolutePosition().X();
    // Grabs the widget where it stopped and moves 100 pixels back inside, in steps of 10.
    pointer.Drag(Stage::Vector2(stoppedAt, 360), Stage::Vector2(stoppedAt - 100, 360), 10);
    // The move before the drag threshold is crossed is not followed.
    EXPECT_NEAR(widget->AbsolutePosition().X(), stoppedAt - 100 + Stage::EventSystem::DragThreshold, 0.01f);
}

TEST_F(PointerBehaviourTests, AClickThatEndsADragIsSwallowedOnce)
{
    GUI::UIRectTransform* widget = Open("<UI><W Name='W'><Property Name='PointerClickHandler' Value='OnClick'/>"
                                        "<Property Name='PointerClickHandler' Value='OnClick'/>"
                                        "<Property Name='PointerDownHandler' Value='OnDown'/></W></UI>");
    Stage::Testing::PointerScript pointer(GetWorld());
    // The 40 pixel drag starts and ends on the widget, so its release could pass for a click; no
    // click may be reported.
    pointer.Drag(Stage::Vector2(620, 360), Stage::Vector2(660, 360), 4);
    EXPECT_EQ(Count("onclick"), 0);
    EXPECT_FALSE(widget->IsDragging());
    // The first click after the drag must count, which shows that the suppression does not carry
    // over.
    pointer.Click(Stage::Vector2(640, 360));
    pointer.Click(Stage::Vector2(640, 380));
    EXPECT_EQ(Count("onclick"), 2) << "one call per click although the name was written twice";
    // The press that began the drag counts as well as the two clicks.
    EXPECT_EQ(Count("down"), 3);
}
} // namespace
} // namespace Brannock::LuaSystem::Testing
