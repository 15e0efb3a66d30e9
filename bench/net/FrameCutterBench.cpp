// Throughput of the frame cutter, from received bytes to delivered PacketData, beside a plain memcpy of the
// same bytes in the same read sizes.
#include "net/DataHelper.h"
#include "net/PacketData.h"
#include "net/TCPInPacket.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstring>
#include <vector>

namespace
{

using Brannock::Engine::Network::PacketData;
using Brannock::Engine::Network::TCPInPacket;
using Server::Tools::DataHelper;

constexpr std::size_t StreamBytes = 4U << 20;
constexpr std::size_t ReadSize = DataHelper::RECV_MAX_SIZE;

// Each frame is a four-byte little-endian length, a two-byte little-endian command, then the
// payload. Whole frames are appended until the stream reaches StreamBytes, so it ends on a frame
// boundary and usually runs slightly over: a 16-byte payload gives 22-byte frames, 190,651 of
// them, 4,194,322 bytes.
std::vector<std::uint8_t> MakeStream(std::size_t payload)
{
    std::vector<std::uint8_t> stream;
    // The last frame starts below StreamBytes and adds payload + 6 bytes, so this capacity is
    // never exceeded and the vector never reallocates.
    stream.reserve(StreamBytes + payload + 6);
    std::uint16_t cmd = 1;
    while (stream.size() < StreamBytes)
    {
        // The length counts the command's two bytes but not its own four: 16 bytes of payload give
        // 18.
        const auto length = static_cast<std::uint32_t>(payload + 2);
        const std::uint8_t header[6] = {
            static_cast<std::uint8_t>(length),       static_cast<std::uint8_t>(length >> 8),
            static_cast<std::uint8_t>(length >> 16), static_cast<std::uint8_t>(length >> 24),
            static_cast<std::uint8_t>(cmd),          static_cast<std::uint8_t>(cmd >> 8)};
        stream.insert(stream.end(), header, header + 6);
        for (std::size_t i = 0; i < payload; ++i)
        {
            stream.push_back(static_cast<std::uint8_t>(i * 31 + cmd));
        }
        // Commands cycle through 1 to 105 and never reach 0: 104 gives 105, and 105 gives 1.
        cmd = static_cast<std::uint16_t>(cmd % 105 + 1);
    }
    return stream;
}

// The handler is set once and serves every pass. It holds frames by reference, so the count runs
// on across iterations.
void FrameCutter(benchmark::State& state)
{
    const auto stream = MakeStream(static_cast<std::size_t>(state.range(0)));
    std::vector<std::uint8_t> receiveBuffer(ReadSize);
    TCPInPacket in;
    std::size_t frames = 0;
    in.SetTCPCmdPacketEvent(
        [&frames](TCPInPacket& source)
        {
            // Built as the client builds each received command.
            const auto payload = source.PacketBytes();
            PacketData packet;
            packet.ID = source.PacketCmdID();
            packet.Data.assign(payload);
            packet.Count = static_cast<int>(packet.Data.size());
            benchmark::DoNotOptimize(packet.Data.data());
            ++frames;
            return true;
        });
    for (auto _ : state)
    {
        for (std::size_t at = 0; at < stream.size(); at += ReadSize)
        {
            // The final read is shorter when the stream is not a multiple of ReadSize.
            const std::size_t n = std::min(ReadSize, stream.size() - at);
            // The socket fills its receive buffer first; the cutter reads from there.
            std::memcpy(receiveBuffer.data(), stream.data() + at, n);
            if (!in.WriteData(std::span<const std::uint8_t>(receiveBuffer.data(), n)))
            {
                state.SkipWithError("bad frame");
                return;
            }
        }
        // The next pass starts again at the first header, so the cutter must not carry state over.
        in.Reset();
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * stream.size()));
    // kIsRate divides the total by the measured time, so 10 ns a frame shows as 100 million frames
    // a second.
    state.counters["frames"] = benchmark::Counter(static_cast<double>(frames), benchmark::Counter::kIsRate);
}

// The first copy matches the one FrameCutter makes, so the two differ only in what follows it.
void Memcpy(benchmark::State& state)
{
    const auto stream = MakeStream(static_cast<std::size_t>(state.range(0)));
    std::vector<std::uint8_t> receiveBuffer(ReadSize);
    std::vector<std::uint8_t> destination(stream.size());
    for (auto _ : state)
    {
        for (std::size_t at = 0; at < stream.size(); at += ReadSize)
        {
            const std::size_t n = std::min(ReadSize, stream.size() - at);
            std::memcpy(receiveBuffer.data(), stream.data() + at, n);
            std::memcpy(destination.data() + at, receiveBuffer.data(), n);
        }
        benchmark::DoNotOptimize(destination.data());
        // Makes the compiler treat the copied bytes as read, so the writes to destination are not
        // dropped.
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * stream.size()));
}

// Payload sizes, each measured five times (compare the medians).
void PayloadSizes(benchmark::internal::Benchmark* benchmark)
{
    for (const int size : {16, 64, 256, 512, 1024, 4096, 32768})
    {
        benchmark->Arg(size);
    }
    benchmark->MinTime(0.1)->Repetitions(5)->ReportAggregatesOnly(true);
}

} // namespace

// Goals: under 10 ns a frame at 16 bytes; within 3x of Memcpy from 64 bytes up.
BENCHMARK(FrameCutter)->Apply(PayloadSizes);
BENCHMARK(Memcpy)->Apply(PayloadSizes);
