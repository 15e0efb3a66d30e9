// Packets per second from the local game server to the client's main thread over loopback: the server's
// session pushes frames, the client's network thread cuts them and queues each on MainThread, and frames of
// a World are stepped until every packet has been handed to the packet handler on the main thread.
#include "foundation/runtime/MainThread.h"
#include "net/PacketData.h"
#include "net/TCPClient.h"
#include "stage/core/World.h"
#include "stage/scene/Scene.h"
#include "tools/localworld/LocalWorld.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>
#include <memory>
#include <thread>
#include <vector>

namespace
{

using Brannock::Engine::Network::PacketData;
using Brannock::Engine::Network::SocketEventType;
using Brannock::Engine::Network::TCPClient;
using Clock = std::chrono::steady_clock;

constexpr int FramesPerRun = 20000;
// Caps on every wait, so a broken connection ends the run instead of hanging it.
constexpr auto ConnectCap = std::chrono::seconds(10);
constexpr auto RunCap = std::chrono::seconds(30);
constexpr int MaxIdleSteps = 50000000;

// A World with the main-thread queue, the local world on a loopback port and one client connected to its
// game server, with the server's session for that client.
class Loopback
{
public:
    Loopback()
    {
        Stage::WorldOptions options;
        options.EchoConsole = false;
        m_World = std::make_unique<Stage::World>(options);
        Stage::Scene::CreateObject("Services").AddComponent<Brannock::Engine::Utilities::MainThread>();
        if (!m_Local.Start())
        {
            return;
        }
        m_Client = std::make_unique<TCPClient>(1);
        m_Client->SetPacketReceived(
            [this](PacketData packet)
            {
                ++Packets;
                Bytes += static_cast<std::int64_t>(packet.Data.size());
            });
        // Every read raises an empty Receive event; anything else after the connect is a failure.
        m_Client->SetSocketEventReport(
            [this](SocketEventType type, const std::string& message)
            {
                if (type != SocketEventType::Connect && (type != SocketEventType::Receive || !message.empty()))
                {
                    ++Failures;
                }
            });
        if (!m_Client->Connect("127.0.0.1", m_Local.Game.Port()))
        {
            return;
        }
        const auto until = Clock::now() + ConnectCap;
        while (Clock::now() < until && (!m_Client->Connected() || m_Local.Game.Sessions().empty()))
        {
            m_World->Step(0.0);
            std::this_thread::yield();
        }
        if (m_Client->Connected() && !m_Local.Game.Sessions().empty())
        {
            m_Session = m_Local.Game.Sessions().front();
        }
    }

    ~Loopback()
    {
        m_Client.reset();
        m_Local.Stop();
        m_World.reset();
    }

    [[nodiscard]] bool Ready() const { return m_Session != nullptr; }

    // Pushes `count` frames from a server thread and steps frames until all arrived on the main thread;
    // false when the run hit its cap or the connection failed.
    bool Run(int count, const std::vector<std::uint8_t>& payload)
    {
        const std::int64_t target = Packets + count;
        bool sent = true;
        std::thread server(
            [&]
            {
                for (int i = 0; i < count && sent; ++i)
                {
                    sent = m_Session->Send(100 + i % 50, payload);
                }
            });
        const auto until = Clock::now() + RunCap;
        int steps = 0;
        while (Packets < target && Failures == 0 && steps < MaxIdleSteps && Clock::now() < until)
        {
            m_World->Step(0.0);
            ++steps;
        }
        server.join();
        return sent && Packets >= target;
    }

    std::int64_t Packets = 0;
    std::int64_t Bytes = 0;
    int Failures = 0;

private:
    std::unique_ptr<Stage::World> m_World;
    LocalWorld::World m_Local;
    std::unique_ptr<TCPClient> m_Client;
    std::shared_ptr<LocalWorld::Session> m_Session;
};

void LoopbackDelivery(benchmark::State& state)
{
    Loopback loopback;
    if (!loopback.Ready())
    {
        state.SkipWithError("no loopback connection to the local game server");
        return;
    }
    std::vector<std::uint8_t> payload(static_cast<std::size_t>(state.range(0)));
    for (std::size_t i = 0; i < payload.size(); ++i)
    {
        payload[i] = static_cast<std::uint8_t>(i * 7 + 3);
    }
    for (auto _ : state)
    {
        if (!loopback.Run(FramesPerRun, payload))
        {
            state.SkipWithError("frames lost or run capped");
            return;
        }
    }
    state.counters["packets"] = benchmark::Counter(static_cast<double>(loopback.Packets), benchmark::Counter::kIsRate);
    state.counters["bytes"] = benchmark::Counter(static_cast<double>(loopback.Bytes), benchmark::Counter::kIsRate,
                                                 benchmark::Counter::OneK::kIs1024);
}

} // namespace

// A typical small command, a record-sized one and a large one.
BENCHMARK(LoopbackDelivery)->Arg(64)->Arg(512)->Arg(8192)->UseRealTime()->Unit(benchmark::kMillisecond);
