#pragma once

// How a prefab loader uses this: a template object's component entry names its type (for example
// "MainThread"). The loader calls `ComponentRegistry::Create(object, name)` on the template object
// (made with `Scene::CreateTemplateObject` and parented with `SetParent(parent, false)`), then
// `ComponentRegistry::Deserialize(component, reader)` with a FieldReader over the entry's fields.
// Template objects get no hooks, so this only builds state; `Instantiate` copies the tree through
// each type's `CloneFrom`, and `World::LoadStartScene(templateRoot)` builds the start scene from it.
//
// A type registers once, typically from a function its subsystem calls at start-up:
//     ComponentRegistry::Register<MainThread>("MainThread");
// and implements `void Deserialize(const FieldReader&)` and `void CloneFrom(const T&, CloneContext&)`.

#include "stage/scene/ComponentType.h"
#include "stage/scene/SceneObject.h"

#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace Stage
{
class FieldReader;

class ComponentRegistry
{
public:
    template <class T> static void Register(std::string typeName)
    {
        ComponentTypeInfo& info = detail::MutableTypeInfo<T>();
        info.Name = typeName;
        Add(std::move(typeName), info);
    }

    static const ComponentTypeInfo* Find(std::string_view typeName);
    // Adds a component of the named type to the object; null with an error line for an unknown name.
    static Component* Create(SceneObject& object, std::string_view typeName);
    // Reads the component's fields; false when its type has no `Deserialize`. A reader exception is
    // logged with the context and gives false.
    static bool Deserialize(Component& component, const FieldReader& reader);
    static std::vector<std::string> Names();

private:
    static void Add(std::string typeName, const ComponentTypeInfo& info);
};
} // namespace Stage
