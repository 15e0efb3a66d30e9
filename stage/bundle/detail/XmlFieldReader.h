#pragma once

#include "stage/scene/FieldReader.h"

#include <functional>
#include <pugixml.hpp>
#include <string>
#include <vector>

namespace Stage
{
class Bundle;
class SceneObject;

namespace detail
{
// Resolves the references of one template being built.
struct TemplateReferences
{
    Bundle* Source = nullptr;
    SceneObject* Root = nullptr;
    // Every asset handed out, so the template holds what its components use.
    std::vector<std::shared_ptr<Asset>>* Collected = nullptr;
};

// The fields of one <Component> element (or one list item): attributes by name, and lists as child
// elements named like the field whose <Item> children are the elements. A scalar list item keeps its
// value in the attribute "value". References: "@name" an asset of the same bundle (matched as
// `Bundle::LoadAsset` does; "@name:Sprite" asks for one kind), "res:path" a built-in resource, "#path" an object of the
// same template by
// '/'-separated names from its root ("#" alone is the root), "#path:Type" a component of that object.
class XmlFieldReader final : public FieldReader
{
public:
    XmlFieldReader(pugi::xml_node node, const TemplateReferences& references) : m_Node(node), m_References(references)
    {
    }

    bool Has(std::string_view name) const override;
    std::optional<bool> Bool(std::string_view name) const override;
    std::optional<int> Int(std::string_view name) const override;
    std::optional<float> Float(std::string_view name) const override;
    std::optional<std::string> Text(std::string_view name) const override;
    std::optional<Vector2> Vector2Field(std::string_view name) const override;
    std::optional<Vector3> Vector3Field(std::string_view name) const override;
    std::optional<Vector4> Vector4Field(std::string_view name) const override;
    std::optional<Color> ColorField(std::string_view name) const override;
    std::shared_ptr<Asset> AssetField(std::string_view name) const override;
    Ref<SceneObject> ObjectField(std::string_view name) const override;
    Ref<Component> ComponentField(std::string_view name) const override;
    std::size_t ListSize(std::string_view name) const override;
    std::unique_ptr<FieldReader> ListItem(std::string_view name, std::size_t index) const override;

    // The object a "#path" names, or null.
    static SceneObject* FindObject(SceneObject* root, std::string_view path);

private:
    std::optional<std::string_view> Value(std::string_view name) const;
    pugi::xml_node ListNode(std::string_view name) const;

    pugi::xml_node m_Node;
    TemplateReferences m_References;
};
} // namespace detail
} // namespace Stage
