/*
 * Pins the byte layout of outgoing packets, the CRC and scramble helpers beneath them, and the
 * pool that hands packets out. A packet is taken from a pool, filled once with a payload and a
 * command id, and read back as length, command, check byte, time stamp and payload. The clock and
 * the scramble key are process-wide, so the fixture fixes and resets the clock, and the tests that
 * change the key put the old one back. CRC results are compared with zlib as an independent
 * reference.
 */
#include "net/CRC32.h"
#include "net/DataHelper.h"
#include "net/TCPGameServerCmds.h"
#include "net/TCPOutPacket.h"
#include "net/TCPOutPacketPool.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <cstdint>
#include <string>
#include <vector>

namespace
{

using namespace Brannock::Engine::Network;
using Server::Tools::CRC32;
using Server::Tools::DataHelper;
using Bytes = std::vector<std::uint8_t>;

constexpr std::int64_t TicksPerSecond = 10'000'000;

class OutPacketTest : public ::testing::Test
{
protected:
    void SetUp() override { SetTime(1700000000); }
    void TearDown() override { TCPOutPacket::SetClock({}); }

    static void SetTime(std::int64_t seconds)
    {
        TCPOutPacket::SetClock([seconds] { return DataHelper::Before1970Ticks + seconds * TicksPerSecond; });
    }

    TCPOutPacketPool m_Pool;
};

Bytes ToBytes(std::span<const std::uint8_t> s)
{
    return {s.begin(), s.end()};
}

TEST_F(OutPacketTest, WorkedPacketByteForByte)
{
    auto packet = TCPOutPacket::MakeTCPOutPacket(m_Pool, "abc", TCPGameServerCmds::CMD_PING_CHECK);
    // Numbers are little-endian. The length 10 counts what follows it (2 command + 1 check + 4
    // time + 3 payload), 1700000000 is 0x6553F100, stored as 00 F1 53 65, and the check byte F9 is
    // 254 xor 7.
    const Bytes expected{0x0A, 0x00, 0x00, 0x00, 0x07, 0x00, 0xF9, 0x00, 0xF1, 0x53, 0x65, 0x61, 0x62, 0x63};
    EXPECT_EQ(ToBytes(packet->GetPacketBytes()), expected);
    EXPECT_EQ(packet->PacketDataSize(), 14);
    EXPECT_EQ(packet->PacketCmdID(), 7);
}

TEST_F(OutPacketTest, WorkedPacketScrambledWithTheKey)
{
    const std::uint8_t oldKey = DataHelper::SortKey();
    DataHelper::SetSortKey(0x5A);
    auto packet = TCPOutPacket::MakeTCPOutPacket(m_Pool, "abc", 7);
    auto bytes = packet->GetPacketBytes();
    // The scramble is an xor, so 0x0A becomes 0x50 under key 0x5A, and a second call with the same
    // key brings the original bytes back.
    DataHelper::SortBytes(bytes, 0, packet->PacketDataSize());
    const Bytes expected{0x50, 0x5A, 0x5A, 0x5A, 0x5D, 0x5A, 0xA3, 0x5A, 0xAB, 0x09, 0x3F, 0x3B, 0x38, 0x39};
    EXPECT_EQ(ToBytes(bytes), expected);
    DataHelper::SortBytes(bytes, 0, packet->PacketDataSize());
    EXPECT_EQ(bytes[6], 0xF9);
    DataHelper::SetSortKey(oldKey);
}

TEST_F(OutPacketTest, EmptyPayloadChecksOnlyTheTime)
{
    SetTime(123456789);
    auto packet = TCPOutPacket::MakeTCPOutPacket(m_Pool, "", 5);
    const auto bytes = ToBytes(packet->GetPacketBytes());
    ASSERT_EQ(bytes.size(), 11U);
    // With no payload the length is 2 + 1 + 4 = 7, and the CRC runs over the four time bytes
    // alone; 123456789 is 0x075BCD15.
    EXPECT_EQ(Bytes(bytes.begin(), bytes.begin() + 6), (Bytes{7, 0, 0, 0, 5, 0}));
    const Bytes time(bytes.begin() + 7, bytes.end());
    EXPECT_EQ(time, (Bytes{0x15, 0xCD, 0x5B, 0x07}));
    const auto crc = static_cast<std::uint32_t>(crc32(0, time.data(), 4));
    EXPECT_EQ(bytes[6], static_cast<std::uint8_t>((crc % 255) ^ 5));
}

TEST_F(OutPacketTest, PayloadLimitAndSingleWrite)
{
    // The header takes 11 bytes, so 131060 payload bytes give the largest packet, 131071. Reading
    // from offset 1 makes the range end exactly at the end of the source.
    const Bytes big(131061, 0x11);
    auto accepted = m_Pool.Pop();
    EXPECT_TRUE(accepted->FinalWriteData(big, 1, 131060));
    EXPECT_EQ(accepted->PacketDataSize(), 131071);
    EXPECT_FALSE(accepted->FinalWriteData(big, 0, 3)) << "a packet is filled once";
    EXPECT_EQ(accepted->PacketDataSize(), 131071);

    // One byte more is refused without an exception: the caller still gets a packet, but HasData
    // is false. A range outside the source, such as 131000 + 100 over 131061 bytes, throws
    // instead.
    auto refused = TCPOutPacket::MakeTCPOutPacket(m_Pool, big, 0, 131061, 7);
    EXPECT_FALSE(refused->HasData());
    EXPECT_EQ(refused->PacketDataSize(), 11);
    EXPECT_TRUE(refused->GetPacketBytes().empty());
    EXPECT_THROW((void)m_Pool.Pop()->FinalWriteData(big, 131000, 100), std::out_of_range);
}

TEST(OutPacketHeader, CheckByteAndCommandTruncation)
{
    struct Case
    {
        std::uint32_t Crc;
        int Cmd;
        std::int16_t StoredCmd;
        std::uint8_t Expected;
    };
    const Case cases[] = {
        {4203495224U, 7, 7, 249},    // the worked example
        {254, 255, 255, 254},        // 255 mod 255 is 0
        {0xFFFFFFFFU, 300, 300, 45}, // 0xFFFFFFFF mod 255 is 0
        {10, 0xFFFF, -1, 0xF5},      // -1 mod 255 is -1, whose low byte is 0xFF
        {10, 0x18001, -32767, 0x8B}, // low 16 bits only; -32767 mod 255 is -127 (0x81)
    };
    for (const auto& c : cases)
    {
        TCPOutPacket packet;
        packet.SetPacketCmdID(c.Cmd);
        EXPECT_EQ(packet.PacketCmdID(), c.StoredCmd) << c.Cmd;
        // The check byte has to use the id as stored: 0xFFFF mod 255 would be 0 and leave 0x0A,
        // while the stored -1 gives 0xF5.
        EXPECT_EQ(TCPOutPacket::CheckByte(c.Crc, packet.PacketCmdID()), c.Expected) << c.Cmd;
    }
}

TEST(OutPacketHeader, TimeStampTruncatesTowardZeroAndKeepsLow32Bits)
{
    const std::int64_t base = DataHelper::Before1970Ticks;
    EXPECT_EQ(TCPOutPacket::TimeStamp(base + 1700000000LL * TicksPerSecond + TicksPerSecond - 1), 1700000000);
    // One tick short of a full second before 1970 still gives 0; rounding down would give -1.
    EXPECT_EQ(TCPOutPacket::TimeStamp(base - TicksPerSecond + 1), 0);
    EXPECT_EQ(TCPOutPacket::TimeStamp(base - TicksPerSecond), -1);
    EXPECT_EQ(TCPOutPacket::TimeStamp(base + 0x100000005LL * TicksPerSecond), 5);
}

TEST(CRC32Check, MatchesZlibAndContinues)
{
    const std::string texts[] = {"", "a", "abc", "123456789", std::string(1000, '\xA5')};
    for (const auto& text : texts)
    {
        const std::span<const std::uint8_t> bytes(reinterpret_cast<const std::uint8_t*>(text.data()), text.size());
        CRC32 whole;
        whole.update(bytes);
        EXPECT_EQ(whole.getValue(),
                  static_cast<std::uint32_t>(crc32(0, bytes.data(), static_cast<uInt>(bytes.size()))));
        CRC32 parts;
        // For the one-letter text half is 0, so the first call covers an empty range and must
        // leave the running value alone.
        const int half = static_cast<int>(bytes.size() / 2);
        parts.update(bytes, 0, half);
        parts.update(bytes, half, static_cast<int>(bytes.size()) - half);
        EXPECT_EQ(parts.getValue(), whole.getValue());
        parts.reset();
        EXPECT_EQ(parts.getValue(), 0U);
    }
    CRC32 check;
    check.update(std::span<const std::uint8_t>(reinterpret_cast<const std::uint8_t*>("123456789"), 9));
    EXPECT_EQ(check.getValue(), 0xCBF43926U);
    EXPECT_THROW(check.update(std::span<const std::uint8_t>(), 0, 1), std::out_of_range);
}

TEST(Scramble, WordStepsMatchBytewiseXor)
{
    const std::uint8_t oldKey = DataHelper::SortKey();
    DataHelper::SetSortKey(0xC3);
    // The counts lie on and around multiples of 8 and 32, where word steps give way to single
    // bytes. Three bytes before the range and two behind it must keep their values.
    for (int count : {0, 1, 7, 8, 31, 32, 33, 40, 47, 100})
    {
        Bytes data(static_cast<std::size_t>(count) + 5);
        for (std::size_t i = 0; i < data.size(); ++i)
        {
            data[i] = static_cast<std::uint8_t>(i * 37 + 11);
        }
        Bytes expected = data;
        for (int i = 0; i < count; ++i)
        {
            expected[static_cast<std::size_t>(i) + 3] ^= 0xC3;
        }
        DataHelper::SortBytes(data, 3, count);
        EXPECT_EQ(data, expected) << count;
    }
    Bytes small(4);
    EXPECT_THROW(DataHelper::SortBytes(small, 2, 3), std::out_of_range);
    DataHelper::SetSortKey(oldKey);
    // The results match the sum of the four source bytes kept to eight bits: 1 + 2 + 3 + 4 = 10,
    // and 4 * 255 = 0x3FC gives 0xFC.
    EXPECT_EQ(DataHelper::KeyFromSource(0x01020304), 10);
    EXPECT_EQ(DataHelper::KeyFromSource(0xFFFFFFFF), 0xFC);
    // Holds only if no earlier test in this process left another key behind.
    EXPECT_EQ(DataHelper::SortKey(), DataHelper::KeyFromSource(DataHelper::SortKeySource));
    EXPECT_EQ(DataHelper::SortKey64(), 0x0101010101010101ULL * DataHelper::SortKey());
}

TEST(OutPacketPool, EmptyPoolCreatesAndPushClears)
{
    TCPOutPacketPool pool(2);
    auto first = pool.Pop();
    ASSERT_NE(first, nullptr);
    ASSERT_TRUE(first->FinalWriteData(Bytes{1, 2, 3}, 0, 3));
    first->SetTag(42);
    // Kept for its address alone, to show that Pop returns the same object after Push; ownership
    // goes to the pool.
    TCPOutPacket* raw = first.get();
    pool.Push(std::move(first));
    EXPECT_EQ(pool.Count(), 1);
    auto again = pool.Pop();
    EXPECT_EQ(again.get(), raw);
    EXPECT_FALSE(again->HasData());
    EXPECT_EQ(again->PacketCmdID(), 0);
    EXPECT_EQ(again->PacketDataSize(), 11);
    again->Dispose();
    EXPECT_FALSE(again->Tag().has_value());

    pool.Push(std::move(again));
    pool.Initialize(4);
    EXPECT_EQ(pool.Count(), 0) << "Initialize drops spare packets";
    // EXPECT_THROW would check the exception's type but not its text.
    try
    {
        pool.Push(nullptr);
        FAIL() << "null accepted";
    }
    catch (const std::invalid_argument& e)
    {
        EXPECT_STREQ(e.what(), "NULL");
    }
    EXPECT_NE(TCPOutPacketPool::Instance(), nullptr);
    EXPECT_EQ(TCPOutPacketPool::Instance(), TCPOutPacketPool::Instance());
}

} // namespace
