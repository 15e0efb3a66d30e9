// The assembled client against the local world with one finger holding the main screen's joystick (the
// widget the play zone reads) while a second finger swipes or double-taps: the swipe turns the rig and the
// joystick walk follows the new heading, and the double tap blinks the leader; neither finger's touches
// walk the leader to the ground as a tap would.

#include "gui/native/UISpriteImage.h"
#include "gui/widgets/UIJoyStick.h"
#include "stage/app/Screen.h"
#include "stage/input/InputDriver.h"
#include "stage/render/Camera.h"
#include "tests/integration/support/LocalWorldFixture.h"
#include "tools/localworld/LocalGameServer.h"
#include "world/camera/MainCamera.h"
#include "world/objects/GSprite.h"
#include "world/objects/ObjectManager.h"
#include "world/scene/GScene.h"
#include "world/zone/PlayZone.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

namespace Brannock::App::Testing
{
namespace
{
using Game::Components::MainCamera;
using Game::Objects::GScene;
using LocalWorld::LocalGameServer;

class JoystickGestureTest : public IntegrationTesting::LocalWorldFixture
{
protected:
    // Enters the map with the headless player; fails (without going on) when the map's camera or the main
    // screen's joystick is missing.
    void EnterTheMap()
    {
        StartStayingPlayer();
        ASSERT_TRUE(Settle(
            []
            {
                const auto wolf = Game::Logic::ObjectManager::FindSprite(LocalGameServer::FirstMonsterID);
                return Scene() != nullptr && Scene()->IsReady() && Scene()->Leader != nullptr && wolf != nullptr &&
                       wolf->LoadAlready;
            },
            200000))
            << Said() << ConsoleText();
        ASSERT_TRUE(Settle([this] { return StandsInGame(); }, 200000)) << Said();
        ASSERT_NE(MainCamera::Instance(), nullptr) << "the map has its camera rig";
        ASSERT_NE(Stage::Camera::Main(), nullptr) << "a camera carries the main camera's tag";
        ASSERT_NE(Game::Logic::PlayZone::Instance(), nullptr);
        ASSERT_NE(Game::Logic::PlayZone::Instance()->JoyStick(), nullptr) << "the main screen has its joystick";
    }

    static std::shared_ptr<GScene> Scene() { return GScene::Current(); }
    static MainCamera& Rig() { return *MainCamera::Instance(); }
    static float Yaw() { return Rig().GetTransform().LocalEulerAngles().y; }
    // The screen point of a map point on the ground, through the main camera.
    static Stage::Vector2 ScreenOfGround(Stage::Vector2 at)
    {
        const Stage::Vector3 screen =
            Stage::Camera::Main()->WorldToScreenPoint({at.x, Scene()->GetGroundHeight({at.x, 0.0f, at.y}), at.y});
        return {screen.x, screen.y};
    }
    // The heading on the map of a push away from the camera, for the rig's yaw.
    static Stage::Vector2 Away(float yaw)
    {
        const float radians = yaw * 3.14159265f / 180.0f;
        return {std::sin(radians), std::cos(radians)};
    }

    Stage::InputDriver& Input() { return GetWorld().InputDriver(); }
    void Frame() { GetWorld().Step(1.0 / 60.0); }
    void Frames(int count)
    {
        for (int i = 0; i < count; ++i)
        {
            Frame();
        }
    }

    // Finger 0 goes down on the joystick's touch area and pushes it up (away from the camera).
    void HoldTheJoystick()
    {
        const auto* joystick = Game::Logic::PlayZone::Instance()->JoyStick();
        const Stage::Vector3 at = joystick->NativeSceneNode()->GetTransform().Position();
        const Stage::Vector2 pad{at.x, at.y};
        Input().TouchDown(0, pad);
        Frame();
        Input().TouchMove(0, pad + Stage::Vector2{0.0f, 100.0f});
        Frames(10);
    }
    void ReleaseTheJoystick()
    {
        Input().TouchUp(0);
        Frame();
    }

    // The skill uses (36) the server has accepted.
    std::vector<std::string> SkillUses() const
    {
        std::vector<std::string> uses;
        for (const auto& command : m_Local.Game.LeaderCommands())
        {
            if (command.Cmd == 36)
            {
                uses.push_back(command.Text);
            }
        }
        return uses;
    }
};

TEST_F(JoystickGestureTest, ASwipeWithTheJoystickHeldTurnsTheRigAndTheWalkFollowsTheNewHeading)
{
    ASSERT_NO_FATAL_FAILURE(EnterTheMap());
    HoldTheJoystick();
    ASSERT_TRUE(Game::Logic::PlayZone::Instance()->JoyStick()->Direction().SqrMagnitude() > 0.5f);
    ASSERT_TRUE(Scene()->IsMovingWithJoyStick) << "the held joystick walks the leader";
    const float yawBefore = Yaw();
    const Stage::Vector3 eyeBefore = Stage::Camera::Main()->GetTransform().LocalPosition();

    // A second finger swipes to the right, far from the joystick's finger, which stays held.
    const Stage::Vector2 screen = ScreenSize();
    Swipe(1, {screen.x * 0.6f, screen.y * 0.5f}, {screen.x * 0.7f, screen.y * 0.5f}, 20, [this] { Frame(); });
    const float turned = Yaw() - yawBefore;
    EXPECT_GT(turned, 1.0f) << "the swipe turns the rig";
    EXPECT_LT(turned, 180.0f);
    EXPECT_EQ(Stage::Camera::Main()->GetTransform().LocalPosition(), eyeBefore) << "two fingers, but no pinch";
    EXPECT_TRUE(Scene()->IsMovingWithJoyStick) << "the second finger's touch walks nowhere of its own";

    // Still held up, the joystick now walks the leader away from the camera along the turned heading.
    Frames(15);
    const Stage::Vector2 start = Scene()->Leader->Position();
    Frames(40);
    const Stage::Vector2 walked = Scene()->Leader->Position() - start;
    ASSERT_GT(walked.Magnitude(), 20.0f);
    EXPECT_GT(Stage::Vector2::Dot(walked.Normalized(), Away(Yaw())), 0.95f)
        << "walked (" << walked.x << ", " << walked.y << ") with the rig turned " << Yaw();

    // Letting go stops the walk at once.
    ReleaseTheJoystick();
    Frame();
    EXPECT_FALSE(Scene()->IsMovingWithJoyStick);
    EXPECT_FALSE(Scene()->Leader->IsMoving());
}

TEST_F(JoystickGestureTest, ADoubleTapWithTheJoystickHeldBlinksTheLeaderThere)
{
    ASSERT_NO_FATAL_FAILURE(EnterTheMap());
    HoldTheJoystick();
    ASSERT_TRUE(Scene()->IsMovingWithJoyStick) << "the held joystick walks the leader";
    ASSERT_TRUE(SkillUses().empty());

    // A second finger taps twice on one spot of the ground beside the walking leader, two frames apart.
    const Stage::Vector2 leader = Scene()->Leader->Position();
    const Stage::Vector2 aim{leader.x + 120.0f, leader.y - 40.0f};
    const Stage::Vector2 at = ScreenOfGround(aim);
    for (int tap = 0; tap < 2; ++tap)
    {
        Input().TouchDown(1, at);
        Frame();
        Input().TouchUp(1);
        Frame();
    }
    const std::string blink = std::to_string(LocalGameServer::BlinkSkillID) + ":-1:";
    ASSERT_TRUE(Settle(
        [&]
        {
            const auto uses = SkillUses();
            return std::any_of(uses.begin(), uses.end(),
                               [&](const std::string& use) { return use.starts_with(blink); });
        },
        20000))
        << ConsoleText() << testing::PrintToString(m_Local.Game.Refusals());
    // The blink's point is the ground under the finger; the camera moved with the leader between the taps,
    // by no more than its few frames of walking.
    const auto uses = SkillUses();
    const std::string use =
        *std::find_if(uses.begin(), uses.end(), [&](const std::string& u) { return u.starts_with(blink); });
    const std::string point = use.substr(blink.size());
    const std::size_t colon = point.find(':');
    ASSERT_NE(colon, std::string::npos) << use;
    const float x = std::stof(point.substr(0, colon));
    const float y = std::stof(point.substr(colon + 1));
    EXPECT_NEAR(x, aim.x, 25.0f) << use;
    EXPECT_NEAR(y, aim.y, 25.0f) << use;
    ReleaseTheJoystick();
    EXPECT_TRUE(m_Local.Game.Refusals().empty()) << testing::PrintToString(m_Local.Game.Refusals());
}

} // namespace
} // namespace Brannock::App::Testing
