#pragma once

#include "data/protocol/ProtocolCodec.h"
#include "data/protocol/ProtocolError.h"
#include "net/detail/NetLog.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <exception>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <type_traits>
#include <vector>

namespace Server::Tools
{

// The payload shape of T: a described record R stands for std::shared_ptr<R>; lists of records and key-value
// pairs stand for themselves.
template <class T>
using PayloadOf = std::conditional_t<Brannock::Engine::Reflection::DescribedRecord<T>, std::shared_ptr<T>, T>;

// What BytesToObject gives: the record pointer (null when there is none), or for lists and pairs an optional.
template <class T>
using DecodedObject = std::conditional_t<Brannock::Game::Network::Data::Codec::IsSharedPtr<PayloadOf<T>>::value,
                                         PayloadOf<T>, std::optional<PayloadOf<T>>>;

// Why a payload did not decode: the decoder's message, the byte offset where it stopped and the member it was
// reading ("DBItemData.CreateTime", empty when none was).
struct DecodeFailure
{
    std::string Message;
    std::size_t Offset = 0;
    std::string Field;
};

// A decoded payload (no value when there was none) and, when it did not decode, why.
template <class P> struct DecodeResult
{
    DecodedObject<P> Value{};
    std::optional<DecodeFailure> Failure;
};

// Payload codec and wire constants of the server connections: packet size limits, the time-stamp base of
// out-packets, the one-byte scramble of out-packets, and zlib compression of record payloads.
class DataHelper
{
public:
    enum TCPCmdPacketSize : int
    {
        MAX_SIZE = 131072,    // an out-packet must be shorter; the in-frame buffer has this many bytes
        RECV_MAX_SIZE = 6144, // socket receive buffer
    };

    // Encodings longer than this are offered to the compressor.
    static constexpr int MinZipBytesSize = 256;
    // 100-ns ticks from 0001-01-01 00:00 to 1970-01-01 08:00, the base of the out-packet time stamp.
    static constexpr std::int64_t Before1970Ticks = 621356256000000000;
    // Built-in source of the default scramble key: the key is the sum of its four little-endian bytes.
    static constexpr std::uint32_t SortKeySource = 0x1F2E3D4CU;
    // Inflated payloads larger than this are refused (a small frame must not expand without bound).
    static constexpr std::size_t MaxInflatedSize = 64U * 1024U * 1024U;
    // A received record's payload may inflate to at most MaxInflateRatio times its compressed size, and
    // always to MinInflateAllowance. The records are Protocol Buffers of ids, counts, dates and short
    // names, which zlib's default level packs only a few times: a role with 12,000 items, larger than any
    // frame can carry, packs 4.3 times (bench/net, InflateRole). 32 leaves ample room above that, and as a
    // frame holds at most MAX_SIZE bytes the worst packet inflates to 4 MiB instead of 64 MiB.
    static constexpr std::size_t MaxInflateRatio = 32;
    static constexpr std::size_t MinInflateAllowance = 64U * 1024U;

    [[nodiscard]] static std::uint8_t SortKey();
    [[nodiscard]] static std::uint64_t SortKey64();
    // Replaces the scramble key (a deployment setting shared with the servers); the default comes from
    // SortKeySource.
    static void SetSortKey(std::uint8_t key);
    [[nodiscard]] static std::uint8_t KeyFromSource(std::uint32_t source);

    // XORs bytes[offset, offset + count) with the key byte, eight bytes per step for longer ranges.
    // Throws std::out_of_range when the range leaves the buffer.
    static void SortBytes(std::span<std::uint8_t> bytes, int offset, int count);

    // zlib stream (RFC 1950, default level) of the bytes; nothing when compressing fails.
    [[nodiscard]] static std::optional<std::vector<std::uint8_t>> Compress(std::span<const std::uint8_t> bytes);
    // Inflates one whole zlib stream; nothing when the stream is bad, truncated, followed by more bytes or
    // larger than maxSize.
    [[nodiscard]] static std::optional<std::vector<std::uint8_t>> Decompress(std::span<const std::uint8_t> bytes,
                                                                             std::size_t maxSize = MaxInflatedSize);
    // How far a received payload of compressedSize bytes may inflate (see MaxInflateRatio).
    [[nodiscard]] static constexpr std::size_t InflateAllowance(std::size_t compressedSize)
    {
        return std::min(MaxInflatedSize, std::max(MinInflateAllowance, compressedSize * MaxInflateRatio));
    }
    // True when the bytes start with one of the two headers that mark a compressed payload (78 9C, 78 DA).
    [[nodiscard]] static bool HasZlibHeader(std::span<const std::uint8_t> bytes);

    // The payload of a record (a described record, a record pointer, a list of record pointers or a key-value
    // pair): its Protocol Buffers encoding, compressed when longer than MinZipBytesSize and shorter that way.
    // A null record gives an empty payload. A record that cannot be encoded gives nothing and is logged, so
    // the caller can refuse to send it.
    template <class T> [[nodiscard]] static std::optional<std::vector<std::uint8_t>> ObjectToBytes(const T& instance)
    {
        using Codec = Brannock::Game::Network::Data::ProtocolCodec;
        try
        {
            if constexpr (Brannock::Engine::Reflection::DescribedRecord<T>)
            {
                return PackEncoding(Codec::Encode(instance));
            }
            else
            {
                return PackEncoding(Codec::EncodePayload(instance));
            }
        }
        catch (const std::exception& e)
        {
            Brannock::Engine::Network::detail::LogException(std::string("ObjectToBytes: ") + e.what());
            return std::nullopt;
        }
    }

    // The record decoded from bytes[offset, offset + length): inflated first when it starts with a zlib header
    // and inflates within InflateAllowance, read as it stands otherwise. Nothing (a null pointer or an empty optional)
    // for an empty range, a range outside the bytes or a payload that does not decode; failures are logged.
    template <class T>
    [[nodiscard]] static DecodedObject<T> BytesToObject(std::span<const std::uint8_t> bytes, int offset, int length)
    {
        auto result = DecodeObject<T>(bytes, offset, length);
        if (result.Failure)
        {
            Brannock::Engine::Network::detail::LogException("BytesToObject: " + result.Failure->Message);
        }
        return std::move(result.Value);
    }

    // BytesToObject without the log: the value, and for a payload that did not decode the decoder's reason.
    // An empty range is no failure (no value, nothing to report).
    template <class T>
    [[nodiscard]] static DecodeResult<PayloadOf<T>> DecodeObject(std::span<const std::uint8_t> bytes, int offset,
                                                                 int length)
    {
        using P = PayloadOf<T>;
        DecodeResult<P> result;
        const auto slice = Slice(bytes, offset, length);
        if (!slice || slice->empty())
        {
            return result;
        }
        DecodeFailure failure;
        if (HasZlibHeader(*slice))
        {
            if (const auto inflated = Decompress(*slice, InflateAllowance(slice->size())))
            {
                if (auto decoded = TryDecode<P>(*inflated, failure))
                {
                    result.Value = Result<T>(std::move(*decoded));
                    return result;
                }
            }
        }
        if (auto decoded = TryDecode<P>(*slice, failure))
        {
            result.Value = Result<T>(std::move(*decoded));
            return result;
        }
        result.Failure = std::move(failure);
        return result;
    }

    template <class T> [[nodiscard]] static DecodedObject<T> BytesToObject(std::span<const std::uint8_t> bytes)
    {
        return BytesToObject<T>(bytes, 0, static_cast<int>(bytes.size()));
    }

    // Compresses an encoding longer than MinZipBytesSize when that makes it strictly shorter.
    [[nodiscard]] static std::vector<std::uint8_t> PackEncoding(std::vector<std::uint8_t> encoding);

    // Copies count bytes; throws std::out_of_range when either range leaves its buffer.
    static void CopyBytes(std::span<std::uint8_t> destination, int destinationOffset,
                          std::span<const std::uint8_t> source, int sourceOffset, int count);

private:
    // bytes[offset, offset + length), or nothing (logged) when the range leaves the bytes.
    [[nodiscard]] static std::optional<std::span<const std::uint8_t>> Slice(std::span<const std::uint8_t> bytes,
                                                                            int offset, int length);

    template <class P>
    [[nodiscard]] static std::optional<P> TryDecode(std::span<const std::uint8_t> bytes, DecodeFailure& failure)
    {
        try
        {
            return Brannock::Game::Network::Data::ProtocolCodec::DecodePayload<P>(bytes);
        }
        catch (const Brannock::Game::Network::Data::ProtocolError& e)
        {
            failure = {e.what(), e.Offset(), e.Field()};
            return std::nullopt;
        }
        catch (const std::exception& e)
        {
            failure = {e.what(), 0, {}};
            return std::nullopt;
        }
    }

    template <class T> [[nodiscard]] static DecodedObject<T> Result(PayloadOf<T> decoded)
    {
        return DecodedObject<T>(std::move(decoded));
    }
};

} // namespace Server::Tools
