#include "script/api/LuaXElement.h"

#include "script/api/LuaSystemAPI_Debug.h"
#include "script/lua/LuaBinding.h"

#include <pugixml.hpp>

#include <sstream>

namespace Brannock::LuaSystem::API
{
namespace
{
void AppendText(const pugi::xml_node& node, std::string& out)
{
    for (const pugi::xml_node& child : node.children())
    {
        if (child.type() == pugi::node_pcdata || child.type() == pugi::node_cdata)
        {
            out += child.value();
        }
        else if (child.type() == pugi::node_element)
        {
            AppendText(child, out);
        }
    }
}

template <class T> std::shared_ptr<T> FirstNamed(const std::vector<std::shared_ptr<T>>& all, std::string_view name)
{
    for (const auto& each : all)
    {
        if (each->Name() == name)
        {
            return each;
        }
    }
    return nullptr;
}

template <class T>
std::vector<std::shared_ptr<T>> AllNamed(const std::vector<std::shared_ptr<T>>& all,
                                         const std::optional<std::string>& name)
{
    if (!name || name->empty())
    {
        return all;
    }
    std::vector<std::shared_ptr<T>> out;
    for (const auto& each : all)
    {
        if (each->Name() == *name)
        {
            out.push_back(each);
        }
    }
    return out;
}
} // namespace

LuaXElement::LuaXElement(std::shared_ptr<const pugi::xml_document> document, pugi::xml_node_struct* element)
    : m_Document(std::move(document)), m_Element(element)
{
    const pugi::xml_node node(m_Element);
    for (const pugi::xml_attribute& attribute : node.attributes())
    {
        m_Attributes.push_back(std::make_shared<LuaXAttribute>(m_Document, attribute.internal_object()));
    }
    for (const pugi::xml_node& child : node.children())
    {
        if (child.type() != pugi::node_element)
        {
            continue;
        }
        m_Elements.push_back(std::make_shared<LuaXElement>(m_Document, child.internal_object()));
    }
}

std::shared_ptr<LuaXElement> LuaXElement::OfDocument(std::shared_ptr<const pugi::xml_document> document)
{
    if (document == nullptr)
    {
        return nullptr;
    }
    const pugi::xml_node root = document->document_element();
    return root ? std::make_shared<LuaXElement>(std::move(document), root.internal_object()) : nullptr;
}

std::shared_ptr<LuaXElement> LuaXElement::Parse(std::string_view content)
{
    auto document = std::make_shared<pugi::xml_document>();
    const pugi::xml_parse_result parsed = document->load_buffer(content.data(), content.size());
    std::string problem;
    if (!parsed)
    {
        problem = std::string(parsed.description()) + " (at offset " + std::to_string(parsed.offset) + ")";
    }
    else
    {
        int count = 0;
        for (const pugi::xml_node& child : document->children())
        {
            count += child.type() == pugi::node_element ? 1 : 0;
        }
        if (count == 0)
        {
            problem = "Root element is missing.";
        }
        else if (count > 1)
        {
            problem = "There are multiple root elements.";
        }
    }
    if (!problem.empty())
    {
        const std::string args[] = {std::string(content), problem};
        LuaSystemAPI_Debug::LogError("Parse XML Element failed. Input string:\n{0}\nException: {1}", args);
        return nullptr;
    }
    return OfDocument(std::move(document));
}

std::string LuaXElement::Name() const
{
    return std::string(LuaXAttribute::LocalName(pugi::xml_node(m_Element).name()));
}

std::string LuaXElement::Value() const
{
    std::string out;
    AppendText(pugi::xml_node(m_Element), out);
    return out;
}

std::shared_ptr<LuaXAttribute> LuaXElement::Attribute(std::string_view name) const
{
    return FirstNamed(m_Attributes, name);
}

std::shared_ptr<LuaXElement> LuaXElement::Element(std::string_view name) const
{
    return FirstNamed(m_Elements, name);
}

std::vector<std::shared_ptr<LuaXAttribute>> LuaXElement::Attributes(const std::optional<std::string>& name) const
{
    return AllNamed(m_Attributes, name);
}

std::vector<std::shared_ptr<LuaXElement>> LuaXElement::Elements(const std::optional<std::string>& name) const
{
    return AllNamed(m_Elements, name);
}

std::string LuaXElement::ToString() const
{
    std::ostringstream out;
    pugi::xml_node(m_Element).print(out, "  ", pugi::format_indent);
    std::string text = out.str();
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r'))
    {
        text.pop_back();
    }
    return text;
}

void LuaXElement::RegisterClass(lua_State* L)
{
    Binding::Class<LuaXElement>(L, "LuaXElement")
        .Property<&LuaXElement::Name>("Name")
        .Property<&LuaXElement::Value>("Value")
        .Method<&LuaXElement::Attribute>("Attribute")
        .Method<&LuaXElement::Element>("Element")
        .Method<&LuaXElement::Attributes>("Attributes")
        .Method<&LuaXElement::Elements>("Elements")
        .Method<&LuaXElement::ToString>("ToString")
        .Static<&LuaXElement::Parse>("Parse")
        .ToString<&LuaXElement::ToString>();
}
} // namespace Brannock::LuaSystem::API
