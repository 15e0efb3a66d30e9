/*
 * Builds a small start-scene world for tests and stands recording doubles in for the interfaces
 * through which the world draws, sends and spawns. WorldTest resets the client state, names the
 * layers and creates the service components; LeaderSceneTest adds the sample map and a leader.
 * SampleScene() fills WorldSeams before it creates the scene, so the scene meets the doubles from
 * its start. Each recording double appends to a public list in call order, and a test acts, steps
 * frames and compares the list. The current scene and the role record are shared through
 * SessionData, so tear-down has to clear them.
 */
#pragma once

// Recording doubles of the seams the world uses, a test sprite, and a fixture with the start-scene
// services (MainThread, ObjectManager, StoryBoardManager), the sample content and the terrain layer.

#include "data/maps/MapData.h"
#include "data/records/RoleSyncPosition.h"
#include "data/session/SessionData.h"
#include "data/skills/SkillManager.h"
#include "foundation/bundles/AssetBundleUtils.h"
#include "foundation/runtime/BKDebug.h"
#include "foundation/runtime/ClientState.h"
#include "foundation/runtime/MainThread.h"
#include "render/FXRenderer.h"
#include "render/RenderComponents.h"
#include "stage/asset/BuiltinResources.h"
#include "stage/bundle/Bundle.h"
#include "stage/physics/MeshCollider.h"
#include "stage/render/Mesh.h"
#include "stage/scene/Layers.h"
#include "stage/scene/Scene.h"
#include "stage/scene/SceneObject.h"
#include "testsupport/stage/WorldFixture.h"
#include "world/movement/StoryBoardManager.h"
#include "world/objects/GSprite.h"
#include "world/objects/GStaticObject.h"
#include "world/objects/ObjectManager.h"
#include "world/roles/GRole.h"
#include "world/roles/IRoleView.h"
#include "world/scene/GScene.h"
#include "world/scene/WorldSeams.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace WorldTesting
{
using Brannock::Game::Objects::GScene;
using Brannock::Game::Objects::GSprite;
using Brannock::Game::Objects::GStaticObject;
using Brannock::Game::Objects::WorldSeams;

// Must agree with the "Terrain Objects" entry of ProjectLayers: WorldTest names this layer and
// MakeGround puts its quads on it.
constexpr int TerrainLayer = 8;
// "Game Objects": the layer of scene objects that taps find.
constexpr int SceneNodeLayer = 9;

// Every named layer of the project, for tests that need more than the terrain layer.
inline constexpr Stage::LayerName ProjectLayers[] = {
    {5, "UI"},      {8, "Terrain Objects"}, {9, "Game Objects"}, {10, "Model Previews"},
    {11, "Leader"}, {12, "Other Roles"},    {13, "NPC"},         {14, "Pet"},
    {15, "Map Fx"}, {16, "Equip Fx"},       {17, "Skill Fx"},    {18, "Object Fx"},
    {19, "Shadow"},
};

// A sprite that records its actions.
class TestSprite : public GSprite
{
public:
    TestSprite(int roleID, Stage::Ref<Stage::SceneObject> object) : GSprite(roleID, object) {}

    // The force flag is not recorded: a forced and an unforced idle both log "idle".
    void DoIdle(bool force) override
    {
        (void)force;
        Log.push_back("idle");
    }
    void DoRun() override { Log.push_back("run"); }
    // Counts first and then runs the hook, so on the first tick the hook already sees Ticks == 1.
    // The base class's OnTick is not called.
    void OnTick() override
    {
        ++Ticks;
        // Calling an empty std::function throws, so a sprite without a hook just counts.
        if (OnTickDo)
        {
            OnTickDo();
        }
    }
    void OnDestroy() override
    {
        // Logged before the base class does its own destruction work, so "destroy" comes ahead of
        // whatever that work logs.
        Log.push_back("destroy");
        GSprite::OnDestroy();
    }

    std::vector<std::string> Log;
    int Ticks = 0;
    std::function<void()> OnTickDo;
};

// The role view: records what the role pushes and plays; its clips last the chosen lengths.
class RecordingRoleView : public Brannock::Game::Objects::IRoleView
{
public:
    // Creates its own scene object, so a view is built after the fixture's SetUp has made the
    // world.
    explicit RecordingRoleView(const std::string& name) : m_Object(&Stage::Scene::CreateObject(name)) {}

    Stage::Ref<Stage::SceneObject> Object() const override { return m_Object; }
    // Held weakly, so the view does not keep its role alive; a test locks Role and gets null once
    // the role is gone.
    void SetReferenceObject(const std::weak_ptr<Brannock::Game::Objects::GRole>& role) override { Role = role; }
    void UpdateHP(std::int32_t hp, std::int32_t maxHP) override
    {
        Log.push_back("UpdateHP " + std::to_string(hp) + "/" + std::to_string(maxHP));
    }
    void SetName(const std::string& name) override { Log.push_back("SetName " + name); }
    void SetTemporaryTitle(const std::string& title) override { Log.push_back("SetTemporaryTitle " + title); }
    void SetGuildTitle(const std::string& title) override { Log.push_back("SetGuildTitle " + title); }
    // Logs the rank's numeric value, so reordering the enum changes the expected texts.
    void SetTeamRank(Brannock::Game::Objects::TeamRank rank) override
    {
        Log.push_back("SetTeamRank " + std::to_string(static_cast<int>(rank)));
    }
    void SetPKValue(std::int32_t value) override { Log.push_back("SetPKValue " + std::to_string(value)); }
    void SetStallName(const std::string& name) override { Log.push_back("SetStallName " + name); }
    void SetAnimatedTitle(std::int32_t id) override { Log.push_back("SetAnimatedTitle " + std::to_string(id)); }
    void SetAlliesIconBorder(std::int32_t icon, std::int32_t border) override
    {
        Log.push_back("SetAlliesIconBorder " + std::to_string(icon) + " " + std::to_string(border));
    }
    void SetSponsorTitle(const std::string& title) override { Log.push_back("SetSponsorTitle " + title); }
    void SetTitle(const std::string& title) override { Log.push_back("SetTitle " + title); }
    void SetInvisible(bool invisible) override { Log.push_back(invisible ? "Invisible" : "Visible"); }
    void SetNameColor(Stage::Color color) override { Log.push_back("SetNameColor " + ColorText(color)); }
    void SetHPBarColor(Stage::Color color) override { Log.push_back("SetHPBarColor " + ColorText(color)); }
    void DisplayChat(const std::string& message) override { Log.push_back("Chat " + message); }
    void DoIdle() override { Log.push_back("idle"); }
    void DoRun() override { Log.push_back("run"); }
    // The returned length is the public field, which a test sets before the action to choose how
    // long the clip lasts. DoWound and DoJump work the same way.
    float DoSit() override
    {
        Log.push_back("sit");
        return SitSeconds;
    }
    float DoWound() override
    {
        Log.push_back("wound");
        return WoundSeconds;
    }
    void DoDeath() override { Log.push_back("death"); }
    float DoJump(std::int32_t actionID) override
    {
        Log.push_back("jump " + std::to_string(actionID));
        return JumpSeconds;
    }
    // std::to_string writes a float with six decimals, so a duration of 0.5 logs "leap 0.500000".
    void DoLeap(float duration) override { Log.push_back("leap " + std::to_string(duration)); }
    void StopLeap() override { Log.push_back("stop leap"); }
    float DoAction(std::int32_t actionID, std::int32_t targetID, bool allowDeathTarget, float fixedAnimationDuration,
                   bool loop) override
    {
        // Action 5 on target 1001 with both flags set logs "action 5 at 1001 dead ok loop". The
        // fixed duration is not logged and shows in the return value instead.
        Log.push_back("action " + std::to_string(actionID) + " at " + std::to_string(targetID) +
                      (allowDeathTarget ? " dead ok" : "") + (loop ? " loop" : ""));
        // -1 means that no fixed duration was asked for. A request for 0.4 gives 0.4 while
        // ModelReady is true, but ActionSeconds, 1.0 by default, when it is false.
        return fixedAnimationDuration != -1.0f && ModelReady ? fixedAnimationDuration : ActionSeconds;
    }

    // "r g b a" in whole 255ths.
    static std::string ColorText(Stage::Color color)
    {
        // Adding a half rounds to the nearest whole number instead of cutting off: 0.125 * 255 +
        // 0.5 = 32.375 gives "32".
        const auto part = [](float v) { return std::to_string(static_cast<int>(v * 255.0f + 0.5f)); };
        return part(color.r) + " " + part(color.g) + " " + part(color.b) + " " + part(color.a);
    }

    // One list for pushed values and played clips alike, so a test can check their order against
    // each other.
    std::vector<std::string> Log;
    std::weak_ptr<Brannock::Game::Objects::GRole> Role;
    float SitSeconds = 1.0f;
    float WoundSeconds = 0.5f;
    float JumpSeconds = 0.8f;
    float ActionSeconds = 1.0f;
    // While false, DoAction answers with ActionSeconds even when a fixed duration was asked for.
    bool ModelReady = true;

private:
    Stage::Ref<Stage::SceneObject> m_Object;
};

class TestStatic : public GStaticObject
{
public:
    TestStatic(int roleID, Stage::Ref<Stage::SceneObject> object) : GStaticObject(roleID, object) {}
    void OnDestroy() override
    {
        // A count instead of a flag, so a second destruction of the same object shows as 2.
        ++Destroyed;
        GStaticObject::OnDestroy();
    }
    int Destroyed = 0;
};

// "Game Scripts" with the registry and the waypoint mover; the start scene's "Services" (the net
// fixture's main-thread host) goes under it, so both outlive a map's teardown.
inline Stage::SceneObject& GameScriptsKeepingServices()
{
    // Carries the same name as the object that WorldTest::SetUp makes, but has no MainThread of
    // its own, since "Services" brings one along.
    Stage::SceneObject& scripts = Stage::Scene::CreateObject("Game Scripts");
    scripts.AddComponent<Brannock::Game::Logic::ObjectManager>();
    scripts.AddComponent<Brannock::Game::Logic::StoryBoardManager>();
    for (Stage::SceneObject* root : Stage::Scene::GetRootObjects())
    {
        // With no root of this name the loop changes nothing and "Game Scripts" is returned
        // without children.
        if (root->Name() == "Services")
        {
            root->GetTransform().SetParent(&scripts.GetTransform(), false);
        }
    }
    return scripts;
}

// A new scene object for a world object.
inline Stage::Ref<Stage::SceneObject> NewObject(const std::string& name)
{
    return Stage::Ref<Stage::SceneObject>(&Stage::Scene::CreateObject(name));
}

template <class T = TestSprite> std::shared_ptr<T> MakeSprite(int roleID, const std::string& name = "Sprite")
{
    // The scene object is named after the sprite and its ID, for instance "Sprite (ID: 7)", so
    // sprites with different IDs can be told apart by name.
    return GSprite::Create<T>(roleID, NewObject(name + " (ID: " + std::to_string(roleID) + ")"));
}

// A flat quad of terrain from (0, 0) to (size, size) at the height, on the terrain layer.
inline Stage::MeshCollider& MakeGround(const std::string& name, float size, float height)
{
    auto mesh = std::make_shared<Stage::Mesh>();
    // Corners in the order near left, near right, far left, far right; the triangle indices below
    // rely on it.
    mesh->SetVertices({{0, height, 0}, {size, height, 0}, {0, height, size}, {size, height, size}});
    // Both triangles are wound so that they face up: for the first, the edges (0, 0, size) x
    // (size, 0, 0) give (0, size * size, 0). Swapping two indices would turn a face downwards.
    mesh->SetTriangles({0, 2, 1, 1, 2, 3});
    Stage::SceneObject& object = Stage::Scene::CreateObject(name);
    object.SetLayer(TerrainLayer);
    auto& collider = object.AddComponent<Stage::MeshCollider>();
    // The collider gets the mesh after its vertices and triangles are in place.
    collider.SetSharedMesh(mesh);
    return collider;
}

class RecordingMapRenderer : public Brannock::Game::Objects::IMapRenderer
{
public:
    RecordingMapRenderer()
    {
        // One record is filled, copied into Maps and then changed for the next map. What is not
        // set again carries over, so maps 2 and 3 have the colours of map 1.
        Brannock::Engine::Templates::MapData map;
        map.ID = 1;
        map.Name = "Thành Tương Dương";
        map.ResName = "XiangYang";
        map.DayColor = Stage::Color(1, 1, 1, 1);
        map.NightColor = Stage::Color(0.125f, 0.125f, 0.25f, 1);
        Maps[1] = map;
        map.ID = 2;
        map.Name = "Rừng Trúc";
        map.ResName = "BambooForest";
        Maps[2] = map;
        // A map whose data the sample content does not have.
        map.ID = 3;
        map.Name = "Sa Mạc";
        map.ResName = "Desert";
        Maps[3] = map;
    }
    // The pointer leads into Maps and stays good until that entry is erased, as std::map does not
    // move its entries when others are added. An unknown ID gives null.
    const Brannock::Engine::Templates::MapData* GetMap(std::int32_t mapID) const override
    {
        const auto found = Maps.find(mapID);
        return found == Maps.end() ? nullptr : &found->second;
    }
    std::string GetMapName(std::int32_t mapID) const override
    {
        // An unknown ID gives a fixed text instead of an empty name, so callers need no check of
        // their own.
        const auto* map = GetMap(mapID);
        return map == nullptr ? "Bản đồ không xác định" : map->Name;
    }
    // The map root "Map XiangYang" with its terrain child, 1000 units square at height 10.
    LoadedMap Load(std::int32_t mapID, const Brannock::Engine::Utilities::AssetBundlePtr& bundle) override
    {
        // Records whether a bundle came along: "Load 1 with bundle", or just "Load 1" for a null
        // one.
        Calls.push_back("Load " + std::to_string(mapID) + (bundle ? " with bundle" : ""));
        // The map's ResName is read without a null check, so mapID has to be a key of Maps.
        Stage::SceneObject& root = Stage::Scene::CreateObject("Map " + GetMap(mapID)->ResName);
        Stage::MeshCollider& terrain = MakeGround("Terrain", 1000.0f, 10.0f);
        // As a child of the map root the terrain goes away together with it.
        terrain.GetTransform().SetParent(&root.GetTransform(), false);
        return {Stage::Ref<Stage::SceneObject>(&root), Stage::Ref<Stage::Collider>(&terrain)};
    }
    // MinHeight east of MinHeightFromX, 0 elsewhere.
    float GetMinHeight(float x, float z) const override
    {
        (void)z;
        // The boundary itself counts as east: with MinHeightFromX 500 and MinHeight 20, x = 499
        // gives 0 and x = 500 gives 20. The default of 1e9 keeps the whole map at 0.
        return x >= MinHeightFromX ? MinHeight : 0.0f;
    }
    std::vector<AnimatedObject> SceneAnimatedObjects() const override { return Animated; }
    void CollectGarbages() override { Calls.push_back("CollectGarbages"); }

    std::map<int, Brannock::Engine::Templates::MapData> Maps;
    std::vector<std::string> Calls;
    std::vector<AnimatedObject> Animated;
    float MinHeightFromX = 1e9f;
    float MinHeight = 0.0f;
};

class RecordingSender : public Brannock::Game::Objects::IWorldSender
{
public:
    // The send methods fill this by position, so the order of the fields is part of their meaning;
    // a new field belongs at the end. Fields that a command does not use keep their defaults.
    struct Sent
    {
        int Cmd = 0;
        std::shared_ptr<Brannock::Game::Network::Data::RoleSyncPosition> Sync;
        std::vector<Stage::Vector2Int> Paths;
        int SkillID = 0;
        int TargetID = 0;
        int ToMapID = 0;
        int ToPosX = 0;
        int ToPosY = 0;
    };
    void SendEnterMap() override { Commands.push_back({6, nullptr, {}}); }
    void SendSyncPosition(const std::shared_ptr<Brannock::Game::Network::Data::RoleSyncPosition>& record) override
    {
        // Keeps the shared record and not a copy, so a change made to it after sending shows here
        // too.
        Commands.push_back({11, record, {}});
    }
    void SendLeaderMove(const std::vector<Stage::Vector2Int>& paths) override
    {
        Commands.push_back({8, nullptr, paths});
    }
    void SendLeaderStopMove() override { Commands.push_back({9, nullptr, {}}); }
    void SendUseSkill(std::int32_t skillID, std::int32_t targetID) override
    {
        Commands.push_back({36, nullptr, {}, skillID, targetID});
    }
    void SendUseSkillAt(std::int32_t skillID, std::int32_t posX, std::int32_t posY) override
    {
        // The aimed point travels as the single entry of Paths and TargetID is -1: skill 5 at (30,
        // 40) is stored as 36, {(30, 40)}, 5, -1.
        Commands.push_back({36, nullptr, {{posX, posY}}, skillID, -1});
    }
    // Shares its number and the -1 target with the aimed form; the empty Paths is what tells the
    // two apart.
    void SendUseSkillAlone(std::int32_t skillID) override { Commands.push_back({36, nullptr, {}, skillID, -1}); }
    void SendInteruptProgress() override { Commands.push_back({44, nullptr, {}}); }
    void SendClickOnObject(std::int32_t objectID) override { Commands.push_back({27, nullptr, {}, 0, objectID}); }
    void SendOpenStall(std::int32_t roleID) override { Commands.push_back({87, nullptr, {}, 0, roleID}); }
    void SendAutoPathRequestChangeMap(std::int32_t toMapID, std::int32_t toPosX, std::int32_t toPosY) override
    {
        // The two zeros stand in for SkillID and TargetID, so that the map and the position land
        // in their own fields.
        Commands.push_back({49, nullptr, {}, 0, 0, toMapID, toPosX, toPosY});
    }

    // For tests that care about the order of commands and not their contents: a move followed by a
    // stop gives {8, 9}.
    [[nodiscard]] std::vector<int> Cmds() const
    {
        std::vector<int> cmds;
        for (const Sent& sent : Commands)
        {
            cmds.push_back(sent.Cmd);
        }
        return cmds;
    }
    std::vector<Sent> Commands;
};

// The leader spawner: a sprite at the leader's record position.
class TestLeaderLoader : public Brannock::Game::Objects::ILeaderLoader
{
public:
    // Reads the session's role record, which must be set before the scene loads its leader. The
    // leader made here is a plain TestSprite and not a GRole.
    void LoadLeader(GScene& scene, std::int32_t mount) override
    {
        Mounts.push_back(mount);
        const auto& role = Brannock::Engine::Logic::SessionData::RoleData();
        auto leader = MakeSprite(role->RoleID, "Leader");
        leader->SetPosition({static_cast<float>(role->PosX), static_cast<float>(role->PosY)});
        scene.Leader = leader;
    }
    std::vector<int> Mounts;
};

// Plays two interfaces with a single Calls list, so the order of sky changes and loading-screen
// calls can be checked together.
class RecordingPlayZone : public Brannock::Game::Objects::IPlayZone, public Brannock::Game::Objects::ISkyBox
{
public:
    // Null until a test sets HostComponent.
    Stage::Component* Host() override { return HostComponent; }
    void OnLoadMapCompleted() override { Calls.push_back("OnLoadMapCompleted"); }
    void CloseUILoadingMap() override { Calls.push_back("CloseUILoadingMap"); }
    void SetMapColors(Stage::Color day, Stage::Color night) override
    {
        // One channel of each colour is enough to see which pair arrived: a day red of 1 and a
        // night blue of 0.25 log "SkyColors 1.000000 0.250000".
        Calls.push_back("SkyColors " + std::to_string(day.r) + " " + std::to_string(night.b));
    }
    Stage::Component* HostComponent = nullptr;
    std::vector<std::string> Calls;
};

// Builds names from the ID alone, "Quái 7" for monster 7, so no creature templates have to be
// loaded.
class NamedCreatures : public Brannock::Game::Objects::ICreatureRenderers
{
public:
    std::string GetMonsterName(std::int32_t id) const override { return "Quái " + std::to_string(id); }
    std::string GetGrowPointName(std::int32_t id) const override { return "Mỏ " + std::to_string(id); }
};

// The sample skills and skill effects with the effect factory in the scene, for the effects that world
// objects show (buffs, casts, temporary effects).
inline void InstallSkillEffects()
{
    using Brannock::Engine::Utilities::AssetBundleUtils;
    Brannock::Game::Renderers::RenderComponents::Register();
    Stage::Layers::SetLayerName(17, "Skill Fx");
    Stage::Layers::SetLayerName(18, "Object Fx");
    Brannock::Engine::Managers::SkillManager::ReadData(AssetBundleUtils::LoadWithCrypto("Config.native3d"));
    // Cached under the name "SkillFx", not the file's name. WorldTest::TearDown empties this
    // cache, so each test that shows effects has to call this function again.
    AssetBundleUtils::AddToCache("SkillFx", AssetBundleUtils::LoadWithCrypto("Skills.native3d"));
    // Comes last, when the components are registered and the skill data and the effect bundle are
    // loaded.
    Stage::Scene::CreateObject("FXRenderer").AddComponent<Brannock::Game::Renderers::FXRenderer>();
}

// The start-scene services on "Game Scripts", a fresh client, the sample content as streaming assets.
class WorldTest : public Stage::Testing::WorldFixture
{
protected:
    void AdjustOptions(Stage::WorldOptions& options) override
    {
        options.Device.StreamingAssetsPath = CLIENT_SAMPLE_CONTENT_DIR;
    }
    void SetUp() override
    {
        // Runs before the world is built, so nothing an earlier test left behind reaches this one.
        Brannock::Engine::Utilities::ClientState::ResetAll();
        WorldFixture::SetUp();
        Brannock::Engine::Utilities::BKDebug::SetEnable(true);
        Brannock::Engine::Utilities::BKDebug::SetWriteToFile(false);
        // Just the two layers that scene objects and terrain need; fixtures that use more name
        // them after this SetUp.
        Stage::Layers::SetLayerName(TerrainLayer, "Terrain Objects");
        Stage::Layers::SetLayerName(SceneNodeLayer, "Game Objects");
        // The client's built-in resources (the selection mark among them), as the start scene mounts them.
        if (auto builtin = Stage::Bundle::LoadFromFile(std::string(CLIENT_SAMPLE_CONTENT_DIR) + "/Builtin.bundle"))
        {
            // When the bundle cannot be loaded the test goes on without these resources.
            Stage::BuiltinResources::Mount(std::move(builtin));
        }
        // The scene owns this object; m_Services is a plain pointer that is good until the world
        // is torn down.
        Stage::SceneObject& services = Stage::Scene::CreateObject("Game Scripts");
        services.AddComponent<Brannock::Engine::Utilities::MainThread>();
        services.AddComponent<Brannock::Game::Logic::ObjectManager>();
        services.AddComponent<Brannock::Game::Logic::StoryBoardManager>();
        m_Services = &services;
    }
    void TearDown() override
    {
        // The session lets go of the scene while the world still exists, and the base fixture
        // takes the world down afterwards.
        Brannock::Engine::Logic::SessionData::SetScene(nullptr);
        Brannock::Engine::Utilities::AssetBundleUtils::ClearCache();
        Brannock::Engine::Utilities::ClientState::ResetAll();
        WorldFixture::TearDown();
        // A second reset, because objects destroyed with the world may still have changed client
        // state after the first one.
        Brannock::Engine::Utilities::ClientState::ResetAll();
    }

    // A scene of the sample map with its grids read (no frames stepped), made current.
    std::shared_ptr<GScene> SampleScene()
    {
        // Both seams are set before the scene is created, and the map ID below is one that this
        // map renderer knows.
        WorldSeams::Get().CreatureRenderers = std::make_shared<NamedCreatures>();
        WorldSeams::Get().MapRenderer = std::make_shared<RecordingMapRenderer>();
        auto scene = GScene::Create(1);
        const auto bundle =
            Brannock::Engine::Utilities::AssetBundleUtils::LoadWithCrypto("Maps/XiangYang/Data.native3d");
        // ASSERT_NE cannot be used in a function that returns a value, so a missing bundle is
        // reported here and the function carries on.
        EXPECT_NE(bundle, nullptr);
        scene->LoadComponents(bundle, "XiangYang");
        // Made current after its components are loaded, so code that asks the session for the
        // scene finds the grids already read.
        Brannock::Engine::Logic::SessionData::SetScene(scene);
        return scene;
    }

    Stage::SceneObject* m_Services = nullptr;
};

// The sample scene, made ready, with a recorded sender and the leader, a player role at (100, 200)
// walking 200 units a second.
class LeaderSceneTest : public WorldTest
{
protected:
    static constexpr int LeaderID = 1001;

    void SetUp() override
    {
        WorldTest::SetUp();
        m_Scene = SampleScene();
        m_Sender = std::make_shared<RecordingSender>();
        // The test and the seam share one sender, so the test reads what the world sent through
        // m_Sender.
        WorldSeams::Get().Sender = m_Sender;
        auto record = std::make_shared<Brannock::Game::Network::Data::RoleData>();
        // The record and the sprite below carry the same ID, which ties the leader in the scene to
        // the session's role.
        record->RoleID = LeaderID;
        record->CurrentHP = 100;
        record->MaxHP = 100;
        record->MoveSpeed = 200;
        Brannock::Engine::Logic::SessionData::SetRoleData(record);
        m_View = std::make_shared<RecordingRoleView>("Leader");
        m_Leader = GSprite::Create<Brannock::Game::Objects::GRole>(LeaderID, m_View);
        m_Leader->SetPosition({100.0f, 200.0f});
        m_Leader->SetMoveSpeed(200);
        m_Scene->Leader = m_Leader;
        // At 200 units a second a frame of 0.05 s moves a walking leader 10 units, a handy number
        // for expected positions.
        Stepper().SetStep(0.05);
        // The scene's own start (it enters the map) is not what these tests look at.
        Stepper().Frames(2);
        // Drops the commands sent by the scene's start, so a test's list begins with its own. The
        // log of m_View is not cleared and may hold entries from the set-up.
        m_Sender->Commands.clear();
    }

    std::shared_ptr<GScene> m_Scene;
    std::shared_ptr<RecordingSender> m_Sender;
    std::shared_ptr<RecordingRoleView> m_View;
    std::shared_ptr<Brannock::Game::Objects::GRole> m_Leader;
};

} // namespace WorldTesting
