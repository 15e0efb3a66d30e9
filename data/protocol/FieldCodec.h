/*
 * Encodes and decodes described records by recursion over their member types at compile time.
 * DecodeRecord reads keys until its reader is spent, DecodeField finds the member with that
 * number, and DecodeValue picks the branch for its type, calling itself for elements and
 * DecodeRecord for nested records. EncodeRecord goes the other way: it visits the members in turn,
 * leaves out defaults through IsDefault and has EncodeValue write the rest. Nested content gets a
 * reader or a buffer of its own, so its end is the end of its payload.
 */
#pragma once

#include "data/protocol/ProtocolError.h"
#include "data/protocol/WireFormat.h"
#include "foundation/reflection/DateTime.h"
#include "foundation/reflection/Member.h"

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

// The generic Protocol Buffers codec over the member descriptions of Member.h. Each value type maps to one wire
// form:
//   integers and enumerations   varint (negative int32 as the 10-byte two's complement)
//   bool                        varint 0 or 1, anything else refused
//   std::optional<std::string>  length-delimited; null is absent, "" is a field of length 0
//   std::optional<bytes>        length-delimited
//   DateTime                    the date-time sub-message, or fixed64 ticks since 1970 when read
//   std::shared_ptr<R>          sub-message
//   std::optional<vector/set>   the field repeated once per element (scalars also read packed)
//   std::optional<map<K, V>>    the field repeated once per entry, key in field 1, value in field 2
// Members are written in ascending field number; zero, false and null values are not written. On reading, the last
// scalar wins, collections append, undeclared fields are skipped, and a collection without elements stays null.
namespace Brannock::Game::Network::Data::Codec
{

using Engine::Reflection::DescribedRecord;
using Engine::Reflection::RecordTraits;

// This trait and the ones below match exact types only: a const-qualified optional counts as no
// optional. Pass them plain types, as deduction from a "const V&" parameter does.
template <class T> struct IsOptional : std::false_type
{
};
template <class T> struct IsOptional<std::optional<T>> : std::true_type
{
};

template <class T> struct IsSharedPtr : std::false_type
{
};
template <class T> struct IsSharedPtr<std::shared_ptr<T>> : std::true_type
{
};

template <class T> struct IsSequence : std::false_type
{
};
// A byte vector is one length-delimited value, not a list of numbers. Counted as a sequence, it
// would be written as one field per byte.
template <class E> struct IsSequence<std::vector<E>> : std::bool_constant<!std::is_same_v<E, uint8_t>>
{
};
template <class E> struct IsSequence<std::set<E>> : std::true_type
{
};

template <class T> struct IsMap : std::false_type
{
};
template <class K, class V> struct IsMap<std::map<K, V>> : std::true_type
{
};

// bool stays out because its wire value is range-checked in a branch of its own. Enumerations are
// named separately, since is_integral is false for them.
template <class T> constexpr bool IsInteger = (std::is_integral_v<T> && !std::is_same_v<T, bool>) || std::is_enum_v<T>;

// Declared ahead because DecodeValue and DecodeRecord call each other; the same holds for the
// encoding pair.
template <DescribedRecord T> void DecodeRecord(WireReader& reader, T& record);

template <DescribedRecord T> void EncodeRecord(WireWriter& writer, const T& record);

// Callers have no return after this call, so it relies on Fail never returning.
[[noreturn]] inline void WrongWireType(const WireReader& reader, const FieldName& field)
{
    reader.Fail("wire type does not fit the member", field);
}

// Reads one occurrence of a field into `value`.
template <class V> void DecodeValue(WireReader& reader, V& value, uint32_t wireType, const FieldName& field)
{
    if constexpr (std::is_same_v<V, bool>)
    {
        if (static_cast<WireType>(wireType) != WireType::Varint) [[unlikely]]
        {
            WrongWireType(reader, field);
        }
        const uint64_t raw = reader.ReadVarint();
        // Tested at full width before the conversion, so 2 is refused instead of being read as
        // true.
        if (raw > 1) [[unlikely]]
        {
            reader.Fail("bool value is neither 0 nor 1", field);
        }
        value = raw != 0;
    }
    else if constexpr (IsInteger<V>)
    {
        if (static_cast<WireType>(wireType) != WireType::Varint) [[unlikely]]
        {
            WrongWireType(reader, field);
        }
        if constexpr (std::is_enum_v<V>)
        {
            // Narrowed to the underlying type first, as a plain integer would be. A number without
            // a named enumerator is kept, not refused.
            value = static_cast<V>(static_cast<std::underlying_type_t<V>>(reader.ReadVarint()));
        }
        else
        {
            // Keeps only the low bits. The 10-byte form of -1 arrives as 64 set bits and becomes
            // -1 in an int32; likewise 2^32 + 5 becomes 5.
            value = static_cast<V>(reader.ReadVarint());
        }
    }
    else if constexpr (std::is_same_v<V, Engine::Utilities::DateTime>)
    {
        if (static_cast<WireType>(wireType) == WireType::LengthDelimited)
        {
            WireReader sub = reader.Sub(reader.ReadLengthDelimited());
            value = ReadDateTimeMessage(sub, field);
        }
        else if (static_cast<WireType>(wireType) == WireType::Fixed64)
        {
            value = DateTimeFromUnixTicks(reader, reader.ReadFixed64(), field);
        }
        else
        {
            WrongWireType(reader, field);
        }
    }
    else if constexpr (std::is_same_v<V, std::string> || std::is_same_v<V, std::vector<uint8_t>>)
    {
        if (static_cast<WireType>(wireType) != WireType::LengthDelimited) [[unlikely]]
        {
            WrongWireType(reader, field);
        }
        const auto bytes = reader.ReadLengthDelimited();
        // Replaces the former content, so the last occurrence counts. A payload of length 0 gives
        // an empty value.
        value.assign(reinterpret_cast<const typename V::value_type*>(bytes.data()),
                     reinterpret_cast<const typename V::value_type*>(bytes.data() + bytes.size()));
    }
    else if constexpr (IsSharedPtr<V>::value)
    {
        if (static_cast<WireType>(wireType) != WireType::LengthDelimited) [[unlikely]]
        {
            WrongWireType(reader, field);
        }
        WireReader sub = reader.Sub(reader.ReadLengthDelimited());
        // A record that is already there is read into, not replaced, so repeated occurrences
        // merge: one that carries field 1 and a later one that carries field 2 leave both set.
        if (!value)
        {
            value = std::make_shared<typename V::element_type>();
        }
        DecodeRecord(sub, *value);
    }
    else if constexpr (IsOptional<V>::value)
    {
        using Inner = typename V::value_type;
        if constexpr (IsSequence<Inner>::value)
        {
            using E = typename Inner::value_type;
            // Created before anything is read. A single element then either gets added or throws,
            // so only the packed path can end with an empty collection.
            Inner& items = value ? *value : value.emplace();
            // Only these element types can be packed. For strings and records a length-delimited
            // field is one whole element and must not be split.
            if constexpr (IsInteger<E> || std::is_same_v<E, bool>)
            {
                // An unpacked element arrives as a varint and takes the path further down. Both
                // forms may alternate within one message, and both append.
                if (static_cast<WireType>(wireType) == WireType::LengthDelimited)
                {
                    WireReader packed = reader.Sub(reader.ReadLengthDelimited());
                    while (!packed.AtEnd())
                    {
                        E element{};
                        // A packed payload has no keys, so the wire type is supplied here. The
                        // bytes 07 C8 01 give the elements 7 and 200.
                        DecodeValue(packed, element, static_cast<uint32_t>(WireType::Varint), field);
                        items.insert(items.end(), element);
                    }
                    // An empty payload must not turn a null member into an empty collection.
                    // Elements from earlier occurrences keep it alive.
                    if (items.empty())
                    {
                        value.reset();
                    }
                    return;
                }
            }
            if constexpr (std::is_same_v<Inner, std::vector<E>>)
            {
                // A vector's element can be decoded in its final place.
                DecodeValue(reader, items.emplace_back(), wireType, field);
            }
            else
            {
                // Elements of a set cannot be changed once stored, so each is read in full first.
                // One that is already present is dropped by the insertion.
                E element{};
                DecodeValue(reader, element, wireType, field);
                // Elements usually come in ascending order: try the end first.
                items.insert(items.end(), std::move(element));
            }
        }
        else if constexpr (IsMap<Inner>::value)
        {
            using K = typename Inner::key_type;
            using E = typename Inner::mapped_type;
            if (static_cast<WireType>(wireType) != WireType::LengthDelimited) [[unlikely]]
            {
                WrongWireType(reader, field);
            }
            WireReader entry = reader.Sub(reader.ReadLengthDelimited());
            // An entry may omit either half, and these defaults then stand: with a numeric key, an
            // entry that holds only field 2 is stored under key 0.
            K key{};
            E element{};
            while (!entry.AtEnd())
            {
                uint32_t number = 0;
                uint32_t entryWireType = 0;
                entry.ReadKey(number, entryWireType);
                if (number == 1)
                {
                    DecodeValue(entry, key, entryWireType, field);
                }
                else if (number == 2)
                {
                    DecodeValue(entry, element, entryWireType, field);
                }
                else
                {
                    entry.Skip(entryWireType, number);
                }
            }
            if constexpr (IsSharedPtr<E>::value)
            {
                // EncodeValue throws on a null record in a collection, so an entry without a value
                // gets an empty record and the map can be written again.
                if (!element)
                {
                    element = std::make_shared<typename E::element_type>();
                }
            }
            Inner& entries = value ? *value : value.emplace();
            // Entries usually come in ascending key order: then the end is the place.
            if (entries.empty() || entries.rbegin()->first < key)
            {
                // emplace_hint would leave an existing key's value alone, but this key is greater
                // than the largest one stored and so must be new.
                entries.emplace_hint(entries.end(), key, std::move(element));
            }
            else
            {
                // Reached by a key that is out of order or repeated; for a repeated key the later
                // value replaces the earlier one.
                entries.insert_or_assign(key, std::move(element));
            }
        }
        else
        {
            // The value exists before its content is read, which is how a field of length 0
            // becomes an empty string and not null.
            Inner& inner = value ? *value : value.emplace();
            DecodeValue(reader, inner, wireType, field);
        }
    }
    else
    {
        // The condition depends on V, so it fails only when a type without a branch is really
        // used.
        static_assert(sizeof(V) == 0, "this member type has no wire form");
    }
}

// Decides what EncodeRecord leaves out. An omitted member keeps whatever the reader's record was
// constructed with, so the member initializers must agree with these defaults: an integer
// initialized to 5 and sent as 0 would be read back as 5.
template <class V> bool IsDefault(const V& value)
{
    if constexpr (std::is_same_v<V, bool> || IsInteger<V>)
    {
        return value == V{};
    }
    else if constexpr (std::is_same_v<V, Engine::Utilities::DateTime>)
    {
        return value == Engine::Utilities::DateTime::MinValue();
    }
    else if constexpr (IsSharedPtr<V>::value)
    {
        return value == nullptr;
    }
    else if constexpr (IsOptional<V>::value)
    {
        // Only presence counts. An empty string is therefore written, while an empty collection
        // passes this test but has no element to write, and so is read back as null.
        return !value.has_value();
    }
    else
    {
        // Strings and byte vectors outside an optional end up here and are written even when
        // empty.
        return false;
    }
}

// Writes one occurrence of a field, whatever its value.
template <class V> void EncodeValue(WireWriter& writer, uint32_t number, const V& value)
{
    // Defaults are not filtered at this level, because a zero inside a collection is still an
    // element: 4, 0, 6 must go out as three fields.
    if constexpr (std::is_same_v<V, bool>)
    {
        writer.WriteKey(number, WireType::Varint);
        writer.WriteVarint(value ? 1 : 0);
    }
    else if constexpr (IsInteger<V>)
    {
        // Unsigned values survive the detour through int64 below: 4294967295 in a uint32 stays
        // positive and takes 5 bytes, and a uint64 keeps its bit pattern.
        writer.WriteKey(number, WireType::Varint);
        // Negative numbers are sign-extended to 64 bits, which makes them 10 bytes long.
        writer.WriteVarint(static_cast<uint64_t>(static_cast<int64_t>(value)));
    }
    else if constexpr (std::is_same_v<V, Engine::Utilities::DateTime>)
    {
        WriteDateTimeMessage(writer, number, value);
    }
    else if constexpr (std::is_same_v<V, std::string> || std::is_same_v<V, std::vector<uint8_t>>)
    {
        writer.WriteLengthDelimited(number, value.data(), value.size());
    }
    else if constexpr (IsSharedPtr<V>::value)
    {
        // A repeated field cannot express null, and skipping the element would silently shorten
        // the list. A null member of a record does not get this far, since IsDefault drops it.
        if (!value)
        {
            throw ProtocolError("null record in a collection", writer.Out().size(), {});
        }
        // The length precedes the content and is known only once the nested record is encoded,
        // hence the separate buffer.
        std::vector<uint8_t> content;
        WireWriter inner(content);
        EncodeRecord(inner, *value);
        writer.WriteLengthDelimited(number, content.data(), content.size());
    }
    else if constexpr (IsOptional<V>::value)
    {
        using Inner = typename V::value_type;
        if (!value)
        {
            return;
        }
        if constexpr (IsSequence<Inner>::value)
        {
            for (const auto& element : *value)
            {
                // Numbers are written unpacked too: 1, 2 becomes two fields with the same number.
                EncodeValue(writer, number, element);
            }
        }
        else if constexpr (IsMap<Inner>::value)
        {
            std::vector<uint8_t> content;
            for (const auto& [key, element] : *value)
            {
                // One buffer serves all entries, which saves allocations. Without the clearing,
                // each entry would carry the bytes of those before it.
                content.clear();
                WireWriter inner(content);
                EncodeValue(inner, 1, key);
                EncodeValue(inner, 2, element);
                writer.WriteLengthDelimited(number, content.data(), content.size());
            }
        }
        else
        {
            EncodeValue(writer, number, *value);
        }
    }
    else
    {
        static_assert(sizeof(V) == 0, "this member type has no wire form");
    }
}

template <DescribedRecord T, std::size_t I> void DecodeMember(WireReader& reader, T& record, uint32_t wireType)
{
    static constexpr const auto& Description = Engine::Reflection::GetMember<T, I>();
    // Pairs the record's name with the member's, so that a decoding error can say which field it
    // concerns.
    static constexpr FieldName Name{RecordTraits<T>::Name, Description.Name};
    DecodeValue(reader, Description.Get(record), wireType, Name);
}

// One comparison per member, which the compiler turns into a jump over the field numbers with each member's
// decoder inlined.
template <DescribedRecord T, std::size_t... I>
inline bool DecodeField(WireReader& reader, T& record, uint32_t number, uint32_t wireType, std::index_sequence<I...>)
{
    // The fold stops at the first match, and the comma expression turns the decoder's void into
    // true. False means that no member has this number, which is also the result for a record
    // without members.
    return ((number == Engine::Reflection::GetMember<T, I>().Tag ? (DecodeMember<T, I>(reader, record, wireType), true)
                                                                 : false) ||
            ...);
}

template <DescribedRecord T> void DecodeRecord(WireReader& reader, T& record)
{
    static_assert(Engine::Reflection::TagsAscending<T>(), "field numbers must ascend in declaration order");
    // Fields may come in any order and more than once. The record is not reset beforehand, so
    // reading into a filled one merges with its content.
    while (!reader.AtEnd())
    {
        uint32_t number = 0;
        uint32_t wireType = 0;
        reader.ReadKey(number, wireType);
        if (!DecodeField(reader, record, number, wireType,
                         std::make_index_sequence<Engine::Reflection::MemberCount<T>>())) [[unlikely]]
        {
            // The value has to be consumed although nobody wants it; otherwise the next ReadKey
            // would start in the middle of it.
            reader.Skip(wireType, number);
        }
    }
}

template <DescribedRecord T> void EncodeRecord(WireWriter& writer, const T& record)
{
    // Members are written in the order they are declared, so this check is what guarantees
    // ascending numbers on the wire.
    static_assert(Engine::Reflection::TagsAscending<T>(), "field numbers must ascend in declaration order");
    Engine::Reflection::ForEachMember<T>(
        [&](const auto& member)
        {
            const auto& value = member.Get(record);
            if (!IsDefault(value))
            {
                EncodeValue(writer, member.Tag, value);
            }
        });
}

} // namespace Brannock::Game::Network::Data::Codec
