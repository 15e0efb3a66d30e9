#pragma once

#include "stage/asset/AssetType.h"

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace Stage
{

// The bundle container, version 1. All integers little-endian, offsets from the start of the file.
//
//   header (32 bytes): "STGB" | u16 version | u16 flags (0) | u32 entry count | u32 table size |
//                      u64 table offset (32) | u32 CRC-32 of the table | u32 reserved (0)
//   table:             u16 name length, name bytes, then per entry:
//                      u16 path length, path | u8 type | u8 flags (bit 0 deflated) | u16 reserved |
//                      u64 payload offset | u64 stored size | u64 raw size | u32 CRC-32 of raw payload
//   payloads:          after the table, each aligned to 8 bytes, in entry order.
//
// A text asset's payload is its bytes; every other payload is u32 descriptor length | descriptor
// (UTF-8 XML) | blob.
struct BundleFormat
{
    static constexpr char Magic[4] = {'S', 'T', 'G', 'B'};
    static constexpr std::uint16_t Version = 1;
    static constexpr std::size_t HeaderSize = 32;
    static constexpr std::uint32_t MaxEntries = 1000000;
    static constexpr std::size_t MaxPathLength = 512;
    static constexpr std::uint64_t MaxRawSize = 1ull << 30;
    static constexpr std::size_t PayloadAlignment = 8;
    static constexpr std::uint8_t EntryDeflated = 1;
    // Bytes of an entry besides its path bytes.
    static constexpr std::size_t FixedEntrySize = 2 + 1 + 1 + 2 + 8 + 8 + 8 + 4;

    // Printable ASCII, '/'-separated, relative, no empty, "." or ".." segment, 1-512 bytes.
    static bool IsValidPath(std::string_view path, std::string* reason = nullptr);

    static std::string ToLowerAscii(std::string_view text);
    static bool EqualsIgnoreCase(std::string_view a, std::string_view b);
    // File name without its last extension, original case: "Config/Items.xml" -> "Items".
    static std::string_view ShortName(std::string_view path);
    // The path without the file name's last extension: "Materials/Object.mat" -> "Materials/Object".
    static std::string_view PathWithoutExtension(std::string_view path);

    static std::uint32_t Crc32(std::span<const std::uint8_t> bytes);

    // u32 descriptor length | descriptor | blob.
    static std::vector<std::uint8_t> MakeDescribedPayload(std::string_view descriptor,
                                                          std::span<const std::uint8_t> blob = {});
    struct DescribedPayload
    {
        std::string_view Descriptor;
        std::span<const std::uint8_t> Blob;
    };
    // Throws BundleError when the length does not fit the payload.
    static DescribedPayload SplitDescribedPayload(std::span<const std::uint8_t> payload);
};

} // namespace Stage
