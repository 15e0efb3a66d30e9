/*
 * Defines the scene node that owns its components, together with the templates that add and look
 * them up by C++ type. Adding a T first attaches its missing required companions, then passes the
 * type record of T to the run-time overload, which hands it to SceneRuntime. The record is built
 * once per type and notes which optional abilities T has, so code without the static type can
 * still create, copy or load it. Lookups scan the component list with dynamic_cast, and the child
 * and parent searches follow the links kept by Transform.
 */
#pragma once

#include "stage/core/Object.h"
#include "stage/core/Ref.h"
#include "stage/scene/Component.h"
#include "stage/scene/ComponentType.h"

#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace Stage
{
// Only declared at this point; the full class arrives with the include at the end of the header.
// Code in the class body may pass references to it but cannot call its members.
class Transform;

namespace detail
{
struct SceneRuntime;
template <class T> ComponentTypeInfo& MutableTypeInfo();
} // namespace detail

// A node of the scene (or of a template asset): a name, flags, a transform and components.
// Create one with `Scene::CreateObject` (scene) or `Scene::CreateTemplateObject` (template asset).
class SceneObject final : public Object
{
public:
    ~SceneObject() override;

    const std::string& Name() const { return m_Name; }
    void SetName(std::string name);

    bool ActiveSelf() const { return m_ActiveSelf; }
    bool ActiveInHierarchy() const { return m_ActiveInHierarchy; }
    void SetActive(bool active);

    int Layer() const { return m_Layer; }
    // 0..31; out of range is refused with an error line.
    void SetLayer(int layer);
    const std::string& Tag() const { return m_Tag; }
    void SetTag(std::string tag) { m_Tag = std::move(tag); }
    bool CompareTag(std::string_view tag) const { return m_Tag == tag; }
    bool IsStatic() const { return m_Static; }
    void SetStatic(bool value) { m_Static = value; }
    bool HideInHierarchy() const { return m_HideInHierarchy; }
    void SetHideInHierarchy(bool value) { m_HideInHierarchy = value; }
    bool IsDontDestroyOnLoad() const { return m_DontDestroyOnLoad; }

    bool IsPendingDestroy() const { return m_PendingDestroy; }
    // True for objects of a template asset: they get no hooks and are never updated.
    bool IsAsset() const { return m_Asset; }

    Transform& GetTransform() const { return *m_Transform; }

    // "/Root/Child/This".
    std::string Path() const;

    // Components in order on the object (the transform first).
    std::size_t ComponentCount() const { return m_Components.size(); }
    Component& ComponentAt(std::size_t index) const { return *m_Components[index]; }

    // Adds required companions first, then T, and runs its hooks when the object is active.
    template <class T> T& AddComponent();
    // The same for a type known only at run time (the prefab loader).
    Component& AddComponent(const ComponentTypeInfo& type);

    template <class T> T* GetComponent() const;
    template <class T> std::vector<T*> GetComponents() const;
    template <class T> T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T> std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    template <class T> T* GetComponentInParent(bool includeInactive = false) const;

    // Hierarchy in object terms (the transform has the full API).
    SceneObject* ParentObject() const;
    std::size_t ChildObjectCount() const;
    SceneObject& ChildObject(std::size_t index) const;

private:
    friend struct detail::SceneRuntime;
    friend class Transform;

    SceneObject() = default;

    template <class T> void CollectInChildren(std::vector<T*>& out, bool includeInactive, bool firstOnly) const;

    std::string m_Name;
    std::string m_Tag = "Untagged";
    int m_Layer = 0;
    bool m_ActiveSelf = true;
    // Cached, and false when this object or an ancestor is switched off. The searches below rely
    // on it, and Transform::SetParent has SceneRuntime recompute it after a move.
    bool m_ActiveInHierarchy = true;
    bool m_Static = false;
    bool m_HideInHierarchy = false;
    bool m_DontDestroyOnLoad = false;
    bool m_PendingDestroy = false;
    bool m_Asset = false;
    // Does not own the transform. ParentObject, ChildObjectCount and ChildObject dereference it,
    // so it must be set before they are called.
    Transform* m_Transform = nullptr;
    // Owns the components. Lookups scan from the front, so the order decides which of several
    // matches is returned.
    std::vector<std::unique_ptr<Component>> m_Components;
};

namespace detail
{
// Names the components T needs beside it. This general case is an empty list; the constrained
// specialisation below takes over when T declares or inherits RequiredComponents.
template <class T> struct RequiredOf
{
    using Type = ComponentList<>;
};
template <class T>
requires requires
{
    typename T::RequiredComponents;
}
struct RequiredOf<T>
{
    using Type = typename T::RequiredComponents;
};

// Expands to one immediately called lambda per required type, run left to right; an empty list
// does nothing. Each addition goes through AddComponent<R>, so the requirements of R are met
// before R itself. Requirements must not form a cycle: if A needs B and B needs A, neither is
// attached when the other asks for it, and the calls would recurse without end.
template <class... R> void AddRequired(SceneObject& object, ComponentList<R...>)
{
    (
        [&object]
        {
            // A component derived from R also counts, so a more specific kind already present is
            // not doubled by its base.
            if (object.GetComponent<R>() == nullptr)
            {
                object.AddComponent<R>();
            }
        }(),
        ...);
}

std::string ShortTypeNameOf(const std::type_info& type);

// Returns the single record of T, built by the lambda on the first call and shared by later ones.
// Callers get a mutable reference here, while TypeInfoOf exposes the same record as const. Members
// for abilities T lacks are left at their defaults.
template <class T> ComponentTypeInfo& MutableTypeInfo()
{
    static ComponentTypeInfo s_Info = []
    {
        ComponentTypeInfo made;
        made.Type = typeid(T);
        made.Name = ShortTypeNameOf(typeid(T));
        made.Hooks = T::WantedHooks;
        made.IsTransform = std::is_base_of_v<Transform, T>;
        // A type without a default constructor can still have a record, but gets no Create
        // function.
        if constexpr (std::is_default_constructible_v<T>)
        {
            made.Create = []() -> std::unique_ptr<Component> { return std::make_unique<T>(); };
        }
        // A CloneFrom inherited from a base satisfies this test as well, and then copies only what
        // the base version copies.
        if constexpr (requires(T & copy, const T& original, CloneContext& context) {
                          copy.CloneFrom(original, context);
                      })
        {
            made.CopyFields = [](Component& copy, const Component& original, CloneContext& context)
            { static_cast<T&>(copy).CloneFrom(static_cast<const T&>(original), context); };
        }
        // The stored function casts without a run-time check, as the one for CopyFields does, so
        // it must be given a component that really is a T.
        if constexpr (requires(T & target, const FieldReader& reader) { target.Deserialize(reader); })
        {
            made.Deserialize = [](Component& target, const FieldReader& reader)
            { static_cast<T&>(target).Deserialize(reader); };
        }
        // Uses the template overload, so a caller holding only the record still gets the required
        // companions of T.
        made.AddTo = [](SceneObject& object) -> Component& { return object.AddComponent<T>(); };
        return made;
    }();
    return s_Info;
}
} // namespace detail

template <class T> const ComponentTypeInfo& TypeInfoOf()
{
    return detail::MutableTypeInfo<T>();
}

template <class T> T& SceneObject::AddComponent()
{
    static_assert(std::is_base_of_v<Component, T>, "AddComponent needs a component type");
    // Companions come first so that they are already on the object when T is created and its hooks
    // run.
    detail::AddRequired(*this, typename detail::RequiredOf<T>::Type{});
    return static_cast<T&>(AddComponent(TypeInfoOf<T>()));
}

// Matches T itself and anything derived from it, so asking for Transform also finds a derived
// transform kind.
template <class T> T* SceneObject::GetComponent() const
{
    for (const auto& component : m_Components)
    {
        if (auto* typed = dynamic_cast<T*>(component.get()))
        {
            return typed;
        }
    }
    return nullptr;
}

template <class T> std::vector<T*> SceneObject::GetComponents() const
{
    std::vector<T*> out;
    for (const auto& component : m_Components)
    {
        if (auto* typed = dynamic_cast<T*>(component.get()))
        {
            out.push_back(typed);
        }
    }
    return out;
}

// Visits this object, then its children depth-first in sibling order. An inactive object ends its
// whole branch unless includeInactive is set. With firstOnly, out must be empty on entry, because
// a non-empty out is the sign that something was found.
template <class T> void SceneObject::CollectInChildren(std::vector<T*>& out, bool includeInactive, bool firstOnly) const
{
    if (!includeInactive && !m_ActiveInHierarchy)
    {
        return;
    }
    for (const auto& component : m_Components)
    {
        if (auto* typed = dynamic_cast<T*>(component.get()))
        {
            out.push_back(typed);
            if (firstOnly)
            {
                return;
            }
        }
    }
    const std::size_t count = ChildObjectCount();
    for (std::size_t i = 0; i < count; ++i)
    {
        ChildObject(i).CollectInChildren(out, includeInactive, firstOnly);
        // The return above leaves only one level of the recursion, so each caller checks again and
        // stops its remaining siblings.
        if (firstOnly && !out.empty())
        {
            return;
        }
    }
}

template <class T> T* SceneObject::GetComponentInChildren(bool includeInactive) const
{
    std::vector<T*> out;
    CollectInChildren(out, includeInactive, true);
    return out.empty() ? nullptr : out.front();
}

template <class T> std::vector<T*> SceneObject::GetComponentsInChildren(bool includeInactive) const
{
    std::vector<T*> out;
    CollectInChildren(out, includeInactive, false);
    return out;
}

template <class T> T* SceneObject::GetComponentInParent(bool includeInactive) const
{
    for (const SceneObject* object = this; object != nullptr; object = object->ParentObject())
    {
        // Skips only this object and keeps climbing: an inactive child can sit under an active
        // parent that has the component.
        if (!includeInactive && !object->m_ActiveInHierarchy)
        {
            continue;
        }
        if (T* found = object->GetComponent<T>())
        {
            return found;
        }
    }
    return nullptr;
}

// Defined here rather than with Component because it needs the complete SceneObject. The component
// must already belong to an object, since m_Object is dereferenced.
template <class T> T* Component::GetComponent() const
{
    return m_Object->GetComponent<T>();
}

template <class T> std::vector<T*> Component::GetComponents() const
{
    return m_Object->GetComponents<T>();
}
} // namespace Stage

// Transform completes the scene object API for users of this header.
#include "stage/scene/Transform.h"
