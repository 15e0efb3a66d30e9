#include "world/plates/UIMonsterHeader.h"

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
    SetLabelColorByKey("UIText_Title", "MonsterTitle");
    SetLabelColorByKey("UIText_TempTitle", "MonsterTempTitle");
}

} // namespace Brannock::Game::Components
