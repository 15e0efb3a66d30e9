/*
 * Adapts the shared header to monsters through small overrides that the base calls. Titles go in
 * through two setters that differ only in the label they name, and the settings pass hands the
 * same two labels to the base's standard pass.
 */
#pragma once

#include "world/plates/UIHeader.h"

namespace Brannock::Game::Components
{

// The plate of a monster: name, title, temporary title, HP bar and chat bubble.
class UIMonsterHeader : public UIHeader
{
public:
    void SetTitle(const std::string& title) { SetTitleText("UIText_Title", title); }
    void SetTempTitle(const std::string& title) { SetTitleText("UIText_TempTitle", title); }

    static void RegisterType();

protected:
    void OnCreate() override;
    void OnFirstFrame() override { HideHPBarByOption(); }
    [[nodiscard]] bool HasSettingsCheck() const override { return true; }
    void SettingsPass() override { StandardPass({"UIText_Title", "UIText_TempTitle"}); }
    // The box is the parent of the HP bar, not the plate's own rect; OffsetTarget forwards here,
    // so layout and offset work on the same rect.
    [[nodiscard]] Stage::RectTransform* LayoutBox() const override { return ParentRectOf("UISlider_HPBar"); }
    [[nodiscard]] Stage::RectTransform* OffsetTarget() const override { return LayoutBox(); }
};

} // namespace Brannock::Game::Components
