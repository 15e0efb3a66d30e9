#pragma once

#include "foundation/pathfinding/ByteGrid.h"

#include <cstdint>
#include <memory>
#include <set>
#include <vector>

namespace Brannock::Game::Objects
{

// The walk grids of a map, one byte per 32 x 32 cell, addressed [cx, cy]. The last column and the
// last row count as outside. Open barrier labels are kept in ascending order, the order in which they
// are reported back to the server.
class NodeGridData
{
public:
    using Grid = Engine::Utilities::Algorithms::ByteGrid;

    // 1 = blocked; another value is walkable (and the A* search's extra cost).
    std::shared_ptr<Grid> Obstructions;
    // Cells carrying the same number are connected by walking.
    std::shared_ptr<Grid> Regions;
    // 1 = inside a safe area; null when the map has none.
    std::shared_ptr<Grid> SafeAreas;
    // 0 = no barrier; L = blocked unless label L is open; null when the map has none.
    std::shared_ptr<Grid> DynamicObstructions;

    [[nodiscard]] bool CanEnter(int cx, int cy) const;
    [[nodiscard]] bool InDynamicObs(int cx, int cy) const;
    [[nodiscard]] bool InSafeArea(int cx, int cy) const;
    [[nodiscard]] bool HasPath(int fromX, int fromY, int toX, int toY) const;

    void OpenDynamicObsLabel(std::uint8_t label) { m_OpenDynamicObsLabels.insert(label); }
    void CloseDynamicObsLabel(std::uint8_t label) { m_OpenDynamicObsLabels.erase(label); }
    void ClearDynamicObsLabels() { m_OpenDynamicObsLabels.clear(); }
    // The open labels, ascending.
    [[nodiscard]] std::vector<std::uint8_t> GetOpenDynamicObsLabels() const;

    // Inside the grid: 0 <= c < size - 1 on both axes.
    [[nodiscard]] static bool Inside(const Grid* grid, int cx, int cy);

private:
    [[nodiscard]] bool ClosedBarrier(int cx, int cy) const;

    std::set<std::uint8_t> m_OpenDynamicObsLabels;
};

} // namespace Brannock::Game::Objects
