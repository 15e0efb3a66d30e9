/*
 * Runs a server switch against two local game servers: the session begins on one, and a switch
 * record points at the other. The switch must first clear the scene, the leader's record and the
 * session's marks, then connect anew after a fixed number of frames. The record carries the
 * signed-in account's own user, tokens and role, which the second server checks before it accepts
 * the connection.
 */
#include "data/records/SwitchServerData.h"
#include "net/LoginData.h"
#include "net/TCPGame.h"
#include "net/tests/support/NetFixture.h"
#include "world/tests/WorldTestSupport.h"
#include "world/zone/PlayZone.h"

namespace WorldTesting
{
namespace
{
using Brannock::Engine::Logic::SessionData;
using Brannock::Engine::Network::LoginData;
using Brannock::Engine::Network::TCPGame;
using Brannock::Game::Logic::PlayZone;
using Brannock::Game::Logic::SwitchServer;
using Brannock::Game::Network::Data::SwitchServerData;

class SwitchServerTest : public NetTesting::NetFixture
{
protected:
    void AdjustOptions(Stage::WorldOptions& options) override
    {
        NetFixture::AdjustOptions(options);
        options.Device.StreamingAssetsPath = CLIENT_SAMPLE_CONTENT_DIR;
    }
    void SetUp() override
    {
        NetFixture::SetUp();
        GameScriptsKeepingServices();
        WorldSeams::Get().MapRenderer = std::make_shared<RecordingMapRenderer>();
        WorldSeams::Get().Leader = std::make_shared<TestLeaderLoader>();
        m_Account = SignIn(1);
        TCPGame::NewTCPGame("127.0.0.1", m_Local.Game.Port(), TCPGame::ConnectType::CONNECT_DYNAMIC);
        ASSERT_TRUE(Settle([this] { return !m_Local.Game.InitTexts().empty(); }));
        auto role = std::make_shared<Brannock::Game::Network::Data::RoleData>();
        role->RoleID = m_Account.Roles.front().RoleID;
        role->PosX = 100;
        role->PosY = 200;
        SessionData::SetRoleData(role);
        // The random key and the other role are there to be wiped: after the switch the test
        // expects -1 and an empty table.
        SessionData::SetRandomKey(4242);
        SessionData::OtherRoles()[2002] = {};
    }
    // The scene and the cached bundles are released while the fixture's world still stands, so
    // this comes before the base class's teardown.
    void TearDown() override
    {
        SessionData::SetScene(nullptr);
        Brannock::Engine::Utilities::AssetBundleUtils::ClearCache();
        NetFixture::TearDown();
    }

    // Fills the record from the account signed in during SetUp, so it must not be called earlier:
    // Roles.front() needs at least one role. Only the port is left to the caller.
    SwitchServerData Record(int port) const
    {
        SwitchServerData record;
        record.SignatureData = std::make_shared<Brannock::Game::Network::Data::SignatureData>();
        record.SignatureData->UserID = m_Account.UserID;
        record.SignatureData->UserName = m_Account.Username;
        record.SignatureData->LoginToken = m_Account.LoginToken;
        record.SignatureData->SDKVerifyToken = m_Account.VerifyToken;
        record.RoleId = m_Account.Roles.front().RoleID;
        // This id shows up twice afterwards, as LoginData's server id and as the \":7\" that ends
        // the init text.
        record.ServerId = 7;
        record.ServerIp = "127.0.0.1";
        record.ServerPort = port;
        return record;
    }

    LocalWorld::Account m_Account;
};

TEST_F(SwitchServerTest, TheSwitchTearsDownAndConnectsInSwitchModeFiveFramesLater)
{
    auto scene = GScene::Create(1);
    SessionData::SetScene(scene);
    ASSERT_TRUE(Settle([&scene] { return scene->IsReady(); }));
    const SwitchServerData record = Record(m_Local.SwitchGame.Port());

    // Without a play zone, or without a record, nothing happens.
    SwitchServer::DoSwitchServer(&record);
    EXPECT_EQ(GScene::Current(), scene);
    PlayZone::Instantiate();
    // The zone exists now, so only the null record can be what stops this call; the call above had
    // a record but no zone.
    SwitchServer::DoSwitchServer(nullptr);
    EXPECT_EQ(GScene::Current(), scene);
    ASSERT_NE(TCPGame::Instance(), nullptr);

    SwitchServer::DoSwitchServer(&record);
    // The test lets go of its own reference, so that it cannot be what keeps the old scene alive.
    scene.reset();
    EXPECT_EQ(GScene::Current(), nullptr);
    EXPECT_EQ(SessionData::RoleData(), nullptr);
    EXPECT_EQ(SessionData::RandomKey(), -1);
    EXPECT_TRUE(SessionData::OtherRoles().empty());
    EXPECT_EQ(LoginData::ServerID(), 7);
    EXPECT_EQ(SessionData::ServerPort(), m_Local.SwitchGame.Port());
    // The frames last zero seconds, which shows that the delay is counted in frames and not in
    // time. Frames 1 to 4 must leave no connection, and the fifth makes it.
    for (int frame = 1; frame <= 4; ++frame)
    {
        StepFrames(1, 0.0);
        EXPECT_EQ(TCPGame::Instance(), nullptr) << "frame " << frame;
    }
    // The zone is gone before the new connection is made, so the pending reconnect cannot depend
    // on it.
    EXPECT_EQ(PlayZone::Instance(), nullptr);
    StepFrames(1, 0.0);
    ASSERT_NE(TCPGame::Instance(), nullptr);
    EXPECT_EQ(TCPGame::Instance()->ConnectMode(), TCPGame::ConnectType::SWITCH_SERVER);
    ASSERT_TRUE(Settle([this] { return m_Local.SwitchGame.InitTexts().size() == 1; }));
    const std::string init = m_Local.SwitchGame.InitTexts()[0];
    EXPECT_TRUE(init.ends_with(":7")) << init;
    EXPECT_TRUE(m_Local.SwitchGame.Refusals().empty()) << "the new server accepted the account and role";
}

} // namespace
} // namespace WorldTesting
