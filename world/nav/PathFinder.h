#pragma once

#include "foundation/bundles/BundleLog.h"
#include "stage/math/Vector2.h"
#include "stage/math/Vector2Int.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace Brannock::Game::Logic
{

// Routing across maps (the transfer points of the "AutoPath" document) and the grid queries of the
// current map (SessionData::Scene). Positions are map units; cells are positions divided by 32
// (floored), turned back into the position of their lower corner.
class PathFinder
{
public:
    struct AutoPathData
    {
        // One transfer, weighted by its kind: 1 for a teleport item, 10 for an NPC, 100 for a portal.
        struct NodeData
        {
            std::int32_t FromMapID = 0;
            std::int32_t ToMapID = 0;
            std::int32_t FromPosX = 0;
            std::int32_t FromPosY = 0;
            std::int32_t ToPosX = 0;
            std::int32_t ToPosY = 0;
            std::int32_t Weight = 0;
        };
        struct NPCData
        {
            std::int32_t ID = 0;
            std::string Name;
            std::int32_t MapID = 0;
        };
        std::vector<NodeData> Items;
        std::vector<NodeData> NPCs;
        std::vector<NodeData> Portals;
        std::vector<NPCData> NPCDatas;
    };
    using NodeData = AutoPathData::NodeData;
    using Points = std::vector<Stage::Vector2Int>;

    static constexpr std::int32_t TeleportItemWeight = 1;
    static constexpr std::int32_t NPCWeight = 10;
    static constexpr std::int32_t PortalWeight = 100;
    // The nearest-free-cell search gives up at the 21st blocked cell it meets.
    static constexpr int MaxBlockedCells = 21;

    PathFinder() = delete;

    // Reads "AutoPath" of the Config bundle; its errors (missing document, bad XML or attributes)
    // reach the caller.
    static void ReadData(const Engine::Utilities::AssetBundlePtr& bundle);
    [[nodiscard]] static const AutoPathData& Data();

    // Map ids from the start map to the target, both included; nothing without a route.
    [[nodiscard]] static std::optional<std::vector<std::int32_t>> FindPathWithPortalOnly(std::int32_t fromMapCode,
                                                                                         std::int32_t toMapCode);
    [[nodiscard]] static std::optional<std::vector<std::int32_t>> FindPathWithoutTeleportItem(std::int32_t fromMapCode,
                                                                                              std::int32_t toMapCode);
    [[nodiscard]] static std::optional<std::vector<std::int32_t>> FindPathWithTeleportItem(std::int32_t fromMapCode,
                                                                                           std::int32_t toMapCode);

    // The transfer to take on the current map: smallest weight, then nearest, ties to the earlier.
    [[nodiscard]] static std::optional<NodeData> GetPortalOnlyPath(std::int32_t fromMapID, Stage::Vector2 fromPos,
                                                                   std::int32_t toMapID);
    [[nodiscard]] static std::optional<NodeData> GetCommonPath(std::int32_t fromMapID, Stage::Vector2 fromPos,
                                                               std::int32_t toMapID);
    [[nodiscard]] static std::optional<NodeData> GetPathWithTeleportItem(std::int32_t fromMapID, Stage::Vector2 fromPos,
                                                                         std::int32_t toMapID);
    [[nodiscard]] static std::optional<NodeData> GetNearestTeleportLocation(std::int32_t mapID, Stage::Vector2 destPos);
    [[nodiscard]] static std::string GetNPCName(std::int32_t mapID, std::int32_t resID);

    // The waypoints of a walk on the current map, or nothing.
    [[nodiscard]] static std::optional<Points> FindPath(Stage::Vector2Int fromPos, Stage::Vector2Int toPos);
    [[nodiscard]] static bool HasPath(Stage::Vector2Int fromPos, Stage::Vector2Int toPos);
    [[nodiscard]] static bool HasPathByGrid(Stage::Vector2Int fromGridPos, Stage::Vector2Int toGridPos);
    [[nodiscard]] static bool CanDirectMove(Stage::Vector2Int fromPos, Stage::Vector2Int toPos);
    [[nodiscard]] static Stage::Vector2Int GetLinearFarthestNoObsPoint(Stage::Vector2Int fromPos,
                                                                       Stage::Vector2Int toPos);
    static bool GetRandomNoObsPointAroundPos(Stage::Vector2Int pos, Stage::Vector2Int& point);
    // The nearest free cell around a cell, breadth first in a fixed neighbour order.
    static bool GetRandomNoObsPointAroundGridPos(Stage::Vector2Int gridPoint, Stage::Vector2Int& point);
    static bool GetFarthestMovablePoint(Stage::Vector2Int fromGridPos, Stage::Vector2Int toGridPos,
                                        Stage::Vector2Int& point);
    static bool GetFarthestNoObsPoint(Stage::Vector2Int fromGridPos, Stage::Vector2Int toGridPos,
                                      Stage::Vector2Int& point);

private:
    static void PrepareData();
};

} // namespace Brannock::Game::Logic
