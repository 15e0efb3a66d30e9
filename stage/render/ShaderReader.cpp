/*
 * Turns a shader's XML description into a Shader asset. Make returns a reader whose Read callback
 * walks the Property elements in document order, checks each one's name, type and default, and
 * passes the collected list to Shader::Create. Bad input goes to the descriptor's Fail, and the
 * code after those calls relies on Fail not returning.
 */
#include "stage/render/ShaderReader.h"

#include "stage/render/Shader.h"
#include "stage/render/detail/Descriptor.h"

namespace Stage
{

namespace
{
ShaderPropertyType ParseType(const detail::Descriptor& descriptor, const std::string& type)
{
    if (type == "Color")
    {
        return ShaderPropertyType::Color;
    }
    if (type == "Vector")
    {
        return ShaderPropertyType::Vector;
    }
    if (type == "Float")
    {
        return ShaderPropertyType::Float;
    }
    if (type == "Range")
    {
        return ShaderPropertyType::Range;
    }
    if (type == "Int")
    {
        return ShaderPropertyType::Int;
    }
    if (type == "Texture")
    {
        return ShaderPropertyType::Texture;
    }
    // Matching is exact and case-sensitive, so a missing type attribute, read as an empty string,
    // also ends here. No value is returned after this call, so Fail must not come back.
    descriptor.Fail("unknown property type \"" + type + "\"");
}
} // namespace

AssetReader ShaderReader::Make()
{
    AssetReader reader;
    reader.Read = [](const AssetReadContext& context)
    {
        detail::Descriptor descriptor(context, "Shader", "shader");
        std::vector<ShaderProperty> properties;
        for (pugi::xml_node node : descriptor.Root.children("Property"))
        {
            ShaderProperty property;
            property.Name = node.attribute("name").as_string("");
            // Checked early so that the message for a bad default has a name to show.
            if (property.Name.empty())
            {
                descriptor.Fail("a property without a name");
            }
            property.Type = ParseType(descriptor, node.attribute("type").as_string(""));
            const std::string text = node.attribute("default").as_string("");
            // An absent or empty default leaves property.Default as constructed, and a texture's
            // default text is ignored.
            if (!text.empty() && property.Type != ShaderPropertyType::Texture)
            {
                std::optional<Vector4> value;
                if (property.Type == ShaderPropertyType::Color)
                {
                    if (auto color = InvariantText::ParseColor(text))
                    {
                        value = color->ToVector4();
                    }
                }
                else if (property.Type == ShaderPropertyType::Vector)
                {
                    value = InvariantText::ParseVector4(text);
                }
                else if (auto number = InvariantText::ParseFloat(text))
                {
                    // Float, Range and Int all come here: "0.5" becomes (0.5, 0, 0, 0).
                    value = Vector4{*number, 0.0f, 0.0f, 0.0f};
                }
                if (!value)
                {
                    descriptor.Fail("property \"" + property.Name + "\": bad default \"" + text + "\"");
                }
                property.Default = *value;
            }
            properties.push_back(std::move(property));
        }
        std::string name = descriptor.Root.attribute("name").as_string("");
        auto shader = Shader::Create(name.empty() ? std::string(context.ShortName) : name, std::move(properties));
        return AssetReadResult{shader, {}};
    };
    return reader;
}

} // namespace Stage
