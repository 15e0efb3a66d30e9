// The game camera over the real start scene, driven by a player's fingers: however far a player swipes
// upward and pinches, on a phone or a tablet, the camera stays above the leader it follows.

#include "stage/app/Device.h"
#include "stage/render/Camera.h"
#include "tests/integration/support/LocalWorldFixture.h"
#include "world/camera/MainCamera.h"
#include "world/scene/GScene.h"

#include <gtest/gtest.h>

#include <string>

namespace Brannock::App::Testing
{
namespace
{
using Game::Components::MainCamera;
using Game::Objects::GScene;

struct Device
{
    const char* Name;
    int Width;
    int Height;
    float Dpi;
    bool Tablet;
};

class CameraHeightTest : public IntegrationTesting::LocalWorldFixture, public ::testing::WithParamInterface<Device>
{
protected:
    void EnterTheMap()
    {
        Stage::DeviceProfile& profile = GetWorld().Device().Profile();
        profile.ScreenWidth = GetParam().Width;
        profile.ScreenHeight = GetParam().Height;
        profile.Dpi = GetParam().Dpi;
        StartStayingPlayer();
        ASSERT_TRUE(Settle([this] { return Scene() != nullptr && Scene()->IsReady() && StandsInGame(); }, 200000))
            << Said() << ConsoleText();
        ASSERT_NE(MainCamera::Instance(), nullptr);
        ASSERT_NE(Stage::Camera::Main(), nullptr) << "the game camera carries the main camera's tag";
        ASSERT_EQ(MainCamera::Instance()->IsTablet(), GetParam().Tablet);
    }

    static std::shared_ptr<GScene> Scene() { return GScene::Current(); }
    void Frame()
    {
        GetWorld().Step(1.0 / 60.0);
        m_Lowest = std::min(m_Lowest, HeightAboveLeader());
    }

    // The camera's world height above the leader's feet.
    static float HeightAboveLeader()
    {
        const Stage::SceneObject* leader = Scene()->Leader->Object3D().Get();
        return Stage::Camera::Main()->GetTransform().Position().y - leader->GetTransform().Position().y;
    }

    // One finger from the bottom of the screen to its top, right of the joystick.
    void SwipeUp()
    {
        const Stage::Vector2 screen = ScreenSize();
        Swipe(0, {screen.x * 0.7f, screen.y * 0.05f}, {screen.x * 0.7f, screen.y * 0.95f}, 30, [this] { Frame(); });
    }

    float m_Lowest = 1e9f;
};

TEST_P(CameraHeightTest, AFullUpwardSwipeAndPinchesToBothEndsKeepTheCameraAboveTheLeader)
{
    EnterTheMap();
    const float before = HeightAboveLeader();
    EXPECT_GT(before, 100.0f) << "the first map's view looks down on the leader";
    SwipeUp();
    SwipeUp();
    const float pitch = MainCamera::Instance()->GetTransform().Rotation().EulerAngles().x;
    EXPECT_NEAR(pitch, 330.0f, 0.01f) << "the swipe tilts the rig up to its lowest pitch, -30 degrees";
    EXPECT_GT(HeightAboveLeader(), 30.0f);

    // Fingers apart bring the camera to its nearest point, fingers together to its farthest.
    for (int i = 0; i < 40; ++i)
    {
        Pinch(20.0f, 250.0f, [this] { Frame(); });
    }
    const MainCamera& rig = *MainCamera::Instance();
    const Stage::Vector2 near = GetParam().Tablet ? rig.TabletViewPositionMin : rig.ViewPositionMin;
    const Stage::Vector2 far = GetParam().Tablet ? rig.TabletViewPositionMax : rig.ViewPositionMax;
    EXPECT_EQ(Stage::Camera::Main()->GetTransform().LocalPosition(), (Stage::Vector3{0.0f, near.x, near.y}));
    EXPECT_GT(HeightAboveLeader(), 30.0f) << "at the nearest point";
    for (int i = 0; i < 40; ++i)
    {
        Pinch(250.0f, 20.0f, [this] { Frame(); });
    }
    EXPECT_EQ(Stage::Camera::Main()->GetTransform().LocalPosition(), (Stage::Vector3{0.0f, far.x, far.y}));
    EXPECT_GT(HeightAboveLeader(), 30.0f) << "at the farthest point";
    EXPECT_GT(m_Lowest, 30.0f) << "on every frame of the swipes and pinches";
}

INSTANTIATE_TEST_SUITE_P(Devices, CameraHeightTest,
                         ::testing::Values(Device{"phone", 1920, 960, 430.0f, false},
                                           Device{"tablet", 1280, 720, 160.0f, true}),
                         [](const ::testing::TestParamInfo<Device>& each) { return std::string(each.param.Name); });

} // namespace
} // namespace Brannock::App::Testing
