#include "foundation/pathfinding/LineSmoother.h"

#include <cstdlib>

namespace Brannock::Engine::Utilities::Algorithms
{

std::vector<Stage::Vector2Int> LineSmoother::Interpolate(int x0, int y0, int x1, int y1)
{
    std::vector<Stage::Vector2Int> cells;
    const int dx = std::abs(x1 - x0);
    const int dy = std::abs(y1 - y0);
    const int sx = x0 < x1 ? 1 : -1;
    const int sy = y0 < y1 ? 1 : -1;
    int err = dx - dy;
    for (;;)
    {
        cells.emplace_back(x0, y0);
        if (x0 == x1 && y0 == y1)
        {
            return cells;
        }
        const int e2 = 2 * err;
        if (e2 > -dy)
        {
            err -= dy;
            x0 += sx;
        }
        if (e2 < dx)
        {
            err += dx;
            y0 += sy;
        }
    }
}

std::vector<Stage::Vector2Int> LineSmoother::SmoothPath(const std::vector<Stage::Vector2Int>& path,
                                                        const ByteGrid& obstructions)
{
    if (path.size() < 2)
    {
        return path;
    }
    std::vector<Stage::Vector2Int> result{path.front()};
    Stage::Vector2Int anchor = path.front();
    for (std::size_t k = 2; k < path.size(); ++k)
    {
        const auto line = Interpolate(anchor.x, anchor.y, path[k].x, path[k].y);
        for (std::size_t c = 1; c < line.size(); ++c)
        {
            // Cells outside the grid block sight as well.
            if (!obstructions.Contains(line[c].x, line[c].y) || obstructions.At(line[c].x, line[c].y) == 1)
            {
                result.push_back(path[k - 1]);
                anchor = path[k - 1];
                break;
            }
        }
    }
    result.push_back(path.back());
    return result;
}

} // namespace Brannock::Engine::Utilities::Algorithms
