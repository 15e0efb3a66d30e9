/*
 * Colours and hides the deco bot plate's elements at creation, applies the name and title options
 * at each settings pass, and hands the stall name and owner on to the stall sign.
 */
#include "world/plates/UIDecoBotHeader.h"

#include "data/settings/GameSetting.h"
#include "data/templates/NameColorTypes.h"
#include "gui/native/UIRoleStall.h"
#include "stage/scene/ComponentRegistry.h"

namespace Brannock::Game::Components
{
using Engine::Logic::GameSetting;

void UIDecoBotHeader::RegisterType()
{
    Stage::ComponentRegistry::Register<UIDecoBotHeader>("UIDecoBotHeader");
}

void UIDecoBotHeader::OnCreate()
{
    Show("UIText_Title", false);
    SetLabelColorByKey("UIText_Name", Engine::Managers::NameColorTypes::DecoBotName);
    SetLabelColorByKey("UIText_Title", Engine::Managers::NameColorTypes::DecoBotTitle);
    Show("UIStall", false);
}

void UIDecoBotHeader::SettingsPass()
{
    if (GameSetting::HideObjectTitle())
    {
        Show("UIText_Title", false);
        RebuildLayout();
    }
    else if (!TextOf("UIText_Title").empty())
    {
        // An empty title is left as it is, so the pass does not bring back a label without text.
        Show("UIText_Title", true);
    }
    Show("UIText_Name", !GameSetting::HideName());
    RebuildLayout();
}

void UIDecoBotHeader::SetStallName(const std::string& stallName)
{
    Show("UIStall", !stallName.empty());
    // Kept on the plate too, so StallName answers even without a sign element.
    m_StallName = stallName;
    if (auto* sign = StallSign())
    {
        sign->SetStallName(stallName);
    }
}

void UIDecoBotHeader::SetOwner(const std::shared_ptr<Objects::GSprite>& owner)
{
    // A weak reference: the plate does not keep its bot alive.
    m_Owner = owner;
    if (auto* sign = StallSign())
    {
        sign->SetOwner(owner);
    }
}

} // namespace Brannock::Game::Components
