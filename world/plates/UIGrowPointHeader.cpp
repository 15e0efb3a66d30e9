/*
 * Registers the gather point plate with the component registry under its class name.
 */
#include "world/plates/UIGrowPointHeader.h"

#include "stage/scene/ComponentRegistry.h"

namespace Brannock::Game::Components
{

void UIGrowPointHeader::RegisterType()
{
    Stage::ComponentRegistry::Register<UIGrowPointHeader>("UIGrowPointHeader");
}

} // namespace Brannock::Game::Components
