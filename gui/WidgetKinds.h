#pragma once

#include "gui/base/UIObject.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

namespace pugi
{
class xml_node;
}

namespace Brannock::LuaSystem::Binding
{
struct PropertyAccess;
}

namespace Brannock::LuaSystem::GUI
{
class UIRectTransform;

// One property of a widget kind, declared once (gui/WidgetKind.h) and used by the layout parse, the
// clone and the script class.
struct WidgetProperty
{
    // The name scripts see; empty when scripts do not see it.
    std::string ScriptName;
    // The name a layout's "Property" element gives; empty when layouts do not set it.
    std::string LayoutName;
    // Script read and write (write null for a read-only property).
    const Binding::PropertyAccess* Access = nullptr;
    // Reads a layout value in the property's form and writes it through the setter; throws
    // LayoutParseError for a value not in its form.
    void (*Apply)(UIRectTransform& widget, std::string_view text) = nullptr;
    // The clone's step: the source's value written through the clone's setter; null when not copied.
    void (*Copy)(UIRectTransform& clone, const UIRectTransform& src) = nullptr;
    // What the clone's step copies (the script name of a plain property); empty when not copied.
    std::string CopyName;
};

// One widget kind: its script class, its kind name, the layout tag that makes it, the kind it derives
// from and its own properties in the order the clone writes them.
struct WidgetKindInfo
{
    std::string ClassName;
    std::string TypeString;
    // Empty for a kind that no tag makes (the plain rectangle is what unknown tags give).
    std::string Tag;
    std::type_index Type = typeid(void);
    // Null for the rectangle widget, the root of every kind.
    const WidgetKindInfo* Base = nullptr;
    std::vector<WidgetProperty> Properties;
    // A new widget of the kind at the top of the scene, registered.
    std::shared_ptr<UIRectTransform> (*Make)() = nullptr;
    // Pushes the script value of the widget of that id, as this kind.
    void (*Push)(lua_State* L, int widgetID) = nullptr;
    // A new widget of the kind copied from `src` (which is of this kind) with everything under it.
    std::shared_ptr<UIRectTransform> (*Clone)(const UIRectTransform& src) = nullptr;
    // Registers the script class in one interpreter (the base kind's class is registered already).
    std::function<void(lua_State* L, const WidgetKindInfo& kind)> RegisterClass;
    // Optional: runs after the kind's own layout properties (a picture kind loads its picture).
    std::function<void(UIRectTransform& widget, const pugi::xml_node& element)> AfterParse;
    // Optional: the kind's copy step beyond its properties (it may run twice on one clone, with the
    // same result as once).
    std::function<void(UIRectTransform& clone, const UIRectTransform& src)> AfterCopy;

    // The property a layout names, or null.
    [[nodiscard]] const WidgetProperty* LayoutProperty(std::string_view name) const;
};

// The tag -> kind registry of the layout parser, and the kinds by class. The toolkit's own kinds are
// there from the first use; a kind added later (tests) lasts until ClientState::ResetAll.
class WidgetKinds
{
public:
    // Adds a kind whose base kind is already there; a second kind of the same class or tag is refused.
    static const WidgetKindInfo& Add(WidgetKindInfo kind);
    // Every layout tag that makes a kind, in name order.
    [[nodiscard]] static std::vector<std::string> Tags();
    // The kind a layout tag makes, or null for a tag that names none.
    [[nodiscard]] static const WidgetKindInfo* ForTag(std::string_view tag);
    // The kind of that class, or null.
    [[nodiscard]] static const WidgetKindInfo* ForType(std::type_index type);
    // The kind of the widget: of its class, or the rectangle widget for a class that is no kind.
    [[nodiscard]] static const WidgetKindInfo& Of(const UIRectTransform& widget);
    // The rectangle widget's kind.
    [[nodiscard]] static const WidgetKindInfo& Root();
    // The kinds from the rectangle widget's down to `kind`, base first.
    [[nodiscard]] static std::vector<const WidgetKindInfo*> Chain(const WidgetKindInfo& kind);
    // Registers every kind's script class, bases first.
    static void RegisterClasses(lua_State* L);
};
} // namespace Brannock::LuaSystem::GUI
