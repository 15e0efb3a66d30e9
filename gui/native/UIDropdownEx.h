#pragma once

#include "foundation/math/Vector4.h"
#include "script/lua/LuaRef.h"
#include "stage/core/Ref.h"
#include "stage/math/Color.h"
#include "stage/math/Vector2.h"
#include "stage/scene/Component.h"

#include <functional>
#include <string>
#include <vector>

namespace Stage
{
class CloneContext;
class Image;
class RectTransform;
class RichText;
class ScrollRect;
class Toggle;
} // namespace Stage

namespace Brannock::Engine::Utilities::Native::UI
{
class UISpriteImage;

namespace Dropdown
{
// What the caption and an item row share: a toggle over an area with an icon (hidden while the
// binding names no sprite) and a label.
class UIDropdownEx_Row : public Stage::Component
{
public:
    Stage::Ref<Stage::Toggle> UI_Toggle; // NOLINT(readability-identifier-naming): the documented field name
    Stage::Ref<Stage::RectTransform>
        UITransform_Area;                     // NOLINT(readability-identifier-naming): the documented field name
    Stage::Ref<UISpriteImage> UIImage_Icon;   // NOLINT(readability-identifier-naming): the documented field name
    Stage::Ref<Stage::RichText> UIText_Label; // NOLINT(readability-identifier-naming): the documented field name

    // The toggle's on state.
    [[nodiscard]] bool Active() const;
    void SetActive(bool on);
    // Insets of the area as (top, right, bottom, left).
    [[nodiscard]] LuaSystem::Math::Vector4 Padding() const;
    void SetPadding(const LuaSystem::Math::Vector4& insets);
    // Shows the icon when the binding names a sprite and gives the label the rest of the area.
    void Refresh();

protected:
    void CopyRow(const UIDropdownEx_Row& original, Stage::CloneContext& context);
};

// The drop-down's caption: on = list open.
class UIDropdownEx_Caption : public UIDropdownEx_Row
{
public:
    std::function<void(bool open)> OnSelected;

    void Start() override;
    void CloneFrom(const UIDropdownEx_Caption& original, Stage::CloneContext& context);
};

// A header row: a background and a title.
class UIDropdownEx_Header : public Stage::Component
{
public:
    Stage::Ref<Stage::Image> UI_Image;       // NOLINT(readability-identifier-naming): the documented field name
    Stage::Ref<Stage::RichText> UIText_Text; // NOLINT(readability-identifier-naming): the documented field name

    [[nodiscard]] LuaSystem::Math::Vector4 Padding() const;
    void SetPadding(const LuaSystem::Math::Vector4& insets);
    void CloneFrom(const UIDropdownEx_Header& original, Stage::CloneContext& context);
};

// An item row: its toggle is in the list's group (on = marked as selected), with a selection
// background shown while marked.
class UIDropdownEx_Item : public UIDropdownEx_Row
{
public:
    Stage::Ref<Stage::Image> UIImage_Background; // NOLINT(readability-identifier-naming): the documented field name
    // True: the row never recolours its label.
    bool UseOriginalTextColor = true;
    Stage::Color TextNormalColor;
    Stage::Color TextActiveColor;
    // The value the row stands for.
    LuaSystem::Binding::LuaRef Tag;
    std::function<void()> OnSelected;

    void Start() override;
    void OnEnable() override;
    void CloneFrom(const UIDropdownEx_Item& original, Stage::CloneContext& context);

private:
    void Changed(bool on);
    void ShowMark(bool on);
};
} // namespace Dropdown

// The working half of the drop-down: a caption that opens a list (under the always-on-top root, so it
// draws above every screen) of header rows and item rows; choosing an item row selects it, closes the
// list and reports `OnSelected(index among the item rows, tag)`.
class UIDropdownEx : public Stage::Component
{
public:
    Stage::Ref<Dropdown::UIDropdownEx_Caption>
        UICaption_Text; // NOLINT(readability-identifier-naming): the documented field name
    Stage::Ref<Dropdown::UIDropdownEx_Header>
        UIHeader_Template; // NOLINT(readability-identifier-naming): the documented field name
    Stage::Ref<Dropdown::UIDropdownEx_Item>
        UIItem_Template; // NOLINT(readability-identifier-naming): the documented field name
    // Width and largest height of the open list; (0, 0) until set.
    Stage::Vector2 ListSize;
    bool Dropup = false;
    std::function<void(int index, const LuaSystem::Binding::LuaRef& tag)> OnSelected;

    [[nodiscard]] Stage::ScrollRect* UIList() const { return m_List.Get(); }
    // Also records the list's rectangle.
    void SetUIList(Stage::ScrollRect* list);
    [[nodiscard]] UISpriteImage* UIListSprite() const;

    [[nodiscard]] LuaSystem::Math::Vector4 Padding() const;
    // The caption's padding, and every item row's and header row's, templates included.
    void SetPadding(const LuaSystem::Math::Vector4& insets);
    [[nodiscard]] int SelectedID() const { return m_SelectedID; }
    void SetSelectedID(int value);
    [[nodiscard]] const LuaSystem::Binding::LuaRef& SelectedItem() const { return m_SelectedItem; }
    void SetSelectedItem(const LuaSystem::Binding::LuaRef& value);
    [[nodiscard]] int ItemCount() const;
    [[nodiscard]] std::vector<LuaSystem::Binding::LuaRef> Items() const;
    // Every row under the list in order, templates included (the item-row and header-row settings
    // reach them all).
    [[nodiscard]] std::vector<Dropdown::UIDropdownEx_Item*> AllItemRows() const;
    [[nodiscard]] std::vector<Dropdown::UIDropdownEx_Header*> AllHeaderRows() const;

    void AddItem(const std::string& bundleDir, const std::string& atlasName, const std::string& iconSpriteName,
                 const std::string& label, const LuaSystem::Binding::LuaRef& tag);
    void AddHeader(const std::string& title);
    void Clear();
    void SelectFirst() { SetSelectedID(0); }
    [[nodiscard]] bool IsListShown() const;

    void Start() override;
    void OnDestroy() override;

private:
    struct Row
    {
        Dropdown::UIDropdownEx_Item* Item = nullptr;
        Dropdown::UIDropdownEx_Header* Header = nullptr;
    };
    [[nodiscard]] std::vector<Row> Rows() const;
    [[nodiscard]] Stage::RectTransform* Content() const;
    [[nodiscard]] int IndexOf(const Dropdown::UIDropdownEx_Item& row) const;
    void OpenOrClose(bool open);
    void Choose(Dropdown::UIDropdownEx_Item& row, const std::string& bundleDir, const std::string& atlasName,
                const std::string& iconSpriteName, const std::string& label, const LuaSystem::Binding::LuaRef& tag);
    void SelectRow(Dropdown::UIDropdownEx_Item& row, int index);
    void ShowOnCaption(const std::string& bundleDir, const std::string& atlasName, const std::string& iconSpriteName,
                       const std::string& label);

    Stage::Ref<Stage::ScrollRect> m_List;
    Stage::Ref<Stage::RectTransform> m_ListTransform;
    int m_SelectedID = -1;
    LuaSystem::Binding::LuaRef m_SelectedItem;
    bool m_IsStarted = false;
    int m_AwaitingSelectedID = -1;
    LuaSystem::Binding::LuaRef m_AwaitedSelectedObject;
    // Set while a selection action reports during a selection by value.
    bool m_Reported = false;
};
} // namespace Brannock::Engine::Utilities::Native::UI
