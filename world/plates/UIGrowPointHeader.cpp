#include "world/plates/UIGrowPointHeader.h"

#include "stage/scene/ComponentRegistry.h"

namespace Brannock::Game::Components
{

void UIGrowPointHeader::RegisterType()
{
    Stage::ComponentRegistry::Register<UIGrowPointHeader>("UIGrowPointHeader");
}

void UIGrowPointHeader::CloneFrom(const UIGrowPointHeader& original, Stage::CloneContext& context)
{
    UIHeader::CloneFrom(original, context);
}

} // namespace Brannock::Game::Components
