#pragma once

#include <array>
#include <cstdint>
#include <span>

namespace Server::Tools
{

// CRC-32 as zlib computes it (reflected polynomial 0xEDB88320, register inverted before and after).
// The running value starts at 0; update() continues it, so a value of 0 starts a fresh checksum.
// NOLINTBEGIN(readability-identifier-naming): the documented names of the class's members
class CRC32
{
public:
    void update(std::span<const std::uint8_t> buf);
    // Continues over buf[off, off + len); throws std::out_of_range when the range leaves the buffer.
    void update(std::span<const std::uint8_t> buf, int off, int len);
    [[nodiscard]] std::uint32_t getValue() const { return crc; }
    void reset() { crc = 0; }

    // The table shared by every instance.
    [[nodiscard]] static const std::array<std::uint32_t, 256>& crcTable();

private:
    static std::array<std::uint32_t, 256> makeCrcTable();

    std::uint32_t crc = 0;
};
// NOLINTEND(readability-identifier-naming)

} // namespace Server::Tools
