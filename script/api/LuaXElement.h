#pragma once

#include "script/api/LuaXAttribute.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct lua_State;

namespace pugi
{
struct xml_node_struct;
} // namespace pugi

namespace Brannock::LuaSystem::API
{
// One element of a parsed XML document, read-only for the scripts. Built with its whole subtree: its
// attributes first, then its child elements, each recursively. Keeps its document alive.
class LuaXElement
{
public:
    LuaXElement(std::shared_ptr<const pugi::xml_document> document, pugi::xml_node_struct* element);

    // The document element of a parsed document; null for a null document or one without an element.
    [[nodiscard]] static std::shared_ptr<LuaXElement> OfDocument(std::shared_ptr<const pugi::xml_document> document);
    // The text parsed as one XML element; null (the text and the parser's description logged) when it
    // does not parse or holds no or several root elements.
    [[nodiscard]] static std::shared_ptr<LuaXElement> Parse(std::string_view content);

    [[nodiscard]] pugi::xml_node_struct* SystemXElement() const { return m_Element; }
    // The local name (without a namespace prefix).
    [[nodiscard]] std::string Name() const;
    // The text of the element and all its descendants, in document order.
    [[nodiscard]] std::string Value() const;

    // The first attribute (child element) whose local name is `name`, case-sensitive; null when none.
    [[nodiscard]] std::shared_ptr<LuaXAttribute> Attribute(std::string_view name) const;
    [[nodiscard]] std::shared_ptr<LuaXElement> Element(std::string_view name) const;
    // Every attribute (child element) when `name` is absent or empty, else those with that local name.
    [[nodiscard]] std::vector<std::shared_ptr<LuaXAttribute>> Attributes(const std::optional<std::string>& name) const;
    [[nodiscard]] std::vector<std::shared_ptr<LuaXElement>> Elements(const std::optional<std::string>& name) const;
    // The element's XML text, indented, without a declaration.
    [[nodiscard]] std::string ToString() const;

    static void RegisterClass(lua_State* L);

private:
    std::shared_ptr<const pugi::xml_document> m_Document;
    pugi::xml_node_struct* m_Element;
    std::vector<std::shared_ptr<LuaXAttribute>> m_Attributes;
    std::vector<std::shared_ptr<LuaXElement>> m_Elements;
};
} // namespace Brannock::LuaSystem::API
