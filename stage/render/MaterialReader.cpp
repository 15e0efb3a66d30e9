/*
 * Turns a material description into a Material, resolving its shader and textures by name on the
 * way. The shader is settled first, then each child element sets one value, and a repeated name of
 * the same kind overwrites the earlier one. Unresolved shaders and textures only log a warning and
 * loading goes on, while malformed elements go to the descriptor's Fail. The code after those Fail
 * calls relies on Fail not returning.
 */
#include "stage/render/MaterialReader.h"

#include "stage/asset/AssetRegistry.h"
#include "stage/asset/BuiltinResources.h"
#include "stage/bundle/Bundle.h"
#include "stage/core/Console.h"
#include "stage/render/Material.h"
#include "stage/render/Shader.h"
#include "stage/render/Texture.h"
#include "stage/render/detail/Descriptor.h"

namespace Stage
{

namespace
{
AssetPtr<Shader> FindShader(Bundle& bundle, const std::string& name)
{
    // The bundle is searched before the built-in shaders, so a bundled shader wins over a built-in
    // one of the same name.
    for (const AssetPtr<Shader>& shader : bundle.LoadAllAssets<Shader>())
    {
        if (shader != nullptr && shader->Name() == name)
        {
            return shader;
        }
    }
    if (auto builtin = Shader::Find(name))
    {
        return builtin;
    }
    return nullptr;
}

AssetPtr<Texture> FindTexture(Bundle& bundle, std::string_view reference)
{
    // The prefix picks the source and is cut off: "@rock" loads "rock" from the bundle, and
    // "res:ui/white" loads the built-in "ui/white". Text with neither prefix gives null, which the
    // caller reports as not found.
    if (reference.starts_with('@'))
    {
        return bundle.LoadAsset<Texture>(reference.substr(1));
    }
    if (reference.starts_with("res:"))
    {
        return BuiltinResources::Load<Texture>(reference.substr(4));
    }
    return nullptr;
}
} // namespace

AssetReader MaterialReader::Make()
{
    AssetReader reader;
    reader.Read = [](const AssetReadContext& context)
    {
        detail::Descriptor descriptor(context, "Material", "material");
        const std::string shaderName = descriptor.Root.attribute("shader").as_string("");
        AssetPtr<Shader> shader;
        // A missing or empty shader attribute leaves the material without a shader and logs
        // nothing.
        if (!shaderName.empty())
        {
            shader = FindShader(context.Source, shaderName);
            if (shader == nullptr)
            {
                Console::LogWarning("Material \"" + std::string(context.ShortName) + "\": unknown shader \"" +
                                    shaderName + "\"; a placeholder stands in");
                // The placeholder keeps the requested name, so the material still shows which
                // shader it wanted.
                shader = Shader::Create(shaderName);
                shader->SetPlaceholder(true);
            }
        }
        auto material = Material::Create(shader);
        // Create has named the material after its shader, so the entry's own name must be set
        // afterwards.
        material->SetName(std::string(context.ShortName));
        for (pugi::xml_node node : descriptor.Root.children())
        {
            // Comments and stray text are nodes too, and must not reach the element checks below.
            if (node.type() != pugi::node_element)
            {
                continue;
            }
            const std::string kind = node.name();
            const std::string name = node.attribute("name").as_string("");
            if (name.empty())
            {
                descriptor.Fail("<" + kind + "> without a name");
            }
            // pugixml gives an empty string for a missing attribute, so an absent value reaches
            // the parsers as empty text.
            const char* value = node.attribute("value").value();
            if (kind == "Color")
            {
                auto color = InvariantText::ParseColor(value);
                if (!color)
                {
                    descriptor.Fail("colour \"" + name + "\" must be in '#' form");
                }
                // Dereferencing is valid only because the failed parse was stopped above.
                material->SetColor(name, *color);
            }
            else if (kind == "Float" || kind == "Int")
            {
                auto number = InvariantText::ParseFloat(value);
                if (!number)
                {
                    descriptor.Fail(kind + " \"" + name + "\" must be a number");
                }
                // Int elements take the same path as Float: a value of 2.6 is stored as 2.6 and
                // rounded only when read by GetInt.
                material->SetFloat(name, *number);
            }
            else if (kind == "Vector")
            {
                auto vector = InvariantText::ParseVector4(value);
                if (!vector)
                {
                    descriptor.Fail("vector \"" + name + "\" must be \"x,y,z,w\"");
                }
                material->SetVector(name, *vector);
            }
            else if (kind == "Texture")
            {
                const std::string reference = node.attribute("ref").as_string("");
                AssetPtr<Texture> texture = reference.empty() ? nullptr : FindTexture(context.Source, reference);
                if (!reference.empty() && texture == nullptr)
                {
                    Console::LogWarning("Material \"" + std::string(context.ShortName) + "\": texture \"" + reference +
                                        "\" not found");
                }
                // Set even when null, so HasProperty is true for a texture that was named but has
                // no reference or was not found.
                material->SetTexture(name, texture);
            }
            else
            {
                descriptor.Fail("unexpected element <" + kind + ">");
            }
        }
        return AssetReadResult{material, {}};
    };
    return reader;
}

} // namespace Stage
