#pragma once

#include "stage/core/Ref.h"
#include "stage/scene/SceneObject.h"
#include "world/spawn/SpawnRecords.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace Brannock::Game::Objects
{
class GScene;
class IObject;

// Turns one server record into a world object on the current map: destroys any object under the same
// id first, makes the scene object "{name} (ID: {id})", its view component and its logic object, and
// then places it and reports it to the server where its kind does (command 19). The server handlers
// store the record in the session store and then call these. A failure is caught here, logged with the
// kind and the id, and the object is dropped; nothing is thrown back to the caller. Each returns the
// new object, or null when none was made.
class Spawner
{
public:
    Spawner() = delete;

    // The leader from SessionData::RoleData; `mountItemID` is the ridden mount's item id or -1.
    static std::shared_ptr<IObject> LoadLeader(std::int32_t mountItemID);
    // Another player; `firstInit` is true the first time it is seen (it then reports itself), false
    // for a rebuild.
    static std::shared_ptr<IObject> LoadOtherRole(bool firstInit, const Network::Data::RoleData& roleData);
    static std::shared_ptr<IObject> LoadDecoBot(const Network::Data::RoleData& roleData);
    static std::shared_ptr<IObject> LoadMonster(const Network::Data::GC_MonsterData& data);
    static std::shared_ptr<IObject> LoadNPC(const Network::Data::GC_NPCData& data);
    static std::shared_ptr<IObject> LoadMovingNPC(const Network::Data::GC_MovingNPCData& data);
    static std::shared_ptr<IObject> LoadPet(const Network::Data::PetDataMini& data);
    static std::shared_ptr<IObject> LoadWildPet(const Network::Data::GC_WildPetData& data);
    static std::shared_ptr<IObject> LoadMark(const Network::Data::GC_MarkData& data);
    static std::shared_ptr<IObject> LoadPuppet(const Network::Data::GC_PuppetData& data);
    static std::shared_ptr<IObject> LoadGrowPoint(const Network::Data::GC_GrowPointData& data);
    static std::shared_ptr<IObject> LoadItemPack(const Network::Data::GC_ItemPackData& data);
    static std::shared_ptr<IObject> LoadPortal(const Network::Data::GC_PortalData& data);
    static std::shared_ptr<IObject> LoadTrap(const Network::Data::GC_TrapData& data);

    // Destroys the object registered under the id, sprite or static; an older role keeps the record
    // that the server handler has just stored for its replacement.
    static void ReplaceOldObject(std::int32_t id);
    // "{name} (ID: {id})".
    [[nodiscard]] static std::string ObjectName(std::string_view name, std::int32_t id);
    // The mount item of another player or a deco bot: the first item worn on the body in the mount
    // position, riding or not; -1 without one.
    [[nodiscard]] static std::int32_t OtherRoleMountItemID(const Network::Data::RoleData& roleData);

    // Fills the scene's leader seam with LoadLeader and its role seam with the other-role spawner and
    // the role model assembly.
    static void Install();
};

} // namespace Brannock::Game::Objects
