#pragma once

#include "foundation/reflection/DateTime.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <type_traits>
#include <vector>

namespace Brannock::Engine::Reflection
{

// What a described value is, as generic code (script conversion, deep copy, codecs) sees it.
enum class ValueKind : uint8_t
{
    Bool,
    Int8,
    UInt8,
    Int16,
    UInt16,
    Int32,
    UInt32,
    Int64,
    UInt64,
    Float,
    Double,
    String,   // inner object: std::string
    Bytes,    // inner object: std::vector<uint8_t>
    DateTime, // inner object: Utilities::DateTime
    Enum,
    Record, // inner object: the record itself, described by TypeInfo::Record()
    List,   // std::vector of Element, or std::array of Element (a fixed length)
    Set,    // std::set of Element
    Map,    // std::map of Key to Element
};

namespace Detail
{

template <class V> struct KindTraits
{
    static constexpr bool Nullable = false;
    using Inner = V;
};
template <class X> struct KindTraits<std::optional<X>>
{
    static constexpr bool Nullable = true;
    using Inner = X;
};
template <class X> struct KindTraits<std::shared_ptr<X>>
{
    static constexpr bool Nullable = true;
    using Inner = X;
};

template <class T> struct ContainerKind
{
    static constexpr bool IsContainer = false;
};
template <class E> struct ContainerKind<std::vector<E>>
{
    static constexpr bool IsContainer = !std::is_same_v<E, uint8_t>;
    static constexpr ValueKind Kind = ValueKind::List;
};
template <class E, std::size_t N> struct ContainerKind<std::array<E, N>>
{
    static constexpr bool IsContainer = true;
    static constexpr ValueKind Kind = ValueKind::List;
};
template <class E> struct ContainerKind<std::set<E>>
{
    static constexpr bool IsContainer = true;
    static constexpr ValueKind Kind = ValueKind::Set;
};
template <class K, class E> struct ContainerKind<std::map<K, E>>
{
    static constexpr bool IsContainer = true;
    static constexpr ValueKind Kind = ValueKind::Map;
};

} // namespace Detail

// The kind of a member of type V; class types other than texts, bytes, date-times and containers are records.
template <class V> constexpr ValueKind KindOf()
{
    using I = typename Detail::KindTraits<V>::Inner;
    if constexpr (std::is_same_v<I, bool>)
        return ValueKind::Bool;
    else if constexpr (std::is_enum_v<I>)
        return ValueKind::Enum;
    else if constexpr (std::is_integral_v<I> && std::is_signed_v<I>)
        return sizeof(I) == 1   ? ValueKind::Int8
               : sizeof(I) == 2 ? ValueKind::Int16
               : sizeof(I) == 4 ? ValueKind::Int32
                                : ValueKind::Int64;
    else if constexpr (std::is_integral_v<I>)
        return sizeof(I) == 1   ? ValueKind::UInt8
               : sizeof(I) == 2 ? ValueKind::UInt16
               : sizeof(I) == 4 ? ValueKind::UInt32
                                : ValueKind::UInt64;
    else if constexpr (std::is_same_v<I, float>)
        return ValueKind::Float;
    else if constexpr (std::is_same_v<I, double>)
        return ValueKind::Double;
    else if constexpr (std::is_same_v<I, std::string>)
        return ValueKind::String;
    else if constexpr (std::is_same_v<I, std::vector<uint8_t>>)
        return ValueKind::Bytes;
    else if constexpr (std::is_same_v<I, Utilities::DateTime>)
        return ValueKind::DateTime;
    else if constexpr (Detail::ContainerKind<I>::IsContainer)
        return Detail::ContainerKind<I>::Kind;
    else
        return ValueKind::Record;
}

// Whether a member of type V may hold nothing (std::optional, std::shared_ptr).
template <class V> constexpr bool IsNullable = Detail::KindTraits<V>::Nullable;

} // namespace Brannock::Engine::Reflection
