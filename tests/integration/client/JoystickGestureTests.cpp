// The assembled client against the local world with one finger holding the main screen's joystick (the
// widget the play zone reads) while a second finger swipes or double-taps: the swipe turns the rig and the
// joystick walk follows the new heading, and the double tap blinks the leader; neither finger's touches
// walk the leader to the ground as a tap would.

#include "tests/integration/client/InTheMapFixture.h"
#include "tools/localworld/LocalGameServer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace Brannock::App::Testing
{
namespace
{
using LocalWorld::LocalGameServer;

class JoystickGestureTest : public InTheMapFixture
{
protected:
    static float Yaw() { return Rig().GetTransform().LocalEulerAngles().y; }

    // Finger 0 goes down on the joystick's touch area and pushes it up (away from the camera).
    void HoldTheJoystick()
    {
        const Stage::Vector2 pad = JoystickCentre();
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
    const Stage::Vector2 at = ScreenOfGround(aim.x, aim.y);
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
