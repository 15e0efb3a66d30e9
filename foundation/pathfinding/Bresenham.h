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
        int x0 = m_FirstPoint.x;
        int y0 = m_FirstPoint.y;
        int x1 = m_LastPoint.x;
        int y1 = m_LastPoint.y;
        // Walk along the longer axis, from the lower end.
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
        std::vector<Stage::Vector2Int> cells;
        cells.reserve(static_cast<std::size_t>(dx) + 1);
        for (int x = x0; x <= x1; ++x)
        {
            cells.push_back(steep ? Stage::Vector2Int{y, x} : Stage::Vector2Int{x, y});
            error -= dy;
            if (error < 0)
            {
                y += ystep;
                error += dx;
            }
        }
        if (swapped)
        {
            std::reverse(cells.begin(), cells.end());
        }
        return cells;
    }

private:
    Stage::Vector2Int m_FirstPoint;
    Stage::Vector2Int m_LastPoint;
};

} // namespace Brannock::Engine::Utilities::Algorithms
