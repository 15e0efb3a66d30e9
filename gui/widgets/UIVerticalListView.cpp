/*
 * Wraps a native list view as a script widget: scripts store Lua values as items, and a toggle
 * serves as the template for the rows. Init builds the node tree and connects the list's callbacks
 * to script handlers, which are stored by name and looked up when a callback fires. Item calls go
 * down to the native list, with Lua functions turned into predicates by Matching and results
 * turned back into Lua values by DataOf. The template is taken from the child widgets after
 * parsing, or cloned from the source list after copying. Methods called without a native list do
 * nothing or return an empty or default value.
 */
#include "gui/widgets/UIVerticalListView.h"

#include "foundation/runtime/DateTimeUtils.h"
#include "gui/WidgetKind.h"
#include "gui/widgets/UIToggle.h"
#include "script/LuaSystemManager.h"
#include "script/executor/BehaviourExecutor.h"
#include "stage/canvas/ContentSizeFitter.h"
#include "stage/canvas/Image.h"
#include "stage/canvas/RectMask.h"
#include "stage/canvas/RectTransform.h"
#include "stage/canvas/VerticalLayout.h"
#include "stage/scene/Scene.h"
#include "stage/scene/SceneObject.h"

#include <cmath>

namespace Brannock::LuaSystem::GUI
{
using Engine::Utilities::Native::UI::VerticalListView;

namespace
{
// Only a boolean true counts as a match; an error (logged by the host) counts as none.
VerticalListView::Predicate Matching(const std::optional<Binding::LuaFunction>& fn)
{
    // Without a usable function the predicate itself is empty, which is different from one that
    // matches nothing; the list receives it as such.
    if (!fn || !fn->IsValid())
    {
        return {};
    }
    // The predicate holds its own copy of the function, so it does not depend on the caller's
    // argument staying alive.
    return [function = *fn](VerticalListView::ItemData& item)
    {
        const auto* data = dynamic_cast<const UIVerticalListView::ListItemData*>(&item);
        if (data == nullptr)
        {
            return false;
        }
        const Binding::LuaRef result = LuaSystemManager::ExecuteFunction(function, data->Data);
        lua_State* L = result.State();
        // Lua's own truth rules do not apply: a function that returns 1 or "yes" matches nothing,
        // though both are true in a Lua condition.
        if (L == nullptr || result.Type() != LUA_TBOOLEAN)
        {
            return false;
        }
        // Push leaves a value on the Lua stack; the guard removes it again, so testing many items
        // does not make the stack grow.
        Binding::StackGuard guard(L);
        result.Push(L);
        return lua_toboolean(L, -1) != 0;
    };
}

// Accepts a null item, as when nothing is found or selected: the cast of null stays null and the
// result is nil.
Binding::LuaRef DataOf(const VerticalListView::Item& item)
{
    const auto* data = dynamic_cast<const UIVerticalListView::ListItemData*>(item.get());
    return data == nullptr ? Binding::LuaRef() : data->Data;
}
} // namespace

UIVerticalListView::UIVerticalListView()
{
    Init();
}

UIVerticalListView::UIVerticalListView(const std::string& uiName) : UIRectTransform(uiName)
{
    Init();
}

// Shared by both constructors. Builds the viewport on the widget's own node and a "Content" child
// that holds the rows.
void UIVerticalListView::Init()
{
    Stage::SceneObject& node = *NativeSceneNode();
    auto& image = node.AddComponent<Stage::Image>();
    // The image stays on the node but is fully transparent.
    Stage::Color clear = image.Color();
    clear.a = 0.0f;
    image.SetColor(clear);
    auto& list = node.AddComponent<VerticalListView>();
    list.SetDirection(VerticalListView::DirectionType::Down);
    list.SetMovement(VerticalListView::MovementType::Elastic);

    Stage::SceneObject& contentNode = Stage::Scene::CreateObject("Content");
    auto& content = contentNode.AddComponent<Stage::RectTransform>();
    content.SetParent(&node.GetTransform(), false);
    // Both anchors lie on the top edge, from left to right, and the pivot is at the top centre.
    // The content is therefore as wide as the list and grows downwards. This matches the "Down"
    // direction set above.
    content.SetAnchors(Stage::Vector2(0.0f, 1.0f), Stage::Vector2(1.0f, 1.0f));
    content.SetPivot(Stage::Vector2(0.5f, 1.0f));
    content.SetAnchoredPosition(Stage::Vector2(0.0f, 0.0f));
    content.SetSizeDelta(Stage::Vector2(0.0f, 0.0f));
    auto& layout = contentNode.AddComponent<Stage::VerticalLayout>();
    // Rows are stretched to the content's width but keep their own height, so rows of different
    // heights can be mixed.
    layout.SetChildControlWidth(true);
    layout.SetChildForceExpandWidth(true);
    layout.SetChildControlHeight(false);
    layout.SetChildForceExpandHeight(false);
    layout.SetChildScaleWidth(false);
    layout.SetChildScaleHeight(false);
    layout.SetReverseArrangement(false);
    layout.SetSpacing(0.0f);
    layout.SetChildAlignment(Stage::TextAnchor::UpperLeft);
    // Makes the content as tall as its rows together; its height is not set anywhere else here.
    contentNode.AddComponent<Stage::ContentSizeFitter>().SetVerticalFit(Stage::FitMode::PreferredSize);
    list.SetContent(&content);
    // Cuts off rows that reach beyond the list's own rectangle.
    node.AddComponent<Stage::RectMask>();

    // The callbacks find the widget by id each time, so one that fires after the widget is gone
    // gets null and does nothing.
    const int id = ID();
    const auto self = [id] { return dynamic_cast<UIVerticalListView*>(UIObject::Find(id)); };
    list.OnScroll = [self](float dy)
    {
        UIVerticalListView* widget = self();
        const std::int64_t now = Engine::Utilities::DateTimeUtils::NowTicks();
        // The sound needs a step of more than 50 in either direction and 1000 ticks since the last
        // one. If -60 plays at tick 5000, another 60 at 5900 is silent and one at 6000 plays.
        if (widget != nullptr && std::abs(dy) > 50.0f && now - widget->m_LastPlaySoundTicks >= 1000)
        {
            widget->PlayUISound("Scroll");
            widget->m_LastPlaySoundTicks = now;
        }
    };
    // Makes a callback for one of the two handler names. It takes a pointer to the member, not the
    // text, so the name is read when the callback runs and a handler set later still takes effect.
    const auto call = [self](const std::string UIVerticalListView::*handler)
    {
        return [self, handler](VerticalListView::ItemData& item, UIToggle& row)
        {
            UIVerticalListView* widget = self();
            BehaviourExecutor* executor = BehaviourExecutor::Instance();
            const auto* data = dynamic_cast<const ListItemData*>(&item);
            // An unset handler name is a normal state and is skipped without a message, as is a
            // missing widget or executor.
            if (widget != nullptr && executor != nullptr && data != nullptr && !(widget->*handler).empty())
            {
                // The script function gets the row's toggle first and the item's Lua value second.
                executor->ExecuteScriptFunction(*widget, widget->*handler, Base::WidgetValue{&row}, data->Data);
            }
        };
    };
    list.UIMapping = call(&UIVerticalListView::m_OnDisplayItem);
    list.OnSelect = call(&UIVerticalListView::m_SelectHandler);
}

VerticalListView* UIVerticalListView::NativeListView() const
{
    const Stage::SceneObject* node = NativeSceneNode();
    return node == nullptr ? nullptr : node->GetComponent<VerticalListView>();
}

// Null when the widget has no list view; callers test it before moving or filling the content.
Stage::RectTransform* UIVerticalListView::ContentRect() const
{
    const VerticalListView* list = NativeListView();
    return list == nullptr ? nullptr : list->Content();
}

std::string UIVerticalListView::Direction() const
{
    const VerticalListView* list = NativeListView();
    // "Down" is also the answer when there is no native list, matching the default from Init.
    return list != nullptr && list->Direction() == VerticalListView::DirectionType::Up ? "Up" : "Down";
}

// Names are compared exactly, so "up" or an empty text changes nothing.
void UIVerticalListView::SetDirection(const std::string& name)
{
    VerticalListView* list = NativeListView();
    Stage::RectTransform* content = ContentRect();
    if (list == nullptr || content == nullptr || (name != "Down" && name != "Up"))
    {
        return;
    }
    const bool down = name == "Down";
    list->SetDirection(down ? VerticalListView::DirectionType::Down : VerticalListView::DirectionType::Up);
    // Anchors and pivot move to the edge the list starts from. For "Up" the edge is 0: anchors (0,
    // 0) to (1, 0) and pivot (0.5, 0), so the content grows upwards from the bottom.
    const float edge = down ? 1.0f : 0.0f;
    content->SetAnchors(Stage::Vector2(0.0f, edge), Stage::Vector2(1.0f, edge));
    content->SetPivot(Stage::Vector2(0.5f, edge));
    // An offset measured from the old edge would be wrong for the new one, so the position goes
    // back to zero and the list shows its start.
    content->SetAnchoredPosition(Stage::Vector2(0.0f, 0.0f));
    content->SetSizeDelta(Stage::Vector2(0.0f, 0.0f));
    if (auto* layout = content->GetComponent<Stage::VerticalLayout>())
    {
        // Rows must line up at the same edge as the content.
        layout->SetChildAlignment(down ? Stage::TextAnchor::UpperLeft : Stage::TextAnchor::LowerLeft);
    }
}

std::string UIVerticalListView::MovementType() const
{
    const VerticalListView* list = NativeListView();
    return list != nullptr && list->Movement() == VerticalListView::MovementType::Clamp ? "Clamp" : "Elastic";
}

// Takes "Elastic" or "Clamp" exactly; other names leave the movement as it is.
void UIVerticalListView::SetMovementType(const std::string& name)
{
    VerticalListView* list = NativeListView();
    if (list != nullptr && (name == "Elastic" || name == "Clamp"))
    {
        list->SetMovement(name == "Clamp" ? VerticalListView::MovementType::Clamp
                                          : VerticalListView::MovementType::Elastic);
    }
}

// The Lua value is wrapped in a ListItemData, the type that Matching, DataOf and the callbacks
// cast back to. The two flags are stored beside it for the list to use.
void UIVerticalListView::AddItem(const Binding::LuaRef& item, bool active, bool enableFilter)
{
    if (VerticalListView* list = NativeListView())
    {
        auto data = std::make_shared<ListItemData>();
        data->Data = item;
        data->Active = active;
        data->Filter = enableFilter;
        list->AddItem(data);
    }
}

// Nil means that nothing is selected, that the list is gone, or that the selected item itself
// holds nil.
Binding::LuaRef UIVerticalListView::GetSelectedItem() const
{
    const VerticalListView* list = NativeListView();
    return list == nullptr ? Binding::LuaRef() : DataOf(list->GetSelectedItem());
}

Binding::LuaRef UIVerticalListView::FindItem(const std::optional<Binding::LuaFunction>& fn) const
{
    const VerticalListView* list = NativeListView();
    return list == nullptr ? Binding::LuaRef() : DataOf(list->FindItem(Matching(fn)));
}

// Returns the Lua values in the order the list reports them, or an empty vector without a list.
std::vector<Binding::LuaRef> UIVerticalListView::FindAllItems(const std::optional<Binding::LuaFunction>& fn) const
{
    std::vector<Binding::LuaRef> found;
    if (const VerticalListView* list = NativeListView())
    {
        for (const VerticalListView::Item& item : list->FindAllItems(Matching(fn)))
        {
            found.push_back(DataOf(item));
        }
    }
    return found;
}

// Whether something was removed is not reported to the script.
void UIVerticalListView::RemoveItem(const std::optional<Binding::LuaFunction>& fn)
{
    if (VerticalListView* list = NativeListView())
    {
        (void)list->RemoveItem(Matching(fn));
    }
}

void UIVerticalListView::RemoveAllItems(const std::optional<Binding::LuaFunction>& fn)
{
    if (VerticalListView* list = NativeListView())
    {
        (void)list->RemoveAllItems(Matching(fn));
    }
}

void UIVerticalListView::Filter(const std::optional<Binding::LuaFunction>& fn)
{
    if (VerticalListView* list = NativeListView())
    {
        list->Filter(Matching(fn));
    }
}

// Selects by value: the script passes the same data it gave to AddItem, and the item holding an
// equal value is looked up.
void UIVerticalListView::SelectItem(const Binding::LuaRef& data)
{
    VerticalListView* list = NativeListView();
    // Nil is turned away at once, so an item that was added with nil data cannot be selected this
    // way.
    if (list == nullptr || data.IsNil())
    {
        return;
    }
    const VerticalListView::Item found = list->FindItem(
        [&data](VerticalListView::ItemData& item)
        {
            const auto* each = dynamic_cast<const ListItemData*>(&item);
            return each != nullptr && each->Data == data;
        });
    // Data that is not in the list leaves the selection as it was; use Deselect to clear it.
    if (found != nullptr)
    {
        list->Select(*found);
    }
}

void UIVerticalListView::Deselect()
{
    if (VerticalListView* list = NativeListView())
    {
        list->Deselect();
    }
}

void UIVerticalListView::Clear()
{
    if (VerticalListView* list = NativeListView())
    {
        list->Clear();
    }
}

void UIVerticalListView::RefreshView()
{
    if (VerticalListView* list = NativeListView())
    {
        list->RefreshView();
    }
}

// Runs after a layout is parsed and again at the start of CopyTemplate. The test for an existing
// template makes a repeated call harmless.
void UIVerticalListView::TakeTemplate()
{
    VerticalListView* list = NativeListView();
    Stage::RectTransform* content = ContentRect();
    if (list == nullptr || content == nullptr || list->ItemTemplate() != nullptr)
    {
        return;
    }
    for (Base::UIObject* child : ChildWidgets())
    {
        if (auto* toggle = dynamic_cast<UIToggle*>(child))
        {
            // The template moves from the list's node to the content, so it sits where the rows
            // are laid out.
            toggle->PlaceUnder(content);
            list->SetItemTemplate(toggle);
            // Stops at the first toggle; further toggle children stay where they are and are not
            // used as rows.
            return;
        }
    }
}

void UIVerticalListView::CopyTemplate(const UIVerticalListView& src)
{
    // A toggle among the clone's own children is preferred. The source's template is cloned only
    // if that leaves the list without one.
    TakeTemplate();
    VerticalListView* list = NativeListView();
    const VerticalListView* source = src.NativeListView();
    Stage::RectTransform* content = ContentRect();
    if (list == nullptr || source == nullptr || content == nullptr || list->ItemTemplate() != nullptr ||
        source->ItemTemplate() == nullptr)
    {
        return;
    }
    // The source's template lives under its content, which cloning does not copy.
    const Base::WidgetValue copy = source->ItemTemplate()->Clone();
    // The returned value carries its widget as a pointer to const. The cast removes that because
    // the new copy still has to be moved; the source's template is not changed.
    if (auto* toggle = dynamic_cast<UIToggle*>(const_cast<Base::UIObject*>(copy.Widget)))
    {
        toggle->PlaceUnder(content);
        list->SetItemTemplate(toggle);
    }
}

// Direction and MovementType are full properties and reach a clone, while the two handler names
// are declared for scripts and layouts alone. The template steps run after parsing and after
// copying, since they search the child widgets, which must exist by then.
void UIVerticalListView::DeclareKind()
{
    using L = UIVerticalListView;
    using V = LayoutValues;
    // The handler names are not copied: a clone starts without them, and with an empty store.
    WidgetKind<L>("UIVerticalListView", "VerticalListView", "VerticalListView")
        .Property<&L::Direction, &L::SetDirection, &V::ReadText>("Direction")
        .Property<&L::MovementType, &L::SetMovementType, &V::ReadText>("MovementType")
        .ScriptProperty<&L::OnDisplayItem, &L::SetOnDisplayItem>("OnDisplayItem")
        .LayoutProperty<&L::SetOnDisplayItem, &V::ReadText>("OnDisplayItem")
        .ScriptProperty<&L::SelectHandler, &L::SetSelectHandler>("SelectHandler")
        .LayoutProperty<&L::SetSelectHandler, &V::ReadText>("SelectHandler")
        .AfterParse([](L& list, const pugi::xml_node&) { list.TakeTemplate(); })
        .AfterCopy([](L& clone, const L& src) { clone.CopyTemplate(src); })
        .Members(
            [](Binding::Class<L>& type)
            {
                // The search, removal and filter methods take an optional function, so scripts may
                // call them without an argument.
                type.Method<&L::AddItem>("AddItem")
                    .Method<&L::GetSelectedItem>("GetSelectedItem")
                    .Method<&L::FindItem>("FindItem")
                    .Method<&L::FindAllItems>("FindAllItems")
                    .Method<&L::RemoveItem>("RemoveItem")
                    .Method<&L::RemoveAllItems>("RemoveAllItems")
                    .Method<&L::Filter>("Filter")
                    .Method<&L::SelectItem>("SelectItem")
                    .Method<&L::Deselect>("Deselect")
                    .Method<&L::Clear>("Clear")
                    .Method<&L::RefreshView>("RefreshView");
            })
        .Add();
}
} // namespace Brannock::LuaSystem::GUI
