#pragma once

#include "stage/asset/AssetType.h"

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace Stage
{

struct BundleEntry
{
    std::string Path;
    AssetType Type = AssetType::None;
    std::uint8_t Flags = 0;
    std::uint64_t Offset = 0;
    std::uint64_t StoredSize = 0;
    std::uint64_t RawSize = 0;
    std::uint32_t Crc = 0;
    // Where the entry starts in the file, for error messages.
    std::uint64_t TableOffset = 0;
};

struct BundleTable
{
    std::string Name;
    std::vector<BundleEntry> Entries;
};

// Validates and reads a container's header and table; reads and checks single payloads.
// Every failure throws BundleError with the reason and the offset.
class BundleReader
{
public:
    static BundleTable ReadTable(std::span<const std::uint8_t> file);
    // The raw payload: inflated when stored deflated, its size and CRC checked.
    static std::vector<std::uint8_t> ReadPayload(std::span<const std::uint8_t> file, const BundleEntry& entry);
    // The same without copying a payload stored as is: the view covers `file`'s bytes, or `inflated`
    // when the entry is stored deflated.
    static std::span<const std::uint8_t> ReadPayload(std::span<const std::uint8_t> file, const BundleEntry& entry,
                                                     std::vector<std::uint8_t>& inflated);
};

} // namespace Stage
