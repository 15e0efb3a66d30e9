/*
 * Turns a dynamic value into an XML tree in two passes, and prints trees as text. In the first
 * pass Writer recurses through the value and fills a raw document, where a name holding '/' is
 * still one flat element with "_SEP_" in its name. In the second pass Beautifier copies that
 * document into the final one, splits those names into nested elements and merges parts that share
 * a parent. Depth is checked while writing, on the finished tree and again before printing. Values
 * without a written form raise SerializationError, so a caller gets a whole document or none.
 */
#include "serialization/XMLSerializer.h"
#include "serialization/detail/Texts.h"
#include "serialization/detail/XMLState.h"

#include <algorithm>
#include <set>
#include <sstream>

namespace Brannock::Tools
{
namespace
{

using Markup::MarkKind;
using Member = XMLSerializer::CachedMemberInfo;

// Stands for '/' in raw element names until Beautifier splits on it. Below the root, a name that
// already holds this text is split in the same way.
constexpr std::string_view Sep = "_SEP_";

// T must be the type that is really stored and the object must be present: the cast checks
// neither.
template <class T> const T& At(const Value& value)
{
    return *static_cast<const T*>(value.Object.get());
}

// Gives the raw form of a name: "a/b" becomes "a_SEP_b". Each piece has to be a valid XML name by
// itself, because Beautifier makes a separate element from it.
std::string ElementName(std::string_view name)
{
    std::string out;
    for (char c : name)
    {
        if (c == '/')
            out += Sep;
        else
            out += c;
    }
    for (std::string_view piece : Detail::SplitAll(out, Sep))
    {
        if (!Detail::IsXMLName(piece))
            throw SerializationError("\"" + std::string(name) + "\" is not a valid XML element name");
    }
    return out;
}

void SetAttribute(pugi::xml_node element, std::string_view name, const std::string& text)
{
    if (!Detail::IsXMLName(name))
        throw SerializationError("\"" + std::string(name) + "\" is not a valid XML attribute name");
    // pugixml appends a second attribute of the same name without complaint, so a clash between
    // members has to be caught here.
    if (element.attribute(std::string(name).c_str()))
        throw SerializationError("two members write the attribute \"" + std::string(name) + "\"");
    element.append_attribute(std::string(name).c_str()).set_value(text.c_str());
}

// An attribute whose name is a path: the parts but the last name elements (one per first piece, found again
// by later members), the last the attribute.
void SetPathAttribute(pugi::xml_node element, std::string_view name, const std::string& text)
{
    const auto parts = Detail::SplitAll(name, "/");
    if (parts.size() > 1)
    {
        // For "a/b/c" the back part has length 1, so the first 5 - 1 - 1 = 3 characters, "a/b",
        // name the holder "a_SEP_b", and "c" is left as the attribute.
        const std::string valid = ElementName(name.substr(0, name.size() - parts.back().size() - 1));
        pugi::xml_node holder = element.child(valid.c_str());
        if (!holder)
            holder = element.append_child(valid.c_str());
        element = holder;
    }
    SetAttribute(element, parts.back(), text);
}

// The default name for items and child elements that are given none: the type's node name if it
// has one, else the type's own name.
std::string ShortName(TypeHandle type)
{
    const std::string node = Detail::NodeName(type);
    return node.empty() ? type->Name : node;
}

// Fills the raw document depth first. An instance serves one conversion: an error thrown below
// Local leaves m_Level raised, so the instance must not be used again after it.
class Writer
{
public:
    pugi::xml_node Local(pugi::xml_node parent, TypeHandle type, const Value& obj, std::string_view name)
    {
        const std::string elementName = ElementName(name);
        // The levels this element takes in the written tree: one per piece of a path name, one for the root,
        // whose name is not split. Counting levels as the reader does keeps the writer from giving a form
        // the reader refuses.
        const int levels =
            parent.type() == pugi::node_document ? 1 : static_cast<int>(Detail::SplitAll(elementName, Sep).size());
        // Checked before the element is made and before the recursion goes on, so a value nested
        // too deeply ends in an error early. At level 3, a child named "a/b" counts two levels and
        // needs level 5 to be within the limit.
        if (m_Level + levels > Detail::MaxXMLDepth)
            Detail::FailTooDeep();
        pugi::xml_node element = parent.append_child(elementName.c_str());
        m_Level += levels;
        Fill(element, type, obj);
        m_Level -= levels;
        return element;
    }

private:
    // The level of the element being filled (the root is level 1).
    int m_Level = 0;

    // Writes one child element per item, all under the same name. An empty container leaves the
    // element without children, while an absent one is an error.
    void Items(pugi::xml_node element, TypeHandle type, const Value& obj, const std::string& itemName)
    {
        if (!obj.HasValue())
            throw SerializationError("the " + type->Name + " to write is absent");
        // The callback's first argument is ignored, so only the items themselves are written.
        type->ForEach(obj.Object,
                      [&](const Value*, const Value& item) { Local(element, type->Element, item, itemName); });
    }

    // Chooses the form by the kind of the type. Containers, strings and records come before the
    // general check for absence because each treats an absent value in its own way.
    void Fill(pugi::xml_node element, TypeHandle type, const Value& obj)
    {
        if (type->IsContainer())
        {
            // A container met here has no mark to name its items, so the element type supplies the
            // name.
            Items(element, type, obj, ShortName(type->Element));
            return;
        }
        if (type->Kind == TypeKind::String)
        {
            // An absent string is written as an empty one; the two cannot be told apart in the
            // output.
            SetAttribute(element, "Value", obj.HasValue() ? At<std::string>(obj) : std::string());
            return;
        }
        if (type->Kind == TypeKind::Record)
        {
            Record(element, type, obj);
            return;
        }
        if (!obj.HasValue())
            throw SerializationError("an absent value of " + type->Name + " cannot be written");
        // The floating-point vectors use the same number text as single floats in element form,
        // not the XML Schema form that Field marks use.
        auto number = [](float v) { return Detail::ScalarText(Value::Of(v), false); };
        switch (type->Kind)
        {
        case TypeKind::Vector2:
            SetAttribute(element, "X", number(At<Stage::Vector2>(obj).x));
            SetAttribute(element, "Y", number(At<Stage::Vector2>(obj).y));
            break;
        case TypeKind::Vector2Int:
            SetAttribute(element, "X", std::to_string(At<Stage::Vector2Int>(obj).x));
            SetAttribute(element, "Y", std::to_string(At<Stage::Vector2Int>(obj).y));
            break;
        case TypeKind::Vector3:
            SetAttribute(element, "X", number(At<Stage::Vector3>(obj).x));
            SetAttribute(element, "Y", number(At<Stage::Vector3>(obj).y));
            SetAttribute(element, "Z", number(At<Stage::Vector3>(obj).z));
            break;
        case TypeKind::Vector3Int:
            SetAttribute(element, "X", std::to_string(At<Stage::Vector3Int>(obj).x));
            SetAttribute(element, "Y", std::to_string(At<Stage::Vector3Int>(obj).y));
            SetAttribute(element, "Z", std::to_string(At<Stage::Vector3Int>(obj).z));
            break;
        case TypeKind::Vector4:
            SetAttribute(element, "X", number(At<Stage::Vector4>(obj).x));
            SetAttribute(element, "Y", number(At<Stage::Vector4>(obj).y));
            SetAttribute(element, "Z", number(At<Stage::Vector4>(obj).z));
            SetAttribute(element, "W", number(At<Stage::Vector4>(obj).w));
            break;
        case TypeKind::Color:
            // FormatColor gives red, green and blue only, so alpha is not part of the written
            // element.
            SetAttribute(element, "HexCode", Detail::FormatColor(At<Stage::Color>(obj)));
            break;
        default:
            // Takes the remaining scalar kinds; ScalarText throws for a kind that has no text.
            SetAttribute(element, "Value", Detail::ScalarText(obj, false));
            break;
        }
    }

    // Writes the members that carry a mark or a node; members with neither are left out.
    // Properties come before fields, and within each list marks come before nodes, which fixes the
    // order of the raw children and so the order of the groups Beautifier makes.
    void Record(pugi::xml_node element, TypeHandle type, const Value& obj)
    {
        const auto& data = XMLSerializer::GetCachedData(type);
        auto takesPart = [](const Member& m) { return m.Mark != nullptr || m.Node != nullptr; };
        bool any = false;
        for (const auto* list : {&data.Properties, &data.Fields})
            for (const Member& m : *list)
                any = any || takesPart(m);
        // An absent record may pass only when no member takes part, since its element would be
        // empty in either case. With a participating member the absence would be lost, so it is an
        // error.
        if (!obj.HasValue())
        {
            if (any)
                throw SerializationError("an absent " + type->Name + " cannot be written");
            return;
        }
        for (const auto* list : {&data.Properties, &data.Fields})
        {
            for (const Member& m : *list)
                if (m.Mark != nullptr)
                    WriteMark(element, m, m.GetValue(obj));
            // A member may carry both a mark and a node; it is then written twice, once in each
            // form.
            for (const Member& m : *list)
                if (m.Node != nullptr)
                    Local(element, m.Type, m.GetValue(obj), m.Node->Name.empty() ? ShortName(m.Type) : m.Node->Name);
        }
    }

    // A piece that holds a separator would not read back as written: such a value is refused.
    static std::string InlineText(const Value& value, const std::string& separator, const std::string& outer = {})
    {
        // Even an absent value must carry its type, because the message reads the type's name.
        if (!value.HasValue())
            throw SerializationError("an absent " + value.Type->Name + " inside an inline mark");
        std::string text = Detail::ScalarText(value, false);
        // With separator "," the piece "a,b" would be read as two pieces. Inside a list of objects
        // the outer separator is refused as well, since it would end the object too early.
        if (text.find(separator) != std::string::npos || (!outer.empty() && text.find(outer) != std::string::npos))
            throw SerializationError("the inline piece \"" + text + "\" holds its separator");
        return text;
    }

    // Joins the named members of one record in the order of `names`, not in the order of
    // declaration. With names x and y, separator "," and values 1 and 2, the result is "1,2".
    static std::string InlineRecord(const Value& value, const std::vector<std::string>& names,
                                    const std::string& separator, const std::string& outer = {})
    {
        if (!value.HasValue())
            throw SerializationError("an absent " + value.Type->Name + " inside an inline mark");
        const auto& data = XMLSerializer::GetCachedData(value.Type);
        std::string text;
        for (std::size_t i = 0; i < names.size(); ++i)
        {
            // When a property and a field share the name, the property is taken.
            const Member* m = data.GetFieldOrProperty(names[i]);
            if (m == nullptr)
                throw SerializationError("\"" + names[i] + "\" names no member of " + value.Type->Name);
            text += (i ? separator : std::string()) + InlineText(m->GetValue(value), separator, outer);
        }
        return text;
    }

    // Writes one marked member in the form its mark asks for: a single attribute, an attribute
    // holding joined pieces, or a run of child elements. Names given in the mark win over the
    // defaults.
    void WriteMark(pugi::xml_node element, const Member& m, const Value& value)
    {
        const Markup::XMLAttribute& mark = *m.Mark;
        const MarkKind kind = mark.Kind();
        // A mark of the plain Attribute kind produces no output.
        if (kind == MarkKind::Attribute)
            return;
        Detail::CheckMarkFits(m, kind);
        // For a container the default name comes from its element type, for other members from the
        // member's own type.
        const TypeHandle item = m.Type->IsContainer() ? m.Type->Element : m.Type;
        auto named = [&](const std::string& fallback) { return mark.Name.empty() ? fallback : mark.Name; };
        const std::string itemNode = Detail::NodeName(item);
        // The order of choice for inline marks is the mark's name, then the item type's node name,
        // then the member's name.
        const std::string inlineName = named(itemNode.empty() ? m.Name : itemNode);
        auto needed = [&]
        {
            if (!value.HasValue())
                throw SerializationError("member " + m.Name + " holds no " + m.Type->Name + " to write");
        };
        switch (kind)
        {
        case MarkKind::Field:
        {
            if (!value.HasValue())
                throw SerializationError("member " + m.Name + " holds no value for its attribute");
            if (m.Type->Kind == TypeKind::Record || m.Type->IsContainer() || m.Type->IsVector())
                throw SerializationError("member " + m.Name + " of type " + m.Type->Name + " has no attribute form");
            // Attributes use the XML Schema text, such as "true" and "false" for bool and "INF"
            // for positive infinity.
            SetPathAttribute(element, named(m.Name), Detail::ScalarText(value, true));
            break;
        }
        case MarkKind::InlineArray:
        case MarkKind::InlineList:
        case MarkKind::InlineHashSet:
        {
            needed();
            const std::string separator = Detail::SeparatorText(mark.Separator);
            std::string text;
            // A flag is used and not a test for empty text, because the first piece may itself be
            // empty: the items "" and "a" with separator "," must give ",a". An empty container
            // gives an attribute with empty text.
            bool first = true;
            m.Type->ForEach(value.Object,
                            [&](const Value*, const Value& v)
                            {
                                text += (first ? std::string() : separator) + InlineText(v, separator);
                                first = false;
                            });
            SetPathAttribute(element, inlineName, text);
            break;
        }
        case MarkKind::InlineObject:
        {
            needed();
            SetPathAttribute(element, inlineName,
                             InlineRecord(value, mark.Names, Detail::SeparatorText(mark.Separator)));
            break;
        }
        case MarkKind::InlineObjectList:
        case MarkKind::InlineObjectHashSet:
        case MarkKind::InlineObjectDictionary:
        {
            needed();
            const std::string objects = Detail::SeparatorText(mark.ObjectSeparator);
            const std::string attributes = Detail::SeparatorText(mark.AttributeSeparator);
            std::string text;
            bool first = true;
            // Two separators are nested here. With names x and y, "," between members and ";"
            // between objects, the records (1, 2) and (3, 4) give "1,2;3,4". InlineRecord gets
            // both separators so that it can refuse pieces holding either.
            m.Type->ForEach(value.Object,
                            [&](const Value*, const Value& v)
                            {
                                text += (first ? std::string() : objects) +
                                        InlineRecord(v, mark.Names, attributes, objects);
                                first = false;
                            });
            SetPathAttribute(element, inlineName, text);
            break;
        }
        case MarkKind::Array:
        case MarkKind::List:
        case MarkKind::HashSet:
        case MarkKind::Dictionary:
        {
            needed();
            // Unlike the inline marks, the default here does not fall back to the member's name:
            // it names each item, not the collection.
            const std::string name = named(ShortName(item));
            Items(element, m.Type, value, name);
            // Without items the path's elements are still written, for the reader walks them.
            const auto slash = name.rfind('/');
            // With items, Items already creates the path. For an empty list named "items/item"
            // only the part before the last '/' is made, giving an empty "items" element.
            if (slash != std::string::npos && m.Type->Size(value.Object.get()) == 0)
            {
                const std::string holder = ElementName(std::string_view(name).substr(0, slash));
                // An existing holder, such as one made for a path attribute, is reused so that the
                // path does not appear twice.
                if (!element.child(holder.c_str()))
                    element.append_child(holder.c_str());
            }
            break;
        }
        default:
            break;
        }
    }
};

// Rebuilds `node` under `parent`: "_SEP_" names become nested elements, children come grouped by name.
class Beautifier
{
public:
    // Copies one element with its attributes and then its children, recursing per child. `node`
    // belongs to the raw document and `parent` to the new one; `name` is the last piece of the raw
    // name, since the earlier pieces have already become `parent`.
    void Run(pugi::xml_node node, pugi::xml_node parent, const char* name)
    {
        // A vector keeps the groups in the order their names first appear, which a map would not.
        // Children b, a, b come out as b, b, a.
        std::vector<std::pair<std::string, std::vector<pugi::xml_node>>> groups;
        for (pugi::xml_node child = node.first_child(); child; child = child.next_sibling())
        {
            if (child.type() != pugi::node_element)
                continue;
            auto found =
                std::find_if(groups.begin(), groups.end(), [&](const auto& g) { return g.first == child.name(); });
            if (found == groups.end())
                groups.push_back({child.name(), {child}});
            else
                found->second.push_back(child);
        }
        // A chain element made earlier for the same name takes this element's content.
        pugi::xml_node target;
        for (pugi::xml_node existing = parent.child(name); existing; existing = existing.next_sibling(name))
        {
            if (m_Chains.contains(existing))
            {
                target = existing;
                // A chain element is filled only once. If "a_SEP_b" is followed by two "a"
                // elements, the first "a" joins the chain element that holds "b", and the second
                // gets an element of its own.
                m_Chains.erase(existing);
                break;
            }
        }
        if (!target)
            target = parent.append_child(name);
        for (pugi::xml_attribute a = node.first_attribute(); a; a = a.next_attribute())
        {
            // Merging can bring together attributes that sat on different raw elements, so the
            // clash test made while writing does not cover this case.
            if (target.attribute(a.name()))
                throw SerializationError("two members write the attribute \"" + std::string(a.name()) + "\"");
            target.append_attribute(a.name()).set_value(a.value());
        }
        for (const auto& [groupName, elements] : groups)
        {
            // For "a_SEP_b_SEP_c" the loop finds or makes "a" and "b" below the target, and each
            // element of the group then becomes a "c" inside "b". A name without a separator has
            // one piece and skips the loop.
            const auto pieces = Detail::SplitAll(groupName, Sep);
            pugi::xml_node holder = target;
            for (std::size_t i = 0; i + 1 < pieces.size(); ++i)
            {
                const std::string piece(pieces[i]);
                // The first child of that name is used even when it was written as an element in
                // its own right; only an element made here is recorded as a chain.
                pugi::xml_node next = holder.child(piece.c_str());
                if (!next)
                {
                    next = holder.append_child(piece.c_str());
                    m_Chains.insert(next);
                }
                holder = next;
            }
            const std::string last(pieces.back());
            for (pugi::xml_node element : elements)
                Run(element, holder, last.c_str());
        }
    }

private:
    // Path elements of the new document that no element of the same name has filled yet. The set
    // is shared by the whole recursion, so one Beautifier should build one tree.
    std::set<pugi::xml_node> m_Chains;
};

} // namespace

XMLSerializer::Document XMLSerializer::ConvertToXML(TypeHandle type, const Value& obj, std::string_view rootNodeName)
{
    // Must live until Run has finished, because `root` and the name passed with it point into this
    // document.
    pugi::xml_document raw;
    Writer writer;
    // The root keeps its name whole: a '/' in it becomes "_SEP_" and is not split again.
    const pugi::xml_node root = writer.Local(raw, type, obj, rootNodeName);
    auto tree = std::make_unique<pugi::xml_document>();
    // The tree is built in a second document, so the flat names never reach the caller, apart from
    // the root's.
    Beautifier().Run(root, *tree, root.name());
    // The elements that hold a path's attributes or an empty path list add levels of their own.
    Detail::CheckTree(*tree, 0);
    return tree;
}

std::string XMLSerializer::ToXMLString(const pugi::xml_node& xmlNode)
{
    // The text of a tree the reader would refuse is refused too; within the limit every line's indentation
    // stays below MaxXMLDepth tabs.
    Detail::CheckTree(xmlNode, xmlNode.type() == pugi::node_document ? 0 : 1);
    // pugixml indents with two spaces per level; the text is then rebuilt line by line with one
    // tab per level.
    std::ostringstream raw;
    xmlNode.print(raw, "  ", pugi::format_indent | pugi::format_no_declaration, pugi::encoding_utf8);
    std::string text = raw.str();
    // Trailing line breaks are removed first, or the split would give empty lines at the end. The
    // result therefore does not end with a line break after the last element.
    while (!text.empty() && text.back() == '\n')
        text.pop_back();
    std::string out = "<?xml version=\"1.0\" encoding=\"utf-8\"?>";
    for (std::string_view line : Detail::SplitAll(text, "\n"))
    {
        const auto lt = line.find('<');
        // The position of '<' equals the width of the indentation, so four spaces give 4 / 2 = 2
        // tabs. A line without '<' gets no tabs.
        const std::size_t tabs = lt == std::string_view::npos ? 0 : lt / 2;
        const auto start = line.find_first_not_of(" \t\r");
        out += "\n" + std::string(tabs, '\t') + std::string(start == std::string_view::npos ? "" : line.substr(start));
    }
    return out;
}

} // namespace Brannock::Tools
