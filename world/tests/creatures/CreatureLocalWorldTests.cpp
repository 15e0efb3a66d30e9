// A monster's first sight against the local world's game server: the spawner's load report (command 19)
// leaves over the game connection and the server, which showed the monster, accepts it.

#include "data/records/GC_MonsterData.h"
#include "net/TCPGame.h"
#include "net/tests/support/NetFixture.h"
#include "render/creatures/MonsterRenderer.h"
#include "world/creatures/CreatureKinds.h"
#include "world/creatures/GMonster.h"
#include "world/spawn/Spawner.h"
#include "world/tests/WorldTestSupport.h"

namespace WorldTesting
{
namespace
{
using Brannock::Engine::Logic::SessionData;
using Brannock::Engine::Network::TCPGame;
using Brannock::Engine::Network::TCPGameServerCmds;

// The load report as the server-event layer's sender sends it: the id as decimal text.
class LoadReportOverTheConnection : public RecordingSender
{
public:
    void SendObjectLoadAlready(std::int32_t roleID) override
    {
        // Without a connection the report is skipped.
        if (TCPGame* game = TCPGame::Instance())
        {
            // The view points into a temporary string that lives until the end of this statement,
            // so it is valid only during the call.
            game->SendPacket(TCPGameServerCmds::CMD_OBJECT_LOAD_ALREADY, std::string_view(std::to_string(roleID)));
        }
    }
};

// Joins the connection code to the local server: the spawner reports through the sender seam, the
// sender writes to TCPGame, and the server's list of received commands shows what arrived.
class CreatureLocalWorldTest : public NetTesting::NetFixture
{
protected:
    void AdjustOptions(Stage::WorldOptions& options) override
    {
        NetFixture::AdjustOptions(options);
        // Set after the base's adjustments so that they cannot overwrite it.
        options.Device.StreamingAssetsPath = CLIENT_SAMPLE_CONTENT_DIR;
    }
    void SetUp() override
    {
        NetFixture::SetUp();
        Stage::SceneObject& services = Stage::Scene::CreateObject("Game Scripts");
        services.AddComponent<Brannock::Game::Logic::ObjectManager>();
        services.AddComponent<Brannock::Game::Logic::StoryBoardManager>();
        services.AddComponent<Brannock::Game::Renderers::MonsterRenderer>();
        // The seam is replaced before any monster is loaded; a sender that only records would keep
        // the report off the connection.
        WorldSeams::Get().Sender = std::make_shared<LoadReportOverTheConnection>();
        Brannock::Game::Objects::CreatureKinds::Install();
    }
    void TearDown() override
    {
        // The scene reference is static session data, so it is cleared before the base fixture
        // goes down.
        SessionData::SetScene(nullptr);
        NetFixture::TearDown();
    }
};

TEST_F(CreatureLocalWorldTest, AMonsterSeenForTheFirstTimeReportsItsLoadToTheServer)
{
    SignIn(1);
    TCPGame::NewTCPGame("127.0.0.1", m_Local.Game.Port(), TCPGame::ConnectType::CONNECT_DYNAMIC);
    // The server has to have received the init text first, so that the report travels over an
    // established connection.
    ASSERT_TRUE(Settle([this] { return !m_Local.Game.InitTexts().empty(); }));

    // The server's first monster, as its new-objects command describes it.
    auto& record = SessionData::Monsters()[LocalWorld::LocalGameServer::FirstMonsterID];
    // The id has to equal the map key and the server's own monster, since it is what the report
    // carries.
    record.RoleID = LocalWorld::LocalGameServer::FirstMonsterID;
    record.TemplateID = 2001;
    record.Name = "Sói xám";
    record.HP = 120;
    record.MaxHP = 120;
    const auto monster = Brannock::Game::Objects::Spawner::LoadMonster(record);
    ASSERT_NE(std::dynamic_pointer_cast<Brannock::Game::Objects::GMonster>(monster), nullptr);
    ASSERT_TRUE(Settle(
        [this]
        {
            for (const auto& command : m_Local.Game.PlayCommands())
            {
                if (command.Cmd == 19)
                {
                    return true;
                }
            }
            return false;
        }));
    // Collects the reports after the wait, so the comparison fails for a second report as well as
    // for a wrong id.
    std::vector<std::string> reports;
    for (const auto& command : m_Local.Game.PlayCommands())
    {
        if (command.Cmd == 19)
        {
            reports.push_back(command.Text);
        }
    }
    EXPECT_EQ(reports, (std::vector<std::string>{std::to_string(LocalWorld::LocalGameServer::FirstMonsterID)}));
    EXPECT_NE(TCPGame::Instance(), nullptr) << "the server accepted the report";
}

} // namespace
} // namespace WorldTesting
