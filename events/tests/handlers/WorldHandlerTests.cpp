/*
 * Drives the server-command handlers for movement, emotes, maps, pings and session records by
 * feeding them payloads through the command switch. A test sends colon-separated text, an encoded
 * record or raw bytes, then reads the outcome from the world objects, the session, the calls the
 * event hooks wrote to m_Calls, or the console's error lines. Work that spreads over time, such as
 * walks, leaps and scene changes, needs frames to be stepped between the command and the check.
 * The last two tests cover the processor's own helpers for sending fields and reading free text.
 */
#include "data/protocol/KeyValue.h"
#include "data/records/SwitchServerData.h"
#include "events/tests/support/EventsFixture.h"
#include "net/TCPGame.h"
#include "net/TCPPing.h"
#include "stage/scene/Scene.h"
#include "world/movement/StoryBoardManager.h"

#include <gtest/gtest.h>

#include <cmath>

namespace EventsTesting
{
namespace
{
using Brannock::Game::Logic::StoryBoardManager;
using Brannock::Game::Network::Data::KeyValue;
using Brannock::Game::Network::Data::RoleData;
using Brannock::Game::Objects::GRole;
using Brannock::Game::Objects::GSprite;
using WorldTesting::MakeSprite;
using WorldTesting::TestSprite;

// One row of the walk test. A row that is not loaded, is busy or is dead expects XAfterStep to
// equal StartX.
struct StartMoveCase
{
    const char* Name;
    float StartX;
    // Points written as x_y and joined by semicolons; the test puts the sprite's id and a colon in
    // front.
    const char* Path;
    bool Loaded;
    bool Busy;
    bool Dead;
    // Where the sprite stands after one 0.05 s frame at 1000 units a second; (StartX, 100): it did not move.
    float XAfterStep;
};

class StartMoveTest : public EventsTest, public ::testing::WithParamInterface<StartMoveCase>
{
};

// A sprite at (StartX, 100) told to walk: the first point goes when it lies under 10 units away and more
// points follow; an object that is loading, busy or dead stays.
TEST_P(StartMoveTest, WalksThePathFromTheRightPoint)
{
    const StartMoveCase& c = GetParam();
    auto sprite = MakeSprite(5);
    sprite->SetPosition({c.StartX, 100.0f});
    sprite->SetMoveSpeed(1000);
    // The three flags must be set before the command goes out, because the walk's first step is
    // already taken inside that call.
    sprite->LoadAlready = c.Loaded;
    sprite->SetIsBusy(c.Busy);
    sprite->SetIsDeath(c.Dead);
    Text(Cmd::CMD_SPR_MOVE, std::string("5:") + c.Path);
    Step(0.05);
    // With the near point gone the heading is (5, 200), about 200 units long, so 100 units of
    // walking add 2.5 to x and give 97.5. Had the point stayed, x would be 100, and the tolerance
    // of 0.5 keeps the two apart.
    EXPECT_NEAR(sprite->Position().x, c.XAfterStep, 0.5f);
    const bool moves = c.Loaded && !c.Busy && !c.Dead;
    if (moves)
    {
        // The log's first entry is the first action the sprite was told to play, so a walk must
        // open with a run.
        EXPECT_EQ(sprite->Log.front(), "run");
    }
    else
    {
        // The path leads mainly along y, so a sprite that wrongly set off would show it here more
        // clearly than in x.
        EXPECT_NEAR(sprite->Position().y, 100.0f, 0.01f);
    }
}

// The closing lambda turns Name into the test's suffix. GoogleTest accepts only letters, digits
// and underscores there, and two rows may not share a name.
INSTANTIATE_TEST_SUITE_P(Cases, StartMoveTest,
                         ::testing::Values(
                             // From (95, 100) the first point (100, 100) is 5 units away: it goes, the walk heads for
                             // (100, 300) (two steps of 50 units, one in the call and one in the frame).
                             StartMoveCase{"NearFirstPointDropped", 95.0f, "100_100;100_300", true, false, false,
                                           97.5f},
                             // From (80, 100) it is 20 units away and stays: the walk reaches x 100 first.
                             StartMoveCase{"FarFirstPointKept", 80.0f, "100_100;100_300", true, false, false, 100.0f},
                             // A single point is never dropped.
                             StartMoveCase{"SinglePointKept", 95.0f, "100_100", true, false, false, 100.0f},
                             StartMoveCase{"StillLoading", 95.0f, "100_100;100_300", false, false, false, 95.0f},
                             StartMoveCase{"Busy", 95.0f, "100_100;100_300", true, true, false, 95.0f},
                             StartMoveCase{"Dead", 95.0f, "100_100;100_300", true, false, true, 95.0f}),
                         [](const auto& param) { return std::string(param.param.Name); });

// Sends five broken paths to a sprite that could walk, and expects neither a walk nor an action
// from any of them.
TEST_F(EventsTest, AMalformedMoveChangesNothingAndNamesItsCommand)
{
    auto sprite = MakeSprite(5);
    sprite->SetPosition({95.0f, 100.0f});
    sprite->LoadAlready = true;
    // In turn: a coordinate that is no number, a point without y, a point with three parts, an
    // empty path, and no path field at all. The first three begin with a good point, so a handler
    // that acted on points while still reading them would be caught.
    for (const char* text : {"5:100_100;x_300", "5:100_100;100", "5:100_100;100_3_4", "5:", "5"})
    {
        Text(Cmd::CMD_SPR_MOVE, text);
    }
    EXPECT_FALSE(StoryBoardManager::HasStoryBoard(*sprite));
    EXPECT_TRUE(sprite->Log.empty());
    // One error for each of the five payloads; a single combined report or a silent refusal would
    // fail.
    EXPECT_EQ(ErrorsNaming("CMD_SPR_MOVE"), 5u);
}

// One row of the stop test. PlacedAtOnce and Walking are never both true, and both are false for a
// dead sprite, which stays where it was.
struct StopCase
{
    const char* Name;
    float StartX;
    bool Busy;
    bool Dead;
    // Placed at the stop point at once, or walking there.
    bool PlacedAtOnce;
    bool Walking;
};

class StopMoveTest : public EventsTest, public ::testing::WithParamInterface<StopCase>
{
};

// Checks the three outcomes of a stop command: a dead sprite ignores it, a busy or distant one
// jumps to the point, and a near one walks there and ends with the same position and direction.
TEST_P(StopMoveTest, PlacesFarOrBusyObjectsAndWalksNearOnes)
{
    const StopCase& c = GetParam();
    auto sprite = MakeSprite(5);
    sprite->SetPosition({c.StartX, 90.0f});
    sprite->SetMoveSpeed(100);
    sprite->SetIsBusy(c.Busy);
    sprite->SetIsDeath(c.Dead);
    // The stop point (250, 90) lies 200 units from x 50 and 200.5 from x 49.5.
    Text(Cmd::CMD_SPR_STOP_MOVE, "5:250:90:135");
    if (c.Dead)
    {
        // Exact comparison is right here, since an untouched position has gone through no
        // arithmetic.
        EXPECT_EQ(sprite->Position().x, c.StartX);
        EXPECT_TRUE(sprite->Log.empty());
        return;
    }
    // Read before any frame is stepped, so it tells a walk just begun from a placement already
    // done.
    EXPECT_EQ(StoryBoardManager::HasStoryBoard(*sprite), c.Walking);
    if (c.PlacedAtOnce)
    {
        // The position is set directly from the command's whole numbers, so it matches without a
        // tolerance.
        EXPECT_EQ(sprite->Position(), (Stage::Vector2{250.0f, 90.0f}));
        EXPECT_EQ(sprite->Direction(), 135);
        EXPECT_EQ(sprite->Log.back(), "idle");
        return;
    }
    // 200 units at speed 100 take about 2 seconds, or 40 frames of 0.05 s, well inside the limit
    // of 200.
    ASSERT_TRUE(StepUntil([&] { return !StoryBoardManager::HasStoryBoard(*sprite); }, 200, 0.05));
    EXPECT_NEAR(sprite->Position().x, 250.0f, 0.5f);
    // The command's last field, 135, must be the facing once the walk is over, whatever way the
    // sprite faced while walking.
    EXPECT_EQ(sprite->Direction(), 135);
}

// The first two rows sit on either side of the limit: 250 - 50 = 200 still walks, 250 - 49.5 =
// 200.5 is placed. The busy row is only 100 units away, so its placement comes from being busy and
// not from distance.
INSTANTIATE_TEST_SUITE_P(Cases, StopMoveTest,
                         ::testing::Values(StopCase{"ExactlyTwoHundredWalks", 50.0f, false, false, false, true},
                                           StopCase{"BeyondTwoHundredPlaced", 49.5f, false, false, true, false},
                                           StopCase{"BusyPlaced", 150.0f, true, false, true, false},
                                           StopCase{"DeadStays", 150.0f, false, true, false, false}),
                         [](const auto& param) { return std::string(param.param.Name); });

// A role that is busy while told so.
class BusyRole : public GRole
{
public:
    BusyRole(std::int32_t id, std::shared_ptr<Brannock::Game::Objects::IRoleView> view) : GRole(id, std::move(view)) {}
    // Replaces the role's own answer with the flag, so the test can make it busy without starting
    // an action.
    bool IsBusy() const override { return Busy; }
    bool Busy = false;
};

TEST_F(EventsTest, APositionChangeLeavesAStandingBusyRoleWhereItIs)
{
    // A plain sprite follows the command directly; it is the control for the role below.
    auto other = MakeSprite(6);
    Text(Cmd::CMD_SPR_CHANGE_POSITION, "6:300:310");
    EXPECT_EQ(other->Position(), (Stage::Vector2{300.0f, 310.0f}));

    auto role = GSprite::Create<BusyRole>(7, std::make_shared<WorldTesting::RecordingRoleView>("Role 7"));
    // Indexing adds the record on first use. The role gets a record with hit points above zero, so
    // that the session describes it as alive.
    SessionData::OtherRoles()[7].RoleID = 7;
    SessionData::OtherRoles()[7].CurrentHP = 10;
    role->SetPosition({50.0f, 60.0f});
    role->Busy = true;
    Text(Cmd::CMD_SPR_CHANGE_POSITION, "7:400:400");
    EXPECT_EQ(role->Position(), (Stage::Vector2{50.0f, 60.0f}));
    // Busy in another action than standing, it is placed.
    role->CurrentAction = 9;
    // The same payload as before now moves the role, so the changed action alone decides between
    // staying and being placed.
    Text(Cmd::CMD_SPR_CHANGE_POSITION, "7:400:400");
    EXPECT_EQ(role->Position(), (Stage::Vector2{400.0f, 400.0f}));
}

TEST_F(EventsTest, ALeapDragsTheRoleForItsLengthAndASpeedOfZeroIsIgnored)
{
    // 300 units at 600 a second: half a second.
    Text(Cmd::CMD_DO_LEAP, "1001:400:200:600");
    EXPECT_EQ(m_Leader->MoveSpeed(), 600);
    // std::to_string writes a float with six decimals, hence 0.500000 for 300 / 600.
    ASSERT_EQ(m_Calls, (std::vector<std::string>{"leap 1001 0.500000"}));
    // A drag routine of -1 stands for none, so another value shows that the drag has started.
    EXPECT_NE(m_Leader->DragRoutine(), -1);
    // Eleven frames make 0.55 s, just past the half second the leap needs.
    StepFrames(11, 0.05);
    EXPECT_NEAR(m_Leader->Position().x, 400.0f, 0.5f);

    // Forgets the first leap, so the check for no calls covers the two refused ones only.
    m_Calls.clear();
    for (const char* text : {"1001:100:200:0", "1001:100:200:-5"})
    {
        Text(Cmd::CMD_DO_LEAP, text);
    }
    EXPECT_TRUE(m_Calls.empty());
    // The speed still holds the first leap's 600: a refused speed is not stored before it is
    // rejected.
    EXPECT_EQ(m_Leader->MoveSpeed(), 600);
    EXPECT_EQ(CountContaining(Stage::LogType::Error, "is ignored"), 2u);
}

TEST_F(EventsTest, EmotesPlayByTheirCode)
{
    struct Case
    {
        const char* Text;
        // Null means that no hook may be called.
        const char* Call;
    };
    // Codes 9 and 10 reach the jump hook. Codes 3 and 17 reach the custom action hook with target
    // -1, an empty sound and no loop. Id 77 has no role in the scene, so nothing is recorded.
    for (const Case& c :
         {Case{"1001:9", "jump 1001 9"}, Case{"1001:10", "jump 1001 10"}, Case{"1001:3", "action 1001 3 -1 '' once"},
          Case{"1001:17", "action 1001 17 -1 '' once"}, Case{"77:3", nullptr}})
    {
        // The fixture's list grows through the whole test and must be emptied for each case to be
        // compared alone.
        m_Calls.clear();
        Text(Cmd::CMD_DO_ACTION, c.Text);
        EXPECT_EQ(m_Calls, c.Call ? std::vector<std::string>{c.Call} : std::vector<std::string>{}) << c.Text;
    }
    Text(Cmd::CMD_DO_ACTION, "1001:5");
    // The action is read after the role's queue tick, which this test runs by hand instead of
    // stepping a frame.
    m_Leader->QueueActionTick();
    EXPECT_EQ(m_Leader->CurrentAction, 5);
}

TEST_F(EventsTest, TheSceneGuardSkipsEmotesAndLeapsBetweenMaps)
{
    // With no scene set, the session is in the state between two maps.
    SessionData::SetScene(nullptr);
    Text(Cmd::CMD_DO_ACTION, "1001:9");
    // This text could not be read as a leap. That no error appears shows the guard acts before the
    // payload is parsed.
    Text(Cmd::CMD_DO_LEAP, "bad");
    EXPECT_TRUE(m_Calls.empty());
    EXPECT_EQ(CountOf(Stage::LogType::Error) + CountOf(Stage::LogType::Exception), 0u);
}

TEST_F(EventsTest, ObstructionLabelsOpenExactlyTheListedOnes)
{
    // Label 9 is opened first so that its absence afterwards proves the command replaces the open
    // set and does not add to it.
    m_Scene->NodeGrid->OpenDynamicObsLabel(9);
    Text(Cmd::CMD_UPDATE_DYNAMIC_OBS_LABELS, "3:7");
    EXPECT_EQ(m_Scene->NodeGrid->GetOpenDynamicObsLabels(), (std::vector<std::uint8_t>{3, 7}));
    // An empty payload is no request to close everything: 3 and 7 stay open.
    Text(Cmd::CMD_UPDATE_DYNAMIC_OBS_LABELS, "");
    EXPECT_EQ(m_Scene->NodeGrid->GetOpenDynamicObsLabels(), (std::vector<std::uint8_t>{3, 7}));
    // A bad label leaves the open ones as they were.
    Text(Cmd::CMD_UPDATE_DYNAMIC_OBS_LABELS, "4:256");
    // Labels are bytes, so 256 is one too large. The valid 4 before it is not opened either: the
    // whole list must be read before any of it takes effect.
    EXPECT_EQ(m_Scene->NodeGrid->GetOpenDynamicObsLabels(), (std::vector<std::uint8_t>{3, 7}));
    EXPECT_EQ(ErrorsNaming("CMD_UPDATE_DYNAMIC_OBS_LABELS"), 1u);
}

TEST_F(EventsTest, SpeedPointsAndMonsterTypesAreStored)
{
    auto monster = MakeSprite(30);
    // The sprite and its session record are separate things; the speed is checked on the sprite
    // and the type on the record.
    SessionData::Monsters()[30].RoleID = 30;
    Text(Cmd::CMD_MOVESPEED_CHANGED, "30:250");
    Text(Cmd::CMD_UPDATE_GATHER_MAKE_POINT, "12:34");
    Text(Cmd::CMD_UPDATE_MONSTER_TYPE, "30:5");
    Text(Cmd::CMD_UPDATE_MONSTER_TYPE, "31:5");
    EXPECT_EQ(monster->MoveSpeed(), 250);
    EXPECT_EQ(SessionData::RoleData()->GatherPoint, 12);
    EXPECT_EQ(SessionData::RoleData()->MakePoint, 34);
    EXPECT_EQ(SessionData::Monsters()[30].MonsterType, 5);
    // Tested with contains because indexing would add the missing record itself and hide whether
    // the handler had done so.
    EXPECT_FALSE(SessionData::Monsters().contains(31));
}

TEST_F(EventsTest, TheMapChangesOneFrameLaterWithThisCommandsValues)
{
    Text(Cmd::CMD_CHANGE_MAP, "2:640:480");
    // Inside the call only the loading screen is asked for; the old scene and the old map id stay
    // in place until the next frame.
    EXPECT_EQ(m_Calls, (std::vector<std::string>{"loading 2"}));
    EXPECT_TRUE(SessionData::WaitingChangeMap());
    EXPECT_EQ(SessionData::Scene(), m_Scene);
    EXPECT_EQ(SessionData::RoleData()->MapID, 0);
    Step(0.05);
    const auto scene = Brannock::Game::Objects::GScene::Current();
    ASSERT_NE(scene, nullptr);
    // A new scene object must have replaced the old one, not the old one with another map id.
    EXPECT_NE(scene, m_Scene);
    EXPECT_EQ(scene->MapID(), 2);
    // The arrival point reaches the role's record together with the new scene, from the command's
    // second and third fields.
    EXPECT_EQ(SessionData::RoleData()->PosX, 640);
    EXPECT_EQ(SessionData::RoleData()->PosY, 480);
}

TEST_F(EventsTest, TravelOrderedByTheServerStopsAndRestartsTheAutoPath)
{
    Text(Cmd::CMD_MOVE_TO_LOCATION, "2:640:480");
    // The order matters: a running path must be stopped before the new one starts, or the stop
    // would end the new one.
    EXPECT_EQ(m_Calls, (std::vector<std::string>{"stop auto path", "auto path 2 640 480"}));
    // Without a leader it fails before anything is stopped.
    m_Calls.clear();
    SessionData::SetScene(nullptr);
    Text(Cmd::CMD_MOVE_TO_LOCATION, "2:640:480");
    Text(Cmd::CMD_CHANGE_MAP, "2:640:480");
    // Neither the stop nor the loading screen was asked for, so both commands fail before their
    // first side effect.
    EXPECT_TRUE(m_Calls.empty());
    EXPECT_EQ(ErrorsNaming("CMD_MOVE_TO_LOCATION"), 1u);
    EXPECT_EQ(ErrorsNaming("CMD_CHANGE_MAP"), 1u);
}

// A scene-less start: the init-game reply builds the session and, a frame later, the scene.
TEST_F(EventsTest, AnAcceptedInitGameFillsTheSessionAndBuildsTheSceneAFrameLater)
{
    SessionData::SetScene(nullptr);
    KeyValue<std::shared_ptr<RoleData>> reply;
    // The reply's key is not an id; on acceptance it becomes the session's random key.
    reply.Key = 4242;
    reply.Value = std::make_shared<RoleData>();
    reply.Value->RoleID = 2002;
    reply.Value->MapID = 1;
    reply.Value->PosX = 120;
    // Starts from 3 so that the reset to 0 can be seen.
    SessionData::SetTotalReconnectedTimes(3);
    Record(Cmd::CMD_INIT_GAME, reply);
    const auto& role = SessionData::RoleData();
    ASSERT_NE(role, nullptr);
    EXPECT_EQ(role->RoleID, 2002);
    EXPECT_EQ(SessionData::RandomKey(), 4242);
    EXPECT_EQ(SessionData::TotalReconnectedTimes(), 0);
    EXPECT_TRUE(SessionData::FirstInit());
    EXPECT_TRUE(SessionData::WaitingChangeMap());
    // The reply sets none of these collections, yet each must be non-null once the session holds
    // the role.
    EXPECT_TRUE(role->Items && role->Books && role->SkillIDs && role->GroupSkillCDs && role->Buffs && role->Tasks &&
                role->CompletedTasks && role->Pets && role->Abilities && role->Reputes && role->Titles && role->Wings);
    // The play zone is created before the loading screen for map 1 is shown.
    EXPECT_EQ(m_Calls, (std::vector<std::string>{"play zone", "loading 1"}));
    // Acceptance alone builds no scene; that waits for the frame stepped below.
    EXPECT_EQ(SessionData::Scene(), nullptr);
    Step(0.05);
    const auto scene = Brannock::Game::Objects::GScene::Current();
    ASSERT_NE(scene, nullptr);
    EXPECT_EQ(scene->MapID(), 1);
}

TEST_F(EventsTest, APingAnswerRecordsItsReturnTimeOnlyWithAGameConnection)
{
    using Brannock::Engine::Network::TCPGame;
    using Brannock::Engine::Network::TCPPing;
    Text(Cmd::CMD_PING_CHECK, "");
    EXPECT_EQ(TCPPing::GetPingTicks(), 0) << "no game connection: nothing";
    auto& game = Stage::Scene::CreateObject("TCPGame").AddComponent<TCPGame>();
    Step(0.05); // the connection's first ping goes out
    ASSERT_EQ(game.PendingPingCount(), 1);
    // Three more frames of 0.05 s put 150 ms between the ping and its answer, the value expected
    // below.
    for (int i = 0; i < 3; ++i)
    {
        Step(0.05);
    }
    // The answer's content plays no part; its arrival alone settles the pending ping.
    Text(Cmd::CMD_PING_CHECK, "ignored:fields");
    EXPECT_EQ(TCPPing::GetPingTicks(), 150);
    EXPECT_EQ(game.PendingPingCount(), 0);
}

TEST_F(EventsTest, AServerSwitchHandsOverItsRecordAndOneThatDoesNotDecodeIsDropped)
{
    using Brannock::Game::Network::Data::SwitchServerData;
    std::vector<std::string> switched;
    // The hook holds the local list by reference, so it may run only while this test is still
    // active.
    EventSeams::Get().DoSwitchServer = [&](const SwitchServerData& record)
    {
        switched.push_back(std::to_string(record.RoleId) + "@" + std::to_string(record.ServerId) + " " +
                           record.ServerIp.value_or("") + ":" + std::to_string(record.ServerPort));
    };
    SwitchServerData record;
    record.RoleId = 1001;
    record.ServerId = 2;
    record.ServerIp = "127.0.0.1";
    record.ServerPort = 7402;
    Record(Cmd::CMD_SWITCH_SERVER, record);
    // These two bytes do not decode into a record, so the hook must not be called a second time.
    Raw(Cmd::CMD_SWITCH_SERVER, {0x0A, 0x09});
    EXPECT_EQ(switched, std::vector<std::string>{"1001@2 127.0.0.1:7402"});
}

TEST_F(EventsTest, AnInitGameWithoutARoleChangesNothing)
{
    // Keeps the pointer, so the later comparison shows that the very same role object is still in
    // the session.
    const auto before = SessionData::RoleData();
    // An empty payload is key 0 without a role.
    Text(Cmd::CMD_INIT_GAME, "");
    KeyValue<std::shared_ptr<RoleData>> reply;
    reply.Key = 5;
    // A positive key does not make up for the missing role: this reply is refused like the empty
    // one.
    Record(Cmd::CMD_INIT_GAME, reply);
    EXPECT_EQ(SessionData::RoleData(), before);
    EXPECT_TRUE(m_Calls.empty());
    EXPECT_EQ(ErrorsNaming("CMD_INIT_GAME"), 2u);
}

} // namespace
} // namespace EventsTesting

namespace EventsTesting
{
namespace
{
TEST_F(EventsTest, ATextFieldHoldingTheSeparatorRefusesTheSend)
{
    // Without a connection nothing is sent.
    EXPECT_FALSE(TCPGameEventProcessor::SendCommand(Cmd::CMD_STALL_ACTION, {std::int64_t{5}}));
    // Sending needs a connection component. With it in place, the two sends below differ only in
    // their text.
    Stage::Scene::CreateObject("TCPGame").AddComponent<Brannock::Engine::Network::TCPGame>();
    EXPECT_TRUE(TCPGameEventProcessor::SendCommand(Cmd::CMD_STALL_ACTION, {std::int64_t{5}, std::string("Sạp")}));
    // A colon inside a field would make the receiver count one field too many and shift those
    // after it.
    EXPECT_FALSE(TCPGameEventProcessor::SendCommand(Cmd::CMD_STALL_ACTION, {std::int64_t{5}, std::string("a:b")}));
    EXPECT_EQ(CountContaining(Stage::LogType::Error, "holds the separator"), 1u);
}

TEST_F(EventsTest, FreeTextThatIsNotBase64FailsTheCommandInsteadOfReadingNULL)
{
    // Splits at the colons into three fields: encoded text, text that is not Base64, and an empty
    // one.
    const Brannock::Engine::Network::PayloadReader payload(std::string_view("TMOibg==:@@@:"));
    EXPECT_EQ(TCPGameEventProcessor::FreeText(payload, 0), "Lân");
    // The cast to void marks the result as deliberately dropped; only the exception counts.
    EXPECT_THROW((void)TCPGameEventProcessor::FreeText(payload, 1), Brannock::Engine::Network::PayloadError);
    // An empty field is valid and gives empty text, unlike one that cannot be decoded.
    EXPECT_EQ(TCPGameEventProcessor::FreeText(payload, 2), "");
}
} // namespace
} // namespace EventsTesting
