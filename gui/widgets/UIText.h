#pragma once

#include "gui/base/SharedTexts.h"

#include "gui/UIRectTransform.h"
#include "stage/asset/Asset.h"

#include <optional>
#include <string>
#include <vector>

namespace Stage
{
class Font;
class RichText;
} // namespace Stage

namespace Brannock::LuaSystem::GUI
{
// A text with inline markup, colours, gradient, alignment and sizing. Spans marked as links call the
// script functions bound with `SetClickEvent` when they are tapped.
class UIText : public UIRectTransform
{
public:
    UIText();
    explicit UIText(const std::string& uiName);

    // The outlined font "Fonts/UI - Border", loaded on first use and kept for the run (tried again
    // while it cannot be loaded).
    [[nodiscard]] static const Stage::AssetPtr<Stage::Font>& BorderedFont();

    [[nodiscard]] Stage::RichText* NativeRichLabel() const;

    [[nodiscard]] std::string Text() const;
    void SetText(const std::string& value);
    [[nodiscard]] std::string TextColor() const;
    void SetTextColor(const std::string& value);
    // Top and bottom colours as six hex digits each; two empty texts while no gradient is on.
    [[nodiscard]] std::vector<std::string> GradientColor() const;
    // Exactly two colour texts switch the gradient on; anything else changes nothing.
    void SetGradientColor(const std::vector<std::string>& colors);
    void SetGradientColorFromScript(const Binding::LuaRef& colors);
    [[nodiscard]] float FontSize() const;
    void SetFontSize(float value);
    // The list last given (null before any); a clone shares its source's list.
    [[nodiscard]] const Base::SharedTexts& FontStyles() const { return m_FontStyles; }
    void SetFontStyles(const std::optional<std::vector<std::string>>& names);
    void ShareFontStyles(const Base::SharedTexts& names);
    void SetFontStylesFromScript(const Binding::LuaRef& names);
    // The list as scripts see it: a new table, or nil before any was given.
    [[nodiscard]] Binding::LuaRef FontStylesForScript() const;
    [[nodiscard]] std::string Alignment() const;
    void SetAlignment(const std::string& name);
    [[nodiscard]] bool OverflowTruncate() const;
    void SetOverflowTruncate(bool value);
    [[nodiscard]] bool Wordwrap() const;
    void SetWordwrap(bool value);
    [[nodiscard]] bool Interactable() const;
    void SetInteractable(bool value);
    [[nodiscard]] bool RichText() const;
    void SetRichText(bool value);
    [[nodiscard]] bool AutoSize() const;
    void SetAutoSize(bool value);
    [[nodiscard]] bool AutoWidth() const;
    void SetAutoWidth(bool value);
    [[nodiscard]] bool AutoHeight() const;
    void SetAutoHeight(bool value);
    [[nodiscard]] float LineSpace() const;
    void SetLineSpace(float value);
    [[nodiscard]] float ParagraphSpace() const;
    void SetParagraphSpace(float value);
    [[nodiscard]] bool Bordered() const;
    void SetBordered(bool value);

    // Binds `handler` to the link id `subText`: a tap on that link calls it with the link's visible
    // text. A later binding of the same id replaces the earlier one.
    void SetClickEvent(const std::string& subText, const Binding::LuaRef& handler);
    void ClearAllClickEvents();
    void Destroy() override;

    static void DeclareKind();

private:
    Stage::AssetPtr<Stage::Font> m_OriginFont;
    Base::SharedTexts m_FontStyles;
};

// The text settings that the button's label and the input's texts share with UIText.
struct TextLook
{
    // The names as a new script table, or nil for none.
    [[nodiscard]] static Binding::LuaRef ScriptList(const Base::SharedTexts& names);
    [[nodiscard]] static std::string Alignment(const Stage::RichText& text);
    static void SetAlignment(Stage::RichText& text, const std::string& name);
    [[nodiscard]] static bool IsBordered(const Stage::RichText& text);
    // True: the bordered font (unchanged while it cannot be loaded); false: `origin`.
    static void SetBordered(Stage::RichText& text, bool value, const Stage::AssetPtr<Stage::Font>& origin);
};
} // namespace Brannock::LuaSystem::GUI
