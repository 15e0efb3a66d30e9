/*
 * Registers the monster plate as a scene component and gives its two title labels their starting
 * state: hidden, with a colour looked up by key.
 */
#include "world/plates/UIMonsterHeader.h"

#include "data/templates/NameColorTypes.h"
#include "stage/scene/ComponentRegistry.h"

namespace Brannock::Game::Components
{

void UIMonsterHeader::RegisterType()
{
    Stage::ComponentRegistry::Register<UIMonsterHeader>("UIMonsterHeader");
}

void UIMonsterHeader::OnCreate()
{
    Show("UIText_Title", false);
    Show("UIText_TempTitle", false);
    // The colours are set once at creation, so the title setters need to pass just a label and a
    // text.
    SetLabelColorByKey("UIText_Title", Engine::Managers::NameColorTypes::MonsterTitle);
    SetLabelColorByKey("UIText_TempTitle", Engine::Managers::NameColorTypes::MonsterTempTitle);
}

} // namespace Brannock::Game::Components
