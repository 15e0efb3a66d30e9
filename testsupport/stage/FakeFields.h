/*
 * Stands in for a scene entry's field reader, answering from two public maps that the test fills
 * by name. Only object and float lookups consult the maps; the other typed readers report absence
 * whatever the name.
 */
#pragma once

#include "stage/core/Ref.h"
#include "stage/scene/FieldReader.h"
#include "stage/scene/SceneObject.h"

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace Stage::Testing
{
// The fields of one start-scene entry: object references and floats by name; every other field absent.
class FakeFields : public FieldReader
{
public:
    // The transparent std::less<> lets find and contains take a string_view without building a
    // std::string.
    std::map<std::string, Ref<SceneObject>, std::less<>> Objects;
    std::map<std::string, float, std::less<>> Floats;

    // True for a name in either map, whatever type is read next: a name in Floats gives true here,
    // yet Int() still returns nullopt for it.
    bool Has(std::string_view name) const override { return Objects.contains(name) || Floats.contains(name); }
    std::optional<bool> Bool(std::string_view) const override { return std::nullopt; }
    std::optional<int> Int(std::string_view) const override { return std::nullopt; }
    std::optional<float> Float(std::string_view name) const override
    {
        const auto found = Floats.find(name);
        // The explicit optional is needed because nullopt and a plain float have no common type.
        return found == Floats.end() ? std::nullopt : std::optional<float>(found->second);
    }
    std::optional<std::string> Text(std::string_view) const override { return std::nullopt; }
    std::optional<Vector2> Vector2Field(std::string_view) const override { return std::nullopt; }
    std::optional<Vector3> Vector3Field(std::string_view) const override { return std::nullopt; }
    std::optional<Vector4> Vector4Field(std::string_view) const override { return std::nullopt; }
    std::optional<Color> ColorField(std::string_view) const override { return std::nullopt; }
    std::shared_ptr<Asset> AssetField(std::string_view) const override { return nullptr; }
    Ref<SceneObject> ObjectField(std::string_view name) const override
    {
        const auto found = Objects.find(name);
        // An absent name gives an empty Ref, the same result as a stored empty one; only Has()
        // tells them apart.
        return found == Objects.end() ? Ref<SceneObject>() : found->second;
    }
    Ref<Component> ComponentField(std::string_view) const override { return {}; }
    std::size_t ListSize(std::string_view) const override { return 0; }
    std::unique_ptr<FieldReader> ListItem(std::string_view, std::size_t) const override { return nullptr; }
};
} // namespace Stage::Testing
