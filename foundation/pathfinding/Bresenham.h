#pragma once

#include "stage/math/Vector2Int.h"

#include <algorithm>
#include <cstdlib>
#include <utility>
#include <vector>

namespace Brannock::Engine::Utilities::Algorithms
{

// The cells of the straight line between two integer points, both ends included.
class Bresenham
{
public:
    Bresenham(Stage::Vector2Int firstPoint, Stage::Vector2Int lastPoint)
        : m_FirstPoint(firstPoint), m_LastPoint(lastPoint)
    {
    }

    // The cells in order from the first point to the last.
    std::vector<Stage::Vector2Int> Execute() const
    {
        std::vector<Stage::Vector2Int> cells;
        const bool swapped = Walk(m_FirstPoint, m_LastPoint,
                                  [&cells](int x, int y)
                                  {
                                      cells.emplace_back(x, y);
                                      return true;
                                  });
        if (swapped)
        {
            std::reverse(cells.begin(), cells.end());
        }
        return cells;
    }

    // Visits the cells of the line from first to last, in either direction and without building a
    // list, until visit(x, y) gives false. True when every visit gave true.
    template <typename Visit> static bool VisitAll(Stage::Vector2Int first, Stage::Vector2Int last, Visit visit)
    {
        bool all = true;
        Walk(first, last, [&](int x, int y) { return all = visit(x, y); });
        return all;
    }

private:
    template <typename Visit> static bool Walk(Stage::Vector2Int first, Stage::Vector2Int last, Visit&& visit)
    {
        int x0 = first.x;
        int y0 = first.y;
        int x1 = last.x;
        int y1 = last.y;
        const bool steep = std::abs(y1 - y0) > std::abs(x1 - x0);
        if (steep)
        {
            std::swap(x0, y0);
            std::swap(x1, y1);
        }
        const bool swapped = x0 > x1;
        if (swapped)
        {
            std::swap(x0, x1);
            std::swap(y0, y1);
        }
        const int dx = x1 - x0;
        const int dy = std::abs(y1 - y0);
        int error = dx / 2;
        const int ystep = y0 < y1 ? 1 : -1;
        int y = y0;
        for (int x = x0; x <= x1; ++x)
        {
            const bool more = steep ? visit(y, x) : visit(x, y);
            if (!more)
            {
                break;
            }
            error -= dy;
            if (error < 0)
            {
                y += ystep;
                error += dx;
            }
        }
        return swapped;
    }

    Stage::Vector2Int m_FirstPoint;
    Stage::Vector2Int m_LastPoint;
};

} // namespace Brannock::Engine::Utilities::Algorithms
