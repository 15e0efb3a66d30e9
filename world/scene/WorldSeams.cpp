/*
 * Gives the three teardown hooks working defaults: the chase and combat hooks bind static
 * functions, while the travel hook looks its manager up at each call and does nothing without one.
 */
#include "world/scene/WorldSeams.h"

#include "world/combat/CombatManager.h"
#include "world/movement/LeaderMovingManager.h"
#include "world/travel/AutoPathManager.h"

namespace Brannock::Game::Objects
{

WorldSeams::WorldSeams()
    : StopChaseTarget(&Logic::LeaderMovingManager::StopChaseTarget), ResetCombat(&Logic::CombatManager::Reset),
      StopAutoPath(
          []
          {
              if (Logic::AutoPathManager* travel = Logic::AutoPathManager::Instance())
              {
                  travel->StopAutoPath();
              }
          })
{
}

} // namespace Brannock::Game::Objects
