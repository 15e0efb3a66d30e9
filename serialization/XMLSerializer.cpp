/*
 * Builds and caches a description of each type it is asked about and supplies the text and tree
 * checks that the reader uses. GetCachedData is the centre: it turns a TypeHandle into lists of
 * properties and fields with their marks and accessors, and the reader finds members in those
 * lists and goes through GetValue and SetValue. The descriptions and the container factory share
 * one XMLState, reached through Detail::XML(), and ClearCache empties both.
 */
#include "serialization/XMLSerializer.h"

#include "foundation/runtime/ClientState.h"
#include "serialization/detail/Texts.h"
#include "serialization/detail/XMLState.h"

#include <cctype>
#include <string>
#include <utility>
#include <vector>

namespace Brannock::Tools
{

namespace Detail
{

XMLState& XML()
{
    return Engine::Utilities::ClientState::Store<XMLState>();
}

// Empty text means that the type names no element; the caller then picks its own fallback.
std::string NodeName(TypeHandle type)
{
    return type->Node && !type->Node->Name.empty() ? type->Node->Name : std::string();
}

// Gives at least one part and keeps empty ones: "a,,b" gives a, an empty part and b, and empty
// text gives one empty part. The parts are views into text and last only as long as it does. The
// separator must not be empty, because the search would then match at start each time and never
// move on.
std::vector<std::string_view> SplitAll(std::string_view text, std::string_view separator)
{
    std::vector<std::string_view> parts;
    std::size_t start = 0;
    for (std::size_t at = text.find(separator); at != std::string_view::npos; at = text.find(separator, start))
    {
        parts.push_back(text.substr(start, at - start));
        start = at + separator.size();
    }
    parts.push_back(text.substr(start));
    return parts;
}

std::string SeparatorText(char16_t separator)
{
    const auto text = EncodeChar(separator);
    if (!text)
    {
        throw SerializationError("a separator is a surrogate half");
    }
    return *text;
}

bool IsXMLName(std::string_view name)
{
    if (name.empty())
    {
        return false;
    }
    for (std::size_t i = 0; i < name.size(); ++i)
    {
        // Unsigned, because std::isalpha is undefined for negative values and the 0x80 test needs
        // the plain byte.
        const auto c = static_cast<unsigned char>(name[i]);
        // Bytes from 0x80 up pass in any position, so non-ASCII characters are accepted without
        // being decoded. "n2" passes, while "2n" fails on its first byte.
        const bool start = std::isalpha(c) || c == '_' || c == ':' || c >= 0x80;
        const bool rest = start || std::isdigit(c) || c == '-' || c == '.';
        if (!(i == 0 ? start : rest))
        {
            return false;
        }
    }
    return true;
}

void FailTooDeep()
{
    throw SerializationError("the XML nests deeper than " + std::to_string(MaxXMLDepth) + " levels");
}

// Keeps its own stack instead of recursing, so a deep tree cannot use up the call stack before the
// limit is tested. Text nodes count as a level just as elements do, and a node at exactly
// MaxXMLDepth still passes.
void CheckTree(const pugi::xml_node& top, int depth)
{
    std::vector<std::pair<pugi::xml_node, int>> open{{top, depth}};
    while (!open.empty())
    {
        // This must be a copy, because pop_back destroys the entry on the next line.
        const auto [node, level] = open.back();
        open.pop_back();
        if (node.type() == pugi::node_doctype)
        {
            throw SerializationError("a document type declaration is refused");
        }
        if (level > MaxXMLDepth)
        {
            FailTooDeep();
        }
        for (pugi::xml_node child = node.first_child(); child; child = child.next_sibling())
        {
            open.emplace_back(child, level + 1);
        }
    }
}

void CheckMarkFits(const XMLSerializer::CachedMemberInfo& member, Markup::MarkKind kind)
{
    using Markup::MarkKind;
    const TypeKind t = member.Type->Kind;
    bool fits = true;
    switch (kind)
    {
    case MarkKind::InlineArray:
    case MarkKind::InlineList:
    case MarkKind::InlineObjectList:
    case MarkKind::Array:
    case MarkKind::List:
        // Array marks need a List type just as list marks do.
        fits = t == TypeKind::List;
        break;
    case MarkKind::InlineHashSet:
    case MarkKind::InlineObjectHashSet:
    case MarkKind::HashSet:
        fits = t == TypeKind::Set;
        break;
    case MarkKind::Dictionary:
    case MarkKind::InlineObjectDictionary:
        fits = t == TypeKind::Map;
        break;
    case MarkKind::InlineObject:
        fits = t == TypeKind::Record;
        break;
    // Attribute and Field end here and fit any type.
    default:
        break;
    }
    if (!fits)
    {
        throw SerializationError("the mark on " + member.Name + " does not fit its type " + member.Type->Name);
    }
}

} // namespace Detail

Value XMLSerializer::CachedMemberInfo::GetValue(const Value& target) const
{
    if (!Member->Get)
    {
        throw SerializationError("property " + Name + " cannot be read");
    }
    return Member->Get(target.Object);
}

// The caller must pass an object of the type this member was described for; the type is not
// compared here.
void XMLSerializer::CachedMemberInfo::SetValue(const Value& target, const Value& value) const
{
    if (!Member->Set)
    {
        throw SerializationError("property " + Name + " cannot be assigned");
    }
    Member->Set(target.Object.get(), value);
}

const XMLSerializer::CachedPropertyInfo* XMLSerializer::CachedTypeData::GetProperty(std::string_view name) const
{
    for (const CachedPropertyInfo& p : Properties)
    {
        if (p.Name == name)
        {
            return &p;
        }
    }
    return nullptr;
}

const XMLSerializer::CachedFieldInfo* XMLSerializer::CachedTypeData::GetField(std::string_view name) const
{
    for (const CachedFieldInfo& f : Fields)
    {
        if (f.Name == name)
        {
            return &f;
        }
    }
    return nullptr;
}

// A property wins over a field of the same name, the reverse of the lookup by name in
// ValueModifier.
const XMLSerializer::CachedMemberInfo* XMLSerializer::CachedTypeData::GetFieldOrProperty(std::string_view name) const
{
    const CachedPropertyInfo* property = GetProperty(name);
    return property ? property : GetField(name);
}

// The entry is held by pointer, so the reference stays valid while further types are added. The
// reader relies on this: it loops over one type's lists while nested elements bring in others.
const XMLSerializer::CachedTypeData& XMLSerializer::GetCachedData(TypeHandle type)
{
    auto& cache = Detail::XML().CachedTypes;
    if (const auto found = cache.find(type); found != cache.end())
    {
        return *found->second;
    }
    // Built whole before it is stored: member types are only named here, so a type that contains itself
    // needs no entry of its own while it is being described.
    auto data = std::make_unique<CachedTypeData>();
    data->Type = type;
    data->TypeInfo = type;
    data->Node = type->Node ? &*type->Node : nullptr;
    data->IsEnum = type->Kind == TypeKind::Enum;
    if (type->IsContainer())
    {
        data->IsGenericType = true;
        data->GenericTypeDefinition = type->Kind;
        if (type->Kind == TypeKind::Map)
        {
            data->GenericTypes = {type->Key, type->Element};
        }
        else
        {
            data->GenericTypes = {type->Element};
        }
    }
    if (const RecordMembers* members = type->RecordMembersOrNull())
    {
        auto describe = [](const MemberDesc& m) {
            // The mark, node and member pointers lead into the type's own description, which must
            // outlive the cache entry.
            return CachedMemberInfo{m.Name, m.Mark.get(), m.Node ? &*m.Node : nullptr, &m, m.Type};
        };
        // A later member of the same name replaces the earlier one in place.
        auto put = [&](std::vector<CachedMemberInfo>& list, const MemberDesc& m)
        {
            for (CachedMemberInfo& existing : list)
            {
                if (existing.Name == m.Name)
                {
                    existing = describe(m);
                    return;
                }
            }
            list.push_back(describe(m));
        };
        // Properties and fields go into separate lists, so a property and a field of the same name
        // both stay.
        for (const MemberDesc& m : members->Properties)
        {
            put(data->Properties, m);
        }
        for (const MemberDesc& m : members->Fields)
        {
            put(data->Fields, m);
        }
    }
    return *cache.emplace(type, std::move(data)).first->second;
}

Value XMLSerializer::CreateList(TypeHandle itemType)
{
    return Detail::XML().Containers.CreateList(itemType);
}

Value XMLSerializer::CreateHashSet(TypeHandle itemType)
{
    return Detail::XML().Containers.CreateHashSet(itemType);
}

Value XMLSerializer::CreateDictionary(TypeHandle keyType, TypeHandle valueType)
{
    return Detail::XML().Containers.CreateDictionary(keyType, valueType);
}

// References obtained from GetCachedData become invalid here, so this must not run while a read is
// under way.
void XMLSerializer::ClearCache()
{
    auto& state = Detail::XML();
    state.Containers.Clear();
    state.CachedTypes.clear();
}

// Counts the type descriptions only, not what the container factory holds.
std::size_t XMLSerializer::CachedTypeCount()
{
    return Detail::XML().CachedTypes.size();
}

} // namespace Brannock::Tools
