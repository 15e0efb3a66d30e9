// The local world's wolves come back: a wolf the player killed returns at full HP where it stood once its
// time has passed on the server's monster clock, the client sees it again and can fight it again. The
// guard buff of a kill ends on that clock too, and its effect leaves the leader.

#include "data/session/SessionData.h"
#include "tests/integration/reconnect/RoadFixture.h"

#include <atomic>
#include <memory>
#include <string>

namespace Brannock::App::Testing
{
namespace
{
using Engine::Logic::SessionData;
using Game::Logic::ObjectManager;
using LocalWorld::LocalGameServer;

class WolfReturnTest : public RoadFixture
{
protected:
    void SetUp() override
    {
        RoadFixture::SetUp();
        m_Local.Game.SetMonsterClock([now = m_Now] { return now->load(); });
    }
    bool KillTheFirstWolf()
    {
        return FightTheFirstWolfUntil([this] { return m_Local.Game.MonsterHP(LocalGameServer::FirstMonsterID) == 0; });
    }

    std::shared_ptr<std::atomic<std::int64_t>> m_Now = std::make_shared<std::atomic<std::int64_t>>(0);
};

TEST_F(WolfReturnTest, AKilledWolfComesBackAtFullHPAndIsFoughtAgain)
{
    ToLogin();
    LogIn();
    ToRoles();
    EnterTheMap();
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_TRUE(KillTheFirstWolf());
    ASSERT_TRUE(Settle([] { return ObjectManager::FindSprite(LocalGameServer::FirstMonsterID) == nullptr; }));

    // Before its time it stays away, whatever the client sends meanwhile.
    m_Now->store(LocalGameServer::MonsterReturnMs - 1);
    StepFrames(300);
    EXPECT_EQ(ObjectManager::FindSprite(LocalGameServer::FirstMonsterID), nullptr);
    EXPECT_EQ(m_Local.Game.MonsterReturns(), 0);

    // Then the next command of the session (a ping at the latest) brings it back where it stood.
    m_Now->store(LocalGameServer::MonsterReturnMs);
    ASSERT_TRUE(Settle([] { return ObjectManager::FindSprite(LocalGameServer::FirstMonsterID) != nullptr; }));
    EXPECT_EQ(m_Local.Game.MonsterReturns(), 1);
    EXPECT_EQ(m_Local.Game.MonsterHP(LocalGameServer::FirstMonsterID), LocalGameServer::MonsterMaxHP);
    const auto& monster = SessionData::Monsters().at(LocalGameServer::FirstMonsterID);
    EXPECT_EQ(monster.HP, LocalGameServer::MonsterMaxHP);
    EXPECT_EQ(monster.PosX, 140);
    EXPECT_EQ(monster.PosY, 240);
    EXPECT_EQ(m_Local.Game.MonsterHP(LocalGameServer::SecondMonsterID), LocalGameServer::MonsterMaxHP);

    ASSERT_TRUE(KillTheFirstWolf()) << "the wolf back is fought again";
    EXPECT_EQ(m_Local.Game.MonsterReturns(), 1);
    EXPECT_TRUE(m_Local.Game.Refusals().empty()) << testing::PrintToString(m_Local.Game.Refusals());
}

TEST_F(WolfReturnTest, TheGuardBuffOfAKillEndsAndItsEffectLeavesTheLeader)
{
    ToLogin();
    LogIn();
    ToRoles();
    EnterTheMap();
    ASSERT_FALSE(HasFatalFailure());
    const auto leaderID = SessionData::RoleData()->RoleID;
    const auto held = [] { return SessionData::RoleData()->Buffs->contains(LocalGameServer::GuardBuffID); };
    const auto shown = [leaderID]
    {
        const auto leader = ObjectManager::FindSprite(leaderID);
        return leader != nullptr && leader->BuffFxs().contains(LocalGameServer::GuardBuffID);
    };
    ASSERT_TRUE(KillTheFirstWolf());
    ASSERT_TRUE(Settle([&] { return SessionData::RoleData()->Buffs && held() && shown(); }));

    // It lasts its time, then the next command of the session takes it away, display and all.
    constexpr std::int64_t Lasts = std::int64_t{LocalGameServer::GuardBuffSeconds} * 1000;
    m_Now->store(Lasts - 1);
    StepFrames(300);
    EXPECT_TRUE(held());
    EXPECT_TRUE(shown());
    m_Now->store(Lasts);
    ASSERT_TRUE(Settle([&] { return !held() && !shown(); }));
    EXPECT_TRUE(m_Local.Game.Refusals().empty()) << testing::PrintToString(m_Local.Game.Refusals());
}

} // namespace
} // namespace Brannock::App::Testing
