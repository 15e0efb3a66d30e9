#pragma once

#include <any>
#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string_view>
#include <vector>

namespace Brannock::Engine::Network
{

class TCPOutPacketPool;
enum class TCPGameServerCmds : int;

// One outgoing command: an 11-byte header (length, command id, check byte, time stamp) and the payload,
// allocated once at its final size.
class TCPOutPacket
{
public:
    static constexpr int HeaderSize = 11;

    // Local date and time in 100-ns ticks since 0001-01-01 00:00; injectable for tests.
    using TicksClock = std::function<std::int64_t()>;

    TCPOutPacket() = default;
    virtual ~TCPOutPacket() = default;
    TCPOutPacket(const TCPOutPacket&) = delete;
    TCPOutPacket& operator=(const TCPOutPacket&) = delete;

    // Takes a packet from the pool and writes data[offset, offset + length) as its payload. The packet is
    // returned also when the payload was refused; it then holds no data.
    static std::unique_ptr<TCPOutPacket> MakeTCPOutPacket(TCPOutPacketPool& pool, std::span<const std::uint8_t> data,
                                                          int offset, int length, int cmd);
    static std::unique_ptr<TCPOutPacket> MakeTCPOutPacket(TCPOutPacketPool& pool, std::span<const std::uint8_t> data,
                                                          TCPGameServerCmds cmd);
    // The UTF-8 bytes of the text as the payload.
    static std::unique_ptr<TCPOutPacket> MakeTCPOutPacket(TCPOutPacketPool& pool, std::string_view text, int cmd);
    static std::unique_ptr<TCPOutPacket> MakeTCPOutPacket(TCPOutPacketPool& pool, std::string_view text,
                                                          TCPGameServerCmds cmd);

    // Refuses (false, nothing changed) when count + 11 >= MAX_SIZE or the packet already holds data.
    // Throws std::out_of_range when the range leaves the buffer.
    [[nodiscard]] bool FinalWriteData(std::span<const std::uint8_t> buffer, int offset, int count);
    // Writes header bytes 0 to 10 from the payload length, the command id, the clock and the payload.
    void CalculateChecksumAndTime();
    void Reset();
    // Clears Tag.
    virtual void Dispose();

    [[nodiscard]] std::span<std::uint8_t> GetPacketBytes() { return packetData; }
    [[nodiscard]] std::span<const std::uint8_t> GetPacketBytes() const { return packetData; }
    [[nodiscard]] bool HasData() const { return !packetData.empty(); }
    [[nodiscard]] std::int16_t PacketCmdID() const { return packetCmdID; }
    // Keeps the low 16 bits.
    void SetPacketCmdID(int cmd) { packetCmdID = static_cast<std::int16_t>(static_cast<std::uint16_t>(cmd)); }
    // The whole packet length: payload + 11.
    [[nodiscard]] int PacketDataSize() const { return dataSize + HeaderSize; }

    [[nodiscard]] const std::any& Tag() const { return m_Tag; }
    void SetTag(std::any tag) { m_Tag = std::move(tag); }

    // Seconds from 1970-01-01 08:00 to the given local time, truncated toward zero, low 32 bits.
    [[nodiscard]] static std::int32_t TimeStamp(std::int64_t localTicks);
    // The check byte for a CRC value and command id.
    [[nodiscard]] static std::uint8_t CheckByte(std::uint32_t crc, std::int16_t cmd);
    // Current local time in ticks (the injected clock, else the device's local time).
    [[nodiscard]] static std::int64_t NowTicks();
    // Replaces the clock of every packet; an empty clock restores the device's local time.
    static void SetClock(TicksClock clock);

private:
    std::vector<std::uint8_t> packetData; // NOLINT(readability-identifier-naming): the documented field name
    std::int16_t packetCmdID = 0;         // NOLINT(readability-identifier-naming): the documented field name
    std::int32_t dataSize = 0;            // NOLINT(readability-identifier-naming): the documented field name
    std::any m_Tag;
};

} // namespace Brannock::Engine::Network
