#pragma once

#include "serialization/TypeHandle.h"
#include "serialization/detail/Entry.h"

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace Brannock::Tools
{

// The compact binary form: no header, names or tags; what is written follows the declared type, and the reader
// must be given the same type. Records write their properties, then their fields, leaving out Ignored ones.
// Used from one thread at a time.
class BinarySerializer
{
public:
    using Ignored = Markup::Ignored;

    template <class T> static std::vector<uint8_t> Serialize(const T& obj)
    {
        return SerializeValue(TypeOf<Detail::InnerOf<T>>(), Detail::View(obj));
    }
    template <class T>
    static std::optional<std::vector<uint8_t>> Serialize(const T& obj, std::optional<SerializationError>& ex)
    {
        ex.reset();
        std::optional<std::vector<uint8_t>> bytes;
        ex = Detail::Capture([&] { bytes = Serialize<T>(obj); });
        if (ex)
            bytes.reset();
        return bytes;
    }
    template <class T> static bool TrySerialize(const T& obj, std::optional<std::vector<uint8_t>>& byteData)
    {
        std::optional<SerializationError> ex;
        byteData = Serialize<T>(obj, ex);
        return !ex;
    }

    template <class T> static T Deserialize(std::span<const uint8_t> byteData)
    {
        return Detail::Extract<T>(DeserializeValue(TypeOf<Detail::InnerOf<T>>(), byteData));
    }
    template <class T> static T Deserialize(std::span<const uint8_t> byteData, std::optional<SerializationError>& ex)
    {
        ex.reset();
        T result{};
        ex = Detail::Capture([&] { result = Deserialize<T>(byteData); });
        if (ex)
            result = T{};
        return result;
    }
    template <class T> static bool TryDeserialize(std::span<const uint8_t> byteData, T& obj)
    {
        std::optional<SerializationError> ex;
        obj = Deserialize<T>(byteData, ex);
        return !ex;
    }

    // The dynamic forms: `value` is of the declared type (absent allowed where the form allows it).
    static std::vector<uint8_t> SerializeValue(TypeHandle declared, const Value& value);
    static Value DeserializeValue(TypeHandle declared, std::span<const uint8_t> byteData);

    // Empty collections for element types known at run time; the collection type must have been described (every
    // declared member or value type is, on first use).
    static Value CreateList(TypeHandle elementType);
    static Value CreateHashSet(TypeHandle elementType);
    static Value CreateDictionary(TypeHandle keyType, TypeHandle valueType);

    static void ClearCache();
    // How many type descriptions are cached (tests).
    static std::size_t CachedTypeCount();
};

} // namespace Brannock::Tools
