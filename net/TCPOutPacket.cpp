/*
 * Builds outgoing command packets: a factory takes a packet from the pool, sets its command id,
 * copies the payload in behind the header and then fills the header. The text and enum forms end
 * in the same span form. The header comes last because its length, check byte and time stamp
 * depend on the id, the payload and the clock. The clock is shared by the whole process and
 * guarded by a mutex.
 */
#include "net/TCPOutPacket.h"

#include "foundation/runtime/ClientState.h"
#include "net/CRC32.h"
#include "net/DataHelper.h"
#include "net/TCPGameServerCmds.h"
#include "net/TCPOutPacketPool.h"

#include <chrono>
#include <cstring>
#include <ctime>
#include <mutex>
#include <stdexcept>
#include <string>

namespace Brannock::Engine::Network
{
namespace
{

using Server::Tools::DataHelper;

// One tick is 100 ns, so ten million make a second; microseconds need a factor of 10.
constexpr std::int64_t TicksPerSecond = 10'000'000;
constexpr std::int64_t UnixEpochTicks = 621355968000000000;

std::mutex s_ClockMutex;
TCPOutPacket::TicksClock s_Clock;

// The network thread reads the clock, so it stays here and goes back to the device clock with the client's state.
[[maybe_unused]] const bool s_ResetRegistered = []
{
    Brannock::Engine::Utilities::ClientState::OnReset("TCPOutPacket.Clock", [] { TCPOutPacket::SetClock({}); });
    return true;
}();

// Adds the zone's offset to UTC, since TimeStamp expects local time. At UTC+7, tm_gmtoff is 25200
// s, which adds 252,000,000,000 ticks.
std::int64_t DeviceLocalTicks()
{
    const auto now = std::chrono::system_clock::now();
    const auto since = std::chrono::duration_cast<std::chrono::microseconds>(now.time_since_epoch()).count();
    const std::time_t seconds = std::chrono::system_clock::to_time_t(now);
    std::tm local{};
    localtime_r(&seconds, &local);
    return UnixEpochTicks + since * 10 + static_cast<std::int64_t>(local.tm_gmtoff) * TicksPerSecond;
}

// Writes the low byte first on any host: 0x01020304 becomes 04 03 02 01.
void PutInt32(std::uint8_t* p, std::uint32_t v)
{
    p[0] = static_cast<std::uint8_t>(v);
    p[1] = static_cast<std::uint8_t>(v >> 8);
    p[2] = static_cast<std::uint8_t>(v >> 16);
    p[3] = static_cast<std::uint8_t>(v >> 24);
}

std::span<const std::uint8_t> TextBytes(std::string_view text)
{
    return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}

} // namespace

std::unique_ptr<TCPOutPacket> TCPOutPacket::MakeTCPOutPacket(TCPOutPacketPool& pool, std::span<const std::uint8_t> data,
                                                             int offset, int length, int cmd)
{
    auto packet = pool.Pop();
    // The id must be set before the payload is written, because FinalWriteData puts it into the
    // header and the check byte.
    packet->SetPacketCmdID(cmd);
    (void)packet->FinalWriteData(data, offset, length);
    return packet;
}

std::unique_ptr<TCPOutPacket> TCPOutPacket::MakeTCPOutPacket(TCPOutPacketPool& pool, std::span<const std::uint8_t> data,
                                                             TCPGameServerCmds cmd)
{
    return MakeTCPOutPacket(pool, data, 0, static_cast<int>(data.size()), static_cast<int>(cmd));
}

std::unique_ptr<TCPOutPacket> TCPOutPacket::MakeTCPOutPacket(TCPOutPacketPool& pool, std::string_view text, int cmd)
{
    const auto bytes = TextBytes(text);
    return MakeTCPOutPacket(pool, bytes, 0, static_cast<int>(bytes.size()), cmd);
}

std::unique_ptr<TCPOutPacket> TCPOutPacket::MakeTCPOutPacket(TCPOutPacketPool& pool, std::string_view text,
                                                             TCPGameServerCmds cmd)
{
    return MakeTCPOutPacket(pool, text, static_cast<int>(cmd));
}

bool TCPOutPacket::FinalWriteData(std::span<const std::uint8_t> buffer, int offset, int count)
{
    // The sum is taken in size_t, so two large int values cannot overflow before the comparison.
    if (offset < 0 || count < 0 || static_cast<std::size_t>(offset) + static_cast<std::size_t>(count) > buffer.size())
    {
        throw std::out_of_range("FinalWriteData: range " + std::to_string(offset) + "+" + std::to_string(count) +
                                " outside a buffer of " + std::to_string(buffer.size()) + " bytes");
    }
    // A filled packet takes no second payload until Reset empties it.
    if (count + HeaderSize >= DataHelper::MAX_SIZE || !packetData.empty())
    {
        return false;
    }
    packetData.resize(static_cast<std::size_t>(count) + HeaderSize);
    // An empty payload still yields a valid 11-byte packet; the copy is skipped because its source
    // pointer may be null.
    if (count > 0)
    {
        std::memcpy(packetData.data() + HeaderSize, buffer.data() + offset, static_cast<std::size_t>(count));
    }
    dataSize = count;
    CalculateChecksumAndTime();
    return true;
}

void TCPOutPacket::CalculateChecksumAndTime()
{
    if (packetData.size() < static_cast<std::size_t>(dataSize) + HeaderSize)
    {
        return;
    }
    std::uint8_t* p = packetData.data();
    // The length field counts what follows its own 4 bytes: 7 more header bytes and the payload. A
    // 5-byte payload gives 12 here and 16 bytes in all.
    PutInt32(p, static_cast<std::uint32_t>(dataSize + 7));
    const auto cmd = static_cast<std::uint16_t>(packetCmdID);
    p[4] = static_cast<std::uint8_t>(cmd);
    p[5] = static_cast<std::uint8_t>(cmd >> 8);
    std::uint8_t time[4];
    PutInt32(time, static_cast<std::uint32_t>(TimeStamp(NowTicks())));
    Server::Tools::CRC32 crc;
    // The time bytes go into the CRC before the payload, and the same four bytes are sent at
    // offset 7.
    crc.update(time);
    crc.update(std::span<const std::uint8_t>(p + HeaderSize, static_cast<std::size_t>(dataSize)));
    p[6] = CheckByte(crc.getValue(), packetCmdID);
    std::memcpy(p + 7, time, 4);
}

// Empties the packet so that FinalWriteData accepts it again; the tag stays, as Dispose handles
// that.
void TCPOutPacket::Reset()
{
    packetData.clear();
    packetData.shrink_to_fit();
    packetCmdID = 0;
    dataSize = 0;
}

void TCPOutPacket::Dispose()
{
    m_Tag.reset();
}

std::int32_t TCPOutPacket::TimeStamp(std::int64_t localTicks)
{
    // A difference of 15,000,000 ticks gives 1, and -15,000,000 gives -1.
    const std::int64_t seconds = (localTicks - DataHelper::Before1970Ticks) / TicksPerSecond;
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(static_cast<std::uint64_t>(seconds)));
}

std::uint8_t TCPOutPacket::CheckByte(std::uint32_t crc, std::int16_t cmd)
{
    const unsigned crcTerm = crc % 255U;
    // With CRC 1000 and command 300 the terms are 235 and 45, and their XOR is 198. A negative id
    // leaves a negative remainder, of which the mask keeps the low byte: -1 becomes 255.
    const unsigned cmdTerm = static_cast<unsigned>(cmd % 255) & 0xFFU;
    return static_cast<std::uint8_t>(crcTerm ^ cmdTerm);
}

std::int64_t TCPOutPacket::NowTicks()
{
    // The clock is copied under the lock and called outside it, so a slow clock, or one that calls
    // SetClock, cannot block on this mutex.
    TicksClock clock;
    {
        std::lock_guard lock(s_ClockMutex);
        clock = s_Clock;
    }
    return clock ? clock() : DeviceLocalTicks();
}

void TCPOutPacket::SetClock(TicksClock clock)
{
    std::lock_guard lock(s_ClockMutex);
    s_Clock = std::move(clock);
}

} // namespace Brannock::Engine::Network
