/*
 * Compresses and inflates record payloads, XORs packet bytes with a one-byte key and checks ranges
 * before bytes are touched. Outgoing encodings pass through PackEncoding, which keeps the
 * compressed form only when it is shorter. Incoming ones are cut out by Slice, tested by
 * HasZlibHeader and inflated by Decompress on behalf of DecodeObject in the header. The key is the
 * shared mutable state here, held in an atomic.
 */
#include "net/DataHelper.h"

#include "foundation/runtime/ClientState.h"

#include <zlib.h>

#include <algorithm>
#include <atomic>
#include <cstring>
#include <stdexcept>
#include <string>

namespace Server::Tools
{
namespace
{

std::atomic<std::uint8_t> s_SortKey{DataHelper::KeyFromSource(DataHelper::SortKeySource)};

// A deployment setting the network thread reads: it stays an atomic and goes back to the built-in key with the
// client's state.
[[maybe_unused]] const bool s_ResetRegistered = []
{
    // Runs during static initialisation; the bool exists only so that its initialiser makes this
    // call.
    Brannock::Engine::Utilities::ClientState::OnReset(
        "DataHelper.SortKey", [] { s_SortKey.store(DataHelper::KeyFromSource(DataHelper::SortKeySource)); });
    return true;
}();

void CheckRange(std::size_t size, int offset, int count, const char* what)
{
    // The signs are tested before the casts, because -1 would become a huge size_t. Two
    // non-negative ints cannot overflow the sum there.
    if (offset < 0 || count < 0 || static_cast<std::size_t>(offset) + static_cast<std::size_t>(count) > size)
    {
        throw std::out_of_range(std::string(what) + ": range " + std::to_string(offset) + "+" + std::to_string(count) +
                                " outside a buffer of " + std::to_string(size) + " bytes");
    }
}

} // namespace

std::uint8_t DataHelper::KeyFromSource(std::uint32_t source)
{
    unsigned sum = 0;
    for (int i = 0; i < 4; ++i)
    {
        sum += (source >> (8 * i)) & 0xFFU;
    }
    // Only the low byte of the sum is kept: a source of 0xFFFFFFFF sums to 1020 (0x3FC) and gives
    // 0xFC.
    return static_cast<std::uint8_t>(sum & 0xFFU);
}

std::uint8_t DataHelper::SortKey()
{
    return s_SortKey.load(std::memory_order_relaxed);
}

std::uint64_t DataHelper::SortKey64()
{
    // The product repeats the key in all eight bytes without carries: 0xAB becomes
    // 0xABABABABABABABAB.
    return 0x0101010101010101ULL * SortKey();
}

void DataHelper::SetSortKey(std::uint8_t key)
{
    s_SortKey.store(key, std::memory_order_relaxed);
}

// XOR undoes itself, so a second call with the same key restores the bytes.
void DataHelper::SortBytes(std::span<std::uint8_t> bytes, int offset, int count)
{
    CheckRange(bytes.size(), offset, count, "SortBytes");
    const std::uint8_t key = SortKey();
    std::uint8_t* p = bytes.data() + offset;
    std::size_t n = static_cast<std::size_t>(count);
    // A count of 45 takes five words (40 bytes) here and leaves 5 bytes for the loop below.
    if (n > 32)
    {
        const std::uint64_t key64 = SortKey64();
        const std::size_t words = n / 8;
        for (std::size_t i = 0; i < words; ++i)
        {
            std::uint64_t w;
            // memcpy, because p + i * 8 need not be aligned for a 64-bit access.
            std::memcpy(&w, p + i * 8, 8);
            w ^= key64;
            std::memcpy(p + i * 8, &w, 8);
        }
        p += words * 8;
        n -= words * 8;
    }
    for (std::size_t i = 0; i < n; ++i)
    {
        p[i] ^= key;
    }
}

std::optional<std::vector<std::uint8_t>> DataHelper::Compress(std::span<const std::uint8_t> bytes)
{
    uLongf bound = compressBound(static_cast<uLong>(bytes.size()));
    std::vector<std::uint8_t> out(bound);
    if (compress2(out.data(), &bound, bytes.data(), static_cast<uLong>(bytes.size()), Z_DEFAULT_COMPRESSION) != Z_OK)
    {
        return std::nullopt;
    }
    // compress2 has replaced bound, the worst-case size, with the real length.
    out.resize(bound);
    return out;
}

std::optional<std::vector<std::uint8_t>> DataHelper::Decompress(std::span<const std::uint8_t> bytes,
                                                                std::size_t maxSize)
{
    z_stream stream{};
    if (inflateInit(&stream) != Z_OK)
    {
        return std::nullopt;
    }
    std::vector<std::uint8_t> out;
    // Starts at four times the input, but at least 1024 bytes and at most maxSize; 1000 bytes
    // start with 4000.
    out.resize(std::min<std::size_t>(maxSize, std::max<std::size_t>(bytes.size() * 4, 1024)));
    stream.next_in = const_cast<Bytef*>(bytes.data());
    stream.avail_in = static_cast<uInt>(bytes.size());
    int status = Z_OK;
    while (true)
    {
        if (stream.total_out == out.size())
        {
            // Stopping here leaves status at Z_OK, so an output that reached the limit before the
            // stream ended is refused below.
            if (out.size() >= maxSize)
            {
                break;
            }
            out.resize(std::min(maxSize, out.size() * 2));
        }
        // Set again each round, since the resize may have moved the buffer.
        stream.next_out = out.data() + stream.total_out;
        stream.avail_out = static_cast<uInt>(out.size() - stream.total_out);
        status = inflate(&stream, Z_NO_FLUSH);
        // Truncated input leaves the loop here as well: inflate reports Z_BUF_ERROR once it can
        // make no progress.
        if (status != Z_OK)
        {
            break;
        }
    }
    const bool whole = status == Z_STREAM_END && stream.avail_in == 0;
    out.resize(stream.total_out);
    inflateEnd(&stream);
    if (!whole)
    {
        return std::nullopt;
    }
    return out;
}

std::vector<std::uint8_t> DataHelper::PackEncoding(std::vector<std::uint8_t> encoding)
{
    if (encoding.size() <= static_cast<std::size_t>(MinZipBytesSize))
    {
        return encoding;
    }
    auto compressed = Compress(encoding);
    if (compressed && compressed->size() < encoding.size())
    {
        return std::move(*compressed);
    }
    return encoding;
}

std::optional<std::span<const std::uint8_t>> DataHelper::Slice(std::span<const std::uint8_t> bytes, int offset,
                                                               int length)
{
    if (offset < 0 || length < 0 || static_cast<std::size_t>(offset) + static_cast<std::size_t>(length) > bytes.size())
    {
        Brannock::Engine::Network::detail::LogException("BytesToObject: range " + std::to_string(offset) + "+" +
                                                        std::to_string(length) + " outside a payload of " +
                                                        std::to_string(bytes.size()) + " bytes");
        return std::nullopt;
    }
    return bytes.subspan(static_cast<std::size_t>(offset), static_cast<std::size_t>(length));
}

bool DataHelper::HasZlibHeader(std::span<const std::uint8_t> bytes)
{
    // A match is only a hint, as a plain encoding may begin with the same two bytes. DecodeObject
    // therefore reads the slice as it stands when the inflated route fails.
    return bytes.size() >= 2 && bytes[0] == 0x78 && (bytes[1] == 0x9C || bytes[1] == 0xDA);
}

void DataHelper::CopyBytes(std::span<std::uint8_t> destination, int destinationOffset,
                           std::span<const std::uint8_t> source, int sourceOffset, int count)
{
    CheckRange(destination.size(), destinationOffset, count, "CopyBytes destination");
    CheckRange(source.size(), sourceOffset, count, "CopyBytes source");
    // An empty span may hold a null pointer, which memmove must not get even for zero bytes.
    // memmove also allows the two ranges to overlap.
    if (count > 0)
    {
        std::memmove(destination.data() + destinationOffset, source.data() + sourceOffset,
                     static_cast<std::size_t>(count));
    }
}

} // namespace Server::Tools
