/*
 * Collects entries in memory and lays them out as one bundle: header, table, then aligned
 * payloads. The Add methods all end in AddEntry, which only stores; paths, types and sizes are
 * checked in Build. Build first validates and optionally deflates everything, then writes the
 * table with payload offsets worked out in advance, and last joins the parts. Entries keep the
 * order in which they were added, and Build changes no member, so it can be called again after
 * adding more.
 */
#include "stage/bundle/BundleWriter.h"

#include "stage/bundle/BundleError.h"
#include "stage/bundle/BundleFormat.h"

#include <unordered_set>
#include <zlib.h>

namespace Stage
{

namespace
{
// The Put functions append numbers low byte first, the order in which BundleReader reads them:
// 0x1234 becomes 34 12.
void Put16(std::vector<std::uint8_t>& out, std::uint16_t v)
{
    out.push_back(static_cast<std::uint8_t>(v));
    out.push_back(static_cast<std::uint8_t>(v >> 8));
}
void Put32(std::vector<std::uint8_t>& out, std::uint32_t v)
{
    for (int i = 0; i < 4; ++i)
    {
        out.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
    }
}
void Put64(std::vector<std::uint8_t>& out, std::uint64_t v)
{
    for (int i = 0; i < 8; ++i)
    {
        out.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
    }
}
// Overwrites bytes that must already exist; it never grows out.
void PatchLe(std::vector<std::uint8_t>& out, std::size_t at, std::uint64_t v, int size)
{
    for (int i = 0; i < size; ++i)
    {
        out[at + static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(v >> (8 * i));
    }
}
// Rounds up to the next multiple of the alignment and leaves exact multiples alone. With an
// alignment of 16, for instance, 33 gives 48 and 32 stays 32.
std::size_t Align(std::size_t v)
{
    return (v + BundleFormat::PayloadAlignment - 1) / BundleFormat::PayloadAlignment * BundleFormat::PayloadAlignment;
}

// Deflated bytes, or empty when deflating does not make the payload smaller.
std::vector<std::uint8_t> Deflate(const std::vector<std::uint8_t>& raw)
{
    if (raw.empty())
    {
        return {};
    }
    // compressBound gives the worst-case size, so the output buffer can't be too small. compress2
    // then replaces size with the length really used.
    uLongf size = compressBound(static_cast<uLong>(raw.size()));
    std::vector<std::uint8_t> out(size);
    if (compress2(out.data(), &size, raw.data(), static_cast<uLong>(raw.size()), Z_BEST_COMPRESSION) != Z_OK ||
        size >= raw.size())
    {
        return {};
    }
    out.resize(size);
    return out;
}
} // namespace

// Accepts bad or repeated paths without complaint; they surface as a BundleError in Build.
void BundleWriter::AddEntry(std::string path, AssetType type, std::vector<std::uint8_t> payload)
{
    m_Entries.push_back({std::move(path), type, std::move(payload)});
}

void BundleWriter::AddText(std::string path, std::string_view text)
{
    AddEntry(std::move(path), AssetType::TextAsset, std::vector<std::uint8_t>(text.begin(), text.end()));
}

void BundleWriter::AddBytes(std::string path, std::span<const std::uint8_t> bytes)
{
    AddEntry(std::move(path), AssetType::TextAsset, std::vector<std::uint8_t>(bytes.begin(), bytes.end()));
}

void BundleWriter::AddDescribed(std::string path, AssetType type, std::string_view descriptor,
                                std::span<const std::uint8_t> blob)
{
    AddEntry(std::move(path), type, BundleFormat::MakeDescribedPayload(descriptor, blob));
}

// Ignores case, as the duplicate check in Build does. It scans all entries, so calling it once per
// added entry costs quadratic time.
bool BundleWriter::HasPath(std::string_view path) const
{
    for (const Entry& e : m_Entries)
    {
        if (BundleFormat::EqualsIgnoreCase(e.Path, path))
        {
            return true;
        }
    }
    return false;
}

std::vector<std::uint8_t> BundleWriter::Build() const
{
    // The name length is stored in 16 bits; a longer name would be cut off in the length field and
    // shift everything read after it.
    if (m_Name.size() > 0xFFFF)
    {
        throw BundleError("bundle name longer than 65535 bytes");
    }
    if (m_Entries.size() > BundleFormat::MaxEntries)
    {
        throw BundleError("more than 1000000 entries");
    }
    std::unordered_set<std::string> seen;
    std::vector<std::vector<std::uint8_t>> stored(m_Entries.size());
    std::vector<bool> deflated(m_Entries.size(), false);
    for (std::size_t i = 0; i < m_Entries.size(); ++i)
    {
        const Entry& e = m_Entries[i];
        std::string reason;
        if (!BundleFormat::IsValidPath(e.Path, &reason))
        {
            throw BundleError("\"" + e.Path + "\": " + reason);
        }
        if (!seen.insert(BundleFormat::ToLowerAscii(e.Path)).second)
        {
            throw BundleError("\"" + e.Path + "\": clashes with another path regardless of case");
        }
        if (!IsStoredAssetType(static_cast<std::uint8_t>(e.Type)))
        {
            throw BundleError("\"" + e.Path + "\": asset type " + std::string(AssetTypeName(e.Type)) +
                              " cannot be stored in a bundle");
        }
        if (e.Payload.size() > BundleFormat::MaxRawSize)
        {
            throw BundleError("\"" + e.Path + "\": payload larger than 1 GiB");
        }
        if (m_Deflate)
        {
            stored[i] = Deflate(e.Payload);
            // An empty result means "store as is". That is unambiguous, because a zlib stream is
            // never empty.
            deflated[i] = !stored[i].empty();
        }
    }

    std::vector<std::uint8_t> table;
    Put16(table, static_cast<std::uint16_t>(m_Name.size()));
    table.insert(table.end(), m_Name.begin(), m_Name.end());
    // The full table size is needed before the first entry is written, since each entry holds the
    // absolute offset of its payload and the payloads start behind the table.
    std::size_t tableSize = table.size();
    for (const Entry& e : m_Entries)
    {
        tableSize += BundleFormat::FixedEntrySize + e.Path.size();
    }
    std::size_t offset = Align(BundleFormat::HeaderSize + tableSize);
    std::vector<std::size_t> offsets(m_Entries.size());
    for (std::size_t i = 0; i < m_Entries.size(); ++i)
    {
        const Entry& e = m_Entries[i];
        // The same choice is made again when the payloads are copied below; the two must agree, or
        // offsets and sizes in the table would not match the bytes.
        const std::vector<std::uint8_t>& bytes = deflated[i] ? stored[i] : e.Payload;
        offsets[i] = offset;
        Put16(table, static_cast<std::uint16_t>(e.Path.size()));
        table.insert(table.end(), e.Path.begin(), e.Path.end());
        table.push_back(static_cast<std::uint8_t>(e.Type));
        table.push_back(deflated[i] ? BundleFormat::EntryDeflated : 0);
        // Reserved field; the reader refuses anything but zero.
        Put16(table, 0);
        Put64(table, offset);
        Put64(table, bytes.size());
        // Raw size and CRC describe the payload before deflating, so the reader can check what it
        // inflated.
        Put64(table, e.Payload.size());
        Put32(table, BundleFormat::Crc32(e.Payload));
        offset = Align(offset + bytes.size());
    }

    // Starts zeroed, so the fields not patched below, the flags at byte 6 and the reserved field
    // at byte 28, hold the zeros the reader demands.
    std::vector<std::uint8_t> out(BundleFormat::HeaderSize, 0);
    for (std::size_t i = 0; i < 4; ++i)
    {
        out[i] = static_cast<std::uint8_t>(BundleFormat::Magic[i]);
    }
    PatchLe(out, 4, BundleFormat::Version, 2);
    PatchLe(out, 8, m_Entries.size(), 4);
    PatchLe(out, 12, table.size(), 4);
    PatchLe(out, 16, BundleFormat::HeaderSize, 8);
    // Taken only now that the table is complete, because the CRC covers all its bytes.
    PatchLe(out, 24, BundleFormat::Crc32(table), 4);
    // After the loop, offset is the aligned end of the last payload and thus the final file size,
    // so the appends below need no reallocation.
    out.reserve(offset);
    out.insert(out.end(), table.begin(), table.end());
    for (std::size_t i = 0; i < m_Entries.size(); ++i)
    {
        // Fills the gap up to the aligned start with zeros. Offsets only rise, so this never cuts
        // off bytes already written.
        out.resize(offsets[i], 0);
        const std::vector<std::uint8_t>& bytes = deflated[i] ? stored[i] : m_Entries[i].Payload;
        out.insert(out.end(), bytes.begin(), bytes.end());
    }
    // Pads the end too, so the file length is a multiple of the alignment even when there are no
    // entries.
    out.resize(Align(out.size()), 0);
    return out;
}

} // namespace Stage
