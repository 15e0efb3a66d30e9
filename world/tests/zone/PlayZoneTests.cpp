/*
 * Drives the play zone in a combat test world and checks what it opens, sends and cleans up. Input
 * goes in as touches, a joystick or direct calls, and the results are read from the recorded
 * interface calls, the commands in the fake sender and the leader's state. Most of the behaviour
 * needs stepped frames, because the zone does its work once a frame. Settings and session records
 * outlive a single call, so the tests that change them partway put them back before going on.
 */
#include "data/settings/GameSetting.h"
#include "stage/input/InputDriver.h"
#include "stage/physics/BoxCollider.h"
#include "stage/render/Camera.h"
#include "world/combat/CombatManager.h"
#include "world/scene/ITapTarget.h"
#include "world/tests/combat/CombatSupport.h"
#include "world/zone/PlayZone.h"

namespace WorldTesting
{
namespace
{
using Brannock::Engine::Logic::GameSetting;
using Brannock::Engine::Logic::SessionData;
using Brannock::Game::Logic::PlayZone;
using Stage::Vector2Int;
using Stage::Vector3;
using Cmds = std::vector<int>;
using Texts = std::vector<std::string>;

class PlayZoneTest : public CombatTest
{
protected:
    // Destroying the zone takes a frame to complete, so it is done and stepped before the base
    // class takes down the world the zone refers to. Instance() is null when the test made no zone
    // or already destroyed it.
    void TearDown() override
    {
        if (PlayZone* zone = PlayZone::Instance())
        {
            zone->Destroy();
            Stepper().Frame();
        }
        CombatTest::TearDown();
    }
};

TEST_F(PlayZoneTest, CreationOpensTheMainInterfaceAndEachFrameTicksTheLeadersQueue)
{
    PlayZone& zone = PlayZone::Instantiate();
    EXPECT_EQ(PlayZone::Instance(), &zone);
    EXPECT_EQ(zone.GetSceneObject().Name(), "PlayZone");
    EXPECT_EQ(WorldSeams::Get().PlayZone.get(), &zone) << "the scene's loading reaches it";
    EXPECT_EQ(Brannock::LuaSystem::GUI::PlayZoneJoyStick::PlayZone(), &zone) << "joysticks register with it";
    EXPECT_TRUE(zone.EnableAutoF1);
    EXPECT_EQ(Calls(), (Texts{"MainUI"}));

    // The leader plays nothing by itself: the play zone's frame starts its records.
    m_View->Log.clear();
    m_Leader->DoSit();
    EXPECT_TRUE(m_View->Log.empty());
    Stepper().Frame();
    EXPECT_EQ(m_View->Log, (Texts{"sit"}));
    EXPECT_TRUE(m_Leader->IsBusy());

    // The loading screen: one at a time, with the map's name, closed when the map is ready.
    WorldSeams::Get().MapRenderer = std::make_shared<RecordingMapRenderer>();
    ClearCalls();
    zone.ShowUILoadingMap(2);
    EXPECT_EQ(Calls(), (Texts{"LoadingMap Rừng Trúc"}));
    zone.ShowUILoadingMap(1);
    EXPECT_EQ(Calls(), (Texts{"LoadingMap Rừng Trúc", "LoadingMap closed", "LoadingMap Thành Tương Dương"}));
    ClearCalls();
    // The minimap is opened so that there is one to receive the refresh OnLoadMapCompleted asks
    // for.
    Brannock::LuaSystem::API::LuaSystemAPI_GUI::MainCallUI("Minimap", false);
    zone.OnLoadMapCompleted();
    zone.CloseUILoadingMap();
    // The second close finds no loading screen and must do nothing, so the expected log holds a
    // single \"LoadingMap closed\".
    zone.CloseUILoadingMap();
    EXPECT_EQ(Calls(), (Texts{"Minimap:Refresh", "MainUI:OnLoadMapCompleted", "LoadingMap closed"}));
    EXPECT_EQ(Brannock::LuaSystem::API::LuaSystemAPI_GUI::MainFindAllUIs("LoadingMap").size(), 0u);

    EXPECT_FALSE(PlayZone::HasProgress());
    Brannock::LuaSystem::API::LuaSystemAPI_GUI::MainCallUI("ProgressBar", false);
    EXPECT_TRUE(PlayZone::HasProgress());
    // Of these two calls only one may send a command; the other must leave the server untold.
    zone.StopProgress(true);
    zone.StopProgress(false);
    EXPECT_EQ(m_Sender->Cmds(), (Cmds{44}));

    // Leaving: the screens go and the leader's record with them.
    zone.Destroy();
    Stepper().Frame();
    EXPECT_EQ(PlayZone::Instance(), nullptr);
    EXPECT_EQ(SessionData::RoleData(), nullptr);
    EXPECT_EQ(WorldSeams::Get().PlayZone, nullptr);
    EXPECT_EQ(Brannock::LuaSystem::API::LuaSystemAPI_GUI::MainFindUI("MainUI"), nullptr);
}

// Runs a table of cases, each with a change to make first, the point touched, the notices expected
// and whether the skill is sent. A refusal may also be silent, as for the busy leader and the
// option turned off, where the list of notices is empty.
TEST_F(PlayZoneTest, TheQuickBlinkExplainsItsRefusals)
{
    PlayZone& zone = PlayZone::Instantiate();
    ClearCalls();
    const auto& record = SessionData::RoleData();
    struct Case
    {
        const char* Name;
        std::function<void()> Prepare;
        Vector3 At;
        std::vector<std::string> Shown;
        bool Sent;
    };
    // DoSit alone only queues the action, so the busy case also ticks the queue to start it. The
    // distance case touches x 1061 with the leader at x 100: that is 961 units, one more than 30
    // cells of 32 units, which make 960.
    const std::vector<Case> cases{
        {"busy", [this] { m_Leader->DoSit(), m_Leader->QueueActionTick(); }, {150, 0, 200}, {}, false},
        {"option off", [] { GameSetting::SetEnableDoubleTouchQuickBlink(false); }, {150, 0, 200}, {}, false},
        {"no faction", [&record] { record->FactionID = 4; }, {150, 0, 200}, {"Môn phái không tồn tại."}, false},
        {"not learnt",
         [&record] { record->SkillIDs->erase(FarBlink); },
         {150, 0, 200},
         {"Chưa học kỹ năng [Kỹ năng 115]."},
         false},
        {"one unit beyond 30 cells",
         [] {},
         {100 + 961, 0, 200},
         {"Khoảng cách quá xa để có thể sử dụng [Kỹ năng 115]."},
         false},
        {"another walk region",
         [] {},
         {24 * 32, 0, 24 * 32},
         {"Vị trí không hợp lệ, không thể sử dụng [Kỹ năng 115]."},
         false},
        {"a reachable point", [] {}, {250.7f, 0, 90.2f}, {}, true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.Name);
        // Taken before Prepare runs and written back at the end of the round, so that one case's
        // change does not decide the next one's result.
        const auto saved = *record;
        c.Prepare();
        m_Sender->Commands.clear();
        zone.OnDoubleTouch(c.At);
        EXPECT_EQ(Notifications(), c.Shown);
        ASSERT_EQ(m_Sender->Cmds(), c.Sent ? Cmds{36} : Cmds{});
        if (c.Sent)
        {
            EXPECT_EQ(m_Sender->Commands[0].SkillID, FarBlink);
            // The touched point (250.7, 90.2) becomes (250, 90): the fraction is cut off, not
            // rounded, and the world's z is the map's y.
            EXPECT_EQ(m_Sender->Commands[0].Paths, (std::vector<Vector2Int>{{250, 90}}));
        }
        *record = saved;
        // Ends the sitting from the busy case; left in place, it would make the later cases refuse
        // silently as well.
        m_Leader->ClearAllActions();
        GameSetting::SetEnableDoubleTouchQuickBlink(true);
        ClearCalls();
        Brannock::LuaSystem::UIFactory::Reset();
    }
}

// Follows ContinueAwaitingSkills through its choices: nothing without a zone, the remembered basic
// skill while EnableAutoF1 is on, nothing when it is off, and a queued skill in either case.
TEST_F(PlayZoneTest, AwaitingSkillsAndAutoF1NeedThePlayZone)
{
    auto monster = Monster(500, {150.0f, 200.0f});
    m_Leader->SetLastTargetID(500);
    SessionData::RoleData()->LastF1SkillID = Basic;
    // Without a play zone nothing repeats.
    m_Leader->ContinueAwaitingSkills();
    EXPECT_TRUE(m_Sender->Commands.empty());
    PlayZone& zone = PlayZone::Instantiate();
    m_Leader->ContinueAwaitingSkills();
    ASSERT_EQ(m_Sender->Cmds(), (Cmds{36}));
    EXPECT_EQ(m_Sender->Commands[0].SkillID, Basic);
    EXPECT_EQ(m_Leader->LastTargetID(), 500);
    zone.EnableAutoF1 = false;
    m_Sender->Commands.clear();
    m_Leader->ContinueAwaitingSkills();
    EXPECT_TRUE(m_Sender->Commands.empty());
    // An awaiting skill goes first, auto-F1 or not; a basic skill is never queued, only remembered.
    m_Leader->QueueUseSkill(Bolt);
    m_Leader->QueueUseSkill(Bolt);
    m_Leader->QueueUseSkill(Slash);
    // Bolt was queued twice but is held once, and the order of queuing is kept.
    EXPECT_EQ(m_Leader->AwaitingSkills(), (std::deque<std::int32_t>{Bolt, Slash}));
    // Cleared first, so that the value checked below can only come from QueueUseSkill.
    SessionData::RoleData()->LastF1SkillID = -1;
    m_Leader->QueueUseSkill(Basic);
    EXPECT_EQ(SessionData::RoleData()->LastF1SkillID, Basic);
    m_Leader->ContinueAwaitingSkills();
    ASSERT_EQ(m_Sender->Cmds(), (Cmds{36}));
    EXPECT_EQ(m_Sender->Commands[0].SkillID, Bolt);
    // One call sends one skill: Bolt has gone, and Slash waits for the next call.
    EXPECT_EQ(m_Leader->AwaitingSkills(), (std::deque<std::int32_t>{Slash}));
}

TEST_F(PlayZoneTest, TheJoyStickWalksAtMostEvery100MsAndItsReleaseStops)
{
    // The zone has to exist before the pad opens, because the joystick registers with it.
    PlayZone& zone = PlayZone::Instantiate();
    Brannock::LuaSystem::API::LuaSystemAPI_GUI::MainCallUI("Pad", false);
    Stepper().Frame();
    ASSERT_NE(zone.JoyStick(), nullptr) << "the joystick registered with the play zone";
    Stage::InputDriver& input = GetWorld().InputDriver();
    // Frames of 50 ms: the push up reaches the play zone and walks the leader ahead along the map's y.
    input.TouchDown(0, {640.0f, 360.0f});
    Stepper().Frame();
    // A push of 100 pixels straight up, with x unchanged, so the leader should head only along the
    // map's y.
    input.TouchMove(0, {640.0f, 460.0f});
    ASSERT_TRUE(StepUntil([this] { return !m_Sender->Commands.empty(); }, 3));
    EXPECT_EQ(m_Sender->Cmds(), (Cmds{8}));
    EXPECT_TRUE(m_Scene->IsMovingWithJoyStick);
    // The leader starts at y 200, so a greater destination means the walk goes ahead and not back.
    EXPECT_GT(Brannock::Game::Logic::LeaderMovingManager::MoveDestination().y, 200);
    // The next frame, 50 ms later, gives no order; the one after does.
    Stepper().Frame();
    EXPECT_EQ(m_Sender->Cmds(), (Cmds{8}));
    Stepper().Frame();
    EXPECT_EQ(m_Sender->Cmds().back(), 8);
    EXPECT_GE(m_Sender->Cmds().size(), 2u);
    // Releasing stops the leader at once and tells the server.
    m_Sender->Commands.clear();
    input.TouchUp(0);
    ASSERT_TRUE(StepUntil([this] { return !m_Sender->Commands.empty(); }, 3));
    EXPECT_EQ(m_Sender->Cmds(), (Cmds{9}));
    EXPECT_FALSE(m_Scene->IsMovingWithJoyStick);
    EXPECT_FALSE(m_Leader->IsMoving());
    // Further frames without a touch must add neither another stop nor a late walk order.
    Stepper().Frames(3);
    EXPECT_EQ(m_Sender->Cmds(), (Cmds{9}));
}

// A plain static object that also reports itself as an NPC to the tap code, so the test needs no
// real NPC with a model and a record.
class TapNPC : public TestStatic, public Brannock::Game::Objects::ITapTarget
{
public:
    using TestStatic::TestStatic;
    Kind TapKind() const override { return Kind::NPC; }
};

// Taps are made on the screen at points worked out from map positions, and the checks go through
// the order of precedence: an object under the finger first, then an armed position skill, then a
// walk to the ground.
TEST_F(PlayZoneTest, ATapSelectsAnObjectOrWalksOrCastsAtTheGround)
{
    PlayZone& zone = PlayZone::Instantiate();
    // Without a joystick the play zone reads no taps.
    Brannock::LuaSystem::API::LuaSystemAPI_GUI::MainCallUI("TinyPad", false);
    Stepper().Frame();
    ASSERT_NE(zone.JoyStick(), nullptr);
    // Taps are turned into world positions through the camera tagged as main, so the test places
    // one 400 units up that looks down over the part of the map it uses.
    Stage::SceneObject& eye = Stage::Scene::CreateObject("Main Camera");
    eye.SetTag("MainCamera");
    eye.GetTransform().SetPosition({150, 400, 0});
    eye.GetTransform().LookAt({150, 10, 300});
    Stage::Camera& camera = eye.AddComponent<Stage::Camera>();
    auto npc = GStaticObject::Create<TapNPC>(600, NewObject("NPC (ID: 600)"));
    npc->SetPosition({150.0f, 200.0f});
    npc->Object3D()->SetLayer(SceneNodeLayer);
    // Together with the layer this gives the tap something to hit; the object has no model of its
    // own.
    npc->Object3D()->AddComponent<Stage::BoxCollider>().SetSize({20, 20, 20});
    // Projects a map point at height 10 to the screen, the map's y being the world's z, so that a
    // tap there comes back to within one unit of the same point.
    const auto screenOf = [&camera](float x, float z)
    {
        const Vector3 screen = camera.WorldToScreenPoint({x, 10, z});
        return Stage::Vector2{screen.x, screen.y};
    };
    Stage::InputDriver& input = GetWorld().InputDriver();
    // The press and the release fall in separate frames, so that the input is seen going down and
    // then up.
    const auto tap = [&](Stage::Vector2 at)
    {
        input.TouchDown(0, at);
        Stepper().Frame();
        input.TouchUp(0);
        Stepper().Frame();
    };

    // An object hit never reaches the ground: the NPC within reach is clicked.
    tap(screenOf(150, 200));
    EXPECT_EQ(m_Scene->SelectedTarget(), npc);
    EXPECT_EQ(m_Sender->Cmds(), (Cmds{27}));

    // Two fingers: nothing.
    m_Sender->Commands.clear();
    input.TouchDown(0, screenOf(250, 90));
    input.TouchDown(1, screenOf(260, 90));
    Stepper().Frame();
    input.TouchUp(0);
    input.TouchUp(1);
    Stepper().Frame();
    EXPECT_TRUE(m_Sender->Commands.empty());

    // The ground: a walk there.
    tap(screenOf(250, 90));
    ASSERT_EQ(m_Sender->Cmds(), (Cmds{8}));
    const Vector2Int walkTo = Brannock::Game::Logic::LeaderMovingManager::MoveDestination();
    EXPECT_NEAR(walkTo.x, 250, 1);
    EXPECT_NEAR(walkTo.y, 90, 1);
    // The walk has to end first, or the checks below could not tell it from one started by a later
    // tap.
    ASSERT_TRUE(StepUntil([this] { return !m_Leader->IsMoving(); }, 600));

    // An armed position skill is cast at the tapped point instead, and never walks.
    GameSetting::SetActivelyChoosePositionForDirectionalSkills(true);
    m_Scene->SelectTarget(nullptr);
    // With the option on and no target selected, the call returns false without casting: it arms
    // the skill, which then waits for a tap to give the position.
    EXPECT_FALSE(Brannock::Game::Logic::CombatManager::UseSkill(Rain, -1, {0, 0}));
    m_Sender->Commands.clear();
    tap(screenOf(250, 150));
    ASSERT_EQ(m_Sender->Cmds(), (Cmds{36}));
    EXPECT_EQ(m_Sender->Commands[0].SkillID, Rain);
    ASSERT_EQ(m_Sender->Commands[0].Paths.size(), 1u);
    EXPECT_NEAR(m_Sender->Commands[0].Paths[0].x, 250, 1);
    EXPECT_NEAR(m_Sender->Commands[0].Paths[0].y, 150, 1);
    // The cast disarms the skill, and -1 stands for none armed, so the next tap on the ground
    // would be a walk again.
    EXPECT_EQ(Brannock::Game::Logic::CombatManager::AwaitUsingDirectionalSkillID(), -1);
    // Armed again, a tap off the ground does nothing at all.
    EXPECT_FALSE(Brannock::Game::Logic::CombatManager::UseSkill(Rain, -1, {0, 0}));
    m_Sender->Commands.clear();
    tap({1.0f, 719.0f});
    EXPECT_TRUE(m_Sender->Commands.empty());
    EXPECT_FALSE(m_Leader->IsMoving());
    // The setting is static and would carry over into the tests that run after this one.
    GameSetting::SetActivelyChoosePositionForDirectionalSkills(false);
}

} // namespace
} // namespace WorldTesting
