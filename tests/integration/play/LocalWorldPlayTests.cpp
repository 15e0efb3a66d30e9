// The client's event frame against the local world: log in, enter the game, see the world of play come
// into view, walk and stop with the server agreeing on the position.
#include "events/EventSeams.h"
#include "events/TCPGameEventProcessor.h"
#include "events/tests/support/PlainSpawners.h"
#include "net/TCPGame.h"
#include "net/tests/support/NetFixture.h"
#include "stage/scene/Layers.h"
#include "tools/localworld/LocalFields.h"
#include "world/movement/LeaderMovingManager.h"
#include "world/movement/StoryBoardManager.h"
#include "world/objects/ObjectManager.h"
#include "world/roles/GRole.h"
#include "world/tests/WorldTestSupport.h"

#include <gtest/gtest.h>

namespace
{
using Brannock::Engine::Logic::SessionData;
using Brannock::Engine::Network::TCPGame;
using Brannock::Game::Logic::LeaderMovingManager;
using Brannock::Game::Logic::ObjectManager;
using Brannock::Game::Logic::StoryBoardManager;
using Brannock::Game::Network::TCPGameEventProcessor;
using Brannock::Game::Objects::GRole;
using Brannock::Game::Objects::GScene;
using Brannock::Game::Objects::GSprite;
using Brannock::Game::Objects::WorldSeams;
using LocalWorld::LocalGameServer;

// The leader spawner: the leader's role at its record's position.
class RoleLeaderLoader : public Brannock::Game::Objects::ILeaderLoader
{
public:
    void LoadLeader(GScene& scene, std::int32_t mount) override
    {
        (void)mount;
        const auto& role = SessionData::RoleData();
        auto leader = GSprite::Create<GRole>(role->RoleID, std::make_shared<WorldTesting::RecordingRoleView>("Leader"));
        leader->SetPosition({static_cast<float>(role->PosX), static_cast<float>(role->PosY)});
        leader->SetMoveSpeed(role->MoveSpeed);
        scene.Leader = leader;
    }
};

class LocalWorldPlayTest : public NetTesting::NetFixture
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
        Stage::Layers::SetLayerName(WorldTesting::TerrainLayer, "Terrain Objects");
        Stage::SceneObject& services = Stage::Scene::CreateObject("Game Scripts");
        services.AddComponent<ObjectManager>();
        services.AddComponent<StoryBoardManager>();
        // The main-thread queue lives on the start scene's kept objects, as in the game.
        for (Stage::SceneObject* root : Stage::Scene::GetRootObjects())
        {
            if (root->Name() == "Services")
            {
                root->GetTransform().SetParent(&services.GetTransform(), false);
            }
        }
        WorldSeams& seams = WorldSeams::Get();
        seams.MapRenderer = std::make_shared<WorldTesting::RecordingMapRenderer>();
        seams.CreatureRenderers = std::make_shared<WorldTesting::NamedCreatures>();
        seams.Leader = std::make_shared<RoleLeaderLoader>();
        TCPGameEventProcessor::Register();
        // The local world has no models: its objects come as plain stand-ins.
        Brannock::Game::Network::EventSeams::Get().Spawners =
            std::make_shared<Brannock::Game::Network::PlainSpawners>();
        SignIn(1);
    }
    void TearDown() override
    {
        if (TCPGame* game = TCPGame::Instance())
        {
            game->Destroy(true);
        }
        SessionData::SetScene(nullptr);
        NetFixture::TearDown();
    }

    // Frames of game time until the predicate holds; the network thread moves on between them.
    bool Play(const std::function<bool()>& predicate) { return StepUntil(predicate, 2000000, 0.01); }

    std::shared_ptr<GSprite> Leader() const
    {
        const auto scene = GScene::Current();
        return scene && scene->IsReady() ? scene->Leader : nullptr;
    }
};

TEST_F(LocalWorldPlayTest, EntersTheGameSeesTheWorldAndWalksWithTheServerAgreeing)
{
    TCPGame::NewTCPGame("127.0.0.1", m_Local.Game.Port(), TCPGame::ConnectType::CONNECT_DYNAMIC);
    ASSERT_TRUE(Play([this] { return Leader() != nullptr; }));
    EXPECT_EQ(SessionData::RoleData()->RoleName, "NhânVật1");
    EXPECT_EQ(Leader()->Position(), (Stage::Vector2{100.0f, 200.0f}));

    // The server answers the enter-map with the other role, the monsters, the NPC and the portal.
    ASSERT_TRUE(Play(
        []
        {
            return ObjectManager::FindSprite<GRole>(LocalGameServer::OtherRoleID) &&
                   ObjectManager::FindSprite(LocalGameServer::FirstMonsterID) &&
                   ObjectManager::FindSprite(LocalGameServer::SecondMonsterID) &&
                   ObjectManager::FindSprite(LocalGameServer::NpcID) &&
                   ObjectManager::FindStaticObject(LocalGameServer::PortalID);
        }));
    EXPECT_EQ(SessionData::OtherRoles().at(LocalGameServer::OtherRoleID).RoleName, "NgườiKhác");
    EXPECT_EQ(SessionData::Monsters().at(LocalGameServer::FirstMonsterID).Name, "Sói Xám");
    EXPECT_TRUE(SessionData::NPCs().contains(LocalGameServer::NpcID));
    EXPECT_TRUE(SessionData::Portals().contains(LocalGameServer::PortalID));

    // The objects that report their load get their state; the other role then walks east.
    const auto other = ObjectManager::FindSprite<GRole>(LocalGameServer::OtherRoleID);
    ASSERT_TRUE(Play([&] { return other->LoadAlready && std::abs(other->Position().x - 350.0f) < 0.5f; }));
    ASSERT_TRUE(Play([] { return ObjectManager::FindSprite(LocalGameServer::FirstMonsterID)->LoadAlready; }));

    // The leader walks to (250, 90) and stops; the server has the same position.
    LeaderMovingManager::MoveTo({250, 90}, nullptr, nullptr, false);
    ASSERT_TRUE(Play([this] { return !StoryBoardManager::HasStoryBoard(*Leader()); }));
    EXPECT_EQ(Leader()->Position(), (Stage::Vector2{250.0f, 90.0f}));
    ASSERT_TRUE(Settle(
        [this]
        {
            const auto server = m_Local.Game.LeaderPosition();
            return server.X == 250 && server.Y == 90;
        }));
    // The move and the stop as the server received them: x:y:path:speed:clock and x:y:direction:speed:clock.
    const auto commands = m_Local.Game.LeaderCommands();
    ASSERT_GE(commands.size(), 2u);
    const auto move = LocalWorld::SplitFields(commands.front().Text);
    ASSERT_EQ(move.size(), 5u);
    EXPECT_EQ(commands.front().Cmd, 8);
    EXPECT_TRUE(move[2].ends_with(";250_90")) << move[2];
    EXPECT_EQ(move[3], "200");
    const auto stop = LocalWorld::SplitFields(commands.back().Text);
    ASSERT_EQ(stop.size(), 5u);
    EXPECT_EQ(commands.back().Cmd, 9);
    EXPECT_EQ(stop[0] + ":" + stop[1] + ":" + stop[2] + ":" + stop[3],
              "250:90:" + std::to_string(Leader()->Direction()) + ":200");
    EXPECT_LE(std::stoll(move[4]), std::stoll(stop[4]));
    EXPECT_TRUE(m_Local.Game.Refusals().empty());
}

TEST_F(LocalWorldPlayTest, EmotesAndLeapsComeBackFromTheServer)
{
    TCPGame::NewTCPGame("127.0.0.1", m_Local.Game.Port(), TCPGame::ConnectType::CONNECT_DYNAMIC);
    ASSERT_TRUE(Play([this] { return Leader() != nullptr; }));
    auto leader = std::dynamic_pointer_cast<GRole>(Leader());
    ASSERT_NE(leader, nullptr);
    TCPGameEventProcessor::SendDoAction(9);
    ASSERT_TRUE(Play([&] { return leader->CurrentAction == 9; }));
    TCPGameEventProcessor::SendDoLeap(220, 200);
    ASSERT_TRUE(Play([&] { return std::abs(leader->Position().x - 220.0f) < 0.5f; }));
    EXPECT_EQ(leader->MoveSpeed(), LocalGameServer::LeapSpeed);

    // What the client sent, byte for byte.
    std::vector<std::string> texts;
    for (const auto& command : m_Local.Game.PlayCommands())
    {
        if (command.Cmd == 73 || command.Cmd == 82 || command.Cmd == 6)
        {
            texts.push_back(std::to_string(command.Cmd) + " " + command.Text);
        }
    }
    EXPECT_EQ(texts, (std::vector<std::string>{"6 ", "73 9", "82 220:200"}));
    EXPECT_TRUE(m_Local.Game.Refusals().empty());
}

TEST_F(LocalWorldPlayTest, TheServerRefusesWhatIsWrongLoudly)
{
    TCPGame::NewTCPGame("127.0.0.1", m_Local.Game.Port(), TCPGame::ConnectType::CONNECT_DYNAMIC);
    ASSERT_TRUE(Play([this] { return Leader() != nullptr; }));
    // The NPC never reports its load.
    TCPGameEventProcessor::SendObjectLoadAlready(LocalGameServer::NpcID);
    ASSERT_TRUE(Play([this] { return !m_Local.Game.Refusals().empty(); }));
    EXPECT_NE(m_Local.Game.Refusals().front().find("never showed"), std::string::npos);
}

} // namespace
