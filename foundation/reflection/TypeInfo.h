#pragma once

#include "foundation/reflection/DateTime.h"
#include "foundation/reflection/EnumInfo.h"
#include "foundation/reflection/Member.h"
#include "foundation/reflection/ValueKind.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_map>
#include <vector>

namespace Brannock::Engine::Reflection
{

struct RecordInfo;

using ElementVisitor = void (*)(void* context, const void* key, const void* element);

// Type-erased description of one value type. Values are reached through `void*` addresses of the value as stored
// (for example a std::optional<std::string> member). A nullable value (std::optional, std::shared_ptr) may hold
// nothing; its inner object is the string, container or record it holds. For other values the inner object is
// the value itself.
struct TypeInfo
{
    ValueKind Kind{};
    bool Nullable = false;
    const EnumInfo* Enum = nullptr;          // Kind == Enum
    const RecordInfo& (*Record)() = nullptr; // Kind == Record
    const TypeInfo* Key = nullptr;           // Kind == Map
    const TypeInfo* Element = nullptr;       // List and Set elements, Map values

    bool (*HasValue)(const void* value) = nullptr;
    void (*Reset)(void* value) = nullptr;                       // to null, or to the type's default when not nullable
    void* (*Emplace)(void* value) = nullptr;                    // gives the inner object, making an empty one when null
    const void* (*Inner)(const void* value) = nullptr;          // the inner object, or nullptr when null
    void (*Assign)(void* target, const void* source) = nullptr; // plain copy (shared records stay shared)

    // Bool, the integer kinds and Enum as int64; Float and Double as double.
    int64_t (*GetInteger)(const void* value) = nullptr;
    void (*SetInteger)(void* value, int64_t number) = nullptr;
    double (*GetReal)(const void* value) = nullptr;
    void (*SetReal)(void* value, double number) = nullptr;

    // Containers, on the inner object. A list of fixed length (std::array) has FixedSize elements: Clear
    // resets each to its default, Append is null, and its elements are written through At.
    std::size_t FixedSize = 0;
    std::size_t (*Size)(const void* inner) = nullptr;
    void (*Clear)(void* inner) = nullptr;
    // Lists and sets: key is nullptr. Maps: key and value of each entry, in key order.
    void (*ForEach)(const void* inner, ElementVisitor visitor, void* context) = nullptr;
    void* (*Append)(void* inner) = nullptr;                  // List: a new default element at the end
    void* (*At)(void* inner, std::size_t index) = nullptr;   // List: the element at index (below Size)
    void (*Add)(void* inner, const void* element) = nullptr; // Set: inserts a copy of the element
    void* (*Insert)(void* inner, const void* key) = nullptr; // Map: the value for key, made default when absent

    // The integer kinds and Enum (not Bool).
    bool IsInteger() const { return (Kind >= ValueKind::Int8 && Kind <= ValueKind::UInt64) || Kind == ValueKind::Enum; }
    bool IsReal() const { return Kind == ValueKind::Float || Kind == ValueKind::Double; }

    // Calls f(key, element) (both const void*) for each element of a present container.
    template <class F> void Visit(const void* inner, F&& f) const
    {
        ForEach(
            inner,
            [](void* context, const void* key, const void* element) { (*static_cast<F*>(context))(key, element); }, &f);
    }
};

struct MemberInfo
{
    std::string_view Name;
    uint32_t Tag = 0;
    const TypeInfo* Type = nullptr;
    void* (*Address)(void* owner) = nullptr;
    const void* (*ConstAddress)(const void* owner) = nullptr;
};

// The described members of one record type, in declaration order.
struct RecordInfo
{
    std::string_view Name;
    std::span<const MemberInfo> Members;
    std::shared_ptr<void> (*Create)() = nullptr; // a new default record

    const MemberInfo* Find(std::string_view name) const
    {
        for (const MemberInfo& member : Members)
        {
            if (member.Name == name)
            {
                return &member;
            }
        }
        return nullptr;
    }

    const MemberInfo* FindByTag(uint32_t tag) const
    {
        for (const MemberInfo& member : Members)
        {
            if (member.Tag == tag)
            {
                return &member;
            }
        }
        return nullptr;
    }
};

template <class V> const TypeInfo& TypeInfoOf();

template <DescribedRecord T> const RecordInfo& RecordInfoOf();

namespace Detail
{

template <class V> struct Nullable
{
    static constexpr bool IsNullable = false;
    using Inner = V;
    static bool HasValue(const V&) { return true; }
    static void Reset(V& value) { value = V{}; }
    static Inner& Emplace(V& value) { return value; }
    static const Inner* Get(const V& value) { return &value; }
};

template <class X> struct Nullable<std::optional<X>>
{
    static constexpr bool IsNullable = true;
    using Inner = X;
    static bool HasValue(const std::optional<X>& value) { return value.has_value(); }
    static void Reset(std::optional<X>& value) { value.reset(); }
    static Inner& Emplace(std::optional<X>& value)
    {
        if (!value)
        {
            // From a temporary: clang takes a nested record with member initializers for not
            // default-constructible while its enclosing record is open, and the naming check parses with clang.
            value.emplace(X{});
        }
        return *value;
    }
    static const Inner* Get(const std::optional<X>& value) { return value ? &*value : nullptr; }
};

template <class X> struct Nullable<std::shared_ptr<X>>
{
    static constexpr bool IsNullable = true;
    using Inner = X;
    static bool HasValue(const std::shared_ptr<X>& value) { return value != nullptr; }
    static void Reset(std::shared_ptr<X>& value) { value.reset(); }
    static Inner& Emplace(std::shared_ptr<X>& value)
    {
        if (!value)
        {
            value = std::make_shared<X>();
        }
        return *value;
    }
    static const Inner* Get(const std::shared_ptr<X>& value) { return value.get(); }
};

template <class T> struct Container
{
    static constexpr bool IsContainer = false;
};

template <class E> struct Container<std::vector<E>>
{
    static constexpr bool IsContainer = !std::is_same_v<E, uint8_t>;
    static constexpr ValueKind Kind = ValueKind::List;
    using Key = void;
    using Element = E;
};

template <class E, std::size_t N> struct Container<std::array<E, N>>
{
    static constexpr bool IsContainer = true;
    static constexpr ValueKind Kind = ValueKind::List;
    static constexpr std::size_t FixedSize = N;
    using Key = void;
    using Element = E;
};

template <class E> struct Container<std::set<E>>
{
    static constexpr bool IsContainer = true;
    static constexpr ValueKind Kind = ValueKind::Set;
    using Key = void;
    using Element = E;
};

template <class K, class E> struct Container<std::map<K, E>>
{
    static constexpr bool IsContainer = true;
    static constexpr ValueKind Kind = ValueKind::Map;
    using Key = K;
    using Element = E;
};

template <class T> constexpr bool IsScalar = std::is_arithmetic_v<T> || std::is_enum_v<T>;

template <class V> TypeInfo MakeTypeInfo()
{
    using N = Nullable<V>;
    using I = typename N::Inner;
    TypeInfo info;
    info.Kind = KindOf<V>();
    info.Nullable = N::IsNullable;
    info.HasValue = [](const void* value) { return N::HasValue(*static_cast<const V*>(value)); };
    info.Reset = [](void* value) { N::Reset(*static_cast<V*>(value)); };
    info.Emplace = [](void* value) -> void* { return &N::Emplace(*static_cast<V*>(value)); };
    info.Inner = [](const void* value) -> const void* { return N::Get(*static_cast<const V*>(value)); };
    info.Assign = [](void* target, const void* source) { *static_cast<V*>(target) = *static_cast<const V*>(source); };

    if constexpr (IsScalar<I> && !N::IsNullable)
    {
        if constexpr (std::is_enum_v<I>)
        {
            if constexpr (DescribedEnum<I>)
            {
                info.Enum = &EnumInfoOf<I>();
            }
        }
        if constexpr (std::is_floating_point_v<I>)
        {
            info.GetReal = [](const void* value) { return static_cast<double>(*static_cast<const I*>(value)); };
            info.SetReal = [](void* value, double number) { *static_cast<I*>(value) = static_cast<I>(number); };
        }
        else
        {
            info.GetInteger = [](const void* value) { return static_cast<int64_t>(*static_cast<const I*>(value)); };
            info.SetInteger = [](void* value, int64_t number) { *static_cast<I*>(value) = static_cast<I>(number); };
        }
    }
    else if constexpr (std::is_same_v<I, std::string>)
    {
        info.Kind = ValueKind::String;
    }
    else if constexpr (std::is_same_v<I, std::vector<uint8_t>>)
    {
        info.Kind = ValueKind::Bytes;
    }
    else if constexpr (std::is_same_v<I, Utilities::DateTime>)
    {
        info.Kind = ValueKind::DateTime;
    }
    else if constexpr (DescribedRecord<I>)
    {
        info.Kind = ValueKind::Record;
        info.Record = &RecordInfoOf<I>;
    }
    else if constexpr (Container<I>::IsContainer)
    {
        using C = Container<I>;
        using E = typename C::Element;
        info.Kind = C::Kind;
        info.Element = &TypeInfoOf<E>();
        info.Size = [](const void* inner) { return static_cast<const I*>(inner)->size(); };
        if constexpr (requires { C::FixedSize; })
        {
            info.FixedSize = C::FixedSize;
            info.Clear = [](void* inner) { static_cast<I*>(inner)->fill(E{}); };
        }
        else
        {
            info.Clear = [](void* inner) { static_cast<I*>(inner)->clear(); };
        }
        if constexpr (C::Kind == ValueKind::Map)
        {
            using K = typename C::Key;
            info.Key = &TypeInfoOf<K>();
            info.ForEach = [](const void* inner, ElementVisitor visitor, void* context)
            {
                for (const auto& [key, element] : *static_cast<const I*>(inner))
                {
                    visitor(context, &key, &element);
                }
            };
            info.Insert = [](void* inner, const void* key) -> void*
            { return &(*static_cast<I*>(inner))[*static_cast<const K*>(key)]; };
        }
        else
        {
            info.ForEach = [](const void* inner, ElementVisitor visitor, void* context)
            {
                for (const auto& element : *static_cast<const I*>(inner))
                {
                    visitor(context, nullptr, &element);
                }
            };
            if constexpr (C::Kind == ValueKind::List)
            {
                info.At = [](void* inner, std::size_t index) -> void* { return &(*static_cast<I*>(inner))[index]; };
                if constexpr (!requires { C::FixedSize; })
                {
                    info.Append = [](void* inner) -> void* { return &static_cast<I*>(inner)->emplace_back(); };
                }
            }
            else
            {
                info.Add = [](void* inner, const void* element)
                { static_cast<I*>(inner)->insert(*static_cast<const E*>(element)); };
            }
        }
    }
    else
    {
        static_assert(sizeof(V) == 0, "this member type has no description");
    }
    return info;
}

template <class M> MemberInfo MakeMemberInfo(const M& member)
{
    using Owner = typename M::Owner;
    using Value = typename M::Value;
    return MemberInfo{member.Name, member.Tag, &TypeInfoOf<Value>(),
                      [](void* owner) -> void* { return &M::Get(*static_cast<Owner*>(owner)); },
                      [](const void* owner) -> const void* { return &M::Get(*static_cast<const Owner*>(owner)); }};
}

template <DescribedRecord T> struct RecordInfoHolder
{
    std::vector<MemberInfo> Members;
    RecordInfo Info;

    RecordInfoHolder()
    {
        Members.reserve(MemberCount<T>);
        ForEachMember<T>([&](const auto& member) { Members.push_back(MakeMemberInfo(member)); });
        Info.Name = RecordTraits<T>::Name;
        Info.Members = Members;
        Info.Create = []() -> std::shared_ptr<void> { return std::make_shared<T>(); };
    }
};

} // namespace Detail

template <class V> const TypeInfo& TypeInfoOf()
{
    static const TypeInfo s_Info = Detail::MakeTypeInfo<V>();
    return s_Info;
}

template <DescribedRecord T> const RecordInfo& RecordInfoOf()
{
    static const Detail::RecordInfoHolder<T> s_Holder;
    return s_Holder.Info;
}

} // namespace Brannock::Engine::Reflection
