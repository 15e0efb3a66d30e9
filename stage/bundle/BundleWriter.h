#pragma once

#include "stage/asset/AssetType.h"

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace Stage
{

// Builds a bundle container in memory. Entries keep the order they are added in; output depends
// only on the input (no time stamps), so identical input gives identical bytes.
class BundleWriter
{
public:
    explicit BundleWriter(std::string name = {}) : m_Name(std::move(name)) {}

    void SetName(std::string name) { m_Name = std::move(name); }
    const std::string& Name() const { return m_Name; }
    // Deflate payloads that get smaller that way.
    void SetDeflate(bool deflate) { m_Deflate = deflate; }

    // A payload exactly as it is stored raw (for text assets the bytes, otherwise a described payload).
    void AddEntry(std::string path, AssetType type, std::vector<std::uint8_t> payload);
    void AddText(std::string path, std::string_view text);
    void AddBytes(std::string path, std::span<const std::uint8_t> bytes);
    // Descriptor XML plus an optional blob.
    void AddDescribed(std::string path, AssetType type, std::string_view descriptor,
                      std::span<const std::uint8_t> blob = {});

    std::size_t EntryCount() const { return m_Entries.size(); }
    bool HasPath(std::string_view path) const;

    // Throws BundleError for an invalid path, a path that clashes with another regardless of case, a
    // type that bundles cannot store, or a payload above 1 GiB.
    std::vector<std::uint8_t> Build() const;

private:
    struct Entry
    {
        std::string Path;
        AssetType Type;
        std::vector<std::uint8_t> Payload;
    };

    std::string m_Name;
    bool m_Deflate = false;
    std::vector<Entry> m_Entries;
};

} // namespace Stage
