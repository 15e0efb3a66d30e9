/*
 * Shows a long list through a small pool of cloned rows that are bound to other items as the list
 * scrolls. m_Items holds the entries in order, m_Stored their addresses for quick lookup, and
 * m_Shown the positions in m_Items of those that pass both flags; the three must change together.
 * Dragging, ScrollTo and the elastic glide set m_ScrollValue, and MakeItemsInView turns it into a
 * range of m_Shown and binds the rows. Edits such as AddItem and Filter call RefreshView, which
 * leaves the rebinding to a later Update.
 */
#include "gui/native/VerticalListView.h"

#include "gui/widgets/UIToggle.h"
#include "stage/canvas/CanvasLayout.h"
#include "stage/canvas/RectTransform.h"
#include "stage/canvas/Toggle.h"
#include "stage/canvas/VerticalLayout.h"
#include "stage/scene/SceneObject.h"
#include "stage/time/Time.h"

#include <algorithm>
#include <cmath>

namespace Brannock::Engine::Utilities::Native::UI
{
using LuaSystem::GUI::UIToggle;

void VerticalListView::SetContent(Stage::RectTransform* content)
{
    m_Content = content;
    m_ContentLayout = content == nullptr ? nullptr : content->GetComponent<Stage::VerticalLayout>();
}

UIToggle* VerticalListView::ItemTemplate() const
{
    return dynamic_cast<UIToggle*>(LuaSystem::Base::UIObject::Find(m_ItemTemplateID));
}

void VerticalListView::SetItemTemplate(UIToggle* itemTemplate)
{
    // Keeps the id and not the pointer, so the widget is looked up again on each use.
    m_ItemTemplateID = itemTemplate == nullptr ? -1 : itemTemplate->ID();
}

float VerticalListView::ViewHeight() const
{
    const auto* rect = dynamic_cast<const Stage::RectTransform*>(&GetTransform());
    return rect == nullptr ? 0.0f : rect->Size().y;
}

float VerticalListView::RowHeight() const
{
    const UIToggle* itemTemplate = ItemTemplate();
    const Stage::RectTransform* rect = itemTemplate == nullptr ? nullptr : itemTemplate->NativeRectTransform();
    return rect == nullptr ? 0.0f : rect->Size().y;
}

float VerticalListView::Spacing() const
{
    const Stage::VerticalLayout* layout = m_ContentLayout.Get();
    return layout == nullptr ? 0.0f : layout->Spacing();
}

// A view of 100 with a pitch of 30 gives 3; a view of 90 divides evenly and gives 3 + 1 = 4.
int VerticalListView::MaxItemsInView() const
{
    const float pitch = Pitch();
    if (pitch <= 0.0f)
    {
        return 0;
    }
    const float view = ViewHeight();
    return static_cast<int>(std::trunc(view / pitch)) + (std::fmod(view, pitch) == 0.0f ? 1 : 0);
}

UIToggle* VerticalListView::RowAt(std::size_t number) const
{
    if (number >= m_ChildUIs.size())
    {
        return nullptr;
    }
    return dynamic_cast<UIToggle*>(LuaSystem::Base::UIObject::Find(m_ChildUIs[number].RowID));
}

std::vector<UIToggle*> VerticalListView::Rows() const
{
    std::vector<UIToggle*> rows;
    for (std::size_t i = 0; i < m_ChildUIs.size(); ++i)
    {
        rows.push_back(RowAt(i));
    }
    return rows;
}

const VerticalListView::ItemData* VerticalListView::RowItem(std::size_t row) const
{
    return row < m_ChildUIs.size() ? m_ChildUIs[row].Data.get() : nullptr;
}

void VerticalListView::Initialize()
{
    m_IsInitialized = true;
    UIToggle* itemTemplate = ItemTemplate();
    Stage::RectTransform* content = m_Content.Get();
    if (Pitch() <= 0.0f)
    {
        return;
    }
    // The range in MakeItemsInView spans up to m + 1 items, and row 0 is kept spare, hence m + 2
    // rows.
    const int count = MaxItemsInView() + 2;
    // A Ref, because a row's toggle may raise its event after the list is gone.
    const Stage::Ref<VerticalListView> self(this);
    for (int i = 0; i < count; ++i)
    {
        const LuaSystem::Base::WidgetValue copy = itemTemplate->Clone();
        auto* row = dynamic_cast<UIToggle*>(const_cast<LuaSystem::Base::UIObject*>(copy.Widget));
        if (row == nullptr)
        {
            continue;
        }
        row->PlaceUnder(content);
        // Taken from the pool and not from i, since a failed copy is skipped and the number must
        // match the row's index.
        const std::size_t number = m_ChildUIs.size();
        if (Stage::Toggle* toggle = row->NativeToggle())
        {
            toggle->OnValueChanged().Add(
                [self, number](bool on)
                {
                    // Only turning on counts: ToggleSelected itself turns the other rows off, and
                    // reacting to that would call it again.
                    if (VerticalListView* list = self.Get(); list != nullptr && on)
                    {
                        list->ToggleSelected(number);
                    }
                });
        }
        m_ChildUIs.push_back({row->ID(), nullptr});
    }
    Stage::CanvasLayout::RebuildNow(*content);
}

void VerticalListView::Update()
{
    // Comes before the refresh below, so that a refresh due in this same call finds the pool.
    if (!m_IsInitialized && m_Content.Get() != nullptr && ItemTemplate() != nullptr)
    {
        Initialize();
    }
    if (m_ScrollType == MovementType::Elastic && m_EndDragPos != NoTarget && !m_IsDragging)
    {
        if (std::abs(m_EndDragPos - m_ScrollValue) < 0.1f)
        {
            m_EndDragPos = NoTarget;
        }
        else
        {
            // A delta of 0.02 with elasticity 1 gives 0.2, so a gap of 50 shrinks by 10. The upper
            // bound of 1 keeps a long frame from overshooting.
            const float f = std::clamp(Stage::Time::DeltaTime() * m_Elasticity * 10.0f, 0.0f, 1.0f);
            m_ScrollValue += (m_EndDragPos - m_ScrollValue) * f;
            MakeItemsInView(false);
        }
    }
    if (m_RefreshPending && Stage::Time::FrameCount() > m_RefreshFrame)
    {
        m_RefreshPending = false;
        MakeItemsInView(true);
    }
}

void VerticalListView::PositionContent(float pitch, int k)
{
    Stage::RectTransform* content = m_Content.Get();
    if (content == nullptr)
    {
        return;
    }
    // Scroll 70 with pitch 30 has k = 2: the rows stand for items from 2 on, so the content moves
    // only the remaining 10. Below 0 the range still starts at item 0, so the full offset is used.
    const float offset = m_ScrollValue >= 0.0f ? m_ScrollValue - pitch * static_cast<float>(k) : m_ScrollValue;
    const float y = m_Direction == DirectionType::Down ? offset : -offset;
    content->SetAnchoredPosition(Stage::Vector2(content->AnchoredPosition().x, y));
}

void VerticalListView::MakeItemsInView(bool refresh)
{
    const float pitch = Pitch();
    if (!m_IsInitialized || pitch <= 0.0f)
    {
        return;
    }
    const int m = MaxItemsInView();
    const int total = static_cast<int>(m_Shown.size());
    // With pitch 30, m = 3, 10 shown items and scroll 70, k is 2 and the range is 2 to 6, end
    // excluded.
    const int k = static_cast<int>(std::trunc(m_ScrollValue / pitch));
    const std::pair<int, int> range{std::max(k, 0), std::min(total, m + k + 1)};
    // The same items are in view, so only the content moves; refresh forces the binding when items
    // or selection changed under an equal range.
    if (range == m_LastInViewRange && !refresh)
    {
        PositionContent(pitch, k);
        return;
    }
    for (std::size_t i = 0; i < m_ChildUIs.size(); ++i)
    {
        if (UIToggle* row = RowAt(i))
        {
            row->NativeSceneNode()->SetActive(false);
        }
        // Keeps a row outside the new range from answering for its old item.
        m_ChildUIs[i].Data = nullptr;
    }
    PositionContent(pitch, k);
    m_LastInViewRange = range;
    // Down stacks item i on row i - k + 1 (row 0 spare). Up keeps the rows in the content's top-down
    // order with the first shown item on the last row, at the bottom, so each row moves one pitch when k
    // changes, as the content does. Rows past the pool (a view grown since it was made) stay unbound.
    const int pooled = static_cast<int>(m_ChildUIs.size());
    for (int i = range.first; i < range.second; ++i)
    {
        // For the range 2 to 6 with k = 2 and 5 pooled rows, Down puts item 2 on row 1 and item 5
        // on row 4, while Up puts them on rows 4 and 1.
        const int row = m_Direction == DirectionType::Down ? i - k + 1 : (pooled - 1) - (i - k);
        if (row >= 0)
        {
            BindRow(static_cast<std::size_t>(i), static_cast<std::size_t>(row));
        }
    }
}

void VerticalListView::BindRow(std::size_t shownIndex, std::size_t rowNumber)
{
    UIToggle* row = RowAt(rowNumber);
    // A view grown past its pool binds the rows that exist; a script may have emptied the store meanwhile.
    if (row == nullptr || shownIndex >= m_Shown.size())
    {
        return;
    }
    // A copy, as UIMapping is a caller's function and may change m_Items while it runs.
    const Entry entry = m_Items[m_Shown[shownIndex]];
    row->NativeSceneNode()->SetActive(true);
    // Set before SetSelected, because a change event from there reaches ToggleSelected, which
    // reads it.
    m_ChildUIs[rowNumber].Data = entry.Data;
    // Binding restores a selection and is no new choice, so OnSelect stays silent.
    m_DisableToggleEvent = true;
    row->SetSelected(entry.Selected);
    m_DisableToggleEvent = false;
    row->SetInteractable(!entry.Selected);
    if (UIMapping)
    {
        UIMapping(*entry.Data, *row);
    }
}

void VerticalListView::ToggleSelected(std::size_t rowNumber)
{
    UIToggle* row = RowAt(rowNumber);
    if (row == nullptr)
    {
        return;
    }
    for (std::size_t i = 0; i < m_ChildUIs.size(); ++i)
    {
        UIToggle* other = RowAt(i);
        if (i != rowNumber && other != nullptr)
        {
            other->SetSelected(false);
            other->SetInteractable(true);
        }
    }
    // Goes over the whole store, since the item selected before may have no row now.
    for (Entry& entry : m_Items)
    {
        entry.Selected = false;
    }
    const Item item = m_ChildUIs[rowNumber].Data;
    if (item == nullptr)
    {
        return;
    }
    // The row may still show an item that has since left the store; IndexOf then returns the size
    // and no entry is marked.
    const std::size_t place = IndexOf(*item);
    if (place < m_Items.size())
    {
        m_Items[place].Selected = true;
    }
    row->SetInteractable(false);
    m_SelectedItem = item;
    if (!m_DisableToggleEvent && OnSelect)
    {
        OnSelect(*item, *row);
    }
}

// Compares addresses, so two items with equal contents stay distinct. Returns m_Items.size() when
// the item is absent.
std::size_t VerticalListView::IndexOf(const ItemData& item) const
{
    const auto found =
        std::find_if(m_Items.begin(), m_Items.end(), [&item](const Entry& entry) { return entry.Data.get() == &item; });
    return static_cast<std::size_t>(found - m_Items.begin());
}

// Positions shift when an entry is erased, so the list is made anew: with A, B, C and B hidden it
// is {0, 2}; after A goes it is {1}.
void VerticalListView::RebuildShown()
{
    m_Shown.clear();
    for (std::size_t i = 0; i < m_Items.size(); ++i)
    {
        if (m_Items[i].Data->Active && m_Items[i].Data->Filter)
        {
            m_Shown.push_back(i);
        }
    }
}

// Lets a predicate add or remove items while the search loops run over the copy.
std::vector<VerticalListView::Item> VerticalListView::Snapshot() const
{
    std::vector<Item> items;
    items.reserve(m_Items.size());
    for (const Entry& entry : m_Items)
    {
        items.push_back(entry.Data);
    }
    return items;
}

void VerticalListView::AddItem(const Item& item)
{
    if (item == nullptr)
    {
        return;
    }
    // An item already stored is not added twice; it only loses its selection.
    if (m_Stored.contains(item.get()))
    {
        m_Items[IndexOf(*item)].Selected = false;
    }
    else
    {
        m_Items.push_back({item, false});
        m_Stored.insert(item.get());
        if (item->Active && item->Filter)
        {
            m_Shown.push_back(m_Items.size() - 1);
        }
    }
    RefreshView();
}

void VerticalListView::Filter(const Predicate& predicate)
{
    for (const Item& item : Snapshot())
    {
        // An empty predicate hides every item.
        item->Filter = predicate && predicate(*item);
    }
    RebuildShown();
    // The old offset may lie past the end of the shorter list.
    m_ScrollValue = 0.0f;
    RefreshView();
}

// Searches hidden items too and returns the first match in store order.
VerticalListView::Item VerticalListView::FindItem(const Predicate& predicate) const
{
    for (const Item& item : Snapshot())
    {
        if (predicate && predicate(*item))
        {
            return item;
        }
    }
    return nullptr;
}

std::vector<VerticalListView::Item> VerticalListView::FindAllItems(const Predicate& predicate) const
{
    std::vector<Item> found;
    for (const Item& item : Snapshot())
    {
        if (predicate && predicate(*item))
        {
            found.push_back(item);
        }
    }
    return found;
}

void VerticalListView::Remove(const std::set<const ItemData*>& doomed)
{
    std::erase_if(m_Items, [&doomed](const Entry& entry) { return doomed.contains(entry.Data.get()); });
    // The addresses serve as keys only, as erasing the entries may already have freed the items.
    for (const ItemData* item : doomed)
    {
        m_Stored.erase(item);
    }
    RebuildShown();
}

bool VerticalListView::RemoveItem(const Predicate& predicate)
{
    const Item item = FindItem(predicate);
    if (item == nullptr)
    {
        return false;
    }
    Remove({item.get()});
    return true;
}

bool VerticalListView::RemoveAllItems(const Predicate& predicate)
{
    std::set<const ItemData*> doomed;
    for (const Item& item : FindAllItems(predicate))
    {
        doomed.insert(item.get());
    }
    if (doomed.empty())
    {
        return false;
    }
    Remove(doomed);
    return true;
}

void VerticalListView::ScrollTo(const ItemData& child)
{
    int index = -1;
    for (std::size_t i = 0; i < m_Shown.size(); ++i)
    {
        if (m_Items[m_Shown[i]].Data.get() == &child)
        {
            index = static_cast<int>(i);
            break;
        }
    }
    const int m = MaxItemsInView();
    const int total = static_cast<int>(m_Shown.size());
    if (m > total)
    {
        return;
    }
    // Items already wholly in the view need no scrolling: for Down those of rows 1 to m - 1 but the top
    // one; for Up the items after the first shown one, up to m - 1 of them.
    if (m_Direction == DirectionType::Down)
    {
        for (int row = 2; row <= m - 1; ++row)
        {
            if (RowItem(static_cast<std::size_t>(row)) == &child)
            {
                return;
            }
        }
    }
    else if (const int k = m_LastInViewRange.first; index > k && index <= k + m - 1 && index < m_LastInViewRange.second)
    {
        return;
    }
    const float pitch = Pitch();
    const float view = ViewHeight();
    const float e = pitch * static_cast<float>(index);
    // Take pitch 30, row height 25, spacing 5, view 100 and 10 items. From scroll 0, index 9 gives
    // 270 + 25 - 100 = 195, which puts its far edge at the view's end. From 195, index 1 gives 30,
    // its near edge at the view's start.
    float target = e > m_ScrollValue ? e + RowHeight() - view : e;
    const float limit = total > m ? pitch * static_cast<float>(total) - Spacing() - view : 0.0f;
    target = std::clamp(target, 0.0f, std::max(limit, 0.0f));
    m_ScrollValue = target;
    MakeItemsInView(false);
}

// Scrolls first, because only a bound row can be switched on; its change event then runs
// ToggleSelected, which updates the entries and raises OnSelect. An item without a row is left
// unselected.
void VerticalListView::Select(const ItemData& child)
{
    ScrollTo(child);
    for (std::size_t i = 0; i < m_ChildUIs.size(); ++i)
    {
        if (m_ChildUIs[i].Data.get() == &child)
        {
            if (UIToggle* row = RowAt(i); row != nullptr && !row->Selected())
            {
                row->SetSelected(true);
            }
            return;
        }
    }
}

void VerticalListView::Deselect()
{
    m_SelectedItem = nullptr;
    for (Entry& entry : m_Items)
    {
        entry.Selected = false;
    }
    RefreshView();
}

void VerticalListView::Clear()
{
    m_ScrollValue = 0.0f;
    m_Items.clear();
    m_Stored.clear();
    m_Shown.clear();
    // Ends a glide still heading for a place in the old list.
    m_EndDragPos = NoTarget;
    m_SelectedItem = nullptr;
    m_LastPos = Stage::Vector2();
    RefreshView();
}

// Several calls in one frame lead to one rebinding: a call in frame 10 is served by an Update of a
// later frame, and another call before then moves the wait on.
void VerticalListView::RefreshView()
{
    m_RefreshPending = true;
    m_RefreshFrame = Stage::Time::FrameCount();
}

bool VerticalListView::HandlesPointerEvent(Stage::PointerEventKind kind) const
{
    return kind == Stage::PointerEventKind::BeginDrag || kind == Stage::PointerEventKind::Drag ||
           kind == Stage::PointerEventKind::EndDrag;
}

void VerticalListView::OnPointerEvent(Stage::PointerEventKind kind, const Stage::PointerEvent& event)
{
    const bool down = m_Direction == DirectionType::Down;
    if (kind == Stage::PointerEventKind::BeginDrag)
    {
        m_IsDragging = true;
        m_LastPos = event.Position;
        return;
    }
    // For EndDrag this is the movement since the last Drag event, which sets the fling.
    const float dy = event.Position.y - m_LastPos.y;
    const float pitch = Pitch();
    const int m = MaxItemsInView();
    const int total = static_cast<int>(m_Shown.size());
    const float view = ViewHeight();
    const float height = pitch * static_cast<float>(total) - Spacing();
    if (kind == Stage::PointerEventKind::Drag)
    {
        m_ScrollValue += down ? dy : -dy;
        m_LastPos = event.Position;
        if (OnScroll)
        {
            OnScroll(dy);
        }
        // Elastic dragging may leave the list: with pitch 30, spacing 5, view 100 and 10 items the
        // scroll runs from -70 to 295, where Clamp allows 0 to 195.
        float low = pitch - view;
        float high = height;
        if (m_ScrollType == MovementType::Clamp)
        {
            if (total <= m)
            {
                m_ScrollValue = 0.0f;
                return;
            }
            low = 0.0f;
            high = height - view;
        }
        // std::clamp must not get a low bound above the high one: view 119 with 4 such items gives
        // 115 - 119 = -4 against 0.
        m_ScrollValue = low > high ? high : std::clamp(m_ScrollValue, low, high);
        MakeItemsInView(false);
        return;
    }
    if (kind != Stage::PointerEventKind::EndDrag)
    {
        return;
    }
    m_IsDragging = false;
    if (m_ScrollType == MovementType::Clamp)
    {
        return;
    }
    const float fling = dy * m_Elasticity * 100.0f;
    float target = m_ScrollValue + (down ? fling : -fling);
    const float limit = total > m ? height - view : 0.0f;
    if (target < 0.0f)
    {
        target = std::min(0.0f, limit);
    }
    else if (target > limit)
    {
        target = limit;
    }
    // Set even without a fling, so a list dragged past its start returns: scroll -40 and dy 0 give
    // a target of 0.
    m_EndDragPos = target;
}
} // namespace Brannock::Engine::Utilities::Native::UI
