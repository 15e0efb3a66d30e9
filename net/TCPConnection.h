#pragma once

#include "net/DataHelper.h"
#include "net/SocketEventType.h"
#include "net/TCPClient.h"
#include "stage/scene/Component.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace Brannock::Engine::Network
{

// What the login and game connections share: a component owning one TCPClient, whose socket events and
// packets reach the connection on the main thread through a state that outlives the component, the
// destroy-once rule, disconnect and the send of one out-packet.
class TCPConnection : public Stage::Component
{
public:
    // Records whether the client itself closes the connection and destroys the object; a connection already
    // going is left alone.
    void Destroy(bool closedByClient);
    void Disconnect();

    [[nodiscard]] TCPClient* tcpClient() const; // NOLINT(readability-identifier-naming): the documented field name

    // The first `count` bytes as UTF-8 split on ':', empty fields kept.
    [[nodiscard]] static std::vector<std::string> GetFields(std::span<const std::uint8_t> data, int count);
    template <class T>
    [[nodiscard]] static Server::Tools::DecodedObject<T> GetObject(std::span<const std::uint8_t> data, int count)
    {
        return Server::Tools::DataHelper::BytesToObject<T>(data, 0, count);
    }

    // Sets the connection's live-instance slot; OnDestroy closes the client and clears the slot.
    void Awake() override;
    void OnDestroy() override;

protected:
    // `instance` is the subclass's Instance() slot.
    explicit TCPConnection(TCPConnection*& instance) : m_Instance(instance) {}

    // What queued socket actions may still read after the component has gone.
    struct State
    {
        Stage::Ref<TCPConnection> Owner;
        // The client closed the connection itself (the game's forceDisconnect, the login's activeDisconnect).
        bool ClosedByClient = false;
        std::unique_ptr<TCPClient> Client;
    };
    // The subclass's socket handlers, static since the state may outlive the component.
    using SocketEvent = void(const std::shared_ptr<State>& state, SocketEventType type, const std::string& message);
    using SocketPacket = void(const std::shared_ptr<State>& state, const PacketData& packet);
    using SocketEventHandler = SocketEvent*;
    using PacketHandler = SocketPacket*;

    // Creates the client, wires its callbacks to the handlers and connects. Socket events reach the handler while
    // the state lives; packets always do, with a null state once it has gone.
    void OpenClient(const std::string& ip, int port, int capacity, std::optional<int> receiveTimeout,
                    SocketEventHandler onEvent, PacketHandler onPacket);
    // Sends one out-packet; a failure is logged, nothing is sent without a client.
    void SendBytes(int cmd, std::span<const std::uint8_t> bytes);
    void SendText(int cmd, std::string_view text);

    [[nodiscard]] State& ConnectionState() const { return *m_State; }

private:
    TCPConnection*& m_Instance;
    std::shared_ptr<State> m_State;
};

} // namespace Brannock::Engine::Network
