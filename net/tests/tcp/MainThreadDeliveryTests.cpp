/*
 * Checks that TCPClient, built without a poster of its own, hands its events to the MainThread
 * component. The first test runs a one-shot loopback server, drains the queue on the test's thread
 * and compares the recorded order. The second has no such component and expects the event to be
 * dropped with a log line instead of a callback.
 */
#include "foundation/runtime/MainThread.h"
#include "net/TCPClient.h"
#include "net/detail/NetLog.h"
#include "stage/core/World.h"
#include "stage/scene/Scene.h"

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

namespace
{

using namespace Brannock::Engine::Network;
using Brannock::Engine::Utilities::MainThread;

TEST(TCPClientMainThread, EventsGoThroughTheMainThreadQueue)
{
    Stage::WorldOptions options;
    options.EchoConsole = false;
    Stage::World world(options);
    auto& mainThread = Stage::Scene::CreateObject("Services").AddComponent<MainThread>();
    // The client below gets no queue passed to it, so this instance is its route to the test's
    // thread.
    ASSERT_EQ(MainThread::Instance(), &mainThread);

    const int listener = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ASSERT_EQ(::bind(listener, reinterpret_cast<sockaddr*>(&addr), sizeof(addr)), 0);
    ASSERT_EQ(::listen(listener, 1), 0);
    socklen_t len = sizeof(addr);
    ::getsockname(listener, reinterpret_cast<sockaddr*>(&addr), &len);
    std::thread server(
        [listener]
        {
            const int fd = ::accept(listener, nullptr, nullptr);
            // Length 3, little-endian, counts the two command bytes and one payload byte; command
            // 9 and payload 42 come out as "packet 9 42".
            const unsigned char frame[] = {3, 0, 0, 0, 9, 0, 42};
            (void)::send(fd, frame, sizeof(frame), MSG_NOSIGNAL);
            ::close(fd);
        });

    std::vector<std::string> seen;
    const auto mainId = std::this_thread::get_id();
    {
        TCPClient client(1);
        client.SetSocketEventReport(
            [&](SocketEventType type, const std::string&)
            {
                EXPECT_EQ(std::this_thread::get_id(), mainId);
                seen.push_back(type == SocketEventType::Connect      ? "connect"
                               : type == SocketEventType::Disconnect ? "disconnect"
                                                                     : "other");
            });
        client.SetPacketReceived(
            [&](PacketData packet)
            {
                EXPECT_EQ(std::this_thread::get_id(), mainId);
                seen.push_back("packet " + std::to_string(packet.ID) + " " + std::to_string(packet.Data.at(0)));
            });
        ASSERT_TRUE(client.Connect("127.0.0.1", ntohs(addr.sin_port)));
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while ((seen.empty() || seen.back() != "disconnect") && std::chrono::steady_clock::now() < deadline)
        {
            // The callbacks run inside Drain, on this thread, which is why seen needs no lock.
            mainThread.Drain();
            std::this_thread::yield();
        }
    }
    server.join();
    ::close(listener);
    ASSERT_GE(seen.size(), 3U);
    EXPECT_EQ(seen.front(), "connect");
    EXPECT_EQ(seen[1], "packet 9 42");
    EXPECT_EQ(seen.back(), "disconnect");
}

TEST(TCPClientMainThread, WithoutTheQueueEventsAreDroppedAndLogged)
{
    // No World is created in this test, so nothing holds the queue.
    ASSERT_EQ(MainThread::Instance(), nullptr);
    std::vector<std::string> logged;
    detail::SetLogSink([&](std::string_view line) { logged.emplace_back(line); });
    int calls = 0;
    {
        TCPClient client(1);
        client.SetSocketEventReport([&](SocketEventType, const std::string&) { ++calls; });
        // 65536 is one above the highest port, so Connect fails at once and has an event to
        // deliver.
        EXPECT_FALSE(client.Connect("127.0.0.1", 65536));
    }
    // The sink refers to the local logged, so it has to be replaced before the test returns.
    detail::SetLogSink({});
    EXPECT_EQ(calls, 0);
    ASSERT_EQ(logged.size(), 2U);
    EXPECT_EQ(logged[1], "No main thread to take a socket event");
}

} // namespace
