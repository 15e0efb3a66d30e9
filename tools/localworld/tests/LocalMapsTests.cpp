// The local world's maps against the sample's own content: the objects it sends are those of each map's data
// lists, its portal transfers those of Config/AutoPath.xml, its NPCs' templates standing models with bodies,
// and every object it sends can be reached on the map's walk grid with the barriers it opens.
#include "tools/localworld/LocalMaps.h"

#include <gtest/gtest.h>
#include <pugixml.hpp>

#include <filesystem>
#include <fstream>
#include <queue>
#include <set>
#include <string>
#include <vector>

namespace
{

using LocalWorld::MapObject;
namespace fs = std::filesystem;

// The build defines the folder; the tests read every expected value from the files under it.
const fs::path Sample = CLIENT_SAMPLE_SOURCE_DIR;

// A failed load is reported but does not end the test: the caller goes on with whatever was
// parsed. Nodes point into the document, so callers keep it in a named variable for as long as
// they use them.
pugi::xml_document Read(const fs::path& path)
{
    pugi::xml_document document;
    EXPECT_TRUE(document.load_file(path.c_str())) << path;
    return document;
}

// Keeps the order of the map's own list, which the tests rely on when they compare index by index
// with the XML.
std::vector<MapObject> OfKind(const LocalWorld::LocalMap& map, MapObject::Kind kind)
{
    std::vector<MapObject> objects;
    for (const MapObject& object : map.Objects)
    {
        if (object.ObjectKind == kind)
        {
            objects.push_back(object);
        }
    }
    return objects;
}

std::string MapName(int mapID)
{
    const auto maps = Read(Sample / "Config/Maps/Maps.xml");
    const auto map = maps.child("Maps").find_child_by_attribute("Map", "ID", std::to_string(mapID).c_str());
    // An id the map list does not know gives this fixed Vietnamese text, so a portal to such a map
    // is expected to carry it as its name.
    return map ? map.attribute("Name").as_string() : "Bản đồ không xác định";
}

TEST(LocalMapsTest, EveryMapOfTheSampleIsOneOfTheLocalWorldsWithItsDataOrWithout)
{
    const auto maps = Read(Sample / "Config/Maps/Maps.xml");
    std::set<int> ids;
    for (const auto map : maps.child("Maps").children("Map"))
    {
        const int id = map.attribute("ID").as_int();
        ids.insert(id);
        const auto* local = LocalWorld::FindMap(id);
        // Fatal, because the pointer is used right after. It ends the whole test, not just this
        // round of the loop.
        ASSERT_NE(local, nullptr) << id;
        EXPECT_EQ(local->Name, map.attribute("Name").as_string());
        EXPECT_EQ(local->ResName, map.attribute("ResName").as_string());
        EXPECT_EQ(local->HasData, fs::exists(Sample / "Maps" / local->ResName / "Data")) << local->ResName;
    }
    // The loop showed that each map of the sample is known here; equal counts then rule out
    // additional local maps. The set counts a repeated id once.
    EXPECT_EQ(ids.size(), LocalWorld::Maps().size());
}

TEST(LocalMapsTest, EachMapSendsTheObjectsOfItsDataLists)
{
    for (const auto& map : LocalWorld::Maps())
    {
        if (!map.HasData)
        {
            // A map without a data folder has no lists to compare with, so it must send nothing.
            EXPECT_TRUE(map.Objects.empty()) << map.ResName;
            continue;
        }
        SCOPED_TRACE(map.ResName);
        const fs::path data = Sample / "Maps" / map.ResName / "Data";
        const auto npcs = OfKind(map, MapObject::Kind::Npc);
        const auto npcList = Read(data / "NPCs.xml");
        // Counts along the XML while indexing the local objects, so the order must agree as well
        // as the values.
        std::size_t i = 0;
        for (const auto npc : npcList.child("NPCs").children("NPC"))
        {
            // Stops before reading past the end when the sample lists more NPCs than the map
            // sends.
            ASSERT_LT(i, npcs.size());
            EXPECT_EQ(npcs[i].TemplateID, npc.attribute("ResID").as_int());
            EXPECT_EQ(npcs[i].Name, npc.attribute("Name").as_string());
            EXPECT_EQ(npcs[i].MinimapName, npc.attribute("MinimapName").as_string());
            EXPECT_EQ(npcs[i].X, npc.attribute("PosX").as_int());
            EXPECT_EQ(npcs[i].Y, npc.attribute("PosY").as_int());
            ++i;
        }
        // Catches the opposite case: the map sends more NPCs than the sample lists.
        EXPECT_EQ(i, npcs.size());

        const auto monsters = OfKind(map, MapObject::Kind::Monster);
        const auto monsterList = Read(data / "Monsters.xml");
        i = 0;
        for (const auto monster : monsterList.child("Monsters").children("Monster"))
        {
            ASSERT_LT(i, monsters.size());
            EXPECT_EQ(monsters[i].TemplateID, monster.attribute("TemplateID").as_int());
            EXPECT_EQ(monsters[i].X, monster.attribute("PosX").as_int());
            EXPECT_EQ(monsters[i].Y, monster.attribute("PosY").as_int());
            ++i;
        }
        EXPECT_EQ(i, monsters.size());

        const auto portals = OfKind(map, MapObject::Kind::Portal);
        const auto portalList = Read(data / "Portals.xml");
        i = 0;
        for (const auto portal : portalList.child("Portals").children("Portal"))
        {
            ASSERT_LT(i, portals.size());
            const int to = portal.attribute("ToMapID").as_int();
            // For a portal the template id is the id of the map it leads to; MapName turns the
            // same id into the expected name.
            EXPECT_EQ(portals[i].TemplateID, to);
            EXPECT_EQ(portals[i].Name, MapName(to)) << "a portal carries the name of the map it leads to";
            EXPECT_EQ(portals[i].X, portal.attribute("PosX").as_int());
            EXPECT_EQ(portals[i].Y, portal.attribute("PosY").as_int());
            ++i;
        }
        EXPECT_EQ(i, portals.size());
    }
}

TEST(LocalMapsTest, ObjectIdsAreOneEach)
{
    // Declared outside the map loop, so an id may not come back on another map either.
    std::set<int> ids;
    for (const auto& map : LocalWorld::Maps())
    {
        for (const MapObject& object : map.Objects)
        {
            EXPECT_TRUE(ids.insert(object.ID).second) << object.ID;
        }
    }
}

TEST(LocalMapsTest, PortalTransfersAreThoseOfAutoPathAndTheirPortalsStandAtTheirPoints)
{
    const auto autoPath = Read(Sample / "Config/AutoPath.xml");
    std::vector<LocalWorld::PortalEdge> edges;
    for (const auto portal : autoPath.child("AutoPath").children("Portal"))
    {
        // Six plain integers in the order of the struct's members: two swapped values would still
        // compile and show up only as failed comparisons.
        edges.push_back({portal.attribute("FromMapID").as_int(), portal.attribute("ToMapID").as_int(),
                         portal.attribute("FromPosX").as_int(), portal.attribute("FromPosY").as_int(),
                         portal.attribute("ToPosX").as_int(), portal.attribute("ToPosY").as_int()});
    }
    // A reference, not a copy: the check at the end compares addresses, and PortalAt has to return
    // an element of this very list.
    const auto& local = LocalWorld::PortalEdges();
    // Fatal, because the loop indexes both lists with the same i.
    ASSERT_EQ(local.size(), edges.size());
    for (std::size_t i = 0; i < edges.size(); ++i)
    {
        EXPECT_EQ(local[i].FromMapID, edges[i].FromMapID);
        EXPECT_EQ(local[i].ToMapID, edges[i].ToMapID);
        EXPECT_EQ(local[i].FromX, edges[i].FromX);
        EXPECT_EQ(local[i].FromY, edges[i].FromY);
        EXPECT_EQ(local[i].ToX, edges[i].ToX);
        EXPECT_EQ(local[i].ToY, edges[i].ToY);
        const auto* from = LocalWorld::FindMap(edges[i].FromMapID);
        // A transfer may start on a map that the local world lacks or has no data for; there is no
        // portal object to look for then.
        if (from == nullptr || !from->HasData)
        {
            continue;
        }
        bool shown = false;
        for (const MapObject& portal : OfKind(*from, MapObject::Kind::Portal))
        {
            // One portal has to meet all three conditions at once: the exact point in x and y, and
            // the right destination.
            shown = shown ||
                    (portal.X == edges[i].FromX && portal.Y == edges[i].FromY && portal.TemplateID == edges[i].ToMapID);
        }
        EXPECT_TRUE(shown) << "a portal object stands at the transfer point " << edges[i].FromX << ","
                           << edges[i].FromY;
    }
    // The reach of a transfer's point.
    EXPECT_EQ(LocalWorld::PortalAt(1, 900 + 32, 480), &local[0]);
    // The first transfer starts at 900,480 on map 1. A distance of 32 units along x still finds
    // it, 33 does not.
    EXPECT_EQ(LocalWorld::PortalAt(1, 900 + 33, 480), nullptr);
    EXPECT_EQ(LocalWorld::PortalAt(2, 900, 480), nullptr) << "another map's point";
}

TEST(LocalMapsTest, NpcsHaveTemplatesOfTheirOwnOnStandingModelsWithBodies)
{
    const auto templates = Read(Sample / "Config/Creatures/NPCs.xml");
    for (const auto& map : LocalWorld::Maps())
    {
        for (const MapObject& npc : OfKind(map, MapObject::Kind::Npc))
        {
            SCOPED_TRACE(npc.Name);
            // Counts all matches instead of stopping at the first, so that a template id used
            // twice fails too.
            int found = 0;
            std::string model;
            for (const auto entry : templates.child("NPCs").children("NPC"))
            {
                if (entry.attribute("ID").as_int() == npc.TemplateID)
                {
                    ++found;
                    model = entry.attribute("ResName").as_string();
                    EXPECT_EQ(npc.Name, entry.attribute("Name").as_string());
                }
            }
            // Fatal, because without a template the model name is empty and the paths below would
            // lead nowhere.
            ASSERT_EQ(found, 1);
            const fs::path folder = Sample / "Models/Monsters" / (model + ".native3d");
            const auto prefab = Read(folder / (model + ".prefab.xml"));
            // Searches at any depth, since the renderer may sit on a child object of the prefab.
            const auto body = prefab.select_node("//Component[@type='SkinnedMeshRenderer']");
            EXPECT_TRUE(body) << model << " has a body, which gives its view a collider";
            EXPECT_TRUE(fs::exists(folder / "Action_NormalStand.anim.xml"));
            EXPECT_FALSE(fs::exists(folder / "Action_Run.anim.xml")) << "a standing NPC";
        }
    }
}

// A map's walk grid as the client reads it: blocked cells, barrier labels, and the last column and row
// outside.
class WalkGrid
{
public:
    // The labels given are the barriers that count as open; an empty list shuts them all. Both
    // grids are read anew for each object made.
    WalkGrid(const fs::path& data, const std::vector<std::uint8_t>& open)
        : m_Obstructions(ReadGrid(data / "Obs.grid.txt")), m_Labels(ReadGrid(data / "DynamicObs.grid.txt")),
          m_Open(open.begin(), open.end())
    {
    }

    [[nodiscard]] bool CanEnter(int cx, int cy) const
    {
        // The width is that of the first row. A file that could not be read gives no rows, hence
        // height 0, and no cell can then be entered.
        const int height = static_cast<int>(m_Obstructions.size());
        const int width = height == 0 ? 0 : static_cast<int>(m_Obstructions[0].size());
        // The bounds come first because the last test indexes the grid. In a grid 10 cells wide,
        // columns 0 to 8 can be entered and column 9 counts as outside.
        if (cx < 0 || cy < 0 || cx >= width - 1 || cy >= height - 1 || m_Obstructions[cy][cx] == 1)
        {
            return false;
        }
        // The label grid may have fewer rows than the obstruction grid; cells below its end count
        // as having no barrier.
        const int label = cy < static_cast<int>(m_Labels.size()) ? m_Labels[cy][cx] : 0;
        return label == 0 || m_Open.contains(static_cast<std::uint8_t>(label));
    }

    // The cells reachable from the cell of the point, diagonals included.
    [[nodiscard]] std::set<std::pair<int, int>> ReachableFrom(int x, int y) const
    {
        std::set<std::pair<int, int>> seen;
        std::queue<std::pair<int, int>> next;
        // A cell is 32 units wide, so the point 100,200 lies in cell 3,6. If that cell cannot be
        // entered, the result is empty.
        if (CanEnter(x / 32, y / 32))
        {
            next.emplace(x / 32, y / 32);
            seen.emplace(x / 32, y / 32);
        }
        // A breadth-first flood. Cells are marked as seen when they are queued, not when they are
        // taken out, so each is queued once and the loop ends.
        while (!next.empty())
        {
            const auto [cx, cy] = next.front();
            next.pop();
            for (int dx = -1; dx <= 1; ++dx)
            {
                for (int dy = -1; dy <= 1; ++dy)
                {
                    // CanEnter is asked first so that blocked cells never get into the result. The
                    // step 0,0 does no harm, as the cell is already seen. A diagonal step does not
                    // look at the two cells beside it.
                    if (CanEnter(cx + dx, cy + dy) && seen.emplace(cx + dx, cy + dy).second)
                    {
                        next.emplace(cx + dx, cy + dy);
                    }
                }
            }
        }
        return seen;
    }

private:
    // Turns each text line into a row of numbers. A file that cannot be opened gives an empty grid
    // without an error of its own; the arrival check of the last test then fails.
    static std::vector<std::vector<int>> ReadGrid(const fs::path& path)
    {
        std::ifstream in(path);
        std::vector<std::vector<int>> rows;
        for (std::string line; std::getline(in, line);)
        {
            // Empty lines and lines that start with a semicolon are not rows and must not shift
            // the row numbers.
            if (line.empty() || line.front() == ';')
            {
                continue;
            }
            std::vector<int> row;
            for (const char c : line)
            {
                // A hash is 1, a digit its own value and any other character 0: "#.3" becomes 1,
                // 0, 3. The same reading serves both grids, so a barrier label is a single digit.
                row.push_back(c == '#' ? 1 : (c >= '0' && c <= '9' ? c - '0' : 0));
            }
            rows.push_back(row);
        }
        return rows;
    }

    std::vector<std::vector<int>> m_Obstructions;
    std::vector<std::vector<int>> m_Labels;
    std::set<std::uint8_t> m_Open;
};

// True when some reachable cell's middle lies within 32 units of the point.
bool Reaches(const std::set<std::pair<int, int>>& cells, int x, int y)
{
    for (const auto& [cx, cy] : cells)
    {
        // The middle of cell 3,6 is 112,208. For the point 100,200 that gives 12 and 8, and 144 +
        // 64 = 208 is below 1024, so the point is reached.
        const double dx = cx * 32 + 16 - x;
        const double dy = cy * 32 + 16 - y;
        if (dx * dx + dy * dy <= 32.0 * 32.0)
        {
            return true;
        }
    }
    return false;
}

TEST(LocalMapsTest, EveryObjectSentCanBeReachedWithTheOpenBarriersAndNotWithout)
{
    // Where the leader comes onto each map: the local world's roles stand at (100, 200) of XiangYang; the
    // portal transfers land on the others.
    std::vector<std::pair<int, std::pair<int, int>>> arrivals{{1, {100, 200}}};
    for (const auto& edge : LocalWorld::PortalEdges())
    {
        // A map with several incoming transfers appears several times, and its objects must be
        // reachable from each arrival point on its own.
        arrivals.push_back({edge.ToMapID, {edge.ToX, edge.ToY}});
    }
    for (const auto& [mapID, at] : arrivals)
    {
        const auto* map = LocalWorld::FindMap(mapID);
        ASSERT_NE(map, nullptr);
        if (!map->HasData)
        {
            continue;
        }
        SCOPED_TRACE(map->ResName + " from " + std::to_string(at.first) + "," + std::to_string(at.second));
        const fs::path data = Sample / "Maps" / map->ResName / "Data";
        // The same grid is flooded twice from the same point, once with the map's open labels and
        // once with all barriers shut, so any difference comes from the barriers alone.
        const auto open = WalkGrid(data, map->OpenLabels).ReachableFrom(at.first, at.second);
        const auto shut = WalkGrid(data, {}).ReachableFrom(at.first, at.second);
        // Fatal, because with an empty set each object below would be reported as unreachable and
        // hide the real cause.
        ASSERT_FALSE(open.empty()) << "the arrival point is walkable";
        bool someBehindTheBarrier = false;
        for (const MapObject& object : map->Objects)
        {
            EXPECT_TRUE(Reaches(open, object.X, object.Y)) << object.Name << " at " << object.X << "," << object.Y;
            // Stays true once one object has been found that the shut grid does not reach.
            someBehindTheBarrier = someBehindTheBarrier || !Reaches(shut, object.X, object.Y);
        }
        // Fails for a map whose open labels make no difference to its objects, and also for a map
        // with data but no objects.
        EXPECT_TRUE(someBehindTheBarrier) << "the open barrier is what leads to part of the map";
    }
}

} // namespace
