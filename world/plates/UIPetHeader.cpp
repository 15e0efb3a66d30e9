/*
 * Runs the plate of a pet: its name, a text title chosen by ID and an animated title chosen by
 * savvy. The setters look their data up in the title managers, store the ID or value and update
 * the elements at once. SettingsPass later applies the player's display options to the same
 * elements, using the stored title ID and the prepared animation.
 */
#include "world/plates/UIPetHeader.h"

#include "data/settings/GameSetting.h"
#include "data/templates/NameColorTypes.h"
#include "data/titles/AnimatedTitleManager.h"
#include "data/titles/PetManager.h"
#include "stage/canvas/RichText.h"
#include "stage/scene/ComponentRegistry.h"

namespace Brannock::Game::Components
{
using Engine::Logic::GameSetting;

void UIPetHeader::RegisterType()
{
    Stage::ComponentRegistry::Register<UIPetHeader>("UIPetHeader");
}

void UIPetHeader::OnCreate()
{
    Show("UIText_Title", false);
    SetLabelColorByKey("UIText_Title", Engine::Managers::NameColorTypes::PetTitle);
}

void UIPetHeader::SettingsPass()
{
    (void)ApplyHPBarOption();
    // Needs both a title ID other than -1 and the title option off: ID 5 with titles hidden gives
    // false, and so does ID -1 with titles allowed.
    Show("UIText_Title", m_TitleID != -1 && !GameSetting::HideObjectTitle());
    if (GameSetting::HideName())
    {
        Show("UIText_Name", false);
    }
    else
    {
        Show("UIText_Name", true);
        // Restarts the savvy animation if it stopped or was never started, as happens when
        // SetSavvy ran while names were hidden.
        if (IsShown(SavvyTitle))
        {
            PlayIfStopped(SavvyTitle, m_SavvyTitle);
        }
    }
    RebuildLayout();
}

// Schedules a rebuild of the name's own rect, apart from RebuildLayout; both SetName and SetSavvy
// end with it.
void UIPetHeader::RebuildNameLabel()
{
    ScheduleRebuild(RectOf("UIText_Name"), m_NameRebuild);
}

void UIPetHeader::SetName(const std::string& name)
{
    // The base takes the new name first, so that the rebuild is scheduled for the new text.
    UIHeader::SetName(name);
    RebuildNameLabel();
}

void UIPetHeader::SetTitleID(std::int32_t id)
{
    m_TitleID = id;
    if (const auto* title = Engine::Managers::PetManager::GetTitle(id))
    {
        Show("UIText_Title", true);
        if (Stage::RichText* label = Label("UIText_Title"))
        {
            label->SetText(title->Title);
        }
        // The title brings its own colour, which replaces the one OnCreate set by key.
        SetLabelColor("UIText_Title", title->Color);
    }
    else
    {
        Show("UIText_Title", false);
    }
    RebuildLayout();
}

void UIPetHeader::SetSavvy(std::int32_t savvy)
{
    m_Savvy = savvy;
    if (const auto* title = Engine::Managers::AnimatedTitleManager::GetPetTitle(savvy))
    {
        ShowAnimation(SavvyTitle, m_SavvyTitle, true);
        m_SavvyTitle.BundleDir = title->Bundle;
        m_SavvyTitle.AtlasName = title->Atlas;
        m_SavvyTitle.SpriteNames = title->Sprites;
        // The scale is given in hundredths: 150 becomes 1.5f. Dividing by a float keeps the
        // fraction that integer division would drop.
        m_SavvyTitle.Scale = static_cast<float>(title->Scale) / 100.0f;
        // With names hidden the animation is prepared but not started; SettingsPass starts it once
        // names are shown again.
        if (!GameSetting::HideName())
        {
            PlayNextFrame(std::string(SavvyTitle), m_SavvyTitle);
        }
    }
    else
    {
        ShowAnimation(SavvyTitle, m_SavvyTitle, false);
    }
    RebuildNameLabel();
}

} // namespace Brannock::Game::Components
