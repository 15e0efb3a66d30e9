#pragma once

#include "gui/UIRectTransform.h"
#include "gui/WidgetKinds.h"
#include "gui/api/LuaSystemAPI_GUI.h"
#include "script/lua/LuaClass.h"

#include <functional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

namespace Brannock::LuaSystem::GUI
{
// The one declaration of a widget kind T deriving from the kind B. Each property is written once, with
// its getter, its setter and the reader of its layout form; the layout parse, the clone and the script
// class all come from it:
//
//   WidgetKind<UIButton, UIImage>("UIButton", "Button", "Button")
//       .Property<&UIButton::Interactable, &UIButton::SetInteractable, &LayoutValues::ReadBool>("Interactable")
//       .Members([](Binding::Class<UIButton>& c) { c.Method<&UIButton::Press>("Press"); })
//       .Add();
//
// Properties are copied by the clone in the order they are declared; the parse applies them in the
// layout's order, after the whole parse of the base kind (children included). Clone() and the kind's
// TypeString, class name and script value come with the declaration: a kind overrides none of them.
template <class T, class B = UIRectTransform> class WidgetKind
{
    static_assert(std::is_base_of_v<UIRectTransform, T> && std::is_base_of_v<B, T>);

public:
    WidgetKind(std::string className, std::string typeString, std::string tag = {})
    {
        m_Info.ClassName = std::move(className);
        m_Info.TypeString = std::move(typeString);
        m_Info.Tag = std::move(tag);
        m_Info.Type = typeid(T);
        m_Info.Make = [] { return std::static_pointer_cast<UIRectTransform>(Base::UIObject::New<T>()); };
        m_Info.Push = [](lua_State* L, int widgetID) { Binding::Push(L, Base::WidgetRef<T>{widgetID}); };
        m_Info.Clone = [](const UIRectTransform& src)
        {
            return std::static_pointer_cast<UIRectTransform>(
                API::LuaSystemAPI_GUI::Instantiate<T>(static_cast<const T&>(src)));
        };
    }

    // A property that scripts, layouts and clones all use, under one name or a script name and a
    // layout name.
    template <auto Get, auto Set, auto Read> WidgetKind& Property(const std::string& name)
    {
        return Property<Get, Set, Read>(name, name);
    }
    template <auto Get, auto Set, auto Read>
    WidgetKind& Property(const std::string& scriptName, const std::string& layoutName)
    {
        m_Info.Properties.push_back(
            {scriptName, layoutName, &Binding::PropertyOf<Get, Set>(), &Apply<Set, Read>, &Copy<Get, Set>, scriptName});
        return *this;
    }
    // A property only scripts see (read-only without a setter); layouts and clones leave it.
    template <auto Get, auto Set = nullptr> WidgetKind& ScriptProperty(const std::string& name)
    {
        m_Info.Properties.push_back({name, {}, &Binding::PropertyOf<Get, Set>(), nullptr, nullptr, {}});
        return *this;
    }
    // A layout setting with no script property: `Set(widget, value)` with the value read by Read.
    template <auto Set, auto Read> WidgetKind& LayoutProperty(const std::string& name)
    {
        m_Info.Properties.push_back({{}, name, nullptr, &Apply<Set, Read>, nullptr, {}});
        return *this;
    }
    // A copy step of the clone at this place in the copy order, for a value that is not copied by
    // its plain getter and setter: `Step(clone, src)`, a function of (T&, const T&); `name` says what
    // it copies.
    template <auto Step> WidgetKind& CopyStep(const std::string& name)
    {
        m_Info.Properties.push_back({{}, {}, nullptr, nullptr, &CopyWith<Step>, name});
        return *this;
    }
    // The script class's members beyond the properties (methods, operations).
    WidgetKind& Members(void (*members)(Binding::Class<T>&))
    {
        m_Members = members;
        return *this;
    }
    WidgetKind& AfterParse(std::function<void(T&, const pugi::xml_node&)> step)
    {
        m_Info.AfterParse = [step = std::move(step)](UIRectTransform& widget, const pugi::xml_node& element)
        { step(static_cast<T&>(widget), element); };
        return *this;
    }
    WidgetKind& AfterCopy(std::function<void(T&, const T&)> step)
    {
        m_Info.AfterCopy = [step = std::move(step)](UIRectTransform& clone, const UIRectTransform& src)
        { step(static_cast<T&>(clone), static_cast<const T&>(src)); };
        return *this;
    }

    // Enters the kind in the registry (its tag with the layout parser).
    const WidgetKindInfo& Add()
    {
        if constexpr (!std::is_same_v<T, B>)
        {
            if constexpr (std::is_base_of_v<UIRectTransform, B>)
            {
                m_Info.Base = WidgetKinds::ForType(typeid(B));
            }
        }
        m_Info.RegisterClass = [members = m_Members](lua_State* L, const WidgetKindInfo& kind)
        {
            Binding::Class<T> type(L, kind.ClassName.c_str());
            type.template Inherits<B>();
            for (const WidgetProperty& property : kind.Properties)
            {
                if (!property.ScriptName.empty())
                {
                    type.Property(property.ScriptName.c_str(), *property.Access);
                }
            }
            if (members != nullptr)
            {
                members(type);
            }
        };
        return WidgetKinds::Add(std::move(m_Info));
    }

private:
    template <auto Set, auto Read> static void Apply(UIRectTransform& widget, std::string_view text)
    {
        std::invoke(Set, static_cast<T&>(widget), Read(text));
    }
    template <auto Get, auto Set> static void Copy(UIRectTransform& clone, const UIRectTransform& src)
    {
        std::invoke(Set, static_cast<T&>(clone), std::invoke(Get, static_cast<const T&>(src)));
    }

    template <auto Step> static void CopyWith(UIRectTransform& clone, const UIRectTransform& src)
    {
        std::invoke(Step, static_cast<T&>(clone), static_cast<const T&>(src));
    }

    WidgetKindInfo m_Info;
    void (*m_Members)(Binding::Class<T>&) = nullptr;
};
} // namespace Brannock::LuaSystem::GUI
