#pragma once

#include "gui/UIRectTransform.h"
#include "gui/native/VerticalListView.h"
#include "script/lua/LuaFunction.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace Brannock::LuaSystem::GUI
{
// The script face of the virtualised list: stores script values as items, takes its row template (the
// first toggle child) from its layout and calls the screen's `OnDisplayItem(row, data)` for every bound
// row and `SelectHandler(row, data)` for a selection. Drag moves of more than 50 play "Scroll" at
// most once a second.
class UIVerticalListView : public UIRectTransform
{
public:
    using ItemData = Engine::Utilities::Native::UI::VerticalListView::ItemData;
    // An item that stands for a script value.
    struct ListItemData : ItemData
    {
        Binding::LuaRef Data;
    };

    UIVerticalListView();
    explicit UIVerticalListView(const std::string& uiName);

    [[nodiscard]] Engine::Utilities::Native::UI::VerticalListView* NativeListView() const;

    [[nodiscard]] std::string Direction() const;
    void SetDirection(const std::string& name);
    [[nodiscard]] std::string MovementType() const;
    void SetMovementType(const std::string& name);
    [[nodiscard]] const std::string& OnDisplayItem() const { return m_OnDisplayItem; }
    void SetOnDisplayItem(const std::string& name) { m_OnDisplayItem = name; }
    [[nodiscard]] const std::string& SelectHandler() const { return m_SelectHandler; }
    void SetSelectHandler(const std::string& name) { m_SelectHandler = name; }

    void AddItem(const Binding::LuaRef& item, bool active, bool enableFilter);
    [[nodiscard]] Binding::LuaRef GetSelectedItem() const;
    [[nodiscard]] Binding::LuaRef FindItem(const std::optional<Binding::LuaFunction>& fn) const;
    [[nodiscard]] std::vector<Binding::LuaRef> FindAllItems(const std::optional<Binding::LuaFunction>& fn) const;
    void RemoveItem(const std::optional<Binding::LuaFunction>& fn);
    void RemoveAllItems(const std::optional<Binding::LuaFunction>& fn);
    void Filter(const std::optional<Binding::LuaFunction>& fn);
    // Selects the item whose data is that very value (never an equal one).
    void SelectItem(const Binding::LuaRef& data);
    void Deselect();
    void Clear();
    void RefreshView();

    // The first toggle among the widget's own children becomes the template, moved under the content.
    void TakeTemplate();
    // A clone's template: its own first toggle child, else a clone of the source's template.
    void CopyTemplate(const UIVerticalListView& src);

    static void DeclareKind();

private:
    void Init();
    [[nodiscard]] Stage::RectTransform* ContentRect() const;

    std::int64_t m_LastPlaySoundTicks = 0;
    std::string m_OnDisplayItem;
    std::string m_SelectHandler;
};
} // namespace Brannock::LuaSystem::GUI
