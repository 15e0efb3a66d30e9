/*
 * Searches a byte grid for a route and thins it to the points where a straight walk is blocked.
 * FindPath locks, starts a new generation, expands cells from the open list, then follows the
 * stored steps back from the end and hands the cells to SmoothPath. The cell array and open list
 * are members reused between searches, and the generation in each state word tells fresh cells
 * from stale ones. Node reads what the last search left there. Both the search and the line test
 * combine the walk grid with the optional label grid.
 */
#include "foundation/pathfinding/AStarPathFinder.h"

#include <fmt/format.h>

#include <algorithm>
#include <bit>
#include <cstdlib>
#include <stdexcept>

namespace Brannock::Engine::Utilities::Algorithms
{
namespace
{

// The four straight steps must come first, because SetDiagonals(false) keeps just that prefix. A
// state word stores an index into this table, so the indexes 0 to 7 must also stay clear of
// SelfStep.
constexpr std::array<std::array<std::int8_t, 2>, 8> DiagonalSteps{
    {{0, -1}, {1, 0}, {0, 1}, {-1, 0}, {1, -1}, {1, 1}, {-1, 1}, {-1, -1}}};
// A node's state word: status (2 bits), the step its parent took to reach it (4 bits, SelfStep for
// the start cell), its entries in the open list (8 bits, SaturatedCount once too many to count)
// and the search generation (18 bits).
constexpr int StepShift = 2;
constexpr int CountShift = 6;
// The generation takes the top bits, so comparing whole state words compares generations first.
constexpr int GenerationShift = 14;
constexpr std::uint32_t StatusMask = 3;
constexpr std::uint32_t SelfStep = 15;
constexpr std::uint32_t SaturatedCount = 255;
// With 18 bits this is 262143.
constexpr std::uint32_t MaxGeneration = (1u << (32 - GenerationShift)) - 1;

constexpr std::uint32_t StepOf(std::uint32_t state)
{
    return (state >> StepShift) & 15u;
}
constexpr std::uint32_t CountOf(std::uint32_t state)
{
    return (state >> CountShift) & 255u;
}

// The upper limit lets a size fit in 16 bits, and the largest grid has 2^30 cells, which a 32-bit
// index can number.
bool IsPowerOfTwo(int size)
{
    return size > 0 && size <= 32768 && std::has_single_bit(static_cast<unsigned>(size));
}

} // namespace

std::string AStarPathFinder::PathFinderNode::ToString() const
{
    return fmt::format("({},{}) - F: {}, G: {}, Status: {}", PX, PY, F, G, Status);
}

AStarPathFinder::AStarPathFinder(std::shared_ptr<const ByteGrid> grid)
{
    SetDiagonals(true);
    if (!grid)
    {
        throw std::invalid_argument("Grid cannot be null");
    }
    // Cell indexes are joined and split with a shift and a mask in place of multiplication and
    // division, which works only when the width is a power of two.
    if (!IsPowerOfTwo(grid->Width()) || !IsPowerOfTwo(grid->Height()))
    {
        throw std::invalid_argument("Invalid grid, size in X and Y must be power of 2");
    }
    m_Obstructions = std::move(grid);
    m_GridWidth = static_cast<std::uint16_t>(m_Obstructions->Width());
    m_GridHeight = static_cast<std::uint16_t>(m_Obstructions->Height());
    m_WidthShift = std::countr_zero(static_cast<unsigned>(m_GridWidth));
    // State 0 lies below the base of any search, since generations count from 1, so new cells read
    // as untouched.
    m_CalcGrid.assign(static_cast<std::size_t>(m_GridWidth) * m_GridHeight, Cell{0, 0});
    m_Open = PriorityQueue<OpenEntry, CompareF>(CompareF{}, 1024);
    SetOpenedDynamicObsLabels(std::nullopt);
}

void AStarPathFinder::SetDiagonals(bool diagonals)
{
    m_Diagonals = diagonals;
    m_Direction.assign(DiagonalSteps.begin(), DiagonalSteps.begin() + (diagonals ? 8 : 4));
}

void AStarPathFinder::SetDynamicObs(std::shared_ptr<const ByteGrid> dynamicObs)
{
    if (dynamicObs && (dynamicObs->Width() != m_GridWidth || dynamicObs->Height() != m_GridHeight))
    {
        throw std::invalid_argument("Dynamic obstacle grid must have the walk grid's sizes");
    }
    m_DynObs = std::move(dynamicObs);
}

void AStarPathFinder::SetOpenedDynamicObsLabels(std::optional<std::vector<std::uint8_t>> labels)
{
    m_OpenedDynObsLabels = std::move(labels);
    m_EnterableLabel.fill(false);
    // Label 0 means no obstacle and must stay enterable, even when no list of open labels is
    // given.
    m_EnterableLabel[0] = true;
    if (m_OpenedDynObsLabels)
    {
        for (std::uint8_t label : *m_OpenedDynObsLabels)
        {
            m_EnterableLabel[label] = true;
        }
    }
}

AStarPathFinder::PathFinderNode AStarPathFinder::Node(int x, int y) const
{
    if (x < 0 || y < 0 || x >= m_GridWidth || y >= m_GridHeight)
    {
        throw std::out_of_range("Cell outside the grid");
    }
    const auto index = (static_cast<std::uint32_t>(y) << m_WidthShift) + static_cast<std::uint32_t>(x);
    const Cell& cell = m_CalcGrid[index];
    // A cell touched by the latest search has a non-zero status and so lies strictly above the
    // generation base. Anything at or below it is left from an older search, or was never reached,
    // and gives an empty node.
    if (cell.State <= m_Generation << GenerationShift)
    {
        return {};
    }
    const std::uint32_t step = StepOf(cell.State);
    // The parent is found by undoing the stored step: cell (5, 3) with step 1, which is (1, 0),
    // has parent (4, 3).
    const int px = step == SelfStep ? x : x - DiagonalSteps[step][0];
    const int py = step == SelfStep ? y : y - DiagonalSteps[step][1];
    // F is G plus the estimate towards the last end cell; the start cell keeps 2.
    const int endX = static_cast<int>(m_LastEnd & (m_GridWidth - 1u));
    const int endY = static_cast<int>(m_LastEnd >> m_WidthShift);
    const std::int32_t f = step == SelfStep ? 2 : cell.G + m_HEstimate * (std::abs(x - endX) + std::abs(y - endY));
    return {f, cell.G, static_cast<std::uint16_t>(px), static_cast<std::uint16_t>(py),
            static_cast<std::uint8_t>(cell.State & StatusMask)};
}

void AStarPathFinder::NextGeneration()
{
    // When the generation field is full, all states are cleared and counting restarts at 1.
    // Without the clearing, old words would compare above the new, smaller base and look as if the
    // current search had touched them.
    if (m_Generation == MaxGeneration)
    {
        for (Cell& cell : m_CalcGrid)
        {
            cell.State = 0;
        }
        m_Generation = 0;
    }
    ++m_Generation;
}

std::optional<std::vector<Stage::Vector2Int>> AStarPathFinder::FindPath(Stage::Vector2Int start, Stage::Vector2Int end)
{
    std::scoped_lock lock(m_Lock);
    const auto inside = [this](Stage::Vector2Int p)
    { return p.x >= 0 && p.y >= 0 && p.x < m_GridWidth && p.y < m_GridHeight; };
    if (!inside(start) || !inside(end))
    {
        return std::nullopt;
    }

    NextGeneration();
    // A search that ended early leaves entries behind; they would refer to cells of the old
    // generation.
    m_Open.Clear();

    const std::array<bool, 256> enterableLabel = m_EnterableLabel;
    const std::uint8_t* obstructions = m_Obstructions->Cells().data();
    const std::uint8_t* dynamic = m_DynObs ? m_DynObs->Cells().data() : nullptr;
    Cell* cells = m_CalcGrid.data();
    const std::uint32_t width = m_GridWidth;
    const std::uint32_t height = m_GridHeight;
    const std::uint32_t mask = width - 1;
    const int shift = m_WidthShift;
    const std::uint32_t generationBase = m_Generation << GenerationShift;
    const int endX = end.x;
    const int endY = end.y;
    const int hEstimate = m_HEstimate;
    const int searchLimit = m_SearchLimit;
    const std::size_t directions = m_Direction.size();
    const auto* steps = m_Direction.data();

    const std::uint32_t s = (static_cast<std::uint32_t>(start.y) << shift) + static_cast<std::uint32_t>(start.x);
    const std::uint32_t e = (static_cast<std::uint32_t>(endY) << shift) + static_cast<std::uint32_t>(endX);
    // The start has one open entry and no parent. In generation 1 the word is 16384 + 64 + 60 + 1
    // = 16509.
    cells[s] = Cell{0, generationBase | (1u << CountShift) | (SelfStep << StepShift) | OpenNodeValue};
    m_LastEnd = e;
    m_Open.Push(OpenEntry{2, s});

    int counter = 0;
    bool found = false;
    while (m_Open.Count() > 0)
    {
        const std::uint32_t c = m_Open.Pop().Index;
        std::uint32_t& state = cells[c].State;
        const std::uint32_t entries = CountOf(state);
        // Each pop uses up one of the cell's entries. A saturated count stays as it is, because
        // the true number is no longer known.
        if (entries != SaturatedCount)
        {
            state -= 1u << CountShift;
        }
        // This is a leftover duplicate of a cell that was already expanded. Its entry has been
        // counted off above, so it can simply be dropped.
        if ((state & StatusMask) == CloseNodeValue)
        {
            continue;
        }
        // The end is tested before the limit, so a path whose end is popped just as the limit is
        // passed still counts. When start and end are equal, the first pop finishes here, with no
        // obstacle test.
        if (c == e)
        {
            state = (state & ~StatusMask) | CloseNodeValue;
            found = true;
            break;
        }
        // The counter holds finished expansions and the test is strict, so a limit of 20000 lets
        // 20001 cells expand.
        if (counter > searchLimit)
        {
            break;
        }
        const std::uint32_t cx = c & mask;
        const std::uint32_t cy = c >> shift;
        const std::int32_t gc = cells[c].G;
        // Away from the border no step leaves the grid, so the bounds tests are skipped.
        const bool interior = cx - 1 < width - 2 && cy - 1 < height - 2;
        for (std::size_t d = 0; d < directions; ++d)
        {
            // A step to -1 wraps to a large unsigned value and fails the same test as width.
            const std::uint32_t nx = static_cast<std::uint16_t>(cx + static_cast<std::uint32_t>(steps[d][0]));
            const std::uint32_t ny = static_cast<std::uint16_t>(cy + static_cast<std::uint32_t>(steps[d][1]));
            // For the interior test, a coordinate of 0 minus 1 wraps to a huge value and fails.
            // With width 8, columns 1 to 6 pass, and with width 1 or 2 no column does.
            if (!interior && (nx >= width || ny >= height))
            {
                continue;
            }
            const std::uint32_t n = (ny << shift) + nx;
            const std::uint8_t cost = obstructions[n];
            if (cost == 1)
            {
                continue;
            }
            if (dynamic != nullptr && !enterableLabel[dynamic[n]])
            {
                continue;
            }
            // The cost belongs to the cell entered, not to the step, so a diagonal step costs the
            // same as a straight one.
            const std::int32_t g = gc + cost;
            Cell& next = cells[n];
            const bool touched = next.State > generationBase;
            // On equal cost the first parent found stays. A closed cell reached more cheaply
            // passes this test and is opened again below, which can happen because the estimate
            // may exceed the real remaining cost.
            if (touched && next.G <= g)
            {
                continue;
            }
            const std::int32_t f =
                g + hEstimate * (std::abs(static_cast<int>(nx) - endX) + std::abs(static_cast<int>(ny) - endY));
            std::uint32_t count = touched ? CountOf(next.State) : 0;
            // Entries of this cell still waiting in the open list get the new F before another one
            // is pushed. For a saturated count, UINT32_MAX makes Rekey look for entries without a
            // known end.
            if (count > 0)
            {
                Rekey(n, f, count == SaturatedCount ? UINT32_MAX : count);
            }
            // A count of 253 becomes 254, and 254 becomes 255, which from then on means 255 or
            // more.
            count = count >= SaturatedCount - 1 ? SaturatedCount : count + 1;
            next.G = g;
            next.State =
                generationBase | (count << CountShift) | (static_cast<std::uint32_t>(d) << StepShift) | OpenNodeValue;
            m_Open.Push(OpenEntry{f, n});
        }
        ++counter;
        // Only the status changes here; the entry count must survive, as older duplicates of this
        // cell may still be waiting. No step leads back to the cell itself, so the loop above has
        // not rewritten this word.
        state = (state & ~StatusMask) | CloseNodeValue;
    }
    if (!found)
    {
        return std::nullopt;
    }

    std::vector<Stage::Vector2Int> path;
    // The walk goes from the end towards the start, undoing one stored step at a time until
    // SelfStep marks the start, so the cells come out reversed.
    for (int x = endX, y = endY;;)
    {
        path.emplace_back(x, y);
        const std::uint32_t step =
            StepOf(cells[(static_cast<std::uint32_t>(y) << shift) + static_cast<std::uint32_t>(x)].State);
        if (step == SelfStep)
        {
            break;
        }
        x -= DiagonalSteps[step][0];
        y -= DiagonalSteps[step][1];
    }
    std::reverse(path.begin(), path.end());
    return SmoothPath(path);
}

// Entries must be at least 1, because the counter drops before it is compared with zero. FindPath
// calls this only for a non-zero count.
void AStarPathFinder::Rekey(std::uint32_t index, std::int32_t f, std::uint32_t entries)
{
    // The cell's older entries stay where they are but now compare by its new F.
    m_Open.EditInPlace(
        [index, f, &entries](OpenEntry& entry)
        {
            if (entry.Index == index)
            {
                entry.F = f;
                --entries;
            }
            return entries > 0;
        });
}

bool AStarPathFinder::CanDirectMove(Stage::Vector2Int fromPos, Stage::Vector2Int toPos) const
{
    // Equal points count as a direct move before the bounds or obstacles are looked at.
    if (fromPos == toPos)
    {
        return true;
    }
    const auto inside = [this](Stage::Vector2Int p)
    { return p.x >= 0 && p.y >= 0 && p.x < m_GridWidth && p.y < m_GridHeight; };
    if (!inside(fromPos) || !inside(toPos))
    {
        return false;
    }
    // The cells of Bresenham's line (the line stays inside the box of its two ends, so inside the
    // grid), walked as steps of the cell index instead of coordinates.
    const std::uint8_t* obstructions = m_Obstructions->Cells().data();
    const std::uint8_t* dynamic = m_DynObs ? m_DynObs->Cells().data() : nullptr;
    int x0 = fromPos.x;
    int y0 = fromPos.y;
    int x1 = toPos.x;
    int y1 = toPos.y;
    // On a steep line the axes trade places, so the loop always advances along the longer one and
    // leaves no gaps.
    const bool steep = std::abs(y1 - y0) > std::abs(x1 - x0);
    if (steep)
    {
        std::swap(x0, y0);
        std::swap(x1, y1);
    }
    // Walking from the lower end makes both directions between two points test the same cells.
    if (x0 > x1)
    {
        std::swap(x0, x1);
        std::swap(y0, y1);
    }
    const int dx = x1 - x0;
    const int dy = std::abs(y1 - y0);
    const int ystep = y0 < y1 ? 1 : -1;
    const std::ptrdiff_t width = m_GridWidth;
    // After the axis swap, one step along the main axis of a steep line is a whole row in the
    // index, and the minor step is a single column.
    const std::ptrdiff_t mainStep = steep ? width : 1;
    const std::ptrdiff_t minorStep = steep ? ystep : ystep * width;
    std::ptrdiff_t index =
        steep ? static_cast<std::ptrdiff_t>(x0) * width + y0 : static_cast<std::ptrdiff_t>(y0) * width + x0;
    // From (0, 0) to (5, 2) the error starts at 2 and falls by 2 per cell, adding 5 on each side
    // step. The cells are (0,0), (1,0), (2,1), (3,1), (4,2) and (5,2).
    int error = dx / 2;
    for (int x = x0; x <= x1; ++x)
    {
        // Both end cells are tested too. Passable costs play no part, so a line across expensive
        // cells is still direct.
        if (!Enterable(obstructions, dynamic, m_EnterableLabel, static_cast<std::size_t>(index)))
        {
            return false;
        }
        error -= dy;
        if (error < 0)
        {
            index += minorStep;
            error += dx;
        }
        index += mainStep;
    }
    return true;
}

// Bisects the points from index on, moving right after a visible point and left after a hidden
// one, so visibility is treated as one unbroken run. With nine points, index 0 and sight up to
// point 5, it tries 4, 6 and 5 and returns 5. The result is -1 only when index lies past the last
// point; with no sight further on it is index itself.
int AStarPathFinder::FindFarthestDirectMovablePoint(const std::vector<Stage::Vector2Int>& points, int index) const
{
    int hi = static_cast<int>(points.size()) - 1;
    if (hi < index)
    {
        return -1;
    }
    int best = -1;
    int lo = index;
    for (;;)
    {
        const int mid = (lo + hi) / 2;
        if (CanDirectMove(points[static_cast<std::size_t>(index)], points[static_cast<std::size_t>(mid)]))
        {
            if (mid >= hi)
            {
                return mid;
            }
            best = mid;
            lo = mid + 1;
        }
        else
        {
            if (lo >= mid)
            {
                return best;
            }
            hi = mid - 1;
        }
    }
}

std::vector<Stage::Vector2Int> AStarPathFinder::SmoothPath(const std::vector<Stage::Vector2Int>& points) const
{
    std::vector<Stage::Vector2Int> result;
    if (points.empty())
    {
        return result;
    }
    result.push_back(points.front());
    const int count = static_cast<int>(points.size());
    int i = 0;
    while (i < count - 1)
    {
        int j = FindFarthestDirectMovablePoint(points, i);
        if (j == -1)
        {
            break;
        }
        // With nothing visible ahead, the next point is taken anyway, or the loop would never
        // advance. This happens from a blocked start cell, which FindPath does not test.
        if (j == i)
        {
            j = i + 1;
        }
        result.push_back(points[static_cast<std::size_t>(j)]);
        i = j;
    }
    return result;
}

} // namespace Brannock::Engine::Utilities::Algorithms
