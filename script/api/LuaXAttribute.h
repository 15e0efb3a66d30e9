#pragma once

#include <memory>
#include <string>
#include <string_view>

struct lua_State;

namespace pugi
{
class xml_document;
struct xml_attribute_struct;
} // namespace pugi

namespace Brannock::LuaSystem::API
{
// One attribute of a parsed XML document, read-only for the scripts. Keeps its document alive.
class LuaXAttribute
{
public:
    LuaXAttribute(std::shared_ptr<const pugi::xml_document> document, pugi::xml_attribute_struct* attribute);

    // The wrapped attribute.
    [[nodiscard]] pugi::xml_attribute_struct* SystemXAttribute() const { return m_Attribute; }
    // The local name (without a namespace prefix).
    [[nodiscard]] std::string Name() const;
    [[nodiscard]] std::string Value() const;
    // name="value", the value escaped for XML.
    [[nodiscard]] std::string ToString() const;

    // The part of a qualified XML name after its prefix ("a:b" gives "b").
    [[nodiscard]] static std::string_view LocalName(std::string_view qualifiedName);

    static void RegisterClass(lua_State* L);

private:
    std::shared_ptr<const pugi::xml_document> m_Document;
    pugi::xml_attribute_struct* m_Attribute;
};
} // namespace Brannock::LuaSystem::API
