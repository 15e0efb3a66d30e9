#include "world/movement/LeaderMovingManager.h"

#include "foundation/runtime/ClientState.h"

namespace Brannock::Game::Logic
{
namespace
{
struct LeaderMovingState
{
    Stage::Vector2Int MoveDestination{0, 0};
};
} // namespace

Stage::Vector2Int LeaderMovingManager::MoveDestination()
{
    return Engine::Utilities::ClientState::Store<LeaderMovingState>().MoveDestination;
}

void LeaderMovingManager::SetMoveDestination(Stage::Vector2Int destination)
{
    Engine::Utilities::ClientState::Store<LeaderMovingState>().MoveDestination = destination;
}

} // namespace Brannock::Game::Logic
