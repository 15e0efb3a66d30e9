/*
 * Checks which object receives each pointer event when touches or the mouse act on overlapping
 * canvases. A test stacks images, records events in an EventLog, drives input frame by frame and
 * compares the exact sequence of entries. The cases cover stacking order, masks, drags taken by an
 * ancestor, cancelled presses, click counting and world canvases seen through a camera. Where a
 * test taps repeatedly, a step of one second between taps keeps them from counting as a double
 * click.
 */
#include "CanvasTestSupport.h"

#include "stage/canvas/Button.h"
#include "stage/canvas/EventSystem.h"
#include "stage/canvas/RectMask.h"
#include "stage/canvas/RectUtility.h"
#include "stage/canvas/RichText.h"
#include "stage/canvas/ScrollRect.h"
#include "stage/render/Camera.h"
#include "stage/time/Time.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace Stage
{
namespace
{
using Testing::CanvasFixture;
using ::testing::ElementsAre;
using Testing::EventLog;
using ::testing::IsEmpty;

constexpr auto DownEvent = PointerEventKind::PointerDown;
constexpr auto UpEvent = PointerEventKind::PointerUp;
constexpr auto ClickEvent = PointerEventKind::PointerClick;
constexpr auto BeginDragEvent = PointerEventKind::BeginDrag;
constexpr auto DragEvent = PointerEventKind::Drag;
constexpr auto EndDragEvent = PointerEventKind::EndDrag;

class PointerRoutingTest : public CanvasFixture
{
};

TEST_F(PointerRoutingTest, TheTopmostTargetTakesTheTapAndNonTargetsAreSkipped)
{
    SceneObject& canvas = MakeCanvas();
    // Siblings created later lie on top, so Over covers the middle of Under, and the label covers
    // both.
    SceneObject& under = MakeImage(canvas, "Under", {0, 0}, {200, 200});
    SceneObject& over = MakeImage(canvas, "Over", {0, 0}, {100, 100});
    over.GetComponent<Image>()->SetColor(Color::Clear());
    // A label with hits off over everything.
    SceneObject& label = MakeRect(canvas, "Label", {0, 0}, {300, 300});
    label.AddComponent<RichText>().SetRaycastTarget(false);
    EventLog log;
    log.Listen(under, {DownEvent, UpEvent, ClickEvent});
    log.Listen(over, {DownEvent, UpEvent, ClickEvent});

    Tap(Screen({10, 10}));
    EXPECT_THAT(log.Entries, ElementsAre("Over:Down", "Over:Up", "Over:Click")) << "transparent still takes hits";
    EXPECT_EQ(log.Last.ClickCount, 1);
    EXPECT_EQ(log.Last.HitObject.Get(), &over);

    log.Entries.clear();
    over.GetComponent<Image>()->SetRaycastTarget(false);
    // One second is longer than the 0.3 s within which a second click still raises the click
    // count.
    Step(1.0);
    Tap(Screen({10, 10}));
    EXPECT_THAT(log.Entries, ElementsAre("Under:Down", "Under:Up", "Under:Click"));

    log.Entries.clear();
    // The point is past Under's half size of 100, and the label there takes no hits, so nothing is
    // left to receive the tap.
    Tap(Screen({150, 150}));
    EXPECT_THAT(log.Entries, IsEmpty()) << "outside every target";
}

TEST_F(PointerRoutingTest, AButtonUnderItsLabelIsClicked)
{
    SceneObject& canvas = MakeCanvas();
    SceneObject& buttonObject = MakeImage(canvas, "Button", {0, 0}, {160, 60});
    Button& button = buttonObject.AddComponent<Button>();
    button.SetTargetGraphic(Ref<Graphic>(buttonObject.GetComponent<Image>()));
    SceneObject& label = MakeRect(buttonObject, "Label", {0, 0}, {160, 60});
    // The label is a child of the button and covers it fully. With its hits off, the press lands
    // on the button's own image.
    label.AddComponent<RichText>().SetRaycastTarget(false);
    int clicks = 0;
    button.OnClick().Add([&clicks] { ++clicks; });

    // Press and release are sent apart here, because the Pressed state and its tint can be seen
    // only between them.
    Down(Screen({0, 0}));
    EXPECT_EQ(button.CurrentSelectionState(), SelectionState::Pressed);
    EXPECT_EQ(buttonObject.GetComponent<Image>()->TintColor(), button.Colors().Pressed);
    Up();
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(button.CurrentSelectionState(), SelectionState::Selected);
    EXPECT_EQ(buttonObject.GetComponent<Image>()->TintColor(), button.Colors().Selected);
    Step(1.0);
    // The button reaches 80 units from the centre, so this press hits nothing and clears the
    // selection left by the click.
    Tap(Screen({400, 0}));
    EXPECT_EQ(button.CurrentSelectionState(), SelectionState::Normal) << "a press on nothing deselects";
    EXPECT_EQ(buttonObject.GetComponent<Image>()->TintColor(), button.Colors().Normal);

    button.SetInteractable(false);
    Tap(Screen({0, 0}));
    // The count stays at 1 from the earlier click, which shows that the second tap on the button
    // added nothing.
    EXPECT_EQ(clicks, 1) << "a disabled button takes the tap and does nothing";
    EXPECT_EQ(buttonObject.GetComponent<Image>()->TintColor(), button.Colors().Disabled);
}

TEST_F(PointerRoutingTest, ADragStartedOnARowGoesToTheScrollRectAbove)
{
    SceneObject& canvas = MakeCanvas();
    SceneObject& scroll = MakeImage(canvas, "Scroll", {0, 0}, {300, 300});
    ScrollRect& scrollRect = scroll.AddComponent<ScrollRect>();
    SceneObject& content = MakeRect(scroll, "Content", {0, 0}, {300, 900});
    scrollRect.SetContent(Ref<RectTransform>(&RectOf(content)));
    scrollRect.SetHorizontal(false);
    // With inertia off, the content stops where the finger leaves it, so the final position can be
    // compared exactly.
    scrollRect.SetInertia(false);
    SceneObject& row = MakeImage(content, "Row", {0, 0}, {300, 50});
    EventLog log;
    // The row listens for presses but not for drags, so the drag goes up the hierarchy to the
    // scroll rect.
    log.Listen(row, {DownEvent, UpEvent, ClickEvent});
    log.Listen(scroll, {BeginDragEvent, EndDragEvent});

    Down(Screen({0, 0}));
    for (int i = 1; i <= 3; ++i)
    {
        Move(Screen({0, 10.0f * static_cast<float>(i)}));
    }
    Up();
    // The row still gets its release but no click, since the press turned into a drag that belongs
    // to another object.
    EXPECT_THAT(log.Entries, ElementsAre("Row:Down", "Scroll:BeginDrag", "Row:Up", "Scroll:EndDrag"));
    // The content ends 30 up, the finger's whole travel from the press, with the stretch before
    // the drag began included. Its 900 units in a 300 view leave ample room, so no limit cuts this
    // short.
    EXPECT_NEAR(RectOf(content).AnchoredPosition().y, 30.0f, 1e-3f) << "the content followed the drag";
}

TEST_F(PointerRoutingTest, PressAndReleaseRulesTable)
{
    struct Case
    {
        const char* Name;
        // Tells whether A listens for the start of a drag, which makes it the object that a drag
        // is given to.
        bool ADrags;
        Vector2 Release;
        bool Cancel;
        // A logs no end of drag, because it does not listen for it. B listens for presses, so an
        // unwanted event on B would show up here as an extra entry.
        std::vector<std::string> Expected;
    };
    // A covers x -30 to 30 and B covers 70 to 130, so 9 and 20 are still on A and 100 is on B. The
    // release goes to the pressed object wherever the pointer is, but a click also needs the
    // pointer to be back over that object. A drag by the pressed object itself does not cost it
    // the click, while a cancelled touch gives a release without one.
    const std::vector<Case> cases = {
        {"release on the pressed object", true, {0, 0}, false, {"A:Down", "A:Up", "A:Click"}},
        {"a 9 px move is no drag", true, {9, 0}, false, {"A:Down", "A:Up", "A:Click"}},
        {"press on A, release on B", false, {100, 0}, false, {"A:Down", "A:Up"}},
        {"a drag of the pressed object, released on B", true, {100, 0}, false, {"A:Down", "A:BeginDrag", "A:Up"}},
        {"a drag of the pressed object, released on it",
         true,
         {20, 0},
         false,
         {"A:Down", "A:BeginDrag", "A:Up", "A:Click"}},
        {"cancelled touch", true, {0, 0}, true, {"A:Down", "A:Up"}},
    };
    for (const Case& c : cases)
    {
        SceneObject& canvas = MakeCanvas();
        SceneObject& a = MakeImage(canvas, "A", {0, 0}, {60, 60});
        SceneObject& b = MakeImage(canvas, "B", {100, 0}, {60, 60});
        EventLog log;
        log.Listen(a, {DownEvent, UpEvent, ClickEvent});
        if (c.ADrags)
        {
            log.Listen(a, {BeginDragEvent});
        }
        log.Listen(b, {DownEvent, UpEvent, ClickEvent});
        Down(Screen({0, 0}));
        // A zero release point means that no move is sent at all, so the plain tap and the
        // cancelled touch stay free of movement.
        if (!(c.Release == Vector2::Zero()))
        {
            Move(Screen(c.Release));
        }
        if (c.Cancel)
        {
            Driver().TouchCancel(0);
            Step();
        }
        else
        {
            Up();
        }
        EXPECT_EQ(log.Entries, c.Expected) << c.Name;
        DestroyImmediate(canvas);
        // Runs after the canvas is gone, so the next case's click starts a new count.
        Step(1.0);
    }
}

// The press on the row has become a drag of the list when a finger takes over. The row must then
// get its release without a click, and the list the end of its drag, each once.
TEST_F(PointerRoutingTest, AHeldMouseOvertakenByAFingerEndsAsCancelled)
{
    SceneObject& canvas = MakeCanvas();
    SceneObject& list = MakeImage(canvas, "List", {0, 0}, {300, 300});
    SceneObject& row = MakeImage(list, "Row", {0, 0}, {300, 50});
    EventLog log;
    log.Listen(row, {DownEvent, UpEvent, ClickEvent});
    log.Listen(list, {BeginDragEvent, EndDragEvent});

    Driver().MouseMove(Screen({0, 0}));
    Driver().MouseDown(0);
    Step();
    Driver().MouseMove(Screen({0, 20}));
    Step();
    // A finger lands far from the canvas while the button is still held: the mouse is no longer read.
    Driver().TouchDown(0, Screen({500, 0}));
    Step();
    Driver().TouchUp(0);
    Step();
    // The button comes up after the finger has left. The press was already ended, so this release
    // and the idle frames must add no further entries.
    Driver().MouseUp(0);
    Step();
    Step();
    EXPECT_THAT(log.Entries, ElementsAre("Row:Down", "List:BeginDrag", "Row:Up", "List:EndDrag"));
}

TEST_F(PointerRoutingTest, ClickCountsOnUnscaledTime)
{
    struct Case
    {
        double Gap;
        int SecondCount;
    };
    // The two gaps sit on either side of the limit: 0.3 s still makes a double click, and 0.31 s
    // starts again at one.
    for (const Case c : {Case{0.3, 2}, Case{0.31, 1}})
    {
        SceneObject& canvas = MakeCanvas();
        SceneObject& a = MakeImage(canvas, "A", {0, 0}, {60, 60});
        std::vector<int> counts;
        a.AddComponent<PointerListener>().OnPointerClick().Add([&counts](const PointerEvent& event)
                                                               { counts.push_back(event.ClickCount); });
        GetWorld().Step(0.05);
        // At half speed the 0.31 s gap is only 0.155 s of scaled time. Counting on scaled time
        // would report 2 for it, so the expected 1 proves that real time is used.
        Time::SetTimeScale(0.5f);
        // Releases land exactly `Gap` seconds apart: each press and release frame lasts 0.05 s.
        Driver().TouchDown(0, Screen({0, 0}));
        GetWorld().Step(0.05);
        Driver().TouchUp(0);
        GetWorld().Step(0.05);
        // The idle frame is the gap less the next press and release frames. For 0.3 that is 0.2 +
        // 0.05 + 0.05.
        GetWorld().Step(c.Gap - 0.1);
        Driver().TouchDown(0, Screen({0, 0}));
        GetWorld().Step(0.05);
        Driver().TouchUp(0);
        GetWorld().Step(0.05);
        EXPECT_THAT(counts, ElementsAre(1, c.SecondCount)) << "gap " << c.Gap;
        // The time scale is set through a static call, so it is put back before the next case and
        // the tests after it.
        Time::SetTimeScale(1.0f);
        DestroyImmediate(canvas);
        Step(1.0);
    }
}

TEST_F(PointerRoutingTest, ARectMaskClipsTheHitSoItFallsThrough)
{
    SceneObject& canvas = MakeCanvas();
    SceneObject& back = MakeImage(canvas, "Back", {0, 0}, {400, 400});
    SceneObject& mask = MakeRect(canvas, "Mask", {0, 0}, {100, 100});
    mask.AddComponent<RectMask>();
    // Inner reaches 150 from the centre but the mask shows only 50 of it. A tap at x 120 is inside
    // Inner's rect and outside the mask, so Back, which reaches 200, gets it.
    SceneObject& inner = MakeImage(mask, "Inner", {0, 0}, {300, 300});
    EventLog log;
    log.Listen(back, {ClickEvent});
    log.Listen(inner, {ClickEvent});

    Tap(Screen({20, 20}));
    Step(1.0);
    Tap(Screen({120, 0}));
    EXPECT_THAT(log.Entries, ElementsAre("Inner:Click", "Back:Click"));
}

TEST_F(PointerRoutingTest, OverlayCanvasesStackBySortingOrderThenCreation)
{
    SceneObject& high = MakeCanvas("High", 1);
    SceneObject& low = MakeCanvas("Low", 0);
    SceneObject& highImage = MakeImage(high, "HighImage", {0, 0}, {100, 100});
    SceneObject& lowImage = MakeImage(low, "LowImage", {0, 0}, {100, 100});
    // This canvas has the highest order, 5, and covers the same spot, yet it must not block the
    // taps because it has no raycaster.
    SceneObject& silent = MakeCanvas("NoRaycaster", 5, false);
    MakeImage(silent, "Silent", {0, 0}, {100, 100});
    EventLog log;
    log.Listen(highImage, {ClickEvent});
    log.Listen(lowImage, {ClickEvent});

    Tap(Screen({0, 0}));
    // Both canvases now have order 1. Low was made after High, so it comes to the top.
    low.GetComponent<Canvas>()->SetSortingOrder(1);
    Step(1.0);
    Tap(Screen({0, 0}));
    EXPECT_THAT(log.Entries, ElementsAre("HighImage:Click", "LowImage:Click"))
        << "a higher order is on top; on equal orders the later canvas is";
}

TEST_F(PointerRoutingTest, PointerOverCanvasPerFinger)
{
    SceneObject& canvas = MakeCanvas();
    MakeImage(canvas, "A", {0, 0}, {100, 100});
    // Both fingers land before the single step, so they are looked up in the same frame. Finger 0
    // is on the image, and finger 1 is 400 units aside with nothing below it.
    Driver().TouchDown(0, Screen({0, 0}));
    Driver().TouchDown(1, Screen({400, 0}));
    Step();
    EXPECT_TRUE(EventSystem::IsPointerOverCanvas(0));
    EXPECT_FALSE(EventSystem::IsPointerOverCanvas(1));
    EXPECT_FALSE(EventSystem::IsPointerOverCanvas(-1)) << "the mouse is not used while fingers are down";
    Driver().TouchUp(0);
    Driver().TouchUp(1);
    // The frames let the lifted fingers go before the mouse, asked for as -1, is read again.
    Step();
    Step();
    Driver().MouseMove(Screen({10, 0}));
    Step();
    EXPECT_TRUE(EventSystem::IsPointerOverCanvas(-1)) << "hovering";
    // Move and press arrive in one frame, so the press already counts at the new place, outside
    // the image.
    Driver().MouseMove(Screen({400, 0}));
    Driver().MouseDown(0);
    Step();
    EXPECT_FALSE(EventSystem::IsPointerOverCanvas(-1)) << "pressed outside";
}
TEST_F(PointerRoutingTest, WorldCanvasesTakeTapsThroughTheCameraNearestFirst)
{
    SceneObject& cameraObject = Scene::CreateObject("Camera");
    cameraObject.SetTag("MainCamera");
    Camera& camera = cameraObject.AddComponent<Camera>();
    // From z -10 the camera looks along +z, so the plate at z 0 is nearer than the one at z 5.
    cameraObject.GetTransform().SetPosition({0, 0, -10});
    // Name plates: world canvases of 400 x 200 units scaled to 4 x 2 world units, facing the camera.
    auto makePlate = [this](const char* name, float z, Vector2 buttonSize) -> SceneObject&
    {
        SceneObject& plate = MakeCanvas(name);
        plate.GetComponent<Canvas>()->SetRenderMode(RenderMode::World);
        RectOf(plate).SetSizeDelta({400, 200});
        RectOf(plate).SetLocalScale({0.01f, 0.01f, 0.01f});
        RectOf(plate).SetPosition({0, 0, z});
        return MakeImage(plate, std::string(name) + "Button", {0, 0}, buttonSize);
    };
    SceneObject& nearButton = makePlate("Near", 0.0f, {100, 100});
    SceneObject& farButton = makePlate("Far", 5.0f, {200, 200});
    EventLog log;
    log.Listen(nearButton, {ClickEvent});
    log.Listen(farButton, {ClickEvent});
    Vector2 local;
    bool converted = false;
    // The listener component exists because Listen added it just above. This second callback runs
    // inside the click and uses the event's own camera to convert the screen point.
    farButton.GetComponent<PointerListener>()->OnPointerClick().Add(
        [&](const PointerEvent& event)
        {
            converted = RectUtility::ScreenPointToLocalPointInRectangle(RectOf(farButton), event.Position,
                                                                        event.PressEventCamera, &local);
        });

    const Vector3 centre = camera.WorldToScreenPoint({0, 0, 0});
    Tap({centre.x, centre.y});
    Step(1.0);
    // Past the near button's edge, still on the far one.
    const Vector3 side = camera.WorldToScreenPoint({0.8f, 0, 5});
    // The target is x 0.8 on the far plate, whose button reaches 1.0. The ray from z -10 crosses
    // the near plate at 0.8 x 10 / 15 = 0.533, just past that button's edge at 0.5.
    Tap({side.x, side.y});
    EXPECT_THAT(log.Entries, ElementsAre("NearButton:Click", "FarButton:Click"));
    ASSERT_TRUE(converted);
    // World x 0.8 divided by the plate's scale of 0.01 gives 80 canvas units.
    EXPECT_NEAR(local.x, 80.0f, 1e-2f);
    EXPECT_NEAR(local.y, 0.0f, 1e-2f);
    // This must be read before the overlay tap below, which replaces the last event.
    EXPECT_NEAR(log.Last.HitWorldPosition.x, 0.8f, 1e-4f);

    // An overlay canvas comes first.
    SceneObject& overlay = MakeCanvas("Overlay");
    SceneObject& cover = MakeImage(overlay, "Cover", {0, 0}, {100, 100});
    log.Listen(cover, {ClickEvent});
    Step(1.0);
    // The same point hit the near button earlier. The overlay has the same default sorting order
    // as the plates and still wins.
    Tap({centre.x, centre.y});
    EXPECT_EQ(log.Entries.back(), "Cover:Click");
}
} // namespace
} // namespace Stage
