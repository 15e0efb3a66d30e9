#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace Server::Tools
{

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
    // True when the bytes start with one of the two headers that mark a compressed payload (78 9C, 78 DA).
    [[nodiscard]] static bool HasZlibHeader(std::span<const std::uint8_t> bytes);

    // Copies count bytes; throws std::out_of_range when either range leaves its buffer.
    static void CopyBytes(std::span<std::uint8_t> destination, int destinationOffset,
                          std::span<const std::uint8_t> source, int sourceOffset, int count);
};

} // namespace Server::Tools
