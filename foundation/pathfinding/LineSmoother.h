#pragma once

#include "foundation/pathfinding/ByteGrid.h"
#include "stage/math/Vector2Int.h"

#include <vector>

namespace Brannock::Engine::Utilities::Algorithms
{

// Line-of-sight thinning of a path over a walk grid (1 blocks, as for the path finder).
class LineSmoother
{
public:
    // The cells of the line from (x0, y0) to (x1, y1), both included, in every octant.
    static std::vector<Stage::Vector2Int> Interpolate(int x0, int y0, int x1, int y1);

    // Keeps the first point, each point after which the line from the last kept point meets a
    // blocked cell, and the last point. A path of fewer than two points comes back as it is.
    static std::vector<Stage::Vector2Int> SmoothPath(const std::vector<Stage::Vector2Int>& path,
                                                     const ByteGrid& obstructions);
};

} // namespace Brannock::Engine::Utilities::Algorithms
