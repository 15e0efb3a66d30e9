/*
 * Registers the wild pet plate under its class name with the component registry.
 */
#include "world/plates/UIWildPetHeader.h"

#include "stage/scene/ComponentRegistry.h"

namespace Brannock::Game::Components
{

void UIWildPetHeader::RegisterType()
{
    Stage::ComponentRegistry::Register<UIWildPetHeader>("UIWildPetHeader");
}

} // namespace Brannock::Game::Components
