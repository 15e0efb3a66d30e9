#pragma once

#include "stage/math/Vector2Int.h"

namespace Brannock::Game::Logic
{

// The leader's movement control. So far it holds the leader's move destination, which the waypoint
// mover writes: the last point of the leader's walk, (0, 0) while none runs.
class LeaderMovingManager
{
public:
    LeaderMovingManager() = delete;

    [[nodiscard]] static Stage::Vector2Int MoveDestination();
    static void SetMoveDestination(Stage::Vector2Int destination);
};

} // namespace Brannock::Game::Logic
