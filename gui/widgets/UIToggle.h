#pragma once

#include "gui/widgets/UIImage.h"

#include <cstdint>
#include <optional>
#include <string>

namespace Stage
{
class Toggle;
}

namespace Brannock::Engine::Utilities::Native::UI
{
class UISpriteToggle;
}

namespace Brannock::LuaSystem::GUI
{
// An on/off image that swaps a background sprite and recolours its label by state. Toggles with the
// same group number under the same parent script are radio buttons. A selection plays the "Toggle"
// sound (not within the first 500 ms of the toggle's life) and calls `SelectHandler` with the widget.
class UIToggle : public UIImage
{
public:
    // No sound within this many milliseconds of construction.
    static constexpr std::int64_t QuietTicks = 500;

    UIToggle();
    explicit UIToggle(const std::string& uiName);

    [[nodiscard]] Stage::Toggle* NativeToggle() const;
    [[nodiscard]] Engine::Utilities::Native::UI::UISpriteToggle* SpriteToggle() const;

    [[nodiscard]] bool Selected() const;
    void SetSelected(bool value);
    [[nodiscard]] int Group() const { return m_Group; }
    // Leaves the old group, then joins the new one when it is 0 or more.
    void SetGroup(int group);
    [[nodiscard]] std::string Text() const;
    void SetText(const std::string& value);
    [[nodiscard]] std::string NormalSprite() const;
    void SetNormalSprite(const std::string& value);
    [[nodiscard]] std::string ActiveSprite() const;
    void SetActiveSprite(const std::string& value);
    [[nodiscard]] std::string TextNormalColor() const;
    void SetTextNormalColor(const std::string& value);
    [[nodiscard]] std::string TextActiveColor() const;
    void SetTextActiveColor(const std::string& value);
    [[nodiscard]] bool ShowBackground() const;
    void SetShowBackground(bool value);
    [[nodiscard]] const std::string& SelectHandler() const { return m_SelectHandler; }
    void SetSelectHandler(const std::string& name) { m_SelectHandler = name; }

    [[nodiscard]] bool Interactable() const override;
    void SetInteractable(bool value) override;
    [[nodiscard]] std::string AssetBundle() const override;
    void SetAssetBundle(const std::string& value) override;
    [[nodiscard]] std::string Atlas() const override;
    void SetAtlas(const std::string& value) override;
    // A toggle's sprites follow its state, not `Load`.
    void Load() override {}
    void Refresh() {}
    // The image parse ends with the child scan instead of a load.
    void FinishImageParse() override { ScanChildren(); }
    // Leaves the group, then destroys the widget.
    void Destroy() override;

    // The first image child becomes the background, the first text child the label (later children
    // replace earlier ones of the same kind).
    void ScanChildren();
    // The group key ("{parent script}_{group}") the toggle is listed under, or none.
    [[nodiscard]] const std::optional<std::string>& GroupKey() const { return m_GroupKey; }

    static void DeclareKind();

private:
    void Init();
    void OnSelected();
    void Leave();
    void Join(const std::string& key);
    void CopyState(const UIToggle& src);

    std::int64_t m_InitTicks = 0;
    bool m_LockSelectionEvent = false;
    std::string m_SelectHandler;
    int m_Group = -1;
    std::optional<std::string> m_GroupKey;
};
} // namespace Brannock::LuaSystem::GUI
