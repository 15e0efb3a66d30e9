#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace LocalWorld
{

// The maps of the sample as the local world rules them: each map's objects, agreeing with the map's data
// lists (Maps/{ResName}/Data: NPCs, Monsters, Portals), its open barrier labels, and the portal transfers of
// Config/AutoPath.xml.
struct MapObject
{
    enum class Kind
    {
        Monster,
        Npc,
        Portal,
    };
    Kind ObjectKind = Kind::Monster;
    int ID = 0;
    std::string Name;
    // The monster or NPC template; for a portal the map it leads to.
    int TemplateID = 0;
    int X = 0;
    int Y = 0;
    // An NPC's name on the minimap.
    std::string MinimapName;
};

struct LocalMap
{
    int ID = 0;
    std::string Name;
    std::string ResName;
    // False for a map the sample names without its data (no grids, no lists): nobody is moved there.
    bool HasData = false;
    // The barrier labels the server keeps open (the city gate, label 1, on both maps).
    std::vector<std::uint8_t> OpenLabels;
    std::vector<MapObject> Objects;
};

// A portal transfer: standing on the point (FromX, FromY) of map FromMapID takes the leader to (ToX, ToY) of
// map ToMapID.
struct PortalEdge
{
    int FromMapID = 0;
    int ToMapID = 0;
    int FromX = 0;
    int FromY = 0;
    int ToX = 0;
    int ToY = 0;
};

// A portal takes a leader whose walk ends within this many units of its point.
inline constexpr int PortalReach = 32;

[[nodiscard]] const std::vector<LocalMap>& Maps();
// Nothing for an id the sample has no map of.
[[nodiscard]] const LocalMap* FindMap(int mapID);
[[nodiscard]] const std::vector<PortalEdge>& PortalEdges();
// The portal transfer of the map whose point is within PortalReach of (x, y); nothing when none is.
[[nodiscard]] const PortalEdge* PortalAt(int mapID, int x, int y);
// The object of that id on any map, with the map it stands on; nothing for an unknown id.
[[nodiscard]] const MapObject* FindObject(int objectID, int* mapID = nullptr);
// The open labels as the server sends them: decimal labels joined by ':'.
[[nodiscard]] std::string OpenLabelsText(const LocalMap& map);

} // namespace LocalWorld
