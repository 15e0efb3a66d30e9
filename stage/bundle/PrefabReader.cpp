/*
 * Builds a prefab from descriptor XML in three passes: the object tree, then the components, then
 * the component fields. MakeObject recurses over the tree and queues each component element it
 * meets; Build then works through that queue twice. m_Root is set as soon as the first object
 * exists, so a failure at a later point in the passes can tear down the part-built tree. Assets
 * that fields refer to are gathered on the way and handed to the finished prefab.
 */
#include "stage/bundle/PrefabReader.h"

#include "stage/asset/AssetRegistry.h"
#include "stage/asset/Prefab.h"
#include "stage/bundle/BundleError.h"
#include "stage/bundle/BundleFormat.h"
#include "stage/bundle/InvariantText.h"
#include "stage/bundle/detail/XmlFieldReader.h"
#include "stage/core/Console.h"
#include "stage/scene/ComponentRegistry.h"
#include "stage/scene/Layers.h"
#include "stage/scene/Scene.h"

#include <pugixml.hpp>

namespace Stage
{

namespace
{
// Objects of a template nest a few levels, a screen's widgets some dozens; deeper is refused before
// the reader's recursion could exhaust the stack.
constexpr int MaxObjectDepth = 256;

[[noreturn]] void Fail(const std::string& what)
{
    throw BundleError("template descriptor: " + what);
}

// Serves one Build call: the queue and the gathered assets are not reset between calls. It keeps a
// reference to the read context, which must outlive it.
class TemplateBuilder
{
public:
    explicit TemplateBuilder(const AssetReadContext& context) : m_Context(context) {}

    AssetPtr<Prefab> Build(std::string_view descriptor)
    {
        pugi::xml_document doc;
        pugi::xml_parse_result parsed = doc.load_buffer(descriptor.data(), descriptor.size());
        if (!parsed)
        {
            Fail(std::string("XML error: ") + parsed.description() + " at byte " + std::to_string(parsed.offset));
        }
        pugi::xml_node prefab = doc.child("Prefab");
        if (!prefab)
        {
            Fail("root element is not <Prefab>");
        }
        std::vector<pugi::xml_node> tops;
        // Only elements count, so text between them is passed over. An element with another name
        // is an error, so a misspelt tag does not silently drop a subtree.
        for (pugi::xml_node child : prefab.children())
        {
            if (child.type() != pugi::node_element)
            {
                continue;
            }
            if (std::string_view(child.name()) != "Object")
            {
                Fail(std::string("unexpected element <") + child.name() + "> in <Prefab>");
            }
            tops.push_back(child);
        }
        if (tops.empty())
        {
            Fail("<Prefab> holds no <Object>");
        }
        try
        {
            // A lone top object is the root itself at depth 1. With several, a root named after
            // the entry is made as level 1 and the tops start at depth 2, so the limit counts the
            // added level too.
            if (tops.size() == 1)
            {
                m_Root = &MakeObject(tops.front(), nullptr, 1);
            }
            else
            {
                m_Root = &Scene::CreateTemplateObject(std::string(m_Context.ShortName));
                for (pugi::xml_node top : tops)
                {
                    MakeObject(top, m_Root, 2);
                }
            }
            // All components are made before any field is read. A field on the first object can
            // thus name a component on the last one and find it.
            for (ComponentEntry& pending : m_Components)
            {
                std::string type = pending.Node.attribute("type").value();
                pending.Made = ComponentRegistry::Create(*pending.Object, type);
            }
            // The field readers get the bundle to load assets from, the root that object paths
            // start at, and the list that takes up each asset they load.
            detail::TemplateReferences references{&m_Context.Source, m_Root, &m_Collected};
            for (ComponentEntry& pending : m_Components)
            {
                // A type for which Create returned null is passed over here; its fields are not
                // read and the rest of the prefab is still built.
                if (pending.Made != nullptr)
                {
                    detail::XmlFieldReader reader(pending.Node, references);
                    ComponentRegistry::Deserialize(*pending.Made, reader);
                }
            }
        }
        catch (...)
        {
            // m_Root is still null if the failure came before the first object was made, and then
            // there is nothing to destroy. The exception goes on to the caller unchanged.
            if (m_Root != nullptr)
            {
                Scene::DestroyTemplate(*m_Root);
            }
            throw;
        }
        // The prefab takes over the gathered assets along with the root, so the list is empty of
        // use to the builder from here on.
        auto asset = AssetRegistry::Create<Prefab>(*m_Root, std::move(m_Collected));
        asset->SetName(std::string(m_Context.ShortName));
        return asset;
    }

private:
    // Makes one object, applies its attributes, then walks its child elements in document order.
    // Components are only queued, while transforms are applied at once and child objects are made
    // by recursion.
    SceneObject& MakeObject(pugi::xml_node node, SceneObject* parent, int depth)
    {
        // Checked before the object is created, so level 256 is still built and level 257 throws
        // without leaving an object outside the tree.
        if (depth > MaxObjectDepth)
        {
            Fail("objects nest deeper than " + std::to_string(MaxObjectDepth) + " levels");
        }
        SceneObject& object = Scene::CreateTemplateObject(node.attribute("name").as_string("New Object"));
        // Attaching comes before the attributes are read, because those can throw. By then the
        // object hangs below m_Root, or is m_Root, and the cleanup in Build can reach it.
        if (parent != nullptr)
        {
            object.GetTransform().SetParent(&parent->GetTransform(), false);
        }
        else
        {
            m_Root = &object;
        }
        // An attribute that is absent leaves the new object's own default. One that is present but
        // empty is not absent: active="" fails in ParseBool.
        if (pugi::xml_attribute active = node.attribute("active"))
        {
            object.SetActive(ParseBool(active, object));
        }
        if (pugi::xml_attribute layer = node.attribute("layer"))
        {
            int number = Layers::NameToLayer(layer.value());
            if (number < 0)
            {
                Fail("object \"" + object.Name() + "\": unknown layer \"" + layer.value() + "\"");
            }
            object.SetLayer(number);
        }
        if (pugi::xml_attribute tag = node.attribute("tag"))
        {
            object.SetTag(tag.value());
        }
        if (pugi::xml_attribute isStatic = node.attribute("static"))
        {
            object.SetStatic(ParseBool(isStatic, object));
        }
        bool haveTransform = false;
        for (pugi::xml_node child : node.children())
        {
            if (child.type() != pugi::node_element)
            {
                continue;
            }
            std::string_view kind = child.name();
            if (kind == "Transform" || kind == "RectTransform")
            {
                if (haveTransform)
                {
                    Fail("object \"" + object.Name() + "\" has more than one transform");
                }
                haveTransform = true;
                ApplyTransform(child, object, kind == "RectTransform");
            }
            else if (kind == "Component")
            {
                // pugixml gives an empty string for a missing attribute, so this covers both a
                // missing type and type="".
                if (std::string_view(child.attribute("type").value()).empty())
                {
                    Fail("object \"" + object.Name() + "\": <Component> without a type");
                }
                // The node is a light handle into the document that Build holds, so the queue is
                // usable only while Build runs.
                m_Components.push_back({child, &object, nullptr});
            }
            else if (kind == "Object")
            {
                MakeObject(child, &object, depth + 1);
            }
            else
            {
                Fail("object \"" + object.Name() + "\": unexpected element <" + std::string(kind) + ">");
            }
        }
        return object;
    }

    // Adds the object and attribute name to the error, which the plain text parser cannot know.
    static bool ParseBool(pugi::xml_attribute attribute, const SceneObject& object)
    {
        auto value = InvariantText::ParseBool(attribute.value());
        if (!value)
        {
            Fail("object \"" + object.Name() + "\": " + attribute.name() + " must be true or false");
        }
        return *value;
    }

    void ApplyTransform(pugi::xml_node node, SceneObject& object, bool rect)
    {
        if (rect)
        {
            // The rect transform reads its own rect fields; it replaces the plain transform.
            if (ComponentRegistry::Find("RectTransform") == nullptr)
            {
                Fail("object \"" + object.Name() + "\": rect transforms are not available");
            }
            Component* made = ComponentRegistry::Create(object, "RectTransform");
            if (made == nullptr)
            {
                Fail("object \"" + object.Name() + "\": the rect transform could not be added");
            }
            // The rect fields are read while the tree is still being made, unlike component
            // fields. m_Root is already set, but an object path here can only reach objects made
            // so far.
            detail::TemplateReferences references{&m_Context.Source, m_Root, &m_Collected};
            detail::XmlFieldReader reader(node, references);
            ComponentRegistry::Deserialize(*made, reader);
        }
        // Fetched after the rect branch, since that branch replaces the object's transform. The
        // attributes below are applied to whichever kind is now in place.
        Transform& transform = object.GetTransform();
        if (pugi::xml_attribute position = node.attribute("position"))
        {
            auto value = InvariantText::ParseVector3(position.value());
            if (!value)
            {
                Fail("object \"" + object.Name() + "\": position must be \"x,y,z\"");
            }
            transform.SetLocalPosition(*value);
        }
        if (pugi::xml_attribute rotation = node.attribute("rotation"))
        {
            // Three values are tried first so that angles go to the transform as angles.
            // ParseRotation would accept them too, but as a quaternion; after this test it can
            // only match four values, such as "0,0,0,1".
            if (auto euler = InvariantText::ParseVector3(rotation.value()))
            {
                transform.SetLocalEulerAngles(*euler);
            }
            else if (auto q = InvariantText::ParseRotation(rotation.value()))
            {
                transform.SetLocalRotation(*q);
            }
            else
            {
                Fail("object \"" + object.Name() + "\": rotation must be Euler \"x,y,z\" or a quaternion");
            }
        }
        if (pugi::xml_attribute scale = node.attribute("scale"))
        {
            auto value = InvariantText::ParseVector3(scale.value());
            if (!value)
            {
                Fail("object \"" + object.Name() + "\": scale must be \"x,y,z\"");
            }
            transform.SetLocalScale(*value);
        }
    }

    struct ComponentEntry
    {
        pugi::xml_node Node;
        SceneObject* Object = nullptr;
        Component* Made = nullptr;
    };

    const AssetReadContext& m_Context;
    SceneObject* m_Root = nullptr;
    std::vector<ComponentEntry> m_Components;
    std::vector<AssetPtr<Asset>> m_Collected;
};
} // namespace

// Supplies only a Read callback. It uses the descriptor part of the payload and reports no
// sub-assets.
AssetReader PrefabReader::Make()
{
    AssetReader reader;
    reader.Read = [](const AssetReadContext& context)
    {
        auto described = BundleFormat::SplitDescribedPayload(context.Payload);
        TemplateBuilder builder(context);
        AssetPtr<Prefab> prefab = builder.Build(described.Descriptor);
        return AssetReadResult{prefab, {}};
    };
    return reader;
}

} // namespace Stage
