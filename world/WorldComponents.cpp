/*
 * Enters the world's component types in the stage's ComponentRegistry, all from one function. Some
 * are registered here under a name given as a string, while the creatures, the bot and the header
 * plates do it through their own static RegisterType. A type missing from the list is not
 * registered by this function, so a new component needs its include and its line here.
 */
#include "world/WorldComponents.h"

#include "stage/scene/ComponentRegistry.h"
#include "world/camera/MainCamera.h"
#include "world/creatures/Mark.h"
#include "world/creatures/Monster.h"
#include "world/creatures/Pet.h"
#include "world/creatures/Puppet.h"
#include "world/creatures/WildPet.h"
#include "world/effects/SpecialObject.h"
#include "world/login/LoginMap.h"
#include "world/movement/StoryBoardManager.h"
#include "world/npcs/DecoBot.h"
#include "world/objects/ObjectManager.h"
#include "world/plates/UIDecoBotHeader.h"
#include "world/plates/UIGrowPointHeader.h"
#include "world/plates/UIMarkHeader.h"
#include "world/plates/UIMonsterHeader.h"
#include "world/plates/UIMovingNPCHeader.h"
#include "world/plates/UINPCHeader.h"
#include "world/plates/UIPetHeader.h"
#include "world/plates/UIPortalHeader.h"
#include "world/plates/UIPuppetHeader.h"
#include "world/plates/UIRoleHeader.h"
#include "world/plates/UIWildPetHeader.h"
#include "world/sky/SkyBoxManager.h"
#include "world/travel/AutoPathManager.h"

namespace Brannock::Game::Logic
{

void WorldComponents::Register()
{
    // The string is the registered name and stands apart from the C++ type: renaming the class
    // does not change it, and the namespace is not part of it.
    Stage::ComponentRegistry::Register<ObjectManager>("ObjectManager");
    Stage::ComponentRegistry::Register<StoryBoardManager>("StoryBoardManager");
    Stage::ComponentRegistry::Register<Components::SpecialObject>("SpecialObject");
    // These types are called without a name, so what they register is settled in their own code
    // and has to be changed there.
    Components::Monster::RegisterType();
    Components::Pet::RegisterType();
    Components::WildPet::RegisterType();
    Components::Mark::RegisterType();
    Components::Puppet::RegisterType();
    Components::DecoBot::RegisterType();
    Components::UIRoleHeader::RegisterType();
    Components::UIDecoBotHeader::RegisterType();
    Components::UIMonsterHeader::RegisterType();
    Components::UIPetHeader::RegisterType();
    Components::UIWildPetHeader::RegisterType();
    Components::UINPCHeader::RegisterType();
    Components::UIMovingNPCHeader::RegisterType();
    Components::UIGrowPointHeader::RegisterType();
    Components::UIPortalHeader::RegisterType();
    Components::UIMarkHeader::RegisterType();
    Components::UIPuppetHeader::RegisterType();
    // Back to names given here, "MainCamera" for Components::MainCamera.
    Stage::ComponentRegistry::Register<Components::MainCamera>("MainCamera");
    Stage::ComponentRegistry::Register<Components::SkyBoxManager>("SkyBoxManager");
    Stage::ComponentRegistry::Register<AutoPathManager>("AutoPathManager");
    Stage::ComponentRegistry::Register<Components::LoginMap>("LoginMap");
}

} // namespace Brannock::Game::Logic
