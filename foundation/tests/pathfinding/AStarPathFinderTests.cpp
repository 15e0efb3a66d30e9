/*
 * Exercises grid path search, line of sight and path thinning, first on small drawn grids and then
 * against a plain search on random ones. A grid value of 1 blocks a cell, other values are the
 * cost of entering it, and a separate label grid can block more cells. A search leaves its node
 * state readable through Node until the next search starts, and several tests depend on that order
 * of calls. The random tests use fixed seeds, so a failing round can be repeated.
 */
#include "foundation/pathfinding/AStarPathFinder.h"
#include "foundation/pathfinding/Bresenham.h"
#include "foundation/tests/pathfinding/GridText.h"

#include <gtest/gtest.h>

#include <random>
#include <stdexcept>

namespace
{

using Brannock::Engine::Utilities::Algorithms::AStarPathFinder;
using Brannock::Engine::Utilities::Algorithms::ByteGrid;
using PathfindingTests::GridText;
using Stage::Vector2Int;
using Path = std::vector<Vector2Int>;
using Brannock::Engine::Utilities::Algorithms::PriorityQueue;

// Turns a result into text such as "(0,0)(3,3)" so that a failed comparison shows the cells. A
// missing path gives "no path", which differs from the empty text of a path without cells.
std::string Describe(const std::optional<Path>& path)
{
    if (!path)
    {
        return "no path";
    }
    std::string text;
    for (const auto& cell : *path)
    {
        text += "(" + std::to_string(cell.x) + "," + std::to_string(cell.y) + ")";
    }
    return text;
}

struct SearchCase
{
    const char* Name;
    // Row index is y and character position is x, so (3,1) is the fourth character of the second
    // row.
    std::vector<std::string> Rows;
    bool Diagonals;
    Vector2Int Start;
    Vector2Int End;
    // Holds the thinned path from start to end, or nullopt where the search must fail.
    std::optional<Path> Expected;
};

// Each expected path is traced by hand: the search expands cells by F (with only 0 and 1 in the
// grid every G is 0, so by twice the Manhattan distance to the end), then the result is thinned
// by binary searches for the farthest cell in straight sight.
TEST(AStarPathFinder, FindsTheExpectedPaths)
{
    // Row 1 is open at x = 3 and row 3 at x = 0, so going from the top row to row 2 means passing
    // (3,1).
    const std::vector<std::string> corridor{
        "....",
        "###.",
        "....",
        ".###",
    };
    // The walled-in end (3,0) has the three neighbours (2,0), (2,1) and (3,1), all blocked, so
    // even diagonal steps can't enter it. The 5 on the single-row grid adds cost but doesn't break
    // sight, so thinning still leaves just the two ends. With four columns, x = 4 is the first one
    // outside.
    const SearchCase cases[] = {
        {"open grid, diagonal", {"....", "....", "....", "...."}, true, {0, 0}, {3, 3}, Path{{0, 0}, {3, 3}}},
        {"start is the end", {"....", "...."}, true, {2, 1}, {2, 1}, Path{{2, 1}}},
        {"blocked end", {"....", "...#"}, true, {0, 0}, {3, 1}, std::nullopt},
        {"walled-in end", {"..#.", "..##"}, true, {0, 0}, {3, 0}, std::nullopt},
        // Four steps: the corridor is the only way; the thinning cuts the corner at (3,1).
        {"corridor, four directions", corridor, false, {0, 0}, {0, 2}, Path{{0, 0}, {3, 0}, {2, 2}, {0, 2}}},
        // Eight steps: (2,0) steps diagonally to (3,1) and (3,1) to (2,2), with no corner check.
        {"corridor, eight directions", corridor, true, {0, 0}, {0, 2}, Path{{0, 0}, {2, 0}, {3, 1}, {1, 2}, {0, 2}}},
        // Nothing is in sight of a blocked start, so its next cell is kept.
        {"blocked start", {"#...", "####"}, true, {0, 0}, {3, 0}, Path{{0, 0}, {1, 0}, {3, 0}}},
        {"costly cell on the only corridor", {".5.."}, false, {0, 0}, {3, 0}, Path{{0, 0}, {3, 0}}},
        {"outside the grid", {"....", "...."}, true, {0, 0}, {4, 0}, std::nullopt},
    };
    for (const auto& c : cases)
    {
        AStarPathFinder finder(GridText(c.Rows));
        finder.SetDiagonals(c.Diagonals);
        const auto path = finder.FindPath(c.Start, c.End);
        EXPECT_EQ(Describe(path), Describe(c.Expected)) << c.Name;
    }
}

TEST(AStarPathFinder, EnteringACellCostsItsValue)
{
    // Going round the 5 costs nothing: the search enters the end from (2,1) with G 0.
    AStarPathFinder detour(GridText({".5..", "...."}));
    // Without diagonals the detour must pass (0,1), (1,1) and (2,1), so the parent of the end is
    // certain.
    detour.SetDiagonals(false);
    ASSERT_TRUE(detour.FindPath({0, 0}, {2, 0}));
    // The text opens with the parent cell, here the (2,1) from which (2,0) was entered. F is 0
    // because G is 0 and no distance is left at the end.
    EXPECT_EQ(detour.Node(2, 0).ToString(), "(2,1) - F: 0, G: 0, Status: 2");
    // The start is its own parent, and its F is a fixed 2; twice its distance to the end would be
    // 4.
    EXPECT_EQ(detour.Node(0, 0).ToString(), "(0,0) - F: 2, G: 0, Status: 2");
    // (1,0) got G 5 when the start was expanded. Coming from (1,1) later costs 0 + 5 as well,
    // which is no improvement.
    EXPECT_EQ(detour.Node(1, 0).G, 5);

    // On the only way the costs add up (3 + 4), and a diagonal step costs the same as a straight one.
    AStarPathFinder corridor(GridText({".3#.", "##4."}));
    ASSERT_TRUE(corridor.FindPath({0, 0}, {3, 0}));
    // The way is (1,0) for 3, (2,1) for 4, then a free step to (3,0). It needs diagonal steps,
    // which are on by default.
    EXPECT_EQ(corridor.Node(3, 0).ToString(), "(2,1) - F: 7, G: 7, Status: 2");
}

TEST(AStarPathFinder, DynamicLabelsBlockUnlessOpen)
{
    // Open set to nullopt and Open set to an empty list must act alike: both leave every label
    // closed.
    struct Case
    {
        const char* Name;
        bool WithLabels;
        std::optional<std::vector<std::uint8_t>> Open;
        bool Found;
    };
    const Case cases[] = {
        {"label open", true, std::vector<std::uint8_t>{7, 3}, true},
        {"other label open", true, std::vector<std::uint8_t>{2}, false},
        {"no open labels", true, std::nullopt, false},
        {"empty open labels", true, std::vector<std::uint8_t>{}, false},
        {"no label grid", false, std::nullopt, true},
    };
    for (const auto& c : cases)
    {
        // The lower row is solid wall, so label 3 at (1,0) lies on the one possible way and
        // decides the result.
        AStarPathFinder finder(GridText({"....", "####"}));
        if (c.WithLabels)
        {
            finder.SetDynamicObs(GridText({".3..", "...."}));
        }
        finder.SetOpenedDynamicObsLabels(c.Open);
        const auto path = finder.FindPath({0, 0}, {3, 0});
        EXPECT_EQ(Describe(path), Describe(c.Found ? std::optional<Path>(Path{{0, 0}, {3, 0}}) : std::nullopt))
            << c.Name;
        // Direct sight follows the same label rule as the search.
        EXPECT_EQ(finder.CanDirectMove({0, 0}, {3, 0}), c.Found) << c.Name;
    }
}

TEST(AStarPathFinder, SearchLimitCountsExpansions)
{
    // Reaching (7,0) along the row takes seven expansions, the last one counted at 6.
    for (const auto& [limit, found] : {std::pair{6, true}, std::pair{5, false}, std::pair{0, false}})
    {
        AStarPathFinder finder(GridText({"........"}));
        finder.SetSearchLimit(limit);
        EXPECT_EQ(finder.FindPath({0, 0}, {7, 0}).has_value(), found) << limit;
    }
    // Tests that set neither value run with these defaults.
    AStarPathFinder defaults(GridText({"...."}));
    EXPECT_EQ(defaults.SearchLimit(), 20000);
    EXPECT_TRUE(defaults.Diagonals());
}

TEST(AStarPathFinder, NonSquareGridsKeepXAndYApart)
{
    // 64 x 32 with a wall at x = 32 open only at y = 0; and its 32 x 64 mirror.
    for (const bool wide : {true, false})
    {
        auto grid = std::make_shared<ByteGrid>(wide ? 64 : 32, wide ? 32 : 64);
        // Swaps x and y for the tall grid, so one set of coordinates describes both layouts. A
        // finder that mixed up width and height would fail in at least one of them.
        const auto at = [wide](int x, int y) { return wide ? Vector2Int{x, y} : Vector2Int{y, x}; };
        for (int y = 1; y < 32; ++y)
        {
            const auto cell = at(32, y);
            grid->Set(cell.x, cell.y, 1);
        }
        AStarPathFinder finder(grid);
        const auto path = finder.FindPath(at(63, 31), at(0, 31));
        ASSERT_TRUE(path) << wide;
        EXPECT_EQ(path->front(), at(63, 31));
        EXPECT_EQ(path->back(), at(0, 31));
        // The straight line along y = 31 hits the wall, so at least one turning point must remain
        // between the two ends.
        EXPECT_GE(path->size(), 3u);
        for (std::size_t i = 1; i < path->size(); ++i)
        {
            // Thinning may drop cells only while neighbours in the result still see each other.
            EXPECT_TRUE(finder.CanDirectMove((*path)[i - 1], (*path)[i])) << wide << " step " << i;
        }
        // A step changes x by at most 1, so every route must stand on the gap at (32,0), and the
        // search must have closed it.
        EXPECT_EQ(finder.Node(at(32, 0).x, at(32, 0).y).Status, AStarPathFinder::CloseNodeValue);

        // Both cells lie on the same side of the wall, so the same finder must now give a direct
        // line, unaffected by the search before.
        const auto open = finder.FindPath(at(40, 1), at(63, 30));
        EXPECT_EQ(Describe(open), Describe(Path{at(40, 1), at(63, 30)}));
    }
}

TEST(AStarPathFinder, RefusesMissingOrUnevenGrids)
{
    struct Case
    {
        std::shared_ptr<const ByteGrid> Grid;
        const char* Message;
    };
    // Each side is checked on its own, and 0 doesn't count as a power of 2.
    const Case cases[] = {
        {nullptr, "Grid cannot be null"},
        {std::make_shared<ByteGrid>(48, 64), "Invalid grid, size in X and Y must be power of 2"},
        {std::make_shared<ByteGrid>(64, 48), "Invalid grid, size in X and Y must be power of 2"},
        {std::make_shared<ByteGrid>(0, 4), "Invalid grid, size in X and Y must be power of 2"},
        {std::make_shared<ByteGrid>(4, 0), "Invalid grid, size in X and Y must be power of 2"},
    };
    for (const auto& c : cases)
    {
        try
        {
            AStarPathFinder finder(c.Grid);
            // Reached only if the constructor accepts the grid. An exception of another type isn't
            // caught here and fails the test too.
            ADD_FAILURE() << "accepted " << c.Message;
        }
        catch (const std::invalid_argument& e)
        {
            EXPECT_STREQ(e.what(), c.Message);
        }
    }
    AStarPathFinder finder(std::make_shared<ByteGrid>(4, 4));
    // Both sides of 4 x 2 are powers of 2, so what is refused here is a label grid whose size
    // differs from the main grid.
    EXPECT_THROW(finder.SetDynamicObs(std::make_shared<ByteGrid>(4, 2)), std::invalid_argument);
}

TEST(AStarPathFinder, NodeStateSurvivesTheGenerationCounterWrapping)
{
    AStarPathFinder finder(GridText({".."}));
    ASSERT_TRUE(finder.FindPath({0, 0}, {1, 0}));
    EXPECT_EQ(finder.Node(1, 0).Status, AStarPathFinder::CloseNodeValue);
    // Searches until the 18-bit generation counter comes round to the first search's again; none of
    // them touches (1,0).
    for (int i = 0; i < (1 << 18) - 1; ++i)
    {
        // A search whose start is its end finishes on its first cell, which moves the counter on
        // without visiting the neighbour.
        ASSERT_TRUE(finder.FindPath({0, 0}, {0, 0}));
    }
    // The old closed mark carries the same generation number again; unless marks are cleared on
    // the wrap, it would pass for a fresh one.
    EXPECT_EQ(finder.Node(1, 0).Status, 0);
    // A leftover closed mark with G 0 would also make the search skip (1,0), as a new way in with
    // G 0 is no better.
    EXPECT_EQ(Describe(finder.FindPath({0, 0}, {1, 0})), "(0,0)(1,0)");
}

TEST(AStarPathFinder, SearchesDoNotLeakIntoEachOther)
{
    auto grid = GridText({"....", "###.", "....", ".###"});
    AStarPathFinder finder(grid);
    finder.SetDiagonals(false);
    const auto first = finder.FindPath({0, 0}, {0, 2});
    EXPECT_EQ(finder.FindPath({0, 0}, {1, 1}), std::nullopt); // floods every reachable cell
    // The failed search leaves its marks readable: (0,2) was closed by the flood.
    EXPECT_EQ(finder.Node(0, 2).Status, AStarPathFinder::CloseNodeValue);
    EXPECT_EQ(Describe(finder.FindPath({3, 0}, {3, 0})), "(3,0)");
    // The short search in between makes the flood's marks count as unvisited, though it didn't go
    // near (0,2).
    EXPECT_EQ(finder.Node(0, 2).Status, 0);
    EXPECT_EQ(Describe(finder.FindPath({0, 0}, {0, 2})), Describe(first));
}

} // namespace

namespace
{

// The search in its plain form: every node zeroed, the open list holding bare cell indices that
// compare by their node's F at the moment of comparison. Gives the unthinned path.
std::optional<Path> ReferenceSearch(const ByteGrid& grid, bool diagonals, Vector2Int start, Vector2Int end, int limit)
{
    // Status is 0 for an untouched cell, 1 for one waiting in the open list and 2 for an expanded
    // one. PX and PY are the cell it was entered from.
    struct Node
    {
        int F = 0, G = 0, PX = 0, PY = 0, Status = 0;
    };
    const int width = grid.Width();
    std::vector<Node> nodes(static_cast<std::size_t>(width * grid.Height()));
    // Reads F through the index, so when a cell gets a lower F, its entries already in the list
    // change rank without being moved. Storing F in the entry would order ties and old entries
    // differently.
    const auto byF = [&nodes](int a, int b)
    {
        const int fa = nodes[static_cast<std::size_t>(a)].F;
        const int fb = nodes[static_cast<std::size_t>(b)].F;
        return fa > fb ? 1 : (fa < fb ? -1 : 0);
    };
    PriorityQueue<int, decltype(byF)> open(byF);
    // The four straight steps come first, so a search without diagonals uses just the first half.
    // The order also decides which of several equal paths is found.
    const int steps[8][2] = {{0, -1}, {1, 0}, {0, 1}, {-1, 0}, {1, -1}, {1, 1}, {-1, 1}, {-1, -1}};
    const int s = start.y * width + start.x;
    const int e = end.y * width + end.x;
    // Being its own parent marks the start as the end of the walk back. Its F of 2 can't affect
    // the order, as it is alone in the list when popped.
    nodes[static_cast<std::size_t>(s)] = {2, 0, start.x, start.y, 1};
    open.Push(s);
    int counter = 0;
    while (open.Count() > 0)
    {
        const int c = open.Pop();
        Node& node = nodes[static_cast<std::size_t>(c)];
        // A cell is pushed again whenever its cost falls, so it can be in the list twice. The
        // first pop expands it and later ones are dropped here, without counting toward the limit.
        if (node.Status == 2)
        {
            continue;
        }
        // The end is tested when popped, not when pushed, so a cheaper way found in the meantime
        // still counts. The test also stands before the limit check, so arriving at the end is
        // allowed after the last permitted expansion.
        if (c == e)
        {
            node.Status = 2;
            Path path;
            // Follows the parents from the end back to the start, then reverses the list.
            for (int x = end.x, y = end.y;;)
            {
                path.emplace_back(x, y);
                const Node& at = nodes[static_cast<std::size_t>(y * width + x)];
                if (at.PX == x && at.PY == y)
                {
                    break;
                }
                x = at.PX;
                y = at.PY;
            }
            std::reverse(path.begin(), path.end());
            return path;
        }
        // The counter starts at 0, so a limit of 5 allows six expansions and stops at the seventh.
        if (counter > limit)
        {
            return std::nullopt;
        }
        const int cx = c % width;
        const int cy = c / width;
        for (int d = 0; d < (diagonals ? 8 : 4); ++d)
        {
            const int nx = cx + steps[d][0];
            const int ny = cy + steps[d][1];
            // Contains must come first, as At is then asked only for cells inside the grid.
            if (!grid.Contains(nx, ny) || grid.At(nx, ny) == 1)
            {
                continue;
            }
            const int g = node.G + grid.At(nx, ny);
            Node& next = nodes[static_cast<std::size_t>(ny * width + nx)];
            // Only a strictly lower cost replaces an entry; on a tie the first parent stays. A
            // cell already expanded can be opened again this way.
            if ((next.Status == 1 || next.Status == 2) && next.G <= g)
            {
                continue;
            }
            // For a cell of value 5 at (1,0), entered from a start at (0,0) with the end at (3,3),
            // G is 5 and F is 5 + 2 * (2 + 3) = 15. The node is written before the push because
            // the comparison reads it.
            next = {g + 2 * (std::abs(nx - end.x) + std::abs(ny - end.y)), g, cx, cy, 1};
            open.Push(ny * width + nx);
        }
        ++counter;
        node.Status = 2;
    }
    return std::nullopt;
}

// On weighted grids cells are reached again at a lower cost while older entries of them wait in
// the open list; the finder must order those exactly as the plain search does.
TEST(AStarPathFinder, WeightedSearchesMatchThePlainSearch)
{
    std::mt19937 rng(1234);
    for (int round = 0; round < 300; ++round)
    {
        // Even rounds use a square grid, odd rounds a 32 x 8 one, so swapped sides would show up.
        const int width = round % 2 == 0 ? 16 : 32;
        const int height = round % 2 == 0 ? 16 : 8;
        auto grid = std::make_shared<ByteGrid>(width, height);
        for (auto& cell : grid->Cells())
        {
            // Of the ten draws, 0 and 1 block the cell, 2 to 4 leave it free and 5 to 9 become its
            // cost.
            const auto r = rng() % 10;
            cell = static_cast<std::uint8_t>(r < 2 ? 1 : (r < 5 ? 0 : r)); // blocked, free, or costly
        }
        // Neither cell is checked for walls, so blocked starts and ends are compared as well.
        const Vector2Int start{static_cast<int>(rng() % width), static_cast<int>(rng() % height)};
        const Vector2Int end{static_cast<int>(rng() % width), static_cast<int>(rng() % height)};
        const bool diagonals = round % 3 != 0;
        // Every fifth round has a low limit, so that giving up must happen at the same expansion
        // in both searches.
        const int limit = round % 5 == 0 ? 40 : 20000;

        AStarPathFinder finder(grid);
        finder.SetDiagonals(diagonals);
        finder.SetSearchLimit(limit);
        const auto expected = ReferenceSearch(*grid, diagonals, start, end, limit);
        const auto path = finder.FindPath(start, end);
        // The plain search returns each cell, so its path goes through the finder's own thinning
        // before the comparison. This compares the searches, not the thinning.
        ASSERT_EQ(Describe(path), Describe(expected ? std::optional(finder.SmoothPath(*expected)) : std::nullopt))
            << "round " << round;
    }
}

} // namespace

namespace
{

// Sight is "every cell of Bresenham's line can be entered", for lines in every direction.
TEST(AStarPathFinder, SightFollowsBresenhamsCells)
{
    std::mt19937 rng(99);
    auto grid = std::make_shared<ByteGrid>(32, 16);
    auto labels = std::make_shared<ByteGrid>(32, 16);
    for (std::size_t i = 0; i < grid->Cells().size(); ++i)
    {
        grid->Cells()[i] = rng() % 8 == 0 ? 1 : 0;
        // About one cell in eight gets a label from 1 to 3, of which only 2 is opened below.
        labels->Cells()[i] = rng() % 8 == 0 ? static_cast<std::uint8_t>(1 + rng() % 3) : 0;
    }
    AStarPathFinder finder(grid);
    finder.SetDynamicObs(labels);
    finder.SetOpenedDynamicObsLabels(std::vector<std::uint8_t>{2});
    int inSight = 0;
    for (int round = 0; round < 2000; ++round)
    {
        const Vector2Int from{static_cast<int>(rng() % 32), static_cast<int>(rng() % 16)};
        const Vector2Int to{static_cast<int>(rng() % 32), static_cast<int>(rng() % 16)};
        bool all = true;
        for (const auto& cell : Brannock::Engine::Utilities::Algorithms::Bresenham(from, to).Execute())
        {
            const auto label = labels->At(cell.x, cell.y);
            all = all && grid->At(cell.x, cell.y) != 1 && (label == 0 || label == 2);
        }
        // A cell is in sight of itself even when it is blocked, hence the separate case for equal
        // ends.
        ASSERT_EQ(finder.CanDirectMove(from, to), all || from == to)
            << from.x << "," << from.y << " -> " << to.x << "," << to.y;
        inSight += all ? 1 : 0;
    }
    // Guards against a grid so full that nearly every line is blocked and the open case goes
    // untried.
    EXPECT_GT(inSight, 100);
}

} // namespace
