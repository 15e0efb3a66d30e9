#pragma once

#include "stage/canvas/PointerHandler.h"
#include "stage/core/Ref.h"
#include "stage/math/Vector2.h"
#include "stage/scene/Component.h"

#include <cstddef>
#include <functional>
#include <limits>
#include <memory>
#include <set>
#include <utility>
#include <vector>

namespace Stage
{
class RectTransform;
class VerticalLayout;
} // namespace Stage

namespace Brannock::LuaSystem::GUI
{
class UIToggle;
}

namespace Brannock::Engine::Utilities::Native::UI
{
// Shows any number of items as rows of one look, scrolled by dragging, with at most one selected item.
// Only the rows the view can show plus two exist (toggles cloned from a template); as the list scrolls
// they are bound to other items. The component knows nothing of scripts: it reports a bound row through
// `UIMapping`, a user's selection through `OnSelect` and every drag move through `OnScroll`.
//
// Its node carries an image (so the whole list area takes drags) and a rect clip; the content is a
// child rect with a vertical layout and a vertical size fitter, holding the template and the rows.
class VerticalListView : public Stage::Component, public Stage::PointerHandler
{
public:
    static constexpr Stage::FrameHooks WantedHooks = Stage::FrameHooks::Update;
    static constexpr float NoTarget = std::numeric_limits<float>::max();

    // One item: shown when both flags are true.
    struct ItemData
    {
        virtual ~ItemData() = default;
        bool Active = true;
        bool Filter = true;
    };
    enum class DirectionType
    {
        Down = 0,
        Up = 1,
    };
    enum class MovementType
    {
        Elastic = 0,
        Clamp = 1,
    };
    using Item = std::shared_ptr<ItemData>;
    using Predicate = std::function<bool(ItemData&)>;

    std::function<void(ItemData& item, LuaSystem::GUI::UIToggle& row)> UIMapping;
    std::function<void(ItemData& item, LuaSystem::GUI::UIToggle& row)> OnSelect;
    std::function<void(float dy)> OnScroll;

    [[nodiscard]] DirectionType Direction() const { return m_Direction; }
    void SetDirection(DirectionType direction) { m_Direction = direction; }
    [[nodiscard]] MovementType Movement() const { return m_ScrollType; }
    void SetMovement(MovementType movement) { m_ScrollType = movement; }
    [[nodiscard]] Stage::RectTransform* Content() const { return m_Content.Get(); }
    void SetContent(Stage::RectTransform* content);
    [[nodiscard]] LuaSystem::GUI::UIToggle* ItemTemplate() const;
    void SetItemTemplate(LuaSystem::GUI::UIToggle* itemTemplate);

    // Stores the item unselected (one already stored keeps its place) and refreshes.
    void AddItem(const Item& item);
    // Marks every stored item's filter flag by the predicate, scrolls to the top and refreshes.
    void Filter(const Predicate& predicate);
    [[nodiscard]] Item FindItem(const Predicate& predicate) const;
    [[nodiscard]] std::vector<Item> FindAllItems(const Predicate& predicate) const;
    // Neither refreshes nor touches the selection.
    bool RemoveItem(const Predicate& predicate);
    bool RemoveAllItems(const Predicate& predicate);
    // Scrolls so that the item's row is fully in view (nothing for an item not shown).
    void ScrollTo(const ItemData& child);
    // Scrolls to the item and switches its row on, as a tap does.
    void Select(const ItemData& child);
    [[nodiscard]] Item GetSelectedItem() const { return m_SelectedItem; }
    void Deselect();
    void Clear();
    // Binds the rows again on the next frame in which the list is active; requests within one frame
    // give one binding.
    void RefreshView();

    // What tests and the widget read.
    [[nodiscard]] float ScrollValue() const { return m_ScrollValue; }
    [[nodiscard]] float EndDragPos() const { return m_EndDragPos; }
    [[nodiscard]] bool IsInitialized() const { return m_IsInitialized; }
    [[nodiscard]] std::size_t StoredCount() const { return m_Items.size(); }
    [[nodiscard]] std::size_t ShownCount() const { return m_Shown.size(); }
    // The pooled rows in pool order, and the item bound to each (null: unbound).
    [[nodiscard]] std::vector<LuaSystem::GUI::UIToggle*> Rows() const;
    [[nodiscard]] const ItemData* RowItem(std::size_t row) const;
    // The view count: whole pitches in the view, plus one on an exact fit.
    [[nodiscard]] int MaxItemsInView() const;

    void Update() override;
    bool HandlesPointerEvent(Stage::PointerEventKind kind) const override;
    void OnPointerEvent(Stage::PointerEventKind kind, const Stage::PointerEvent& event) override;

private:
    struct Entry
    {
        Item Data;
        bool Selected = false;
    };
    struct PooledRow
    {
        int RowID = -1;
        Item Data;
    };

    [[nodiscard]] float ViewHeight() const;
    [[nodiscard]] float RowHeight() const;
    [[nodiscard]] float Spacing() const;
    [[nodiscard]] float Pitch() const { return Spacing() + RowHeight(); }
    [[nodiscard]] LuaSystem::GUI::UIToggle* RowAt(std::size_t number) const;
    [[nodiscard]] std::size_t IndexOf(const ItemData& item) const;
    void Initialize();
    void MakeItemsInView(bool refresh);
    void BindRow(std::size_t shownIndex, std::size_t rowNumber);
    void PositionContent(float pitch, int k);
    void ToggleSelected(std::size_t rowNumber);
    void RebuildShown();
    void Remove(const std::set<const ItemData*>& doomed);
    [[nodiscard]] std::vector<Item> Snapshot() const;

    Stage::Ref<Stage::RectTransform> m_Content;
    int m_ItemTemplateID = -1;
    DirectionType m_Direction = DirectionType::Down;
    MovementType m_ScrollType = MovementType::Elastic;
    float m_Elasticity = 0.5f;
    Stage::Ref<Stage::VerticalLayout> m_ContentLayout;
    bool m_RefreshPending = false;
    std::int64_t m_RefreshFrame = 0;
    bool m_DisableToggleEvent = false;
    bool m_IsInitialized = false;
    float m_ScrollValue = 0.0f;
    Stage::Vector2 m_LastPos;
    bool m_IsDragging = false;
    float m_EndDragPos = NoTarget;
    // The store in store order, the stored items for look-ups, and the store places of the shown items
    // in order (so the i-th shown item costs one look-up whatever the store's size).
    std::vector<Entry> m_Items;
    std::set<const ItemData*> m_Stored;
    std::vector<std::size_t> m_Shown;
    std::vector<PooledRow> m_ChildUIs;
    Item m_SelectedItem;
    std::pair<int, int> m_LastInViewRange{-1, -1};
};
} // namespace Brannock::Engine::Utilities::Native::UI
