#pragma once

// How a prefab loader uses this: for each component entry of a template object it calls
// `ComponentRegistry::Create(object, typeName)` and then `ComponentRegistry::Deserialize(component,
// reader)`, with `reader` its own FieldReader over that entry's fields. Object references name other
// objects of the same template; the loader resolves them to `Ref`s after it has built the whole tree
// (so a reference may point forward). Asset references resolve to assets of the bundle.

#include "stage/core/Ref.h"
#include "stage/math/Color.h"
#include "stage/math/Vector2.h"
#include "stage/math/Vector3.h"
#include "stage/math/Vector4.h"

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace Stage
{
class Asset;
class Component;
class SceneObject;

// Read access to the named fields of one serialised component (or of one list element). Every
// getter gives nothing when the field is missing or has another kind, so a component keeps its
// default for it. Lists: `ListSize(name)` elements, each read through `ListItem(name, i)`; a scalar
// element is the element reader's field `ValueField` (the empty name).
class FieldReader
{
public:
    static constexpr std::string_view ValueField = "";

    virtual ~FieldReader() = default;

    virtual bool Has(std::string_view name) const = 0;
    virtual std::optional<bool> Bool(std::string_view name) const = 0;
    virtual std::optional<int> Int(std::string_view name) const = 0;
    virtual std::optional<float> Float(std::string_view name) const = 0;
    virtual std::optional<std::string> Text(std::string_view name) const = 0;
    virtual std::optional<Vector2> Vector2Field(std::string_view name) const = 0;
    virtual std::optional<Vector3> Vector3Field(std::string_view name) const = 0;
    virtual std::optional<Vector4> Vector4Field(std::string_view name) const = 0;
    virtual std::optional<Color> ColorField(std::string_view name) const = 0;
    // The asset named by the field, or null.
    virtual std::shared_ptr<Asset> AssetField(std::string_view name) const = 0;
    // The object named by the field (a template object while loading, remapped on instantiation).
    virtual Ref<SceneObject> ObjectField(std::string_view name) const = 0;
    // A component reference: the object's component of the stored type, or empty.
    virtual Ref<Component> ComponentField(std::string_view name) const = 0;
    virtual std::size_t ListSize(std::string_view name) const = 0;
    // Null when out of range.
    virtual std::unique_ptr<FieldReader> ListItem(std::string_view name, std::size_t index) const = 0;

    // Helpers that write into `target` only when the field is present.
    template <class T> bool ReadInto(std::optional<T> value, T& target) const
    {
        if (!value)
        {
            return false;
        }
        target = std::move(*value);
        return true;
    }
};
} // namespace Stage
