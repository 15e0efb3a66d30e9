/*
 * Plays the world scene against a local game server over a real TCP connection and checks what the
 * server recorded, not what the client meant to send. A sender placed in the world seams turns the
 * leader's actions into colon-separated texts; the server sorts what arrives into syncs, leader
 * commands, other commands and refusals. The traffic is asynchronous, so the tests wait with
 * Settle for a record before reading it. The order matters: sign in, connect, wait for the init
 * text, and only then send. One test follows accepted commands through a whole visit, the other
 * sends malformed texts and expects a refusal for each.
 */
#include "foundation/runtime/DateTimeUtils.h"
#include "net/TCPGame.h"
#include "net/tests/support/NetFixture.h"
#include "tools/localworld/LocalGameServer.h"
#include "world/movement/LeaderMovingManager.h"
#include "world/tests/WorldTestSupport.h"

namespace WorldTesting
{
namespace
{
using Brannock::Engine::Logic::SessionData;
using Brannock::Engine::Network::TCPGame;
using Brannock::Engine::Network::TCPGameServerCmds;
using LocalWorld::LocalGameServer;

// The world's commands over the real game connection, as the server-event layer's senders send them.
class TCPGameSender : public Brannock::Game::Objects::IWorldSender
{
public:
    // The body is empty, the command number alone carries the meaning. Like the other sends here,
    // it is dropped silently when there is no connection object.
    void SendEnterMap() override
    {
        if (TCPGame* game = TCPGame::Instance())
        {
            game->SendPacket(TCPGameServerCmds::CMD_ENTER_MAP, std::string_view(""));
        }
    }
    // The record goes to SendPacket as an object and not as a text built here, so its layout on
    // the wire is not this class's concern.
    void SendSyncPosition(const std::shared_ptr<Brannock::Game::Network::Data::RoleSyncPosition>& record) override
    {
        if (TCPGame* game = TCPGame::Instance())
        {
            game->SendPacket(TCPGameServerCmds::CMD_ROLE_SYNC_POSITION, record);
        }
    }
    // "x:y:x_y;x_y...:speed:NowTicks", the leader's position truncated.
    void SendLeaderMove(const std::vector<Stage::Vector2Int>& paths) override
    {
        const auto leader = Leader();
        // An empty path must not go out: the text would have an empty third field, the form
        // "100:200::0:5" that the server refuses in the second test.
        if (leader == nullptr || paths.empty())
        {
            return;
        }
        std::string path;
        for (const Stage::Vector2Int& point : paths)
        {
            // The separator goes in front of a point, and only once the path has content, so none
            // trails at the end: (250, 90) and (260, 95) give "250_90;260_95".
            path += (path.empty() ? "" : ";") + std::to_string(point.x) + "_" + std::to_string(point.y);
        }
        // With the leader at (100.7, 200.2), speed 0 and a path of one point (250, 90), the text
        // is "100:200:250_90:0:" followed by the clock.
        Send(TCPGameServerCmds::CMD_SPR_MOVE,
             Position(*leader) + ":" + path + ":" + std::to_string(leader->MoveSpeed()) + ":" + Now());
    }
    // "x:y:direction:speed:NowTicks".
    void SendLeaderStopMove() override
    {
        if (const auto leader = Leader())
        {
            Send(TCPGameServerCmds::CMD_SPR_STOP_MOVE, Position(*leader) + ":" + std::to_string(leader->Direction()) +
                                                           ":" + std::to_string(leader->MoveSpeed()) + ":" + Now());
        }
    }
    void SendClickOnObject(std::int32_t objectID) override
    {
        Send(TCPGameServerCmds::CMD_CLICK_OBJECT, std::to_string(objectID));
    }
    void SendOpenStall(std::int32_t roleID) override
    {
        Send(TCPGameServerCmds::CMD_STALL_ACTION, std::to_string(roleID));
    }
    void SendUseSkill(std::int32_t skillID, std::int32_t targetID) override
    {
        // The four fields are skill, target, x and y. A form that lacks a target or a point fills
        // those fields with -1, so the field count stays at four; a text with three fields is
        // refused.
        Send(TCPGameServerCmds::CMD_USE_SKILL, std::to_string(skillID) + ":" + std::to_string(targetID) + ":-1:-1");
    }
    void SendUseSkillAt(std::int32_t skillID, std::int32_t posX, std::int32_t posY) override
    {
        Send(TCPGameServerCmds::CMD_USE_SKILL,
             std::to_string(skillID) + ":-1:" + std::to_string(posX) + ":" + std::to_string(posY));
    }
    void SendUseSkillAlone(std::int32_t skillID) override
    {
        Send(TCPGameServerCmds::CMD_USE_SKILL, std::to_string(skillID) + ":-1:-1:-1");
    }
    void SendInteruptProgress() override { Send(TCPGameServerCmds::CMD_PROGRESS, "1"); }

private:
    // Looks the scene up on every call, so the sender follows a map change without being told. The
    // result is null while there is no scene or its leader is not there, and the callers then send
    // nothing.
    static std::shared_ptr<GSprite> Leader()
    {
        const auto scene = GScene::Current();
        return scene == nullptr ? nullptr : scene->Leader;
    }
    // The casts drop the fraction and do not round: 100.9 becomes 100.
    static std::string Position(const GSprite& leader)
    {
        return std::to_string(static_cast<int>(leader.Position().x)) + ":" +
               std::to_string(static_cast<int>(leader.Position().y));
    }
    static std::string Now() { return std::to_string(Brannock::Engine::Utilities::DateTimeUtils::NowTicks()); }
    // The connection is fetched for each send because it can be replaced at any time, as the
    // second test does for every case.
    static void Send(TCPGameServerCmds cmd, const std::string& text)
    {
        if (TCPGame* game = TCPGame::Instance())
        {
            game->SendPacket(cmd, std::string_view(text));
        }
    }
};

class LocalWorldSyncTest : public NetTesting::NetFixture
{
protected:
    void AdjustOptions(Stage::WorldOptions& options) override
    {
        // The base fills the options first, so the content path set afterwards is the one that
        // stays.
        NetFixture::AdjustOptions(options);
        options.Device.StreamingAssetsPath = CLIENT_SAMPLE_CONTENT_DIR;
    }
    void SetUp() override
    {
        NetFixture::SetUp();
        Brannock::Engine::Utilities::BKDebug::SetEnable(true);
        Brannock::Engine::Utilities::BKDebug::SetWriteToFile(false);
        Stage::Layers::SetLayerName(TerrainLayer, "Terrain Objects");
        GameScriptsKeepingServices();
        WorldSeams::Get().MapRenderer = std::make_shared<RecordingMapRenderer>();
        WorldSeams::Get().Leader = std::make_shared<TestLeaderLoader>();
        // Only the sender is the real thing; the map renderer and the leader loader are test
        // doubles, so the scene loads without the game's own while its commands still cross the
        // network.
        WorldSeams::Get().Sender = std::make_shared<TCPGameSender>();
    }
    void TearDown() override
    {
        // The scene is let go before the bundle cache is cleared and before the base takes down
        // the world it was built in.
        SessionData::SetScene(nullptr);
        Brannock::Engine::Utilities::AssetBundleUtils::ClearCache();
        NetFixture::TearDown();
    }
};

TEST_F(LocalWorldSyncTest, TheLocalGameServerAcceptsEnterMapAndPositionSyncs)
{
    const auto account = SignIn(1);
    TCPGame::NewTCPGame("127.0.0.1", m_Local.Game.Port(), TCPGame::ConnectType::CONNECT_DYNAMIC);
    // The init text shows that the server has taken the connection; the scene made below sends its
    // commands without waiting for that itself.
    ASSERT_TRUE(Settle([this] { return !m_Local.Game.InitTexts().empty(); }));
    // The leader where the local world's roles stand, with another player and two pets in view.
    auto role = std::make_shared<Brannock::Game::Network::Data::RoleData>();
    role->RoleID = account.Roles.front().RoleID;
    role->MapID = 1;
    role->PosX = 100;
    role->PosY = 200;
    SessionData::SetRoleData(role);
    SessionData::SetRandomKey(4242); // the init-game answer's key, which its handler would store
    // One other player and two pets. The pet with 0 HP is there to be left out: the sync has to
    // list player 2002 and pet 4 only.
    SessionData::OtherRoles()[2002] = {};
    SessionData::Pets()[SessionData::ToPetSceneID(4)].HP = 12;
    SessionData::Pets()[SessionData::ToPetSceneID(5)].HP = 0;

    auto scene = GScene::Create(1);
    SessionData::SetScene(scene);
    // Waiting for the first sync covers the enter-map command too, because the scene sends that
    // one before it.
    ASSERT_TRUE(Settle([this] { return !m_Local.Game.Syncs().empty(); }));
    EXPECT_TRUE(scene->IsReady());
    EXPECT_EQ(m_Local.Game.EnterMaps(), 1);
    // The first sync is taken, since later passes may add more to the list while the test goes on.
    const auto sync = m_Local.Game.Syncs().front();
    EXPECT_EQ(sync.PosX, 100);
    EXPECT_EQ(sync.PosY, 200);
    EXPECT_EQ(sync.NearbyPlayerIDs, (std::vector<std::int32_t>{2002}));
    EXPECT_EQ(sync.NearbyPetIDs, (std::vector<std::int32_t>{SessionData::ToPetSceneID(4)}));
    EXPECT_EQ(sync.CurrentFPS, -1);
    EXPECT_TRUE(m_Local.Game.OtherCommands().empty());
    EXPECT_TRUE(TCPGame::Instance() != nullptr) << "the server kept the connection";

    // The leader's walk, its stop, a click and a stall, checked by the server.
    using Brannock::Game::Logic::LeaderMovingManager;
    LeaderMovingManager::MoveTo({250, 90}, nullptr, nullptr, false);
    // Stopping yields two stop commands, one from cancelling the walk and one from the stop
    // itself. With the move, the click and the stall that makes the five awaited below.
    LeaderMovingManager::StopMove();
    Brannock::Game::Objects::WorldSeams::Get().Sender->SendClickOnObject(77);
    Brannock::Game::Objects::WorldSeams::Get().Sender->SendOpenStall(2002);
    ASSERT_TRUE(Settle([this] { return m_Local.Game.LeaderCommands().size() == 5; }));
    const auto commands = m_Local.Game.LeaderCommands();
    EXPECT_EQ(commands[0].Cmd, 8);
    EXPECT_TRUE(commands[0].Text.starts_with("100:200:")) << commands[0].Text;
    // The fragment spans the end of the path and the speed field: the single point 250_90, then
    // speed 0. The clock behind it changes from run to run and is not compared.
    EXPECT_NE(commands[0].Text.find("250_90:0:"), std::string::npos) << commands[0].Text;
    EXPECT_EQ(commands[1].Cmd, 9) << "the walk's cancel reports the stop";
    EXPECT_EQ(commands[2].Cmd, 9) << "and the stop itself";
    EXPECT_TRUE(commands[2].Text.starts_with("100:200:")) << commands[2].Text;
    EXPECT_EQ(commands[3].Cmd, 27);
    EXPECT_EQ(commands[3].Text, "77");
    EXPECT_EQ(commands[4].Cmd, 87);
    EXPECT_TRUE(m_Local.Game.OtherCommands().empty());
    EXPECT_TRUE(TCPGame::Instance() != nullptr) << "the server accepted every text";

    // A skill on a point within the world's reach, and the progress interrupt. (The server's fight rules
    // know only their own skills and monsters; the skill-use texts of every form are checked in full by
    // the fight's own tests.)
    auto& sender = *Brannock::Game::Objects::WorldSeams::Get().Sender;
    sender.SendUseSkillAt(LocalGameServer::FireRainSkillID, 150, 200);
    sender.SendInteruptProgress();
    // The server's list keeps growing, so the two new commands bring it from 5 to 7 and sit at
    // indexes 5 and 6.
    ASSERT_TRUE(Settle([this] { return m_Local.Game.LeaderCommands().size() == 7; }));
    const auto more = m_Local.Game.LeaderCommands();
    EXPECT_EQ(more[5].Cmd, 36);
    EXPECT_EQ(more[5].Text, std::to_string(LocalGameServer::FireRainSkillID) + ":-1:150:200");
    EXPECT_EQ(more[6].Cmd, 44);
    EXPECT_EQ(more[6].Text, "1");
    EXPECT_TRUE(m_Local.Game.OtherCommands().empty());
}

TEST_F(LocalWorldSyncTest, TheLocalGameServerRefusesMalformedLeaderTexts)
{
    // Each text departs from an accepted form in one respect, so a refusal can be put down to
    // that. A well-formed move would read "100:200:1_2:0:5".
    const std::vector<std::pair<TCPGameServerCmds, std::string>> bad{
        {TCPGameServerCmds::CMD_SPR_MOVE, "100:200::0:5"},        // no path
        {TCPGameServerCmds::CMD_SPR_MOVE, "100:200:1_2;3:0:5"},   // a point without y
        {TCPGameServerCmds::CMD_SPR_MOVE, "-1:200:1_2:0:5"},      // off the map
        {TCPGameServerCmds::CMD_SPR_STOP_MOVE, "100:200:90:0"},   // no clock
        {TCPGameServerCmds::CMD_SPR_STOP_MOVE, "100:200:9x:0:5"}, // not a number
        {TCPGameServerCmds::CMD_USE_SKILL, "0:5:-1:-1"},          // no skill
        {TCPGameServerCmds::CMD_USE_SKILL, "7:5:-1"},             // a field short
        {TCPGameServerCmds::CMD_PROGRESS, "0"},                   // not the interrupt
    };
    const auto account = SignIn(1);
    for (const auto& [cmd, text] : bad)
    {
        SCOPED_TRACE(text);
        // Refusals and init texts pile up over the cases, so each wait compares with the count
        // taken before its own step. Waiting for a list that is merely not empty would pass at
        // once from the second case on.
        const auto before = m_Local.Game.Refusals().size();
        const auto inits = m_Local.Game.InitTexts().size();
        // Every case gets its own connection, so whatever a refusal does to one cannot affect the
        // next.
        TCPGame::NewTCPGame("127.0.0.1", m_Local.Game.Port(), TCPGame::ConnectType::CONNECT_DYNAMIC);
        ASSERT_TRUE(Settle([this, inits] { return m_Local.Game.InitTexts().size() > inits; }));
        ASSERT_NE(TCPGame::Instance(), nullptr);
        TCPGame::Instance()->SendPacket(cmd, std::string_view(text));
        ASSERT_TRUE(Settle([this, before] { return m_Local.Game.Refusals().size() > before; }));
        // The newest refusal has to quote the offending text, which ties it to this case and not
        // to an earlier one.
        EXPECT_NE(m_Local.Game.Refusals().back().find(text), std::string::npos) << m_Local.Game.Refusals().back();
    }
    // A refused text must not be recorded as a command as well; after all eight cases the list is
    // still empty.
    EXPECT_TRUE(m_Local.Game.LeaderCommands().empty());
    (void)account;
}

} // namespace
} // namespace WorldTesting
