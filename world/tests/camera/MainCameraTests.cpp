/*
 * Checks how the camera rig answers gestures, resets and a follow target. MakeRig() builds the
 * current scene first, then an optional gesture reader, then a rig with a camera child, and steps
 * a frame so that the rig has started. Pinches move the child camera along a line in height and
 * depth, swipes turn the rig itself, and View() reads the child's side of this. The expected
 * numbers depend on the 0.1 s frame, since gestures are scaled by frame time.
 */
#include "data/session/Global.h"
#include "data/session/SessionData.h"
#include "data/settings/GameSetting.h"
#include "render/input/SwipeHandler.h"
#include "stage/app/Device.h"
#include "stage/core/World.h"
#include "stage/render/Camera.h"
#include "stage/scene/Layers.h"
#include "stage/scene/Transform.h"
#include "world/camera/MainCamera.h"
#include "world/spawn/SpawnKinds.h"
#include "world/tests/WorldTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{

using Brannock::Engine::Logic::GameSetting;
using Brannock::Engine::Logic::Global;
using Brannock::Engine::Logic::SessionData;
using Brannock::Game::Components::MainCamera;
using WorldTesting::GScene;

// The rig with its camera at the first map's view (0, 340, -519), in a current scene; frames of 0.1 s.
class MainCameraTest : public WorldTesting::WorldTest
{
protected:
    void SetUp() override
    {
        WorldTest::SetUp();
        // Installs the full set of names, because the culling-mask test counts layers.
        Stage::Layers::Install(WorldTesting::ProjectLayers);
        // A phone: 5 inches, twice as long as wide.
        Stage::DeviceProfile& profile = GetWorld().Device().Profile();
        // The diagonal is about 2147 pixels, and 2147 / 430 gives 4.99 inches. Set here, before a
        // rig exists; the tablet test overrides it before its own MakeRig().
        profile.ScreenWidth = 1920;
        profile.ScreenHeight = 960;
        profile.Dpi = 430.0f;
    }

    // `gestures`: a gesture reader in the start scene too.
    MainCamera& MakeRig(bool gestures = false)
    {
        m_Scene = SampleScene();
        // Lets the scene start before the rig's objects are made, as the scene replaces objects
        // that were there before it.
        Step(0.1);
        if (gestures)
        {
            // Made ahead of the rig, so that the rig finds a reader to put its handlers on.
            m_Gestures =
                &Stage::Scene::CreateObject("Gestures").AddComponent<Brannock::Game::Renderers::SwipeHandler>();
        }
        Stage::SceneObject& rig = Stage::Scene::CreateObject("Main Camera");
        Stage::SceneObject& camera = Stage::Scene::CreateObject("Camera");
        camera.GetTransform().SetParent(&rig.GetTransform(), false);
        camera.AddComponent<Stage::Camera>();
        MainCamera& main = rig.AddComponent<MainCamera>();
        main.SetCameraViewPosition({0.0f, 340.0f, -519.0f});
        // A frame for the rig's own start; the tests act on it after this.
        Step(0.1);
        return main;
    }

    // Gives the camera's height as x and its depth as y. A view never leaves the rig's middle
    // plane, so the sideways part is checked to be zero on each call.
    static Stage::Vector2 View(const MainCamera& rig)
    {
        const Stage::Vector3 local = rig.Camera()->GetTransform().LocalPosition();
        EXPECT_FLOAT_EQ(local.x, 0.0f);
        return {local.y, local.z};
    }

    std::shared_ptr<GScene> m_Scene;
    Brannock::Game::Renderers::SwipeHandler* m_Gestures = nullptr;
};

TEST_F(MainCameraTest, PinchesMoveAlongThePhoneSegmentAndSnapToItsEnds)
{
    MainCamera& rig = MakeRig();
    ASSERT_FALSE(rig.IsTablet());
    // 30 units a pinch unit a second, for 0.1 s: one unit of pinch moves 3 toward the far end.
    rig.OnPinchingDetected(1.0f);
    const Stage::Vector2 moved = View(rig);
    // The segment runs from (105, -110) to (705, -1150), so its direction is (600, -1040) / 1200.7
    // = (0.4997, -0.8662). Three units from (340, -519) lead to about (341.50, -521.60).
    const Stage::Vector2 direction = Stage::Vector2{705.0f - 105.0f, -1150.0f + 110.0f}.Normalized();
    EXPECT_NEAR(moved.x, 340.0f + direction.x * 3.0f, 1e-3);
    EXPECT_NEAR(moved.y, -519.0f + direction.y * 3.0f, 1e-3);

    // 1000 * 30 * 0.1 = 3000 units, well over the segment's length of about 1201. The view must
    // land exactly on the end, hence the exact comparison.
    rig.OnPinchingDetected(1000.0f);
    EXPECT_EQ(View(rig), (Stage::Vector2{705.0f, -1150.0f}));
    rig.OnPinchingDetected(-1000.0f);
    EXPECT_EQ(View(rig), (Stage::Vector2{105.0f, -110.0f}));
    // Overshooting an end by more than the segment's length still stops at that end.
    rig.OnPinchingDetected(1000.0f);
    rig.OnPinchingDetected(-10000.0f);
    EXPECT_EQ(View(rig), (Stage::Vector2{105.0f, -110.0f}));
}

TEST_F(MainCameraTest, ATabletZoomsFartherOut)
{
    Stage::DeviceProfile& profile = GetWorld().Device().Profile();
    profile.ScreenWidth = 2048;
    profile.ScreenHeight = 1536;
    // The diagonal of 2048 x 1536 is 2560 pixels, so this density makes a screen of 7.9 inches.
    profile.Dpi = 2560.0f / 7.9f;
    MainCamera& rig = MakeRig();
    ASSERT_TRUE(rig.IsTablet());
    rig.OnPinchingDetected(1000.0f);
    EXPECT_EQ(View(rig), (Stage::Vector2{1000.0f, -1650.0f}));
}

TEST_F(MainCameraTest, SwipesTurnTheRigWithinItsPitchRange)
{
    MainCamera& rig = MakeRig();
    // 30 degrees a swipe unit a second for 0.1 s: 10 units turn 30 degrees.
    rig.OnSwipeDetected({10.0f, -10.0f});
    Stage::Vector3 euler = rig.GetTransform().Rotation().EulerAngles();
    EXPECT_NEAR(euler.x, 30.0f, 1e-3);
    EXPECT_NEAR(euler.y, 30.0f, 1e-3);
    // Another 30 degrees would make 60, but the pitch stops at 45.
    rig.OnSwipeDetected({0.0f, -10.0f});
    euler = rig.GetTransform().Rotation().EulerAngles();
    EXPECT_NEAR(euler.x, 45.0f, 1e-3);
    rig.OnSwipeDetected({0.0f, 40.0f});
    // 40 units ask for -120 degrees, from 45 down to -75. The pitch stops at -45, which reads back
    // as 315.
    EXPECT_NEAR(rig.GetTransform().Rotation().EulerAngles().x, 315.0f, 1e-3);

    GameSetting::SetLockCameraRotateXAxis(true);
    // With the lock on, the pitch goes to 0 whatever the swipe's vertical part, while the yaw
    // still adds 30 to the earlier 30.
    rig.OnSwipeDetected({10.0f, -5.0f});
    euler = rig.GetTransform().Rotation().EulerAngles();
    EXPECT_NEAR(euler.x, 0.0f, 1e-3);
    EXPECT_NEAR(euler.y, 60.0f, 1e-3);
}

TEST_F(MainCameraTest, WithoutASceneGesturesDoNothing)
{
    MainCamera& rig = MakeRig();
    // The rig is built in a scene and loses it afterwards, so the large gestures below would show
    // if they were still applied.
    SessionData::SetScene(nullptr);
    rig.OnSwipeDetected({10.0f, -10.0f});
    rig.OnPinchingDetected(1000.0f);
    EXPECT_EQ(View(rig), (Stage::Vector2{340.0f, -519.0f}));
    EXPECT_NEAR(rig.GetTransform().Rotation().EulerAngles().y, 0.0f, 1e-3);
}

TEST_F(MainCameraTest, ResetViewDrawsEveryLayerButThePreviewsAtFarClip10000)
{
    MainCamera& rig = MakeRig();
    GameSetting::ExecuteGameSettings();
    EXPECT_FLOAT_EQ(rig.FieldOfView(), static_cast<float>(GameSetting::CameraViewRange()));
    // Moves the rig away from the origin first, so that the zero position checked below must come
    // from ResetView.
    rig.GetTransform().SetLocalPosition({5.0f, 6.0f, 7.0f});
    rig.ResetView();
    EXPECT_FLOAT_EQ(rig.FieldOfView(), 10000.0f);
    EXPECT_EQ(View(rig), (Stage::Vector2{0.0f, 0.0f}));
    EXPECT_EQ(rig.GetTransform().LocalPosition(), Stage::Vector3::Zero());
    const int mask = rig.Camera()->CullingMask();
    EXPECT_EQ(mask & (1 << Global::ModelPreviewLayer()), 0);
    int layers = 0;
    for (int bit = 0; bit < 32; ++bit)
    {
        layers += (mask >> bit) & 1;
    }
    // ProjectLayers names 13 layers, and leaving out the previews makes 12. Adding a layer there
    // changes this number.
    EXPECT_EQ(layers, 12);
    EXPECT_NE(mask & (1 << Global::TerrainObjectsLayer()), 0);
}

TEST_F(MainCameraTest, TheRigFollowsItsTargetAndInstallsTheGestureHandlers)
{
    MainCamera& rig = MakeRig(true);
    auto& gestures = *m_Gestures;
    EXPECT_TRUE(static_cast<bool>(gestures.OnSwipeDetected));
    EXPECT_TRUE(static_cast<bool>(gestures.OnPinchingDetected));
    // Calls the installed handler directly, which shows that it leads to this rig.
    gestures.OnPinchingDetected(1000.0f);
    EXPECT_EQ(View(rig), (Stage::Vector2{705.0f, -1150.0f}));

    rig.GetTransform().SetLocalPosition({1.0f, 2.0f, 3.0f});
    Step(0.1);
    // Without a target a frame leaves the rig where it was put; with one, the next frame takes
    // over the target's position.
    EXPECT_EQ(rig.GetTransform().LocalPosition(), (Stage::Vector3{1.0f, 2.0f, 3.0f}));
    Stage::SceneObject& leader = Stage::Scene::CreateObject("Leader");
    leader.GetTransform().SetLocalPosition({100.0f, 10.0f, 200.0f});
    rig.SetFollowTarget(&leader);
    Step(0.1);
    EXPECT_EQ(rig.GetTransform().LocalPosition(), (Stage::Vector3{100.0f, 10.0f, 200.0f}));

    rig.SetCameraRotation({-30.0f, 0.0f, 0.0f});
    // Angles read back between 0 and 360, so -30 comes out as 330.
    EXPECT_NEAR(rig.CameraRotation().x, 330.0f, 1e-3);
}

} // namespace

namespace
{
TEST_F(MainCameraTest, TheLeadersCameraSeamReachesTheLiveRig)
{
    MainCamera::InstallLeaderCamera();
    // Fetched before any rig exists and used again after one does, so the seam has to look for the
    // rig at each call and not once at installation.
    const auto camera = Brannock::Game::Objects::SpawnKinds::Get().Camera;
    ASSERT_NE(camera, nullptr);
    camera->FollowTarget(Stage::Scene::CreateObject("Leader")); // no rig yet: nothing to follow with
    // The rig's scene replaces the objects made before it, so the leader comes after it.
    MainCamera& rig = MakeRig();
    Stage::SceneObject& leader = Stage::Scene::CreateObject("Leader");
    // Turns the rig by 70 degrees so that the reset of its own rotation has something to undo.
    rig.GetTransform().SetLocalRotation(Stage::Quaternion::Euler(0.0f, 70.0f, 0.0f));
    camera->FollowTarget(leader);
    // The first argument is the camera's rotation, the second its position relative to the rig.
    camera->ResetView({30.0f, 0.0f, 0.0f}, {0.0f, 340.0f, -519.0f});
    EXPECT_EQ(rig.FollowTarget(), &leader);
    EXPECT_NEAR(rig.GetTransform().LocalEulerAngles().y, 0.0f, 1e-3f) << "the rig's own turn is reset";
    EXPECT_NEAR(rig.CameraRotation().x, 30.0f, 1e-3f);
    EXPECT_EQ(rig.Camera()->GetTransform().LocalPosition(), (Stage::Vector3{0.0f, 340.0f, -519.0f}));
    leader.GetTransform().SetLocalPosition({150.0f, 12.0f, 220.0f});
    // Following happens in the frame, so the rig reaches the leader's new place after a step.
    Step(0.1);
    EXPECT_EQ(rig.GetTransform().LocalPosition(), (Stage::Vector3{150.0f, 12.0f, 220.0f}));
}
} // namespace
