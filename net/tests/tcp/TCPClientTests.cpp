/*
 * Runs TCPClient against a real loopback server and checks what its owner sees. Recorder joins a
 * client to a MainQueue: the client posts closures, the test thread drains them, and the callbacks
 * append to Events and Packets. Server accepts one connection and hands it to a session on its own
 * thread. Most tests connect, drain until an awaited event shows up, then join the server and
 * compare the record, so the order and number of events matter as much as their content.
 */
#include "net/DataHelper.h"
#include "net/TCPClient.h"
#include "net/TCPOutPacket.h"
#include "net/TCPOutPacketPool.h"

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <future>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace
{

using namespace Brannock::Engine::Network;
using Server::Tools::DataHelper;
using Bytes = std::vector<std::uint8_t>;

constexpr auto WaitCap = std::chrono::seconds(20);

// Stands in for the main thread: closures queue here and the test drains them.
class MainQueue
{
public:
    // The returned closure keeps a bare pointer to this queue, so the queue must outlive every
    // client that holds it. It locks, so it may be called from any thread.
    MainThreadPoster Poster()
    {
        return [this](std::function<void()> action)
        {
            std::lock_guard lock(m_Mutex);
            m_Actions.push_back(std::move(action));
            m_Ready.notify_all();
        };
    }

    // Runs queued closures until the predicate holds; false when the cap passes first.
    bool DrainUntil(const std::function<bool()>& done)
    {
        // The deadline is fixed once, so the cap covers the whole wait and does not start again
        // with each closure.
        const auto deadline = std::chrono::steady_clock::now() + WaitCap;
        for (;;)
        {
            // Draining comes before the test of the predicate, so events already queued count
            // without any waiting.
            DrainNow();
            if (done())
            {
                return true;
            }
            std::unique_lock lock(m_Mutex);
            // The wait looks at m_Actions under the lock, so a closure posted just after DrainNow
            // is not missed. The predicate is tested again only once a closure arrives; a
            // condition that changes without one would go unnoticed until the cap.
            if (!m_Ready.wait_until(lock, deadline, [this] { return !m_Actions.empty(); }))
            {
                return false;
            }
        }
    }

    void DrainNow()
    {
        for (;;)
        {
            std::function<void()> action;
            {
                std::lock_guard lock(m_Mutex);
                if (m_Actions.empty())
                {
                    return;
                }
                action = std::move(m_Actions.front());
                m_Actions.pop_front();
            }
            // The action runs after the lock is released. It may post another closure, and taking
            // the non-recursive mutex again on this thread would deadlock. What it posts is picked
            // up by the same loop.
            action();
        }
    }

    std::size_t Pending()
    {
        std::lock_guard lock(m_Mutex);
        return m_Actions.size();
    }

private:
    std::mutex m_Mutex;
    std::condition_variable m_Ready;
    std::deque<std::function<void()>> m_Actions;
};

struct Event
{
    SocketEventType Type;
    // Empty for a success or a plain disconnect; a failure carries its text here.
    std::string Message;
};

// A client whose callbacks record what reached the main thread.
struct Recorder
{
    // Declared before Client, whose initializer takes the poster. Members are destroyed in reverse
    // order, so the queue is still there while the client shuts down.
    MainQueue Queue;
    TCPClient Client{1, Queue.Poster()};
    std::vector<Event> Events;
    std::vector<PacketData> Packets;
    // The thread that builds the recorder has to be the one that drains it, or the checks in both
    // callbacks fail.
    std::thread::id MainId = std::this_thread::get_id();

    Recorder()
    {
        Client.SetSocketEventReport(
            [this](SocketEventType type, const std::string& message)
            {
                EXPECT_EQ(std::this_thread::get_id(), MainId);
                Events.push_back({type, message});
            });
        Client.SetPacketReceived(
            [this](PacketData packet)
            {
                EXPECT_EQ(std::this_thread::get_id(), MainId);
                Packets.push_back(std::move(packet));
            });
    }

    // Looks through the whole record, so an event from earlier in the test also counts. Clear
    // Events first to wait for a second one of the same type.
    bool Saw(SocketEventType type)
    {
        for (const auto& e : Events)
        {
            if (e.Type == type)
            {
                return true;
            }
        }
        return false;
    }

    bool WaitFor(SocketEventType type)
    {
        return Queue.DrainUntil([&] { return Saw(type); });
    }
};

// A loopback listener on a free port; Serve runs the given session on its own thread.
class Server
{
public:
    // Binding to port 0 lets the system pick a free port, and getsockname reads it back. Listening
    // starts here, so a client can connect before the serving thread has reached accept.
    Server()
    {
        m_Listen = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        addr.sin_port = 0;
        EXPECT_EQ(::bind(m_Listen, reinterpret_cast<sockaddr*>(&addr), sizeof(addr)), 0);
        EXPECT_EQ(::listen(m_Listen, 4), 0);
        socklen_t len = sizeof(addr);
        ::getsockname(m_Listen, reinterpret_cast<sockaddr*>(&addr), &len);
        m_Port = ntohs(addr.sin_port);
    }

    ~Server()
    {
        // The thread uses m_Listen in accept, so it has to end before the descriptor is closed. If
        // Serve was called and nobody ever connects, this waits in accept.
        Join();
        ::close(m_Listen);
    }

    int Port() const { return m_Port; }

    // Takes a single connection and closes it when the session returns. Join has to come before
    // another Serve, since assigning to a joinable std::thread ends the program.
    void Serve(std::function<void(int connection)> session)
    {
        m_Thread = std::thread(
            [this, session = std::move(session)]
            {
                const int connection = ::accept(m_Listen, nullptr, nullptr);
                if (connection >= 0)
                {
                    session(connection);
                    ::close(connection);
                }
            });
    }

    void Join()
    {
        // The check lets a test join explicitly and the destructor join again, and covers a server
        // that never served.
        if (m_Thread.joinable())
        {
            m_Thread.join();
        }
    }

private:
    int m_Listen = -1;
    int m_Port = 0;
    std::thread m_Thread;
};

// Returns fewer than n bytes when the peer closes or an error occurs. Sessions use this with n = 1
// to keep a connection open until the client closes it.
Bytes ReadExactly(int fd, std::size_t n)
{
    Bytes out(n);
    std::size_t have = 0;
    while (have < n)
    {
        const ssize_t got = ::recv(fd, out.data() + have, n - have, 0);
        if (got <= 0)
        {
            out.resize(have);
            return out;
        }
        have += static_cast<std::size_t>(got);
    }
    return out;
}

void WriteAll(int fd, const Bytes& bytes)
{
    std::size_t sent = 0;
    while (sent < bytes.size())
    {
        // send may take only part of the bytes, hence the loop. MSG_NOSIGNAL turns a write to a
        // closed peer into an error instead of a SIGPIPE that would kill the test program.
        const ssize_t n = ::send(fd, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL);
        if (n <= 0)
        {
            return;
        }
        sent += static_cast<std::size_t>(n);
    }
}

Bytes Frame(std::uint16_t cmd, const Bytes& payload)
{
    // The length counts the two command bytes but not its own four. Frame(8, {1, 2, 3}) gives 05
    // 00 00 00 08 00 01 02 03.
    const auto length = static_cast<std::uint32_t>(payload.size() + 2);
    Bytes out{static_cast<std::uint8_t>(length),       static_cast<std::uint8_t>(length >> 8),
              static_cast<std::uint8_t>(length >> 16), static_cast<std::uint8_t>(length >> 24),
              static_cast<std::uint8_t>(cmd),          static_cast<std::uint8_t>(cmd >> 8)};
    out.insert(out.end(), payload.begin(), payload.end());
    return out;
}

Bytes Join(std::initializer_list<Bytes> parts)
{
    Bytes out;
    for (const auto& p : parts)
    {
        out.insert(out.end(), p.begin(), p.end());
    }
    return out;
}

TEST(TCPClientLoopback, SendsScrambledPacketsAndDeliversFramesThenPeerClose)
{
    // The packet carries the time and is scrambled with the key, so both are pinned to make its
    // exact bytes predictable. They are set through statics and put back at the end for the tests
    // that follow.
    TCPOutPacket::SetClock([] { return DataHelper::Before1970Ticks + 1700000000LL * 10'000'000; });
    const std::uint8_t oldKey = DataHelper::SortKey();
    DataHelper::SetSortKey(0x5A);

    Server server;
    std::promise<Bytes> received;
    const Bytes big(5000, 0x42);
    // Covers a small payload, an empty one and one of 5000 bytes, whose length field is 5002.
    const Bytes stream = Join({Frame(8, {1, 2, 3}), Frame(100, {}), Frame(7, big)});
    server.Serve(
        [&](int fd)
        {
            // The server answers only after the client's packet is in, so the reads cannot
            // overtake the send being tested.
            received.set_value(ReadExactly(fd, 14));
            WriteAll(fd, Bytes(stream.begin(), stream.begin() + 3)); // header split after 3 bytes
            WriteAll(fd, Bytes(stream.begin() + 3, stream.end()));
            // Then the peer closes: the client reads 0 bytes.
        });

    Recorder r;
    ASSERT_TRUE(r.Client.Connect("127.0.0.1", server.Port()));
    // The refusal brings no event of its own: after the wait below exactly one Connect is on
    // record.
    EXPECT_FALSE(r.Client.Connect("127.0.0.1", server.Port())) << "a connect is already under way";
    ASSERT_TRUE(r.WaitFor(SocketEventType::Connect));
    ASSERT_EQ(r.Events.size(), 1U);
    EXPECT_EQ(r.Events[0].Message, "");
    EXPECT_TRUE(r.Client.Connected());
    EXPECT_FALSE(r.Client.Connect("127.0.0.1", server.Port()));
    EXPECT_EQ(r.Client.GetRemoteEndPoint(), "127.0.0.1:" + std::to_string(server.Port()));

    ASSERT_TRUE(r.Client.SendData(TCPOutPacket::MakeTCPOutPacket(*r.Client.TCPOutPacketPool(), "abc", 7)));
    auto wire = received.get_future();
    ASSERT_EQ(wire.wait_for(WaitCap), std::future_status::ready);
    // XOR with 0x5A gives 0A 00 00 00, 07 00, F9, 00 F1 53 65, 61 62 63. That is length 10 (the 14
    // bytes less the length field), command 7, one further byte, 1700000000 seconds in
    // little-endian, and "abc".
    EXPECT_EQ(wire.get(), (Bytes{0x50, 0x5A, 0x5A, 0x5A, 0x5D, 0x5A, 0xA3, 0x5A, 0xAB, 0x09, 0x3F, 0x3B, 0x38, 0x39}));

    ASSERT_TRUE(r.WaitFor(SocketEventType::Disconnect));
    server.Join();
    ASSERT_EQ(r.Packets.size(), 3U);
    EXPECT_EQ(r.Packets[0].ID, 8);
    EXPECT_EQ(r.Packets[0].Data, (Bytes{1, 2, 3}));
    EXPECT_EQ(r.Packets[1].ID, 100);
    EXPECT_EQ(r.Packets[1].Count, 0);
    EXPECT_EQ(r.Packets[2].ID, 7);
    EXPECT_EQ(r.Packets[2].Data, big);
    EXPECT_EQ(r.Packets[2].Count, 5000);
    EXPECT_EQ(r.Packets[2].TCPClient, &r.Client);

    // Connect first, the send's completion and the reads in between, one Disconnect for the 0-byte read last.
    EXPECT_EQ(r.Events.front().Type, SocketEventType::Connect);
    EXPECT_EQ(r.Events.back().Type, SocketEventType::Disconnect);
    int sends = 0;
    int disconnects = 0;
    for (const auto& e : r.Events)
    {
        EXPECT_EQ(e.Message, "");
        sends += e.Type == SocketEventType::Send ? 1 : 0;
        disconnects += e.Type == SocketEventType::Disconnect ? 1 : 0;
    }
    EXPECT_EQ(sends, 1);
    EXPECT_EQ(disconnects, 1);
    EXPECT_FALSE(r.Client.Connected());
    // Once the disconnect has been handled, a send is turned down by its return value.
    EXPECT_FALSE(r.Client.SendData(TCPOutPacket::MakeTCPOutPacket(*r.Client.TCPOutPacketPool(), "x", 7)));

    DataHelper::SetSortKey(oldKey);
    TCPOutPacket::SetClock({});
}

TEST(TCPClientLoopback, OwnerDisconnectQueuesOneEventAtOnce)
{
    Server server;
    // Reading one byte that never comes holds the connection open, so the disconnect is the
    // client's own doing.
    server.Serve([](int fd) { (void)ReadExactly(fd, 1); });
    Recorder r;
    ASSERT_TRUE(r.Client.Connect("127.0.0.1", server.Port()));
    ASSERT_TRUE(r.WaitFor(SocketEventType::Connect));
    r.Queue.DrainNow();
    // With the Connect event gone, the counts below cover the disconnect alone.
    r.Events.clear();

    r.Client.Disconnect();
    EXPECT_FALSE(r.Client.Connected());
    r.Queue.DrainNow();
    ASSERT_EQ(r.Events.size(), 1U) << "queued before Disconnect returned";
    EXPECT_EQ(r.Events[0].Type, SocketEventType::Disconnect);
    EXPECT_EQ(r.Events[0].Message, "");
    r.Client.Disconnect();
    server.Join();
    r.Queue.DrainNow();
    // Neither the second Disconnect nor the server closing its end adds an event.
    EXPECT_EQ(r.Events.size(), 1U);
}

TEST(TCPClientLoopback, RefusalsWithoutEvents)
{
    Recorder r;
    // No connection was ever made, so the send just returns false; compare the oversized packet
    // below, which is refused on a live connection and does raise an event.
    EXPECT_FALSE(r.Client.SendData(TCPOutPacket::MakeTCPOutPacket(*r.Client.TCPOutPacketPool(), "x", 7)));
    r.Client.Disconnect();
    r.Client.Destroy();
    EXPECT_FALSE(r.Client.Connect("127.0.0.1", 1)) << "no socket after Destroy";
    r.Queue.DrainNow();
    EXPECT_TRUE(r.Events.empty());
}

TEST(TCPClientLoopback, EmptyPacketIsASendFailure)
{
    Server server;
    server.Serve([](int fd) { (void)ReadExactly(fd, 1); });
    Recorder r;
    ASSERT_TRUE(r.Client.Connect("127.0.0.1", server.Port()));
    ASSERT_TRUE(r.WaitFor(SocketEventType::Connect));
    // With the 11 bytes of framing seen in the first test this comes to 131072 bytes, which is
    // refused. The stalled-send test sends 131000-byte payloads without trouble.
    const Bytes tooBig(131061);
    auto refused = TCPOutPacket::MakeTCPOutPacket(*r.Client.TCPOutPacketPool(), tooBig, 0, 131061, 7);
    EXPECT_FALSE(r.Client.SendData(std::move(refused)));
    r.Queue.DrainNow();
    ASSERT_EQ(r.Events.size(), 2U);
    EXPECT_EQ(r.Events[1].Type, SocketEventType::Send);
    EXPECT_NE(r.Events[1].Message, "");
    // A refused packet does not cost the connection.
    EXPECT_TRUE(r.Client.Connected());
    // Disconnecting has to come before Join, as the session sits in ReadExactly until the
    // connection closes.
    r.Client.Disconnect();
    server.Join();
}

TEST(TCPClientLoopback, ConnectFailuresReportTheirText)
{
    // The port was free for a listener a moment ago and is closed again when the scope ends, so a
    // connect to it should be refused.
    int freePort = 0;
    {
        Server closed;
        freePort = closed.Port();
    }
    struct Case
    {
        std::string Host;
        int Port;
        // What Connect returns. False does not mean silence: port 70000 is turned down at once,
        // yet its text still arrives as a Connect event. True means the failure is only found out
        // later.
        bool Started;
        std::string Message; // empty: any text
    };
    const Case cases[] = {
        {"127.0.0.1", freePort, true, ""},
        {"::1", freePort, true, "No IPv4 address for ::1"},
        {"name.invalid", 80, true, ""},
        {"127.0.0.1", 70000, false, "Invalid port 70000"},
    };
    for (const auto& c : cases)
    {
        Recorder r;
        EXPECT_EQ(r.Client.Connect(c.Host, c.Port), c.Started) << c.Host;
        ASSERT_TRUE(r.WaitFor(SocketEventType::Connect)) << c.Host;
        ASSERT_EQ(r.Events.size(), 1U) << c.Host;
        EXPECT_NE(r.Events[0].Message, "") << c.Host;
        if (!c.Message.empty())
        {
            EXPECT_EQ(r.Events[0].Message, c.Message);
        }
        EXPECT_FALSE(r.Client.Connected()) << c.Host;
    }
}

TEST(TCPClientLoopback, BadFrameClosesTheConnection)
{
    Server server;
    server.Serve(
        [](int fd)
        {
            // The good frame must still be delivered. The next one claims length 1, less than the
            // two command bytes it has to hold. The session then waits for a byte, so the client
            // is the one to close.
            WriteAll(fd, Join({Frame(9, {4}), Bytes{1, 0, 0, 0, 9, 0}}));
            (void)ReadExactly(fd, 1);
        });
    Recorder r;
    ASSERT_TRUE(r.Client.Connect("127.0.0.1", server.Port()));
    ASSERT_TRUE(r.WaitFor(SocketEventType::Disconnect));
    server.Join();
    ASSERT_EQ(r.Packets.size(), 1U);
    EXPECT_EQ(r.Packets[0].ID, 9);
    EXPECT_EQ(r.Events.back().Type, SocketEventType::Disconnect);
    EXPECT_FALSE(r.Client.Connected());
}

TEST(TCPClientLoopback, StalledSendFailsAfterTheDisconnect)
{
    Server server;
    std::promise<void> release;
    auto released = release.get_future();
    server.Serve([&](int) { released.wait(); }); // accepts and never reads
    Recorder r;
    ASSERT_TRUE(r.Client.Connect("127.0.0.1", server.Port()));
    ASSERT_TRUE(r.WaitFor(SocketEventType::Connect));
    // More than the loopback socket buffers hold, so a write stays outstanding; cutting the send time-out to
    // zero then has it expire at once.
    const Bytes chunk(131000, 0x33);
    for (int i = 0; i < 100; ++i)
    {
        // A hundred chunks are about 13 MB. Each call must return true although nobody reads, so
        // queuing does not wait for the socket.
        ASSERT_TRUE(r.Client.SendData(TCPOutPacket::MakeTCPOutPacket(*r.Client.TCPOutPacketPool(), chunk, 0,
                                                                     static_cast<int>(chunk.size()), 100)));
    }
    r.Client.SetSendTimeout(0);
    ASSERT_TRUE(
        r.Queue.DrainUntil([&] { return !r.Events.empty() && r.Events.back().Message == "Internal exception"; }));
    // The session is blocked on this promise, so Join would never return without it.
    release.set_value();
    server.Join();
    const auto& last = r.Events.back();
    const auto& beforeLast = r.Events[r.Events.size() - 2];
    // The failed write closes the connection first and reports itself second, so the Send error is
    // the last event.
    EXPECT_EQ(beforeLast.Type, SocketEventType::Disconnect);
    EXPECT_EQ(beforeLast.Message, "");
    EXPECT_EQ(last.Type, SocketEventType::Send);
    EXPECT_FALSE(r.Client.Connected());
}

TEST(TCPClientLoopback, SilentServerIsNoticedByTheReceiveTimeout)
{
    Server server;
    std::promise<void> release;
    auto released = release.get_future();
    server.Serve([&](int) { released.wait(); });
    Recorder r;
    ASSERT_TRUE(r.Client.Connect("127.0.0.1", server.Port()));
    ASSERT_TRUE(r.WaitFor(SocketEventType::Connect));
    EXPECT_EQ(r.Client.ReceiveTimeout(), TCPClient::DefaultReceiveTimeout);
    // A shorter time-out applies to the read already outstanding; zero has it expire at once.
    r.Client.SetReceiveTimeout(0);
    ASSERT_TRUE(r.WaitFor(SocketEventType::Disconnect));
    release.set_value();
    server.Join();
    // Connect, then the Receive failure with its text, then the Disconnect it leads to.
    ASSERT_EQ(r.Events.size(), 3U);
    EXPECT_EQ(r.Events[1].Type, SocketEventType::Receive);
    EXPECT_NE(r.Events[1].Message, "");
    EXPECT_EQ(r.Events[2].Type, SocketEventType::Disconnect);
}

TEST(TCPClientLoopback, ClosuresOfADestroyedClientDoNothing)
{
    MainQueue queue;
    int calls = 0;
    {
        TCPClient client(1, queue.Poster());
        client.SetSocketEventReport([&](SocketEventType, const std::string&) { ++calls; });
        // Port -1 is rejected inside the call, which leaves one closure in the queue without
        // needing a server.
        EXPECT_FALSE(client.Connect("127.0.0.1", -1));
        EXPECT_EQ(queue.Pending(), 1U);
    }
    // The closure outlives its client here. It has to notice that and return without calling back.
    queue.DrainNow();
    EXPECT_EQ(calls, 0);
}

} // namespace
