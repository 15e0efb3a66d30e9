// The spawners of player roles and deco bots.

#include "world/spawn/Spawner.h"

#include "data/items/ItemData.h"
#include "data/items/ItemManager.h"
#include "data/records/DBItemData.h"
#include "data/records/RoleData.h"
#include "data/session/Global.h"
#include "data/session/SessionData.h"
#include "foundation/runtime/BKDebug.h"
#include "render/roles/RoleRenderer.h"
#include "stage/render/Renderer.h"
#include "stage/scene/Scene.h"
#include "world/objects/GStaticObject.h"
#include "world/objects/IObject.h"
#include "world/objects/ObjectManager.h"
#include "world/roles/GRole.h"
#include "world/scene/GScene.h"
#include "world/scene/WorldSeams.h"
#include "world/spawn/RoleModels.h"
#include "world/spawn/SpawnKinds.h"
#include "world/spawn/SpawnSteps.h"
#include "world/views/Role.h"

namespace Brannock::Game::Objects
{

std::int32_t Spawner::OtherRoleMountItemID(const Network::Data::RoleData& roleData)
{
    // Site Body (0), position Mount (8).
    const Network::Data::DBItemData* mount = RoleModels::FindItem(roleData, 0, 8);
    // The value -1 means no mount throughout these spawners, and a returned id does not mean the
    // role is riding; callers test IsRiding for that.
    return mount != nullptr ? mount->ItemID : -1;
}

namespace
{

using Engine::Logic::SessionData;
using Engine::Utilities::BKDebug;

// The mount's visual id, or -1 for an item without an equipment template.
std::int32_t MountVisualOf(std::int32_t mountItemID)
{
    // No mount, an unknown item and an item without equipment data all end as -1, so callers need
    // no separate checks.
    const auto* data = mountItemID != -1 ? Engine::Managers::ItemManager::GetItemData(mountItemID) : nullptr;
    return data != nullptr && data->EquipData ? data->EquipData->VisualID : -1;
}

// The common part of the leader and another player; null (logged) when it fails.
std::shared_ptr<GRole> SpawnRole(const Network::Data::RoleData& record, std::int32_t mountItemID, bool leader)
{
    // The id and both handles are declared outside the try block so that the catch can log the id
    // and drop whatever had been made by then.
    const std::int32_t id = record.RoleID;
    Stage::Ref<Stage::SceneObject> sceneObject;
    std::shared_ptr<GRole> role;
    try
    {
        // This must come before the new role is created, because the old object is looked up by
        // the same id.
        Spawner::ReplaceOldObject(id);
        Stage::SceneObject& object = Stage::Scene::CreateObject(Spawner::ObjectName(record.RoleName.value_or(""), id));
        sceneObject = Stage::Ref<Stage::SceneObject>::From(object);
        const int layer = leader ? Engine::Logic::Global::LeaderLayer() : Engine::Logic::Global::OtherRolesLayer();
        // A negative layer means none is configured, and the object keeps the one it was created
        // with.
        if (layer >= 0)
        {
            object.SetLayer(layer);
        }
        Role& view = object.AddComponent<Role>();
        // Role and view are tied both ways: the role gets a link to its view here, and the view
        // gets its role on the next line.
        role = GSprite::Create<GRole>(id, Role::LinkTo(view));
        view.ReferenceObject = role;
        view.DoIdle();

        const std::int32_t visual = MountVisualOf(mountItemID);
        Renderers::RoleRenderer* roles = Renderers::RoleRenderer::Instance();
        // Without a mount, when not riding or without a renderer, no callback will ever come, so
        // the view is told at once that there is nothing to wait for.
        if (mountItemID == -1 || !record.IsRiding || roles == nullptr)
        {
            view.MountLoadAlready = true;
        }
        else
        {
            // The flag is cleared before the request. Cleared afterwards, it would overwrite the
            // true set by a callback that runs at once, and the role would go on waiting.
            view.MountLoadAlready = false;
            const auto viewRef = Stage::Ref<Role>::From(view);
            // The callback may run after the role has gone, so it holds refs and checks them again
            // instead of using the local references.
            roles->SetMount(object, visual,
                            [viewRef, sceneObject, leader](Stage::SceneObject* mount)
                            {
                                Role* waiting = viewRef.Get();
                                if (mount != nullptr && sceneObject.Get() == nullptr)
                                {
                                    // The role's object is gone, so nothing would own the mount
                                    // that has just arrived.
                                    Stage::Destroy(*mount);
                                    return;
                                }
                                if (waiting == nullptr)
                                {
                                    return;
                                }
                                // A mount that could not be made leaves the role standing, not waiting.
                                if (mount != nullptr && leader)
                                {
                                    // The layer set above was given to the role's object before
                                    // this mount existed, so the leader's mount is moved
                                    // separately.
                                    RoleModels::MoveToLeaderLayer(mount);
                                }
                                waiting->MountLoadAlready = true;
                                // The flag goes up first, so that LoadModel sees the mount as
                                // settled.
                                waiting->LoadModel();
                            });
        }
        // The offset follows the mount item even when the role is on foot, while MountVisualID
        // below is set only when riding.
        view.SetUIHeaderOffset(SpawnSteps::PlateOffset(mountItemID, visual));
        role->SetPosition(Stage::Vector2(static_cast<float>(record.PosX), static_cast<float>(record.PosY)));
        if (mountItemID != -1 && record.IsRiding)
        {
            view.MountVisualID = visual;
        }
        return role;
    }
    catch (const std::exception& exception)
    {
        BKDebug::LogError("Load Role failed. ID: {0}", id);
        BKDebug::LogException(exception);
        // Either handle may still be empty here, depending on which step threw; Drop copes with
        // both.
        SpawnSteps::Drop(role, sceneObject);
        return nullptr;
    }
}

} // namespace

std::shared_ptr<IObject> Spawner::LoadLeader(std::int32_t mountItemID)
{
    const auto& record = SessionData::RoleData();
    // The leader comes from the session and not from a parameter, so its record must be stored
    // before this is called.
    if (!record)
    {
        BKDebug::LogError("Load leader failed: no role record.");
        return nullptr;
    }
    std::shared_ptr<GRole> leader = SpawnRole(*record, mountItemID, true);
    if (!leader)
    {
        return nullptr;
    }
    if (const auto& camera = SpawnKinds::Get().Camera)
    {
        if (Stage::SceneObject* object = leader->Object3D().Get())
        {
            camera->FollowTarget(*object);
        }
        // The view is reset only for the first leader of a session flag cycle. Later loads, such
        // as a respawn, follow the new object but leave the camera's view as it is.
        if (SessionData::FirstInit())
        {
            SessionData::SetFirstInit(false);
            camera->ResetView(Stage::Vector3(30.0f, 0.0f, 0.0f), Stage::Vector3(0.0f, 340.0f, -519.0f));
        }
    }
    else
    {
        BKDebug::LogError("Load leader: no game camera to follow the leader.");
        // The flag is used up without a camera too, so a camera installed later does not reset the
        // view on the next load.
        SessionData::SetFirstInit(false);
    }
    if (const std::shared_ptr<GScene> scene = GScene::Current())
    {
        scene->Leader = leader;
    }
    // The leader is marked as loaded locally and sends no load report from here.
    leader->LoadAlready = true;
    return leader;
}

std::shared_ptr<IObject> Spawner::LoadOtherRole(bool firstInit, const Network::Data::RoleData& roleData)
{
    std::shared_ptr<GRole> role = SpawnRole(roleData, OtherRoleMountItemID(roleData), false);
    if (!role)
    {
        return nullptr;
    }
    // A first sighting reports to the server and leaves LoadAlready unset here; a rebuild sends
    // nothing and is marked as loaded directly.
    if (firstInit)
    {
        SpawnSteps::SendLoadReport(roleData.RoleID);
    }
    else
    {
        role->LoadAlready = true;
    }
    return role;
}

std::shared_ptr<IObject> Spawner::LoadDecoBot(const Network::Data::RoleData& roleData)
{
    const std::int32_t id = roleData.RoleID;
    const DecoBotCreator& creator = SpawnKinds::Get().DecoBot;
    Stage::Ref<Stage::SceneObject> sceneObject;
    std::shared_ptr<IObject> bot;
    try
    {
        Spawner::ReplaceOldObject(id);
        // The old object has already been destroyed at this point, so a missing creator leaves the
        // id without any object.
        if (!creator.Create)
        {
            BKDebug::LogError("Load DecoBot failed: the kind is not available. ID: {0}", id);
            return nullptr;
        }
        Stage::SceneObject& object = Stage::Scene::CreateObject(ObjectName(roleData.RoleName.value_or(""), id));
        sceneObject = Stage::Ref<Stage::SceneObject>::From(object);
        if (Engine::Logic::Global::OtherRolesLayer() >= 0)
        {
            object.SetLayer(Engine::Logic::Global::OtherRolesLayer());
        }
        const std::int32_t mountItemID = OtherRoleMountItemID(roleData);
        const std::int32_t visual = MountVisualOf(mountItemID);
        // Owning a mount is not enough. With a mount of visual 12, a bot on foot gets
        // MountVisualID -1 and a riding one gets 12.
        const bool riding = mountItemID != -1 && roleData.IsRiding;
        DecoBotLook look;
        look.UIHeaderOffset = SpawnSteps::PlateOffset(mountItemID, visual);
        look.MountVisualID = riding ? visual : -1;
        // The creator builds both view and logic object, so the look is worked out beforehand and
        // handed over with the record.
        bot = creator.Create(object, roleData, look);
        if (!bot)
        {
            BKDebug::LogError("Load DecoBot failed. ID: {0}", id);
            // No bot exists that could clean up, and this return does not pass through the catch,
            // so the scene object is destroyed here.
            Stage::Destroy(object);
            return nullptr;
        }
        if (riding)
        {
            if (Renderers::RoleRenderer* roles = Renderers::RoleRenderer::Instance())
            {
                // Unlike a player role, the bot does not wait for its mount; the callback only
                // removes one that arrives after the bot's object has gone.
                roles->SetMount(object, visual,
                                [sceneObject](Stage::SceneObject* mount)
                                {
                                    if (mount != nullptr && sceneObject.Get() == nullptr)
                                    {
                                        Stage::Destroy(*mount);
                                    }
                                });
            }
        }
        bot->SetPosition(Stage::Vector2(static_cast<float>(roleData.PosX), static_cast<float>(roleData.PosY)));
        // This optional step runs last, so it can rely on the bot's position.
        if (creator.AfterPlaced)
        {
            creator.AfterPlaced(*bot, roleData);
        }
        return bot;
    }
    catch (const std::exception& exception)
    {
        BKDebug::LogError("Load DecoBot failed. ID: {0}", id);
        BKDebug::LogException(exception);
        SpawnSteps::Drop(bot, sceneObject);
        return nullptr;
    }
}

namespace
{
// Lets the scene ask for the leader without knowing Spawner. The scene argument is unused because
// Spawner::LoadLeader takes the current scene itself, and a failure shows only in the log, as the
// result is discarded.
class SpawnerLeaderLoader final : public ILeaderLoader
{
public:
    void LoadLeader(GScene& scene, std::int32_t mount) override
    {
        (void)scene;
        (void)Spawner::LoadLeader(mount);
    }
};

// Forwards the scene's role requests to Spawner and RoleModels. Roles loaded this way count as
// rebuilds (false), in contrast to those from SpawnQueue, so they send no load report. The three
// model calls ignore a null record.
class SpawnerRoleLoader final : public IRoleLoader
{
public:
    void LoadOtherRole(GScene& scene, const Network::Data::RoleData& record) override
    {
        (void)scene;
        (void)Spawner::LoadOtherRole(false, record);
    }
    void LoadRoleWeapon(Stage::SceneObject& object, const Network::Data::RoleData* record) override
    {
        if (record != nullptr)
        {
            RoleModels::LoadRoleWeapon(object, *record, {});
        }
    }
    void LoadRoleSoul(Stage::SceneObject& object, const Network::Data::RoleData* record) override
    {
        if (record != nullptr)
        {
            RoleModels::LoadRoleSoul(object, *record);
        }
    }
    void LoadRoleWings(Stage::SceneObject& object, const Network::Data::RoleData* record) override
    {
        if (record != nullptr)
        {
            RoleModels::LoadRoleWings(object, *record);
        }
    }
};
} // namespace

// Must run before the scene uses either seam. The adapters hold no state, so a second call only
// swaps them for equal ones.
void Spawner::Install()
{
    WorldSeams::Get().Leader = std::make_shared<SpawnerLeaderLoader>();
    WorldSeams::Get().Roles = std::make_shared<SpawnerRoleLoader>();
}

} // namespace Brannock::Game::Objects
