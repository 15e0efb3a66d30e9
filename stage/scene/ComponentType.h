#pragma once

#include <memory>
#include <string>
#include <typeindex>

namespace Stage
{
class Component;
class CloneContext;
class FieldReader;
class SceneObject;

// Per-frame hooks a component type wants (`static constexpr FrameHooks WantedHooks`); only those types
// go on the Update / LateUpdate lists.
enum class FrameHooks : unsigned
{
    None = 0,
    Update = 1,
    LateUpdate = 2,
    UpdateAndLateUpdate = 3,
};

constexpr FrameHooks operator|(FrameHooks a, FrameHooks b)
{
    return static_cast<FrameHooks>(static_cast<unsigned>(a) | static_cast<unsigned>(b));
}

constexpr bool HasHook(FrameHooks set, FrameHooks hook)
{
    return (static_cast<unsigned>(set) & static_cast<unsigned>(hook)) != 0;
}

// Components a type needs on its object, added first by `AddComponent`:
// `using RequiredComponents = ComponentList<Camera, AudioListener>;`
template <class... T> struct ComponentList
{
};

// What the engine knows of a component type: made once per type by `TypeInfoOf<T>()`.
struct ComponentTypeInfo
{
    std::type_index Type = typeid(void);
    // The registered name, or the unqualified C++ name.
    std::string Name;
    FrameHooks Hooks = FrameHooks::None;
    bool IsTransform = false;
    // A fresh, unattached instance.
    std::unique_ptr<Component> (*Create)() = nullptr;
    // The type's `CloneFrom(const T&, CloneContext&)`, when it has one.
    void (*CopyFields)(Component& copy, const Component& original, CloneContext& context) = nullptr;
    // The type's `Deserialize(const FieldReader&)`, when it has one.
    void (*Deserialize)(Component& target, const FieldReader& reader) = nullptr;
    // `object.AddComponent<T>()`, companions included.
    Component& (*AddTo)(SceneObject& object) = nullptr;
};

template <class T> const ComponentTypeInfo& TypeInfoOf();
} // namespace Stage
