/*
 * Holds one TCPClient inside a shared state and passes its socket events and packets to two plain
 * functions supplied by the subclass. Awake creates that state, so it has to run before the other
 * instance methods, which dereference it. OpenClient then builds and connects the client,
 * SendBytes wraps outgoing bytes in packets from the client's pool, and OnDestroy closes the
 * client and releases it.
 */
#include "net/TCPConnection.h"

#include "foundation/runtime/BKDebug.h"
#include "net/PayloadReader.h"
#include "net/TCPOutPacket.h"
#include "net/TCPOutPacketPool.h"
#include "stage/scene/Scene.h"

#include <algorithm>
#include <exception>

namespace Brannock::Engine::Network
{

using Utilities::BKDebug;

void TCPConnection::Awake()
{
    m_Instance = this;
    m_State = std::make_shared<State>();
    m_State->Owner = Stage::Ref<TCPConnection>(this);
}

void TCPConnection::OnDestroy()
{
    if (m_State->Client)
    {
        m_State->Client->Disconnect(SocketShutdown::Both);
        m_State->Client->Destroy();
        m_State->Client.reset();
    }
    // A newer connection may already have put itself in the slot, so it is cleared just when it
    // still points here.
    if (m_Instance == this)
    {
        m_Instance = nullptr;
    }
}

void TCPConnection::OpenClient(const std::string& ip, int port, int capacity, std::optional<int> receiveTimeout,
                               SocketEventHandler onEvent, PacketHandler onPacket)
{
    m_State->Client = std::make_unique<TCPClient>(capacity);
    if (receiveTimeout)
    {
        m_State->Client->SetReceiveTimeout(*receiveTimeout);
    }
    // The state owns the client and the client holds these callbacks, so a shared pointer captured
    // here would form a cycle and keep both alive.
    std::weak_ptr<State> weak = m_State;
    m_State->Client->SetSocketEventReport(
        [weak, onEvent](SocketEventType type, const std::string& message)
        {
            if (auto state = weak.lock())
            {
                onEvent(state, type, message);
            }
        });
    m_State->Client->SetPacketReceived([weak, onPacket](PacketData packet) { onPacket(weak.lock(), packet); });
    // A port such as 70000 also reports a Connect event, so the result is just logged here.
    if (!m_State->Client->Connect(ip, port))
    {
        BKDebug::LogError("[Connect] {0}:{1} refused", ip, port);
    }
}

// The first call decides the flag: Destroy(true) followed by Destroy(false) leaves ClosedByClient
// true.
void TCPConnection::Destroy(bool closedByClient)
{
    if (IsPendingDestroy() || GetSceneObject().IsPendingDestroy())
    {
        return;
    }
    m_State->ClosedByClient = closedByClient;
    Stage::Destroy(GetSceneObject());
}

void TCPConnection::Disconnect()
{
    if (m_State->Client)
    {
        m_State->Client->Disconnect(SocketShutdown::Both);
    }
}

void TCPConnection::SendBytes(int cmd, std::span<const std::uint8_t> bytes)
{
    try
    {
        TCPClient* client = m_State->Client.get();
        if (client == nullptr || client->TCPOutPacketPool() == nullptr)
        {
            return;
        }
        auto packet =
            TCPOutPacket::MakeTCPOutPacket(*client->TCPOutPacketPool(), bytes, 0, static_cast<int>(bytes.size()), cmd);
        (void)client->SendData(std::move(packet));
    }
    catch (const std::exception& e)
    {
        BKDebug::LogException(e);
    }
}

void TCPConnection::SendText(int cmd, std::string_view text)
{
    SendBytes(cmd, {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()});
}

TCPClient* TCPConnection::tcpClient() const
{
    return m_State->Client.get();
}

std::vector<std::string> TCPConnection::GetFields(std::span<const std::uint8_t> data, int count)
{
    // Clamps the count to the bytes present: 10 with 4 bytes gives 4, and -1 gives 0.
    const auto size = std::min<std::size_t>(data.size(), static_cast<std::size_t>(std::max(count, 0)));
    return PayloadReader(data.first(size)).Fields();
}

} // namespace Brannock::Engine::Network
