// The whole client against the local world: enter the game, see the world of play come into view, walk
// and stop with the server agreeing on the position, emote and leap, and fight a wolf to its death.
#include "events/TCPGameEventProcessor.h"
#include "net/TCPGame.h"
#include "tests/integration/support/LocalWorldFixture.h"
#include "tools/localworld/LocalFields.h"
#include "world/movement/LeaderMovingManager.h"
#include "world/movement/StoryBoardManager.h"
#include "world/objects/ObjectManager.h"
#include "world/roles/GRole.h"

#include "world/combat/CombatManager.h"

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
using LocalWorld::LocalGameServer;

class LocalWorldPlayTest : public IntegrationTesting::LocalWorldFixture
{
};

TEST_F(LocalWorldPlayTest, EntersTheGameSeesTheWorldAndWalksWithTheServerAgreeing)
{
    EnterTheGame();
    EXPECT_EQ(SessionData::RoleData()->RoleName, "nguoichoi");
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
    EnterTheGame();
    auto leader = std::dynamic_pointer_cast<GRole>(Leader());
    ASSERT_NE(leader, nullptr);
    TCPGameEventProcessor::SendDoAction(9);
    ASSERT_TRUE(Play([&] { return leader->CurrentAction == 9; }));
    TCPGameEventProcessor::SendDoLeap(220, 200);
    ASSERT_TRUE(Play([&] { return std::abs(leader->Position().x - 220.0f) < 0.5f; }));
    // The leap's speed lasts as long as the leap; then the server gives the leader its own back.
    ASSERT_TRUE(Play([&] { return leader->MoveSpeed() == LocalGameServer::LeaderSpeed; }));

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
    EnterTheGame();
    // The NPC never reports its load.
    TCPGameEventProcessor::SendObjectLoadAlready(LocalGameServer::NpcID);
    ASSERT_TRUE(Play([this] { return !m_Local.Game.Refusals().empty(); }));
    EXPECT_NE(m_Local.Game.Refusals().front().find("never showed"), std::string::npos);
}

TEST_F(LocalWorldPlayTest, TheLeaderChasesAMonsterAndFightsItToItsDeath)
{
    using Brannock::Game::Logic::CombatManager;
    EnterTheGame();
    ASSERT_TRUE(Play(
        []
        {
            const auto wolf = ObjectManager::FindSprite(LocalGameServer::FirstMonsterID);
            return wolf && wolf->LoadAlready;
        }));
    const auto wolf = ObjectManager::FindSprite(LocalGameServer::FirstMonsterID);
    GScene::Current()->SelectTarget(wolf);
    const auto hits = [&]
    {
        std::size_t count = 0;
        for (const std::string& line : m_Texts)
        {
            count += line.find("DamageDealt") != std::string::npos ? 1 : 0;
        }
        return count;
    };
    // The wolf stands within a strike of the leader (a chase that ends on the wolf would put the texts over both
    // in one place); each strike waits for the cooldown and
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
            << testing::PrintToString(m_Texts) << testing::PrintToString(m_Local.Game.Refusals()) << ConsoleText();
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

    // The texts over each of the two, in the order they rose (over both at once in one frame).
    const std::string wolfName = "Sói Xám (ID: " + std::to_string(LocalGameServer::FirstMonsterID) + ")";
    const std::string leaderName = Leader()->Object3D()->Name();
    const auto shownOn = [this](const std::string& name)
    {
        std::vector<std::string> shown;
        for (const std::string& line : m_Texts)
        {
            if ((line.find("Damage") != std::string::npos || line.find("Heal") != std::string::npos) &&
                line.ends_with(" on " + name))
            {
                shown.push_back(line.substr(0, line.size() - name.size() - 4));
            }
        }
        return shown;
    };
    EXPECT_EQ(shownOn(wolfName),
              (std::vector<std::string>{"DamageDealt -40", "DamageDealt -40", "CritDamageDealt -60"}));
    EXPECT_EQ(shownOn(leaderName), (std::vector<std::string>{"DamageTaken -5", "DamageTaken -5", "HPHeal +20"}));
    // The kill's vitals and buff.
    EXPECT_EQ(SessionData::RoleData()->CurrentHP, m_Local.Game.LeaderHP());
    ASSERT_TRUE(Play([] { return SessionData::RoleData()->Buffs->contains(LocalGameServer::GuardBuffID); }));
    EXPECT_TRUE(m_Local.Game.Refusals().empty());
}

} // namespace
