// The whole client in the local world's maps: each map shows its own objects with its barriers open, a walk
// onto a portal takes the leader to the next map's landing point (and no further), a load report on its way
// across a map change is no fault, and a leap's speed lasts only as long as the leap.
#include "data/session/SessionData.h"
#include "events/TCPGameEventProcessor.h"
#include "tests/integration/support/LocalWorldFixture.h"
#include "tools/localworld/LocalFields.h"
#include "tools/localworld/LocalMaps.h"
#include "world/movement/LeaderMovingManager.h"
#include "world/movement/StoryBoardManager.h"
#include "world/objects/ObjectManager.h"
#include "world/roles/GRole.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{
using Brannock::Engine::Logic::SessionData;
using Brannock::Game::Logic::LeaderMovingManager;
using Brannock::Game::Logic::ObjectManager;
using Brannock::Game::Logic::StoryBoardManager;
using Brannock::Game::Network::TCPGameEventProcessor;
using Brannock::Game::Objects::GRole;
using Brannock::Game::Objects::GScene;
using LocalWorld::LocalGameServer;
using LocalWorld::MapObject;

class LocalWorldMapsTest : public IntegrationTesting::LocalWorldFixture
{
protected:
    // Plays until the scene of the map is ready and shows every object of the local world's table for it.
    void ExpectTheMapShown(int mapID)
    {
        const auto* map = LocalWorld::FindMap(mapID);
        ASSERT_NE(map, nullptr);
        SCOPED_TRACE(map->ResName);
        const auto shown = [map]
        {
            const auto scene = GScene::Current();
            if (!scene || !scene->IsReady() || SessionData::RoleData()->MapID != map->ID)
            {
                return false;
            }
            for (const MapObject& object : map->Objects)
            {
                const bool found = object.ObjectKind == MapObject::Kind::Portal
                                       ? ObjectManager::FindStaticObject(object.ID) != nullptr
                                       : ObjectManager::FindSprite(object.ID) != nullptr;
                if (!found)
                {
                    return false;
                }
            }
            return true;
        };
        ASSERT_TRUE(Play(shown)) << ConsoleText();
        // Only this map's objects: none of another map's is in view.
        for (const auto& other : LocalWorld::Maps())
        {
            for (const MapObject& object : other.ID == map->ID ? std::vector<MapObject>{} : other.Objects)
            {
                EXPECT_EQ(ObjectManager::Find(object.ID), nullptr) << object.Name << " of " << other.ResName;
            }
        }
        for (const MapObject& object : map->Objects)
        {
            if (object.ObjectKind == MapObject::Kind::Portal)
            {
                EXPECT_EQ(SessionData::Portals().at(object.ID).Name, object.Name);
            }
            else if (object.ObjectKind == MapObject::Kind::Npc)
            {
                EXPECT_EQ(SessionData::NPCs().at(object.ID).ResID, object.TemplateID);
            }
        }
        // The city gate is open on this scene: the server sent its labels on the entry.
        ASSERT_TRUE(Play([] { return GScene::Current()->NodeGrid->GetOpenDynamicObsLabels().size() == 1; }));
        EXPECT_EQ(GScene::Current()->NodeGrid->GetOpenDynamicObsLabels(), map->OpenLabels);
        EXPECT_TRUE(GScene::Current()->NodeGrid->CanEnter(12, 10));
    }

    // Walks the leader to the point and plays until its walk is over.
    void WalkTo(int x, int y)
    {
        LeaderMovingManager::MoveTo({x, y}, nullptr, nullptr, false);
        ASSERT_TRUE(Leader() != nullptr && StoryBoardManager::HasStoryBoard(*Leader()))
            << "a walk to " << x << "," << y;
        ASSERT_TRUE(Play([] { return Leader() != nullptr && !StoryBoardManager::HasStoryBoard(*Leader()); }));
    }
};

TEST_F(LocalWorldMapsTest, EachMapShowsItsOwnObjectsAndAWalkOntoAPortalChangesTheMap)
{
    EnterTheGame();
    ExpectTheMapShown(1);
    EXPECT_EQ(SessionData::RoleData()->TeamID, LocalGameServer::NoTeam);
    ASSERT_TRUE(Play([] { return SessionData::OtherRoles().contains(LocalGameServer::OtherRoleID); }));
    EXPECT_EQ(SessionData::OtherRoles().at(LocalGameServer::OtherRoleID).TeamID, LocalGameServer::NoTeam);

    // East through the open gate and onto the portal to the bamboo forest: the server moves the leader there,
    // to the landing point, which is the portal back; landing on it takes the leader nowhere.
    WalkTo(900, 480);
    ExpectTheMapShown(2);
    EXPECT_EQ(Leader()->Position(), (Stage::Vector2{64.0f, 480.0f}));
    EXPECT_EQ(m_Local.Game.LeaderMapID(), 2);
    EXPECT_EQ(m_Local.Game.EnterMaps(), 2);
    StepFrames(600);
    EXPECT_EQ(m_Local.Game.LeaderMapID(), 2) << "landing is not arriving";
    EXPECT_EQ(m_Local.Game.EnterMaps(), 2);

    // The portal to the faction hall leads to a map of which the sample has no data: nobody moves.
    WalkTo(500, 900);
    StepFrames(600);
    EXPECT_EQ(m_Local.Game.LeaderMapID(), 2);
    EXPECT_EQ(m_Local.Game.EnterMaps(), 2);

    // A walk that ends beside the portal back, not on it, stays; one onto it goes back to XiangYang.
    WalkTo(200, 480);
    StepFrames(300);
    EXPECT_EQ(m_Local.Game.LeaderMapID(), 2);
    WalkTo(64, 480);
    ExpectTheMapShown(1);
    EXPECT_EQ(Leader()->Position(), (Stage::Vector2{880.0f, 480.0f}));
    EXPECT_TRUE(m_Local.Game.Refusals().empty()) << testing::PrintToString(m_Local.Game.Refusals());
}

TEST_F(LocalWorldMapsTest, ALoadReportThatCrossesTheMapChangeGoesUnansweredAndOneAfterItIsRefused)
{
    EnterTheGame();
    ExpectTheMapShown(1);
    // The grey wolf's load report leaves right behind the change-map request, before its answer comes: the
    // server has moved the leader on by then, but it did show the wolf on the map left behind.
    TCPGameEventProcessor::SendAutoPathRequestChangeMap(2, 300, 300);
    TCPGameEventProcessor::SendObjectLoadAlready(LocalGameServer::FirstMonsterID);
    ExpectTheMapShown(2);
    EXPECT_TRUE(m_Local.Game.Refusals().empty()) << testing::PrintToString(m_Local.Game.Refusals());

    // Once the leader is in the next map, a report of the wolf left behind is one of an object never shown.
    TCPGameEventProcessor::SendObjectLoadAlready(LocalGameServer::FirstMonsterID);
    ASSERT_TRUE(Play([this] { return !m_Local.Game.Refusals().empty(); }));
    EXPECT_NE(m_Local.Game.Refusals().front().find("never showed"), std::string::npos);
}

TEST_F(LocalWorldMapsTest, AfterABlinkTheLeaderWalksAtItsOwnSpeedAgain)
{
    EnterTheGame();
    ExpectTheMapShown(1);
    const auto leader = std::dynamic_pointer_cast<GRole>(Leader());
    ASSERT_NE(leader, nullptr);
    ASSERT_EQ(leader->MoveSpeed(), LocalGameServer::LeaderSpeed);
    TCPGameEventProcessor::SendUseSkill(LocalGameServer::BlinkSkillID, 260, 200);
    // The leap carries the leader there at the leap's speed; the server gives the leader's own back once it is
    // over (with this test's quick frames both can come in one frame).
    ASSERT_TRUE(Play(
        [&]
        {
            return leader->MoveSpeed() == LocalGameServer::LeaderSpeed && !leader->IsBusy() &&
                   std::abs(leader->Position().x - 260.0f) < 0.5f;
        }))
        << leader->MoveSpeed() << " " << leader->IsBusy() << " " << leader->Position().x << "," << leader->Position().y
        << ConsoleText();

    // A walk after it goes at the leader's own speed, as the move command tells the server.
    WalkTo(200, 260);
    std::string move;
    ASSERT_TRUE(Play(
        [&]
        {
            for (const auto& command : m_Local.Game.LeaderCommands())
            {
                if (command.Cmd == 8 && command.Text.find("200_260:") != std::string::npos)
                {
                    move = command.Text;
                }
            }
            return !move.empty();
        }));
    const auto fields = LocalWorld::SplitFields(move);
    ASSERT_EQ(fields.size(), 5u);
    EXPECT_EQ(fields[3], std::to_string(LocalGameServer::LeaderSpeed));
    EXPECT_TRUE(m_Local.Game.Refusals().empty()) << testing::PrintToString(m_Local.Game.Refusals());
}

} // namespace
