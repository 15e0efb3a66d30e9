/*
 * Runs one TCP connection on a shared network thread and reports to the main thread through a
 * poster. TCPClient is a thin front; TCPClientCore does the work and stays alive through the
 * shared pointers held by its pending handlers. Calls from the front check atomics and post work;
 * the network thread then resolves, connects, keeps one read outstanding and writes queued packets
 * one after another, with a timer for each stage. Packets and events travel back through an
 * EventSink, which drops them once the client is destroyed. A socket that has been let go is not
 * replaced, so a further connection needs a new client.
 */
#include "net/TCPClient.h"

#include "foundation/runtime/MainThread.h"
#include "net/DataHelper.h"
#include "net/TCPInPacket.h"
#include "net/TCPOutPacketPool.h"
#include "net/detail/NetLog.h"
#include "net/detail/NetworkThread.h"

#include <asio/connect.hpp>
#include <asio/ip/tcp.hpp>
#include <asio/post.hpp>
#include <asio/steady_timer.hpp>
#include <asio/write.hpp>

#include <array>
#include <atomic>
#include <chrono>
#include <deque>
#include <exception>
#include <mutex>
#include <utility>

namespace Brannock::Engine::Network
{
namespace detail
{
namespace
{

using asio::ip::tcp;
using Server::Tools::DataHelper;

constexpr const char* SocketIsNull = "Socket is null.";
constexpr const char* InternalException = "Internal exception";

// The main-thread side of a client: its callbacks, alive until the client is destroyed.
struct EventSink
{
    // Guards the flag and both handlers, which are set through the client and read when a posted
    // closure runs.
    std::mutex Mutex;
    bool Alive = true;
    PacketReceivedHandler PacketReceived;
    SocketEventReportHandler SocketEventReport;

    // The handler is copied under the lock and called after its release. The mutex is not
    // recursive, so a handler that replaced itself or destroyed the client while the lock was held
    // would deadlock.
    void RaiseEvent(SocketEventType type, const std::string& message)
    {
        SocketEventReportHandler handler;
        {
            std::lock_guard lock(Mutex);
            if (!Alive)
            {
                return;
            }
            handler = SocketEventReport;
        }
        if (handler)
        {
            handler(type, message);
        }
    }

    // Follows the same pattern as RaiseEvent: a packet still queued when the client is retired is
    // dropped here, and a handler set after the packet arrived but before its delivery still gets
    // it.
    void DeliverPacket(PacketData packet)
    {
        PacketReceivedHandler handler;
        {
            std::lock_guard lock(Mutex);
            if (!Alive)
            {
                return;
            }
            handler = PacketReceived;
        }
        if (handler)
        {
            handler(std::move(packet));
        }
    }
};

MainThreadPoster DefaultPoster()
{
    return [](std::function<void()> action)
    {
        // The instance is looked up at each call and not when the poster is made, so a main thread
        // that goes away later is noticed. The action is then logged as lost and not run on the
        // calling thread.
        if (auto* mainThread = Utilities::MainThread::Instance())
        {
            mainThread->Execute(std::move(action));
        }
        else
        {
            // Without the main-thread queue (shutting down) nothing may run the closure.
            LogException("No main thread to take a socket event");
        }
    };
}

} // namespace

// The network-thread side of a client. Socket, resolver and timers are touched only on the network thread;
// the main thread hands work over with asio::post and sees the state through the atomics.
class TCPClientCore : public std::enable_shared_from_this<TCPClientCore>
{
public:
    TCPClientCore(asio::io_context& context, TCPClient* owner, MainThreadPoster poster)
        : m_Context(context), m_Socket(context), m_Resolver(context), m_ConnectTimer(context), m_ReceiveTimer(context),
          m_SendTimer(context), m_Owner(owner), m_Poster(std::move(poster)), m_Sink(std::make_shared<EventSink>())
    {
        // A plain pointer is enough because the callback is stored in a member of this object.
        // shared_from_this could not be used here: no shared pointer owns the object until the
        // constructor has finished.
        m_InPacket.SetTCPCmdPacketEvent([this](TCPInPacket& in) { return ProcessIncommingPacket(in); });
    }

    std::shared_ptr<EventSink> Sink() const { return m_Sink; }

    // Milliseconds. They are atomic because the front reads and writes them while the network
    // thread reads them to arm its timers.
    std::atomic<int> ReceiveTimeout{TCPClient::DefaultReceiveTimeout};
    std::atomic<int> SendTimeout{TCPClient::DefaultSendTimeout};
    std::atomic<int> ConnectTimeout{TCPClient::DefaultConnectTimeout};

    bool Connected() const { return m_Connected.load(); }

    std::string RemoteEndPoint() const
    {
        // The main thread writes the address in Connect, while the network thread reads it to log
        // a bad frame. Before the first Connect the result is ":0".
        std::lock_guard lock(m_AddressMutex);
        return m_ServerIP + ":" + std::to_string(m_ServerPort);
    }

    // Main thread.
    bool Connect(const std::string& ip, int port)
    {
        // The exchange comes last on purpose: a call refused because of the first two conditions
        // must not leave m_Connecting set. Of two overlapping calls, only one gets past it.
        if (m_Connected.load() || !m_HasSocket.load() || m_Connecting.exchange(true))
        {
            return false;
        }
        {
            std::lock_guard lock(m_AddressMutex);
            m_ServerIP = ip;
            m_ServerPort = port;
        }
        // The address is already stored at this point, so RemoteEndPoint also shows a refused
        // port.
        if (port < 0 || port > 65535)
        {
            const std::string message = "Invalid port " + std::to_string(port);
            LogException("Connect: " + message);
            Raise(SocketEventType::Connect, message);
            // The socket is still held after this failure, so the caller may try again with a
            // valid port. A failure later in the attempt goes through Fail, which gives the socket
            // up.
            m_Connecting.store(false);
            return false;
        }
        asio::post(m_Context, [self = shared_from_this(), ip, port]
                   { self->Guard("Connect", SocketEventType::Connect, [&] { self->StartResolve(ip, port); }); });
        // True means only that the attempt was handed over; its outcome arrives later as a Connect
        // event.
        return true;
    }

    // Any thread. A new time-out also applies to the read or write outstanding now, counted from its start.
    void SetReceiveTimeout(int milliseconds)
    {
        // The value is stored before the post, so the re-arming handler is sure to read it.
        ReceiveTimeout.store(milliseconds);
        asio::post(m_Context, [self = shared_from_this()] { self->RearmReceiveTimer(); });
    }

    void SetSendTimeout(int milliseconds)
    {
        SendTimeout.store(milliseconds);
        asio::post(m_Context, [self = shared_from_this()] { self->RearmSendTimer(); });
    }

    // Main thread.
    bool SendData(std::unique_ptr<TCPOutPacket> packet)
    {
        if (!m_HasSocket.load() || !m_Connected.load())
        {
            return false;
        }
        if (!packet || !packet->HasData())
        {
            const std::string message = "The packet holds no data";
            LogException("Send: " + message);
            Raise(SocketEventType::Send, message);
            return false;
        }
        // This has to happen before the post, since from then on the network thread may use the
        // packet at any moment.
        DataHelper::SortBytes(packet->GetPacketBytes(), 0, packet->PacketDataSize());
        // Shared ownership lets the posted closure, and later the send queue, hold the packet
        // until its bytes are written.
        std::shared_ptr<TCPOutPacket> shared(std::move(packet));
        asio::post(m_Context, [self = shared_from_this(), shared]
                   { self->Guard("Send", SocketEventType::Send, [&] { self->QueueSend(shared); }); });
        return true;
    }

    // Main thread.
    void Disconnect(SocketShutdown how)
    {
        // Disconnect does nothing during a connect attempt, because Connected is tested first and
        // the socket reference is then left alone. If the network thread closes at the same
        // moment, the exchange lets just one side go on, so Disconnect is reported once.
        if (!m_Connected.load() || !m_HasSocket.exchange(false))
        {
            return;
        }
        m_Connected.store(false);
        asio::post(m_Context, [self = shared_from_this(), how] { self->ShutdownAndClose(how); });
        // Raised here because the network thread will not do it: the aborted read finds
        // m_HasSocket cleared and returns silently.
        Raise(SocketEventType::Disconnect, {});
    }

    // Any thread.
    void Destroy()
    {
        // Lets the socket go without raising an event. A repeated call, or one after Disconnect,
        // finds the flag cleared and posts no second close.
        const bool hadSocket = m_HasSocket.exchange(false);
        m_Connected.store(false);
        m_InPacket.SetTCPCmdPacketEvent({});
        if (hadSocket)
        {
            asio::post(m_Context, [self = shared_from_this()] { self->CloseSocket(); });
        }
    }

    void Retire()
    {
        {
            // Alive is cleared under the sink's mutex and before the socket is released, so
            // closures still waiting in the main thread's queue find it false and drop their event
            // or packet.
            std::lock_guard lock(m_Sink->Mutex);
            m_Sink->Alive = false;
        }
        Destroy();
    }

private:
    // Wraps the work of each network handler. An exception that left a handler would come out of
    // the io_context's run loop, which other clients may share, so it is turned into a failure of
    // this connection alone.
    template <class Work> void Guard(const char* where, SocketEventType type, Work&& work) noexcept
    {
        try
        {
            work();
        }
        catch (const std::exception& e)
        {
            Fail(where, type, e.what());
        }
        catch (...)
        {
            Fail(where, type, "unknown failure");
        }
    }

    void Fail(const char* where, SocketEventType type, const std::string& message) noexcept
    {
        try
        {
            LogException(std::string(where) + ": " + message);
            if (type == SocketEventType::Connect)
            {
                // Clearing m_Connecting first silences the rest of the attempt: when Destroy
                // aborts the pending resolve or connect, its completion stops in
                // ConnectAttemptLive, and the failure is reported only once.
                m_Connecting.store(false);
                Destroy();
                Raise(type, message);
            }
            else
            {
                // Connected must be false before the event is queued, since the main thread may
                // check it at once. The order of events is the error first and then Disconnect,
                // raised by DoSocketClosed if the socket was still held.
                m_Connected.store(false);
                Raise(type, message);
                DoSocketClosed();
            }
        }
        catch (...)
        {
            LogException(std::string(where) + ": failure while reporting a failure");
        }
    }

    void Raise(SocketEventType type, std::string message)
    {
        // The closure holds the sink and not the core, so a queued event can outlive the client
        // without touching it.
        auto sink = m_Sink;
        m_Poster([sink, type, message = std::move(message)] { sink->RaiseEvent(type, message); });
    }

    // Network thread from here on.
    void StartResolve(const std::string& ip, int port)
    {
        // Destroy may have run between the post in Connect and this handler.
        if (!m_HasSocket.load())
        {
            m_Connecting.store(false);
            Raise(SocketEventType::Connect, SocketIsNull);
            return;
        }
        // One deadline covers the name lookup and the connect together; it is not set again in
        // OnResolved. With a time-out of 5000 ms, a lookup that takes 3000 leaves 2000 for the
        // connect.
        m_ConnectTimer.expires_after(std::chrono::milliseconds(ConnectTimeout.load()));
        m_ConnectTimer.async_wait(
            [self = shared_from_this()](const asio::error_code& ec)
            {
                if (!ec)
                {
                    self->Guard("Connect", SocketEventType::Connect, [&] { self->OnConnectTimeout(); });
                }
            });
        m_Resolver.async_resolve(
            ip, std::to_string(port), tcp::resolver::numeric_service,
            [self = shared_from_this(), ip](const asio::error_code& ec, const tcp::resolver::results_type& results)
            { self->Guard("Connect", SocketEventType::Connect, [&] { self->OnResolved(ec, results, ip); }); });
    }

    // True when a completion of the connect attempt should go on; reports a socket let go meanwhile.
    bool ConnectAttemptLive()
    {
        // A cleared flag means the attempt has already ended and been reported, for example by the
        // time-out, so nothing more is raised.
        if (!m_Connecting.load())
        {
            return false;
        }
        if (!m_HasSocket.load())
        {
            m_Connecting.store(false);
            m_ConnectTimer.cancel();
            Raise(SocketEventType::Connect, SocketIsNull);
            return false;
        }
        return true;
    }

    // Example: a wait due at 1000 ms completes, but a new read moves the expiry to 6000 before the
    // handler runs. At 1001 the expiry still lies ahead, so the late handler is ignored.
    static bool Expired(const asio::steady_timer& timer)
    {
        // A wait that completed just before the timer was set again must not count.
        return timer.expiry() <= asio::steady_timer::clock_type::now();
    }

    void OnConnectTimeout()
    {
        if (!m_Connecting.load() || !m_HasSocket.load() || !Expired(m_ConnectTimer))
        {
            return;
        }
        Fail("Connect", SocketEventType::Connect, asio::error_code(asio::error::timed_out).message());
    }

    void OnResolved(const asio::error_code& ec, const tcp::resolver::results_type& results, const std::string& ip)
    {
        if (!ConnectAttemptLive())
        {
            return;
        }
        if (ec)
        {
            Fail("Connect", SocketEventType::Connect, ec.message());
            return;
        }
        for (const auto& entry : results)
        {
            // Only the first IPv4 result is tried. If that connect fails, the whole attempt fails,
            // and later results are not used.
            if (entry.endpoint().address().is_v4())
            {
                m_Socket.open(tcp::v4());
                m_Socket.async_connect(
                    entry.endpoint(), [self = shared_from_this()](const asio::error_code& error)
                    { self->Guard("Connect", SocketEventType::Connect, [&] { self->OnConnected(error); }); });
                return;
            }
        }
        Fail("Connect", SocketEventType::Connect, "No IPv4 address for " + ip);
    }

    void OnConnected(const asio::error_code& ec)
    {
        if (!ConnectAttemptLive())
        {
            return;
        }
        if (ec)
        {
            Fail("Connect", SocketEventType::Connect, ec.message());
            return;
        }
        // The timer is stopped and the attempt closed before Connected turns true, so a time-out
        // handler already on its way finds m_Connecting false and does nothing.
        m_ConnectTimer.cancel();
        m_Connecting.store(false);
        m_Connected.store(true);
        // Asio does not run the read's handler from inside this call, so the Connect event below
        // is posted before OnRead can deliver anything.
        StartRead();
        Raise(SocketEventType::Connect, {});
    }

    void StartRead()
    {
        // Must be set before the timer is armed, because the deadline is computed from it.
        m_ReadStarted = asio::steady_timer::clock_type::now();
        m_Reading = true;
        ArmReceiveTimer();
        // There is a single receive buffer, so only one read may be outstanding. OnRead passes the
        // bytes on before it starts the next read.
        m_Socket.async_read_some(asio::buffer(m_ReceiveBuffer),
                                 [self = shared_from_this()](const asio::error_code& ec, std::size_t n)
                                 { self->Guard("Receive", SocketEventType::Receive, [&] { self->OnRead(ec, n); }); });
    }

    void RearmReceiveTimer()
    {
        // Without an outstanding read there is nothing to time; the next StartRead picks up the
        // new value by itself.
        if (m_Reading && m_HasSocket.load() && m_Connected.load())
        {
            ArmReceiveTimer();
        }
    }

    // Setting the expiry cancels a wait already pending; its handler sees operation_aborted and does nothing.
    void ArmReceiveTimer()
    {
        // Counting from the start of the read keeps a changed time-out from extending the wait.
        // With a read started at 0 and the time-out changed to 6000 ms at 4000, the deadline is
        // 6000 and not 10000.
        m_ReceiveTimer.expires_at(m_ReadStarted + std::chrono::milliseconds(ReceiveTimeout.load()));
        m_ReceiveTimer.async_wait(
            [self = shared_from_this()](const asio::error_code& ec)
            {
                if (!ec)
                {
                    self->Guard("Receive", SocketEventType::Receive, [&] { self->OnReceiveTimeout(); });
                }
            });
    }

    void OnReceiveTimeout()
    {
        if (!m_Reading || !m_HasSocket.load() || !m_Connected.load() || !Expired(m_ReceiveTimer))
        {
            return;
        }
        // An idle connection ends here: if no bytes arrive within the time-out, the main thread
        // gets a Receive event with the error, followed by Disconnect.
        Fail("Receive", SocketEventType::Receive, asio::error_code(asio::error::timed_out).message());
    }

    void OnRead(const asio::error_code& ec, std::size_t n)
    {
        // Cleared before any return, so that neither the receive timer nor a changed time-out acts
        // on a read that is over.
        m_Reading = false;
        if (!m_HasSocket.load())
        {
            return;
        }
        // An orderly close by the peer is not an error: it raises Disconnect alone, with no
        // Receive event.
        if (ec == asio::error::eof || (!ec && n == 0) || !m_Connected.load())
        {
            DoSocketClosed();
            return;
        }
        if (ec)
        {
            Fail("Receive", SocketEventType::Receive, ec.message());
            return;
        }
        // A false result ends the connection without resuming the read; the main thread sees only
        // Disconnect, and the reason goes to the log.
        if (!m_InPacket.WriteData(std::span<const std::uint8_t>(m_ReceiveBuffer.data(), n)))
        {
            LogException("Receive: bad frame from " + RemoteEndPoint());
            DoSocketClosed();
            return;
        }
        // Checked again because the main thread may have let the socket go while the bytes were
        // being processed.
        if (!m_HasSocket.load())
        {
            return;
        }
        StartRead();
        Raise(SocketEventType::Receive, {});
    }

    bool ProcessIncommingPacket(TCPInPacket& source)
    {
        const auto payload = source.PacketBytes();
        PacketData packet;
        packet.TCPClient = m_Owner;
        packet.ID = source.PacketCmdID();
        // The payload is copied, so the packet does not depend on the input packet's storage while
        // it waits for the main thread.
        packet.Data.assign(payload);
        packet.Count = static_cast<int>(packet.Data.size());
        auto sink = m_Sink;
        // The lambda is mutable because delivery moves the packet out of it, so the closure is
        // good for one run.
        m_Poster([sink, packet = std::move(packet)]() mutable { sink->DeliverPacket(std::move(packet)); });
        return true;
    }

    void QueueSend(const std::shared_ptr<TCPOutPacket>& packet)
    {
        if (!m_HasSocket.load())
        {
            return;
        }
        m_SendQueue.push_back(packet);
        // Only one write may run at a time, since overlapping async_write calls on a socket could
        // mix their bytes. While one runs, the packet just waits and OnWritten picks it up.
        if (!m_Writing)
        {
            WriteNext();
        }
    }

    // The queue must not be empty here. The packet stays at the front during the write because
    // asio keeps only a view of its bytes; OnWritten removes it afterwards.
    void WriteNext()
    {
        m_Writing = true;
        m_WriteStarted = asio::steady_timer::clock_type::now();
        ArmSendTimer();
        const auto bytes = m_SendQueue.front()->GetPacketBytes();
        asio::async_write(m_Socket, asio::buffer(bytes.data(), bytes.size()),
                          [self = shared_from_this()](const asio::error_code& ec, std::size_t)
                          { self->Guard("Send", SocketEventType::Send, [&] { self->OnWritten(ec); }); });
    }

    void RearmSendTimer()
    {
        if (m_Writing && m_HasSocket.load())
        {
            ArmSendTimer();
        }
    }

    void ArmSendTimer()
    {
        // The deadline applies to one whole packet, however many partial writes it takes, and
        // starts afresh with the next one.
        m_SendTimer.expires_at(m_WriteStarted + std::chrono::milliseconds(SendTimeout.load()));
        m_SendTimer.async_wait(
            [self = shared_from_this()](const asio::error_code& ec)
            {
                if (!ec)
                {
                    self->Guard("Send", SocketEventType::Send, [&] { self->OnSendTimeout(); });
                }
            });
    }

    void OnSendTimeout()
    {
        if (!m_HasSocket.load() || !m_Writing || !Expired(m_SendTimer))
        {
            return;
        }
        LogException("Send: " + asio::error_code(asio::error::timed_out).message());
        // Here Disconnect is queued before the Send event, the reverse of a receive failure, and
        // the Send event carries a fixed text while the real cause is only logged.
        DoSocketClosed();
        Raise(SocketEventType::Send, InternalException);
    }

    void OnWritten(const asio::error_code& ec)
    {
        m_SendTimer.cancel();
        // With the socket let go, the result no longer matters. The queue is left as it is,
        // because CloseSocket empties it.
        if (!m_HasSocket.load())
        {
            return;
        }
        if (ec)
        {
            LogException("Send: " + ec.message());
            DoSocketClosed();
            Raise(SocketEventType::Send, InternalException);
            return;
        }
        // Each packet written in full gives one Send event with an empty message, in the order in
        // which the packets were queued.
        m_SendQueue.pop_front();
        Raise(SocketEventType::Send, {});
        if (m_SendQueue.empty())
        {
            m_Writing = false;
        }
        else
        {
            WriteNext();
        }
    }

    void DoSocketClosed()
    {
        // State first: the main thread may look at Connected as soon as the event is queued.
        const bool hadSocket = m_HasSocket.exchange(false);
        m_Connected.store(false);
        // Whoever clears the flag does the closing. If Disconnect or Destroy was first, this call
        // neither reports nor closes again.
        if (hadSocket)
        {
            Raise(SocketEventType::Disconnect, {});
            CloseSocket();
        }
    }

    void ShutdownAndClose(SocketShutdown how)
    {
        asio::error_code ignored;
        const auto type = how == SocketShutdown::Receive ? tcp::socket::shutdown_receive
                          : how == SocketShutdown::Send  ? tcp::socket::shutdown_send
                                                         : tcp::socket::shutdown_both;
        // Errors are ignored here because the peer may already have closed the connection, and the
        // socket is closed next in either case.
        if (m_Socket.is_open())
        {
            m_Socket.shutdown(type, ignored);
        }
        CloseSocket();
    }

    void CloseSocket()
    {
        asio::error_code ignored;
        // Cancelled operations still complete with an error. Their handlers stop at the error code
        // or at m_HasSocket, so no further event comes from them.
        m_Resolver.cancel();
        m_ConnectTimer.cancel();
        m_ReceiveTimer.cancel();
        m_SendTimer.cancel();
        m_Socket.close(ignored);
        m_SendQueue.clear();
        m_Writing = false;
    }

    asio::io_context& m_Context;
    tcp::socket m_Socket;
    tcp::resolver m_Resolver;
    asio::steady_timer m_ConnectTimer;
    asio::steady_timer m_ReceiveTimer;
    asio::steady_timer m_SendTimer;
    // Holds the bytes of one read; a command may be spread over several reads, and m_InPacket
    // carries the state between them.
    std::array<std::uint8_t, DataHelper::RECV_MAX_SIZE> m_ReceiveBuffer{};
    TCPInPacket m_InPacket;
    // Only passed along inside PacketData; the core does not call through it.
    TCPClient* m_Owner;
    MainThreadPoster m_Poster;
    std::shared_ptr<EventSink> m_Sink;

    // The socket reference shared with the main thread: cleared once, by whoever lets the socket go.
    std::atomic<bool> m_HasSocket{true};
    std::atomic<bool> m_Connected{false};
    std::atomic<bool> m_Connecting{false};

    mutable std::mutex m_AddressMutex;
    std::string m_ServerIP;
    int m_ServerPort = 0;

    // Used only on the network thread, so it needs no lock. While m_Writing is set, the front
    // element is the packet being written.
    std::deque<std::shared_ptr<TCPOutPacket>> m_SendQueue;
    bool m_Writing = false;
    asio::steady_timer::time_point m_WriteStarted;
    // Whether a read is outstanding and when it started (network thread).
    bool m_Reading = false;
    asio::steady_timer::time_point m_ReadStarted;
};

} // namespace detail

TCPClient::TCPClient(int capacity, MainThreadPoster poster)
    : m_Thread(detail::NetworkThread::Acquire()), m_TCPOutPacketPool(Network::TCPOutPacketPool::Instance())
{
    // The thread is acquired in the initializer list because the core needs its context. An empty
    // poster selects the default one, which goes through the main-thread queue.
    m_Core = std::make_shared<detail::TCPClientCore>(m_Thread->Context(), this,
                                                     poster ? std::move(poster) : detail::DefaultPoster());
    m_TCPOutPacketPool->Initialize(capacity * 5);
}

TCPClient::~TCPClient()
{
    // Retire comes first because it posts the final close and so needs the network thread.
    // Dropping m_Core does not have to free the core: handlers still pending hold their own
    // references.
    m_Core->Retire();
    m_Core.reset();
    m_Thread.reset();
}

void TCPClient::SetPacketReceived(PacketReceivedHandler handler)
{
    auto sink = m_Core->Sink();
    // The lock pairs with the one taken on delivery, so a handler can be replaced while packets
    // are arriving.
    std::lock_guard lock(sink->Mutex);
    sink->PacketReceived = std::move(handler);
}

void TCPClient::SetSocketEventReport(SocketEventReportHandler handler)
{
    auto sink = m_Core->Sink();
    std::lock_guard lock(sink->Mutex);
    sink->SocketEventReport = std::move(handler);
}

int TCPClient::ReceiveTimeout() const
{
    return m_Core->ReceiveTimeout.load();
}

void TCPClient::SetReceiveTimeout(int milliseconds)
{
    m_Core->SetReceiveTimeout(milliseconds);
}

int TCPClient::SendTimeout() const
{
    return m_Core->SendTimeout.load();
}

void TCPClient::SetSendTimeout(int milliseconds)
{
    m_Core->SetSendTimeout(milliseconds);
}

int TCPClient::ConnectTimeout() const
{
    return m_Core->ConnectTimeout.load();
}

void TCPClient::SetConnectTimeout(int milliseconds)
{
    // Read once, when an attempt starts, so a change does not affect a connect already under way,
    // unlike the other two time-outs.
    m_Core->ConnectTimeout.store(milliseconds);
}

bool TCPClient::Connected() const
{
    return m_Core->Connected();
}

bool TCPClient::Connect(const std::string& ip, int port)
{
    return m_Core->Connect(ip, port);
}

bool TCPClient::SendData(std::unique_ptr<TCPOutPacket> packet)
{
    return m_Core->SendData(std::move(packet));
}

void TCPClient::Disconnect(SocketShutdown how)
{
    m_Core->Disconnect(how);
}

void TCPClient::Destroy()
{
    m_Core->Destroy();
}

std::string TCPClient::GetRemoteEndPoint() const
{
    return m_Core->RemoteEndPoint();
}

} // namespace Brannock::Engine::Network
