/*
 * Registers the puppet plate as a scene component under the name UIPuppetHeader.
 */
#include "world/plates/UIPuppetHeader.h"

#include "stage/scene/ComponentRegistry.h"

namespace Brannock::Game::Components
{

void UIPuppetHeader::RegisterType()
{
    Stage::ComponentRegistry::Register<UIPuppetHeader>("UIPuppetHeader");
}

} // namespace Brannock::Game::Components
