// The client over the sample content against the local world, with the game server (which also serves the
// login service) or the server switched to going down at each step of the road: the login connection, the
// role list, entering the game, the map, a fight and a server switch. Each loss ends in its box, the boxes
// are answered with OK, and the player is on a usable login screen that still offers the saved account;
// once the server is back, the next log-in enters the game again.

#include "data/session/SessionData.h"
#include "events/TCPGameEventProcessor.h"
#include "net/TCPGame.h"
#include "net/TCPLogin.h"
#include "net/account/LoadSavedAccountInfo.h"
#include "stage/scene/Scene.h"
#include "stage/scene/SceneObject.h"
#include "tests/integration/reconnect/RoadFixture.h"
#include "world/zone/PlayZone.h"

#include <algorithm>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace Brannock::App::Testing
{
namespace
{
using Engine::Logic::SessionData;
using Engine::Network::TCPGame;
using Engine::Network::TCPLogin;
using LocalWorld::LocalGameServer;

constexpr const char* Lost = "Kết nối tới máy chủ đã bị ngắt!";
constexpr const char* Failed = "Kết nối tới máy chủ thất bại!";
constexpr const char* Offer = "Kết nối tới máy chủ bị ngắt, có muốn thử kết nối lại không?";

class ReconnectRoadTest : public RoadFixture
{
protected:
    void StopGame() { m_Local.Game.Stop(); }
};

class ReconnectRoadSteps;

// Where the boxes leave the player: on the server screen it was on, on the server screen opened again,
// or (after the way back) on the login screen.
enum class After
{
    ServerScreenStays,
    ServerListAgain,
    Login,
};

// One step of the road: how the player gets there and what goes down, the boxes that follow, and where
// the player is left; from the server screen it goes back to login itself.
struct RoadStep
{
    const char* Name;
    std::function<void(ReconnectRoadSteps&)> GoDown;
    std::vector<std::string> Boxes;
    After Then;
};
void PrintTo(const RoadStep& step, std::ostream* out)
{
    *out << step.Name;
}

class ReconnectRoadSteps : public ReconnectRoadTest, public testing::WithParamInterface<RoadStep>
{
public:
    // What each step needs of the fixture, for the table below.
    void LogInAndStop()
    {
        LogIn();
        StopGame();
        Lua("screens.PlayNow.onPlay()");
    }
    void StopDuringLogIn()
    {
        LogIn();
        m_Local.Login.SetSilent(true);
        Lua("screens.PlayNow.onPlay()");
        ASSERT_TRUE(Settle([this] { return !m_Local.Login.LoginTexts().empty(); }));
        StopGame();
        m_Local.Login.SetSilent(false);
    }
    void StopOnRoles()
    {
        LogIn();
        ToRoles();
        StopGame();
    }
    void StopBeforeEntering()
    {
        StopOnRoles();
        Enter();
    }
    // The server goes down on the init-game: it closes the connection without an answer.
    void StopOnInitGame()
    {
        LogIn();
        ToRoles();
        m_Local.Game.SetDropInitGame(true);
        Enter();
        ASSERT_TRUE(Settle([this] { return !m_Local.Game.InitTexts().empty(); }));
        StopGame();
        m_Local.Game.SetDropInitGame(false);
    }
    void StopInTheMap()
    {
        LogIn();
        ToRoles();
        EnterTheMap();
        StopGame();
    }
    // The leader chases the first monster into reach and hits it once before the server goes down.
    void StopMidFight()
    {
        LogIn();
        ToRoles();
        EnterTheMap();
        ASSERT_TRUE(FightTheFirstWolfUntil(
            [this]
            { return m_Local.Game.MonsterHP(LocalGameServer::FirstMonsterID) < LocalGameServer::MonsterMaxHP; }));
        StopGame();
    }
    // The server the player is sent to is down.
    void SwitchToADownServer()
    {
        LogIn();
        ToRoles();
        EnterTheMap();
        m_Local.SwitchGame.Stop();
        m_Local.Game.SendSwitchServer("127.0.0.1", m_Local.SwitchGame.Port(), 2);
    }
};

TEST_P(ReconnectRoadSteps, TheLossEndsInItsBoxesAndAUsableLoginScreen)
{
    const RoadStep& step = GetParam();
    ToLogin();
    const auto saved = Engine::Network::LoadSavedAccountInfo::FilePath();
    const int before = Seen();
    step.GoDown(*this);
    ASSERT_FALSE(HasFatalFailure());

    ASSERT_TRUE(Settle([&] { return BoxesSince(before).size() >= step.Boxes.size(); })) << AllSeen();
    if (step.Then == After::ServerListAgain)
    {
        // The role screens give way to the server screen, opened afresh with the server list.
        const int boxed = Seen();
        ASSERT_TRUE(Settle([&] { return SeenAt(Seen()) == "PlayNow" && Seen() > boxed; })) << AllSeen();
    }
    if (step.Then != After::Login)
    {
        ASSERT_TRUE(Opened("PlayNow"));
        EXPECT_EQ(TCPLogin::Instance(), nullptr);
        Lua("screens.PlayNow.onBack()");
    }
    ASSERT_TRUE(Opened("Login")) << AllSeen();
    EXPECT_EQ(BoxesSince(before), step.Boxes);
    EXPECT_EQ(Lua("screens.Login.username"), "tester") << "the saved account is offered";
    EXPECT_EQ(Lua("screens.Login.password"), "tester123");
    EXPECT_FALSE(std::filesystem::exists(saved)) << "offered once, kept until the next log-in saves it";
    EXPECT_EQ(TCPGame::Instance(), nullptr);
    EXPECT_EQ(TCPLogin::Instance(), nullptr);
    EXPECT_EQ(Game::Logic::PlayZone::Instance(), nullptr);
    EXPECT_EQ(SessionData::Scene(), nullptr);
    EXPECT_EQ(SessionData::RoleData(), nullptr);
    StepFrames(60);
    EXPECT_EQ(BoxesSince(before), step.Boxes) << "nothing more shows on the login screen";
    EXPECT_GE(Flow().ScreenID("Login"), 0);

    // The servers come back and the next log-in takes the player into the map.
    if (!m_Local.Game.Running())
    {
        ASSERT_TRUE(m_Local.Game.StartAgain()) << m_Local.Game.StartError();
    }
    if (!m_Local.SwitchGame.Running())
    {
        ASSERT_TRUE(m_Local.SwitchGame.StartAgain()) << m_Local.SwitchGame.StartError();
    }
    LogIn();
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_TRUE(std::filesystem::exists(saved)) << "the log-in saved the account again";
    ToRoles();
    ASSERT_FALSE(HasFatalFailure());
    EnterTheMap();
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_EQ(SessionData::TotalReconnectedTimes(), 0);
    EXPECT_EQ(BoxesSince(before), step.Boxes) << "the way in again shows no box";
    EXPECT_TRUE(m_Local.Game.Refusals().empty()) << testing::PrintToString(m_Local.Game.Refusals());
}

using Steps = ReconnectRoadSteps;
INSTANTIATE_TEST_SUITE_P(
    Road, ReconnectRoadSteps,
    testing::Values(
        // The login connection cannot connect: its box, and the server screen stays.
        RoadStep{"ConnectingToTheLoginService", &Steps::LogInAndStop, {Failed}, After::ServerScreenStays},
        // Lost before the log-in's answer, or on the role list: its box, then the server list again.
        RoadStep{"LoggingIn", &Steps::StopDuringLogIn, {Lost}, After::ServerListAgain},
        RoadStep{"OnTheRoleList", &Steps::StopOnRoles, {Lost}, After::ServerListAgain},
        // The game connection cannot connect: its box, then login.
        RoadStep{"OpeningTheGameConnection", &Steps::StopBeforeEntering, {Failed}, After::Login},
        // Lost in the game: the reconnect offer, taken, fails to connect, then login.
        RoadStep{"EnteringTheGame", &Steps::StopOnInitGame, {Offer, Failed}, After::Login},
        RoadStep{"InTheMap", &Steps::StopInTheMap, {Offer, Failed}, After::Login},
        RoadStep{"MidFight", &Steps::StopMidFight, {Offer, Failed}, After::Login},
        // The server switched to is down: the switch's connection fails, then login.
        RoadStep{"DuringAServerSwitch", &Steps::SwitchToADownServer, {Failed}, After::Login}),
    [](const testing::TestParamInfo<RoadStep>& param) { return std::string(param.param.Name); });

// The server is back before the player takes the offer: the reconnect enters the map again, and a loss after
// that offers the reconnect again.
class ReconnectOfferTest : public ReconnectRoadTest
{
protected:
    // In the map (where `play` runs first, when given); the server goes down and comes back while the offer
    // waits; the player takes it.
    void TakeTheOfferWithTheServerBack(const std::function<void()>& play = {})
    {
        ToLogin();
        LogIn();
        ToRoles();
        EnterTheMap();
        ASSERT_FALSE(HasFatalFailure());
        if (play)
        {
            play();
            ASSERT_FALSE(HasFatalFailure());
        }
        const int before = Seen();
        m_OldScene = Game::Objects::GScene::Current();
        m_OldZone = Game::Logic::PlayZone::Instance();
        // The player leaves the boxes open.
        Lua("(function() answer = nil end)()");
        StopGame();
        ASSERT_TRUE(Settle([&] { return BoxesSince(before).size() == 1; }));
        EXPECT_EQ(BoxesSince(before), std::vector<std::string>{Offer});
        ASSERT_TRUE(m_Local.Game.StartAgain()) << m_Local.Game.StartError();
        Lua("lastBox.ok()");
        ASSERT_TRUE(Settle([&] { return Game::Objects::GScene::Current() != m_OldScene && InTheMap(); })) << AllSeen();
    }
    static long PlayZones()
    {
        const auto roots = Stage::Scene::GetRootObjects();
        return std::count_if(roots.begin(), roots.end(),
                             [](const Stage::SceneObject* root)
                             { return root->Name() == Game::Logic::PlayZone::ObjectName; });
    }

    std::shared_ptr<Game::Objects::GScene> m_OldScene;
    const Game::Logic::PlayZone* m_OldZone = nullptr;
};

// The start-up hands the reconnect its world teardown (the connections' DestroyWorld hook): the world before
// the loss goes, one play zone comes again, and the new connection's ping waits for its init-game.
TEST_F(ReconnectOfferTest, TheOfferTakenWithTheServerBackEntersTheMapAgain)
{
    TakeTheOfferWithTheServerBack();
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_NE(Game::Logic::PlayZone::Instance(), m_OldZone) << "the world before the loss was torn down";
    EXPECT_EQ(PlayZones(), 1);
    EXPECT_EQ(SessionData::TotalReconnectedTimes(), 0) << "the init-game succeeded";
    EXPECT_EQ(m_Local.Game.EnterMaps(), 2);
    EXPECT_TRUE(m_Local.Game.Refusals().empty()) << testing::PrintToString(m_Local.Game.Refusals());

    const int again = Seen();
    StopGame();
    ASSERT_TRUE(Settle([&] { return BoxesSince(again).size() == 1; }));
    EXPECT_EQ(BoxesSince(again), std::vector<std::string>{Offer}) << "a loss after a good entry offers it again";
}

// The bag is the server's: what the leader picked up before the loss is in its bag after the reconnect.
TEST_F(ReconnectOfferTest, WhatTheBagHeldIsInItAfterTheReconnect)
{
    const auto inTheBag = []
    {
        const auto& role = SessionData::RoleData();
        return role != nullptr && role->Items && role->Items->contains(LocalWorld::LocalInventory::PackedItemID);
    };
    TakeTheOfferWithTheServerBack(
        [&]
        {
            m_Local.Game.OpenItemPack();
            Game::Network::TCPGameEventProcessor::SendPickUpItemFromItemPack(LocalWorld::LocalInventory::ItemPackID, 0,
                                                                             -1);
            ASSERT_TRUE(Settle(inTheBag));
        });
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_TRUE(inTheBag()) << "the role's record after the reconnect";
    EXPECT_TRUE(m_Local.Game.Refusals().empty()) << testing::PrintToString(m_Local.Game.Refusals());
}

} // namespace
} // namespace Brannock::App::Testing
