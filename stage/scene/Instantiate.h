#pragma once

#include "stage/math/Quaternion.h"
#include "stage/math/Vector3.h"
#include "stage/scene/InstantiateOperation.h"
#include "stage/scene/SceneObject.h"
#include "stage/scene/Transform.h"

#include <memory>
#include <type_traits>

namespace Stage
{
namespace detail
{
SceneObject& InstantiateCopy(const SceneObject& original, Transform* parent, bool keepWorldPlacement);
}

// Deep copies of a subtree (scene object or template): every object with its name (the root gets
// "(Clone)"), active flag, layer, tag, flags and placement; every component through its `CloneFrom`,
// references into the subtree remapped to the copies. The whole copy exists before any hook; then
// Awake/OnEnable run in pre-order for the copies that are active in hierarchy.

// A new root at the original's world placement.
inline SceneObject& Instantiate(const SceneObject& original)
{
    return detail::InstantiateCopy(original, nullptr, true);
}

// Under `parent` (null: a root) with the original's local placement.
inline SceneObject& Instantiate(const SceneObject& original, Transform* parent)
{
    return detail::InstantiateCopy(original, parent, false);
}

// A new root placed at `position` / `rotation`.
SceneObject& Instantiate(const SceneObject& original, Vector3 position, Quaternion rotation);

// Copies the component's object and returns the copy's matching component.
template <class T>
requires(std::is_base_of_v<Component, T>) T& Instantiate(const T& component, Transform* parent = nullptr)
{
    const SceneObject& original = component.GetSceneObject();
    const std::vector<T*> originals = original.GetComponents<T>();
    std::size_t index = 0;
    while (originals[index] != &component)
    {
        ++index;
    }
    SceneObject& copy = parent == nullptr ? Instantiate(original) : Instantiate(original, parent);
    return *copy.GetComponents<T>().at(index);
}

// The copies are made when the operation completes (phase 4 of a later frame). If the original is
// gone by then, the result is empty.
std::shared_ptr<InstantiateOperation> InstantiateAsync(const SceneObject& original, int count = 1,
                                                       Transform* parent = nullptr);
} // namespace Stage
