/*
 * Computes a CRC-32 one byte at a time through a table that is built on first use. The ranged
 * update checks its bounds and passes the slice to the plain one.
 */
#include "net/CRC32.h"

#include <stdexcept>
#include <string>

namespace Server::Tools
{

std::array<std::uint32_t, 256> CRC32::makeCrcTable()
{
    std::array<std::uint32_t, 256> table{};
    for (std::uint32_t n = 0; n < 256; ++n)
    {
        std::uint32_t c = n;
        for (int k = 0; k < 8; ++k)
        {
            // For n = 128 seven shifts leave 1, and the eighth round turns that into 0xEDB88320.
            c = (c & 1U) != 0 ? 0xEDB88320U ^ (c >> 1) : c >> 1;
        }
        table[n] = c;
    }
    return table;
}

const std::array<std::uint32_t, 256>& CRC32::crcTable()
{
    static const std::array<std::uint32_t, 256> s_Table = makeCrcTable();
    return s_Table;
}

void CRC32::update(std::span<const std::uint8_t> buf)
{
    const auto& table = crcTable();
    // Undoes the inversion that ended the previous call, so "a" followed by "b" gives the same
    // value as "ab".
    std::uint32_t c = crc ^ 0xFFFFFFFFU;
    for (std::uint8_t b : buf)
    {
        c = table[(c ^ b) & 0xFFU] ^ (c >> 8);
    }
    crc = c ^ 0xFFFFFFFFU;
}

void CRC32::update(std::span<const std::uint8_t> buf, int off, int len)
{
    if (off < 0 || len < 0 || static_cast<std::size_t>(off) + static_cast<std::size_t>(len) > buf.size())
    {
        throw std::out_of_range("CRC32 range " + std::to_string(off) + "+" + std::to_string(len) +
                                " outside a buffer of " + std::to_string(buf.size()) + " bytes");
    }
    update(buf.subspan(static_cast<std::size_t>(off), static_cast<std::size_t>(len)));
}

} // namespace Server::Tools
