/*
 * Drives a map scene through loading, periodic position syncs, distance-based animation, teardown
 * and a failed load, one frame at a time. The fixture fills the world seams with recording doubles
 * and the session with a leader, other players and pets, so a test can compare the commands sent
 * and the order of the calls made. A scene does nothing when it is created: it has to be
 * registered in the session and then given frames to load. The expected values come from the
 * records built in SetUp, so a change there reaches most of the tests.
 */
#include "data/cache/SpriteCache.h"
#include "data/items/ItemManager.h"
#include "data/sound/Map.h"
#include "gui/tests/screens/GuiFixture.h"
#include "net/TCPGame.h"
#include "world/tests/WorldTestSupport.h"

#include <algorithm>
#include <tuple>

namespace WorldTesting
{
namespace
{
using Brannock::Engine::Logic::SessionData;
using Brannock::Engine::Network::TCPGame;
using Brannock::Game::Logic::ObjectManager;
using Brannock::Game::Network::Data::DBItemData;
using Brannock::Game::Network::Data::RoleData;

// Has no behaviour; it gives the play zone double a real component on a real scene object to point
// to.
class HostComponent : public Stage::Component
{
};

// Stands in for an animation. The test reads nothing but its enabled flag, which the scene's
// vision logic switches.
class AnimationProbe : public Stage::Component
{
};

// The screens, the start-scene services, the seams filled with recording doubles and a leader record.
class SceneTest : public Brannock::LuaSystem::Testing::GuiFixture
{
protected:
    void AdjustOptions(Stage::WorldOptions& options) override
    {
        options.Device.StreamingAssetsPath = CLIENT_SAMPLE_CONTENT_DIR;
    }
    void SetUp() override
    {
        GuiFixture::SetUp();
        // The message box stub records its arguments as one line, title|message|type of ok|type of
        // cancel. The types show whether a handler was passed, so a box with only an ok handler
        // ends in "function|nil".
        Load({{"MessageBox",
               "function MessageBox:Initialize(title, message, ok, cancel)\n"
               "  record(title .. '|' .. message .. '|' .. type(ok) .. '|' .. type(cancel))\n"
               "end",
               ""},
              {"LocalMap", "", ""}});
        Stage::Layers::SetLayerName(TerrainLayer, "Terrain Objects");
        Stage::SceneObject& services = Stage::Scene::CreateObject("Game Scripts");
        services.AddComponent<Brannock::Engine::Utilities::MainThread>();
        services.AddComponent<ObjectManager>();
        services.AddComponent<Brannock::Game::Logic::StoryBoardManager>();
        // The executors live on the start scene's kept objects, as in the game.
        for (Stage::SceneObject* root : Stage::Scene::GetRootObjects())
        {
            // Loading a map clears leftover root objects such as "Old Map". Under "Game Scripts",
            // which stays, the executors survive that.
            if (root->Name() == "Executors")
            {
                root->GetTransform().SetParent(&services.GetTransform(), false);
            }
        }
        Stage::SceneObject& playZone = Stage::Scene::CreateObject("PlayZone");
        m_Zone->HostComponent = &playZone.AddComponent<HostComponent>();
        // The sync pass sends only while a TCPGame instance exists. The bare component is enough
        // for that, as the recording sender needs no open connection.
        Stage::Scene::CreateObject("TCPGame").AddComponent<TCPGame>();

        WorldSeams& seams = WorldSeams::Get();
        seams.MapRenderer = m_Renderer;
        seams.Sender = m_Sender;
        seams.PlayZone = m_Zone;
        // The same double serves as play zone and sky box, so the calls to both land in one list
        // and their relative order can be checked.
        seams.SkyBox = m_Zone;
        seams.Leader = m_Leader;
        // These two callbacks write to that list as well, which lets the teardown test compare
        // their order.
        seams.StopChaseTarget = [this] { m_Zone->Calls.push_back("StopChaseTarget"); };
        seams.ResetCombat = [this] { m_Zone->Calls.push_back("ResetCombat"); };

        auto role = std::make_shared<RoleData>();
        role->RoleID = 1001;
        role->MapID = 1;
        role->PosX = 100;
        role->PosY = 200;
        role->IsRiding = true;
        role->CurrentMountSlot = 1;
        role->Items.emplace();
        const auto mountSite = static_cast<std::int32_t>(Brannock::Engine::Managers::ItemManager::ItemSite::Mount);
        // The keys 7 and 9 differ from the positions 0 and 1 on purpose. The current mount slot is
        // 1, so item 5001 has to be found by its position and not by its key.
        for (const auto& [key, itemID, position] : {std::tuple{7, 5000, 0}, std::tuple{9, 5001, 1}})
        {
            auto item = std::make_shared<DBItemData>();
            item->ItemID = itemID;
            item->Site = mountSite;
            item->Position = position;
            (*role->Items)[key] = item;
        }
        SessionData::SetRoleData(role);
        // Player 5 goes in before player 3, while the sync is expected to list 3 and then 5.
        SessionData::OtherRoles()[5] = RoleData{};
        SessionData::OtherRoles()[3] = RoleData{};
        SessionData::Pets()[SessionData::ToPetSceneID(2)].HP = 0;
        SessionData::Pets()[SessionData::ToPetSceneID(1)].HP = 40;
        // Set here so that a successful load can be seen to clear it and a failed one to leave it
        // alone.
        SessionData::SetWaitingChangeMap(true);
    }
    void TearDown() override
    {
        // The scene is released while the world and the cached bundles still exist; the base goes
        // last.
        SessionData::SetScene(nullptr);
        Brannock::Engine::Utilities::AssetBundleUtils::ClearCache();
        GuiFixture::TearDown();
    }

    // Creates the scene and makes it the session's current one. It is not ready on return; the
    // load runs in the frames that follow.
    std::shared_ptr<GScene> Enter(int mapID)
    {
        auto scene = GScene::Create(mapID);
        SessionData::SetScene(scene);
        return scene;
    }
    static bool HasRoot(const std::string& name)
    {
        const auto roots = Stage::Scene::GetRootObjects();
        return std::any_of(roots.begin(), roots.end(),
                           [&name](const Stage::SceneObject* r) { return r->Name() == name; });
    }

    // The doubles are shared with the seams, and the fixture's own pointers let a test read them
    // after the scene is gone.
    std::shared_ptr<RecordingMapRenderer> m_Renderer = std::make_shared<RecordingMapRenderer>();
    std::shared_ptr<RecordingSender> m_Sender = std::make_shared<RecordingSender>();
    std::shared_ptr<RecordingPlayZone> m_Zone = std::make_shared<RecordingPlayZone>();
    std::shared_ptr<TestLeaderLoader> m_Leader = std::make_shared<TestLeaderLoader>();
};

TEST_F(SceneTest, AMapLoadsOverTwoFramesThenSyncsEveryTwoSeconds)
{
    Stage::Scene::CreateObject("Old Map");
    auto leftover = MakeSprite(77, "Monster");
    (void)leftover;
    // The server handlers make the scene during a frame.
    std::shared_ptr<GScene> scene;
    // The lambda is queued and runs inside the next Frame call, so that call is the frame of
    // creation; until then the scene pointer is null.
    Brannock::Engine::Utilities::MainThread::Execute([&scene, this] { scene = Enter(1); });
    // At 0.5 s a frame, the two-second sync interval is four frames.
    Stepper().SetStep(0.5);
    Stepper().Frame();
    ASSERT_NE(scene, nullptr);
    EXPECT_FALSE(scene->IsReady()) << "nothing happens in the frame of creation";
    EXPECT_TRUE(m_Sender->Commands.empty());
    EXPECT_FALSE(HasRoot("Old Map"));
    EXPECT_FALSE(HasRoot("Monster (ID: 77)"));
    for (const char* kept : {"Game Scripts", "Canvas", "TCPGame", "PlayZone"})
    {
        EXPECT_TRUE(HasRoot(kept)) << kept;
    }

    Stepper().Frame();
    ASSERT_TRUE(scene->IsReady());
    EXPECT_FALSE(SessionData::WaitingChangeMap());
    EXPECT_EQ(m_Sender->Cmds(), (std::vector<int>{6, 11})) << "enter map, then the first sync in the same frame";
    // Command 0 is the enter-map, so the first sync is at index 1.
    const auto& sync = *m_Sender->Commands[1].Sync;
    EXPECT_EQ(sync.PosX, 100);
    EXPECT_EQ(sync.PosY, 200);
    EXPECT_EQ(sync.NearbyPlayerIDs, (std::vector<std::int32_t>{3, 5}));
    EXPECT_EQ(sync.NearbyPetIDs, (std::vector<std::int32_t>{SessionData::ToPetSceneID(1)})) << "dead pets left out";
    EXPECT_EQ(sync.DynamicObsLabels, (std::vector<std::uint8_t>{}));
    EXPECT_EQ(sync.CurrentFPS, -1) << "no frame counter yet";
    EXPECT_EQ(m_Leader->Mounts, (std::vector<int>{5001})) << "the mount in the current slot";
    ASSERT_NE(scene->Leader, nullptr);
    EXPECT_EQ(scene->LeaderPosition(), (Stage::Vector2{100.0f, 200.0f}));
    // The map's flat position (100, 200) becomes x and z in the world; the height y is taken from
    // the terrain.
    EXPECT_EQ(scene->Leader->Object3D()->GetTransform().LocalPosition().y, 10.0f) << "on the map's terrain";
    EXPECT_EQ(m_Zone->Calls,
              (std::vector<std::string>{"OnLoadMapCompleted", "SkyColors 1.000000 0.250000", "CloseUILoadingMap"}));
    ASSERT_NE(scene->MapObject(), nullptr);
    ASSERT_NE(scene->Map3DObject(), nullptr);
    EXPECT_EQ(scene->Map3DObject()->MapID, 1);
    ASSERT_NE(scene->SelectTargetDecoration(), nullptr);
    EXPECT_EQ(scene->SelectTargetDecoration()->ParentObject(), scene->MapObject());
    EXPECT_FALSE(scene->SelectTargetDecoration()->ActiveSelf());
    EXPECT_TRUE(Brannock::Engine::Managers::SpriteCache::HasSprite("Minimap"));
    EXPECT_TRUE(scene->BackgroundRunning());

    // A pass every 2 s of game time, with the open barrier labels.
    scene->NodeGrid->OpenDynamicObsLabel(1);
    // Three frames make 1.5 s, too early for a pass. The fourth reaches 2 s and sends the third
    // command.
    Stepper().Frames(3);
    EXPECT_EQ(m_Sender->Cmds().size(), 2u);
    Stepper().Frame();
    ASSERT_EQ(m_Sender->Cmds().size(), 3u);
    EXPECT_EQ(m_Sender->Commands[2].Sync->DynamicObsLabels, (std::vector<std::uint8_t>{1}));

    // Without a connection the pass waits frame by frame and sends nothing; it resumes with one.
    Stage::SceneObject* connection = nullptr;
    for (Stage::SceneObject* root : Stage::Scene::GetRootObjects())
    {
        connection = root->Name() == "TCPGame" ? root : connection;
    }
    // Destroyed at once and not at the end of the frame, so that TCPGame::Instance() is already
    // null for the frames below.
    Stage::DestroyImmediate(*connection);
    ASSERT_EQ(TCPGame::Instance(), nullptr);
    // Twelve frames are 6 s, enough for three passes. None is sent, and none is made up for later:
    // the count goes from 3 to 4 when the connection returns.
    Stepper().Frames(12);
    EXPECT_EQ(m_Sender->Cmds().size(), 3u);
    Stage::Scene::CreateObject("TCPGame").AddComponent<TCPGame>();
    // A step of 0.01 s is far below the interval, so the send in the next frame shows that the
    // overdue pass was waiting for the connection alone.
    Stepper().SetStep(0.01);
    Stepper().Frame();
    EXPECT_EQ(m_Sender->Cmds().size(), 4u) << "the next frame after the connection is back";
}

TEST_F(SceneTest, AnimatedMapObjectsFollowTheLeadersDistance)
{
    auto scene = Enter(1);
    Stepper().Frames(2);
    ASSERT_TRUE(scene->IsReady());
    std::vector<AnimationProbe*> probes;
    // The limit is 700 and belongs to the visible side: 700 keeps the animation on, 700.5 turns it
    // off. The objects stand at height 50 and the leader at 10; were height counted, the nearer
    // one would be about 701.1 away and switched off too.
    for (const float dz : {700.0f, 700.5f})
    {
        Stage::SceneObject& object = Stage::Scene::CreateObject("Windmill");
        object.GetTransform().SetLocalPosition({100.0f, 50.0f, 200.0f + dz});
        probes.push_back(&object.AddComponent<AnimationProbe>());
        m_Renderer->Animated.push_back(
            {Stage::Ref<Stage::SceneObject>(&object), Stage::Ref<Stage::Component>(probes.back())});
    }
    scene->DoVisionLogic();
    EXPECT_TRUE(probes[0]->Enabled());
    EXPECT_FALSE(probes[1]->Enabled());
}

TEST_F(SceneTest, TeardownEmptiesTheMapInItsOrder)
{
    auto scene = Enter(1);
    Stepper().Frames(2);
    ASSERT_TRUE(scene->IsReady());
    auto monster = MakeSprite(42, "Monster");
    auto localMap = Brannock::LuaSystem::API::LuaSystemAPI_GUI::MainCallUI("LocalMap", false, {});
    ASSERT_NE(localMap, nullptr);
    // These references turn empty when their objects are destroyed, so they can be tested after
    // the teardown, where a raw pointer could not be.
    const auto mapObject = Stage::Ref<Stage::SceneObject>(scene->MapObject());
    const auto monsterObject = monster->Object3D();
    const auto leaderObject = scene->Leader->Object3D();
    // Drops the calls made while loading, so the later comparison sees those of the teardown only.
    m_Zone->Calls.clear();
    const std::size_t sent = m_Sender->Cmds().size();

    scene->Destroy();
    EXPECT_EQ(SessionData::Scene(), nullptr);
    EXPECT_TRUE(SessionData::OtherRoles().empty());
    EXPECT_TRUE(SessionData::Pets().empty());
    ASSERT_NE(SessionData::RoleData(), nullptr) << "the leader's own record stays";
    EXPECT_EQ(ObjectManager::Find(42), nullptr);
    EXPECT_EQ(monster->Log, (std::vector<std::string>{"destroy"}));
    EXPECT_EQ(scene->NodeGrid, nullptr);
    EXPECT_TRUE(scene->LocalMapComponents.NPCs.empty());
    EXPECT_FALSE(Brannock::Engine::Managers::SpriteCache::HasSprite("Minimap"));
    EXPECT_EQ(Brannock::LuaSystem::API::LuaSystemAPI_GUI::MainFindUI("LocalMap"), nullptr);
    EXPECT_EQ(m_Zone->Calls, (std::vector<std::string>{"StopChaseTarget", "ResetCombat"}));
    EXPECT_EQ(m_Renderer->Calls.back(), "CollectGarbages");
    EXPECT_FALSE(scene->BackgroundRunning());
    // Five seconds let pending destruction finish and also cover two sync intervals, so a pass
    // that was still running would show up in the count.
    Stepper().For(5.0);
    EXPECT_FALSE(mapObject);
    EXPECT_FALSE(monsterObject);
    EXPECT_FALSE(leaderObject);
    EXPECT_EQ(m_Sender->Cmds().size(), sent) << "no pass after the teardown";
}

TEST_F(SceneTest, AMissingMapShowsTheLoadErrorBox)
{
    struct Case
    {
        int MapID;
        const char* Code;
    };
    // Two ways to fail, told apart by their message: ID 42 is not known at all, while ID 3 has a
    // name, Desert, but its map cannot be found.
    for (const Case& c : std::vector<Case>{{42, "Map ID 42 not found!"}, {3, "Map Desert (ID 3) not found!"}})
    {
        SCOPED_TRACE(c.MapID);
        // Empties the stub's record so that the second case is not compared with the first one's
        // box as well.
        Run("calls = {}");
        auto scene = Enter(c.MapID);
        Stepper().Frames(3);
        EXPECT_FALSE(scene->IsReady());
        EXPECT_EQ(Calls(), std::string("Lỗi tải bản đồ|Tải bản đồ bị lỗi. Mã lỗi: '") + c.Code + "'.|function|nil");
        EXPECT_TRUE(m_Sender->Commands.empty());
        // A failed load neither enters the map nor ends the waiting state.
        EXPECT_TRUE(SessionData::WaitingChangeMap());
    }
}

} // namespace
} // namespace WorldTesting
