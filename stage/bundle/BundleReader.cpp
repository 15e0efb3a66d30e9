/*
 * Turns the bytes of a bundle into a checked table and then into single payloads. ReadTable checks
 * the header first, then the table's place and CRC, and only then walks the entries with a Cursor,
 * so later steps can rely on earlier ones. ReadPayload takes an entry from that table, cuts its
 * bytes out of the same file, inflates them if flagged and compares the CRC. Nothing is kept
 * between calls, so the caller must pass the same file bytes to both.
 */
#include "stage/bundle/BundleReader.h"

#include "stage/bundle/BundleError.h"
#include "stage/bundle/BundleFormat.h"

#include <algorithm>
#include <cstring>
#include <unordered_set>
#include <zlib.h>

namespace Stage
{

namespace
{
// Reads the table front to back. It holds a view, not a copy, so the file bytes must outlive it.
class Cursor
{
public:
    // base is the table's place in the file; adding it makes Offset() a file position fit for
    // error messages.
    Cursor(std::span<const std::uint8_t> bytes, std::uint64_t base) : m_Bytes(bytes), m_Base(base) {}

    std::uint64_t Offset() const { return m_Base + m_Pos; }
    std::size_t Left() const { return m_Bytes.size() - m_Pos; }

    // Builds a little-endian number from size bytes, at most 8: the bytes 34 12 (hex) give 0x1234.
    // The length is checked before anything is read, so a throw leaves the position unchanged.
    std::uint64_t Read(int size)
    {
        Need(static_cast<std::size_t>(size));
        std::uint64_t v = 0;
        for (int i = 0; i < size; ++i)
        {
            v |= static_cast<std::uint64_t>(m_Bytes[m_Pos + static_cast<std::size_t>(i)]) << (8 * i);
        }
        m_Pos += static_cast<std::size_t>(size);
        return v;
    }
    std::string ReadString(std::size_t size)
    {
        Need(size);
        std::string s(reinterpret_cast<const char*>(m_Bytes.data() + m_Pos), size);
        m_Pos += size;
        return s;
    }

private:
    void Need(std::size_t size) const
    {
        // Compares with what is left instead of adding to m_Pos, so a huge size can't wrap around
        // and pass.
        if (Left() < size)
        {
            throw BundleError("truncated table", Offset());
        }
    }

    std::span<const std::uint8_t> m_Bytes;
    std::uint64_t m_Base;
    std::size_t m_Pos = 0;
};

// Inflates one zlib stream that must give exactly rawSize bytes. The buffer grows with what the stream
// gives, up to one byte past the claim (which shows a longer stream), so a small payload that claims a
// large raw size costs no more memory than it inflates to.
bool Inflate(std::span<const std::uint8_t> stored, std::uint64_t rawSize, std::vector<std::uint8_t>& out)
{
    constexpr std::uint64_t FirstBuffer = 64 * 1024;
    const std::uint64_t limit = rawSize + 1;
    // Starts at four times the stored size, but at least 64 KiB and never above the limit. With
    // 100 stored bytes and a claim of 1,000,000, the buffer begins at 65,536, doubles up to
    // 524,288 and is then capped at 1,000,001.
    out.resize(static_cast<std::size_t>(std::min(limit, std::max<std::uint64_t>(stored.size() * 4, FirstBuffer))));
    z_stream stream{};
    if (inflateInit(&stream) != Z_OK)
    {
        return false;
    }
    std::size_t consumed = 0;
    int rc = Z_OK;
    while (true)
    {
        // A full buffer either grows or, at the limit, ends the loop with rc still Z_OK, which the
        // final test counts as failure.
        if (stream.total_out == out.size())
        {
            if (out.size() >= limit)
            {
                break;
            }
            out.resize(static_cast<std::size_t>(std::min<std::uint64_t>(limit, out.size() * 2)));
        }
        // zlib counts input in a uInt, which can be narrower than size_t, so input is handed over
        // in pieces of at most 1 GiB. The cast is needed because next_in is not const by default;
        // inflate only reads from it.
        if (stream.avail_in == 0 && consumed < stored.size())
        {
            const std::size_t take = std::min<std::size_t>(stored.size() - consumed, 1U << 30);
            stream.next_in = const_cast<Bytef*>(stored.data() + consumed);
            stream.avail_in = static_cast<uInt>(take);
            consumed += take;
        }
        // Set anew on each round because resize may have moved the buffer.
        stream.next_out = out.data() + stream.total_out;
        stream.avail_out = static_cast<uInt>(std::min<std::size_t>(out.size() - stream.total_out, 1U << 30));
        rc = inflate(&stream, Z_NO_FLUSH);
        // Z_STREAM_END leaves here as well as errors. A stream cut short does too: with no input
        // left inflate can't progress and returns Z_BUF_ERROR, so the loop can't hang.
        if (rc != Z_OK)
        {
            break;
        }
    }
    const std::uint64_t produced = stream.total_out;
    inflateEnd(&stream);
    out.resize(static_cast<std::size_t>(std::min<std::uint64_t>(produced, out.size())));
    // Both tests matter: the stream must have reached its end, and it must have given neither
    // fewer nor more bytes than claimed.
    return rc == Z_STREAM_END && produced == rawSize;
}

// Little-endian read at a fixed place, without a bounds check: the caller must know that at + size
// lies within bytes. ReadTable uses it only after the header size check.
std::uint64_t ReadLe(std::span<const std::uint8_t> bytes, std::size_t at, int size)
{
    std::uint64_t v = 0;
    for (int i = 0; i < size; ++i)
    {
        v |= static_cast<std::uint64_t>(bytes[at + static_cast<std::size_t>(i)]) << (8 * i);
    }
    return v;
}
} // namespace

// Gives the entries in table order. Any failure throws, so a caller never sees a partly filled
// table.
BundleTable BundleReader::ReadTable(std::span<const std::uint8_t> file)
{
    if (file.empty())
    {
        throw BundleError("empty file", 0);
    }
    if (file.size() < BundleFormat::HeaderSize)
    {
        throw BundleError("truncated header (" + std::to_string(file.size()) + " bytes)", file.size());
    }
    if (std::memcmp(file.data(), BundleFormat::Magic, 4) != 0)
    {
        throw BundleError("bad magic", 0);
    }
    auto version = static_cast<std::uint16_t>(ReadLe(file, 4, 2));
    if (version != BundleFormat::Version)
    {
        throw BundleError("unsupported format version " + std::to_string(version), 4);
    }
    if (ReadLe(file, 6, 2) != 0)
    {
        throw BundleError("unknown header flags", 6);
    }
    auto count = static_cast<std::uint32_t>(ReadLe(file, 8, 4));
    auto tableSize = static_cast<std::uint32_t>(ReadLe(file, 12, 4));
    std::uint64_t tableOffset = ReadLe(file, 16, 8);
    auto tableCrc = static_cast<std::uint32_t>(ReadLe(file, 24, 4));
    if (ReadLe(file, 28, 4) != 0)
    {
        throw BundleError("reserved header field not zero", 28);
    }
    if (count > BundleFormat::MaxEntries)
    {
        throw BundleError("entry count " + std::to_string(count) + " above 1000000", 8);
    }
    // The order of these tests matters: file.size() - tableOffset is unsigned and would wrap if
    // the offset had not been shown to lie within the file.
    if (tableOffset < BundleFormat::HeaderSize || tableOffset > file.size() || tableSize > file.size() - tableOffset)
    {
        throw BundleError("table of contents outside the file", 16);
    }
    // Each entry takes at least its fixed part and the name length takes 2 bytes, so a count that
    // can't fit is refused before reserve allocates for it. The product is taken in 64 bits to
    // avoid overflow.
    if (static_cast<std::uint64_t>(count) * BundleFormat::FixedEntrySize + 2 > tableSize)
    {
        throw BundleError("entry count " + std::to_string(count) + " inconsistent with the table size", 8);
    }
    std::span<const std::uint8_t> table = file.subspan(static_cast<std::size_t>(tableOffset), tableSize);
    // Checked before parsing, so a damaged table is reported as such and not as some odd field
    // inside it.
    if (BundleFormat::Crc32(table) != tableCrc)
    {
        throw BundleError("table of contents CRC mismatch", 24);
    }
    const std::uint64_t tableEnd = tableOffset + tableSize;

    BundleTable result;
    Cursor cursor(table, tableOffset);
    auto nameLength = static_cast<std::size_t>(cursor.Read(2));
    result.Name = cursor.ReadString(nameLength);
    result.Entries.reserve(count);
    std::unordered_set<std::string> seen;
    seen.reserve(count);
    for (std::uint32_t i = 0; i < count; ++i)
    {
        BundleEntry e;
        e.TableOffset = cursor.Offset();
        auto pathLength = static_cast<std::size_t>(cursor.Read(2));
        e.Path = cursor.ReadString(pathLength);
        std::string reason;
        if (!BundleFormat::IsValidPath(e.Path, &reason))
        {
            throw BundleError(reason + " in entry " + std::to_string(i), e.TableOffset);
        }
        // Paths are compared in lower case, so "A.txt" and "a.txt" clash; the entry itself keeps
        // its spelling.
        if (!seen.insert(BundleFormat::ToLowerAscii(e.Path)).second)
        {
            throw BundleError("duplicate path \"" + e.Path + "\"", e.TableOffset);
        }
        std::uint64_t typeOffset = cursor.Offset();
        auto type = static_cast<std::uint8_t>(cursor.Read(1));
        if (!IsStoredAssetType(type))
        {
            throw BundleError("unknown asset type " + std::to_string(type) + " of \"" + e.Path + "\"", typeOffset);
        }
        e.Type = static_cast<AssetType>(type);
        std::uint64_t flagsOffset = cursor.Offset();
        e.Flags = static_cast<std::uint8_t>(cursor.Read(1));
        if ((e.Flags & ~BundleFormat::EntryDeflated) != 0)
        {
            throw BundleError("unknown entry flags of \"" + e.Path + "\"", flagsOffset);
        }
        // These two bytes directly follow the flags byte, hence flagsOffset + 1 in the message.
        if (cursor.Read(2) != 0)
        {
            throw BundleError("reserved entry field not zero of \"" + e.Path + "\"", flagsOffset + 1);
        }
        // Start of the three 8-byte numbers: the stored size is 8 bytes further on and the raw
        // size 16, which the errors below use to point at the field at fault.
        std::uint64_t payloadFieldOffset = cursor.Offset();
        e.Offset = cursor.Read(8);
        e.StoredSize = cursor.Read(8);
        e.RawSize = cursor.Read(8);
        e.Crc = static_cast<std::uint32_t>(cursor.Read(4));
        // Payloads must lie behind the table. An empty payload may sit exactly at the end of the
        // file.
        if (e.Offset < tableEnd || e.Offset > file.size() || e.StoredSize > file.size() - e.Offset)
        {
            throw BundleError("payload of \"" + e.Path + "\" outside the file", payloadFieldOffset);
        }
        if (e.RawSize > BundleFormat::MaxRawSize)
        {
            throw BundleError("raw size of \"" + e.Path + "\" above 1 GiB", payloadFieldOffset + 16);
        }
        // Without deflating, the stored bytes are the raw bytes, so the sizes must agree;
        // ReadPayload then needs no size check for this case.
        if ((e.Flags & BundleFormat::EntryDeflated) == 0 && e.StoredSize != e.RawSize)
        {
            throw BundleError("stored size of \"" + e.Path + "\" differs from its raw size", payloadFieldOffset + 8);
        }
        result.Entries.push_back(std::move(e));
    }
    // Bytes left over mean that count and table size disagree, even though each entry read well.
    if (cursor.Left() != 0)
    {
        throw BundleError("entry count " + std::to_string(count) + " inconsistent with the table size",
                          cursor.Offset());
    }
    return result;
}

std::vector<std::uint8_t> BundleReader::ReadPayload(std::span<const std::uint8_t> file, const BundleEntry& entry)
{
    std::vector<std::uint8_t> inflated;
    std::span<const std::uint8_t> raw = ReadPayload(file, entry, inflated);
    if ((entry.Flags & BundleFormat::EntryDeflated) != 0)
    {
        // The view already covers this vector, so it is returned directly instead of being copied.
        return inflated;
    }
    return {raw.begin(), raw.end()};
}

std::span<const std::uint8_t> BundleReader::ReadPayload(std::span<const std::uint8_t> file, const BundleEntry& entry,
                                                        std::vector<std::uint8_t>& inflated)
{
    // Repeats the range test of ReadTable, since the entry may be paired with a different, shorter
    // file.
    if (entry.Offset > file.size() || entry.StoredSize > file.size() - entry.Offset)
    {
        throw BundleError("payload of \"" + entry.Path + "\" outside the file", entry.Offset);
    }
    std::span<const std::uint8_t> raw =
        file.subspan(static_cast<std::size_t>(entry.Offset), static_cast<std::size_t>(entry.StoredSize));
    if ((entry.Flags & BundleFormat::EntryDeflated) != 0)
    {
        if (!Inflate(raw, entry.RawSize, inflated))
        {
            throw BundleError("payload of \"" + entry.Path + "\" does not inflate to its raw size", entry.Offset);
        }
        // From here the view points into inflated, so it is valid only while the caller keeps that
        // vector alive and unchanged.
        raw = inflated;
    }
    // The CRC covers the raw bytes, so it has to be checked after inflating.
    if (BundleFormat::Crc32(raw) != entry.Crc)
    {
        throw BundleError("payload CRC mismatch of \"" + entry.Path + "\"", entry.Offset);
    }
    return raw;
}

} // namespace Stage
