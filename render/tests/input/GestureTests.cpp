/*
 * Drives the swipe, pinch and double-tap handlers with scripted touches and checks which callbacks
 * they fire. The gesture fixture feeds the handlers a joystick and a screen-to-ground mapping
 * through ViewSeams, and their callbacks append to vectors that the tests read. A test first
 * scripts the touches, then steps a frame so that the handlers see them, and looks at the vectors
 * last; the gesture limits depend on frame times, so the length of a step matters as much as the
 * positions. Two further parts check the tablet decision of NativeHelper and the scaling, facing
 * and shared material of world-space canvases.
 */
#include "render/NativeHelper.h"
#include "render/input/DoubleTouchHandler.h"
#include "render/input/SwipeHandler.h"
#include "render/input/ViewSeams.h"
#include "render/input/WorldSpaceCanvas.h"
#include "render/tests/support/RenderFixture.h"
#include "stage/canvas/Canvas.h"
#include "stage/canvas/CanvasRaycaster.h"
#include "stage/canvas/Image.h"
#include "stage/canvas/RectTransform.h"
#include "stage/input/Input.h"
#include "stage/input/InputDriver.h"
#include "stage/render/Camera.h"
#include "stage/render/Material.h"
#include "stage/scene/Scene.h"
#include "stage/scene/Transform.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace
{

using Brannock::Game::Renderers::DoubleTouchHandler;
using Brannock::Game::Renderers::JoystickState;
using Brannock::Game::Renderers::NativeHelper;
using Brannock::Game::Renderers::SwipeHandler;
using Brannock::Game::Renderers::ViewSeams;
using Brannock::Game::Renderers::WorldSpaceCanvas;

// The play zone's joystick idle with its finger position at (100, 100); frames of 10 ms.
class GestureTest : public RenderTests::RenderFixture
{
protected:
    void SetUp() override
    {
        RenderFixture::SetUp();
        // The lambda reads m_Joystick each time it is called, so a test changes the joystick by
        // assigning to the member between frames and need not install the seam again.
        ViewSeams::SetJoystick([this] { return std::optional<JoystickState>(m_Joystick); });
        // Screen pixel (x, y) becomes ground point (x, 0, y), so a reported ground point can be
        // compared directly with the pixels of a tap.
        ViewSeams::SetScreenToGround([](Stage::Vector2 p) { return Stage::Vector3{p.x, 0.0f, p.y}; });
        Stage::SceneObject& object = Stage::Scene::CreateObject("Gestures");
        m_Swipe = &object.AddComponent<SwipeHandler>();
        m_Swipe->OnSwipeDetected = [this](Stage::Vector2 axis) { m_Swipes.push_back(axis); };
        m_Swipe->OnPinchingDetected = [this](float distance) { m_Pinches.push_back(distance); };
        m_Double = &object.AddComponent<DoubleTouchHandler>();
        m_Double->OnDoubleTouch = [this](Stage::Vector3 ground) { m_DoubleTouches.push_back(ground); };
    }

    Stage::InputDriver& Input() { return GetWorld().InputDriver(); }
    void Frame(double seconds = 0.01) { Step(seconds); }
    // A tap: the finger goes down in one frame and up in the next (1 ms each).
    void Tap(Stage::Vector2 position)
    {
        // Press and release need a frame each, so one tap takes 2 ms in total. The delay test
        // builds its press-to-press times on this.
        Input().TouchDown(7, position);
        Frame(0.001);
        Input().TouchUp(7);
        Frame(0.001);
    }

    JoystickState m_Joystick{false, {100.0f, 100.0f}};
    SwipeHandler* m_Swipe = nullptr;
    DoubleTouchHandler* m_Double = nullptr;
    std::vector<Stage::Vector2> m_Swipes;
    std::vector<float> m_Pinches;
    std::vector<Stage::Vector3> m_DoubleTouches;
};

TEST_F(GestureTest, AOneFingerDragSwipesOnlyAwayFromTheJoystick)
{
    struct Case
    {
        float StartY;
        std::size_t Swipes;
    };
    // The drags start straight above the joystick finger, 150 px and 250 px away, so the limit
    // lies between the two. The sideways movement hardly changes that: after 30 px the first
    // finger is about 153 px away.
    for (const Case c : {Case{250.0f, 0u}, Case{350.0f, 3u}})
    {
        m_Swipes.clear();
        Input().TouchDown(1, {100.0f, c.StartY});
        Frame();
        for (int i = 1; i <= 3; ++i)
        {
            Input().TouchMove(1, {100.0f + 10.0f * static_cast<float>(i), c.StartY});
            Frame();
        }
        Input().TouchUp(1);
        Frame();
        EXPECT_EQ(m_Swipes.size(), c.Swipes) << c.StartY - 100.0f << " px from the joystick";
        // A swipe carries the movement since the previous frame, not since the press: three moves
        // of 10 px give (10, 0) three times, never (30, 0). The press frame itself gives no swipe.
        for (const Stage::Vector2 axis : m_Swipes)
        {
            EXPECT_FLOAT_EQ(axis.x, 10.0f);
            EXPECT_FLOAT_EQ(axis.y, 0.0f);
        }
        // The handlers keep their state from case to case, so 200 ms without a finger separates
        // the two drags.
        Frame(0.2);
    }
}

TEST_F(GestureTest, FingersMovingApartPinchAndHoldTheSwipesBack)
{
    Input().TouchDown(1, {400.0f, 400.0f});
    Frame();
    Input().TouchMove(1, {410.0f, 400.0f});
    Frame();
    ASSERT_EQ(m_Swipes.size(), 1u);
    // A second finger 300 px away: every frame is a pinch frame now.
    Input().TouchDown(2, {710.0f, 400.0f});
    Frame();
    Input().TouchMove(2, {730.0f, 400.0f});
    Frame();
    Input().TouchMove(1, {420.0f, 400.0f});
    Frame();
    // The value is the previous gap minus the current one, so moving apart is negative. The gap
    // goes from 300 to 320 px (-20), then finger 1 closes it to 310 (+10). The frame in which the
    // second finger lands has no earlier gap to compare with and reports nothing.
    EXPECT_EQ(m_Pinches, (std::vector<float>{-20.0f, 10.0f}));
    EXPECT_EQ(m_Swipes.size(), 1u);
    // Within 100 ms of the last pinch event a lone finger does not swipe.
    Input().TouchUp(2);
    Frame();
    // This frame ends 20 ms after the last pinch event, well inside the hold-back, so the 20 px
    // move must not count.
    Input().TouchMove(1, {440.0f, 400.0f});
    Frame();
    EXPECT_EQ(m_Swipes.size(), 1u);
}

// A panel of the interface over the screen's lower-left 200 x 200 pixels.
TEST_F(GestureTest, FingersOnTheInterfaceNeitherPinchNorSwipeNorTap)
{
    Stage::SceneObject& canvas = Stage::Scene::CreateObject("Canvas");
    canvas.AddComponent<Stage::Canvas>();
    canvas.AddComponent<Stage::CanvasRaycaster>();
    Stage::SceneObject& panel = Stage::Scene::CreateObject("Panel");
    auto& rect = panel.AddComponent<Stage::RectTransform>();
    rect.SetParent(&canvas.GetTransform(), false);
    // The panel's centre has to land on pixel (100, 100) for it to cover 0 to 200 on both axes.
    // The offset is counted from the canvas centre, here (640, 360): 640 - 540 = 100 and 360 - 260
    // = 100.
    rect.SetAnchoredPosition({-540.0f, -260.0f});
    rect.SetSizeDelta({200.0f, 200.0f});
    panel.AddComponent<Stage::Image>();
    // The joystick finger is moved far off because its usual place at (100, 100) is only 90 px
    // from the drag below. The missing swipe would then prove nothing about the panel.
    m_Joystick.FingerPosition = {1200.0f, 700.0f};

    // A pinch that starts with a finger on the panel gives nothing while both stay down.
    Input().TouchDown(1, {150.0f, 150.0f});
    Input().TouchDown(2, {600.0f, 400.0f});
    Frame();
    // Checks the setup before the result: touch 0 is over the panel and touch 1 is not, so one
    // finger on the interface is enough to block the pinch.
    ASSERT_TRUE(NativeHelper::IsTouchOnGUI(Stage::Input::GetTouch(0)));
    ASSERT_FALSE(NativeHelper::IsTouchOnGUI(Stage::Input::GetTouch(1)));
    // The free finger widens the gap in two separate frames, so a pinch that merely started late
    // would still show up.
    Input().TouchMove(2, {650.0f, 400.0f});
    Frame();
    Input().TouchMove(2, {700.0f, 400.0f});
    Frame();
    EXPECT_TRUE(m_Pinches.empty());
    Input().TouchUp(1);
    Input().TouchUp(2);
    Frame(0.2);

    // A drag that starts on the panel never swipes; taps there never double-tap.
    Input().TouchDown(1, {100.0f, 190.0f});
    Frame();
    // The finger leaves the panel here, as (400, 190) lies outside it. Where the touch began
    // decides, not where it is now.
    Input().TouchMove(1, {400.0f, 190.0f});
    Frame();
    Input().TouchUp(1);
    Frame();
    EXPECT_TRUE(m_Swipes.empty());
    Frame(1.0);
    // Two taps 5 px apart in quick succession would be a double touch elsewhere on the screen, so
    // the empty result is due to the panel.
    Tap({120.0f, 120.0f});
    Tap({125.0f, 120.0f});
    EXPECT_TRUE(m_DoubleTouches.empty());
}

TEST_F(GestureTest, NoPinchWithin100MsOfTheJoystick)
{
    m_Joystick.InUse = true;
    // This frame is the last one that sees the joystick in use, and the 100 ms count from here.
    // The first move is seen after 50 + 40 = 90 ms and is held back; the second is seen after 150
    // ms and is reported.
    Frame();
    m_Joystick.InUse = false;
    Input().TouchDown(1, {400.0f, 400.0f});
    Input().TouchDown(2, {700.0f, 400.0f});
    Frame(0.05);
    Input().TouchMove(2, {720.0f, 400.0f});
    Frame(0.04);
    EXPECT_TRUE(m_Pinches.empty());
    Frame(0.05);
    Input().TouchMove(2, {740.0f, 400.0f});
    Frame();
    // The -20 is the step from 320 to 340 px. The move made during the hold-back is not added
    // later, which would give -40, and the frame without movement gives no event.
    EXPECT_EQ(m_Pinches, (std::vector<float>{-20.0f}));
}

TEST_F(GestureTest, WhileTheJoystickIsHeldTheOtherFingerSwipes)
{
    m_Joystick.InUse = true;
    m_Joystick.FingerPosition = {120.0f, 110.0f};
    // Finger 1 sits exactly on the joystick's finger position, which marks it as the joystick's
    // own. Two fingers are down and their gap changes, yet the free one swipes and no pinch is
    // reported.
    Input().TouchDown(1, {120.0f, 110.0f});
    Input().TouchDown(2, {600.0f, 300.0f});
    Frame();
    Input().TouchMove(2, {600.0f, 320.0f});
    Frame();
    ASSERT_EQ(m_Swipes.size(), 1u);
    EXPECT_FLOAT_EQ(m_Swipes[0].y, 20.0f);
    EXPECT_TRUE(m_Pinches.empty());
}

TEST_F(GestureTest, DoubleTapsByDistanceAndDelay)
{
    struct Case
    {
        const char* Name;
        float SecondX;
        double IdleSeconds; // between the first tap's release and the second tap's press
        std::size_t DoubleTouches;
    };
    // The two presses lie the idle time plus 1 ms apart.
    const Case cases[] = {
        {"40 px, quick", 440.0f, 0.1, 1u},
        {"60 px, quick", 460.0f, 0.1, 0u},
        {"500 ms", 440.0f, 0.499, 1u},
        {"501 ms", 440.0f, 0.500, 0u},
    };
    for (const Case& c : cases)
    {
        m_DoubleTouches.clear();
        Tap({400.0f, 400.0f});
        // The frame is 1 ms short because the next press is seen only after its own 1 ms frame.
        // With 0.499 idle seconds the presses lie 500 ms apart, which still counts; with 0.500
        // they lie 501 ms apart, which does not.
        Frame(c.IdleSeconds - 0.001);
        Tap({c.SecondX, 400.0f});
        EXPECT_EQ(m_DoubleTouches.size(), c.DoubleTouches) << c.Name;
        Frame(1.0);
        // Forgets the taps of this case, so that the next case's first tap cannot pair with them.
        m_Double->ResetData();
    }
    m_DoubleTouches.clear();
    // The ground under the first tap is reported.
    Tap({400.0f, 300.0f});
    Tap({410.0f, 300.0f});
    ASSERT_EQ(m_DoubleTouches.size(), 1u);
    EXPECT_FLOAT_EQ(m_DoubleTouches[0].x, 400.0f);
    EXPECT_FLOAT_EQ(m_DoubleTouches[0].z, 300.0f);
    // A third tap near the others right after gives no second double touch.
    Tap({405.0f, 300.0f});
    EXPECT_EQ(m_DoubleTouches.size(), 1u);
}

TEST_F(GestureTest, ASlowSecondTapBecomesTheNewFirst)
{
    Tap({400.0f, 400.0f});
    Frame(0.6);
    // This press comes 602 ms after the first, too late for a pair. The third comes 102 ms after
    // this one and 20 px away, so it pairs only if the late tap was kept as a new first.
    Tap({400.0f, 400.0f});
    EXPECT_TRUE(m_DoubleTouches.empty());
    Frame(0.1);
    Tap({420.0f, 400.0f});
    EXPECT_EQ(m_DoubleTouches.size(), 1u);
}

TEST(NativeHelperTest, TabletsByDiagonalAndShape)
{
    struct Case
    {
        int Width;
        int Height;
        float Inches;
        bool Tablet;
    };
    // Both the diagonal and the shape must fit. 2048 x 1536 passes at 7.9 inches in either
    // orientation, while 2160 x 1080, twice as long as wide, fails even at 12 inches. 1280 x 800
    // passes at 10.1 inches but not at 5.5.
    const Case cases[] = {
        {2048, 1536, 7.9f, true}, {1536, 2048, 7.9f, true}, {2160, 1080, 6.0f, false}, {2160, 1080, 12.0f, false},
        {1280, 800, 5.5f, false}, {1280, 800, 10.1f, true}, {1920, 1080, 6.5f, false},
    };
    for (const Case& c : cases)
    {
        // Works back from the wanted diagonal to a pixel density: 2048 x 1536 has a diagonal of
        // 2560 px, and 2560 / 7.9 is about 324 dpi.
        const float dpi = std::hypot(static_cast<float>(c.Width), static_cast<float>(c.Height)) / c.Inches;
        EXPECT_EQ(NativeHelper::IsTablet(c.Width, c.Height, dpi), c.Tablet)
            << c.Width << "x" << c.Height << " " << c.Inches << "\"";
    }
    // With no size and no density there is neither a ratio nor a diagonal to compute; the answer
    // has to be false.
    EXPECT_FALSE(NativeHelper::IsTablet(0, 0, 0.0f));
}

class WorldSpaceCanvasTest : public RenderTests::RenderFixture
{
};

TEST_F(WorldSpaceCanvasTest, KeepsOneSizeOnScreenFacingTheCameraAndDrawsOverTheScene)
{
    Stage::SceneObject& cameraObject = Stage::Scene::CreateObject("Camera");
    auto& camera = cameraObject.AddComponent<Stage::Camera>();
    camera.SetFieldOfView(60.0f);
    // A yaw of 90 degrees turns the camera to look along +X, so the plates at x = 10 and x = 20
    // lie straight ahead of it.
    cameraObject.GetTransform().SetRotation(Stage::Quaternion::Euler(0.0f, 90.0f, 0.0f));
    ViewSeams::SetGameCamera([&camera] { return &camera; });

    auto material = Stage::Material::Create(nullptr);
    std::vector<Stage::SceneObject*> canvases;
    for (const float distance : {10.0f, 20.0f})
    {
        Stage::SceneObject& canvas = Stage::Scene::CreateObject("Plate");
        canvas.AddComponent<Stage::Canvas>().SetRenderMode(Stage::RenderMode::World);
        Stage::SceneObject& label = Stage::Scene::CreateObject("Label");
        label.GetTransform().SetParent(&canvas.GetTransform(), false);
        // The label has its material before WorldSpaceCanvas is added, so the source is in place
        // whenever the component looks for it.
        label.AddComponent<Stage::Image>().SetMaterial(material);
        canvas.AddComponent<WorldSpaceCanvas>();
        canvas.GetTransform().SetPosition({distance, 0.0f, 0.0f});
        canvases.push_back(&canvas);
    }
    StepFrames(1);

    // Scale per unit of distance: 0.0025 of the view height, which is 2 * tan(half of 60 degrees)
    // at distance 1. That is about 0.00289, so the plates get about 0.0289 at 10 and 0.0577 at 20
    // and look equally large.
    const float expected = 0.0025f * 2.0f * std::tan(30.0f * 3.14159265f / 180.0f);
    for (std::size_t i = 0; i < canvases.size(); ++i)
    {
        const float distance = i == 0 ? 10.0f : 20.0f;
        EXPECT_NEAR(canvases[i]->GetTransform().LocalScale().x, expected * distance, 1e-5);
        // The plate's forward axis points the same way as the camera's, away from the viewer, not
        // back at the camera.
        const Stage::Vector3 forward = canvases[i]->GetTransform().Forward();
        EXPECT_NEAR(forward.x, 1.0f, 1e-4);
    }
    // One shared copy of the source material, always passing the depth test.
    const auto& first = canvases[0]->GetComponentInChildren<Stage::Image>()->Material();
    const auto& second = canvases[1]->GetComponentInChildren<Stage::Image>()->Material();
    ASSERT_NE(first, nullptr);
    EXPECT_NE(first, material);
    EXPECT_EQ(first, second);
    EXPECT_EQ(first->GetInt(WorldSpaceCanvas::DepthTestProperty), WorldSpaceCanvas::DepthTestAlways);
}

} // namespace
