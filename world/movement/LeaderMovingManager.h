#pragma once

#include "stage/math/Vector2Int.h"

#include <cstdint>
#include <functional>
#include <memory>

namespace Brannock::Game::Objects
{
class GSprite;
}

namespace Brannock::Game::Logic
{

// The one place where the client itself sets the leader walking: to a point, or after a target until
// it is within a radius (a chase, checked every 0.2 s). It starts the local walk, sends the whole path
// with the move command, and reports the end or interruption of a leader movement with the stop-move
// command.
class LeaderMovingManager
{
public:
    using Action = std::function<void()>;

    static constexpr double ChaseCheckSeconds = 0.2;
    // A chased target that moved farther than this from where it was last followed gets a new path.
    static constexpr float ChaseRepathDistance = 10.0f;
    static constexpr const char* HeldMessage = "Đang trong trạng thái bị khống chế, không thể di chuyển!";
    static constexpr const char* UnreachableMessage = "Vị trí này không thể đến được!";

    LeaderMovingManager() = delete;

    // The last point of the leader's walk, (0, 0) while none runs; the waypoint mover writes it.
    [[nodiscard]] static Stage::Vector2Int MoveDestination();
    static void SetMoveDestination(Stage::Vector2Int destination);
    // The chased object's id; -1 while no chase runs.
    [[nodiscard]] static std::int32_t CurrentChaseTargetID();
    static void SetCurrentChaseTargetID(std::int32_t id);

    static void MoveTo(Stage::Vector2Int toPos, Action onMoveCompleted, Action onMoveCancelled,
                       bool executeOldCallback);
    // Chases until the target is within the radius, then uses the skill on it.
    static void ChaseTarget(const std::shared_ptr<Objects::GSprite>& target, std::int32_t radius, bool allowDeathTarget,
                            std::int32_t skillID);
    static void ChaseTarget(const std::shared_ptr<Objects::GSprite>& target, std::int32_t radius, bool allowDeathTarget,
                            Action onMoveCompleted, Action onMoveCancelled);
    static void StopChaseTarget();
    // Stops the leader (idle, the movement's cancel action) and sends the stop-move command.
    static void StopMove();
    // Sends the stop-move command unless the leader is leaping.
    static void OnMoveInterupted();
};

} // namespace Brannock::Game::Logic
