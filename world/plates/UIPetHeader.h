/*
 * Holds what a pet's plate adds to the shared header: a title ID, a savvy value and the animation
 * that goes with it. The overrides let the base reach these parts, handing it the animation, the
 * layout box and the settings pass.
 */
#pragma once

#include "world/plates/UIHeader.h"

namespace Brannock::Game::Components
{

// The plate of a pet: name, savvy title, pet title, HP bar and chat bubble.
class UIPetHeader : public UIHeader
{
public:
    static constexpr std::string_view SavvyTitle = "UISprite_SavvyTitle";

    // Overridden so that a new name also schedules a rebuild of the name label.
    void SetName(const std::string& name) override;
    [[nodiscard]] std::int32_t TitleID() const { return m_TitleID; }
    void SetTitleID(std::int32_t id);
    [[nodiscard]] std::int32_t Savvy() const { return m_Savvy; }
    void SetSavvy(std::int32_t savvy);
    [[nodiscard]] const PlateAnimation& SavvyAnimation() const { return m_SavvyTitle; }

    static void RegisterType();

protected:
    void OnCreate() override;
    void OnFirstFrame() override { HideHPBarByOption(); }
    [[nodiscard]] bool HasSettingsCheck() const override { return true; }
    void SettingsPass() override;
    [[nodiscard]] Stage::RectTransform* LayoutBox() const override { return ParentRectOf("UISlider_HPBar"); }
    [[nodiscard]] Stage::RectTransform* OffsetTarget() const override { return LayoutBox(); }
    // The pointer refers to a member of this plate, so it must not be kept beyond the plate's
    // life.
    [[nodiscard]] std::vector<PlateAnimation*> Animations() override { return {&m_SavvyTitle}; }

private:
    void RebuildNameLabel();

    // -1 stands for no title and makes SettingsPass keep the title label hidden.
    std::int32_t m_TitleID = -1;
    std::int32_t m_Savvy = 0;
    PlateAnimation m_SavvyTitle;
    // Handed to ScheduleRebuild with the name's rect, so it has to live as long as the plate does.
    Rebuild m_NameRebuild;
};

} // namespace Brannock::Game::Components
