/*
 * Wraps a pugixml element and its subtree as objects that scripts can search and print. Parse
 * checks the text and passes the document to OfDocument, whose result is built by the public
 * constructor: it measures the depth first, then wraps the subtree. Lookups by name run over the
 * wrapper lists made at that point, while Name, Value and ToString go back to the pugixml nodes,
 * which is why the wrappers share ownership of the document. Value and the printer move through
 * the tree with NextInSubtree; building and releasing use a pending list instead.
 */
#include "script/api/LuaXElement.h"

#include "foundation/collections/TreeDepth.h"
#include "script/api/LuaSystemAPI_Debug.h"
#include "script/lua/LuaBinding.h"

#include <pugixml.hpp>

#include <algorithm>
#include <string>
#include <vector>

namespace Brannock::LuaSystem::API
{
namespace
{
bool IsElement(const pugi::xml_node& node)
{
    return node.type() == pugi::node_element;
}

// The node after `node` in document order within `root`'s subtree, not entering `node`'s children when
// `enter` is false; none after the last.
pugi::xml_node NextInSubtree(const pugi::xml_node& root, pugi::xml_node node, bool enter)
{
    if (enter && node.first_child())
    {
        return node.first_child();
    }
    // Climbs until an ancestor has a next sibling. Stopping at the root keeps the walk from
    // running on into the root's own siblings, and a childless root ends it at once.
    while (node != root)
    {
        if (node.next_sibling())
        {
            return node.next_sibling();
        }
        node = node.parent();
    }
    return {};
}

// Collects what the XML library writes.
class StringWriter final : public pugi::xml_writer
{
public:
    explicit StringWriter(std::string& out) : m_Out(out) {}
    void write(const void* data, size_t size) override { m_Out.append(static_cast<const char*>(data), size); }

private:
    std::string& m_Out;
};

// Prints `root` as the XML library's indented print does (a line per element, text kept inline, an
// element that holds text putting its next tag on the same line), with the indentation capped at
// `maxIndent` levels; the tags and texts themselves are written by the library, escaping included.
class IndentedPrint
{
public:
    IndentedPrint(std::string& out, int maxIndent) : m_Out(out), m_Writer(out), m_MaxIndent(maxIndent) {}

    void Print(const pugi::xml_node& root)
    {
        // Number of elements whose start tag is written and whose end tag is still due.
        int depth = 0;
        bool newline = false; // a newline before the next tag
        bool indent = true;   // indentation before the next tag
        pugi::xml_node node = root;
        while (node)
        {
            bool enter = false;
            if (node.type() == pugi::node_pcdata || node.type() == pugi::node_cdata)
            {
                node.print(m_Writer, "", pugi::format_raw);
                // Whitespace next to text would become part of the content, so the tag after a
                // text follows it directly. For example, <a>x<b/></a> prints as <a>x<b /> and
                // then, on a new line, </a>.
                newline = indent = false;
            }
            else
            {
                Break(newline, indent, depth);
                newline = indent = true;
                if (node.type() == pugi::node_element)
                {
                    enter = StartTag(node);
                    depth += enter ? 1 : 0;
                }
                else
                {
                    node.print(m_Writer, "", pugi::format_raw);
                }
            }
            const pugi::xml_node next = NextInSubtree(root, node, enter);
            // Close every element the walk leaves on its way to the next node (the root last).
            for (pugi::xml_node left = node; !enter && left != root && !left.next_sibling();)
            {
                left = left.parent();
                --depth;
                Break(newline, indent, depth);
                EndTag(left);
                newline = indent = true;
            }
            node = next;
        }
        // Ends the output with a line break, which ToString takes off again.
        if (newline)
        {
            m_Out += '\n';
        }
    }

private:
    void Break(bool newline, bool indent, int depth)
    {
        if (newline)
        {
            m_Out += '\n';
        }
        if (indent)
        {
            // Two spaces a level: with a limit of 8, depth 3 gives 6 spaces and depth 12 gives 16.
            m_Out.append(2 * static_cast<std::size_t>(std::min(depth, m_MaxIndent)), ' ');
        }
    }

    // Writes the element's start tag with its attributes; false when it has no children (the tag closed
    // in itself), true when its children and end tag follow.
    bool StartTag(const pugi::xml_node& element)
    {
        // The scratch document holds a childless copy of one element at a time. Printing the
        // element itself would write its whole subtree, and by recursion in the document's shape;
        // the copy yields just the tag, with the attribute values escaped by the library.
        m_Scratch.remove_children();
        pugi::xml_node copy = m_Scratch.append_child(element.name());
        for (const pugi::xml_attribute& attribute : element.attributes())
        {
            copy.append_attribute(attribute.name()).set_value(attribute.value());
        }
        // Marks where this tag begins, as the lower bound for the cut below. The cut drops the
        // closing "/>", and the right ending for the real element is then added.
        const std::size_t start = m_Out.size();
        copy.print(m_Writer, "", pugi::format_raw);
        // The library writes a childless element as "<name .../>".
        m_Out.resize(std::max(start, m_Out.size() - 2));
        if (!element.first_child())
        {
            m_Out += " />";
            return false;
        }
        m_Out += '>';
        return true;
    }

    void EndTag(const pugi::xml_node& element)
    {
        m_Out += "</";
        m_Out += element.name();
        m_Out += '>';
    }

    // Also the target of m_Writer, so text appended here directly and text printed by the library
    // land in one string in the order of the calls.
    std::string& m_Out;
    StringWriter m_Writer;
    int m_MaxIndent;
    pugi::xml_document m_Scratch;
};

template <class T> std::shared_ptr<T> FirstNamed(const std::vector<std::shared_ptr<T>>& all, std::string_view name)
{
    // The lists are in document order and names are compared without prefix, so with a:x before
    // b:x, looking up "x" gives a:x.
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
        // Copies the list, not the wrappers: the caller shares the same objects and can change its
        // vector freely.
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

XmlTooDeepError::XmlTooDeepError()
    : std::runtime_error("the XML nests elements more than " + std::to_string(LuaXElement::MaxDepth) +
                         " deep; nothing was read")
{
}

// Used for the descendants while the public constructor builds the tree. It makes no depth check,
// since the check on the top element has already covered the subtree.
LuaXElement::LuaXElement(Bare, std::shared_ptr<const pugi::xml_document> document, pugi::xml_node_struct* element)
    : m_Document(std::move(document)), m_Element(element)
{
    WrapAttributes();
}

LuaXElement::LuaXElement(std::shared_ptr<const pugi::xml_document> document, pugi::xml_node_struct* element)
    : m_Document(std::move(document)), m_Element(element)
{
    // The element itself is the first of the MaxDepth levels.
    if (Engine::Utilities::Algorithms::NestsDeeperThan(pugi::xml_node(m_Element), MaxDepth - 1, &IsElement))
    {
        throw XmlTooDeepError();
    }
    WrapAttributes();
    // The raw pointers stay valid because every wrapper is owned by its parent's m_Elements; when
    // that vector grows it moves the shared pointers, not the wrappers. Taking from the back
    // changes just the order in which parents are filled; the children of one parent are still
    // added in document order.
    std::vector<LuaXElement*> pending{this};
    while (!pending.empty())
    {
        LuaXElement* parent = pending.back();
        pending.pop_back();
        for (const pugi::xml_node& child : pugi::xml_node(parent->m_Element).children())
        {
            if (child.type() == pugi::node_element)
            {
                // Uses new because std::make_shared cannot reach the private constructor.
                parent->m_Elements.push_back(
                    std::shared_ptr<LuaXElement>(new LuaXElement(Bare{}, m_Document, child.internal_object())));
                pending.push_back(parent->m_Elements.back().get());
            }
        }
    }
}

// Releases the subtree with a loop: an element this one alone holds hands its children to the list
// before it goes, so no release runs inside another.
LuaXElement::~LuaXElement()
{
    std::vector<std::shared_ptr<LuaXElement>> pending = std::move(m_Elements);
    while (!pending.empty())
    {
        std::shared_ptr<LuaXElement> last = std::move(pending.back());
        pending.pop_back();
        // A count above one means someone else, such as a script, still holds this element. It
        // then keeps its children, and its own destructor releases them later.
        if (last.use_count() == 1)
        {
            for (auto& child : last->m_Elements)
            {
                pending.push_back(std::move(child));
            }
            // With the list empty, the destructor that runs when `last` goes out of scope has
            // nothing left to release.
            last->m_Elements.clear();
        }
    }
}

void LuaXElement::WrapAttributes()
{
    for (const pugi::xml_attribute& attribute : pugi::xml_node(m_Element).attributes())
    {
        m_Attributes.push_back(std::make_shared<LuaXAttribute>(m_Document, attribute.internal_object()));
    }
}

std::shared_ptr<LuaXElement> LuaXElement::OfDocument(std::shared_ptr<const pugi::xml_document> document)
{
    if (document == nullptr)
    {
        return nullptr;
    }
    // Taken before the shared pointer is moved below. The move passes on ownership and leaves the
    // document where it is, so the node handle remains valid.
    const pugi::xml_node root = document->document_element();
    return root ? std::make_shared<LuaXElement>(std::move(document), root.internal_object()) : nullptr;
}

std::shared_ptr<LuaXElement> LuaXElement::Parse(std::string_view content)
{
    auto document = std::make_shared<pugi::xml_document>();
    // The library parses its own copy, so `content` need not outlive the call. With the default
    // options, whitespace-only text between tags is not kept, and neither are comments.
    const pugi::xml_parse_result parsed = document->load_buffer(content.data(), content.size());
    std::string problem;
    if (!parsed)
    {
        problem = std::string(parsed.description()) + " (at offset " + std::to_string(parsed.offset) + ")";
    }
    else
    {
        // The parser accepts several top-level elements, so they are counted here: "<a/><b/>"
        // parses but gives 2 and is refused. Other top-level nodes are not counted.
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
    // The depth check happens in here, so its exception leaves Parse instead of being logged as a
    // parse problem.
    return OfDocument(std::move(document));
}

std::string LuaXElement::Name() const
{
    return std::string(LuaXAttribute::LocalName(pugi::xml_node(m_Element).name()));
}

std::string LuaXElement::Value() const
{
    std::string out;
    const pugi::xml_node root(m_Element);
    // Starts at the first child, so an element without children gives an empty string. For
    // <a>x<b>y</b>z</a> the result is "xyz".
    for (pugi::xml_node node = root.first_child(); node; node = NextInSubtree(root, node, true))
    {
        if (node.type() == pugi::node_pcdata || node.type() == pugi::node_cdata)
        {
            out += node.value();
        }
    }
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
    std::string text;
    IndentedPrint(text, MaxIndentDepth).Print(pugi::xml_node(m_Element));
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r'))
    {
        text.pop_back();
    }
    return text;
}

void LuaXElement::RegisterClass(lua_State* L)
{
    // Name and Value are read as properties, the rest are calls. No constructor is registered
    // here; Parse is the entry that makes an element from text.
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
