/*
 * Turns session records into world objects and takes back the records for which no object came
 * out. Every method has the same course: it copies the record's id, passes the record to the
 * matching Spawner function and hands the result to KeepIfSpawned with the session map of that
 * kind. The caller is expected to have stored the record first, since nothing here inserts one.
 */
#include "events/WorldSpawners.h"

#include "data/session/SessionData.h"
#include "world/objects/IObject.h"
#include "world/spawn/Spawner.h"

namespace Brannock::Game::Network
{
namespace
{
using Engine::Logic::SessionData;
using Objects::Spawner;

// Drops the record when its object was not made.
template <class Map> void KeepIfSpawned(const std::shared_ptr<Objects::IObject>& object, Map& map, std::int32_t id)
{
    // Erasing an id that is not in the map does nothing, so a record that was never stored does no
    // harm.
    if (!object)
    {
        map.erase(id);
    }
}
} // namespace

// The id is copied before the spawn because the reference may denote the very record in the
// session map. After an erase that reference would dangle, so none of these methods reads it
// again.
void WorldSpawners::LoadOtherRole(bool firstInit, const Data::RoleData& role)
{
    const std::int32_t id = role.RoleID;
    KeepIfSpawned(Spawner::LoadOtherRole(firstInit, role), SessionData::OtherRoles(), id);
}

void WorldSpawners::LoadPet(const Data::PetDataMini& pet)
{
    const std::int32_t id = pet.RoleID;
    KeepIfSpawned(Spawner::LoadPet(pet), SessionData::Pets(), id);
}

void WorldSpawners::LoadNPC(const Data::GC_NPCData& npc)
{
    const std::int32_t id = npc.RoleID;
    KeepIfSpawned(Spawner::LoadNPC(npc), SessionData::NPCs(), id);
}

void WorldSpawners::LoadMonster(const Data::GC_MonsterData& monster)
{
    const std::int32_t id = monster.RoleID;
    KeepIfSpawned(Spawner::LoadMonster(monster), SessionData::Monsters(), id);
}

void WorldSpawners::LoadGrowPoint(const Data::GC_GrowPointData& growPoint)
{
    const std::int32_t id = growPoint.RoleID;
    KeepIfSpawned(Spawner::LoadGrowPoint(growPoint), SessionData::GrowPoints(), id);
}

void WorldSpawners::LoadPortal(const Data::GC_PortalData& portal)
{
    const std::int32_t id = portal.RoleID;
    KeepIfSpawned(Spawner::LoadPortal(portal), SessionData::Portals(), id);
}

void WorldSpawners::LoadItemPack(const Data::GC_ItemPackData& itemPack)
{
    const std::int32_t id = itemPack.RoleID;
    KeepIfSpawned(Spawner::LoadItemPack(itemPack), SessionData::ItemPacks(), id);
}

void WorldSpawners::LoadMovingNPC(const Data::GC_MovingNPCData& npc)
{
    const std::int32_t id = npc.RoleID;
    KeepIfSpawned(Spawner::LoadMovingNPC(npc), SessionData::MovingNPCs(), id);
}

void WorldSpawners::LoadTrap(const Data::GC_TrapData& trap)
{
    const std::int32_t id = trap.RoleID;
    KeepIfSpawned(Spawner::LoadTrap(trap), SessionData::Traps(), id);
}

void WorldSpawners::LoadWildPet(const Data::GC_WildPetData& wildPet)
{
    const std::int32_t id = wildPet.RoleID;
    KeepIfSpawned(Spawner::LoadWildPet(wildPet), SessionData::WildPets(), id);
}

void WorldSpawners::LoadMark(const Data::GC_MarkData& mark)
{
    const std::int32_t id = mark.RoleID;
    KeepIfSpawned(Spawner::LoadMark(mark), SessionData::Marks(), id);
}

void WorldSpawners::LoadPuppet(const Data::GC_PuppetData& puppet)
{
    const std::int32_t id = puppet.RoleID;
    KeepIfSpawned(Spawner::LoadPuppet(puppet), SessionData::Puppets(), id);
}

// Uses the same record type as LoadOtherRole but a map of its own, so a failed spawn here leaves
// OtherRoles alone.
void WorldSpawners::LoadDecoBot(const Data::RoleData& decoBot)
{
    const std::int32_t id = decoBot.RoleID;
    KeepIfSpawned(Spawner::LoadDecoBot(decoBot), SessionData::DecoBots(), id);
}

} // namespace Brannock::Game::Network
