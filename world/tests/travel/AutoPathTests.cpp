/*
 * Drives AutoPathManager through whole journeys and checks the leader's movement, the commands
 * sent and the completion callback. StartAutoPath either walks at once on the current map or
 * stores a chain of maps, which periodic checks then work through as frames are stepped. No server
 * answers here: a test waits for the change-of-map request and plays the answer itself by calling
 * EnterMap. The travel component is made once and outlives those scene changes, so a journey
 * carries on from one map to the next.
 */
#include "data/records/RoleData.h"
#include "data/session/SessionData.h"
#include "foundation/bundles/AssetBundleUtils.h"
#include "stage/scene/Scene.h"
#include "world/nav/PathFinder.h"
#include "world/tests/WorldTestSupport.h"
#include "world/travel/AutoPathManager.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{

using Brannock::Engine::Logic::SessionData;
using Brannock::Engine::Utilities::AssetBundleUtils;
using Brannock::Game::Logic::AutoPathManager;
using Brannock::Game::Logic::PathFinder;
using WorldTesting::GScene;
using WorldTesting::WorldSeams;

// The sample maps XiangYang (1) and BambooForest (2) with the sample routes; the leader, a player role
// walking 200 units a second, enters map 1 at (100, 200); travel runs on the play zone; frames of 0.05 s.
class AutoPathTest : public WorldTesting::WorldTest
{
protected:
    static constexpr int LeaderID = 1001;

    void SetUp() override
    {
        WorldTest::SetUp();
        PathFinder::ReadData(AssetBundleUtils::LoadWithCrypto("Config.native3d"));
        WorldSeams::Get().CreatureRenderers = std::make_shared<WorldTesting::NamedCreatures>();
        WorldSeams::Get().MapRenderer = std::make_shared<WorldTesting::RecordingMapRenderer>();
        m_Sender = std::make_shared<WorldTesting::RecordingSender>();
        WorldSeams::Get().Sender = m_Sender;
        WorldSeams::Get().ResetCombat = [this] { ++m_CombatResets; };
        m_Role = std::make_shared<Brannock::Game::Network::Data::RoleData>();
        m_Role->RoleID = LeaderID;
        m_Role->CurrentHP = 100;
        m_Role->MaxHP = 100;
        m_Role->MoveSpeed = 200;
        // The session is given the same record the test keeps. EnterMap and the trader test write
        // to it afterwards and rely on travel seeing the change.
        SessionData::SetRoleData(m_Role);
        // Set before EnterMap, which already runs two frames. With this step 20 frames make one
        // second, the measure behind the frame counts in the tests.
        Stepper().SetStep(0.05);
        EnterMap(1, "XiangYang", {100.0f, 200.0f});
        // The component belongs to its scene object, so the test keeps a plain pointer and never
        // deletes it.
        m_Travel = &Stage::Scene::CreateObject("PlayZone").AddComponent<AutoPathManager>();
        m_Travel->FinishMoveByPaths = [this] { ++m_Finished; };
    }

    // What the server's change-map does: the old scene goes, the new one loads with the leader at the point.
    void EnterMap(int mapID, const std::string& resName, Stage::Vector2 at)
    {
        // There is no scene yet on the first call, from SetUp. Later calls tear the old one down
        // before the new one becomes the session's scene.
        if (m_Scene != nullptr)
        {
            m_Scene->Destroy();
        }
        m_Role->MapID = mapID;
        m_Role->PosX = static_cast<int>(at.x);
        m_Role->PosY = static_cast<int>(at.y);
        m_Scene = GScene::Create(mapID);
        m_Scene->LoadComponents(AssetBundleUtils::LoadWithCrypto("Maps/" + resName + "/Data.native3d"), resName);
        SessionData::SetScene(m_Scene);
        Stepper().Frames(2);
        m_View = std::make_shared<WorldTesting::RecordingRoleView>("Leader");
        m_Leader = WorldTesting::GSprite::Create<Brannock::Game::Objects::GRole>(LeaderID, m_View);
        m_Leader->SetPosition(at);
        m_Leader->SetMoveSpeed(200);
        m_Scene->Leader = m_Leader;
        // Cleared last, so Sent reports just what went out after arriving on this map. Anything
        // needed from the map before must be read before this call.
        m_Sender->Commands.clear();
    }

    // Returns copies in the order they were sent, so front is the earliest and the result stays
    // valid when EnterMap clears the list.
    std::vector<WorldTesting::RecordingSender::Sent> Sent(int cmd) const
    {
        std::vector<WorldTesting::RecordingSender::Sent> sent;
        for (const auto& command : m_Sender->Commands)
        {
            if (command.Cmd == cmd)
            {
                sent.push_back(command);
            }
        }
        return sent;
    }

    float DistanceTo(Stage::Vector2 point) const
    {
        return std::hypot(m_Leader->Position().x - point.x, m_Leader->Position().y - point.y);
    }

    std::shared_ptr<Brannock::Game::Network::Data::RoleData> m_Role;
    std::shared_ptr<WorldTesting::RecordingSender> m_Sender;
    std::shared_ptr<GScene> m_Scene;
    std::shared_ptr<WorldTesting::RecordingRoleView> m_View;
    std::shared_ptr<Brannock::Game::Objects::GRole> m_Leader;
    AutoPathManager* m_Travel = nullptr;
    int m_Finished = 0;
    int m_CombatResets = 0;
};

TEST_F(AutoPathTest, TravelToTheCurrentMapWithoutAPointDoesNothing)
{
    Stepper().Frames(1);
    // Each of the two calls has one coordinate that names no place, 0 or -1. One usable coordinate
    // is not enough for a point, and without a point there is nothing to do on the map the leader
    // already stands on.
    m_Travel->StartAutoPath(1, 0, 300);
    m_Travel->StartAutoPath(1, 300, -1);
    Stepper().Frames(60);
    EXPECT_FALSE(m_Leader->IsMoving());
    EXPECT_TRUE(Sent(8).empty());
    EXPECT_EQ(m_Finished, 0);
    EXPECT_FALSE(m_Travel->CurrentPaths().has_value());
}

TEST_F(AutoPathTest, TravelOnTheCurrentMapWalksAndFinishesOnArrival)
{
    Stepper().Frames(1);
    m_Travel->StartAutoPath(1, 300, 200);
    EXPECT_EQ(m_CombatResets, 1);
    // A chain of maps is stored just for journeys that leave the map, so a walk on the current one
    // has none even while it is under way.
    EXPECT_FALSE(m_Travel->CurrentPaths().has_value());
    // From (100, 200) to (300, 200) is 200 units, one second or 20 frames at this speed. Forty
    // frames leave room for the arrival to be noticed.
    Stepper().Frames(40);
    EXPECT_LT(DistanceTo({300.0f, 200.0f}), 1.0f);
    EXPECT_EQ(m_Finished, 1);
}

TEST_F(AutoPathTest, AcrossTwoMapsThroughAnNPCTransfer)
{
    Stepper().Frames(1);
    m_Travel->StartAutoPath(2, -1, -1);
    ASSERT_TRUE(m_Travel->CurrentPaths().has_value());
    EXPECT_EQ(*m_Travel->CurrentPaths(), (std::vector<int>{1, 2}));
    EXPECT_EQ(m_Travel->PathType(), AutoPathManager::AutoPathType::Common);

    // The next check walks to the NPC transfer at (320, 96), the cheapest way to map 2, and asks for the
    // change of map on arrival.
    ASSERT_TRUE(Stepper().Until([this] { return m_Leader->IsMoving(); }, 30));
    ASSERT_TRUE(Stepper().Until([this] { return !Sent(49).empty(); }, 60));
    EXPECT_LE(DistanceTo({320.0f, 96.0f}), 10.0f);
    const auto request = Sent(49).front();
    EXPECT_EQ(request.ToMapID, 2);
    EXPECT_EQ(request.ToPosX, 100);
    EXPECT_EQ(request.ToPosY, 100);

    // On map 2 (the goal, no particular point) travel finishes one second after its first check there.
    EnterMap(2, "BambooForest", {100.0f, 100.0f});
    // Counts the frames by hand because both bounds matter. Travel may wait up to 20 frames for
    // its next check and then 20 more for the second it stays, which with one frame to spare gives
    // the upper limit of 41.
    int frames = 0;
    while (m_Finished == 0 && frames < 60)
    {
        Stepper().Frame();
        ++frames;
    }
    EXPECT_EQ(m_Finished, 1);
    EXPECT_GE(frames, 20) << "not before a second on the goal map";
    EXPECT_LE(frames, 41) << "within the next check and its second";
    EXPECT_FALSE(m_Travel->CurrentPaths().has_value());
    // Three more seconds show that the completion is not called again once the chain is gone.
    Stepper().Frames(60);
    EXPECT_EQ(m_Finished, 1);
    EXPECT_TRUE(Sent(8).empty());
}

// A journey asks for the change of map once: on arrival at the NPC transfer. A check that comes before the
// server's answer, less than a second after the request, does not repeat it.
TEST_F(AutoPathTest, AJourneyAsksForTheChangeOfMapOnce)
{
    // All three delays stay below one second. The longest, 0.95, ends one frame before the second
    // is up, where a check repeating the request would be most likely to show.
    for (const double answerAfter : {0.1, 0.5, 0.95})
    {
        SCOPED_TRACE(answerAfter);
        EnterMap(1, "XiangYang", {100.0f, 200.0f});
        // Set anew for each round, so that a round does not depend on whether the journey before
        // it left the callback in place.
        m_Travel->FinishMoveByPaths = [this] { ++m_Finished; };
        m_Travel->StartAutoPath(2, -1, -1);
        ASSERT_TRUE(Stepper().Until([this] { return !Sent(49).empty(); }, 100));
        EXPECT_LE(DistanceTo({320.0f, 96.0f}), 10.0f);
        Stepper().For(answerAfter);
        EXPECT_EQ(Sent(49).size(), 1u);
        // Reset before entering the goal map, so the wait below is met by this round's completion
        // and not by the last one's.
        m_Finished = 0;
        EnterMap(2, "BambooForest", {100.0f, 100.0f});
        ASSERT_TRUE(Stepper().Until([this] { return m_Finished == 1; }, 60));
        EXPECT_TRUE(Sent(49).empty()) << "nothing more on the goal map";
    }
}

TEST_F(AutoPathTest, StandingAtATransferPointAsksForTheMapOnEveryCheck)
{
    // About 4.5 units from the transfer at (320, 96), near enough to need no walk. Forty-one
    // frames are just over two seconds, time for two checks, and each sends its request.
    EnterMap(1, "XiangYang", {322.0f, 100.0f});
    m_Travel->StartAutoPath(2, 400, 400);
    Stepper().Frames(41);
    const auto requests = Sent(49);
    ASSERT_GE(requests.size(), 2u);
    EXPECT_EQ(requests[1].ToMapID, 2);
    EXPECT_FALSE(m_Leader->IsMoving());
}

TEST_F(AutoPathTest, ATraderWalksOntoThePortalAndLetsTheServerMoveIt)
{
    // Must be set before StartAutoPath, which picks the kind of route. A trader gets a route of
    // portals alone.
    m_Role->IsTrader = true;
    EnterMap(1, "XiangYang", {860.0f, 480.0f});
    m_Travel->StartAutoPath(2, -1, -1);
    EXPECT_EQ(m_Travel->PathType(), AutoPathManager::AutoPathType::PortalOnly);
    ASSERT_TRUE(Stepper().Until([this] { return m_Leader->IsMoving(); }, 30));
    // The portal at (900, 480) is 40 units away, a fifth of a second's walk, so the leader soon
    // stands on it. The 60 frames that follow give travel several checks in which it must still
    // send no request.
    ASSERT_TRUE(Stepper().Until([this] { return !m_Leader->IsMoving(); }, 60));
    EXPECT_LE(DistanceTo({900.0f, 480.0f}), 10.0f);
    Stepper().Frames(60);
    EXPECT_TRUE(Sent(49).empty());
}

TEST_F(AutoPathTest, OnAMapOffTheChainWithoutAWayTravelStops)
{
    m_Travel->StartAutoPath(2, -1, -1);
    // The server took the leader to map 3, which has no transfer to the chain's first map.
    m_Scene->Destroy();
    m_Role->MapID = 3;
    Stepper().Frames(2);
    auto scene = GScene::Create(3);
    scene->LoadComponents(AssetBundleUtils::LoadWithCrypto("Maps/BambooForest/Data.native3d"), "BambooForest");
    SessionData::SetScene(scene);
    WorldTesting::RecordingMapRenderer& maps =
        static_cast<WorldTesting::RecordingMapRenderer&>(*WorldSeams::Get().MapRenderer);
    maps.Maps[3] = maps.Maps[2];
    Stepper().Frames(2);
    m_View = std::make_shared<WorldTesting::RecordingRoleView>("Leader");
    m_Leader = WorldTesting::GSprite::Create<Brannock::Game::Objects::GRole>(LeaderID, m_View);
    m_Leader->SetPosition({300.0f, 300.0f});
    scene->Leader = m_Leader;
    ASSERT_TRUE(Stepper().Until([this] { return !m_Travel->CurrentPaths().has_value(); }, 40));
    // Giving up is not arriving: the chain is dropped, but the completion callback is not called
    // and the new leader is not set walking.
    EXPECT_EQ(m_Finished, 0);
    EXPECT_FALSE(m_Leader->IsMoving());
    EXPECT_STREQ(AutoPathManager::NoPathMessage, "Không tìm thấy đường đi, hãy thử lại!");
}

TEST_F(AutoPathTest, StoppingTravelForgetsTheCompletion)
{
    Stepper().Frames(1);
    m_Travel->StartAutoPath(2, -1, -1);
    ASSERT_TRUE(Stepper().Until([this] { return m_Leader->IsMoving(); }, 30));
    m_Travel->StopAutoPath();
    EnterMap(2, "BambooForest", {100.0f, 100.0f});
    // Three seconds on the goal map, longer than the 41 frames within which a live journey would
    // have finished there, so a count of zero shows the callback was dropped and is not merely
    // late.
    Stepper().Frames(60);
    EXPECT_EQ(m_Finished, 0);
}

} // namespace
