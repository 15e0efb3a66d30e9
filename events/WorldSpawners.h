#pragma once

#include "events/EventSeams.h"

namespace Brannock::Game::Network
{

// The world's spawners (Objects::Spawner): each stored record becomes its object on the current map. A kind
// that cannot be spawned (not available yet, or failing; the spawner logs it) gives no object, and its record
// is dropped again, so the session never holds a record without its world object.
class WorldSpawners final : public IObjectSpawners
{
public:
    void LoadOtherRole(bool firstInit, const Data::RoleData& role) override;
    void LoadPet(const Data::PetDataMini& pet) override;
    void LoadNPC(const Data::GC_NPCData& npc) override;
    void LoadMonster(const Data::GC_MonsterData& monster) override;
    void LoadGrowPoint(const Data::GC_GrowPointData& growPoint) override;
    void LoadPortal(const Data::GC_PortalData& portal) override;
    void LoadItemPack(const Data::GC_ItemPackData& itemPack) override;
    void LoadMovingNPC(const Data::GC_MovingNPCData& npc) override;
    void LoadTrap(const Data::GC_TrapData& trap) override;
    void LoadWildPet(const Data::GC_WildPetData& wildPet) override;
    void LoadMark(const Data::GC_MarkData& mark) override;
    void LoadPuppet(const Data::GC_PuppetData& puppet) override;
    void LoadDecoBot(const Data::RoleData& decoBot) override;
};

} // namespace Brannock::Game::Network
