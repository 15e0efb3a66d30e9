#include "world/WorldComponents.h"

#include "stage/scene/ComponentRegistry.h"
#include "world/movement/StoryBoardManager.h"
#include "world/objects/ObjectManager.h"

namespace Brannock::Game::Logic
{

void WorldComponents::Register()
{
    Stage::ComponentRegistry::Register<ObjectManager>("ObjectManager");
    Stage::ComponentRegistry::Register<StoryBoardManager>("StoryBoardManager");
}

} // namespace Brannock::Game::Logic
