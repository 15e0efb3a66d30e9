#include "world/plates/UIWildPetHeader.h"

#include "stage/scene/ComponentRegistry.h"

namespace Brannock::Game::Components
{

void UIWildPetHeader::RegisterType()
{
    Stage::ComponentRegistry::Register<UIWildPetHeader>("UIWildPetHeader");
}

void UIWildPetHeader::CloneFrom(const UIWildPetHeader& original, Stage::CloneContext& context)
{
    UIHeader::CloneFrom(original, context);
}

} // namespace Brannock::Game::Components
