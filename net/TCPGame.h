#pragma once

#include "data/session/TCPGameConnectType.h"
#include "net/DataHelper.h"
#include "net/TCPConnection.h"
#include "net/TCPGameServerCmds.h"

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace Brannock::Game::Network::Data
{
struct SwitchServerData;
}

namespace Brannock::Engine::Network
{

// The connection to a game server, a component on its own scene object. Sends the init-game command once
// connected, pings every 2 s while a role is in play, hands every received command to the command switch
// on the main thread and offers one reconnect after the connection was lost.
class TCPGame : public TCPConnection
{
public:
    using ConnectType = TCPGameConnectType;
    static constexpr Stage::FrameHooks WantedHooks = Stage::FrameHooks::Update;
    static constexpr int PingTimeout = 20000;
    // Game-time microseconds between pings.
    static constexpr std::int64_t PingIntervalMicros = 2000000;
    // A server that sends nothing for this long (it answers a ping every 2 s) counts as lost: the socket
    // fails and the connection goes the lost-connection road.
    static constexpr int DefaultGameReceiveTimeout = 20000;
    [[nodiscard]] static int GameReceiveTimeout();
    // Milliseconds, for connections opened later.
    static void SetGameReceiveTimeout(int milliseconds);

    TCPGame();

    [[nodiscard]] static TCPGame* Instance();

    // The pre-game flow's road: closes any game connection without a prompt, stores the address, port and
    // connect type in the session, creates the object "TCPGame" with a connection and connects it.
    static TCPGame& NewTCPGame(const std::string& ip, int port, ConnectType type);
    // The connection half of a server switch: takes the account of the record into LoginData, leaves the
    // session, closes this connection without a prompt, stores the new address and five frames later
    // connects to it with SWITCH_SERVER.
    static void SwitchServer(const Game::Network::Data::SwitchServerData& record);

    void Connect(const std::string& ip, int port, ConnectType type);

    void SendPacket(TCPGameServerCmds cmd, std::string_view text);
    void SendPacket(int cmd, std::string_view text);
    // Nothing for a null record; a record that cannot be encoded is logged and not sent.
    template <class T> void SendPacket(TCPGameServerCmds cmd, const std::shared_ptr<T>& record)
    {
        if (!record)
        {
            return;
        }
        if (auto bytes = Server::Tools::DataHelper::ObjectToBytes(record))
        {
            SendBytes(static_cast<int>(cmd), *bytes);
        }
    }
    void SendPingCheck();
    void ResponsePingCheck() { m_PendingPingCount = 0; }

    // The init-game text for the connect mode (seven fields, eight after a server switch).
    [[nodiscard]] std::string InitGameText() const;

    [[nodiscard]] ConnectType ConnectMode() const;
    [[nodiscard]] bool ForceDisconnect() const;
    [[nodiscard]] int PendingPingCount() const { return m_PendingPingCount; }

    void Start() override;
    void Update() override;

private:
    static SocketEvent SocketEventReportHandler;
    static SocketPacket SocketCommandHandler;

    ConnectType m_Mode = ConnectType::CONNECT_DYNAMIC;
    int m_PendingPingCount = 0;
    // From Connect until the init-game is sent.
    bool m_Opening = false;
    std::int64_t m_NextPingMicros = 0;
};

} // namespace Brannock::Engine::Network
