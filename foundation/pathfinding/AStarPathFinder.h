#pragma once

#include "foundation/pathfinding/ByteGrid.h"
#include "foundation/pathfinding/PriorityQueue.h"
#include "stage/math/Vector2Int.h"

#include <array>
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace Brannock::Engine::Utilities::Algorithms
{

// A* over a walk grid of one byte per cell: 1 blocks, any other value is passable and is the cost
// of entering the cell. The estimate is twice the Manhattan distance. Paths come back thinned to
// the cells where the straight line of sight breaks.
class AStarPathFinder
{
public:
    static constexpr std::uint8_t OpenNodeValue = 1;
    static constexpr std::uint8_t CloseNodeValue = 2;

    // The state of one cell after a search.
    struct PathFinderNode
    {
        std::int32_t F = 0;
        std::int32_t G = 0;
        std::uint16_t PX = 0;
        std::uint16_t PY = 0;
        std::uint8_t Status = 0;

        std::string ToString() const;
    };

    // Throws std::invalid_argument "Grid cannot be null" or "Invalid grid, size in X and Y must be
    // power of 2".
    explicit AStarPathFinder(std::shared_ptr<const ByteGrid> grid);

    bool Diagonals() const { return m_Diagonals; }
    void SetDiagonals(bool diagonals);
    int SearchLimit() const { return m_SearchLimit; }
    void SetSearchLimit(int searchLimit) { m_SearchLimit = searchLimit; }

    // Dynamic-obstacle labels per cell (0 = none); a labelled cell can be entered only while its
    // label is open. Absent: labels play no part. The grid must have the walk grid's sizes.
    const std::shared_ptr<const ByteGrid>& DynamicObs() const { return m_DynObs; }
    void SetDynamicObs(std::shared_ptr<const ByteGrid> dynamicObs);
    // The open labels. Absent: no label is open.
    const std::optional<std::vector<std::uint8_t>>& OpenedDynamicObsLabels() const { return m_OpenedDynObsLabels; }
    void SetOpenedDynamicObsLabels(std::optional<std::vector<std::uint8_t>> labels);

    int GridWidth() const { return m_GridWidth; }
    int GridHeight() const { return m_GridHeight; }

    // The thinned path from start to end, both included, or none when the open list runs dry, the
    // expansion limit is passed, or a cell lies outside the grid.
    std::optional<std::vector<Stage::Vector2Int>> FindPath(Stage::Vector2Int start, Stage::Vector2Int end);

    bool CanDirectMove(Stage::Vector2Int fromPos, Stage::Vector2Int toPos) const;
    int FindFarthestDirectMovablePoint(const std::vector<Stage::Vector2Int>& points, int index) const;
    std::vector<Stage::Vector2Int> SmoothPath(const std::vector<Stage::Vector2Int>& points) const;

    // A cell's node as the last search left it.
    PathFinderNode Node(int x, int y) const;

private:
    // Node state in eight bytes. A node belongs to the current search only when its state word
    // carries the current generation, so starting a search resets every node without touching the
    // array. F is not kept: it is G plus the estimate (2 for the start cell), and the open list
    // carries it.
    struct Cell
    {
        std::int32_t G;
        std::uint32_t State;
    };

    // An open-list entry keeps a copy of its cell's F, so the heap compares without reaching into
    // the node array. Whenever a cell's F changes, the copies in all its entries change with it, so
    // older duplicates compare by the cell's current F.
    struct OpenEntry
    {
        std::int32_t F;
        std::uint32_t Index;
    };
    struct CompareF
    {
        int operator()(const OpenEntry& a, const OpenEntry& b) const { return a.F > b.F ? 1 : (a.F < b.F ? -1 : 0); }
    };

    static bool Enterable(const std::uint8_t* obstructions, const std::uint8_t* dynamic,
                          const std::array<bool, 256>& enterableLabel, std::size_t index)
    {
        return obstructions[index] != 1 && (dynamic == nullptr || enterableLabel[dynamic[index]]);
    }
    void NextGeneration();
    // Gives the cell's entries waiting in the open list its new F (the first `entries` found).
    [[gnu::noinline]] void Rekey(std::uint32_t index, std::int32_t f, std::uint32_t entries);

    std::shared_ptr<const ByteGrid> m_DynObs;
    std::optional<std::vector<std::uint8_t>> m_OpenedDynObsLabels;
    std::shared_ptr<const ByteGrid> m_Obstructions;
    std::vector<std::array<std::int8_t, 2>> m_Direction;
    PriorityQueue<OpenEntry, CompareF> m_Open;
    bool m_Diagonals = true;
    int m_HEstimate = 2;
    int m_SearchLimit = 20000;
    std::vector<Cell> m_CalcGrid;
    std::array<bool, 256> m_EnterableLabel{}; // label 0 and the open labels
    std::uint16_t m_GridWidth = 0;
    std::uint16_t m_GridHeight = 0;
    int m_WidthShift = 0;
    std::uint32_t m_Generation = 0;
    std::uint32_t m_LastEnd = 0;
    std::mutex m_Lock;
};

} // namespace Brannock::Engine::Utilities::Algorithms
