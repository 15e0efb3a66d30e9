/*
 * Prepares the state a spawn reads and gives the tests helpers to build a player record, dress it,
 * spawn it and reach its view. A test makes a record with Player, may add items with Wear, and
 * hands it to SpawnOther, which files it in SessionData before calling the Spawner. SetUp keeps
 * the scene and the sender as members, so a test can compare what a spawn returned with what it
 * registered and reported.
 */
#pragma once

// The sample scene with the role renderer over the sample role content, a sender that records the
// load reports, and the leader's record; the spawners and role views run on it.

#include "data/items/ItemManager.h"
#include "data/records/DBItemData.h"
#include "data/records/GC_MonsterData.h"
#include "data/records/GC_NPCData.h"
#include "data/records/RoleData.h"
#include "data/session/SessionData.h"
#include "render/AnimationPlayer.h"
#include "render/FXRenderer.h"
#include "render/ObjectLocations.h"
#include "render/roles/RoleRenderer.h"
#include "stage/render/MaterialPropertyBlock.h"
#include "stage/render/Renderer.h"
#include "stage/scene/Layers.h"
#include "world/objects/ObjectManager.h"
#include "world/roles/GRole.h"
#include "world/spawn/SpawnKinds.h"
#include "world/spawn/Spawner.h"
#include "world/tests/ViewTestSupport.h"
#include "world/views/Role.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace SpawnTesting
{

using Brannock::Engine::Logic::SessionData;
using Brannock::Engine::Utilities::AssetBundleUtils;
using Brannock::Game::Logic::ObjectManager;
using Brannock::Game::Network::Data::DBItemData;
using Brannock::Game::Network::Data::GC_MonsterData;
using Brannock::Game::Network::Data::GC_NPCData;
using Brannock::Game::Network::Data::RoleData;
using Brannock::Game::Objects::GRole;
using Brannock::Game::Objects::IObject;
using Brannock::Game::Objects::Role;
using Brannock::Game::Objects::Spawner;
using Brannock::Game::Objects::SpawnKinds;
using Brannock::Game::Renderers::RoleRenderer;

class LoadReports : public WorldTesting::RecordingSender
{
public:
    // Appends the ID instead of counting, so a test sees the order of the reports and a repeated
    // one shows up as a second entry.
    void SendObjectLoadAlready(std::int32_t roleID) override { Reports.push_back(roleID); }
    std::vector<std::int32_t> Reports;
};

// SetUp installs no camera. A test that wants one puts it into SpawnKinds itself before loading
// the leader.
class RecordingCamera : public Brannock::Game::Objects::ILeaderCamera
{
public:
    // Keeps the name and not the object, so the value can still be read after the leader's object
    // has been replaced.
    void FollowTarget(Stage::SceneObject& leader) override { Followed = leader.Name(); }
    void ResetView(Stage::Vector3 rotation, Stage::Vector3 viewPosition) override
    {
        Resets.emplace_back(rotation, viewPosition);
    }
    std::string Followed;
    std::vector<std::pair<Stage::Vector3, Stage::Vector3>> Resets;
};

// The sample scene with the role renderer over the sample role content, loading at once.
class SpawnTest : public WorldTesting::ViewTest
{
protected:
    static constexpr int LeaderID = 1001;

    void SetUp() override
    {
        ViewTest::SetUp();
        // The names must exist before a spawn looks a layer up: the tests expect the leader on
        // layer 11 and other roles on layer 12.
        Stage::Layers::SetLayerName(11, "Leader");
        Stage::Layers::SetLayerName(12, "Other Roles");
        const auto config = AssetBundleUtils::LoadWithCrypto("Config.native3d");
        Brannock::Engine::Managers::ItemManager::ReadData(config);
        Brannock::Game::Renderers::ObjectLocations::ReadData(config);
        RoleRenderer::ReadData(config);
        RoleRenderer::ReadActionSets(AssetBundleUtils::LoadWithCrypto("Roles/Actions/ActionConfig.native3d"));
        // A child of the kept services, so that the scene's start leaves it.
        m_Services->AddComponent<RoleRenderer>();
        m_Scene = SampleScene();
        m_Sender = std::make_shared<LoadReports>();
        Brannock::Game::Objects::WorldSeams::Get().Sender = m_Sender;
        auto leader = std::make_shared<RoleData>();
        leader->RoleID = LeaderID;
        leader->RoleName = "Lão Tôn";
        leader->Sex = 1;
        SessionData::SetRoleData(leader);
    }

    // Items is created empty here, which Wear depends on. Buffs is left unset, so a test that
    // wants buffs creates that container itself.
    static RoleData Player(int id, const std::string& name)
    {
        RoleData record;
        record.RoleID = id;
        record.RoleName = name;
        record.Sex = 1;
        record.FaceID = 1;
        record.HairID = 1;
        record.HairColor = "#102030";
        record.NewbieClothID = 1001;
        record.PosX = 320;
        record.PosY = 640;
        record.Items.emplace();
        return record;
    }

    // Needs a record whose Items container exists, as Player leaves it. A second call with the
    // same key replaces the first item.
    static void Wear(RoleData& record, int key, int itemID, int site, int position)
    {
        auto item = std::make_shared<DBItemData>();
        item->ID = key;
        item->ItemID = itemID;
        item->Site = site;
        item->Position = position;
        (*record.Items)[key] = item;
    }

    // Stores the record as the server handlers do and spawns it.
    std::shared_ptr<GRole> SpawnOther(const RoleData& record, bool firstInit = true)
    {
        // Files a copy under the role's ID, overwriting an earlier record with that ID, and spawns
        // from the filed copy. Later changes to the caller's record do not reach it.
        SessionData::OtherRoles()[record.RoleID] = record;
        return std::dynamic_pointer_cast<GRole>(
            Spawner::LoadOtherRole(firstInit, SessionData::OtherRoles()[record.RoleID]));
    }

    // Gives null for a null role, for one whose object is gone and for an object without a Role
    // component, so one null check in the test covers the three cases. The scene object owns the
    // view.
    static Role* ViewOf(const std::shared_ptr<GRole>& role)
    {
        Stage::SceneObject* object = role ? role->Object3D().Get() : nullptr;
        return object != nullptr ? object->GetComponent<Role>() : nullptr;
    }

    std::shared_ptr<Brannock::Game::Objects::GScene> m_Scene;
    std::shared_ptr<LoadReports> m_Sender;
};

} // namespace SpawnTesting
