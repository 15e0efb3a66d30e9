#pragma once

// The server records the spawners turn into world objects.

namespace Brannock::Game::Network::Data
{
struct RoleData;
struct GC_MonsterData;
struct GC_NPCData;
struct GC_MovingNPCData;
struct PetDataMini;
struct GC_WildPetData;
struct GC_MarkData;
struct GC_PuppetData;
struct GC_GrowPointData;
struct GC_ItemPackData;
struct GC_PortalData;
struct GC_TrapData;
struct RoleDataMini;
struct GC_DecoBotData;
} // namespace Brannock::Game::Network::Data
