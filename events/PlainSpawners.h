#pragma once

#include "events/EventSeams.h"

namespace Brannock::Game::Network
{

// Stand-ins of the world objects whose own kinds come with their renderers: each record gets a plain
// world object at its position, named after it, registered under its id, that drops its record from the
// session when it leaves (so no record stays without its object). Other players and decoration bots are
// player roles over a view that shows nothing. An object already under the id is replaced; the record
// that replaced its own stays.
class PlainSpawners final : public IObjectSpawners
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
