#include "world/scene/WorldSeams.h"

#include "world/combat/CombatManager.h"
#include "world/movement/LeaderMovingManager.h"

namespace Brannock::Game::Objects
{

WorldSeams::WorldSeams()
    : StopChaseTarget(&Logic::LeaderMovingManager::StopChaseTarget), ResetCombat(&Logic::CombatManager::Reset)
{
}

} // namespace Brannock::Game::Objects
