/*
 * Plays the game connection against local servers, from entering the game through pings, loss,
 * reconnect and server switch, and then checks the command dispatcher alone. Each fixture test
 * starts signed in with three command handlers registered; NewTCPGame opens the connection, and
 * the init-game reply stores the session key and the role. Replies arrive in their own time, so
 * tests step frames until a condition holds and then compare. Boxes, quits and world teardowns are
 * recorded, and the stored OK and cancel callbacks stand for the player's choice.
 */
#include "data/protocol/KeyValue.h"
#include "data/records/RoleData.h"
#include "data/records/SwitchServerData.h"
#include "foundation/runtime/BKDebug.h"
#include "net/TCPGame.h"
#include "net/TCPOutPacket.h"
#include "net/tests/support/NetFixture.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace
{

using namespace Brannock::Engine::Network;
using Brannock::Engine::Logic::SessionData;
using Brannock::Game::Network::Data::KeyValue;
using Brannock::Game::Network::Data::RoleData;
using Brannock::Game::Network::Data::SwitchServerData;

std::vector<std::string> Split(const std::string& text)
{
    return TCPGame::GetFields({reinterpret_cast<const std::uint8_t*>(text.data()), text.size()},
                              static_cast<int>(text.size()));
}

// The game connection against the local game server, with the handlers the server-event layer would
// register for init-game, ping and the server switch.
class TCPGameTest : public NetTesting::NetFixture
{
protected:
    void SetUp() override
    {
        NetFixture::SetUp();
        TCPCmdHandler::SetHandler(TCPGameServerCmds::CMD_INIT_GAME,
                                  [](std::span<const std::uint8_t> data)
                                  {
                                      auto pair = TCPGame::GetObject<KeyValue<std::shared_ptr<RoleData>>>(
                                          data, static_cast<int>(data.size()));
                                      // A failed ASSERT leaves only this lambda, so the role stays
                                      // unset and the wait in EnterGame fails as well. The key is
                                      // stored before the role, whose presence the tests take as
                                      // the sign that the game has been entered.
                                      ASSERT_TRUE(pair && pair->Key >= 0);
                                      SessionData::SetRandomKey(pair->Key);
                                      SessionData::SetRoleData(pair->Value);
                                      // A completed init-game gives back the one reconnect that a
                                      // later loss may use.
                                      SessionData::SetTotalReconnectedTimes(0);
                                  });
        TCPCmdHandler::SetHandler(TCPGameServerCmds::CMD_PING_CHECK,
                                  [](std::span<const std::uint8_t>)
                                  {
                                      TCPPing::RecordReceivePingCheck();
                                      if (TCPGame::Instance() != nullptr)
                                      {
                                          TCPGame::Instance()->ResponsePingCheck();
                                      }
                                  });
        TCPCmdHandler::SetHandler(TCPGameServerCmds::CMD_SWITCH_SERVER,
                                  [](std::span<const std::uint8_t> data)
                                  {
                                      auto record =
                                          TCPGame::GetObject<SwitchServerData>(data, static_cast<int>(data.size()));
                                      ASSERT_TRUE(record);
                                      TCPGame::SwitchServer(*record);
                                  });
        m_Account = SignIn();
    }

    void TearDown() override
    {
        TCPGame::SetGameReceiveTimeout(TCPGame::DefaultGameReceiveTimeout);
        Brannock::Engine::Utilities::BKDebug::SetEnable(false);
        // The key and the clock are process-wide. The refusal test restores them itself, but a
        // failed ASSERT there returns early, so they are put back here too.
        Server::Tools::DataHelper::SetSortKey(
            Server::Tools::DataHelper::KeyFromSource(Server::Tools::DataHelper::SortKeySource));
        TCPOutPacket::SetClock({});
        NetFixture::TearDown();
    }

    void EnterGame()
    {
        TCPGame::NewTCPGame("127.0.0.1", m_Local.Game.Port(), TCPGame::ConnectType::CONNECT_DYNAMIC);
        // On failure ASSERT returns from this helper only; the calling test goes on.
        ASSERT_TRUE(Settle([] { return SessionData::RoleData() != nullptr; }));
    }

    LocalWorld::Account m_Account;
};

TEST_F(TCPGameTest, InitGameCarriesTheSessionTokensAndDeviceText)
{
    // Must be set before connecting, since the init-game reply carries the key.
    m_Local.Game.SetNextRandomKey(777);
    EnterGame();
    ASSERT_EQ(m_Local.Game.InitTexts().size(), 1U);
    const auto fields = Split(m_Local.Game.InitTexts()[0]);
    const std::vector<std::string> expected{m_Account.UserID,
                                            m_Account.Username,
                                            m_Account.LoginToken,
                                            m_Account.VerifyToken,
                                            AppKey,
                                            std::to_string(m_Account.Roles[0].RoleID),
                                            LoginData::DeviceInfomation()};
    EXPECT_EQ(fields, expected);
    // The bars inside the device text do not split it, so the whole text stays one field; the two
    // bars before 95 enclose the empty push token.
    EXPECT_EQ(fields[6].substr(0, 9), "device-1|");
    EXPECT_EQ(fields[6].substr(fields[6].size() - 4), "||95") << "no push token: empty fifth field";
    EXPECT_EQ(m_Boxes, std::vector<std::string>{"wait:Đang vào trò chơi..."});
    EXPECT_EQ(SessionData::RandomKey(), 777);
    EXPECT_EQ(TCPGame::Instance()->tcpClient()->ReceiveTimeout(), 20000);
    EXPECT_TRUE(m_Local.Game.Refusals().empty());
}

TEST_F(TCPGameTest, PingsGoEveryTwoSecondsWithTheSessionKey)
{
    m_Local.Game.SetNextRandomKey(4321);
    m_Local.Game.SetSilent(true); // unanswered pings keep counting, so the count shows every ping sent
    TCPGame::NewTCPGame("127.0.0.1", m_Local.Game.Port(), TCPGame::ConnectType::CONNECT_DYNAMIC);
    // Three seconds of frames are longer than the two-second interval, so a ping timer that
    // ignored the missing role would show here.
    StepFrames(30, 0.1);
    EXPECT_EQ(TCPGame::Instance()->PendingPingCount(), 0) << "no ping without a role in play";

    ASSERT_TRUE(Settle([] { return SessionData::RoleData() != nullptr; }));
    EXPECT_EQ(TCPGame::Instance()->PendingPingCount(), 1) << "first ping in the frame of the reply";
    // 19 frames of 0.1 s make 1.9 s, still short of the interval; the next frame reaches 2.0 s and
    // sends the second ping.
    StepFrames(19, 0.1);
    EXPECT_EQ(TCPGame::Instance()->PendingPingCount(), 1);
    Step(0.1);
    EXPECT_EQ(TCPGame::Instance()->PendingPingCount(), 2);
    StepFrames(20, 0.1);
    EXPECT_EQ(TCPGame::Instance()->PendingPingCount(), 3);

    // The client counts a ping when it sends it, while the server sees it later, hence the wait.
    ASSERT_TRUE(Settle([&] { return m_Local.Game.PingTexts().size() == 3; }));
    EXPECT_EQ(m_Local.Game.PingTexts(), (std::vector<std::string>{"4321", "4321", "4321"}));

    m_Local.Game.SetSilent(false);
    // These two seconds send a fourth ping; an answer clears the whole count, not just one.
    StepFrames(20, 0.1);
    ASSERT_TRUE(Settle([] { return TCPGame::Instance()->PendingPingCount() == 0; })) << "an answer resets the count";
    EXPECT_TRUE(m_Local.Game.Refusals().empty());
}

TEST_F(TCPGameTest, OneReconnectOfferThenTheFinalBox)
{
    EnterGame();
    m_Boxes.clear();
    m_Local.Game.DisconnectAll();
    // rfind with position 0 can match only at the start, so this is a prefix test.
    ASSERT_TRUE(Settle([&] { return !m_Boxes.empty() && m_Boxes.back().rfind("ask:", 0) == 0; }));
    EXPECT_EQ(m_Boxes,
              (std::vector<std::string>{"close", "ask:Kết nối tới máy chủ bị ngắt, có muốn thử kết nối lại không?"}));

    // The reconnect reaches the server, which this time drops the init-game.
    m_Local.Game.SetDropInitGame(true);
    m_Boxes.clear();
    m_Ok();
    EXPECT_EQ(m_WorldTeardowns, 1);
    EXPECT_EQ(SessionData::TotalReconnectedTimes(), 1);
    ASSERT_TRUE(Settle([&] { return m_Local.Game.InitTexts().size() == 2; }));
    // Seven fields, as on first entry; a server switch would send an eighth.
    EXPECT_EQ(Split(m_Local.Game.InitTexts()[1]).size(), 7U);
    ASSERT_TRUE(Settle([&] { return m_Boxes.size() >= 3; }));
    EXPECT_EQ(m_Boxes, (std::vector<std::string>{
                           "wait:Đang kết nối lại với máy chủ...", "close",
                           "box:Kết nối tới máy chủ không thành công. Hãy thử thoát Game và đăng nhập lại!"}));
    EXPECT_EQ(m_Quits, 0);
    m_Ok();
    EXPECT_EQ(m_Quits, 1);
}

TEST_F(TCPGameTest, ASilentServerGoesTheLostConnectionRoad)
{
    Brannock::Engine::Utilities::BKDebug::SetEnable(true);
    m_Local.Game.SetSilent(true);
    EnterGame();
    ASSERT_EQ(TCPGame::Instance()->tcpClient()->ReceiveTimeout(), TCPGame::DefaultGameReceiveTimeout);
    StepFrames(30, 0.1);
    m_Boxes.clear();
    // The receive timer runs on real time: cutting the outstanding read's time-out to zero stands for 20 s of
    // silence.
    TCPGame::Instance()->tcpClient()->SetReceiveTimeout(0);
    // A time-out must end in the same question as a connection closed by the server.
    ASSERT_TRUE(Settle([&] { return !m_Boxes.empty() && m_Boxes.back().rfind("ask:", 0) == 0; }));
    EXPECT_EQ(m_Boxes.back(), "ask:Kết nối tới máy chủ bị ngắt, có muốn thử kết nối lại không?");
    EXPECT_EQ(CountContaining(Stage::LogType::Error, "[Receive]"), 1U);
}

TEST_F(TCPGameTest, TheServerRefusesWhatIsWrongLoudly)
{
    struct Case
    {
        std::string Name;
        std::function<void()> Spoil;
        std::string Refusal;
    };
    // Each case spoils one thing after sign-in. Under a wrong key the length field, which leads
    // the packet, turns into nonsense, so that refusal names the length and not the key.
    const std::vector<Case> cases{
        {"scramble key", [] { Server::Tools::DataHelper::SetSortKey(0x11); }, "bad length"},
        {"time stamp",
         [this]
         {
             // Both clocks are pinned to the same instant, so the gap stays exactly one hour
             // however long the test takes: 3600 * 10,000,000 = 36,000,000,000 ticks.
             const auto now = TCPOutPacket::NowTicks();
             m_Local.Game.SetTicksClock([now] { return now; });
             TCPOutPacket::SetClock([now] { return now + 3600LL * 10000000LL; });
         },
         "time stamp"},
        {"tokens", [] { LoginData::SetVerifyToken("stolen"); }, "tokens that do not match"},
        {"role", [] { LoginData::SetRoleID(1); }, "does not own"},
    };
    for (const auto& c : cases)
    {
        c.Spoil();
        // Refusals of earlier cases stay in the list, so the wait is for one more than before.
        const auto before = m_Local.Game.Refusals().size();
        TCPGame::NewTCPGame("127.0.0.1", m_Local.Game.Port(), TCPGame::ConnectType::CONNECT_DYNAMIC);
        ASSERT_TRUE(Settle([&] { return m_Local.Game.Refusals().size() == before + 1; })) << c.Name;
        EXPECT_NE(m_Local.Game.Refusals().back().find(c.Refusal), std::string::npos) << m_Local.Game.Refusals().back();
        EXPECT_FALSE(SessionData::RoleData());
        // What a case can spoil is undone here, or the next refusal might name the earlier fault.
        Server::Tools::DataHelper::SetSortKey(
            Server::Tools::DataHelper::KeyFromSource(Server::Tools::DataHelper::SortKeySource));
        TCPOutPacket::SetClock({});
        m_Local.Game.SetTicksClock({});
        LoginData::SetVerifyToken(m_Account.VerifyToken);
        LoginData::SetRoleID(m_Account.Roles[0].RoleID);
        // The refusal may already have ended the connection, in which case there is none to
        // destroy.
        if (TCPGame* game = TCPGame::Instance())
        {
            game->Destroy(true);
        }
        StepFrames(2, 0.0);
    }
}

TEST_F(TCPGameTest, CancellingTheReconnectQuits)
{
    EnterGame();
    m_Local.Game.DisconnectAll();
    ASSERT_TRUE(Settle([&] { return m_Cancel != nullptr; }));
    m_Cancel();
    EXPECT_EQ(m_Quits, 1);
    // Accepting the offer tears the world down; cancelling must quit without doing so.
    EXPECT_EQ(m_WorldTeardowns, 0);
}

TEST_F(TCPGameTest, ServerSwitchOpensTheNewServerWithoutAPrompt)
{
    EnterGame();
    m_Boxes.clear();
    m_Local.Game.SendSwitchServer("127.0.0.1", m_Local.SwitchGame.Port(), 7);
    ASSERT_TRUE(Settle([&] { return m_Local.SwitchGame.InitTexts().size() == 1; }));
    const auto fields = Split(m_Local.SwitchGame.InitTexts()[0]);
    // The switch appends its number to the usual seven fields.
    ASSERT_EQ(fields.size(), 8U);
    EXPECT_EQ(fields[7], "7");
    EXPECT_EQ(fields[5], std::to_string(m_Account.Roles[0].RoleID));
    ASSERT_TRUE(Settle([] { return SessionData::RoleData() != nullptr; }));
    EXPECT_EQ(TCPGame::Instance()->ConnectMode(), TCPGame::ConnectType::SWITCH_SERVER);
    EXPECT_EQ(SessionData::ServerPort(), m_Local.SwitchGame.Port());
    // Ten frames without time passing give the old connection's end a chance to show a box before
    // the check.
    StepFrames(10, 0.0);
    EXPECT_EQ(m_Boxes, std::vector<std::string>{"close"}) << "the old connection's end prompts nothing";
}

TEST_F(TCPGameTest, ConnectFailureShowsItsBoxAndEndsTheConnection)
{
    // The port is read while the server still runs; stopping it then leaves an address where
    // nobody listens.
    const int closedPort = m_Local.SwitchGame.Port();
    m_Local.SwitchGame.Stop();
    TCPGame::NewTCPGame("127.0.0.1", closedPort, TCPGame::ConnectType::CONNECT_DYNAMIC);
    ASSERT_TRUE(Settle([] { return TCPGame::Instance() == nullptr; }));
    EXPECT_EQ(m_Boxes, std::vector<std::string>{"box:Kết nối tới máy chủ thất bại!"});

    // Nothing is left to play: OK goes back to login, and the reconnect tried before is over.
    int backs = 0;
    // The hook refers to a local counter, so it may be called only while this test runs.
    ConnectionHooks::Current().BackToLogin = [&backs] { ++backs; };
    // Set to 1 so that the 0 below proves a reset and not a start value.
    SessionData::SetTotalReconnectedTimes(1);
    ASSERT_TRUE(m_Ok);
    m_Ok();
    EXPECT_EQ(backs, 1);
    EXPECT_EQ(SessionData::TotalReconnectedTimes(), 0);
    EXPECT_EQ(m_Quits, 0);
}

TEST(TCPCmdHandlerSwitch, OnlyHandledIdsReachTheirHandlersAndFailuresStayInside)
{
    TCPCmdHandler::ClearHandlers();
    std::vector<int> seen;
    for (const int id : {2, 5, 6, 11, 94, 100, 101, 105, 106})
    {
        const bool slot = TCPCmdHandler::SetHandler(static_cast<TCPGameServerCmds>(id),
                                                    [&seen, id](std::span<const std::uint8_t>) { seen.push_back(id); });
        // SetHandler reports whether the id has a slot. Five of the nine ids have none, and
        // dispatching them later must reach no handler.
        EXPECT_EQ(slot, id != 2 && id != 6 && id != 11 && id != 94 && id != 106) << id;
    }
    TCPCmdHandler::SetHandler(TCPGameServerCmds::CMD_PING_CHECK,
                              [](std::span<const std::uint8_t>) { throw std::runtime_error("handler failed"); });
    // 7 is the ping id, whose handler throws; the ids after it must still reach their handlers,
    // and 2, 6, 106 and 11 must pass without effect.
    for (const int id : {2, 6, 106, 7, 5, 100, 101, 105, 11})
    {
        TCPCmdHandler::ProcessCmd(id, {});
    }
    EXPECT_EQ(seen, (std::vector<int>{5, 100, 101, 105}));
    // The handlers refer to seen, so they have to go before it does.
    TCPCmdHandler::ClearHandlers();
}

} // namespace
