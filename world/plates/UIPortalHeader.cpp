/*
 * Registers the portal plate and puts square brackets round the name before the base takes it.
 */
#include "world/plates/UIPortalHeader.h"

#include "stage/scene/ComponentRegistry.h"
#include <fmt/format.h>

namespace Brannock::Game::Components
{

void UIPortalHeader::RegisterType()
{
    Stage::ComponentRegistry::Register<UIPortalHeader>("UIPortalHeader");
}

// Harbor becomes [Harbor]; callers pass the bare name, since a bracketed one would get a second
// pair.
void UIPortalHeader::SetName(const std::string& name)
{
    UIHeader::SetName(fmt::format("[{0}]", name));
}

} // namespace Brannock::Game::Components
