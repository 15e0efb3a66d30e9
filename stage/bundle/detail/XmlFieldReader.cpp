/*
 * Gives components their fields from one XML element: scalars from attributes, lists from child
 * elements holding Item elements. Value and ListNode do the lookups that the typed getters build
 * on. A field that is absent or does not parse yields an empty result and not an exception, so the
 * component decides what to keep. Asset and object fields are resolved through the shared template
 * references, which is why the object tree has to exist first.
 */
#include "stage/bundle/detail/XmlFieldReader.h"

#include "stage/asset/BuiltinResources.h"
#include "stage/bundle/Bundle.h"
#include "stage/bundle/InvariantText.h"
#include "stage/core/Console.h"
#include "stage/scene/ComponentRegistry.h"
#include "stage/scene/SceneObject.h"

#include <typeinfo>

namespace Stage::detail
{

namespace
{
bool NameIs(const char* actual, std::string_view wanted)
{
    return std::string_view(actual) == wanted;
}

// The parsed value of present text; nothing when the text is absent or does not parse.
template <class Parser> auto ParsePresent(std::optional<std::string_view> text, Parser parse) -> decltype(parse(*text))
{
    return text ? parse(*text) : std::nullopt;
}
} // namespace

std::optional<std::string_view> XmlFieldReader::Value(std::string_view name) const
{
    // A scalar list item keeps its value in "value".
    std::string_view attributeName = name.empty() ? std::string_view("value") : name;
    // Names come as string views, which need not end in a null, so attributes are compared one by
    // one. The result points into the XML document and lives only as long as that does. An empty
    // attribute counts as present.
    for (pugi::xml_attribute attribute : m_Node.attributes())
    {
        if (NameIs(attribute.name(), attributeName))
        {
            return std::string_view(attribute.value());
        }
    }
    return std::nullopt;
}

pugi::xml_node XmlFieldReader::ListNode(std::string_view name) const
{
    for (pugi::xml_node child : m_Node.children())
    {
        if (child.type() == pugi::node_element && NameIs(child.name(), name))
        {
            return child;
        }
    }
    // The empty node has no children, so ListSize gives 0 and ListItem gives null for a missing
    // list without a special case.
    return {};
}

// Tells presence, not validity: speed="fast" makes Has true while Float gives nothing. An empty
// name stands for a list item's own value, so no child element is searched for it.
bool XmlFieldReader::Has(std::string_view name) const
{
    return Value(name).has_value() || (!name.empty() && ListNode(name));
}

std::optional<bool> XmlFieldReader::Bool(std::string_view name) const
{
    return ParsePresent(Value(name), InvariantText::ParseBool);
}

std::optional<int> XmlFieldReader::Int(std::string_view name) const
{
    return ParsePresent(Value(name), InvariantText::ParseInt);
}

std::optional<float> XmlFieldReader::Float(std::string_view name) const
{
    return ParsePresent(Value(name), InvariantText::ParseFloat);
}

// Copies the text, so the result outlives the document. It is not trimmed, and an empty attribute
// gives an empty string, not an empty optional.
std::optional<std::string> XmlFieldReader::Text(std::string_view name) const
{
    auto v = Value(name);
    return v ? std::optional<std::string>(std::string(*v)) : std::nullopt;
}

std::optional<Vector2> XmlFieldReader::Vector2Field(std::string_view name) const
{
    return ParsePresent(Value(name), InvariantText::ParseVector2);
}

std::optional<Vector3> XmlFieldReader::Vector3Field(std::string_view name) const
{
    return ParsePresent(Value(name), InvariantText::ParseVector3);
}

std::optional<Vector4> XmlFieldReader::Vector4Field(std::string_view name) const
{
    return ParsePresent(Value(name), InvariantText::ParseVector4);
}

std::optional<Color> XmlFieldReader::ColorField(std::string_view name) const
{
    return ParsePresent(Value(name), InvariantText::ParseColor);
}

std::shared_ptr<Asset> XmlFieldReader::AssetField(std::string_view name) const
{
    auto v = Value(name);
    if (!v || v->empty())
    {
        return nullptr;
    }
    std::string_view reference = *v;
    // An optional ":Type" suffix picks the kind ("@Minimap:Sprite").
    AssetType type = AssetType::None;
    // The suffix is cut off only if it is a known type name. "@Minimap:Sprite" leaves "@Minimap"
    // with type Sprite, while in "res:Knob" the colon belongs to the prefix, "Knob" matches no
    // type, and the text stays whole.
    if (std::size_t colon = reference.rfind(':'); colon != std::string_view::npos)
    {
        for (std::uint8_t code = 1; code <= static_cast<std::uint8_t>(AssetType::Sprite); ++code)
        {
            if (AssetTypeName(static_cast<AssetType>(code)) == reference.substr(colon + 1))
            {
                type = static_cast<AssetType>(code);
                reference = reference.substr(0, colon);
                break;
            }
        }
    }
    std::shared_ptr<Asset> asset;
    // Text with neither prefix gives null, and so does an '@' reference when there is no source
    // bundle.
    if (reference.starts_with('@') && m_References.Source != nullptr)
    {
        asset = m_References.Source->LoadAsset(reference.substr(1), type);
    }
    else if (reference.starts_with("res:"))
    {
        asset = BuiltinResources::Load(reference.substr(4), type);
    }
    // The list shares ownership of what was loaded; the prefab builder passes it on to the prefab.
    // An asset named by two fields is added twice.
    if (asset && m_References.Collected != nullptr)
    {
        m_References.Collected->push_back(asset);
    }
    return asset;
}

// Resolves a path from the template root. "#" is the root itself, "#Panel/Button" looks up
// "Panel/Button" from the root's transform, and text without the '#' gives null.
SceneObject* XmlFieldReader::FindObject(SceneObject* root, std::string_view path)
{
    if (root == nullptr || path.empty() || path.front() != '#')
    {
        return nullptr;
    }
    path.remove_prefix(1);
    if (path.empty())
    {
        return root;
    }
    Transform* found = root->GetTransform().Find(path);
    return found != nullptr ? &found->GetSceneObject() : nullptr;
}

Ref<SceneObject> XmlFieldReader::ObjectField(std::string_view name) const
{
    auto v = Value(name);
    if (!v)
    {
        return {};
    }
    SceneObject* object = FindObject(m_References.Root, *v);
    return object != nullptr ? Ref<SceneObject>::From(*object) : Ref<SceneObject>{};
}

// Takes an object path with an optional type after the last colon. "#Panel" means the transform of
// Panel, and "#Panel:Image" means the first Image on it.
Ref<Component> XmlFieldReader::ComponentField(std::string_view name) const
{
    auto v = Value(name);
    if (!v)
    {
        return {};
    }
    std::string_view path = *v;
    std::string_view typeName = "Transform";
    if (std::size_t colon = path.rfind(':'); colon != std::string_view::npos)
    {
        typeName = path.substr(colon + 1);
        path = path.substr(0, colon);
    }
    SceneObject* object = FindObject(m_References.Root, path);
    if (object == nullptr)
    {
        return {};
    }
    if (typeName == "Transform")
    {
        return Ref<Component>::From(object->GetTransform());
    }
    const ComponentTypeInfo* info = ComponentRegistry::Find(typeName);
    for (std::size_t i = 0; i < object->ComponentCount(); ++i)
    {
        Component& component = object->ComponentAt(i);
        // A registered type must match exactly, so a component of a derived class is not taken for
        // its base. A name that is not registered is compared with each component's short type
        // name instead.
        if (info != nullptr ? std::type_index(typeid(component)) == info->Type
                            : detail::ShortTypeNameOf(typeid(component)) == typeName)
        {
            return Ref<Component>::From(component);
        }
    }
    return {};
}

std::size_t XmlFieldReader::ListSize(std::string_view name) const
{
    pugi::xml_node list = ListNode(name);
    std::size_t count = 0;
    for (pugi::xml_node item : list.children("Item"))
    {
        (void)item;
        ++count;
    }
    return count;
}

// Counts the same Item elements as ListSize, so indexes from 0 to ListSize - 1 give a reader and
// higher ones give null. Each call walks from the first item.
std::unique_ptr<FieldReader> XmlFieldReader::ListItem(std::string_view name, std::size_t index) const
{
    pugi::xml_node list = ListNode(name);
    std::size_t i = 0;
    for (pugi::xml_node item : list.children("Item"))
    {
        if (i++ == index)
        {
            // The item's reader gets the same references, so asset and object fields inside a list
            // resolve like those outside it.
            return std::make_unique<XmlFieldReader>(item, m_References);
        }
    }
    return nullptr;
}

} // namespace Stage::detail
