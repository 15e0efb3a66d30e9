/*
 * Implements the parts of SceneObject that need the full Transform or SceneRuntime. Parent and
 * child queries go to the object's transform and step back to the object that owns the result, so
 * the links live in Transform alone. Activation and component creation are forwarded to
 * SceneRuntime.
 */
#include "stage/scene/SceneObject.h"

#include "stage/core/Console.h"
#include "stage/detail/SceneRuntime.h"
#include "stage/scene/Transform.h"

#include <fmt/format.h>

namespace Stage
{
namespace detail
{
std::string ShortTypeNameOf(const std::type_info& type)
{
    return ShortTypeName(type);
}
} // namespace detail

SceneObject::~SceneObject() = default;

void SceneObject::SetName(std::string name)
{
    m_Name = std::move(name);
    // Tolerates a name being set before the object has a transform.
    if (m_Transform != nullptr)
    {
        // Paths through this object may now find another one.
        m_Transform->TouchHierarchy();
    }
}

void SceneObject::SetActive(bool active)
{
    detail::SceneRuntime::SetActive(*this, active);
}

void SceneObject::SetLayer(int layer)
{
    // The limit matches LayerTable::Count and keeps the 1 << layer of LayerMask within 32 bits. A
    // refused call leaves the old layer in place.
    if (layer < 0 || layer > 31)
    {
        Console::LogError(fmt::format("Layer {} is out of range 0-31 ({})", layer, Path()));
        return;
    }
    m_Layer = layer;
}

std::string SceneObject::Path() const
{
    std::string path;
    // Walks upward, so each name goes in front: "/This", then "/Child/This", then
    // "/Root/Child/This".
    for (const SceneObject* object = this; object != nullptr; object = object->ParentObject())
    {
        path.insert(0, "/" + object->m_Name);
    }
    return path;
}

Component& SceneObject::AddComponent(const ComponentTypeInfo& type)
{
    return detail::SceneRuntime::AddComponent(*this, type);
}

SceneObject* SceneObject::ParentObject() const
{
    Transform* parent = m_Transform->Parent();
    return parent == nullptr ? nullptr : &parent->GetSceneObject();
}

std::size_t SceneObject::ChildObjectCount() const
{
    return m_Transform->ChildCount();
}

SceneObject& SceneObject::ChildObject(std::size_t index) const
{
    return m_Transform->GetChild(index).GetSceneObject();
}
} // namespace Stage
