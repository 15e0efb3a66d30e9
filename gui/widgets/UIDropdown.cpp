/*
 * Builds a dropdown widget as a tree of native components and exposes it to layouts and scripts.
 * `Init` makes the caption under the widget's own node and the scrolling list under a separate
 * always-on-top root, with one hidden header row and one hidden item row as templates. The look
 * setters write through to the caption, the templates or the rows, and the getters read one
 * representative back, so the widget itself keeps little state. A selection goes from the native
 * component through `HandleSelect` to the named script function. `DeclareKind` fixes the order in
 * which a clone takes over the source's values.
 */
#include "gui/widgets/UIDropdown.h"

#include "data/session/CanvasManager.h"
#include "gui/WidgetKind.h"
#include "gui/native/UIDropdownEx.h"
#include "gui/native/UIHideIfClickedOutSide.h"
#include "gui/native/UISpriteImage.h"
#include "gui/widgets/UIText.h"
#include "gui/widgets/WidgetSettings.h"
#include "script/LuaSystemManager.h"
#include "script/executor/BehaviourExecutor.h"
#include "stage/canvas/ContentSizeFitter.h"
#include "stage/canvas/HorizontalLayout.h"
#include "stage/canvas/Image.h"
#include "stage/canvas/RectMask.h"
#include "stage/canvas/RichText.h"
#include "stage/canvas/ScrollRect.h"
#include "stage/canvas/Toggle.h"
#include "stage/canvas/ToggleGroup.h"
#include "stage/canvas/VerticalLayout.h"
#include "stage/math/ColorUtility.h"
#include "stage/scene/Scene.h"
#include "stage/scene/SceneObject.h"

#include <cmath>

namespace Brannock::LuaSystem::GUI
{
using Engine::Utilities::Native::UI::UIDropdownEx;
using Engine::Utilities::Native::UI::UIHideIfClickedOutSide;
using Engine::Utilities::Native::UI::UISpriteImage;
using Engine::Utilities::Native::UI::Dropdown::UIDropdownEx_Caption;
using Engine::Utilities::Native::UI::Dropdown::UIDropdownEx_Header;
using Engine::Utilities::Native::UI::Dropdown::UIDropdownEx_Item;

namespace
{
// A null parent is allowed and leaves the node without one, which happens to the list when no
// always-on-top root exists. Anchors and pivot are set after parenting, so they are the final
// values under that parent.
Stage::RectTransform& AddNode(Stage::Transform* parent, const std::string& name, Stage::Vector2 anchorMin,
                              Stage::Vector2 anchorMax, Stage::Vector2 pivot)
{
    Stage::SceneObject& node = Stage::Scene::CreateObject(name);
    auto& rect = node.AddComponent<Stage::RectTransform>();
    if (parent != nullptr)
    {
        rect.SetParent(parent, false);
    }
    rect.SetAnchors(anchorMin, anchorMax);
    rect.SetPivot(pivot);
    return rect;
}

// Anchors across the whole parent with zero offsets make the node cover its parent exactly and
// follow its size. The pivot changes only the reference point, not the covered area.
Stage::RectTransform& AddStretched(Stage::Transform& parent, const std::string& name,
                                   Stage::Vector2 pivot = Stage::Vector2(0.5f, 0.5f))
{
    Stage::RectTransform& rect = AddNode(&parent, name, Stage::Vector2(0, 0), Stage::Vector2(1, 1), pivot);
    rect.SetOffsetMin(Stage::Vector2(0, 0));
    rect.SetOffsetMax(Stage::Vector2(0, 0));
    return rect;
}

Stage::RichText& AddLabel(Stage::RectTransform& rect)
{
    auto& label = rect.GetSceneObject().AddComponent<Stage::RichText>();
    // Falls back to alignment 0 if the name is not recognised.
    label.SetAlignment(WidgetSettings::Alignment("Left").value_or(0));
    return label;
}

// The area of the caption and of an item row: a horizontal layout with an icon (hidden at first) and a
// label.
struct Area
{
    // Plain pointers to components on the scene nodes. `AddArea` fills all three before it
    // returns, and `Init` passes them on to the caption or item component.
    Stage::RectTransform* Rect = nullptr;
    UISpriteImage* Icon = nullptr;
    Stage::RichText* Label = nullptr;
};

Area AddArea(Stage::Transform& parent)
{
    Area area;
    area.Rect = &AddStretched(parent, "Area");
    auto& layout = area.Rect->GetSceneObject().AddComponent<Stage::HorizontalLayout>();
    layout.SetChildAlignment(Stage::TextAnchor::MiddleLeft);
    // The layout only places the children and leaves their sizes alone; otherwise it would
    // override the icon size that `SetIconSize` writes.
    layout.SetChildControlWidth(false);
    layout.SetChildControlHeight(false);
    layout.SetChildScaleWidth(false);
    layout.SetChildScaleHeight(false);
    layout.SetChildForceExpandWidth(false);
    layout.SetChildForceExpandHeight(false);
    layout.SetSpacing(10.0f);
    // The icon is added before the label, so the row runs icon first, then text, with the spacing
    // of 10 between them.
    Stage::RectTransform& icon =
        AddNode(area.Rect, "Icon", Stage::Vector2(0, 1), Stage::Vector2(0, 1), Stage::Vector2(0.5f, 0.5f));
    icon.GetSceneObject().AddComponent<Stage::Image>();
    area.Icon = &icon.GetSceneObject().AddComponent<UISpriteImage>();
    icon.GetSceneObject().SetActive(false);
    Stage::RectTransform& label =
        AddNode(area.Rect, "Label", Stage::Vector2(0, 1), Stage::Vector2(0, 1), Stage::Vector2(0.5f, 0.5f));
    area.Label = &AddLabel(label);
    return area;
}

// The canvas root the open list is drawn on: the canvas manager's always-on-top root, else the one the
// screen executor opens its top screens on (a client without a canvas manager would otherwise leave the
// list outside every canvas, where no tap reaches it).
Stage::Transform* AlwaysOnTopRoot()
{
    // The choice depends on whether a manager exists, not on whether its root is set: a manager
    // with a null root gives null and the executor is not asked.
    if (const Engine::Managers::CanvasManager* canvas = Engine::Managers::CanvasManager::Instance())
    {
        return canvas->AlwaysOnTopUIRoot();
    }
    const BehaviourExecutor* executor = BehaviourExecutor::Instance();
    return executor == nullptr ? nullptr : executor->UIAlwaysOnTopRoot();
}

// Makes the Lua string that serves as an item's tag. Without a Lua state the reference is empty.
// The length is passed along, so a text with embedded zero bytes stays whole, and the reference is
// taken before the guard restores the stack.
Binding::LuaRef TextTag(const std::string& text)
{
    lua_State* L = LuaSystemManager::LuaEnv();
    if (L == nullptr)
    {
        return {};
    }
    Binding::StackGuard guard(L);
    lua_pushlstring(L, text.data(), text.size());
    return Binding::LuaRef::FromStack(L, -1);
}

// Turns a tag of whatever type back into text. An empty reference and nil both give an empty
// string.
std::string TagText(const Binding::LuaRef& tag)
{
    lua_State* L = tag.State();
    if (L == nullptr)
    {
        return "";
    }
    Binding::StackGuard guard(L);
    tag.Push(L);
    if (lua_isnil(L, -1))
    {
        return "";
    }
    std::size_t length = 0;
    // `luaL_tolstring` handles values that are no strings as well (the integer 7 gives "7", and
    // `__tostring` is honoured) and pushes its result. The copy is made while that result is still
    // on the stack, since the pointer is not valid for long after it is popped.
    const char* text = luaL_tolstring(L, -1, &length);
    return std::string(text, length);
}

std::string ColorOrBlack(const Stage::RichText* text)
{
    return text == nullptr ? "#000000" : WidgetSettings::ColorText(text->Color());
}

} // namespace

UIDropdown::UIDropdown()
{
    Init();
}

UIDropdown::UIDropdown(const std::string& uiName) : UIImage(uiName)
{
    Init();
}

// Runs from the constructors and needs the scene node to exist. The parts are built first and
// handed to the dropdown component at the end, so the component gets only finished parts.
void UIDropdown::Init()
{
    Stage::SceneObject& node = *NativeSceneNode();
    auto& dropdown = node.AddComponent<UIDropdownEx>();

    Stage::RectTransform& captionRect = AddStretched(node.GetTransform(), "Caption", Stage::Vector2(0, 0));
    auto& captionToggle = captionRect.GetSceneObject().AddComponent<Stage::Toggle>();
    // Starts the caption switched off without raising a change event during construction.
    captionToggle.SetIsOnWithoutNotify(false);
    auto& caption = captionRect.GetSceneObject().AddComponent<UIDropdownEx_Caption>();
    const Area captionArea = AddArea(captionRect);
    caption.UI_Toggle = &captionToggle;
    caption.UITransform_Area = captionArea.Rect;
    caption.UIImage_Icon = captionArea.Icon;
    caption.UIText_Label = captionArea.Label;

    // The list hangs under the always-on-top root and not under the widget's node, so a walk over
    // the widget's own children does not meet it; other methods reach it through the dropdown
    // component. With the pivot at (0, 1), its position is that of its top left corner.
    Stage::RectTransform& list =
        AddNode(AlwaysOnTopRoot(), "List", Stage::Vector2(0, 0), Stage::Vector2(0, 0), Stage::Vector2(0, 1));
    list.SetSizeDelta(Stage::Vector2(200, 200));
    Stage::SceneObject& listNode = list.GetSceneObject();
    listNode.AddComponent<Stage::Image>();
    listNode.AddComponent<UISpriteImage>();
    listNode.AddComponent<UIHideIfClickedOutSide>();
    auto& scroll = listNode.AddComponent<Stage::ScrollRect>();
    scroll.SetHorizontal(false);
    scroll.SetVertical(true);
    scroll.SetMovementType(Stage::MovementType::Clamped);
    Stage::RectTransform& viewport = AddStretched(list, "Viewport");
    viewport.GetSceneObject().AddComponent<Stage::RectMask>();
    // Anchored along the top edge of the viewport: the width follows the viewport, while the
    // height is left to the size fitter below.
    Stage::RectTransform& content =
        AddNode(&viewport, "Content", Stage::Vector2(0, 1), Stage::Vector2(1, 1), Stage::Vector2(0, 1));
    content.SetAnchoredPosition(Stage::Vector2(0, 0));
    // Only the horizontal offsets are cleared. The vertical ones are read back and written
    // unchanged, because the height is not fixed by the anchors.
    content.SetOffsetMin(Stage::Vector2(0, content.OffsetMin().y));
    content.SetOffsetMax(Stage::Vector2(0, content.OffsetMax().y));
    auto& rows = content.GetSceneObject().AddComponent<Stage::VerticalLayout>();
    rows.SetChildAlignment(Stage::TextAnchor::UpperLeft);
    rows.SetSpacing(0.0f);
    // Widths are controlled, so rows fill the list. Heights are not, so each row keeps the height
    // given to it by `SetItemHeight`.
    rows.SetChildControlWidth(true);
    rows.SetChildForceExpandWidth(true);
    rows.SetChildControlHeight(false);
    rows.SetChildForceExpandHeight(false);
    auto& group = content.GetSceneObject().AddComponent<Stage::ToggleGroup>();
    // The content grows to the height of its rows, which is what gives the scroll view something
    // to scroll: ten rows of 30 with no spacing make 300, so a list 200 tall scrolls over 100.
    content.GetSceneObject().AddComponent<Stage::ContentSizeFitter>().SetVerticalFit(Stage::FitMode::PreferredSize);
    scroll.SetViewport(&viewport);
    scroll.SetContent(&content);

    Stage::RectTransform& headerRect =
        AddNode(&content, "Header Template", Stage::Vector2(0, 1), Stage::Vector2(0, 1), Stage::Vector2(0, 1));
    auto& headerImage = headerRect.GetSceneObject().AddComponent<Stage::Image>();
    auto& header = headerRect.GetSceneObject().AddComponent<UIDropdownEx_Header>();
    header.UI_Image = &headerImage;
    header.UIText_Text = &AddLabel(AddStretched(headerRect, "Title"));
    // The template stays inactive so that it does not show up as a row of its own; the item
    // template below is hidden for the same reason.
    headerRect.GetSceneObject().SetActive(false);

    Stage::RectTransform& itemRect =
        AddNode(&content, "Item Template", Stage::Vector2(0, 1), Stage::Vector2(0, 1), Stage::Vector2(0, 1));
    auto& itemToggle = itemRect.GetSceneObject().AddComponent<Stage::Toggle>();
    itemToggle.SetIsOnWithoutNotify(false);
    // All item toggles share one group, which ties the marking of one row to the others.
    itemToggle.SetGroup(&group);
    auto& item = itemRect.GetSceneObject().AddComponent<UIDropdownEx_Item>();
    // Created before the area, so it is the earlier child and lies behind the icon and the label.
    Stage::RectTransform& background = AddStretched(itemRect, "Background");
    const Area itemArea = AddArea(itemRect);
    item.UI_Toggle = &itemToggle;
    item.UIImage_Background = &background.GetSceneObject().AddComponent<Stage::Image>();
    item.UITransform_Area = itemArea.Rect;
    item.UIImage_Icon = itemArea.Icon;
    item.UIText_Label = itemArea.Label;
    itemRect.GetSceneObject().SetActive(false);

    dropdown.UICaption_Text = &caption;
    dropdown.SetUIList(&scroll);
    dropdown.UIHeader_Template = &header;
    dropdown.UIItem_Template = &item;
    // Remembered before a border can change any font, so `SetBordered` has the plain font at hand.
    m_OriginFont = captionArea.Label->Font();
    // The callback captures the ID and looks the widget up on each selection, so a selection
    // reported after the widget is gone is dropped.
    const int id = ID();
    dropdown.OnSelected = [id](int index, const Binding::LuaRef& tag)
    {
        if (auto* widget = dynamic_cast<UIDropdown*>(UIObject::Find(id)))
        {
            widget->HandleSelect(index, tag);
        }
    };
}

// Passes a selection on to the script only when the index names an existing item and a handler is
// set. With three items, 0, 1 and 2 get through, while -1 and 3 do not. The script receives the
// widget, the index still counted from zero, and the item's tag.
void UIDropdown::HandleSelect(int index, const Binding::LuaRef& tag)
{
    UIDropdownEx* dropdown = NativeDropdown();
    BehaviourExecutor* executor = BehaviourExecutor::Instance();
    if (dropdown == nullptr || executor == nullptr || index < 0 || index >= dropdown->ItemCount() || !m_SelectHandler ||
        m_SelectHandler->empty())
    {
        return;
    }
    executor->ExecuteScriptFunction(*this, *m_SelectHandler, Base::WidgetValue{this}, index, tag);
}

// Looked up on each call and not cached, so no stale pointer is left behind when the node goes.
UIDropdownEx* UIDropdown::NativeDropdown() const
{
    const Stage::SceneObject* node = NativeSceneNode();
    return node == nullptr ? nullptr : node->GetComponent<UIDropdownEx>();
}

// The list component; a widget whose node is gone reads defaults and ignores writes.
#define CLIENT_DROPDOWN_OR(fallback)                                                                                   \
    UIDropdownEx* dropdown = NativeDropdown();                                                                         \
    if (dropdown == nullptr)                                                                                           \
    {                                                                                                                  \
        return fallback;                                                                                               \
    }

std::string UIDropdown::AssetBundle() const
{
    return UIImage::AssetBundle();
}
// Caption image and list background share one bundle. The image is written first because the macro
// may leave the method, and the image does not need the dropdown component.
void UIDropdown::SetAssetBundle(const std::string& value)
{
    UIImage::SetAssetBundle(value);
    CLIENT_DROPDOWN_OR()
    if (UISpriteImage* list = dropdown->UIListSprite())
    {
        list->SetBundleDir(value);
    }
}
std::string UIDropdown::Atlas() const
{
    return UIImage::Atlas();
}
// Works like the bundle: one atlas for both images, while the sprite names stay separate, see
// `SetListSprite`.
void UIDropdown::SetAtlas(const std::string& value)
{
    UIImage::SetAtlas(value);
    CLIENT_DROPDOWN_OR()
    if (UISpriteImage* list = dropdown->UIListSprite())
    {
        list->SetAtlasName(value);
    }
}
// Loads the widget's own image and then the list's background, since each has its own sprite
// binding.
void UIDropdown::Load()
{
    UIImage::Load();
    CLIENT_DROPDOWN_OR()
    if (UISpriteImage* list = dropdown->UIListSprite())
    {
        list->Load();
    }
}

Math::Vector4 UIDropdown::Padding() const
{
    CLIENT_DROPDOWN_OR({})
    return dropdown->Padding();
}
void UIDropdown::SetPadding(const Math::Vector4& insets)
{
    CLIENT_DROPDOWN_OR()
    dropdown->SetPadding(insets);
}

// Builds on the dropdown macro, so it declares both `dropdown` and `title` in the calling method,
// and either one missing returns the same fallback.
#define CLIENT_HEADER_TITLE_OR(fallback)                                                                               \
    CLIENT_DROPDOWN_OR(fallback)                                                                                       \
    Stage::RichText* title = dropdown->UIHeader_Template ? dropdown->UIHeader_Template->UIText_Text.Get() : nullptr;   \
    if (title == nullptr)                                                                                              \
    {                                                                                                                  \
        return fallback;                                                                                               \
    }

std::string UIDropdown::HeaderTextColor() const
{
    CLIENT_HEADER_TITLE_OR("#000000")
    return WidgetSettings::ColorText(title->Color());
}
// Writes the template's title and does not go through header rows already in the list, unlike
// `SetHeaderBackground`.
void UIDropdown::SetHeaderTextColor(const std::string& value)
{
    CLIENT_HEADER_TITLE_OR()
    title->SetColor(WidgetSettings::ParseColor(value));
}
float UIDropdown::HeaderFontSize() const
{
    CLIENT_HEADER_TITLE_OR(0.0f)
    return title->FontSize();
}
void UIDropdown::SetHeaderFontSize(float value)
{
    CLIENT_HEADER_TITLE_OR()
    title->SetFontSize(value);
}
// Wraps the names in a shared list and leaves the work to `ShareHeaderFontStyles`, which the clone
// calls directly with the source's list.
void UIDropdown::SetHeaderFontStyles(const std::optional<std::vector<std::string>>& names)
{
    ShareHeaderFontStyles(Base::ShareTexts(names));
}
void UIDropdown::ShareHeaderFontStyles(const Base::SharedTexts& names)
{
    // Stored before the macro can return, so the names read back even when there is no title to
    // style. A null list means style 0.
    m_HeaderFontStyles = names;
    CLIENT_HEADER_TITLE_OR()
    title->SetFontStyle(names ? WidgetSettings::FontStyle(*names) : 0);
}
std::string UIDropdown::HeaderAlignment() const
{
    CLIENT_HEADER_TITLE_OR({})
    return TextLook::Alignment(*title);
}
void UIDropdown::SetHeaderAlignment(const std::string& name)
{
    CLIENT_HEADER_TITLE_OR()
    TextLook::SetAlignment(*title, name);
}
#undef CLIENT_HEADER_TITLE_OR

std::string UIDropdown::HeaderBackground() const
{
    // The template stands in for all header rows when reading; the setter writes to every row the
    // component returns.
    CLIENT_DROPDOWN_OR("#000000")
    const Stage::Image* image = dropdown->UIHeader_Template ? dropdown->UIHeader_Template->UI_Image.Get() : nullptr;
    return image == nullptr ? "#000000" : WidgetSettings::ColorText(image->Color());
}
void UIDropdown::SetHeaderBackground(const std::string& value)
{
    CLIENT_DROPDOWN_OR()
    for (UIDropdownEx_Header* row : dropdown->AllHeaderRows())
    {
        if (Stage::Image* image = row->UI_Image.Get())
        {
            image->SetColor(WidgetSettings::ParseColor(value));
        }
    }
}

// The caption's label and then every item row's label.
#define CLIENT_FOR_EACH_LABEL(action)                                                                                  \
    CLIENT_DROPDOWN_OR()                                                                                               \
    if (Stage::RichText* label = dropdown->UICaption_Text ? dropdown->UICaption_Text->UIText_Label.Get() : nullptr)    \
    {                                                                                                                  \
        action;                                                                                                        \
    }                                                                                                                  \
    for (UIDropdownEx_Item * row : dropdown->AllItemRows())                                                            \
    {                                                                                                                  \
        if (Stage::RichText* label = row->UIText_Label.Get())                                                          \
        {                                                                                                              \
            action;                                                                                                    \
        }                                                                                                              \
    }

// Getters read the caption's label on behalf of all labels, because the matching setters give the
// caption and the item rows the same value.
#define CLIENT_CAPTION_LABEL_OR(fallback)                                                                              \
    CLIENT_DROPDOWN_OR(fallback)                                                                                       \
    const Stage::RichText* label = dropdown->UICaption_Text ? dropdown->UICaption_Text->UIText_Label.Get() : nullptr;  \
    if (label == nullptr)                                                                                              \
    {                                                                                                                  \
        return fallback;                                                                                               \
    }

std::string UIDropdown::TextColor() const
{
    CLIENT_CAPTION_LABEL_OR("#000000")
    return WidgetSettings::ColorText(label->Color());
}
// Colours the caption and the item rows alike. `SetListTextColor` changes only the rows, so it has
// to come after this one when the two colours differ.
void UIDropdown::SetTextColor(const std::string& value)
{
    const Stage::Color color = WidgetSettings::ParseColor(value);
    CLIENT_FOR_EACH_LABEL(label->SetColor(color))
}
float UIDropdown::FontSize() const
{
    CLIENT_CAPTION_LABEL_OR(0.0f)
    return label->FontSize();
}
void UIDropdown::SetFontSize(float value)
{
    CLIENT_FOR_EACH_LABEL(label->SetFontSize(value))
}
void UIDropdown::SetFontStyles(const std::optional<std::vector<std::string>>& names)
{
    ShareFontStyles(Base::ShareTexts(names));
}
// Keeps the list itself, so source and clone can hold the same one. The style is worked out once
// before the loop, and null resets the labels to style 0.
void UIDropdown::ShareFontStyles(const Base::SharedTexts& names)
{
    m_FontStyles = names;
    const int style = names ? WidgetSettings::FontStyle(*names) : 0;
    CLIENT_FOR_EACH_LABEL(label->SetFontStyle(style))
}
std::string UIDropdown::Alignment() const
{
    CLIENT_CAPTION_LABEL_OR({})
    return TextLook::Alignment(*label);
}
void UIDropdown::SetAlignment(const std::string& name)
{
    CLIENT_FOR_EACH_LABEL(TextLook::SetAlignment(*label, name))
}
// The border has no field of its own; it is read from the caption's label, and a missing label
// counts as not bordered.
bool UIDropdown::Bordered() const
{
    CLIENT_CAPTION_LABEL_OR(false)
    return TextLook::IsBordered(*label);
}
#undef CLIENT_CAPTION_LABEL_OR
#undef CLIENT_FOR_EACH_LABEL

// Collects the labels first and then changes them. The search takes the text components under the
// list, whatever kind of row they belong to, so it can reach header titles that the other label
// setters leave out.
void UIDropdown::SetBordered(bool value)
{
    CLIENT_DROPDOWN_OR()
    std::vector<Stage::RichText*> labels;
    if (dropdown->UICaption_Text && dropdown->UICaption_Text->UIText_Label)
    {
        labels.push_back(dropdown->UICaption_Text->UIText_Label.Get());
    }
    // The template row is inactive, so its label is added by hand and not left to the search of
    // the list below.
    if (dropdown->UIItem_Template && dropdown->UIItem_Template->UIText_Label)
    {
        labels.push_back(dropdown->UIItem_Template->UIText_Label.Get());
    }
    if (const Stage::ScrollRect* list = dropdown->UIList())
    {
        for (Stage::RichText* text : list->GetSceneObject().GetComponentsInChildren<Stage::RichText>(false))
        {
            labels.push_back(text);
        }
    }
    for (Stage::RichText* label : labels)
    {
        // Each label gets the font saved in `Init`, not its current one, which an earlier call may
        // already have replaced.
        TextLook::SetBordered(*label, value, m_OriginFont);
    }
}

// Getters for the item rows read the template, so they have an answer even while the list holds no
// items.
#define CLIENT_ITEM_TEMPLATE_OR(fallback)                                                                              \
    CLIENT_DROPDOWN_OR(fallback)                                                                                       \
    const UIDropdownEx_Item* item = dropdown->UIItem_Template.Get();                                                   \
    if (item == nullptr)                                                                                               \
    {                                                                                                                  \
        return fallback;                                                                                               \
    }

std::string UIDropdown::ListTextColor() const
{
    CLIENT_ITEM_TEMPLATE_OR("#000000")
    return ColorOrBlack(item->UIText_Label.Get());
}
void UIDropdown::SetListTextColor(const std::string& value)
{
    CLIENT_DROPDOWN_OR()
    const Stage::Color color = WidgetSettings::ParseColor(value);
    for (UIDropdownEx_Item* row : dropdown->AllItemRows())
    {
        // The row keeps the colour as its normal one, and the label is recoloured directly so that
        // the change shows without waiting for a new selection.
        row->TextNormalColor = color;
        if (Stage::RichText* label = row->UIText_Label.Get())
        {
            label->SetColor(color);
        }
    }
}
std::string UIDropdown::ListSelectedTextColor() const
{
    CLIENT_ITEM_TEMPLATE_OR("#000000")
    return WidgetSettings::ColorText(item->TextActiveColor);
}
// Tells whether a selected colour was ever set. The colour alone cannot tell this, so the clone
// asks here before it copies.
bool UIDropdown::RecoloursSelectedText() const
{
    CLIENT_ITEM_TEMPLATE_OR(false)
    return !item->UseOriginalTextColor;
}
void UIDropdown::SetListSelectedTextColor(const std::string& value)
{
    CLIENT_DROPDOWN_OR()
    const Stage::Color color = WidgetSettings::ParseColor(value);
    for (UIDropdownEx_Item* row : dropdown->AllItemRows())
    {
        row->TextActiveColor = color;
        // Setting the colour also switches the recolouring on, even when the new colour equals the
        // old one. Without this the rows would keep the colour but not be marked as using it.
        row->UseOriginalTextColor = false;
    }
}
// Reads the height of the laid-out rectangle and cuts off the fraction: 30.9 gives 30. A missing
// template or rectangle gives 0.
int UIDropdown::ItemHeight() const
{
    CLIENT_ITEM_TEMPLATE_OR(0)
    const auto* rect = dynamic_cast<const Stage::RectTransform*>(&item->GetTransform());
    return rect == nullptr ? 0 : static_cast<int>(std::trunc(rect->Rect().height));
}
// Sets item rows and header rows to the same height and keeps each row's width.
void UIDropdown::SetItemHeight(int value)
{
    CLIENT_DROPDOWN_OR()
    const auto setHeight = [value](Stage::Component& row)
    {
        if (auto* rect = dynamic_cast<Stage::RectTransform*>(&row.GetTransform()))
        {
            rect->SetSizeDelta(Stage::Vector2(rect->SizeDelta().x, static_cast<float>(value)));
        }
    };
    for (UIDropdownEx_Item* row : dropdown->AllItemRows())
    {
        setHeight(*row);
    }
    for (UIDropdownEx_Header* row : dropdown->AllHeaderRows())
    {
        setHeight(*row);
    }
}
std::string UIDropdown::SelectionBackground() const
{
    CLIENT_ITEM_TEMPLATE_OR("#000000")
    const Stage::Image* background = item->UIImage_Background.Get();
    return background == nullptr ? "#000000" : WidgetSettings::ColorText(background->Color());
}
void UIDropdown::SetSelectionBackground(const std::string& value)
{
    CLIENT_DROPDOWN_OR()
    Stage::Color color = WidgetSettings::ParseColor(value);
    // The alpha is fixed at one half whatever the text says, so the marking stays see-through:
    // "#FF0000" becomes half-transparent red.
    color.a = 0.5f;
    for (UIDropdownEx_Item* row : dropdown->AllItemRows())
    {
        if (Stage::Image* background = row->UIImage_Background.Get())
        {
            background->SetColor(color);
        }
    }
}
#undef CLIENT_ITEM_TEMPLATE_OR

bool UIDropdown::Dropup() const
{
    CLIENT_DROPDOWN_OR(false)
    return dropdown->Dropup;
}
void UIDropdown::SetDropup(bool value)
{
    CLIENT_DROPDOWN_OR()
    dropdown->Dropup = value;
}
Math::Vector2 UIDropdown::ListSize() const
{
    CLIENT_DROPDOWN_OR({})
    return Math::Vector2::FromNative(dropdown->ListSize);
}
// Only stores the size on the dropdown component; the list's rectangle is not resized here.
void UIDropdown::SetListSize(const Math::Vector2& value)
{
    CLIENT_DROPDOWN_OR()
    dropdown->ListSize = value.ToNative();
}

// Returns the tags as text, not the labels shown: an item added with label "Sword" and the integer
// tag 7 reads back as "7". After `SetItems` the two are the same.
std::vector<std::string> UIDropdown::Items() const
{
    std::vector<std::string> texts;
    CLIENT_DROPDOWN_OR(texts)
    for (const Binding::LuaRef& tag : dropdown->Items())
    {
        texts.push_back(TagText(tag));
    }
    return texts;
}
// Replaces the whole list. Each text serves as both label and tag, so `Items` reads back what was
// written, and the items carry no icon names.
void UIDropdown::SetItems(const std::vector<std::string>& labels)
{
    CLIENT_DROPDOWN_OR()
    dropdown->Clear();
    for (const std::string& label : labels)
    {
        dropdown->AddItem({}, {}, {}, label, TextTag(label));
    }
    // Has to wait until all items are added. It also means that a selection made before this call
    // does not survive it.
    dropdown->SelectFirst();
}
int UIDropdown::SelectedID() const
{
    CLIENT_DROPDOWN_OR(-1)
    return dropdown->SelectedID();
}
void UIDropdown::SetSelectedID(int value)
{
    CLIENT_DROPDOWN_OR()
    dropdown->SetSelectedID(value);
}
Binding::LuaRef UIDropdown::SelectedItem() const
{
    CLIENT_DROPDOWN_OR({})
    return dropdown->SelectedItem();
}
void UIDropdown::SetSelectedItem(const Binding::LuaRef& value)
{
    CLIENT_DROPDOWN_OR()
    dropdown->SetSelectedItem(value);
}
std::string UIDropdown::ListSprite() const
{
    CLIENT_DROPDOWN_OR({})
    const UISpriteImage* list = dropdown->UIListSprite();
    return list == nullptr ? std::string() : list->SpriteName();
}
// The list has a sprite name of its own, while bundle and atlas come from the widget's image
// through `SetAssetBundle` and `SetAtlas`.
void UIDropdown::SetListSprite(const std::string& name)
{
    CLIENT_DROPDOWN_OR()
    if (UISpriteImage* list = dropdown->UIListSprite())
    {
        list->SetSpriteName(name);
    }
}
std::string UIDropdown::ListColor() const
{
    CLIENT_DROPDOWN_OR("000000")
    const UISpriteImage* list = dropdown->UIListSprite();
    // Unlike the other colour getters this one returns the digits without the leading '#', so an
    // orange list reads "FF8800".
    return (list == nullptr ? std::string("#000000") : WidgetSettings::ColorText(list->Color())).substr(1);
}
void UIDropdown::SetListColor(const std::string& value)
{
    CLIENT_DROPDOWN_OR()
    Stage::Color color;
    UISpriteImage* list = dropdown->UIListSprite();
    // A text that does not parse leaves the list's colour as it is.
    if (list != nullptr && Stage::ColorUtility::TryParseHtmlString(value, color))
    {
        list->SetColor(color);
    }
}
void UIDropdown::SetIconSize(const Math::Vector2& value)
{
    // Kept in the widget so that it reads back without asking an icon and can be copied to a
    // clone.
    m_IconSize = value;
    CLIENT_DROPDOWN_OR()
    const auto resize = [&value](UISpriteImage* icon)
    {
        if (icon == nullptr)
        {
            return;
        }
        if (auto* rect = dynamic_cast<Stage::RectTransform*>(&icon->GetTransform()))
        {
            rect->SetSizeDelta(value.ToNative());
        }
    };
    if (UIDropdownEx_Caption* caption = dropdown->UICaption_Text.Get())
    {
        if (UISpriteImage* icon = caption->UIImage_Icon.Get())
        {
            // Pixel-perfect sizing is turned off first, so that it does not replace the size
            // written next.
            icon->SetPixelPerfect(false);
        }
        resize(caption->UIImage_Icon.Get());
    }
    // Resizes the icons of the rows as well; a row without an icon is skipped inside `resize`.
    for (UIDropdownEx_Item* row : dropdown->AllItemRows())
    {
        resize(row->UIImage_Icon.Get());
    }
}

void UIDropdown::Clear()
{
    CLIENT_DROPDOWN_OR()
    dropdown->Clear();
}
// Adds at the native list without touching the selection, unlike `SetItems`. The tag may be any
// Lua value; it is what `HandleSelect` passes to the script when the item is chosen.
void UIDropdown::AddItem(const std::string& assetBundle, const std::string& atlas, const std::string& spriteName,
                         const std::string& label, const Binding::LuaRef& tag)
{
    CLIENT_DROPDOWN_OR()
    dropdown->AddItem(assetBundle, atlas, spriteName, label, tag);
}
void UIDropdown::AddHeader(const std::string& title)
{
    CLIENT_DROPDOWN_OR()
    dropdown->AddHeader(title);
}
#undef CLIENT_DROPDOWN_OR

namespace
{
void SetItemsFromScript(UIDropdown& widget, const Binding::LuaRef& labels)
{
    // Nil or a non-table empties the list.
    widget.SetItems(WidgetSettings::TextsOf(labels).value_or(std::vector<std::string>{}));
}
Binding::LuaRef FontStylesOf(const UIDropdown& widget)
{
    return TextLook::ScriptList(widget.FontStyles());
}
// Nil stays null here and is not turned into an empty list, so `FontStyles` can still tell an
// unset list from an empty one.
void SetFontStylesFromScript(UIDropdown& widget, const Binding::LuaRef& names)
{
    widget.SetFontStyles(WidgetSettings::TextsOf(names));
}
Binding::LuaRef HeaderFontStylesOf(const UIDropdown& widget)
{
    return TextLook::ScriptList(widget.HeaderFontStyles());
}
void SetHeaderFontStylesFromScript(UIDropdown& widget, const Binding::LuaRef& names)
{
    widget.SetHeaderFontStyles(WidgetSettings::TextsOf(names));
}

// The clone's steps that are no plain property copy. The style lists are the source's own lists.
void CopyHeaderFontStyles(UIDropdown& clone, const UIDropdown& src)
{
    clone.ShareHeaderFontStyles(src.HeaderFontStyles());
}
// Sharing is possible because a later `SetFontStyles` makes the widget point to another list and
// does not edit the shared one.
void CopyFontStyles(UIDropdown& clone, const UIDropdown& src)
{
    clone.ShareFontStyles(src.FontStyles());
}
// The marked rows' colour reads back as written (the rows keep it), so the copy writes it only where
// the source recolours its marked rows: a source that never set it shows them in their own colour,
// and so does its clone.
void CopyListSelectedTextColor(UIDropdown& clone, const UIDropdown& src)
{
    if (src.RecoloursSelectedText())
    {
        clone.SetListSelectedTextColor(src.ListSelectedTextColor());
    }
}
// Goes through texts, so the clone's items carry the source's tags as strings, use them as labels
// and have no icons.
void CopyItems(UIDropdown& clone, const UIDropdown& src)
{
    clone.SetItems(src.Items());
}
// Must run after the items are copied, because `SetItems` ends by selecting the first one.
void CopySelectedID(UIDropdown& clone, const UIDropdown& src)
{
    clone.SetSelectedID(src.SelectedID());
}
void CopyListSprite(UIDropdown& clone, const UIDropdown& src)
{
    clone.SetListSprite(src.ListSprite());
}
void CopyIconSize(UIDropdown& clone, const UIDropdown& src)
{
    clone.SetIconSize(src.IconSize());
}
} // namespace

// The order matters where one write covers another: `TextColor` colours the rows too, so
// `ListTextColor` follows it, and `Items` resets the selection, so `SelectedID` follows that.
// Entries split into script and layout parts name their copy step separately; `SelectedItem`,
// `ListColor` and `Bordered` are declared without one.
void UIDropdown::DeclareKind()
{
    using D = UIDropdown;
    using V = LayoutValues;
    using S = WidgetSettings;
    // In the order the clone writes them, after the image's own copy.
    WidgetKind<D, UIImage>("UIDropdown", "Dropdown", "Dropdown")
        .Property<&D::Padding, &D::SetPadding, &S::ReadPadding>("Padding")
        .Property<&D::HeaderTextColor, &D::SetHeaderTextColor, &V::ReadText>("HeaderTextColor")
        .Property<&D::HeaderFontSize, &D::SetHeaderFontSize, &V::ReadFloat>("HeaderFontSize")
        .ScriptProperty<&HeaderFontStylesOf, &SetHeaderFontStylesFromScript>("HeaderFontStyles")
        .LayoutProperty<&D::SetHeaderFontStyles, &S::ReadList>("HeaderFontStyles")
        .CopyStep<&CopyHeaderFontStyles>("HeaderFontStyles")
        .Property<&D::HeaderAlignment, &D::SetHeaderAlignment, &V::ReadText>("HeaderAlignment")
        .Property<&D::HeaderBackground, &D::SetHeaderBackground, &V::ReadText>("HeaderBackground")
        .Property<&D::TextColor, &D::SetTextColor, &V::ReadText>("TextColor")
        .Property<&D::FontSize, &D::SetFontSize, &V::ReadFloat>("FontSize")
        .ScriptProperty<&FontStylesOf, &SetFontStylesFromScript>("FontStyles")
        .LayoutProperty<&D::SetFontStyles, &S::ReadList>("FontStyles")
        .CopyStep<&CopyFontStyles>("FontStyles")
        .Property<&D::Alignment, &D::SetAlignment, &V::ReadText>("Alignment")
        .Property<&D::ListTextColor, &D::SetListTextColor, &V::ReadText>("ListTextColor")
        .ScriptProperty<&D::ListSelectedTextColor, &D::SetListSelectedTextColor>("ListSelectedTextColor")
        .LayoutProperty<&D::SetListSelectedTextColor, &V::ReadText>("ListSelectedTextColor")
        .CopyStep<&CopyListSelectedTextColor>("ListSelectedTextColor")
        .Property<&D::Dropup, &D::SetDropup, &V::ReadBool>("Dropup")
        .Property<&D::ListSize, &D::SetListSize, &S::ReadIntPair>("ListSize")
        .Property<&D::ItemHeight, &D::SetItemHeight, &V::ReadInt>("ItemHeight")
        .Property<&D::SelectionBackground, &D::SetSelectionBackground, &V::ReadText>("SelectionBackground")
        .Property<&D::SelectHandler, &D::SetSelectHandler, &V::ReadText>("SelectHandler")
        .ScriptProperty<&D::Items, &SetItemsFromScript>("Items")
        .LayoutProperty<&D::SetItems, &WidgetSettings::ReadSemicolonList>("Items")
        .CopyStep<&CopyItems>("Items")
        .ScriptProperty<&D::SelectedID, &D::SetSelectedID>("SelectedID")
        .LayoutProperty<&D::SetSelectedID, &V::ReadInt>("SelectedID")
        .CopyStep<&CopySelectedID>("SelectedID")
        .ScriptProperty<&D::ListSprite, &D::SetListSprite>("ListSprite")
        .LayoutProperty<&D::SetListSprite, &V::ReadText>("ListSprite")
        .CopyStep<&CopyListSprite>("ListSprite")
        .ScriptProperty<&D::IconSize, &D::SetIconSize>("IconSize")
        .LayoutProperty<&D::SetIconSize, &S::ReadIntPair>("IconSize")
        .CopyStep<&CopyIconSize>("IconSize")
        .ScriptProperty<&D::SelectedItem, &D::SetSelectedItem>("SelectedItem")
        .ScriptProperty<&D::ListColor, &D::SetListColor>("ListColor")
        .LayoutProperty<&D::SetListColor, &V::ReadText>("ListColor")
        .ScriptProperty<&D::Bordered, &D::SetBordered>("Bordered")
        .LayoutProperty<&D::SetBordered, &V::ReadBool>("Bordered")
        .Members(
            [](Binding::Class<D>& type)
            {
                // After `Clear`, a script can rebuild the list row by row with the two methods
                // below, which, unlike `Items`, allow icons, free tags and headers.
                type.Method<&D::Clear>("Clear");
                type.Method<&D::AddItem>("AddItem");
                type.Method<&D::AddHeader>("AddHeader");
            })
        .Add();
}
} // namespace Brannock::LuaSystem::GUI
