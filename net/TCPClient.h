#pragma once

#include "net/PacketData.h"
#include "net/SocketEventType.h"
#include "net/TCPOutPacket.h"

#include <functional>
#include <memory>
#include <string>

namespace Brannock::Engine::Network
{

class TCPOutPacketPool;

namespace detail
{
class NetworkThread;
class TCPClientCore;
} // namespace detail

enum class SocketShutdown
{
    Receive,
    Send,
    Both,
};

// Queues a closure to run on the main thread; callable from any thread.
using MainThreadPoster = std::function<void(std::function<void()>)>;
using PacketReceivedHandler = std::function<void(PacketData packet)>;
using SocketEventReportHandler = std::function<void(SocketEventType type, const std::string& message)>;

// One TCP connection to a login or game server, driven on the network thread. Out-packets are scrambled
// and sent; incoming bytes are cut into frames. Every complete frame and every socket event is queued as a
// closure through the poster, so PacketReceived and SocketEventReport always run on the main thread. Queued
// closures of a client that has been destroyed do nothing.
class TCPClient
{
public:
    // Milliseconds. A read outstanding this long without data fails the connection (a Receive failure);
    // a send that does not complete in SendTimeout fails it too; resolving plus connecting is limited to
    // ConnectTimeout.
    static constexpr int DefaultReceiveTimeout = 1000000;
    static constexpr int DefaultSendTimeout = 10000;
    static constexpr int DefaultConnectTimeout = 15000;

    // An empty poster queues on MainThread.
    explicit TCPClient(int capacity, MainThreadPoster poster = {});
    ~TCPClient();
    TCPClient(const TCPClient&) = delete;
    TCPClient& operator=(const TCPClient&) = delete;

    // Set both before Connect.
    void SetPacketReceived(PacketReceivedHandler handler);
    void SetSocketEventReport(SocketEventReportHandler handler);

    [[nodiscard]] int ReceiveTimeout() const;
    // Also applies to the read outstanding now, counted from when it started.
    void SetReceiveTimeout(int milliseconds);
    [[nodiscard]] int SendTimeout() const;
    // Also applies to the write outstanding now, counted from when it started.
    void SetSendTimeout(int milliseconds);
    [[nodiscard]] int ConnectTimeout() const;
    void SetConnectTimeout(int milliseconds);

    [[nodiscard]] bool Connected() const;
    [[nodiscard]] Network::TCPOutPacketPool* TCPOutPacketPool() const { return m_TCPOutPacketPool; }

    // False at once, without an event, when connected, connecting or without a socket. Otherwise looks the
    // name up and connects on the network thread (the first IPv4 address is used) and returns true; the
    // outcome arrives as a Connect event. A port outside 0..65535 fails at once with a Connect event.
    [[nodiscard]] bool Connect(const std::string& ip, int port);
    // False at once, without an event, when not connected. A packet without data is a Send failure (event
    // and false). Otherwise scrambles the packet in place and sends it after those sent before.
    [[nodiscard]] bool SendData(std::unique_ptr<TCPOutPacket> packet);
    // On a connected client: shuts the socket down, lets it go and queues one Disconnect event.
    void Disconnect(SocketShutdown how = SocketShutdown::Both);
    // Lets the socket go without a shutdown or an event; later completions do nothing.
    void Destroy();
    [[nodiscard]] std::string GetRemoteEndPoint() const;

private:
    std::shared_ptr<detail::NetworkThread> m_Thread;
    std::shared_ptr<detail::TCPClientCore> m_Core;
    Network::TCPOutPacketPool* m_TCPOutPacketPool;
};

} // namespace Brannock::Engine::Network
