#include "net/tests/fuzz/FuzzEntries.h"

#include "data/protocol/KeyValue.h"
#include "data/records/CreateRoleData.h"
#include "data/records/RoleData.h"
#include "net/DataHelper.h"
#include "net/TCPInPacket.h"
#include "net/detail/NetLog.h"

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <span>
#include <vector>

namespace Brannock::Engine::Network::Fuzz
{
namespace
{

void Check(bool condition, const char* what)
{
    if (!condition)
    {
        std::fprintf(stderr, "fuzz invariant broken: %s\n", what);
        std::abort();
    }
}

struct Delivered
{
    int Cmd;
    std::vector<std::uint8_t> Payload;
    bool operator==(const Delivered&) const = default;
};

struct Run
{
    TCPInPacket InPacket;
    std::vector<Delivered> Frames;
    bool Good = true;

    Run()
    {
        InPacket.SetTCPCmdPacketEvent(
            [this](TCPInPacket& in)
            {
                const auto payload = in.PacketBytes();
                Check(payload.size() == static_cast<std::size_t>(in.PacketDataSize()), "payload size");
                Check(in.PacketDataSize() >= 0 && in.PacketDataSize() <= TCPInPacket::MaxFrameLength - 2,
                      "payload limit");
                Frames.push_back({in.PacketCmdID(), {payload.begin(), payload.end()}});
                return true;
            });
    }
};

void QuietLog()
{
    static const bool s_Set = []
    {
        detail::SetLogSink([](std::string_view) {});
        return true;
    }();
    (void)s_Set;
}

} // namespace

int FrameCutter(const std::uint8_t* data, std::size_t size)
{
    if (size == 0)
    {
        return 0;
    }
    // The first byte picks the read sizes; the rest is the stream. Cutting must not depend on them.
    const std::size_t step = static_cast<std::size_t>(data[0] % 23) + 1;
    const std::span<const std::uint8_t> stream(data + 1, size - 1);

    Run whole;
    whole.Good = whole.InPacket.WriteData(stream);

    Run chunked;
    for (std::size_t at = 0, n = 0; at < stream.size() && chunked.Good; at += n)
    {
        n = std::min(stream.size() - at, step + (at % 7));
        chunked.Good = chunked.InPacket.WriteData(stream.subspan(at, n));
    }
    Check(whole.Good == chunked.Good, "verdict depends on read sizes");
    Check(whole.Frames == chunked.Frames, "frames depend on read sizes");
    if (whole.Good)
    {
        Check(whole.InPacket.CmdHeaderSize() == chunked.InPacket.CmdHeaderSize(), "header state");
        Check(whole.InPacket.PacketDataHaveSize() == chunked.InPacket.PacketDataHaveSize(), "payload state");
    }
    return 0;
}

int BytesToObject(const std::uint8_t* data, std::size_t size)
{
    using Server::Tools::DataHelper;
    using namespace Brannock::Game::Network::Data;
    QuietLog();
    const std::span<const std::uint8_t> bytes(data, size);

    if (const auto role = DataHelper::BytesToObject<RoleData>(bytes))
    {
        const auto again = DataHelper::ObjectToBytes(role);
        Check(again.has_value(), "a decoded role encodes");
        Check(DataHelper::BytesToObject<RoleData>(*again) != nullptr || again->empty(), "a re-encoded role decodes");
    }
    if (const auto list = DataHelper::BytesToObject<std::vector<std::shared_ptr<CreateRoleData>>>(bytes))
    {
        Check(DataHelper::ObjectToBytes(*list).has_value(), "a decoded list encodes");
    }
    (void)DataHelper::BytesToObject<KeyValue<std::shared_ptr<CreateRoleData>>>(bytes);
    if (size > 2)
    {
        (void)DataHelper::BytesToObject<CreateRoleData>(bytes, 1, static_cast<int>(size) - 2);
    }
    return 0;
}

} // namespace Brannock::Engine::Network::Fuzz
