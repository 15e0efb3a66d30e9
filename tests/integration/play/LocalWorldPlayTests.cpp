// The client's event frame against the local world: log in, enter the game, see the world of play come
// into view, walk and stop with the server agreeing on the position.
#include "events/TCPGameEventProcessor.h"
#include "net/TCPGame.h"
#include "tests/integration/support/LocalWorldFixture.h"
#include "tools/localworld/LocalFields.h"
#include "world/movement/LeaderMovingManager.h"
#include "world/movement/StoryBoardManager.h"
#include "world/objects/ObjectManager.h"
#include "world/roles/GRole.h"
#include "world/tests/WorldTestSupport.h"

#include "data/progression/BookManager.h"
#include "data/skills/SkillManager.h"
#include "events/CombatView.h"
#include "events/tests/combat/CombatSupport.h"
#include "foundation/runtime/DateTimeUtils.h"
#include "world/combat/CombatManager.h"
#include "world/combat/ICombatTarget.h"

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

class LocalWorldPlayTest : public IntegrationTesting::LocalWorldFixture
{
protected:
    void SetUp() override
    {
        LocalWorldFixture::SetUp();
        WorldSeams::Get().Leader = std::make_shared<RoleLeaderLoader>();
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

// A monster that can be fought: attackable by its record, dead at 0 HP, its corpse gone a while after its
// death as a monster's is, its record with it.
class FightMonster final : public GSprite, public Brannock::Game::Objects::ICombatTarget
{
public:
    FightMonster(std::int32_t id, Stage::Ref<Stage::SceneObject> object) : GSprite(id, object) {}
    [[nodiscard]] Kind CombatKind() const override { return Kind::Monster; }
    [[nodiscard]] bool CanAttack() const override
    {
        const auto found = SessionData::Monsters().find(RoleID());
        return found != SessionData::Monsters().end() && found->second.CanAttack;
    }
    [[nodiscard]] std::int32_t HP() const override
    {
        const auto found = SessionData::Monsters().find(RoleID());
        return found == SessionData::Monsters().end() ? 0 : found->second.HP;
    }
    void SetHP(std::int32_t hp) override
    {
        if (auto found = SessionData::Monsters().find(RoleID()); found != SessionData::Monsters().end())
        {
            found->second.HP = hp;
        }
    }
    [[nodiscard]] bool IsDeath() const override { return HP() <= 0; }
    void DoDeath() override
    {
        GSprite::DoDeath();
        SetHP(0);
        m_DeathTicks = Brannock::Engine::Utilities::DateTimeUtils::NowTicks();
    }
    void OnTick() override
    {
        if (IsDeath() && m_DeathTicks > 0 &&
            Brannock::Engine::Utilities::DateTimeUtils::NowTicks() - m_DeathTicks > CorpseMs)
        {
            Destroy();
        }
    }
    void OnDestroy() override
    {
        GSprite::OnDestroy();
        SessionData::Monsters().erase(RoleID());
        if (Object3D())
        {
            Stage::Destroy(*Object3D());
        }
    }

private:
    static constexpr std::int64_t CorpseMs = 2000;
    std::int64_t m_DeathTicks = 0;
};

// The plain stand-ins, monsters that can be fought among them.
class FightSpawners final : public Brannock::Game::Network::IObjectSpawners
{
public:
    void LoadMonster(const Brannock::Game::Network::Data::GC_MonsterData& monster) override
    {
        auto sprite = GSprite::Create<FightMonster>(
            monster.RoleID, WorldTesting::NewObject("Monster (ID: " + std::to_string(monster.RoleID) + ")"));
        sprite->SetPosition({static_cast<float>(monster.PosX), static_cast<float>(monster.PosY)});
        sprite->SetName(monster.Name.value_or(""));
        TCPGameEventProcessor::SendObjectLoadAlready(monster.RoleID);
    }
    void LoadOtherRole(bool firstInit, const Brannock::Game::Network::Data::RoleData& role) override
    {
        m_Plain.LoadOtherRole(firstInit, role);
    }
    void LoadPet(const Brannock::Game::Network::Data::PetDataMini& pet) override { m_Plain.LoadPet(pet); }
    void LoadNPC(const Brannock::Game::Network::Data::GC_NPCData& npc) override { m_Plain.LoadNPC(npc); }
    void LoadGrowPoint(const Brannock::Game::Network::Data::GC_GrowPointData& point) override
    {
        m_Plain.LoadGrowPoint(point);
    }
    void LoadPortal(const Brannock::Game::Network::Data::GC_PortalData& portal) override { m_Plain.LoadPortal(portal); }
    void LoadItemPack(const Brannock::Game::Network::Data::GC_ItemPackData& pack) override
    {
        m_Plain.LoadItemPack(pack);
    }
    void LoadMovingNPC(const Brannock::Game::Network::Data::GC_MovingNPCData& npc) override
    {
        m_Plain.LoadMovingNPC(npc);
    }
    void LoadTrap(const Brannock::Game::Network::Data::GC_TrapData& trap) override { m_Plain.LoadTrap(trap); }
    void LoadWildPet(const Brannock::Game::Network::Data::GC_WildPetData& pet) override { m_Plain.LoadWildPet(pet); }
    void LoadMark(const Brannock::Game::Network::Data::GC_MarkData& mark) override { m_Plain.LoadMark(mark); }
    void LoadPuppet(const Brannock::Game::Network::Data::GC_PuppetData& puppet) override { m_Plain.LoadPuppet(puppet); }
    void LoadDecoBot(const Brannock::Game::Network::Data::RoleData& bot) override { m_Plain.LoadDecoBot(bot); }

private:
    Brannock::Game::Network::PlainSpawners m_Plain;
};

TEST_F(LocalWorldPlayTest, TheLeaderChasesAMonsterAndFightsItToItsDeath)
{
    using Brannock::Game::Logic::CombatManager;
    Brannock::Game::Network::EventSeams::Get().Spawners = std::make_shared<FightSpawners>();
    const auto config = Brannock::Engine::Utilities::AssetBundleUtils::LoadWithCrypto("Config.native3d");
    ASSERT_NE(config, nullptr);
    Brannock::Engine::Managers::SkillManager::ReadData(config);
    Brannock::Engine::Managers::BookManager::ReadData(config);
    auto texts = std::make_shared<EventsTesting::RecordingCombatView>();
    Brannock::Game::Network::CombatSeams::Get().View = texts;

    TCPGame::NewTCPGame("127.0.0.1", m_Local.Game.Port(), TCPGame::ConnectType::CONNECT_DYNAMIC);
    ASSERT_TRUE(Play(
        [this]
        {
            const auto wolf = ObjectManager::FindSprite(LocalGameServer::FirstMonsterID);
            return Leader() != nullptr && wolf && wolf->LoadAlready;
        }));
    const auto wolf = ObjectManager::FindSprite(LocalGameServer::FirstMonsterID);
    GScene::Current()->SelectTarget(wolf);
    const auto hits = [&]
    {
        std::size_t count = 0;
        for (const std::string& line : texts->Log)
        {
            count += line.find("DamageDealt") != std::string::npos ? 1 : 0;
        }
        return count;
    };
    // Out of reach at first: the leader chases the wolf, then strikes; each strike waits for the cooldown and
    // the last strike's action (a repeat during it is swallowed).
    for (std::size_t strike = 1; strike <= 3; ++strike)
    {
        ASSERT_TRUE(Play(
            [this]
            {
                const auto leader = std::dynamic_pointer_cast<GRole>(Leader());
                return !CombatManager::IsSkillCooldown(LocalGameServer::SlashSkillID) && !leader->IsBusy() &&
                       leader->LastActionOver();
            }));
        ASSERT_TRUE(CombatManager::UseSkill(LocalGameServer::SlashSkillID, -1, {0, 0})) << strike;
        ASSERT_TRUE(Play([&] { return hits() == strike; }))
            << strike << "\n"
            << testing::PrintToString(texts->Log) << testing::PrintToString(m_Local.Game.Refusals()) << ConsoleText();
    }
    EXPECT_LT(Stage::Vector2::Distance(Leader()->Position(), wolf->Position()),
              static_cast<float>(LocalGameServer::Reach));
    // The wolf dies, its corpse goes from the world and the session. The kill's news (heal, vitals, buff)
    // may come in a later read than the removal: wait for its last piece, the buff.
    ASSERT_TRUE(Play(
        []
        {
            const auto& buffs = SessionData::RoleData()->Buffs;
            return !ObjectManager::FindSprite(LocalGameServer::FirstMonsterID) && buffs &&
                   buffs->contains(LocalGameServer::GuardBuffID);
        }));
    EXPECT_FALSE(SessionData::Monsters().contains(LocalGameServer::FirstMonsterID));
    EXPECT_EQ(m_Local.Game.MonsterHP(LocalGameServer::FirstMonsterID), 0);

    std::vector<std::string> shown;
    for (const std::string& line : texts->Log)
    {
        if (line.find("Damage") != std::string::npos || line.find("Heal") != std::string::npos)
        {
            shown.push_back(line);
        }
    }
    const std::string wolfName = "Monster (ID: " + std::to_string(LocalGameServer::FirstMonsterID) + ")";
    EXPECT_EQ(shown, (std::vector<std::string>{
                         "DamageDealt -40 on " + wolfName,
                         "DamageTaken -5 on Leader",
                         "DamageDealt -40 on " + wolfName,
                         "DamageTaken -5 on Leader",
                         "CritDamageDealt -60 on " + wolfName,
                         "HPHeal +20 on Leader",
                     }));
    // The kill's vitals and buff.
    EXPECT_EQ(SessionData::RoleData()->CurrentHP, m_Local.Game.LeaderHP());
    ASSERT_TRUE(Play([] { return SessionData::RoleData()->Buffs->contains(LocalGameServer::GuardBuffID); }));
    EXPECT_TRUE(m_Local.Game.Refusals().empty());
}

} // namespace
