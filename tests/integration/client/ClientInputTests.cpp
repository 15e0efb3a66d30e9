// The assembled client against the local world, driven as a player drives it: the real start scene, the
// sample's headless player up to the map, then touches through the engine's input. The camera follows
// the leader, taps select and walk, a double tap blinks, swipes and pinches move the camera, the joystick
// walks the way the camera looks, a map change recolours the sky and the interface's sprite bundles are
// collected.

#include "data/cache/UIResourcesManager.h"
#include "data/maps/MapData.h"
#include "data/session/SessionData.h"
#include "data/settings/GameSetting.h"
#include "events/TCPGameEventProcessor.h"
#include "gui/native/UISpriteImage.h"
#include "gui/widgets/UIJoyStick.h"
#include "render/map/MapRenderer.h"
#include "stage/app/Screen.h"
#include "stage/input/InputDriver.h"
#include "stage/physics/BoxCollider.h"
#include "stage/physics/Physics.h"
#include "stage/render/Camera.h"
#include "stage/time/Time.h"
#include "tests/integration/client/InTheMapFixture.h"
#include "tools/localworld/LocalGameServer.h"
#include "world/camera/MainCamera.h"
#include "world/movement/LeaderMovingManager.h"
#include "world/objects/GSprite.h"
#include "world/objects/ObjectManager.h"
#include "world/roles/GRole.h"
#include "world/scene/GScene.h"
#include "world/sky/SkyBoxManager.h"
#include "world/zone/PlayZone.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <optional>

namespace Brannock::App::Testing
{
namespace
{
using LocalWorld::LocalGameServer;

class ClientInputTest : public InTheMapFixture
{
protected:
    static Stage::SceneObject& LeaderObject() { return *Scene()->Leader->Object3D().Get(); }

    void Tap(Stage::Vector2 at)
    {
        Input().TouchDown(0, at);
        Frame();
        Input().TouchUp(0);
        Frame();
    }
    bool Walked()
    {
        return Settle([] { return !Scene()->Leader->IsMoving(); }, 20000);
    }
};

TEST_F(ClientInputTest, TheCameraTakesTheFirstMapsViewAndFollowsTheLeaderAsItWalks)
{
    ASSERT_NO_FATAL_FAILURE(EnterTheMap());
    EXPECT_EQ(Rig().FollowTarget(), &LeaderObject());
    const Stage::Vector3 rotation = Rig().CameraRotation();
    EXPECT_NEAR(rotation.x, 30.0f, 0.01f);
    EXPECT_NEAR(std::fmod(rotation.y + 180.0f, 360.0f) - 180.0f, 0.0f, 0.01f);
    EXPECT_EQ(Eye().GetTransform().LocalPosition(), (Stage::Vector3{0.0f, 340.0f, -519.0f}));
    EXPECT_FALSE(Engine::Logic::SessionData::FirstInit());

    // A tap on open ground walks the leader; the camera keeps its offsets above it on every frame.
    const Stage::Vector2 from = Scene()->Leader->Position();
    Tap(ScreenOfGround(from.x + 150.0f, from.y - 40.0f));
    ASSERT_TRUE(Scene()->Leader->IsMoving());
    int frames = 0;
    while (Scene()->Leader->IsMoving() && frames++ < 2000)
    {
        Frame();
        const Stage::Vector3 leader = LeaderObject().GetTransform().Position();
        ASSERT_EQ(Rig().GetTransform().Position(), leader) << frames;
        const Stage::Vector3 eye = Eye().GetTransform().Position();
        ASSERT_NEAR(eye.x - leader.x, 0.0f, 0.01f);
        ASSERT_NEAR(eye.y - leader.y, 340.0f, 0.01f);
        ASSERT_NEAR(eye.z - leader.z, -519.0f, 0.01f);
    }
    const Stage::Vector2 to = Scene()->Leader->Position();
    EXPECT_NEAR(to.x, from.x + 150.0f, 2.0f);
    EXPECT_NEAR(to.y, from.y - 40.0f, 2.0f);
}

TEST_F(ClientInputTest, TapsSelectTheWolfUnderTheFingerAndWalkOnTheGround)
{
    ASSERT_NO_FATAL_FAILURE(EnterTheMap());
    // A tap on open ground walks there, in front of the wolf.
    const Stage::Vector2 from = Scene()->Leader->Position();
    const Stage::Vector2 ground{from.x + 200.0f, from.y - 60.0f};
    Tap(ScreenOfGround(ground.x, ground.y));
    const Stage::Vector2Int goal = Game::Logic::LeaderMovingManager::MoveDestination();
    EXPECT_NEAR(goal.x, ground.x, 1.5f);
    EXPECT_NEAR(goal.y, ground.y, 1.5f);
    ASSERT_TRUE(Walked());
    EXPECT_NEAR(Scene()->Leader->Position().x, ground.x, 2.0f);
    EXPECT_NEAR(Scene()->Leader->Position().y, ground.y, 2.0f);
    // The other role has walked to its place too, so the view stays as it is.
    const auto other = Game::Logic::ObjectManager::FindSprite(LocalGameServer::OtherRoleID);
    ASSERT_TRUE(Settle([&] { return other != nullptr && !other->IsMoving() && other->LoadAlready; }, 2000));

    const auto wolf = Game::Logic::ObjectManager::FindSprite(LocalGameServer::FirstMonsterID);
    // A point of the wolf that nothing stands in front of (the other role walks across the view).
    const Stage::Bounds bounds = WolfCollider()->Bounds();
    std::optional<Stage::Vector2> onWolf;
    for (const Stage::Vector3 offset :
         {Stage::Vector3{0.0f, 0.0f, 0.0f}, Stage::Vector3{0.0f, 0.4f, 0.0f}, Stage::Vector3{0.4f, 0.0f, 0.0f},
          Stage::Vector3{-0.4f, 0.0f, 0.0f}, Stage::Vector3{0.0f, -0.4f, 0.0f}})
    {
        const Stage::Vector2 point = ScreenOf(bounds.center + Stage::Vector3::Scale(offset, bounds.size));
        Stage::RaycastHit hit;
        if (Stage::Physics::Raycast(Eye().ScreenPointToRay(point), &hit) && hit.Collider.Get() == WolfCollider())
        {
            onWolf = point;
            break;
        }
    }
    ASSERT_TRUE(onWolf.has_value()) << "the wolf is in view";
    Tap(*onWolf);
    EXPECT_EQ(Scene()->SelectedTarget(), wolf);
    ASSERT_NE(Scene()->SelectTargetDecoration(), nullptr);
    EXPECT_EQ(Scene()->SelectTargetDecoration()->ParentObject(), wolf->Object3D().Get()) << "the mark hangs under it";
    EXPECT_GT(Scene()->SelectTargetDecoration()->ChildObjectCount(), 0u) << "the built-in mark, not an empty object";

    // The double tap's point: the ground under the finger, through the main camera, not the map's origin.
    const Stage::Vector2 here = Scene()->Leader->Position();
    const Stage::Vector2 blinkAt{here.x - 80.0f, here.y + 80.0f};
    const Stage::Vector3 onGround = Scene()->ScreenToPosition(ScreenOfGround(blinkAt.x, blinkAt.y));
    EXPECT_NEAR(onGround.x, blinkAt.x, 1.0f);
    EXPECT_NEAR(onGround.z, blinkAt.y, 1.0f);
    EXPECT_TRUE(m_Local.Game.Refusals().empty()) << testing::PrintToString(m_Local.Game.Refusals());
}

TEST_F(ClientInputTest, ADoubleTapOnTheGroundBlinksTheLeaderThere)
{
    ASSERT_NO_FATAL_FAILURE(EnterTheMap());
    // With touch-move off a tap walks nowhere, so only the blink can move the leader.
    Engine::Logic::GameSetting::SetEnableTouchMove(false);
    const auto leader = std::dynamic_pointer_cast<Game::Objects::GRole>(Scene()->Leader);
    ASSERT_NE(leader, nullptr);
    ASSERT_FALSE(leader->IsBusy());
    const Stage::Vector2 from = leader->Position();
    const Stage::Vector2 at = ScreenOfGround(from.x + 140.0f, from.y - 60.0f);
    const Stage::Vector3 ground = Scene()->ScreenToPosition(at);
    const int x = static_cast<int>(ground.x);
    const int y = static_cast<int>(ground.z);
    ASSERT_NEAR(x, from.x + 140.0f, 1.5f);
    ASSERT_NEAR(y, from.y - 60.0f, 1.5f);

    // Two taps on one spot two frames apart: the second press comes 33 ms of the frame clock after the
    // first, well inside the reader's 500 ms.
    Tap(at);
    Tap(at);
    const std::string blink =
        std::to_string(LocalGameServer::BlinkSkillID) + ":-1:" + std::to_string(x) + ":" + std::to_string(y);
    ASSERT_TRUE(Settle(
        [&]
        {
            const auto commands = m_Local.Game.LeaderCommands();
            return std::any_of(commands.begin(), commands.end(),
                               [&](const auto& command) { return command.Cmd == 36 && command.Text == blink; });
        },
        200000))
        << ConsoleText() << testing::PrintToString(m_Local.Game.Refusals());

    // The server's answer carries the leader there in a leap, closer on every frame.
    bool leapt = false;
    float left = Stage::Vector2::Distance(leader->Position(), {static_cast<float>(x), static_cast<float>(y)});
    ASSERT_TRUE(Settle(
        [&]
        {
            leapt = leapt || leader->CurrentAction == static_cast<std::int32_t>(Game::Objects::RoleAction::Leap);
            const float now =
                Stage::Vector2::Distance(leader->Position(), {static_cast<float>(x), static_cast<float>(y)});
            EXPECT_LE(now, left + 0.01f) << "the leader only comes nearer";
            left = now;
            return now < 0.5f && !leader->IsBusy();
        },
        200000))
        << ConsoleText() << testing::PrintToString(m_Local.Game.Refusals());
    EXPECT_TRUE(leapt);
    // The leap's speed lasts as long as the leap; then the server gives the leader its own back.
    ASSERT_TRUE(Settle([&] { return leader->MoveSpeed() == LocalGameServer::LeaderSpeed; }, 200000));
    // The use came back too: the blink's group (8) has the server's cooldown.
    const auto& cooldowns = Engine::Logic::SessionData::RoleData()->GroupSkillCDs;
    ASSERT_TRUE(cooldowns.has_value() && cooldowns->contains(8));
    EXPECT_EQ(cooldowns->at(8)->CooldownTicks, LocalGameServer::SkillCooldownMs);
    const LocalGameServer::Position server = m_Local.Game.LeaderPosition();
    EXPECT_EQ(server.X, x);
    EXPECT_EQ(server.Y, y);
    EXPECT_TRUE(m_Local.Game.Refusals().empty()) << testing::PrintToString(m_Local.Game.Refusals());

    // The server checks the reach itself: a blink sent past it is refused.
    Game::Network::TCPGameEventProcessor::SendUseSkill(LocalGameServer::BlinkSkillID,
                                                       x + LocalGameServer::BlinkReach + 1, y);
    ASSERT_TRUE(Settle([this] { return !m_Local.Game.Refusals().empty(); }, 200000));
    EXPECT_NE(m_Local.Game.Refusals().front().find("out of the blink's reach"), std::string::npos)
        << m_Local.Game.Refusals().front();
}

TEST_F(ClientInputTest, TheServerRefusesTheBlinkOfARoleThatHasNotLearntIt)
{
    // The account's own role, made before the player came, belongs to no faction and knows no blink.
    m_Local.State.AddAccount("nguoichoi", "matkhau123");
    EnterTheGame();
    ASSERT_FALSE(Engine::Logic::SessionData::RoleData()->SkillIDs->contains(LocalGameServer::BlinkSkillID));
    const Stage::Vector2 at = Leader()->Position();
    Game::Network::TCPGameEventProcessor::SendUseSkill(LocalGameServer::BlinkSkillID, static_cast<int>(at.x) + 50,
                                                       static_cast<int>(at.y));
    ASSERT_TRUE(Settle([this] { return !m_Local.Game.Refusals().empty(); }, 200000)) << Said();
    EXPECT_NE(m_Local.Game.Refusals().front().find("has not learnt the blink"), std::string::npos)
        << m_Local.Game.Refusals().front();
}

TEST_F(ClientInputTest, ASwipeTurnsTheRigAPinchZoomsAndTheJoystickWalksTheWayTheCameraLooks)
{
    ASSERT_NO_FATAL_FAILURE(EnterTheMap());
    const Stage::Vector2 screen = ScreenSize();
    // A one-finger swipe to the right, far from the joystick, turns the rig, not the camera under it.
    Swipe(0, {screen.x * 0.6f, screen.y * 0.5f}, {screen.x * 0.7f, screen.y * 0.5f}, 20, [this] { Frame(); });
    const float yaw = Rig().GetTransform().LocalEulerAngles().y;
    EXPECT_GT(yaw, 1.0f);
    EXPECT_LT(yaw, 180.0f);
    ASSERT_TRUE(Walked()) << "the swipe's first touch was a tap on the ground";

    // Pinches move the camera along the phone's segment, and stop at its ends.
    const auto pinch = [this](float fromGap, float toGap) { Pinch(fromGap, toGap, [this] { Frame(); }); };
    const Stage::Vector3 start = Eye().GetTransform().LocalPosition();
    pinch(200.0f, 150.0f);
    const Stage::Vector3 closed = Eye().GetTransform().LocalPosition();
    EXPECT_GT(closed.y, start.y) << "fingers closing move the camera away";
    EXPECT_LT(closed.z, start.z);
    for (int i = 0; i < 20; ++i)
    {
        pinch(250.0f, 20.0f);
    }
    // The segment's ends: the phone's, or the tablet's on a large screen.
    const bool tablet = Rig().IsTablet();
    const Stage::Vector2 far = tablet ? Rig().TabletViewPositionMax : Rig().ViewPositionMax;
    const Stage::Vector2 near = tablet ? Rig().TabletViewPositionMin : Rig().ViewPositionMin;
    EXPECT_EQ(far, tablet ? Stage::Vector2(1000.0f, -1650.0f) : Stage::Vector2(705.0f, -1150.0f));
    EXPECT_EQ(Eye().GetTransform().LocalPosition(), (Stage::Vector3{0.0f, far.x, far.y}));
    for (int i = 0; i < 40; ++i)
    {
        pinch(20.0f, 250.0f);
    }
    EXPECT_EQ(near, Stage::Vector2(105.0f, -110.0f));
    EXPECT_EQ(Eye().GetTransform().LocalPosition(), (Stage::Vector3{0.0f, near.x, near.y}));

    // Pushing the joystick up walks the leader away from the camera: along the rig's yaw on the map.
    const Stage::Vector2 from = Scene()->Leader->Position();
    const Stage::Vector2 pad = JoystickCentre();
    Input().TouchDown(0, pad);
    Frame();
    Input().TouchMove(0, pad + Stage::Vector2{0.0f, 100.0f});
    Frames(30);
    Input().TouchUp(0);
    ASSERT_TRUE(Walked());
    const Stage::Vector2 walked = Scene()->Leader->Position() - from;
    ASSERT_GT(walked.Magnitude(), 50.0f);
    EXPECT_GT(Stage::Vector2::Dot(walked.Normalized(), Away(yaw)), 0.95f)
        << "walked (" << walked.x << ", " << walked.y << ") with the rig turned " << yaw;
}

TEST_F(ClientInputTest, AMapChangeColoursTheSkyAtOnce)
{
    ASSERT_NO_FATAL_FAILURE(EnterTheMap());
    const Game::Components::SkyBoxManager& sky = *Game::Components::SkyBoxManager::Instance();
    const Engine::Templates::MapData& first = *Game::Renderers::MapRenderer::GetMap(1);
    const Engine::Templates::MapData& next = *Game::Renderers::MapRenderer::GetMap(2);
    ASSERT_FALSE(first.DayColor == next.DayColor);
    EXPECT_EQ(sky.DayColor(), first.DayColor);
    EXPECT_EQ(sky.NightColor(), first.NightColor);
    Game::Network::TCPGameEventProcessor::SendAutoPathRequestChangeMap(2, 300, 300);
    // In the frame the new map is ready, the sky has its colours.
    ASSERT_TRUE(Settle([] { return Scene() != nullptr && Scene()->MapID() == 2 && Scene()->IsReady(); }, 20000))
        << ConsoleText() << testing::PrintToString(m_Local.Game.Refusals());
    EXPECT_EQ(sky.DayColor(), next.DayColor);
    EXPECT_EQ(sky.NightColor(), next.NightColor);
}

TEST_F(ClientInputTest, TheLoginScreensSpritesAreCollectedAfterItCloses)
{
    using Engine::Managers::UIResourcesManager;
    StartStayingPlayer();
    ASSERT_TRUE(Settle([] { return UIResourcesManager::GetBundle("Interface/login") != nullptr; }, 5000000))
        << ConsoleText();
    EXPECT_GT(UIResourcesManager::GetBundle("Interface/login")->ReferenceCount, 0);
    // The player logs in and goes on: the login screen closes and gives its sprites back.
    ASSERT_TRUE(Settle([] { return UIResourcesManager::GetBundle("Interface/login")->ReferenceCount == 0; }, 5000000))
        << Said();
    const double closed = Stage::Time::GameTimeAsDouble();
    // The collector runs every 10 s and releases what has had no user for 10 s.
    ASSERT_TRUE(StepUntil([] { return UIResourcesManager::GetBundle("Interface/login") == nullptr; }, 30 * 60));
    const double released = Stage::Time::GameTimeAsDouble() - closed;
    EXPECT_GE(released, 10.0);
    EXPECT_LE(released, 20.1);
}

} // namespace
} // namespace Brannock::App::Testing
