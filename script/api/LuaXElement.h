#pragma once

#include "script/api/LuaXAttribute.h"

#include <memory>
#include <optional>
#include <stdexcept>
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
// An XML element nested deeper than scripts are given: its message names the limit.
class XmlTooDeepError : public std::runtime_error
{
public:
    XmlTooDeepError();
};

// One element of a parsed XML document, read-only for the scripts. Built with its whole subtree: its
// attributes first, then its child elements, each with its own subtree. Keeps its document alive.
// Nothing here recurses (building, reading, printing and releasing walk the tree with a loop), so a
// document's depth is bounded by `MaxDepth` only, never by the thread's stack.
class LuaXElement
{
public:
    // The deepest nesting of elements a script is given, the wrapped element counting as the first level
    // (as for layouts and prefabs); a deeper document is refused before anything is wrapped.
    static constexpr int MaxDepth = 256;
    // Levels indented by `ToString`; deeper elements keep the deepest indentation, so that the text stays
    // within a small multiple of the document's own length.
    static constexpr int MaxIndentDepth = 8;

    // Throws XmlTooDeepError (nothing wrapped) when the element nests more than MaxDepth levels.
    LuaXElement(std::shared_ptr<const pugi::xml_document> document, pugi::xml_node_struct* element);
    ~LuaXElement();
    LuaXElement(const LuaXElement&) = delete;
    LuaXElement& operator=(const LuaXElement&) = delete;

    // The document element of a parsed document; null for a null document or one without an element.
    [[nodiscard]] static std::shared_ptr<LuaXElement> OfDocument(std::shared_ptr<const pugi::xml_document> document);
    // The text parsed as one XML element; null (the text and the parser's description logged) when it
    // does not parse or holds no or several root elements. Throws XmlTooDeepError when it nests too deep.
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
    // The element's XML text, indented (up to MaxIndentDepth levels), without a declaration; within
    // MaxIndentDepth levels it is the XML library's indented print.
    [[nodiscard]] std::string ToString() const;

    static void RegisterClass(lua_State* L);

private:
    struct Bare
    {
    };
    // The element with its attributes, without its child elements.
    LuaXElement(Bare, std::shared_ptr<const pugi::xml_document> document, pugi::xml_node_struct* element);
    void WrapAttributes();

    std::shared_ptr<const pugi::xml_document> m_Document;
    pugi::xml_node_struct* m_Element;
    std::vector<std::shared_ptr<LuaXAttribute>> m_Attributes;
    std::vector<std::shared_ptr<LuaXElement>> m_Elements;
};
} // namespace Brannock::LuaSystem::API
