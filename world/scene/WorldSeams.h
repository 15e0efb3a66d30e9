#pragma once

#include "foundation/bundles/BundleLog.h"
#include "stage/core/Ref.h"
#include "stage/math/Color.h"
#include "stage/math/Vector2Int.h"
#include "stage/physics/Collider.h"
#include "stage/scene/Component.h"
#include "stage/scene/SceneObject.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace Brannock::Engine::Templates
{
struct MapData;
}

namespace Brannock::Game::Network::Data
{
struct RoleSyncPosition;
struct RoleData;
} // namespace Brannock::Game::Network::Data

namespace Brannock::Game::Objects
{
class GScene;

// What the world asks of the layers that are built over or beside it: the renderers, the play zone,
// the sky box, the effect factory, the view helpers, the leader spawner and the senders of client
// commands. Each is filled by its own layer when it starts; a seam left empty does nothing (a missing
// map renderer knows no map). Every default below is that "nothing".

// The map scene builder.
class IMapRenderer
{
public:
    struct LoadedMap
    {
        Stage::Ref<Stage::SceneObject> MapObject;
        Stage::Ref<Stage::Collider> TerrainCollider;
    };
    // A map object whose animation the scene switches by the leader's distance.
    struct AnimatedObject
    {
        Stage::Ref<Stage::SceneObject> Object;
        Stage::Ref<Stage::Component> Animation;
    };

    virtual ~IMapRenderer() = default;
    // The map template, or null.
    [[nodiscard]] virtual const Engine::Templates::MapData* GetMap(std::int32_t mapID) const = 0;
    // The map's name; "Bản đồ không xác định" for an id without a template.
    [[nodiscard]] virtual std::string GetMapName(std::int32_t mapID) const = 0;
    // Builds the map scene from its data bundle.
    virtual LoadedMap Load(std::int32_t mapID, const Engine::Utilities::AssetBundlePtr& bundle) = 0;
    // The height of the plane (water and other flat ground) under a world point, -9990 where none lies.
    [[nodiscard]] virtual float GetMinHeight(float x, float z) const = 0;
    [[nodiscard]] virtual std::vector<AnimatedObject> SceneAnimatedObjects() const { return {}; }
    virtual void CollectGarbages() {}
};

// The creature and gather-point model loaders: template names of the map's placement lists.
class ICreatureRenderers
{
public:
    virtual ~ICreatureRenderers() = default;
    [[nodiscard]] virtual std::string GetMonsterName(std::int32_t templateID) const = 0;
    [[nodiscard]] virtual std::string GetGrowPointName(std::int32_t templateID) const = 0;
};

// The effect factory and the chaining lines.
class IEffectFactory
{
public:
    virtual ~IEffectFactory() = default;
    virtual void MakeShadow(Stage::SceneObject& object) = 0;
    virtual void DestroyAllChainingLines(Stage::SceneObject& object) = 0;
};

// The view helpers: the frame-rate counter.
class IViewHelpers
{
public:
    virtual ~IViewHelpers() = default;
    [[nodiscard]] virtual std::int32_t FPS() const = 0;
};

// The in-game root component: hosts the scene's background routine and hears the map load.
class IPlayZone
{
public:
    virtual ~IPlayZone() = default;
    // The component the background routine runs on; null: the main-thread host.
    [[nodiscard]] virtual Stage::Component* Host() = 0;
    virtual void OnLoadMapCompleted() = 0;
    virtual void CloseUILoadingMap() = 0;
};

class ISkyBox
{
public:
    virtual ~ISkyBox() = default;
    // Takes the map's day and night colours and refreshes the sky.
    virtual void SetMapColors(Stage::Color dayColor, Stage::Color nightColor) = 0;
};

// The spawner that places the leader when a map has loaded (it sets GScene::Leader).
class ILeaderLoader
{
public:
    virtual ~ILeaderLoader() = default;
    // `mount`: the mount item id, or -1.
    virtual void LoadLeader(GScene& scene, std::int32_t mount) = 0;
};

// The spawner of other roles and the role model assembly: what a role's appearance refreshes ask for.
class IRoleLoader
{
public:
    virtual ~IRoleLoader() = default;
    // Places another role from its record (the spawner's load without a load report).
    virtual void LoadOtherRole(GScene& scene, const Network::Data::RoleData& record) = 0;
    // Rebuild one part of the role model under the view's object; `record` may be null.
    virtual void LoadRoleWeapon(Stage::SceneObject& object, const Network::Data::RoleData* record) = 0;
    virtual void LoadRoleSoul(Stage::SceneObject& object, const Network::Data::RoleData* record) = 0;
    virtual void LoadRoleWings(Stage::SceneObject& object, const Network::Data::RoleData* record) = 0;
};

// The one way the world's client commands leave; the server-event layer fills it with senders over
// the game connection. Each sender does nothing without a connection.
class IWorldSender
{
public:
    virtual ~IWorldSender() = default;
    // Command 6 with empty text.
    virtual void SendEnterMap() = 0;
    // Command 11 with the record.
    virtual void SendSyncPosition(const std::shared_ptr<Network::Data::RoleSyncPosition>& record) = 0;
    // Command 8: the leader walks the points.
    virtual void SendLeaderMove(const std::vector<Stage::Vector2Int>& paths) = 0;
    // Command 9.
    virtual void SendLeaderStopMove() = 0;
    // Command 27: the leader clicks the object (talks to it, picks it up).
    virtual void SendClickOnObject(std::int32_t objectID) = 0;
    // Command 87 for another role's stall.
    virtual void SendOpenStall(std::int32_t roleID) = 0;
    // Command 36: the leader uses the skill on the target.
    virtual void SendUseSkill(std::int32_t skillID, std::int32_t targetID) = 0;
    // Command 36 at a map point: the skill id, -1, x, y.
    virtual void SendUseSkillAt(std::int32_t skillID, std::int32_t posX, std::int32_t posY) = 0;
    // Command 36 with neither target nor point: the skill id, then -1 three times.
    virtual void SendUseSkillAlone(std::int32_t skillID) = 0;
    // Command 44 with "1": interrupts the leader's current progress.
    virtual void SendInteruptProgress() = 0;
    // Command 19 with the id as decimal text: the object's model is in the scene.
    virtual void SendObjectLoadAlready(std::int32_t roleID) { (void)roleID; }
    // Command 49 "{map}:{x}:{y}": automatic travel asks to be moved to that point of the next map.
    virtual void SendAutoPathRequestChangeMap(std::int32_t toMapID, std::int32_t toPosX, std::int32_t toPosY)
    {
        (void)toMapID;
        (void)toPosX;
        (void)toPosY;
    }
};

// The filled seams, one store of the client (reset with ClientState::ResetAll).
struct WorldSeams
{
    std::shared_ptr<IMapRenderer> MapRenderer;
    std::shared_ptr<ICreatureRenderers> CreatureRenderers;
    std::shared_ptr<IEffectFactory> Effects;
    std::shared_ptr<IViewHelpers> Views;
    std::shared_ptr<IPlayZone> PlayZone;
    std::shared_ptr<ISkyBox> SkyBox;
    std::shared_ptr<ILeaderLoader> Leader;
    std::shared_ptr<IWorldSender> Sender;
    std::shared_ptr<IRoleLoader> Roles;
    // The leader's chase stop and the combat reset, run when a scene is torn down (the movement's and the
    // combat rules' own unless a test replaces them).
    std::function<void()> StopChaseTarget;
    std::function<void()> ResetCombat;
    // Stops the leader's automatic travel across maps (filled by the travel layer).
    std::function<void()> StopAutoPath;

    WorldSeams();
    static WorldSeams& Get();
};

} // namespace Brannock::Game::Objects
