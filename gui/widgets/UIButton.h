#pragma once

#include "gui/base/SharedTexts.h"
#include "gui/widgets/UIImage.h"
#include "stage/canvas/RichText.h"
#include "stage/core/Ref.h"

#include <optional>
#include <string>
#include <vector>

namespace Stage
{
class Button;
class Font;
class RichText;
} // namespace Stage

namespace Brannock::LuaSystem::GUI
{
// An image that clicks: a tap plays the "Button" sound and calls the script function `ClickHandler`
// with the widget. Its text label is made when a label setting is first written.
class UIButton : public UIImage
{
public:
    UIButton();
    explicit UIButton(const std::string& uiName);

    [[nodiscard]] Stage::Button* NativeButton() const;
    [[nodiscard]] Stage::RichText* Label() const { return m_Label.Get(); }

    [[nodiscard]] const std::string& ClickHandler() const { return m_ClickHandler; }
    void SetClickHandler(const std::string& name) { m_ClickHandler = name; }
    [[nodiscard]] bool Interactable() const override;
    void SetInteractable(bool value) override;
    [[nodiscard]] std::string DisabledColor() const;
    void SetDisabledColor(const std::string& value);
    [[nodiscard]] std::string Text() const;
    void SetText(const std::string& value);
    [[nodiscard]] std::string TextColor() const;
    void SetTextColor(const std::string& value);
    [[nodiscard]] float FontSize() const;
    void SetFontSize(float value);
    [[nodiscard]] const Base::SharedTexts& FontStyles() const { return m_FontStyles; }
    void SetFontStyles(const std::optional<std::vector<std::string>>& names);
    void ShareFontStyles(const Base::SharedTexts& names);
    void SetFontStylesFromScript(const Binding::LuaRef& names);
    [[nodiscard]] Binding::LuaRef FontStylesForScript() const;
    [[nodiscard]] std::string Alignment() const;
    void SetAlignment(const std::string& name);
    [[nodiscard]] bool Bordered() const;
    void SetBordered(bool value);
    // Shows or hides the node without the widget's activation notifications (layouts only).
    void SetVisible(bool value);

    // The engine button's click: the sound, then the handler.
    void Tap();

    static void DeclareKind();

private:
    void Init();
    Stage::RichText& EnsureLabel();

    Stage::Ref<Stage::RichText> m_Label;
    Stage::AssetPtr<Stage::Font> m_OriginFont;
    std::string m_ClickHandler;
    Base::SharedTexts m_FontStyles;
};
} // namespace Brannock::LuaSystem::GUI
