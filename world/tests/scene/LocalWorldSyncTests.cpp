#include "net/TCPGame.h"
#include "net/tests/support/NetFixture.h"
#include "world/tests/WorldTestSupport.h"

namespace WorldTesting
{
namespace
{
using Brannock::Engine::Logic::SessionData;
using Brannock::Engine::Network::TCPGame;
using Brannock::Engine::Network::TCPGameServerCmds;

// The world's commands over the real game connection, as the server-event layer's senders send them.
class TCPGameSender : public Brannock::Game::Objects::IWorldSender
{
public:
    void SendEnterMap() override
    {
        if (TCPGame* game = TCPGame::Instance())
        {
            game->SendPacket(TCPGameServerCmds::CMD_ENTER_MAP, std::string_view(""));
        }
    }
    void SendSyncPosition(const std::shared_ptr<Brannock::Game::Network::Data::RoleSyncPosition>& record) override
    {
        if (TCPGame* game = TCPGame::Instance())
        {
            game->SendPacket(TCPGameServerCmds::CMD_ROLE_SYNC_POSITION, record);
        }
    }
    void SendLeaderMove(const std::vector<Stage::Vector2Int>& paths) override { (void)paths; }
    void SendLeaderStopMove() override {}
};

class LocalWorldSyncTest : public NetTesting::NetFixture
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
        Brannock::Engine::Utilities::BKDebug::SetEnable(true);
        Brannock::Engine::Utilities::BKDebug::SetWriteToFile(false);
        Stage::Layers::SetLayerName(TerrainLayer, "Terrain Objects");
        Stage::SceneObject& services = Stage::Scene::CreateObject("Game Scripts");
        services.AddComponent<Brannock::Game::Logic::ObjectManager>();
        services.AddComponent<Brannock::Game::Logic::StoryBoardManager>();
        for (Stage::SceneObject* root : Stage::Scene::GetRootObjects())
        {
            if (root->Name() == "Services")
            {
                root->GetTransform().SetParent(&services.GetTransform(), false);
            }
        }
        WorldSeams::Get().MapRenderer = std::make_shared<RecordingMapRenderer>();
        WorldSeams::Get().Leader = std::make_shared<TestLeaderLoader>();
        WorldSeams::Get().Sender = std::make_shared<TCPGameSender>();
    }
    void TearDown() override
    {
        SessionData::SetScene(nullptr);
        Brannock::Engine::Utilities::AssetBundleUtils::ClearCache();
        NetFixture::TearDown();
    }
};

TEST_F(LocalWorldSyncTest, TheLocalGameServerAcceptsEnterMapAndPositionSyncs)
{
    const auto account = SignIn(1);
    TCPGame::NewTCPGame("127.0.0.1", m_Local.Game.Port(), TCPGame::ConnectType::CONNECT_DYNAMIC);
    ASSERT_TRUE(Settle([this] { return !m_Local.Game.InitTexts().empty(); }));
    // The leader where the local world's roles stand, with another player and two pets in view.
    auto role = std::make_shared<Brannock::Game::Network::Data::RoleData>();
    role->RoleID = account.Roles.front().RoleID;
    role->MapID = 1;
    role->PosX = 100;
    role->PosY = 200;
    SessionData::SetRoleData(role);
    SessionData::SetRandomKey(4242); // the init-game answer's key, which its handler would store
    SessionData::OtherRoles()[2002] = {};
    SessionData::Pets()[SessionData::ToPetSceneID(4)].HP = 12;
    SessionData::Pets()[SessionData::ToPetSceneID(5)].HP = 0;

    auto scene = GScene::Create(1);
    SessionData::SetScene(scene);
    ASSERT_TRUE(Settle([this] { return !m_Local.Game.Syncs().empty(); }));
    EXPECT_TRUE(scene->IsReady());
    EXPECT_EQ(m_Local.Game.EnterMaps(), 1);
    const auto sync = m_Local.Game.Syncs().front();
    EXPECT_EQ(sync.PosX, 100);
    EXPECT_EQ(sync.PosY, 200);
    EXPECT_EQ(sync.NearbyPlayerIDs, (std::vector<std::int32_t>{2002}));
    EXPECT_EQ(sync.NearbyPetIDs, (std::vector<std::int32_t>{SessionData::ToPetSceneID(4)}));
    EXPECT_EQ(sync.CurrentFPS, -1);
    EXPECT_TRUE(m_Local.Game.OtherCommands().empty());
    EXPECT_TRUE(TCPGame::Instance() != nullptr) << "the server kept the connection";
}

} // namespace
} // namespace WorldTesting
