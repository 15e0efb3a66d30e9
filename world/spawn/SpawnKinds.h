#pragma once

#include "stage/math/Vector2.h"
#include "stage/math/Vector3.h"
#include "stage/scene/SceneObject.h"
#include "world/spawn/SpawnRecords.h"

#include <cstdint>
#include <functional>
#include <memory>

namespace Brannock::Game::Objects
{
class IObject;

// Makes the logic object and the view of one kind of world object on the scene object the spawner has
// prepared (named "{name} (ID: {id})", on its layer): adds the kind's view component, constructs the
// logic object with the view (construction registers it) and lets the view idle where the kind does.
// It returns the new object, or null when it made none. The spawner does the rest: it replaces an
// older object under the same id first, and afterwards places the object and sends the load report.
template <class Record>
using SpawnCreator = std::function<std::shared_ptr<IObject>(Stage::SceneObject& object, const Record& record)>;

// What the deco-bot spawner has worked out for the bot before its creator runs.
struct DecoBotLook
{
    // The plate offset of the bot's model ("Default" or its mount's).
    Stage::Vector2 UIHeaderOffset;
    // The mount's visual id while the bot rides one; -1 otherwise.
    std::int32_t MountVisualID = -1;
};

// The deco bot's creator also applies the look to its view and, once the spawner has placed it, idles
// or sits (`AfterPlaced`, by the record's stall name).
struct DecoBotCreator
{
    std::function<std::shared_ptr<IObject>(Stage::SceneObject& object, const Network::Data::RoleData& record,
                                           const DecoBotLook& look)>
        Create;
    std::function<void(IObject& bot, const Network::Data::RoleData& record)> AfterPlaced;
};

// The leader's camera: the game camera follows the leader; on the first map of a session it also
// takes the starting rotation and view position.
class ILeaderCamera
{
public:
    virtual ~ILeaderCamera() = default;
    virtual void FollowTarget(Stage::SceneObject& leader) = 0;
    // Resets the camera object's own rotation and sets CameraRotation and CameraViewPosition.
    virtual void ResetView(Stage::Vector3 cameraRotation, Stage::Vector3 cameraViewPosition) = 0;
};

// The creators of the kinds made elsewhere in the world, filled by their own parts when they start (a
// client-state store, emptied with ClientState::ResetAll). A kind left empty is not spawned: the
// spawner logs it and drops the record's object.
struct SpawnKinds
{
    SpawnCreator<Network::Data::GC_MonsterData> Monster;
    SpawnCreator<Network::Data::GC_NPCData> NPC;
    SpawnCreator<Network::Data::GC_MovingNPCData> MovingNPC;
    SpawnCreator<Network::Data::PetDataMini> Pet;
    SpawnCreator<Network::Data::GC_WildPetData> WildPet;
    SpawnCreator<Network::Data::GC_MarkData> Mark;
    SpawnCreator<Network::Data::GC_PuppetData> Puppet;
    DecoBotCreator DecoBot;
    SpawnCreator<Network::Data::GC_GrowPointData> GrowPoint;
    SpawnCreator<Network::Data::GC_ItemPackData> ItemPack;
    // Gets the portal effect object the spawner made and named.
    SpawnCreator<Network::Data::GC_PortalData> Portal;
    SpawnCreator<Network::Data::GC_TrapData> Trap;
    std::shared_ptr<ILeaderCamera> Camera;

    static SpawnKinds& Get();
};

} // namespace Brannock::Game::Objects
