/*
 * Declares a name plate whose rebuild, settings pass and offset run on steps inherited from
 * UIHeader; it sets the name's colour key once on creation and gives the standard pass an empty
 * argument.
 */
#pragma once

#include "data/templates/NameColorTypes.h"
#include "world/plates/UIHeader.h"

namespace Brannock::Game::Components
{

// The plate of a wild pet: its name.
class UIWildPetHeader : public UIHeader
{
public:
    void RebuildLayout() override { RebuildLayoutCancelling(); }

    static void RegisterType();

protected:
    void OnCreate() override { SetLabelColorByKey("UIText_Name", Engine::Managers::NameColorTypes::WildPetName); }
    [[nodiscard]] bool HasSettingsCheck() const override { return true; }
    void SettingsPass() override { StandardPass({}); }
    [[nodiscard]] Stage::RectTransform* OffsetTarget() const override { return LayoutBox(); }
};

} // namespace Brannock::Game::Components
