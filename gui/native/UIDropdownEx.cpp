/*
 * Runs a drop-down whose rows are clones of two templates under a scroll list's content node. The
 * caption's toggle opens and closes the list through OpenOrClose, which also places, scrolls and
 * sizes it. A row's toggle turning on leads through the row's callback to Choose, which fills the
 * caption, turns its toggle off, stores the selection and reports it. Selection by index or tag
 * ends in SelectRow, which shares m_Reported with Choose so that one selection is not reported
 * twice. The list and caption must be set before Start, which wires their callbacks and then
 * applies a selection asked for earlier.
 */
#include "gui/native/UIDropdownEx.h"

#include "foundation/runtime/BehaviourExtensions.h"
#include "gui/native/UIHideIfClickedOutSide.h"
#include "gui/native/UISpriteImage.h"
#include "gui/widgets/WidgetSettings.h"
#include "stage/canvas/CanvasLayout.h"
#include "stage/canvas/Image.h"
#include "stage/canvas/RectTransform.h"
#include "stage/canvas/RichText.h"
#include "stage/canvas/ScrollRect.h"
#include "stage/canvas/Toggle.h"
#include "stage/scene/CloneContext.h"
#include "stage/scene/Instantiate.h"
#include "stage/scene/Scene.h"
#include "stage/scene/SceneObject.h"

#include <algorithm>

namespace Brannock::Engine::Utilities::Native::UI
{
using LuaSystem::Binding::LuaRef;
using LuaSystem::GUI::WidgetSettings;

namespace
{
// The space the area's horizontal layout keeps between the icon and the label.
constexpr float IconSpacing = 10.0f;

// Gives the label what the icon leaves of the area: in an area 200 wide, an icon 30 wide leaves
// 200 - 30 - 10 = 160. With no sprite name the icon is hidden and the label gets all 200.
void RefreshArea(Stage::RectTransform* area, UISpriteImage* icon, Stage::RichText* label)
{
    if (area == nullptr || label == nullptr)
    {
        return;
    }
    const Stage::Vector2 size = area->Rect().Size();
    float width = size.x;
    if (icon != nullptr && !icon->SpriteName().empty())
    {
        icon->GetSceneObject().SetActive(true);
        icon->Load();
        const auto* iconRect = dynamic_cast<const Stage::RectTransform*>(&icon->GetTransform());
        width -= (iconRect == nullptr ? 0.0f : iconRect->Rect().width) + IconSpacing;
    }
    else if (icon != nullptr)
    {
        icon->GetSceneObject().SetActive(false);
    }
    label->GetRectTransform().SetSizeDelta(Stage::Vector2(width, size.y));
}

void SetToggle(Stage::Toggle* toggle, bool on)
{
    if (toggle != nullptr)
    {
        toggle->SetIsOn(on);
    }
}
} // namespace

namespace Dropdown
{
// A row without a toggle counts as off.
bool UIDropdownEx_Row::Active() const
{
    const Stage::Toggle* toggle = UI_Toggle.Get();
    return toggle != nullptr && toggle->IsOn();
}

void UIDropdownEx_Row::SetActive(bool on)
{
    SetToggle(UI_Toggle.Get(), on);
}

LuaSystem::Math::Vector4 UIDropdownEx_Row::Padding() const
{
    return WidgetSettings::Padding(UITransform_Area.Get());
}

void UIDropdownEx_Row::SetPadding(const LuaSystem::Math::Vector4& insets)
{
    WidgetSettings::SetPadding(UITransform_Area.Get(), insets);
}

void UIDropdownEx_Row::Refresh()
{
    RefreshArea(UITransform_Area.Get(), UIImage_Icon.Get(), UIText_Label.Get());
}

// The references go through the clone context so that a copied row works on its own toggle, icon
// and label and not on those of the row it was copied from.
void UIDropdownEx_Row::CopyRow(const UIDropdownEx_Row& original, Stage::CloneContext& context)
{
    UI_Toggle = context.Remap(original.UI_Toggle);
    UITransform_Area = context.Remap(original.UITransform_Area);
    UIImage_Icon = context.Remap(original.UIImage_Icon);
    UIText_Label = context.Remap(original.UIText_Label);
}

// The callback looks up OnSelected when the toggle changes, not here, so UIDropdownEx::Start may
// assign it before or after this runs. It holds a Ref and checks it, because the caption may be
// gone by then.
void UIDropdownEx_Caption::Start()
{
    if (Stage::Toggle* toggle = UI_Toggle.Get())
    {
        const Stage::Ref<UIDropdownEx_Caption> self(this);
        toggle->OnValueChanged().Add(
            [self](bool on)
            {
                UIDropdownEx_Caption* caption = self.Get();
                if (caption != nullptr && caption->OnSelected)
                {
                    caption->OnSelected(on);
                }
            });
    }
    Refresh();
}

void UIDropdownEx_Caption::CloneFrom(const UIDropdownEx_Caption& original, Stage::CloneContext& context)
{
    CopyRow(original, context);
}

// A header has no area of its own, so its padding is that of the title's rectangle.
LuaSystem::Math::Vector4 UIDropdownEx_Header::Padding() const
{
    const Stage::RichText* title = UIText_Text.Get();
    return WidgetSettings::Padding(title == nullptr ? nullptr : &title->GetRectTransform());
}

void UIDropdownEx_Header::SetPadding(const LuaSystem::Math::Vector4& insets)
{
    Stage::RichText* title = UIText_Text.Get();
    WidgetSettings::SetPadding(title == nullptr ? nullptr : &title->GetRectTransform(), insets);
}

void UIDropdownEx_Header::CloneFrom(const UIDropdownEx_Header& original, Stage::CloneContext& context)
{
    UI_Image = context.Remap(original.UI_Image);
    UIText_Text = context.Remap(original.UIText_Text);
}

void UIDropdownEx_Item::Start()
{
    if (Stage::Toggle* toggle = UI_Toggle.Get())
    {
        const Stage::Ref<UIDropdownEx_Item> self(this);
        toggle->OnValueChanged().Add(
            [self](bool on)
            {
                if (UIDropdownEx_Item* row = self.Get())
                {
                    row->Changed(on);
                }
            });
    }
    // No change event announces the state the toggle starts in, so the background and label colour
    // are set from it here.
    ShowMark(Active());
}

// The icon and label are fitted one frame after enabling, so the area is measured as it stands
// then and not at the moment of enabling. The row may be destroyed within that frame, as by Clear,
// hence the checked Ref.
void UIDropdownEx_Item::OnEnable()
{
    const Stage::Ref<UIDropdownEx_Item> self(this);
    Extensions::BehaviourExtensions::ExecuteSkipFrames(*this, 1,
                                                       [self]
                                                       {
                                                           if (UIDropdownEx_Item* row = self.Get())
                                                           {
                                                               row->Refresh();
                                                           }
                                                       });
}

// Only turning on reports a selection. Turning off, as when another row is marked instead, changes
// just the look of the row.
void UIDropdownEx_Item::Changed(bool on)
{
    if (Stage::Image* background = UIImage_Background.Get())
    {
        background->SetEnabled(on);
    }
    if (on && OnSelected)
    {
        OnSelected();
    }
    ShowMark(on);
}

void UIDropdownEx_Item::ShowMark(bool on)
{
    if (Stage::Image* background = UIImage_Background.Get())
    {
        background->SetEnabled(on);
    }
    if (!UseOriginalTextColor)
    {
        if (Stage::RichText* label = UIText_Label.Get())
        {
            label->SetColor(on ? TextActiveColor : TextNormalColor);
        }
    }
}

// Tag and OnSelected are not copied, since they belong to one row; AddItem sets them on each
// clone.
void UIDropdownEx_Item::CloneFrom(const UIDropdownEx_Item& original, Stage::CloneContext& context)
{
    CopyRow(original, context);
    UIImage_Background = context.Remap(original.UIImage_Background);
    UseOriginalTextColor = original.UseOriginalTextColor;
    TextNormalColor = original.TextNormalColor;
    TextActiveColor = original.TextActiveColor;
}
} // namespace Dropdown

using Dropdown::UIDropdownEx_Header;
using Dropdown::UIDropdownEx_Item;

// The rectangle ends up null when there is no list or its transform is not a RectTransform, and
// OpenOrClose then does nothing.
void UIDropdownEx::SetUIList(Stage::ScrollRect* list)
{
    m_List = list;
    m_ListTransform = list == nullptr ? nullptr : dynamic_cast<Stage::RectTransform*>(&list->GetTransform());
}

UISpriteImage* UIDropdownEx::UIListSprite() const
{
    const Stage::ScrollRect* list = m_List.Get();
    return list == nullptr ? nullptr : list->GetComponent<UISpriteImage>();
}

Stage::RectTransform* UIDropdownEx::Content() const
{
    const Stage::ScrollRect* list = m_List.Get();
    return list == nullptr ? nullptr : list->Content().Get();
}

// Reads the list node's own active flag, the one OpenOrClose sets, whatever the state of its
// parents.
bool UIDropdownEx::IsListShown() const
{
    const Stage::ScrollRect* list = m_List.Get();
    return list != nullptr && list->GetSceneObject().ActiveSelf();
}

// Lists the live rows in child order, and so defines the item index used throughout: the position
// among entries that have an Item. For the children item template, header, A, header, B it returns
// four rows, with A at index 0 and B at index 1. Each entry has at least one non-null pointer,
// which lets Clear and OpenOrClose use Header without a check when Item is null.
std::vector<UIDropdownEx::Row> UIDropdownEx::Rows() const
{
    std::vector<Row> rows;
    const Stage::RectTransform* content = Content();
    if (content == nullptr)
    {
        return rows;
    }
    const Stage::SceneObject* itemTemplate = UIItem_Template ? &UIItem_Template->GetSceneObject() : nullptr;
    const Stage::SceneObject* headerTemplate = UIHeader_Template ? &UIHeader_Template->GetSceneObject() : nullptr;
    for (Stage::Transform* child : content->Children())
    {
        const Stage::SceneObject& node = child->GetSceneObject();
        // Templates sit beside their clones but are no choices, and a row waiting to be destroyed
        // would shift the indexes of those after it.
        if (&node == itemTemplate || &node == headerTemplate || node.IsPendingDestroy())
        {
            continue;
        }
        Row row{node.GetComponent<UIDropdownEx_Item>(), node.GetComponent<UIDropdownEx_Header>()};
        if (row.Item != nullptr || row.Header != nullptr)
        {
            rows.push_back(row);
        }
    }
    return rows;
}

// Unlike Rows, this searches the whole subtree and leaves out neither the templates nor rows
// waiting to be destroyed, so its positions are not item indexes.
std::vector<UIDropdownEx_Item*> UIDropdownEx::AllItemRows() const
{
    const Stage::RectTransform* content = Content();
    return content == nullptr ? std::vector<UIDropdownEx_Item*>{}
                              : content->GetSceneObject().GetComponentsInChildren<UIDropdownEx_Item>(true);
}

std::vector<UIDropdownEx_Header*> UIDropdownEx::AllHeaderRows() const
{
    const Stage::RectTransform* content = Content();
    return content == nullptr ? std::vector<UIDropdownEx_Header*>{}
                              : content->GetSceneObject().GetComponentsInChildren<UIDropdownEx_Header>(true);
}

int UIDropdownEx::ItemCount() const
{
    int count = 0;
    for (const Row& row : Rows())
    {
        count += row.Item != nullptr ? 1 : 0;
    }
    return count;
}

std::vector<LuaRef> UIDropdownEx::Items() const
{
    std::vector<LuaRef> tags;
    for (const Row& row : Rows())
    {
        if (row.Item != nullptr)
        {
            tags.push_back(row.Item->Tag);
        }
    }
    return tags;
}

// Headers do not count. The result is -1 for an item that Rows leaves out, such as the template.
int UIDropdownEx::IndexOf(const UIDropdownEx_Item& item) const
{
    int index = 0;
    for (const Row& row : Rows())
    {
        if (row.Item == &item)
        {
            return index;
        }
        index += row.Item != nullptr ? 1 : 0;
    }
    return -1;
}

// The caption stands for all rows here; SetPadding gives them the same insets, and AddItem applies
// the caption's to each new row.
LuaSystem::Math::Vector4 UIDropdownEx::Padding() const
{
    const Dropdown::UIDropdownEx_Caption* caption = UICaption_Text.Get();
    return caption == nullptr ? LuaSystem::Math::Vector4() : caption->Padding();
}

void UIDropdownEx::SetPadding(const LuaSystem::Math::Vector4& insets)
{
    if (Dropdown::UIDropdownEx_Caption* caption = UICaption_Text.Get())
    {
        caption->SetPadding(insets);
    }
    for (UIDropdownEx_Item* row : AllItemRows())
    {
        row->SetPadding(insets);
    }
    for (UIDropdownEx_Header* row : AllHeaderRows())
    {
        row->SetPadding(insets);
    }
}

// The order matters: callbacks first, then the list is hidden, then m_IsStarted is set, and the
// waiting selection comes last. Before the flag is set the selection setters would only store the
// value again, and SelectRow reports by itself only while the list is hidden.
void UIDropdownEx::Start()
{
    const Stage::Ref<UIDropdownEx> self(this);
    if (Dropdown::UIDropdownEx_Caption* caption = UICaption_Text.Get())
    {
        caption->OnSelected = [self](bool open)
        {
            if (UIDropdownEx* dropdown = self.Get())
            {
                dropdown->OpenOrClose(open);
            }
        };
    }
    if (Stage::ScrollRect* list = m_List.Get())
    {
        if (auto* hide = list->GetComponent<UIHideIfClickedOutSide>())
        {
            // When the list is hidden this way the caption's toggle must go off too; left on, the
            // next press would turn it off instead of opening the list.
            hide->Hidden = [self]
            {
                UIDropdownEx* dropdown = self.Get();
                if (dropdown != nullptr && dropdown->UICaption_Text)
                {
                    dropdown->UICaption_Text->SetActive(false);
                }
            };
        }
        list->GetSceneObject().SetActive(false);
    }
    m_IsStarted = true;
    // -1 means that no index is waiting. A waiting index wins over a waiting tag. A tag counts
    // only if it has a Lua state and is not nil, and the state is checked before IsNil is asked.
    if (m_AwaitingSelectedID != -1)
    {
        SetSelectedID(std::exchange(m_AwaitingSelectedID, -1));
    }
    else if (m_AwaitedSelectedObject.State() != nullptr && !m_AwaitedSelectedObject.IsNil())
    {
        SetSelectedItem(std::exchange(m_AwaitedSelectedObject, LuaRef()));
    }
}

// The list hangs under another root, so it would outlive the drop-down if it were not destroyed
// here.
void UIDropdownEx::OnDestroy()
{
    if (Stage::ScrollRect* list = m_List.Get())
    {
        Stage::Destroy(list->GetSceneObject());
    }
}

// Closing also places and scrolls the list; only the sizing at the end is left to opening. Without
// a list, its rectangle or a caption nothing happens, not even hiding.
void UIDropdownEx::OpenOrClose(bool open)
{
    Stage::ScrollRect* list = m_List.Get();
    Stage::RectTransform* listRect = m_ListTransform.Get();
    Dropdown::UIDropdownEx_Caption* caption = UICaption_Text.Get();
    if (list == nullptr || listRect == nullptr || caption == nullptr)
    {
        return;
    }
    list->GetSceneObject().SetActive(open);
    auto* captionRect = dynamic_cast<Stage::RectTransform*>(&caption->GetTransform());
    // The list is put at the caption's position, so the two pivots decide which corners meet.
    // Dropping up joins the list's bottom left to the caption's top left; dropping down joins the
    // list's top left to the caption's bottom left. The pivots are therefore set before the
    // position is copied.
    if (Dropup)
    {
        listRect->SetAnchors(Stage::Vector2(0, 1), Stage::Vector2(0, 1));
        listRect->SetPivot(Stage::Vector2(0, 0));
        if (captionRect != nullptr)
        {
            captionRect->SetPivot(Stage::Vector2(0, 1));
        }
    }
    else
    {
        listRect->SetAnchors(Stage::Vector2(0, 0), Stage::Vector2(0, 0));
        listRect->SetPivot(Stage::Vector2(0, 1));
        if (captionRect != nullptr)
        {
            captionRect->SetPivot(Stage::Vector2(0, 0));
        }
    }
    listRect->SetPosition(caption->GetTransform().Position());

    Stage::RectTransform* content = Content();
    const std::vector<Row> rows = Rows();
    const auto marked = std::find_if(rows.begin(), rows.end(),
                                     [](const Row& row) { return row.Item != nullptr && row.Item->Active(); });
    // Scrolls the first marked row to the top. Both heights are taken in the list's own space:
    // with the content at 0 and the row at -90, the content moves to 0 - (-90) = 90. The layout is
    // updated first because the row positions must be current. With no marked row the scroll
    // position stays.
    if (content != nullptr && marked != rows.end())
    {
        Stage::CanvasLayout::UpdateAll();
        const float contentY = listRect->InverseTransformPoint(content->Position()).y;
        const float rowY = listRect->InverseTransformPoint(marked->Item->GetTransform().Position()).y;
        content->SetAnchoredPosition(Stage::Vector2(0, contentY - rowY));
    }
    if (!open)
    {
        return;
    }
    // The list is as high as its rows, headers included, up to the limit. With rows 30 high and a
    // limit of 200, three rows give 90, while ten would need 300 and get 200.
    float total = 0.0f;
    for (const Row& row : rows)
    {
        const Stage::Component* component =
            row.Item != nullptr ? static_cast<const Stage::Component*>(row.Item) : row.Header;
        if (const auto* rect = dynamic_cast<const Stage::RectTransform*>(&component->GetTransform()))
        {
            total += rect->Rect().height;
        }
    }
    float limit = ListSize.y;
    if (const Stage::RectTransform* viewport = list->Viewport().Get())
    {
        limit -= viewport->AnchorMin().y + viewport->AnchorMax().y;
    }
    // Without a list size the open list shows nothing; its height never goes below 0.
    listRect->SetSizeDelta(Stage::Vector2(ListSize.x, std::max(0.0f, std::min(total, limit))));
    // The content is laid out again one frame after the list got its new size. It may be destroyed
    // in between, so the callback keeps a Ref and not the bare pointer.
    const Stage::Ref<Stage::RectTransform> contentRef(content);
    Extensions::BehaviourExtensions::ExecuteSkipFrames(*this, 1,
                                                       [contentRef]
                                                       {
                                                           if (Stage::RectTransform* rect = contentRef.Get())
                                                           {
                                                               Stage::CanvasLayout::RebuildNow(*rect);
                                                           }
                                                       });
}

// Without a content node or an item template the item is dropped silently. The clone is switched
// on explicitly, so the template itself may stay inactive.
void UIDropdownEx::AddItem(const std::string& bundleDir, const std::string& atlasName,
                           const std::string& iconSpriteName, const std::string& label, const LuaRef& tag)
{
    Stage::RectTransform* content = Content();
    const UIDropdownEx_Item* itemTemplate = UIItem_Template.Get();
    if (content == nullptr || itemTemplate == nullptr)
    {
        return;
    }
    auto& row = Stage::Instantiate(*itemTemplate, content);
    row.GetSceneObject().SetActive(true);
    row.SetPadding(Padding());
    if (UISpriteImage* icon = row.UIImage_Icon.Get())
    {
        icon->SetBundleDir(bundleDir);
        icon->SetAtlasName(atlasName);
        icon->SetSpriteName(iconSpriteName);
        icon->Load();
    }
    if (Stage::RichText* text = row.UIText_Label.Get())
    {
        text->SetText(label);
    }
    row.Tag = tag;
    const Stage::Ref<UIDropdownEx> self(this);
    const Stage::Ref<UIDropdownEx_Item> rowRef(&row);
    // The texts are captured by value, so a choice shows on the caption what was passed to
    // AddItem, even if the row's icon or label has been changed since. SelectRow reads the row's
    // current widgets instead.
    row.OnSelected = [self, rowRef, bundleDir, atlasName, iconSpriteName, label, tag]
    {
        UIDropdownEx* dropdown = self.Get();
        UIDropdownEx_Item* item = rowRef.Get();
        if (dropdown != nullptr && item != nullptr)
        {
            dropdown->Choose(*item, bundleDir, atlasName, iconSpriteName, label, tag);
        }
    };
}

// No padding is set here: SetPadding also reaches the template, from which the new header is
// cloned.
void UIDropdownEx::AddHeader(const std::string& title)
{
    Stage::RectTransform* content = Content();
    const UIDropdownEx_Header* headerTemplate = UIHeader_Template.Get();
    if (content == nullptr || headerTemplate == nullptr)
    {
        return;
    }
    auto& row = Stage::Instantiate(*headerTemplate, content);
    row.GetSceneObject().SetActive(true);
    if (Stage::RichText* text = row.UIText_Text.Get())
    {
        text->SetText(title);
    }
}

// The templates survive because Rows skips them. Rows are destroyed at once, so AllItemRows, which
// does not filter out waiting ones, no longer finds them afterwards. The stored index, tag and
// caption stay as they were until another selection.
void UIDropdownEx::Clear()
{
    std::vector<Stage::SceneObject*> rows;
    for (const Row& row : Rows())
    {
        rows.push_back(row.Item != nullptr ? &row.Item->GetSceneObject() : &row.Header->GetSceneObject());
    }
    for (Stage::SceneObject* row : rows)
    {
        Stage::DestroyImmediate(*row);
    }
}

void UIDropdownEx::ShowOnCaption(const std::string& bundleDir, const std::string& atlasName,
                                 const std::string& iconSpriteName, const std::string& label)
{
    Dropdown::UIDropdownEx_Caption* caption = UICaption_Text.Get();
    if (caption == nullptr)
    {
        return;
    }
    if (UISpriteImage* icon = caption->UIImage_Icon.Get())
    {
        icon->SetBundleDir(bundleDir);
        icon->SetAtlasName(atlasName);
        icon->SetSpriteName(iconSpriteName);
        icon->Load();
    }
    // Must follow the new sprite name, since Refresh decides from it whether the icon shows and
    // how much width the label gets.
    caption->Refresh();
    if (Stage::RichText* text = caption->UIText_Label.Get())
    {
        text->SetText(label);
    }
}

// Handles a row whose toggle has turned on, whether by a press or from SelectRow. The selection is
// stored before OnSelected runs, so a handler that reads SelectedID or SelectedItem gets the new
// values.
void UIDropdownEx::Choose(UIDropdownEx_Item& row, const std::string& bundleDir, const std::string& atlasName,
                          const std::string& iconSpriteName, const std::string& label, const LuaRef& tag)
{
    ShowOnCaption(bundleDir, atlasName, iconSpriteName, label);
    // Closing goes through the caption's toggle and not straight to the list, so that the toggle
    // and the list stay in step.
    if (UICaption_Text)
    {
        UICaption_Text->SetActive(false);
    }
    // Worked out at the time of the choice, because rows may have been added or removed since this
    // one was created.
    const int index = IndexOf(row);
    m_SelectedItem = tag;
    m_SelectedID = index;
    m_Reported = true;
    if (OnSelected)
    {
        OnSelected(index, tag);
    }
}

// Selects a row from code and reports it at most once itself. Turning the toggle on may run
// Choose, which reports and sets m_Reported. If it does not, for instance because the row was
// already on, the flag stays false and the report is made below, but only while the list is
// hidden.
void UIDropdownEx::SelectRow(UIDropdownEx_Item& row, int index)
{
    m_Reported = false;
    row.SetActive(true);
    m_SelectedID = index;
    m_SelectedItem = row.Tag;
    const UISpriteImage* icon = row.UIImage_Icon.Get();
    const Stage::RichText* label = row.UIText_Label.Get();
    // Filled from the row's widgets, as Choose may not have run. A missing icon gives an empty
    // sprite name, which hides the caption's icon.
    ShowOnCaption(
        icon == nullptr ? std::string() : icon->BundleDir(), icon == nullptr ? std::string() : icon->AtlasName(),
        icon == nullptr ? std::string() : icon->SpriteName(), label == nullptr ? std::string() : label->Text());
    if (!m_Reported && !IsListShown() && OnSelected)
    {
        OnSelected(index, m_SelectedItem);
    }
    m_Reported = false;
}

// Before Start the value is only stored, and a later call replaces it. Afterwards headers are
// skipped in counting: with header, A, header, B, the value 1 selects B. A negative or too large
// index changes nothing.
void UIDropdownEx::SetSelectedID(int value)
{
    if (!m_IsStarted)
    {
        m_AwaitingSelectedID = value;
        return;
    }
    int index = 0;
    for (const Row& row : Rows())
    {
        if (row.Item == nullptr)
        {
            continue;
        }
        if (index == value)
        {
            SelectRow(*row.Item, index);
            return;
        }
        ++index;
    }
}

// Compares tags in row order, so the first of several equal tags is selected. A tag that no row
// has leaves the selection as it was. Before Start the value is only stored.
void UIDropdownEx::SetSelectedItem(const LuaRef& value)
{
    if (!m_IsStarted)
    {
        m_AwaitedSelectedObject = value;
        return;
    }
    int index = 0;
    for (const Row& row : Rows())
    {
        if (row.Item == nullptr)
        {
            continue;
        }
        if (row.Item->Tag == value)
        {
            SelectRow(*row.Item, index);
            return;
        }
        ++index;
    }
}
} // namespace Brannock::Engine::Utilities::Native::UI
