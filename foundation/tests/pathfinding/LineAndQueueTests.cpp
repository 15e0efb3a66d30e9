/*
 * Checks the cells of straight grid lines, the thinning of a path against walls, and the order in
 * which a heap queue gives out its items. Lines include both ends and run from the first to the
 * last. The queue tests fix its treatment of equal items too, because code that takes the first of
 * several equal entries depends on it. Positions passed to Set, SwitchElements and Update are heap
 * indices, not ranks in sorted order.
 */
#include "foundation/pathfinding/Bresenham.h"
#include "foundation/pathfinding/LineSmoother.h"
#include "foundation/pathfinding/PriorityQueue.h"
#include "foundation/tests/pathfinding/GridText.h"

#include <gtest/gtest.h>

namespace
{

using namespace Brannock::Engine::Utilities::Algorithms;
using Stage::Vector2Int;
using Cells = std::vector<Vector2Int>;

TEST(Bresenham, GivesTheExactCellsFromFirstToLast)
{
    struct Case
    {
        Vector2Int First;
        Vector2Int Last;
        Cells Expected;
    };
    // On the way to (3,1) the exact y is 1/3 at x = 1 and 2/3 at x = 2, which gives 0 and 1. The
    // reversed lines must visit the same cells backwards, and equal ends give a single cell.
    const Case cases[] = {
        {{0, 0}, {3, 1}, {{0, 0}, {1, 0}, {2, 1}, {3, 1}}}, {{3, 1}, {0, 0}, {{3, 1}, {2, 1}, {1, 0}, {0, 0}}},
        {{0, 0}, {1, 3}, {{0, 0}, {0, 1}, {1, 2}, {1, 3}}}, {{1, 3}, {0, 0}, {{1, 3}, {1, 2}, {0, 1}, {0, 0}}},
        {{0, 3}, {3, 0}, {{0, 3}, {1, 2}, {2, 1}, {3, 0}}}, {{2, 5}, {2, 2}, {{2, 5}, {2, 4}, {2, 3}, {2, 2}}},
        {{-1, 0}, {1, 0}, {{-1, 0}, {0, 0}, {1, 0}}},       {{2, 2}, {2, 2}, {{2, 2}}},
    };
    for (const auto& c : cases)
    {
        EXPECT_EQ(Bresenham(c.First, c.Last).Execute(), c.Expected) << c.First.x << "," << c.First.y;
    }
}

TEST(LineSmoother, InterpolatesAndThinsAgainstBlockedCells)
{
    EXPECT_EQ(LineSmoother::Interpolate(0, 0, 3, 1), (Cells{{0, 0}, {1, 0}, {2, 1}, {3, 1}}));
    EXPECT_EQ(LineSmoother::Interpolate(2, 2, 0, 0), (Cells{{2, 2}, {1, 1}, {0, 0}}));
    EXPECT_EQ(LineSmoother::Interpolate(1, 1, 1, 1), (Cells{{1, 1}}));

    // From (0,0) the line to (2,2) crosses the blocked (1,1), so (2,1) before it is kept.
    const auto grid = PathfindingTests::GridText({"....", ".#..", "....", "...."});
    // At x = 1 the line from (0,0) to (2,1) lies halfway between y = 0 and y = 1; it has to take
    // the free (1,0) for this result.
    const Cells path{{0, 0}, {1, 0}, {2, 0}, {2, 1}, {2, 2}};
    EXPECT_EQ(LineSmoother::SmoothPath(path, *grid), (Cells{{0, 0}, {2, 1}, {2, 2}}));
    EXPECT_EQ(LineSmoother::SmoothPath(Cells{{3, 3}}, *grid), (Cells{{3, 3}}));
}

TEST(PriorityQueue, PopsLeastFirstWithItsTieRules)
{
    PriorityQueue<int> queue;
    // An empty queue gives a default value instead of failing, so a stored 0 can't be told from an
    // empty queue by Peek.
    EXPECT_EQ(queue.Peek(), 0);
    std::vector<int> positions;
    for (int v : {5, 3, 8, 3})
    {
        // Push returns the index where the item settles: the last 3 enters at 3, passes the 5 and
        // stops at 1.
        positions.push_back(queue.Push(v));
    }
    EXPECT_EQ(positions, (std::vector<int>{0, 0, 2, 1})); // the second 3 stays below the first
    EXPECT_EQ(queue.Peek(), 3);
    std::vector<int> popped;
    while (queue.Count() > 0)
    {
        popped.push_back(queue.Pop());
    }
    EXPECT_EQ(popped, (std::vector<int>{3, 3, 5, 8}));

    // Ordered by key only: equal keys come out in the order the heap rules give.
    struct Item
    {
        int Key;
        char Id;
    };
    const auto byKey = [](const Item& a, const Item& b) { return a.Key < b.Key ? -1 : (a.Key > b.Key ? 1 : 0); };
    PriorityQueue<Item, decltype(byKey)> items(byKey, 8);
    // When 'a' leaves, 'd' moves to the root and has to sink; of its equal children the left one,
    // 'b', goes up.
    for (const Item& item : {Item{0, 'a'}, Item{1, 'b'}, Item{1, 'c'}, Item{2, 'd'}})
    {
        items.Push(item);
    }
    std::string order;
    while (items.Count() > 0)
    {
        order += items.Pop().Id; // after 'a' leaves, the equal children 'b' (left) and 'c' (right)
    }
    EXPECT_EQ(order, "abcd");
}

TEST(PriorityQueue, RemoveAndSetKeepTheHeapOrder)
{
    // Leaves the queue empty, so the second half below can reuse it.
    const auto drain = [](PriorityQueue<int>& q)
    {
        std::vector<int> out;
        while (q.Count() > 0)
        {
            out.push_back(q.Pop());
        }
        return out;
    };
    PriorityQueue<int> queue;
    for (int v : {4, 9, 1, 7, 3, 8})
    {
        queue.Push(v);
    }
    // Remove takes a value, not an index, and a value that isn't there, such as 42, changes
    // nothing.
    queue.Remove(1);
    queue.Remove(42);
    queue.Set(0, 10); // the least (3) grows past the others
    EXPECT_EQ(drain(queue), (std::vector<int>{4, 7, 8, 9, 10}));

    for (int v : {4, 9, 1})
    {
        queue.Push(v);
    }
    // The heap is 1, 9, 4 after the pushes, and the swap makes it 4, 9, 1, which breaks the order.
    // Update(2) lets the 1 climb back to the root; Update(0) then finds nothing to move.
    queue.SwitchElements(0, 2);
    queue.Update(2);
    queue.Update(0);
    EXPECT_EQ(drain(queue), (std::vector<int>{1, 4, 9}));
}

} // namespace
