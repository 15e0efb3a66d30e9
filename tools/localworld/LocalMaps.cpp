/*
 * Holds the fixed tables of maps, their objects and the portal transfers, and looks things up in
 * them by linear search. The tables are built on first use and never change, so the pointers and
 * references handed out stay valid until the program exits and need no lock.
 */
#include "tools/localworld/LocalMaps.h"

namespace LocalWorld
{

namespace
{
using Kind = MapObject::Kind;

// The names of the maps (Config/Maps/Maps.xml), which portals carry as their names; a portal to an id
// without a map carries the client's name for an unknown map.
constexpr const char* XiangYangName = "Thành Tương Dương";
constexpr const char* BambooForestName = "Rừng Trúc";
constexpr const char* FactionHallName = "Bang hội";
constexpr const char* UnknownMapName = "Bản đồ không xác định";
// The grey wolf's template (Config/Creatures/Monsters.xml) and the NPC templates of XiangYang's NPCs.
constexpr int WolfTemplate = 2001;
constexpr int MerchantTemplate = 101;
constexpr int CoachmanTemplate = 102;

// For portals the number after the name is the destination map, not a template: 4001 leads to map
// 2, and 4002 to 99, for which FindMap returns null.
std::vector<LocalMap> MakeMaps()
{
    return {
        {1,
         XiangYangName,
         "XiangYang",
         true,
         {1},
         {
             {Kind::Monster, 2001, "Sói Xám", WolfTemplate, 140, 240, ""},
             {Kind::Monster, 2002, "Sói Đen", WolfTemplate, 500, 200, ""},
             {Kind::Npc, 3001, "Lão Trương", MerchantTemplate, 180, 380, "Thương nhân"},
             {Kind::Npc, 3002, "Xa Phu", CoachmanTemplate, 320, 96, "Xa phu"},
             {Kind::Portal, 4001, BambooForestName, 2, 900, 480, ""},
             {Kind::Portal, 4002, UnknownMapName, 99, 64, 900, ""},
         }},
        {2,
         BambooForestName,
         "BambooForest",
         true,
         {1},
         {
             {Kind::Monster, 2003, "Sói Rừng", WolfTemplate, 600, 400, ""},
             {Kind::Portal, 4003, XiangYangName, 1, 64, 480, ""},
             {Kind::Portal, 4004, FactionHallName, 3, 500, 900, ""},
         }},
        {3, FactionHallName, "FactionHall", false, {}, {}},
    };
}
} // namespace

const std::vector<LocalMap>& Maps()
{
    static const std::vector<LocalMap> s_Maps = MakeMaps();
    return s_Maps;
}

const LocalMap* FindMap(int mapID)
{
    for (const LocalMap& map : Maps())
    {
        if (map.ID == mapID)
        {
            return &map;
        }
    }
    return nullptr;
}

const std::vector<PortalEdge>& PortalEdges()
{
    // Each arrival point lies on the portal leading back or 20 units from it, so PortalAt called
    // with an arrival point finds the way back.
    static const std::vector<PortalEdge> s_Edges{
        {1, 2, 900, 480, 64, 480},
        {2, 1, 64, 480, 880, 480},
        {2, 3, 500, 900, 300, 64},
        {3, 2, 300, 64, 500, 880},
    };
    return s_Edges;
}

const PortalEdge* PortalAt(int mapID, int x, int y)
{
    for (const PortalEdge& edge : PortalEdges())
    {
        const long long dx = edge.FromX - x;
        const long long dy = edge.FromY - y;
        // Squared distances avoid a root, and the limit itself counts. From (920, 500) the portal
        // at (900, 480) gives 400 + 400 = 800, within 32 * 32 = 1024; from (925, 505) it gives
        // 1250 and misses.
        if (edge.FromMapID == mapID && dx * dx + dy * dy <= static_cast<long long>(PortalReach) * PortalReach)
        {
            return &edge;
        }
    }
    return nullptr;
}

// Object ids must be unique across all maps, since the first match wins. On a miss mapID is left
// as the caller set it.
const MapObject* FindObject(int objectID, int* mapID)
{
    for (const LocalMap& map : Maps())
    {
        for (const MapObject& object : map.Objects)
        {
            if (object.ID == objectID)
            {
                if (mapID != nullptr)
                {
                    *mapID = map.ID;
                }
                return &object;
            }
        }
    }
    return nullptr;
}

std::string OpenLabelsText(const LocalMap& map)
{
    std::string text;
    for (const std::uint8_t label : map.OpenLabels)
    {
        // to_string promotes the 8-bit label to int, so digits are written, not a character.
        // Labels 1 and 3 give "1:3"; no labels give an empty text.
        text += (text.empty() ? "" : ":") + std::to_string(label);
    }
    return text;
}

} // namespace LocalWorld
