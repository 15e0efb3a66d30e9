#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace Brannock::Game::Objects
{

// The placement lists of a map (for the local map and the scripts), in document order.
struct LocalMapComponentData
{
    struct NPCData
    {
        std::int32_t ResID = 0;
        std::string Name;
        std::string MinimapName;
        std::int32_t PosX = 0;
        std::int32_t PosY = 0;
        bool VisibleOnMinimap = false;
    };
    // A monster spawn or a gather point; the name comes from its template.
    struct PlacedData
    {
        std::int32_t ResID = 0;
        std::string Name;
        std::int32_t PosX = 0;
        std::int32_t PosY = 0;
        bool VisibleOnMinimap = false;
    };
    using MonsterData = PlacedData;
    using GrowPointData = PlacedData;
    struct ZoneData
    {
        std::string Name;
        std::int32_t PosX = 0;
        std::int32_t PosY = 0;
    };
    // A portal, named after the map it leads to.
    using PortalData = ZoneData;

    std::vector<NPCData> NPCs;
    std::vector<MonsterData> Monsters;
    std::vector<GrowPointData> GrowPoints;
    std::vector<ZoneData> Zones;
    std::vector<PortalData> Portals;

    // Empties the NPC, monster, gather-point and zone lists.
    void Clear()
    {
        NPCs.clear();
        Monsters.clear();
        GrowPoints.clear();
        Zones.clear();
    }
};

} // namespace Brannock::Game::Objects
