/*
 * Reads a pugixml attribute for scripts straight from the parsed tree: nothing is cached, and name
 * and value are copied out on every call. The document is held because the raw attribute pointer
 * refers to memory the document owns.
 */
#include "script/api/LuaXAttribute.h"

#include "script/lua/LuaBinding.h"

#include <pugixml.hpp>

namespace Brannock::LuaSystem::API
{
LuaXAttribute::LuaXAttribute(std::shared_ptr<const pugi::xml_document> document, pugi::xml_attribute_struct* attribute)
    : m_Document(std::move(document)), m_Attribute(attribute)
{
}

std::string_view LuaXAttribute::LocalName(std::string_view qualifiedName)
{
    // Cuts at the first colon, so "a:b:c" gives "b:c". The result is a view into the caller's
    // characters and must not outlive them.
    const std::size_t colon = qualifiedName.find(':');
    return colon == std::string_view::npos ? qualifiedName : qualifiedName.substr(colon + 1);
}

std::string LuaXAttribute::Name() const
{
    return std::string(LocalName(pugi::xml_attribute(m_Attribute).name()));
}

std::string LuaXAttribute::Value() const
{
    return pugi::xml_attribute(m_Attribute).value();
}

std::string LuaXAttribute::ToString() const
{
    const pugi::xml_attribute attribute(m_Attribute);
    // Keeps the prefix, unlike Name.
    std::string out = attribute.name();
    out += "=\"";
    for (const char* c = attribute.value(); *c != '\0'; ++c)
    {
        switch (*c)
        {
        case '&':
            out += "&amp;";
            break;
        case '<':
            out += "&lt;";
            break;
        case '>':
            out += "&gt;";
            break;
        case '"':
            out += "&quot;";
            break;
        // A literal tab or line break would come back as a space when the text is parsed again,
        // since XML normalizes attribute values; a character reference survives.
        case '\t':
            out += "&#x9;";
            break;
        case '\n':
            out += "&#xA;";
            break;
        case '\r':
            out += "&#xD;";
            break;
        default:
            out += *c;
        }
    }
    out += '"';
    return out;
}

void LuaXAttribute::RegisterClass(lua_State* L)
{
    Binding::Class<LuaXAttribute>(L, "LuaXAttribute")
        .Property<&LuaXAttribute::Name>("Name")
        .Property<&LuaXAttribute::Value>("Value")
        .Method<&LuaXAttribute::ToString>("ToString")
        .ToString<&LuaXAttribute::ToString>();
}
} // namespace Brannock::LuaSystem::API
