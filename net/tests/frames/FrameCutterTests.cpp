/*
 * Checks how TCPInPacket turns a byte stream, cut at arbitrary points, back into frames, and how
 * TCPInPacketPool reuses such packets. A frame is a four-byte little-endian length, a two-byte
 * command id and the payload; the length counts the id and the payload but not itself. WriteData
 * collects bytes, calls the packet event once a frame is complete and returns false when the
 * stream is refused. Partial header and payload bytes stay in the packet between calls, and Reset
 * makes it ready for a new stream.
 */
#include "net/TCPInPacket.h"
#include "net/TCPInPacketPool.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace
{

using namespace Brannock::Engine::Network;
using Bytes = std::vector<std::uint8_t>;

struct Frame
{
    int Cmd;
    Bytes Payload;
    bool operator==(const Frame&) const = default;
};

// Writes the six header bytes without checking the length, so that tests can also produce invalid
// ones. The conversion to unsigned keeps the shifts on plain bits for negative lengths: -1 is
// written as FF FF FF FF.
void PutLength(Bytes& out, std::int32_t length, std::uint16_t cmd)
{
    const auto u = static_cast<std::uint32_t>(length);
    out.insert(out.end(), {static_cast<std::uint8_t>(u), static_cast<std::uint8_t>(u >> 8),
                           static_cast<std::uint8_t>(u >> 16), static_cast<std::uint8_t>(u >> 24),
                           static_cast<std::uint8_t>(cmd), static_cast<std::uint8_t>(cmd >> 8)});
}

Bytes Encode(const std::vector<Frame>& frames)
{
    Bytes out;
    for (const auto& f : frames)
    {
        PutLength(out, static_cast<std::int32_t>(f.Payload.size() + 2), static_cast<std::uint16_t>(f.Cmd));
        out.insert(out.end(), f.Payload.begin(), f.Payload.end());
    }
    return out;
}

// Steps of 7 wrap modulo 256 without repeating a value within 256 bytes, so a shifted or misplaced
// byte shows up in a comparison.
Bytes Filled(std::size_t n, std::uint8_t seed)
{
    Bytes b(n);
    for (std::size_t i = 0; i < n; ++i)
    {
        b[i] = static_cast<std::uint8_t>(seed + i * 7);
    }
    return b;
}

// Feeds the stream cut at the given points and records the delivered frames and each call's result.
struct Cutter
{
    TCPInPacket InPacket;
    std::vector<Frame> Delivered;
    std::vector<bool> Results;

    // The event captures this, so a Cutter must stay where it was constructed; a copied event
    // would still record into the original.
    Cutter()
    {
        InPacket.SetTCPCmdPacketEvent(
            [this](TCPInPacket& in)
            {
                const auto payload = in.PacketBytes();
                EXPECT_EQ(payload.size(), static_cast<std::size_t>(in.PacketDataSize()));
                Delivered.push_back({in.PacketCmdID(), Bytes(payload.begin(), payload.end())});
                return true;
            });
    }

    // The cuts are ascending offsets into the stream, and n cuts make n + 1 calls: {18, 20} on 328
    // bytes writes 18, 2 and 308. Feeding continues after a refused call, so Results also shows
    // whether later writes fail.
    void Feed(const Bytes& stream, const std::vector<std::size_t>& cuts)
    {
        std::size_t start = 0;
        std::vector<std::size_t> ends = cuts;
        ends.push_back(stream.size());
        for (std::size_t end : ends)
        {
            Results.push_back(InPacket.WriteData(stream, static_cast<int>(start), static_cast<int>(end - start)));
            start = end;
        }
    }
};

TEST(FrameCutter, DeliversFramesWhateverTheReadBoundaries)
{
    // The frames take 16, 6 and 306 bytes and start at 0, 16 and 22. They cover an empty payload
    // and the largest 16-bit command id.
    const std::vector<Frame> three{{8, Filled(10, 1)}, {100, {}}, {65535, Filled(300, 9)}};
    const Bytes stream = Encode(three);
    struct Case
    {
        const char* Name;
        std::vector<std::size_t> Cuts;
    };
    const Case cases[] = {
        {"one read", {}},
        {"header split after 1", {1}},
        {"header split after 3", {3}},
        {"header split after 5", {5}},
        {"header then body byte by byte", {6, 7, 8, 9}},
        {"split inside the second header", {18, 20}},
        {"split inside the last payload", {30, 200}},
        {"after the first frame exactly", {16}},
    };
    for (const auto& c : cases)
    {
        Cutter cutter;
        cutter.Feed(stream, c.Cuts);
        EXPECT_EQ(cutter.Delivered, three) << c.Name;
        EXPECT_EQ(cutter.Results, std::vector<bool>(c.Cuts.size() + 1, true)) << c.Name;
        EXPECT_FALSE(cutter.InPacket.IsWaitingData()) << c.Name;
        EXPECT_EQ(cutter.InPacket.CmdHeaderSize(), 0) << c.Name;
    }

    Cutter single;
    for (std::size_t i = 0; i < stream.size(); ++i)
    {
        ASSERT_TRUE(single.InPacket.WriteData(std::span<const std::uint8_t>(&stream[i], 1)));
    }
    EXPECT_EQ(single.Delivered, three);
}

TEST(FrameCutter, BytesAfterTheLastFrameStartTheNext)
{
    Cutter cutter;
    Bytes stream = Encode({{5, Filled(4, 3)}, {6, Filled(2, 4)}});
    const Bytes next = Encode({{7, Filled(9, 5)}});
    // Only 8 of the 15 bytes of the next frame follow: its whole header and 2 of 9 payload bytes.
    // The id and size are known by then, but the event waits for the rest.
    stream.insert(stream.end(), next.begin(), next.begin() + 8);
    cutter.Feed(stream, {});
    EXPECT_EQ(cutter.Delivered, (std::vector<Frame>{{5, Filled(4, 3)}, {6, Filled(2, 4)}}));
    EXPECT_TRUE(cutter.InPacket.IsWaitingData());
    EXPECT_EQ(cutter.InPacket.PacketCmdID(), 7);
    EXPECT_EQ(cutter.InPacket.PacketDataSize(), 9);
    EXPECT_EQ(cutter.InPacket.PacketDataHaveSize(), 2);
    ASSERT_TRUE(cutter.InPacket.WriteData(std::span<const std::uint8_t>(next).subspan(8)));
    EXPECT_EQ(cutter.Delivered.back(), (Frame{7, Filled(9, 5)}));
}

TEST(FrameCutter, FrameLengths)
{
    struct Case
    {
        std::int32_t Length;
        bool Good;
    };
    // The length must cover at least the command id, so 2 is the smallest good value, with an
    // empty payload; 131071 is the largest.
    const Case cases[] = {{0, false}, {1, false},     {-1, false},     {INT32_MIN, false}, {2, true},
                          {3, true},  {131071, true}, {131072, false}, {INT32_MAX, false}};
    for (const auto& c : cases)
    {
        Bytes stream;
        PutLength(stream, c.Length, 12);
        const std::size_t payload = c.Good ? static_cast<std::size_t>(c.Length - 2) : 4;
        const Bytes body = Filled(payload, 2);
        stream.insert(stream.end(), body.begin(), body.end());
        // Split the header so that the length check also runs on collected header bytes.
        Cutter cutter;
        // For short streams the second cut is the end, which makes the third write empty: it
        // succeeds on a good stream and is still refused on a broken one.
        cutter.Feed(stream, {2, std::min<std::size_t>(4000, stream.size())});
        if (c.Good)
        {
            EXPECT_EQ(cutter.Results, (std::vector<bool>{true, true, true})) << c.Length;
            EXPECT_EQ(cutter.Delivered, (std::vector<Frame>{{12, body}})) << c.Length;
        }
        else
        {
            EXPECT_EQ(cutter.Results, (std::vector<bool>{true, false, false})) << c.Length;
            EXPECT_TRUE(cutter.Delivered.empty()) << c.Length;
        }
    }
}

TEST(FrameCutter, BadFrameEndsTheStreamUntilReset)
{
    Cutter cutter;
    Bytes stream = Encode({{3, Filled(3, 1)}});
    PutLength(stream, 1, 4);
    const Bytes good = Encode({{9, Filled(5, 2)}});
    stream.insert(stream.end(), good.begin(), good.end());
    // The good first frame is delivered before the bad length is met, so a false result does not
    // mean that nothing was handled.
    EXPECT_FALSE(cutter.InPacket.WriteData(stream));
    EXPECT_EQ(cutter.Delivered, (std::vector<Frame>{{3, Filled(3, 1)}}));
    EXPECT_FALSE(cutter.InPacket.WriteData(good)) << "a broken stream stays refused";
    int socket = 0;
    cutter.InPacket.SetCurrentSocket(&socket);
    cutter.InPacket.Reset();
    EXPECT_EQ(cutter.InPacket.CurrentSocket(), nullptr);
    // The event survives Reset, unlike the socket.
    EXPECT_TRUE(cutter.InPacket.WriteData(good));
    EXPECT_EQ(cutter.Delivered.back(), (Frame{9, Filled(5, 2)}));
}

TEST(FrameCutter, HandlerVerdictAndMissingHandler)
{
    const Bytes stream = Encode({{1, Filled(2, 1)}, {2, Filled(2, 2)}, {3, Filled(2, 3)}});
    TCPInPacket refusing;
    std::vector<int> seen;
    refusing.SetTCPCmdPacketEvent(
        [&](TCPInPacket& in)
        {
            seen.push_back(in.PacketCmdID());
            return in.PacketCmdID() != 2;
        });
    // The verdict false on frame 2 stops the cutting: frame 3 is not delivered, although it was in
    // the same write.
    EXPECT_FALSE(refusing.WriteData(stream));
    EXPECT_EQ(seen, (std::vector<int>{1, 2}));
    EXPECT_EQ(refusing.PacketCmdID(), 0);

    TCPInPacket silent;
    // Without an event the frames are consumed and dropped; an event set afterwards sees only
    // later frames.
    EXPECT_TRUE(silent.WriteData(stream));
    EXPECT_FALSE(silent.IsWaitingData());
    silent.SetTCPCmdPacketEvent(
        [&](TCPInPacket& in)
        {
            seen.push_back(in.PacketCmdID());
            return true;
        });
    EXPECT_TRUE(silent.WriteData(Encode({{4, {}}})));
    EXPECT_EQ(seen.back(), 4);

    TCPInPacket throwing;
    throwing.SetTCPCmdPacketEvent([](TCPInPacket&) -> bool { throw std::runtime_error("handler"); });
    EXPECT_THROW((void)throwing.WriteData(Encode({{5, Filled(1, 1)}})), std::runtime_error);
    EXPECT_FALSE(throwing.IsWaitingData()) << "the next frame starts clean";
    EXPECT_THROW((void)throwing.WriteData(stream, 2, stream.size()), std::out_of_range);
}

TEST(InPacketPool, PopSetsSocketAndHandlerPushResets)
{
    TCPInPacketPool pool(1);
    int socketA = 0;
    int socketB = 0;
    int calls = 0;
    auto first = pool.Pop(&socketA, [&](TCPInPacket&) { return ++calls > 0; });
    EXPECT_EQ(first->CurrentSocket(), &socketA);
    ASSERT_TRUE(first->WriteData(Encode({{1, {}}})));
    EXPECT_EQ(calls, 1);
    // Three bytes leave a header half collected, so there is partial state for Push to clear.
    ASSERT_TRUE(first->WriteData(Bytes{9, 0, 0}));
    TCPInPacket* raw = first.get();
    pool.Push(std::move(first));
    // The empty handler passed here does not replace the old one, which still refers to calls, so
    // that variable has to outlive any further use of the packet.
    auto again = pool.Pop(&socketB, {});
    EXPECT_EQ(again.get(), raw);
    EXPECT_EQ(again->CurrentSocket(), &socketB);
    EXPECT_EQ(again->CmdHeaderSize(), 0);
    EXPECT_TRUE(again->HasTCPCmdPacketEvent()) << "a reused packet keeps its handler";
    try
    {
        pool.Push(nullptr);
        FAIL() << "null accepted";
    }
    catch (const std::invalid_argument& e)
    {
        EXPECT_STREQ(e.what(), "Null");
    }
}

} // namespace
