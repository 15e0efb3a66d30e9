/*
 * Turns XML text into a tree and reads described values out of it. ParseDocument loads and checks
 * the text; DeserializeValue and ParseAttribute start a Reader at an element. The Reader recurses:
 * Element counts the depth and calls ElementForm, which converts simple values from attributes and
 * passes collections to Items and records to Object, and these lead back to Element for nested
 * elements. Object fills a new instance by the marks and nodes that XMLSerializer::GetCachedData
 * lists. Input that does not fit mostly ends in a SerializationError, while some absent parts just
 * leave a member as it was.
 */
#include "serialization/InstanceFactory.h"
#include "serialization/XMLSerializer.h"
#include "serialization/detail/Texts.h"
#include "serialization/detail/XMLState.h"

#include <vector>

namespace Brannock::Tools
{
namespace
{

using Markup::MarkKind;
using Member = XMLSerializer::CachedMemberInfo;

std::string TypeName(TypeHandle type)
{
    const std::string node = Detail::NodeName(type);
    return node.empty() ? type->Name : node;
}

[[noreturn]] void Fail(const std::string& message)
{
    throw SerializationError(message);
}

// Walks all parts of `name` but the last from `start` (each part the first child element of that name).
std::pair<pugi::xml_node, std::string> Resolve(pugi::xml_node start, std::string_view name)
{
    // SplitAll returns at least one part, so back() below is valid. For "a/b/c" the loop goes
    // through a and b and leaves c to the caller, who may want it as an element or as an
    // attribute; a plain "c" stays at the start node.
    const auto parts = Detail::SplitAll(name, "/");
    pugi::xml_node at = start;
    for (std::size_t i = 0; i + 1 < parts.size(); ++i)
    {
        at = at.child(std::string(parts[i]).c_str());
        if (!at)
            Fail("element \"" + std::string(parts[i]) + "\" of the path \"" + std::string(name) + "\" is missing");
    }
    return {at, std::string(parts.back())};
}

// A missing attribute fails here, but an empty one comes back as empty text and is left to the
// conversion.
std::string Required(pugi::xml_node node, const char* attribute)
{
    const pugi::xml_attribute a = node.attribute(attribute);
    if (!a)
        Fail(std::string("element \"") + node.name() + "\" lacks the attribute \"" + attribute + "\"");
    return a.value();
}

template <class T> T Converted(const Value& value, pugi::xml_node node, const char* attribute)
{
    // Tested before As, so that the error can name the attribute and the element.
    if (!value.HasValue())
        Fail(std::string("attribute \"") + attribute + "\" of \"" + node.name() + "\" does not convert");
    return value.As<T>();
}

class Reader
{
public:
    Value Element(TypeHandle type, pugi::xml_node node)
    {
        // Each value read lies at least one element below the one that holds it, so within the text's
        // nesting limit this never trips; it bounds the recursion over an element tree given directly.
        if (++m_Depth > Detail::MaxXMLDepth)
            Detail::FailTooDeep();
        Value value = ElementForm(type, node);
        // An exception skips this and leaves the count raised, which does not matter because the
        // Reader is local to the call that started it.
        --m_Depth;
        return value;
    }

    // The children of `node` that carry the item type's element name, read as items of a list or set.
    Value Items(TypeHandle type, pugi::xml_node node, std::string_view name)
    {
        Value collection = Detail::XML().Containers.CreateFor(type);
        // Only a missing inner element of the path fails; with no child of the last name the
        // result is an empty collection.
        const auto [holder, last] = Resolve(node, name);
        for (pugi::xml_node child = holder.child(last.c_str()); child; child = child.next_sibling(last.c_str()))
        {
            const Value item = Element(type->Element, child);
            // An item without a value is left out, so the collection can be shorter than the row
            // of elements.
            if (!item.HasValue())
                continue;
            if (type->Kind == TypeKind::List)
                type->Append(collection.Object.get(), item);
            else
                type->Add(collection.Object.get(), item);
        }
        return collection;
    }

    // Works like Items but files each item under the value of its member named by key. dropAbsent
    // decides about an item without a value: DeserializeValue passes true to leave it out,
    // ReadMark passes false to fail.
    Value Keyed(TypeHandle type, pugi::xml_node node, std::string_view name, std::string_view key, bool dropAbsent)
    {
        Value collection = Detail::XML().Containers.CreateFor(type);
        const auto [holder, last] = Resolve(node, name);
        for (pugi::xml_node child = holder.child(last.c_str()); child; child = child.next_sibling(last.c_str()))
        {
            const Value item = Element(type->Element, child);
            if (!item.HasValue())
            {
                if (dropAbsent)
                    continue;
                Fail("a dictionary item \"" + last + "\" gives no value");
            }
            AddKeyed(type, collection, item, key);
        }
        return collection;
    }

    static void AddKeyed(TypeHandle type, const Value& collection, const Value& item, std::string_view key)
    {
        // The key member is looked up on the item's own type, where a property goes before a field
        // of the same name. If that type has no such member, the item is not added.
        const Member* keyMember = XMLSerializer::GetCachedData(item.Type).GetFieldOrProperty(key);
        if (keyMember == nullptr)
            return;
        // A false result is taken as a key that is already present and ends the read, so neither
        // item is dropped silently.
        if (!type->Insert(collection.Object.get(), keyMember->GetValue(item), item))
            Fail("the dictionary key of member \"" + std::string(key) + "\" is present twice");
    }

private:
    // The number of Element calls now under way; only Element changes it.
    int m_Depth = 0;

    Value ElementForm(TypeHandle type, pugi::xml_node node)
    {
        // Numbers for the float vectors are parsed as double and narrowed by f below.
        auto number = [&](const char* attribute) {
            return Converted<double>(XMLSerializer::Parse(Required(node, attribute), TypeOf<double>()), node,
                                     attribute);
        };
        auto integer = [&](const char* attribute) {
            return Converted<int32_t>(XMLSerializer::Parse(Required(node, attribute), TypeOf<int32_t>()), node,
                                      attribute);
        };
        auto f = [&](const char* attribute) { return static_cast<float>(number(attribute)); };
        switch (type->Kind)
        {
        case TypeKind::DateTime:
        {
            const auto date = Detail::ParseDate(Required(node, "Value"), false);
            if (!date)
                Fail("\"" + Required(node, "Value") + "\" is not a date in the form yyyy-MM-dd HH:mm:ss");
            return Value::Of(*date);
        }
        case TypeKind::Vector2:
            // Constructor arguments are evaluated in no fixed order, so when several attributes
            // are missing it is not settled which one the error names.
            return Value::Of(Stage::Vector2(f("X"), f("Y")));
        case TypeKind::Vector2Int:
            return Value::Of(Stage::Vector2Int(integer("X"), integer("Y")));
        case TypeKind::Vector3:
            return Value::Of(Stage::Vector3(f("X"), f("Y"), f("Z")));
        case TypeKind::Vector3Int:
            return Value::Of(Stage::Vector3Int(integer("X"), integer("Y"), integer("Z")));
        case TypeKind::Vector4:
            return Value::Of(Stage::Vector4(f("X"), f("Y"), f("Z"), f("W")));
        case TypeKind::Color:
        {
            const auto color = Detail::ParseColor(Required(node, "HexCode"));
            if (!color)
                Fail("\"" + Required(node, "HexCode") + "\" is not a colour");
            return Value::Of(*color);
        }
        case TypeKind::Enum:
            // Not checked here, unlike the plain scalars below. An enum without a value goes back
            // to the caller, which decides: Items skips it, ReadNode leaves the member alone,
            // DeserializeValue puts in the default.
            return XMLSerializer::Parse(Required(node, "Value"), type);
        case TypeKind::List:
        case TypeKind::Set:
            // No mark is at hand here, so the item name comes from the item type. For the same
            // reason there is no key name, and a map has to fail below.
            return Items(type, node, TypeName(type->Element));
        case TypeKind::Map:
            Fail("a dictionary is read only with a key name");
        case TypeKind::Record:
            return Object(type, node);
        default:
        {
            // Text, character, integers, floats, truth values.
            const Value value = Detail::ParseScalar(Required(node, "Value"), type, false);
            if (!value.HasValue())
                Fail("\"" + Required(node, "Value") + "\" is no " + type->Name);
            return value;
        }
        }
    }

    // Fills properties before fields, and within each list marks before nodes. A member that
    // carries both therefore ends with the node's value if that element is present and gives one.
    // A member with neither is not assigned.
    Value Object(TypeHandle type, pugi::xml_node node)
    {
        Value obj = InstanceFactory::CreateInstance(type);
        const auto& data = XMLSerializer::GetCachedData(type);
        for (const auto* list : {&data.Properties, &data.Fields})
        {
            for (const Member& m : *list)
                if (m.Mark != nullptr)
                    ReadMark(obj, node, m);
            for (const Member& m : *list)
                if (m.Node != nullptr)
                    ReadNode(obj, node, m);
        }
        return obj;
    }

    void ReadNode(const Value& obj, pugi::xml_node node, const Member& m)
    {
        const std::string name = m.Node->Name.empty() ? TypeName(m.Type) : m.Node->Name;
        const auto parts = Detail::SplitAll(name, "/");
        pugi::xml_node at = node;
        for (std::size_t i = 0; i < parts.size(); ++i)
        {
            at = at.child(std::string(parts[i]).c_str());
            if (!at)
            {
                // Only the last part may be absent: for "a/b" a missing a is an error, while a
                // missing b leaves the member as the instance had it.
                if (i + 1 < parts.size())
                    Fail("element \"" + std::string(parts[i]) + "\" of the path \"" + name + "\" is missing");
                return;
            }
        }
        const Value value = Element(m.Type, at);
        if (value.HasValue())
            m.SetValue(obj, value);
    }

    // Each piece of an inline list: an empty piece is the item type's default.
    static Value Piece(std::string_view piece, TypeHandle item, bool strict)
    {
        Value value = XMLSerializer::Parse(piece, item);
        // The strict flag is off only for InlineArray. Where neither empty text nor x converts,
        // "1,,x" gives 1 and two defaults as an array; as a list it gives 1 and a default, then
        // fails on x. An empty piece that does convert keeps its converted value. Without MakeZero
        // the default has a type but no object.
        if (!value.HasValue() && (piece.empty() || !strict))
            return Value{item, item->MakeZero ? item->MakeZero() : nullptr};
        if (!value.HasValue())
            Fail("\"" + std::string(piece) + "\" is no " + item->Name);
        return value;
    }

    // Matches parts to names by position: "1,2" with the names X and Y sets X from 1 and Y from 2.
    // With fewer parts the remaining members are not assigned, and a name the type does not have
    // is passed over.
    static void FillInline(const Value& target, std::string_view text, const std::vector<std::string>& names,
                           const std::string& separator)
    {
        const auto& data = XMLSerializer::GetCachedData(target.Type);
        const auto parts = Detail::SplitAll(text, separator);
        for (std::size_t j = 0; j < parts.size(); ++j)
        {
            if (j >= names.size())
                Fail("an inline record has more parts than names: \"" + std::string(text) + "\"");
            if (const Member* m = data.GetFieldOrProperty(names[j]))
                m->SetValue(target, XMLSerializer::Parse(parts[j], m->Type));
        }
    }

    void ReadMark(const Value& obj, pugi::xml_node node, const Member& m)
    {
        const Markup::XMLAttribute& mark = *m.Mark;
        const MarkKind kind = mark.Kind();
        if (kind == MarkKind::Attribute)
            return;
        // The last path part is an attribute here: "pos/x" reads attribute x of the child pos.
        // This kind returns before CheckMarkFits, which would accept any type for it anyway.
        if (kind == MarkKind::Field)
        {
            const auto [element, last] = Resolve(node, mark.Name.empty() ? m.Name : mark.Name);
            const pugi::xml_attribute a = element.attribute(last.c_str());
            if (!a)
                Fail("element \"" + std::string(element.name()) + "\" lacks the attribute \"" + last + "\"");
            m.SetValue(obj, XMLSerializer::Parse(a.value(), m.Type));
            return;
        }
        // Must come before the code below, which chooses between Append, Add and Insert by the
        // mark kind or the type and relies on the two agreeing.
        Detail::CheckMarkFits(m, kind);
        const bool isInline = kind != MarkKind::Array && kind != MarkKind::List && kind != MarkKind::HashSet &&
                              kind != MarkKind::Dictionary;
        // For InlineObject the member's type is itself the record to fill.
        const TypeHandle item = m.Type->IsContainer() ? m.Type->Element : m.Type;
        std::string name = mark.Name;
        // Without a name on the mark, the element name of the item type comes first. If that is
        // empty too, an inline kind uses the member's name, since it looks for an attribute, and
        // the others use the item type's name, since they look for child elements.
        if (name.empty())
            name = Detail::NodeName(item);
        if (name.empty())
            name = isInline ? m.Name : item->Name;
        if (!isInline)
        {
            m.SetValue(obj, kind == MarkKind::Dictionary ? Keyed(m.Type, node, name, mark.Key, false)
                                                         : Items(m.Type, node, name));
            return;
        }
        const auto [element, last] = Resolve(node, name);
        const pugi::xml_attribute a = element.attribute(last.c_str());
        // An absent attribute leaves the member as it was; an empty one makes the collection kinds
        // assign an empty collection.
        if (!a)
            return;
        // A view into the document's own text. The pieces split from it are views too, so the
        // attribute must stay unchanged while they are in use.
        const std::string_view text = a.value();
        switch (kind)
        {
        case MarkKind::InlineArray:
        case MarkKind::InlineList:
        case MarkKind::InlineHashSet:
        {
            Value collection = Detail::XML().Containers.CreateFor(m.Type);
            // SplitAll gives one empty piece for empty text, which would add an item; the test
            // makes empty text mean an empty collection.
            if (!text.empty())
            {
                // The separator text is a temporary that may be gone once the loop body runs. The
                // pieces refer only to the attribute text, so they stay valid.
                for (std::string_view piece : Detail::SplitAll(text, Detail::SeparatorText(mark.Separator)))
                {
                    const Value v = Piece(piece, item, kind != MarkKind::InlineArray);
                    if (m.Type->Kind == TypeKind::List)
                        m.Type->Append(collection.Object.get(), v);
                    else
                        m.Type->Add(collection.Object.get(), v);
                }
            }
            m.SetValue(obj, collection);
            break;
        }
        case MarkKind::InlineObject:
        {
            // Unlike the collection kinds, empty text assigns nothing here and the member keeps
            // its object.
            if (text.empty())
                return;
            const Value o = InstanceFactory::CreateInstance(m.Type);
            FillInline(o, text, mark.Names, Detail::SeparatorText(mark.Separator));
            m.SetValue(obj, o);
            break;
        }
        default:
        {
            // Inline lists, sets and dictionaries of records.
            Value collection = Detail::XML().Containers.CreateFor(m.Type);
            if (!text.empty())
            {
                const std::string attributes = Detail::SeparatorText(mark.AttributeSeparator);
                // Records are split first, their parts afterwards: with ';' and ',' the text
                // "1,2;3,4" gives the records "1,2" and "3,4". A closing separator counts as well,
                // so "1,2;" gives a second record read from empty text.
                for (std::string_view record : Detail::SplitAll(text, Detail::SeparatorText(mark.ObjectSeparator)))
                {
                    const Value c = InstanceFactory::CreateInstance(item);
                    FillInline(c, record, mark.Names, attributes);
                    if (kind == MarkKind::InlineObjectList)
                        m.Type->Append(collection.Object.get(), c);
                    else if (kind == MarkKind::InlineObjectHashSet)
                        m.Type->Add(collection.Object.get(), c);
                    else
                        AddKeyed(m.Type, collection, c, mark.Key);
                }
            }
            m.SetValue(obj, collection);
            break;
        }
        }
    }
};

} // namespace

// Lists, sets and maps are read from the children of xmlNode, whose own name is not looked at. A
// map takes its key name from parameters[0]; other parameters are not used.
Value XMLSerializer::DeserializeValue(TypeHandle type, const pugi::xml_node& xmlNode,
                                      const std::vector<std::string>& parameters)
{
    if (!xmlNode)
        Fail("there is no element to read");
    Reader reader;
    switch (type->Kind)
    {
    case TypeKind::List:
    case TypeKind::Set:
        return reader.Items(type, xmlNode, TypeName(type->Element));
    case TypeKind::Map:
        if (parameters.empty())
            Fail("a dictionary is read only with a key name");
        return reader.Keyed(type, xmlNode, TypeName(type->Element), parameters[0], true);
    default:
    {
        const Value value = reader.Element(type, xmlNode);
        // A result without a value becomes the type's default, or a typed value with no object
        // when the type has no MakeZero.
        return value.HasValue() ? value : Value{type, type->MakeZero ? type->MakeZero() : nullptr};
    }
    }
}

XMLSerializer::Document XMLSerializer::ParseDocument(std::string_view xmlCode)
{
    auto document = std::make_unique<pugi::xml_document>();
    // load_buffer copies the text, so xmlCode need not outlive the call. parse_doctype is needed
    // because the default options drop a document type without leaving a node, and CheckTree would
    // then have nothing to refuse.
    const pugi::xml_parse_result result = document->load_buffer(
        xmlCode.data(), xmlCode.size(), pugi::parse_default | pugi::parse_doctype, pugi::encoding_utf8);
    if (!result)
        Fail(std::string("the text is not well-formed XML: ") + result.description() + " at offset " +
             std::to_string(result.offset));
    // No document type (and so no entity of its own), and no deeper nesting than the reader follows.
    Detail::CheckTree(*document, 0);
    if (!document->document_element())
        Fail("the text holds no element");
    // A pugi::xml_node is only a handle into this document, so the caller must keep the document
    // for as long as nodes are read.
    return document;
}

// Goes straight to Element, so a map fails for want of a key name, and a result without a value is
// returned as it is, with no default put in.
Value XMLSerializer::ParseAttribute(TypeHandle type, const pugi::xml_node& node)
{
    Reader reader;
    return reader.Element(type, node);
}

// The result is not tested here: Converted and Piece check it for a value and word their own
// errors.
Value XMLSerializer::Parse(std::string_view input, TypeHandle type)
{
    return Detail::ParseScalar(input, type, true);
}

} // namespace Brannock::Tools
