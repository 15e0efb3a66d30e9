#include "world/plates/UIPuppetHeader.h"

#include "stage/scene/ComponentRegistry.h"

namespace Brannock::Game::Components
{

void UIPuppetHeader::RegisterType()
{
    Stage::ComponentRegistry::Register<UIPuppetHeader>("UIPuppetHeader");
}

void UIPuppetHeader::CloneFrom(const UIPuppetHeader& original, Stage::CloneContext& context)
{
    UIHeader::CloneFrom(original, context);
}

} // namespace Brannock::Game::Components
