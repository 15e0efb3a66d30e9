#include "world/plates/UIMovingNPCHeader.h"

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
    SetLabelColorByKey("UIText_Name", "NPCName");
    SetLabelColorByKey("UIText_Title", "NPCTitle");
}

} // namespace Brannock::Game::Components
