#pragma once

#include "foundation/math/Vector2.h"
#include "foundation/math/Vector4.h"
#include "gui/base/SharedTexts.h"
#include "gui/widgets/UIImage.h"
#include "script/lua/LuaRef.h"
#include "stage/asset/Asset.h"

#include <optional>
#include <string>
#include <vector>

namespace Stage
{
class Font;
}

namespace Brannock::Engine::Utilities::Native::UI
{
class UIDropdownEx;
}

namespace Brannock::LuaSystem::GUI
{
// A drop-down over an image (the caption's background). It builds the list component's node tree,
// maps its settings onto the caption, the list and the row templates, and passes every selection on to
// the screen function named by `SelectHandler` as (widget, 0-based item index, tag).
class UIDropdown : public UIImage
{
public:
    UIDropdown();
    explicit UIDropdown(const std::string& uiName);

    [[nodiscard]] Engine::Utilities::Native::UI::UIDropdownEx* NativeDropdown() const;

    [[nodiscard]] std::string AssetBundle() const override;
    void SetAssetBundle(const std::string& value) override;
    [[nodiscard]] std::string Atlas() const override;
    void SetAtlas(const std::string& value) override;
    // The widget's sprite, then the list background's.
    void Load() override;

    [[nodiscard]] Math::Vector4 Padding() const;
    void SetPadding(const Math::Vector4& insets);
    [[nodiscard]] std::string HeaderTextColor() const;
    void SetHeaderTextColor(const std::string& value);
    [[nodiscard]] float HeaderFontSize() const;
    void SetHeaderFontSize(float value);
    [[nodiscard]] const Base::SharedTexts& HeaderFontStyles() const { return m_HeaderFontStyles; }
    void SetHeaderFontStyles(const std::optional<std::vector<std::string>>& names);
    void ShareHeaderFontStyles(const Base::SharedTexts& names);
    [[nodiscard]] std::string HeaderAlignment() const;
    void SetHeaderAlignment(const std::string& name);
    [[nodiscard]] std::string HeaderBackground() const;
    void SetHeaderBackground(const std::string& value);
    [[nodiscard]] std::string TextColor() const;
    void SetTextColor(const std::string& value);
    [[nodiscard]] float FontSize() const;
    void SetFontSize(float value);
    [[nodiscard]] const Base::SharedTexts& FontStyles() const { return m_FontStyles; }
    void SetFontStyles(const std::optional<std::vector<std::string>>& names);
    void ShareFontStyles(const Base::SharedTexts& names);
    [[nodiscard]] std::string Alignment() const;
    void SetAlignment(const std::string& name);
    [[nodiscard]] std::string ListTextColor() const;
    void SetListTextColor(const std::string& value);
    // Reads the colour of a marked row's label.
    [[nodiscard]] std::string ListSelectedTextColor() const;
    void SetListSelectedTextColor(const std::string& value);
    // The marked rows take the colour of ListSelectedTextColor (it was written), rather than keeping
    // their own.
    [[nodiscard]] bool RecoloursSelectedText() const;
    [[nodiscard]] bool Dropup() const;
    void SetDropup(bool value);
    [[nodiscard]] Math::Vector2 ListSize() const;
    void SetListSize(const Math::Vector2& value);
    [[nodiscard]] int ItemHeight() const;
    void SetItemHeight(int value);
    [[nodiscard]] std::string SelectionBackground() const;
    void SetSelectionBackground(const std::string& value);
    // Null (nil to scripts) until set; null or empty calls nothing.
    [[nodiscard]] const std::optional<std::string>& SelectHandler() const { return m_SelectHandler; }
    void SetSelectHandler(const std::optional<std::string>& name) { m_SelectHandler = name; }
    // The text form of each item row's tag, in list order.
    [[nodiscard]] std::vector<std::string> Items() const;
    // Clears the list, adds one text row per text (label and tag the text), then selects the first.
    void SetItems(const std::vector<std::string>& labels);
    [[nodiscard]] int SelectedID() const;
    void SetSelectedID(int value);
    [[nodiscard]] Binding::LuaRef SelectedItem() const;
    void SetSelectedItem(const Binding::LuaRef& value);
    [[nodiscard]] std::string ListSprite() const;
    void SetListSprite(const std::string& name);
    [[nodiscard]] std::string ListColor() const;
    void SetListColor(const std::string& value);
    [[nodiscard]] bool Bordered() const;
    void SetBordered(bool value);
    [[nodiscard]] Math::Vector2 IconSize() const { return m_IconSize; }
    void SetIconSize(const Math::Vector2& value);

    void Clear();
    void AddItem(const std::string& assetBundle, const std::string& atlas, const std::string& spriteName,
                 const std::string& label, const Binding::LuaRef& tag);
    void AddHeader(const std::string& title);

    static void DeclareKind();

private:
    void Init();
    void HandleSelect(int index, const Binding::LuaRef& tag);

    Stage::AssetPtr<Stage::Font> m_OriginFont;
    Base::SharedTexts m_HeaderFontStyles;
    Base::SharedTexts m_FontStyles;
    std::optional<std::string> m_SelectHandler;
    Math::Vector2 m_IconSize;
};
} // namespace Brannock::LuaSystem::GUI
