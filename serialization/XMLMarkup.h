/*
 * Describes how a type or member maps to XML, as small records that only carry names and
 * separators. The marks share the base XMLAttribute: their constructors fill the base fields that
 * the kind uses, and Kind() tells the reader which of them to look at, so code holding a base
 * reference needs no cast. The templates in Detail fix the kind at compile time and supply the
 * constructors that most final records inherit. XMLNode and Ignored stand apart from that family.
 */
#pragma once

#include <string>
#include <utility>
#include <vector>

// The declarative mark-up of the serialization tools. The records are reached as XMLSerializer::XMLNode,
// XMLSerializer::XMLField, ... and BinarySerializer::Ignored; they live here so that type descriptions can carry
// them without depending on the serializers.
namespace Brannock::Tools::Markup
{

// Names the element of a type (on the type) or of a member (one child element holding the value).
struct XMLNode
{
    // The reader splits this at slashes, so "a/b" on a member means element b inside element a.
    // When it is empty on a member, the element name of the member's type is used, and failing
    // that the type's name.
    std::string Name;

    XMLNode() = default;
    explicit XMLNode(std::string name) : Name(std::move(name)) {}
};

// The exact kind of a mark: the reader and the writer dispatch on it.
enum class MarkKind
{
    // The reader skips a member with this kind.
    Attribute,
    // Held in one XML attribute and converted as a whole; a missing attribute is an error, while
    // the inline kinds accept its absence.
    Field,
    // Differs from InlineList in one point: a piece that does not convert becomes the item type's
    // default instead of an error.
    InlineArray,
    InlineList,
    InlineHashSet,
    // This kind and the next three take one child element per item.
    Array,
    List,
    HashSet,
    Dictionary,
    InlineObject,
    InlineObjectHashSet,
    InlineObjectList,
    InlineObjectDictionary,
};

// The mark family's base: carried, maps nothing by itself.
struct XMLAttribute
{
    std::string Name;
    // Splits the items of an inline collection, or the parts of a single inline record.
    char16_t Separator = u',';
    // Splits record from record; AttributeSeparator then splits the parts of each. With the
    // defaults, "1,2;3,4" is two records of two parts.
    char16_t ObjectSeparator = u';';
    char16_t AttributeSeparator = u',';
    // Names the member of an item whose value becomes the dictionary key.
    std::string Key;
    // Member names by position: part 0 goes to Names[0], and having more parts than names is an
    // error.
    std::vector<std::string> Names;

    XMLAttribute() = default;
    explicit XMLAttribute(std::string name) : Name(std::move(name)) {}
    virtual ~XMLAttribute() = default;
    virtual MarkKind Kind() const { return MarkKind::Attribute; }
};

namespace Detail
{
template <MarkKind K> struct NamedMark : XMLAttribute
{
    NamedMark() = default;
    explicit NamedMark(std::string name) : XMLAttribute(std::move(name)) {}
    MarkKind Kind() const override { return K; }
};

// There is no default constructor, so a separator must be given. A lone argument is the separator
// and leaves Name empty.
template <MarkKind K> struct SeparatedMark : XMLAttribute
{
    SeparatedMark(std::string name, char16_t separator) : XMLAttribute(std::move(name)) { Separator = separator; }
    explicit SeparatedMark(char16_t separator) { Separator = separator; }
    MarkKind Kind() const override { return K; }
};

template <MarkKind K> struct InlineObjectsMark : XMLAttribute
{
    InlineObjectsMark(std::string name, char16_t objectSeparator, char16_t attributeSeparator,
                      std::vector<std::string> names)
        : XMLAttribute(std::move(name))
    {
        ObjectSeparator = objectSeparator;
        AttributeSeparator = attributeSeparator;
        Names = std::move(names);
    }
    InlineObjectsMark(char16_t objectSeparator, char16_t attributeSeparator, std::vector<std::string> names)
        : InlineObjectsMark(std::string(), objectSeparator, attributeSeparator, std::move(names))
    {
    }
    MarkKind Kind() const override { return K; }
};
} // namespace Detail

struct XMLField final : Detail::NamedMark<MarkKind::Field>
{
    using NamedMark::NamedMark;
};
struct XMLArray final : Detail::NamedMark<MarkKind::Array>
{
    using NamedMark::NamedMark;
};
struct XMLList final : Detail::NamedMark<MarkKind::List>
{
    using NamedMark::NamedMark;
};
struct XMLHashSet final : Detail::NamedMark<MarkKind::HashSet>
{
    using NamedMark::NamedMark;
};
struct XMLInlineArray final : Detail::SeparatedMark<MarkKind::InlineArray>
{
    using SeparatedMark::SeparatedMark;
};
struct XMLInlineList final : Detail::SeparatedMark<MarkKind::InlineList>
{
    using SeparatedMark::SeparatedMark;
};
struct XMLInlineHashSet final : Detail::SeparatedMark<MarkKind::InlineHashSet>
{
    using SeparatedMark::SeparatedMark;
};

struct XMLDictionary final : XMLAttribute
{
    XMLDictionary(std::string name, std::string key) : XMLAttribute(std::move(name)) { Key = std::move(key); }
    // A lone string is the key, not the name: XMLDictionary("Id") sets Key to Id and leaves Name
    // empty, so the reader takes the name from the item type.
    explicit XMLDictionary(std::string key) : XMLDictionary(std::string(), std::move(key)) {}
    MarkKind Kind() const override { return MarkKind::Dictionary; }
};

// Splits the parts of its one record by Separator, not by AttributeSeparator as the marks for
// several records do.
struct XMLInlineObject final : XMLAttribute
{
    XMLInlineObject(std::string name, char16_t separator, std::vector<std::string> names)
        : XMLAttribute(std::move(name))
    {
        Separator = separator;
        Names = std::move(names);
    }
    XMLInlineObject(char16_t separator, std::vector<std::string> names)
        : XMLInlineObject(std::string(), separator, std::move(names))
    {
    }
    MarkKind Kind() const override { return MarkKind::InlineObject; }
};

struct XMLInlineObjectHashSet final : Detail::InlineObjectsMark<MarkKind::InlineObjectHashSet>
{
    using InlineObjectsMark::InlineObjectsMark;
};
struct XMLInlineObjectList final : Detail::InlineObjectsMark<MarkKind::InlineObjectList>
{
    using InlineObjectsMark::InlineObjectsMark;
};

struct XMLInlineObjectDictionary final : XMLAttribute
{
    XMLInlineObjectDictionary(std::string name, std::string key, char16_t objectSeparator, char16_t attributeSeparator,
                              std::vector<std::string> names)
        : XMLAttribute(std::move(name))
    {
        Key = std::move(key);
        ObjectSeparator = objectSeparator;
        AttributeSeparator = attributeSeparator;
        Names = std::move(names);
    }
    // As with XMLDictionary, the single string here is the key and Name stays empty.
    XMLInlineObjectDictionary(std::string key, char16_t objectSeparator, char16_t attributeSeparator,
                              std::vector<std::string> names)
        : XMLInlineObjectDictionary(std::string(), std::move(key), objectSeparator, attributeSeparator,
                                    std::move(names))
    {
    }
    MarkKind Kind() const override { return MarkKind::InlineObjectDictionary; }
};

// Leaves a member out of the binary form.
struct Ignored
{
};

} // namespace Brannock::Tools::Markup
