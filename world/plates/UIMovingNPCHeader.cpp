/*
 * Registers the walking NPC's plate as a scene component, hides its title at creation and colours
 * the name and title by their NPC keys.
 */
#include "world/plates/UIMovingNPCHeader.h"

#include "data/templates/NameColorTypes.h"
#include "stage/scene/ComponentRegistry.h"

namespace Brannock::Game::Components
{

void UIMovingNPCHeader::RegisterType()
{
    Stage::ComponentRegistry::Register<UIMovingNPCHeader>("UIMovingNPCHeader");
}

void UIMovingNPCHeader::OnCreate()
{
    Show("UIText_Title", false);
    SetLabelColorByKey("UIText_Name", Engine::Managers::NameColorTypes::NPCName);
    SetLabelColorByKey("UIText_Title", Engine::Managers::NameColorTypes::NPCTitle);
}

} // namespace Brannock::Game::Components
