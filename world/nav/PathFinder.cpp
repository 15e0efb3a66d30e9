/*
 * Finds ways on two levels. Between maps, ReadData loads the transfer edges and PrepareData builds
 * routers that give a list of map ids, plus edge groups from which the concrete transfer between
 * two linked maps is picked. Within the current map, points are turned into grid cells, checked
 * against the walk grid and passed to the scene's path search. Until ReadData has run, the routers
 * are null and the route methods return nothing; the grid methods instead depend on a current
 * scene.
 */
#include "world/nav/PathFinder.h"

#include "data/templates/TemplateReader.h"
#include "foundation/bundles/AssetBundleUtils.h"
#include "foundation/extensions/LinqExtensions.h"
#include "foundation/pathfinding/AStarPathFinder.h"
#include "foundation/pathfinding/Bresenham.h"
#include "foundation/pathfinding/Dijkstra.h"
#include "foundation/runtime/ClientState.h"
#include "world/scene/GScene.h"

#include <pugixml.hpp>

#include <algorithm>
#include <array>
#include <cmath>
#include <iterator>
#include <map>
#include <memory>
#include <stdexcept>

namespace Brannock::Game::Logic
{
using Engine::Utilities::AssetBundleUtils;
using Engine::Utilities::ClientState;
using Engine::Utilities::TemplateReader;
using Engine::Utilities::Algorithms::Bresenham;
using Engine::Utilities::Algorithms::Dijkstra;
using Engine::Utilities::Extensions::LinqExtensions;
using Objects::GScene;
using Stage::Vector2Int;

namespace
{
using Edges = std::map<std::int32_t, std::vector<PathFinder::NodeData>>;

// The same edges in two forms for each of three travel modes: grouped by source map, with
// positions, for choosing a transfer, and as routers that know only map ids and weights.
// PrepareData builds both from AutoPath, so they go stale if AutoPath changes without it.
struct RoutingData
{
    PathFinder::AutoPathData AutoPath;
    Edges PortalOnlyEdges;
    Edges CommonEdges;
    Edges TeleportItemEdges;
    std::unique_ptr<Dijkstra> PathFinderWithOnlyPortal;
    std::unique_ptr<Dijkstra> PathFinderWithoutTeleportItem;
    std::unique_ptr<Dijkstra> PathFinderWithTeleportItem;
};

RoutingData& Store()
{
    return ClientState::Store<RoutingData>();
}

// One edge per child element of the given name, in document order. The weight is not read from the
// document; it is the same for every edge of a kind.
std::vector<PathFinder::NodeData> ReadEdges(const pugi::xml_node& root, const char* name, std::int32_t weight)
{
    std::vector<PathFinder::NodeData> edges;
    const auto read = [](const pugi::xml_node& e, const char* attribute)
    { return TemplateReader::Read(e, attribute, TemplateReader::ParseInteger<std::int32_t>); };
    for (const pugi::xml_node& e : root.children(name))
    {
        edges.push_back({read(e, "FromMapID"), read(e, "ToMapID"), read(e, "FromPosX"), read(e, "FromPosY"),
                         read(e, "ToPosX"), read(e, "ToPosY"), weight});
    }
    return edges;
}

// Appends to what is there, so a caller that rebuilds a grouping has to clear it first.
void Group(Edges& grouping, const std::vector<PathFinder::NodeData>& edges)
{
    for (const PathFinder::NodeData& edge : edges)
    {
        grouping[edge.FromMapID].push_back(edge);
    }
}

void AppendRouterEdges(std::vector<Dijkstra::Edge>& out, const std::vector<PathFinder::NodeData>& edges)
{
    for (const PathFinder::NodeData& edge : edges)
    {
        out.push_back({edge.FromMapID, edge.ToMapID, edge.Weight});
    }
}

// A router that has not been built and a route that does not exist look the same to the caller:
// nothing.
std::optional<std::vector<std::int32_t>> Route(const std::unique_ptr<Dijkstra>& router, std::int32_t from,
                                               std::int32_t to)
{
    if (router == nullptr)
    {
        return std::nullopt;
    }
    std::vector<std::int32_t> route = router->FindPath(from, to);
    if (route.empty())
    {
        return std::nullopt;
    }
    return route;
}

float DistanceTo(const PathFinder::NodeData& edge, Stage::Vector2 position)
{
    return std::hypot(static_cast<float>(edge.FromPosX) - position.x, static_cast<float>(edge.FromPosY) - position.y);
}

// The edge whose transfer point is nearest to the position, the earlier on equal distances; nothing
// for no edges.
std::optional<PathFinder::NodeData> Nearest(const std::vector<PathFinder::NodeData>& edges, Stage::Vector2 position)
{
    if (edges.empty())
    {
        return std::nullopt;
    }
    return LinqExtensions::MinBy(edges,
                                 [position](const PathFinder::NodeData& edge) { return DistanceTo(edge, position); });
}

// Considers only edges leading directly from one map to the other. If three of them weigh 2, 1 and
// 1 and start 10, 80 and 30 units away, the first is dropped for its weight and the one 30 away is
// returned.
std::optional<PathFinder::NodeData> Choose(const Edges& grouping, std::int32_t fromMapID, Stage::Vector2 fromPos,
                                           std::int32_t toMapID)
{
    const auto found = grouping.find(fromMapID);
    if (found == grouping.end())
    {
        return std::nullopt;
    }
    std::vector<PathFinder::NodeData> toMap;
    for (const PathFinder::NodeData& edge : found->second)
    {
        if (edge.ToMapID == toMapID)
        {
            toMap.push_back(edge);
        }
    }
    if (toMap.empty())
    {
        return std::nullopt;
    }
    // The smallest weight, then the nearest of those.
    const std::int32_t weight =
        std::ranges::min_element(toMap, {}, [](const PathFinder::NodeData& edge) { return edge.Weight; })->Weight;
    std::erase_if(toMap, [weight](const PathFinder::NodeData& edge) { return edge.Weight != weight; });
    return Nearest(toMap, fromPos);
}

// The walk grid of the current scene, or null.
const Objects::NodeGridData* Grid()
{
    const std::shared_ptr<GScene> scene = GScene::Current();
    return scene == nullptr ? nullptr : scene->NodeGrid.get();
}

bool CanEnter(const Objects::NodeGridData& grid, Vector2Int cell)
{
    return grid.CanEnter(cell.x, cell.y);
}

// Searches outwards in rings, breadth first, and returns the first cell that can be entered. A
// diagonal neighbour counts as one step like a straight one, so the result is nearest in steps,
// not in straight-line distance.
std::optional<Vector2Int> NearestFree(const Objects::NodeGridData& grid, Vector2Int start)
{
    if (CanEnter(grid, start))
    {
        return start;
    }
    // The order settles ties: around a blocked (5, 5), the cell (5, 4) is tried first, then (4,
    // 4), then (4, 5).
    static constexpr std::array<std::array<int, 2>, 8> Offsets{
        {{0, -1}, {-1, -1}, {-1, 0}, {-1, 1}, {0, 1}, {1, 1}, {1, 0}, {1, -1}}};
    std::vector<Vector2Int> queue{start};
    std::vector<Vector2Int> visited{start};
    int blocked = 0;
    for (std::size_t head = 0; head < queue.size(); ++head)
    {
        // Must be a copy, because the push_back below can move the vector's storage and would
        // leave a reference dangling.
        const Vector2Int cell = queue[head];
        for (const auto& offset : Offsets)
        {
            const Vector2Int next{cell.x + offset[0], cell.y + offset[1]};
            if (std::find(visited.begin(), visited.end(), next) != visited.end())
            {
                continue;
            }
            if (CanEnter(grid, next))
            {
                return next;
            }
            // Ends the search when too many cells have failed. Cells outside the grid can't be
            // entered either, so a start far outside would otherwise spread without end. The start
            // cell itself is not counted.
            if (++blocked >= PathFinder::MaxBlockedCells)
            {
                return std::nullopt;
            }
            visited.push_back(next);
            queue.push_back(next);
        }
    }
    return std::nullopt;
}
} // namespace

// Throws when the document is missing, before the stored data is touched, so the earlier routes
// stay usable in that case.
void PathFinder::ReadData(const Engine::Utilities::AssetBundlePtr& bundle)
{
    const Engine::Utilities::XmlDocumentPtr document = AssetBundleUtils::ReadXML(bundle, "AutoPath");
    if (document == nullptr)
    {
        throw std::runtime_error("AutoPath: the document is missing or unreadable");
    }
    const pugi::xml_node root = document->document_element();
    // Collected in a local object and moved into the store in one go, once every list has been
    // read.
    AutoPathData data;
    data.Items = ReadEdges(root, "Item", TeleportItemWeight);
    data.NPCs = ReadEdges(root, "NPC", NPCWeight);
    data.Portals = ReadEdges(root, "Portal", PortalWeight);
    for (const pugi::xml_node& e : root.children("NPCData"))
    {
        data.NPCDatas.push_back({TemplateReader::Read(e, "ID", TemplateReader::ParseInteger<std::int32_t>),
                                 TemplateReader::Text(e, "Name"),
                                 TemplateReader::Read(e, "MapID", TemplateReader::ParseInteger<std::int32_t>)});
    }
    Store().AutoPath = std::move(data);
    // The groupings and routers still describe the previous data until this runs.
    PrepareData();
}

const PathFinder::AutoPathData& PathFinder::Data()
{
    return Store().AutoPath;
}

void PathFinder::PrepareData()
{
    RoutingData& store = Store();
    const AutoPathData& data = store.AutoPath;
    // Group only appends, so without clearing, a second load would keep the old edges beside the
    // new ones.
    store.PortalOnlyEdges.clear();
    store.CommonEdges.clear();
    store.TeleportItemEdges.clear();
    // Each mode adds to the one before: portals alone, then portals and NPCs, then teleport items
    // as well. The router lists below must cover the same kinds, or a route could contain a step
    // for which no transfer is found.
    Group(store.PortalOnlyEdges, data.Portals);
    Group(store.CommonEdges, data.Portals);
    Group(store.CommonEdges, data.NPCs);
    Group(store.TeleportItemEdges, data.Portals);
    Group(store.TeleportItemEdges, data.NPCs);
    Group(store.TeleportItemEdges, data.Items);

    std::vector<Dijkstra::Edge> withoutItems;
    AppendRouterEdges(withoutItems, data.NPCs);
    AppendRouterEdges(withoutItems, data.Portals);
    std::vector<Dijkstra::Edge> portals;
    AppendRouterEdges(portals, data.Portals);
    std::vector<Dijkstra::Edge> withItems;
    AppendRouterEdges(withItems, data.Items);
    withItems.insert(withItems.end(), withoutItems.begin(), withoutItems.end());
    store.PathFinderWithOnlyPortal = std::make_unique<Dijkstra>(&portals);
    store.PathFinderWithoutTeleportItem = std::make_unique<Dijkstra>(&withoutItems);
    store.PathFinderWithTeleportItem = std::make_unique<Dijkstra>(&withItems);
}

// Gives map ids only. For each step of the route, GetPortalOnlyPath supplies the portal to take.
std::optional<std::vector<std::int32_t>> PathFinder::FindPathWithPortalOnly(std::int32_t fromMapCode,
                                                                            std::int32_t toMapCode)
{
    return Route(Store().PathFinderWithOnlyPortal, fromMapCode, toMapCode);
}

std::optional<std::vector<std::int32_t>> PathFinder::FindPathWithoutTeleportItem(std::int32_t fromMapCode,
                                                                                 std::int32_t toMapCode)
{
    return Route(Store().PathFinderWithoutTeleportItem, fromMapCode, toMapCode);
}

std::optional<std::vector<std::int32_t>> PathFinder::FindPathWithTeleportItem(std::int32_t fromMapCode,
                                                                              std::int32_t toMapCode)
{
    return Route(Store().PathFinderWithTeleportItem, fromMapCode, toMapCode);
}

std::optional<PathFinder::NodeData> PathFinder::GetPortalOnlyPath(std::int32_t fromMapID, Stage::Vector2 fromPos,
                                                                  std::int32_t toMapID)
{
    return Choose(Store().PortalOnlyEdges, fromMapID, fromPos, toMapID);
}

// Pairs with FindPathWithoutTeleportItem: portals and NPC transfers are considered, items are not.
std::optional<PathFinder::NodeData> PathFinder::GetCommonPath(std::int32_t fromMapID, Stage::Vector2 fromPos,
                                                              std::int32_t toMapID)
{
    return Choose(Store().CommonEdges, fromMapID, fromPos, toMapID);
}

// Pairs with FindPathWithTeleportItem, the mode that has all three kinds of edge.
std::optional<PathFinder::NodeData> PathFinder::GetPathWithTeleportItem(std::int32_t fromMapID, Stage::Vector2 fromPos,
                                                                        std::int32_t toMapID)
{
    return Choose(Store().TeleportItemEdges, fromMapID, fromPos, toMapID);
}

std::optional<PathFinder::NodeData> PathFinder::GetNearestTeleportLocation(std::int32_t mapID, Stage::Vector2 destPos)
{
    std::vector<NodeData> toMap;
    std::ranges::copy_if(Store().AutoPath.Items, std::back_inserter(toMap),
                         [mapID](const NodeData& edge) { return edge.ToMapID == mapID; });
    return Nearest(toMap, destPos);
}

std::string PathFinder::GetNPCName(std::int32_t mapID, std::int32_t resID)
{
    for (const AutoPathData::NPCData& npc : Store().AutoPath.NPCDatas)
    {
        // Both ids have to match, so the same NPC id on another map is not taken. The first match
        // wins.
        if (npc.MapID == mapID && npc.ID == resID)
        {
            return npc.Name;
        }
    }
    return {};
}

// Returns the world points to walk through, without the walker's own cell and ending at the goal.
// A result always holds at least one point; every failure, including a start and an end in the
// same cell, gives nothing.
std::optional<PathFinder::Points> PathFinder::FindPath(Vector2Int fromPos, Vector2Int toPos)
{
    const std::shared_ptr<GScene> scene = GScene::Current();
    if (scene == nullptr || scene->PathFinder == nullptr || scene->NodeGrid == nullptr)
    {
        return std::nullopt;
    }
    const Objects::NodeGridData& grid = *scene->NodeGrid;
    const Vector2Int s0 = GScene::WorldToGridPosition(fromPos);
    const Vector2Int e0 = GScene::WorldToGridPosition(toPos);
    // A walker standing in a blocked cell starts from the nearest free one instead of failing.
    const std::optional<Vector2Int> s = NearestFree(grid, s0);
    if (!s)
    {
        return std::nullopt;
    }
    const std::optional<Vector2Int> e = NearestFree(grid, e0);
    // Comparing region numbers is cheap and rules out unconnected cells before the full search
    // starts.
    if (!e || !grid.HasPath(s->x, s->y, e->x, e->y) || *s == *e)
    {
        return std::nullopt;
    }
    // Handed over before every search, because barriers may have opened or closed since the last
    // one.
    scene->PathFinder->SetDynamicObs(grid.DynamicObstructions);
    scene->PathFinder->SetOpenedDynamicObsLabels(grid.GetOpenDynamicObsLabels());
    std::optional<Points> cells = scene->PathFinder->FindPath(*s, *e);
    if (!cells)
    {
        return std::nullopt;
    }
    // The walker is already in this cell, and keeping it could send it back to the cell's own
    // point first. If the start was blocked, the first cell is a different one and stays, leading
    // the walker out.
    if (!cells->empty() && cells->front() == s0)
    {
        cells->erase(cells->begin());
    }
    // The goal cell gives way to the exact end point added below. For cells (3, 3), (4, 3), (5, 3)
    // with the walker in the first and the goal in the last, the result is the point of (4, 3)
    // followed by toPos.
    if (!cells->empty() && cells->back() == e0)
    {
        cells->pop_back();
    }
    Points points;
    points.reserve(cells->size() + 1);
    for (const Vector2Int cell : *cells)
    {
        points.push_back(GScene::GridToWorldPosition(cell));
    }
    // A goal in a blocked cell can't be walked to, so the path ends at the free cell found near
    // it.
    points.push_back(CanEnter(grid, e0) ? toPos : GScene::GridToWorldPosition(*e));
    return points;
}

// Compares regions without searching, so a closed barrier on the way does not make this false.
bool PathFinder::HasPath(Vector2Int fromPos, Vector2Int toPos)
{
    return HasPathByGrid(GScene::WorldToGridPosition(fromPos), GScene::WorldToGridPosition(toPos));
}

bool PathFinder::HasPathByGrid(Vector2Int fromGridPos, Vector2Int toGridPos)
{
    const Objects::NodeGridData* grid = Grid();
    return grid != nullptr && grid->HasPath(fromGridPos.x, fromGridPos.y, toGridPos.x, toGridPos.y);
}

// True when each cell on the straight line between the two points can be entered.
bool PathFinder::CanDirectMove(Vector2Int fromPos, Vector2Int toPos)
{
    const Objects::NodeGridData* grid = Grid();
    if (grid == nullptr)
    {
        return false;
    }
    const Vector2Int from = GScene::WorldToGridPosition(fromPos);
    const Vector2Int to = GScene::WorldToGridPosition(toPos);
    // Two points in one cell count as directly reachable without a look at whether that cell is
    // blocked.
    if (from == to)
    {
        return true;
    }
    for (const Vector2Int cell : Bresenham(from, to).Execute())
    {
        if (!CanEnter(*grid, cell))
        {
            return false;
        }
    }
    return true;
}

// Follows the line and stops at the first blocked cell, so nothing behind an obstacle is returned.
// The result is the grid point of the last free cell, not toPos itself, even when the whole line
// is free.
Vector2Int PathFinder::GetLinearFarthestNoObsPoint(Vector2Int fromPos, Vector2Int toPos)
{
    const Objects::NodeGridData* grid = Grid();
    const Vector2Int from = GScene::WorldToGridPosition(fromPos);
    const Vector2Int to = GScene::WorldToGridPosition(toPos);
    if (grid == nullptr || from == to)
    {
        return fromPos;
    }
    std::optional<Vector2Int> last;
    for (const Vector2Int cell : Bresenham(from, to).Execute())
    {
        if (!CanEnter(*grid, cell))
        {
            break;
        }
        last = cell;
    }
    // Without progress past the start cell the exact input comes back, so the caller is not
    // shifted to the cell's own point.
    if (!last || *last == from)
    {
        return fromPos;
    }
    return GScene::GridToWorldPosition(*last);
}

// On failure the point is left equal to the input position. On success it is the point belonging
// to a cell, even if the position was already free.
bool PathFinder::GetRandomNoObsPointAroundPos(Vector2Int pos, Vector2Int& point)
{
    point = pos;
    Vector2Int cell;
    if (!GetRandomNoObsPointAroundGridPos(GScene::WorldToGridPosition(pos), cell))
    {
        return false;
    }
    point = GScene::GridToWorldPosition(cell);
    return true;
}

// A free cell is returned as it is. The search order is fixed, so the same cell on an unchanged
// grid gives the same answer every time.
bool PathFinder::GetRandomNoObsPointAroundGridPos(Vector2Int gridPoint, Vector2Int& point)
{
    point = gridPoint;
    const Objects::NodeGridData* grid = Grid();
    if (grid == nullptr)
    {
        return false;
    }
    const std::optional<Vector2Int> found = NearestFree(*grid, gridPoint);
    if (!found)
    {
        return false;
    }
    point = *found;
    return true;
}

// Stops at the first blocked cell. On a line of cells 0 to 5 with cell 3 blocked, the point is
// cell 2. False means that no cell beyond the start was reached, and the point is then the start.
bool PathFinder::GetFarthestMovablePoint(Vector2Int fromGridPos, Vector2Int toGridPos, Vector2Int& point)
{
    point = fromGridPos;
    const Objects::NodeGridData* grid = Grid();
    if (grid == nullptr)
    {
        return false;
    }
    for (const Vector2Int cell : Bresenham(fromGridPos, toGridPos).Execute())
    {
        if (!CanEnter(*grid, cell))
        {
            break;
        }
        point = cell;
    }
    return point != fromGridPos;
}

// Walks the whole line and keeps the last free cell, even one behind an obstacle: with cells 0 to
// 5 and cell 3 blocked, the point is cell 5. Use GetFarthestMovablePoint where the way there must
// be free too.
bool PathFinder::GetFarthestNoObsPoint(Vector2Int fromGridPos, Vector2Int toGridPos, Vector2Int& point)
{
    // Stays (0, 0) when the method returns false, so the return value has to be checked before the
    // point is used.
    point = {0, 0};
    const Objects::NodeGridData* grid = Grid();
    if (grid == nullptr)
    {
        return false;
    }
    bool found = false;
    for (const Vector2Int cell : Bresenham(fromGridPos, toGridPos).Execute())
    {
        if (CanEnter(*grid, cell))
        {
            point = cell;
            found = true;
        }
    }
    return found;
}

} // namespace Brannock::Game::Logic
