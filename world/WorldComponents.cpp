#include "world/WorldComponents.h"

#include "stage/scene/ComponentRegistry.h"
#include "world/camera/MainCamera.h"
#include "world/movement/StoryBoardManager.h"
#include "world/objects/ObjectManager.h"
#include "world/sky/SkyBoxManager.h"
#include "world/travel/AutoPathManager.h"

namespace Brannock::Game::Logic
{

void WorldComponents::Register()
{
    Stage::ComponentRegistry::Register<ObjectManager>("ObjectManager");
    Stage::ComponentRegistry::Register<StoryBoardManager>("StoryBoardManager");
    Stage::ComponentRegistry::Register<Components::MainCamera>("MainCamera");
    Stage::ComponentRegistry::Register<Components::SkyBoxManager>("SkyBoxManager");
    Stage::ComponentRegistry::Register<AutoPathManager>("AutoPathManager");
}

} // namespace Brannock::Game::Logic
