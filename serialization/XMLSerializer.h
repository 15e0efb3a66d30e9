#pragma once

#include "serialization/TypeHandle.h"
#include "serialization/XMLMarkup.h"
#include "serialization/detail/Entry.h"

#include <pugixml.hpp>

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Brannock::Tools
{

// Maps objects to and from XML element trees by the marks on their members. The type cache and the container
// memos are plain maps: use it from one thread at a time.
class XMLSerializer
{
public:
    using XMLNode = Markup::XMLNode;
    using XMLAttribute = Markup::XMLAttribute;
    using XMLField = Markup::XMLField;
    using XMLInlineArray = Markup::XMLInlineArray;
    using XMLInlineList = Markup::XMLInlineList;
    using XMLInlineHashSet = Markup::XMLInlineHashSet;
    using XMLArray = Markup::XMLArray;
    using XMLList = Markup::XMLList;
    using XMLHashSet = Markup::XMLHashSet;
    using XMLDictionary = Markup::XMLDictionary;
    using XMLInlineObject = Markup::XMLInlineObject;
    using XMLInlineObjectHashSet = Markup::XMLInlineObjectHashSet;
    using XMLInlineObjectList = Markup::XMLInlineObjectList;
    using XMLInlineObjectDictionary = Markup::XMLInlineObjectDictionary;
    using Document = std::unique_ptr<pugi::xml_document>;

    // One public instance member of a cached type.
    struct CachedMemberInfo
    {
        std::string Name;
        const XMLAttribute* Mark = nullptr;
        const XMLNode* Node = nullptr;
        const MemberDesc* Member = nullptr;
        TypeHandle Type = nullptr;

        Value GetValue(const Value& target) const;
        // An absent value gives the member its type's default (or nothing when it may hold nothing).
        void SetValue(const Value& target, const Value& value) const;
    };
    using CachedPropertyInfo = CachedMemberInfo;
    using CachedFieldInfo = CachedMemberInfo;

    struct CachedTypeData
    {
        TypeHandle Type = nullptr;
        TypeHandle TypeInfo = nullptr;
        std::vector<CachedPropertyInfo> Properties;
        std::vector<CachedFieldInfo> Fields;
        std::vector<TypeHandle> GenericTypes;    // item type; key type then value type
        const XMLAttribute* Attribute = nullptr; // marks attach to members only
        const XMLNode* Node = nullptr;
        bool IsGenericType = false;
        std::optional<TypeKind> GenericTypeDefinition; // List, Set or Map
        bool IsArray = false;                          // std::vector follows the list's rules
        TypeHandle ArrayType = nullptr;
        bool IsEnum = false;

        const CachedPropertyInfo* GetProperty(std::string_view name) const;
        const CachedFieldInfo* GetField(std::string_view name) const;
        // The property of that name, else the field.
        const CachedMemberInfo* GetFieldOrProperty(std::string_view name) const;
    };

    static const CachedTypeData& GetCachedData(TypeHandle type);
    // Empty collections of a described collection type, found by element type (or key and value types).
    static Value CreateList(TypeHandle itemType);
    static Value CreateHashSet(TypeHandle itemType);
    static Value CreateDictionary(TypeHandle keyType, TypeHandle valueType);
    static void ClearCache();
    // How many types are cached (tests).
    static std::size_t CachedTypeCount();

    // Writing: follows T, the declared type.
    template <class T> static Document ToXML(const T& obj, std::string_view rootNodeName)
    {
        return ConvertToXML(TypeOf<Detail::InnerOf<T>>(), Detail::View(obj), rootNodeName);
    }
    template <class T>
    static Document ToXML(const T& obj, std::string_view rootNodeName, std::optional<SerializationError>& ex)
    {
        Document tree;
        ex = Detail::Capture([&] { tree = ToXML<T>(obj, rootNodeName); });
        return ex ? nullptr : std::move(tree);
    }
    template <class T> static bool TryConvertToXML(const T& obj, std::string_view rootNodeName, Document& xmlNode)
    {
        std::optional<SerializationError> ex;
        xmlNode = ToXML<T>(obj, rootNodeName, ex);
        return !ex;
    }
    template <class T> static std::string ToXMLString(const T& obj, std::string_view rootNodeName)
    {
        return ToXMLString(ToXML<T>(obj, rootNodeName)->document_element());
    }
    template <class T>
    static std::optional<std::string> ToXMLString(const T& obj, std::string_view rootNodeName,
                                                  std::optional<SerializationError>& ex)
    {
        std::optional<std::string> text;
        ex = Detail::Capture([&] { text = ToXMLString<T>(obj, rootNodeName); });
        return ex ? std::nullopt : text;
    }
    template <class T>
    static bool TryConvertToXML(const T& obj, std::string_view rootNodeName, std::optional<std::string>& xmlCode)
    {
        std::optional<SerializationError> ex;
        xmlCode = ToXMLString<T>(obj, rootNodeName, ex);
        return !ex;
    }

    // Reading: T's default on failure in the `ex` and Try forms.
    template <class T> static T Deserialize(const pugi::xml_node& xmlNode)
    {
        return Detail::Extract<T>(DeserializeValue(TypeOf<Detail::InnerOf<T>>(), xmlNode, {}));
    }
    template <class T> static T Deserialize(std::string_view xmlCode)
    {
        const Document document = ParseDocument(xmlCode);
        return Deserialize<T>(document->document_element());
    }
    template <class T, class Source> static T Deserialize(const Source& source, std::optional<SerializationError>& ex)
    {
        T result{};
        ex = Detail::Capture([&] { result = Deserialize<T>(source); });
        if (ex)
            result = T{};
        return result;
    }
    template <class T, class Source> static bool TryDeserialize(const Source& source, T& result)
    {
        std::optional<SerializationError> ex;
        result = Deserialize<T>(source, ex);
        return !ex;
    }

    // A dictionary keyed by the member `keyName` of each value.
    template <class K, class V>
    static std::map<K, V> Deserialize(const pugi::xml_node& xmlNode, std::string_view keyName)
    {
        return Detail::Extract<std::map<K, V>>(
            DeserializeValue(TypeOf<std::map<K, V>>(), xmlNode, {std::string(keyName)}));
    }
    template <class K, class V> static std::map<K, V> Deserialize(std::string_view xmlCode, std::string_view keyName)
    {
        const Document document = ParseDocument(xmlCode);
        return Deserialize<K, V>(document->document_element(), keyName);
    }
    template <class K, class V, class Source>
    static std::optional<std::map<K, V>> Deserialize(const Source& source, std::string_view keyName,
                                                     std::optional<SerializationError>& ex)
    {
        std::optional<std::map<K, V>> result;
        ex = Detail::Capture([&] { result = Deserialize<K, V>(source, keyName); });
        return ex ? std::nullopt : result;
    }
    template <class K, class V, class Source>
    static bool TryDeserialize(const Source& source, std::string_view keyName, std::optional<std::map<K, V>>& result)
    {
        std::optional<SerializationError> ex;
        result = Deserialize<K, V>(source, keyName, ex);
        return !ex;
    }

    // The dynamic forms.
    static Document ConvertToXML(TypeHandle type, const Value& obj, std::string_view rootNodeName);
    static std::string ToXMLString(const pugi::xml_node& xmlNode);
    static Value DeserializeValue(TypeHandle type, const pugi::xml_node& xmlNode,
                                  const std::vector<std::string>& parameters);
    // Well-formed XML without a document type declaration and not nested deeper than the reader goes.
    static Document ParseDocument(std::string_view xmlCode);
    // The element form of a value; absent when an enumeration's "Value" names no member.
    static Value ParseAttribute(TypeHandle type, const pugi::xml_node& node);
    // The attribute form; absent when the text does not convert.
    static Value Parse(std::string_view input, TypeHandle type);
};

} // namespace Brannock::Tools
