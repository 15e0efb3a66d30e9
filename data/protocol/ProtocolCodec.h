#pragma once

#include "data/protocol/FieldCodec.h"
#include "data/protocol/KeyValue.h"
#include "data/protocol/ProtocolError.h"
#include "data/protocol/WireFormat.h"

#include <cstdint>
#include <memory>
#include <span>
#include <type_traits>
#include <vector>

namespace Brannock::Game::Network::Data
{

template <class T> struct PayloadTraits;

// A single record.
template <Engine::Reflection::DescribedRecord R> struct PayloadTraits<std::shared_ptr<R>>
{
    using Record = R;
};

// A list of records: field 1 repeated, one sub-message per element.
template <Engine::Reflection::DescribedRecord R> struct PayloadTraits<std::vector<std::shared_ptr<R>>>
{
    using Record = R;
};

// An int32 key in field 1 and a record or a list of records in field 2.
template <class V> struct PayloadTraits<KeyValue<V>>
{
    using Value = V;
};

template <class T>
concept Payload = requires
{
    sizeof(PayloadTraits<T>);
};

// Encodes and decodes whole payloads by the Protocol Buffers rules of the records' member descriptions.
// Encoding gives the plain encoding (no compression); decoding reads plain encodings. Both throw ProtocolError
// on malformed input; every decoded record is new and owned by the result.
class ProtocolCodec
{
public:
    template <Engine::Reflection::DescribedRecord R> [[nodiscard]] static std::vector<uint8_t> Encode(const R& record)
    {
        std::vector<uint8_t> out;
        WireWriter writer(out);
        Codec::EncodeRecord(writer, record);
        return out;
    }

    template <Engine::Reflection::DescribedRecord R>
    [[nodiscard]] static std::shared_ptr<R> Decode(std::span<const uint8_t> bytes)
    {
        auto record = std::make_shared<R>();
        WireReader reader(bytes.data(), bytes.data() + bytes.size());
        Codec::DecodeRecord(reader, *record);
        return record;
    }

    // A null element cannot be encoded and throws ProtocolError.
    template <Engine::Reflection::DescribedRecord R>
    [[nodiscard]] static std::vector<uint8_t> EncodeList(const std::vector<std::shared_ptr<R>>& records)
    {
        std::vector<uint8_t> out;
        WireWriter writer(out);
        for (const auto& record : records)
        {
            Codec::EncodeValue(writer, 1, record);
        }
        return out;
    }

    template <Engine::Reflection::DescribedRecord R>
    [[nodiscard]] static std::vector<std::shared_ptr<R>> DecodeList(std::span<const uint8_t> bytes)
    {
        static constexpr FieldName Name{"list", "1"};
        std::vector<std::shared_ptr<R>> records;
        WireReader reader(bytes.data(), bytes.data() + bytes.size());
        while (!reader.AtEnd())
        {
            uint32_t number = 0;
            uint32_t wireType = 0;
            reader.ReadKey(number, wireType);
            if (number == 1)
            {
                Codec::DecodeValue(reader, records.emplace_back(), wireType, Name);
            }
            else
            {
                reader.Skip(wireType, number);
            }
        }
        return records;
    }

    template <class V> [[nodiscard]] static std::vector<uint8_t> EncodePair(const KeyValue<V>& pair)
    {
        std::vector<uint8_t> out;
        WireWriter writer(out);
        if (pair.Key != 0)
        {
            Codec::EncodeValue(writer, 1, pair.Key);
        }
        if constexpr (Codec::IsSharedPtr<V>::value)
        {
            if (pair.Value)
            {
                Codec::EncodeValue(writer, 2, pair.Value);
            }
        }
        else
        {
            for (const auto& element : pair.Value)
            {
                Codec::EncodeValue(writer, 2, element);
            }
        }
        return out;
    }

    template <class V> [[nodiscard]] static KeyValue<V> DecodePair(std::span<const uint8_t> bytes)
    {
        static constexpr FieldName KeyName{"pair", "Key"};
        static constexpr FieldName ValueName{"pair", "Value"};
        KeyValue<V> pair;
        WireReader reader(bytes.data(), bytes.data() + bytes.size());
        while (!reader.AtEnd())
        {
            uint32_t number = 0;
            uint32_t wireType = 0;
            reader.ReadKey(number, wireType);
            if (number == 1)
            {
                Codec::DecodeValue(reader, pair.Key, wireType, KeyName);
            }
            else if (number == 2)
            {
                if constexpr (Codec::IsSharedPtr<V>::value)
                {
                    Codec::DecodeValue(reader, pair.Value, wireType, ValueName);
                }
                else
                {
                    Codec::DecodeValue(reader, pair.Value.emplace_back(), wireType, ValueName);
                }
            }
            else
            {
                reader.Skip(wireType, number);
            }
        }
        return pair;
    }

    // Any payload shape: std::shared_ptr<R>, std::vector<std::shared_ptr<R>> or KeyValue<V>.
    template <Payload T> [[nodiscard]] static T DecodePayload(std::span<const uint8_t> bytes)
    {
        if constexpr (Codec::IsSharedPtr<T>::value)
        {
            return Decode<typename T::element_type>(bytes);
        }
        else if constexpr (requires { typename PayloadTraits<T>::Value; })
        {
            return DecodePair<typename PayloadTraits<T>::Value>(bytes);
        }
        else
        {
            return DecodeList<typename PayloadTraits<T>::Record>(bytes);
        }
    }

    // A null record encodes to no bytes.
    template <Payload T> [[nodiscard]] static std::vector<uint8_t> EncodePayload(const T& payload)
    {
        if constexpr (Codec::IsSharedPtr<T>::value)
        {
            return payload ? Encode(*payload) : std::vector<uint8_t>{};
        }
        else if constexpr (requires { typename PayloadTraits<T>::Value; })
        {
            return EncodePair(payload);
        }
        else
        {
            return EncodeList(payload);
        }
    }
};

} // namespace Brannock::Game::Network::Data
