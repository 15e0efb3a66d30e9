/*
 * Runs the game server connection from opening to loss: it connects, introduces the player, pings,
 * and passes packets to TCPCmdHandler. NewTCPGame and SwitchServer both retire the live connection
 * before opening another through Connect. A successful Connect event sends the init-game text and
 * then lets Update start pinging. A connection the client closes itself is flagged, so its
 * Disconnect event brings up no reconnect prompt.
 */
#include "net/TCPGame.h"

#include "data/records/SwitchServerData.h"
#include "data/session/Global.h"
#include "data/session/SessionData.h"
#include "foundation/runtime/BKDebug.h"
#include "foundation/runtime/BehaviourExtensions.h"
#include "foundation/runtime/ClientState.h"
#include "foundation/runtime/MainThread.h"
#include "net/ConnectionHooks.h"
#include "net/LoginData.h"
#include "net/TCPCmdHandler.h"
#include "net/TCPPing.h"
#include "stage/scene/Scene.h"
#include "stage/time/Time.h"

#include <fmt/format.h>

#include <atomic>

namespace Brannock::Engine::Network
{

using Logic::SessionData;
using Utilities::BKDebug;

namespace
{

// Typed as the base class because TCPConnection keeps a reference to this slot and fills it in
// Awake. TCPGame's constructor is the one place that hands it out, which is what makes the
// downcast in Instance() valid.
TCPConnection* s_Instance = nullptr;
std::atomic<int> s_GameReceiveTimeout{TCPGame::DefaultGameReceiveTimeout};

// The live connection's pointer and the receive timeout go back to their start with the client's state.
[[maybe_unused]] const bool s_ResetRegistered = []
{
    Utilities::ClientState::OnReset("TCPGame",
                                    []
                                    {
                                        s_Instance = nullptr;
                                        s_GameReceiveTimeout.store(TCPGame::DefaultGameReceiveTimeout);
                                    });
    return true;
}();

} // namespace

TCPGame::TCPGame() : TCPConnection(s_Instance) {}

TCPGame* TCPGame::Instance()
{
    return static_cast<TCPGame*>(s_Instance);
}

int TCPGame::GameReceiveTimeout()
{
    return s_GameReceiveTimeout.load();
}

// Read once per Connect, so a new value applies from the next connection; the open one keeps its
// timeout.
void TCPGame::SetGameReceiveTimeout(int milliseconds)
{
    s_GameReceiveTimeout.store(milliseconds);
}

TCPGame& TCPGame::NewTCPGame(const std::string& ip, int port, ConnectType type)
{
    if (s_Instance != nullptr)
    {
        s_Instance->Destroy(true);
    }
    // The reconnect offer reads address, port and type back from the session, so they are stored
    // before connecting.
    SessionData::SetServerIP(ip);
    SessionData::SetServerPort(port);
    SessionData::SetType(type);
    auto& game = Stage::Scene::CreateObject("TCPGame").AddComponent<TCPGame>();
    game.Connect(ip, port, type);
    return game;
}

// Moves the player to another server by replacing login identity, session and connection in that
// order. Without signature data the current user and tokens stay in use, while role and server ids
// are replaced in either case.
void TCPGame::SwitchServer(const Game::Network::Data::SwitchServerData& record)
{
    if (const auto& signature = record.SignatureData)
    {
        LoginData::SetUserID(signature->UserID);
        LoginData::SetUsername(signature->UserName);
        LoginData::SetLoginToken(signature->LoginToken);
        LoginData::SetVerifyToken(signature->SDKVerifyToken);
    }
    LoginData::SetRoleID(record.RoleId);
    LoginData::SetServerID(record.ServerId);
    SessionData::SetRandomKey(-1);
    // Update sends no ping without role data, so pinging pauses until a role is set again.
    SessionData::SetRoleData(nullptr);
    SessionData::ClearData();
    if (s_Instance != nullptr)
    {
        s_Instance->Destroy(true);
    }
    const std::string ip = record.ServerIp.value_or(std::string());
    const int port = record.ServerPort;
    SessionData::SetServerIP(ip);
    SessionData::SetServerPort(port);
    // Address and port are captured by value since the closure can run five frames later, when the
    // record may be gone.
    auto open = [ip, port]
    {
        auto& game = Stage::Scene::CreateObject("TCPGame").AddComponent<TCPGame>();
        game.Connect(ip, port, ConnectType::SWITCH_SERVER);
    };
    if (auto* mainThread = Utilities::MainThread::Instance())
    {
        (void)Utilities::Extensions::BehaviourExtensions::ExecuteSkipFrames(*mainThread, 5, open);
    }
    else
    {
        open();
    }
}

void TCPGame::Start()
{
    m_PendingPingCount = 0;
    // Makes the first ping due at once; the other conditions in Update then decide when it goes
    // out.
    m_NextPingMicros = Stage::Time::GameTimeMicros();
}

void TCPGame::Update()
{
    // No ping while the connection opens: a server takes nothing before the init-game, and a reconnect
    // still holds the last session's role while its socket opens.
    if (m_Opening || Stage::Time::GameTimeMicros() < m_NextPingMicros || !SessionData::RoleData())
    {
        return;
    }
    SendPingCheck();
    TCPPing::RecordSendPingCheck();
    ++m_PendingPingCount;
    // Counted from this send, so a long frame delays later pings and does not cause a burst to
    // catch up.
    m_NextPingMicros = Stage::Time::GameTimeMicros() + PingIntervalMicros;
}

void TCPGame::Connect(const std::string& ip, int port, ConnectType type)
{
    m_Mode = type;
    // Holds back pings until the Connect event has sent the init-game text.
    m_Opening = true;
    OpenClient(ip, port, 1, GameReceiveTimeout(), SocketEventReportHandler, SocketCommandHandler);
}

void TCPGame::SocketCommandHandler(const std::shared_ptr<State>& /*state*/, const PacketData& packet)
{
    TCPCmdHandler::ProcessCmd(packet.ID, {packet.Data.data(), packet.Data.size()});
}

// Handles events that may arrive after the component has gone, so the owner can be null while the
// state is still valid. For Connect, Send and Receive, a non-empty message means failure.
void TCPGame::SocketEventReportHandler(const std::shared_ptr<State>& state, SocketEventType type,
                                       const std::string& message)
{
    auto* owner = static_cast<TCPGame*>(state->Owner.Get());
    const auto& hooks = ConnectionHooks::Current();
    switch (type)
    {
    case SocketEventType::Connect:
        if (owner == nullptr)
        {
            return;
        }
        if (!message.empty())
        {
            // Entering, re-entering or switching found no server: nothing is left to play, so the box's OK
            // takes the player back to login, where a reconnect tried is over.
            hooks.MessageBox("Kết nối tới máy chủ thất bại!",
                             []
                             {
                                 SessionData::SetTotalReconnectedTimes(0);
                                 (void)ConnectionHooks::Current().GoBackToLogin();
                             });
            // Passing true marks the closing as the client's own, so the lost-connection prompt
            // does not join the box just shown.
            owner->Destroy(true);
            return;
        }
        // A server switch closes the waiting box here; entering and reconnecting put one up,
        // worded by the reconnect counter.
        if (owner->m_Mode == ConnectType::SWITCH_SERVER)
        {
            hooks.CloseWaiting();
        }
        else
        {
            hooks.WaitingBox(SessionData::TotalReconnectedTimes() <= 0 ? "Đang vào trò chơi..."
                                                                       : "Đang kết nối lại với máy chủ...");
        }
        // The init-game text goes out before m_Opening is cleared, so no ping can precede it.
        owner->SendPacket(TCPGameServerCmds::CMD_INIT_GAME, owner->InitGameText());
        owner->m_Opening = false;
        return;
    case SocketEventType::Disconnect:
        // The flag is read from the state, not the owner, because the owner may be null here.
        if (!state->ClosedByClient)
        {
            TCPCmdHandler::OnGameDisconnected();
        }
        if (owner != nullptr)
        {
            owner->Destroy(false);
        }
        return;
    case SocketEventType::Send:
    case SocketEventType::Receive:
        if (!message.empty())
        {
            BKDebug::LogError("[{0}] {1}", type == SocketEventType::Send ? "Send" : "Receive", message);
        }
        return;
    }
}

void TCPGame::SendPacket(TCPGameServerCmds cmd, std::string_view text)
{
    SendPacket(static_cast<int>(cmd), text);
}

void TCPGame::SendPacket(int cmd, std::string_view text)
{
    SendText(cmd, text);
}

void TCPGame::SendPingCheck()
{
    SendPacket(TCPGameServerCmds::CMD_PING_CHECK, fmt::format("{}", SessionData::RandomKey()));
}

// Joins seven fields with ':', and a server switch adds the server id as the eighth. An absent
// value leaves an empty field so later ones keep their position: user id 7 without a username
// starts "7::".
std::string TCPGame::InitGameText() const
{
    std::string text =
        fmt::format("{}:{}:{}:{}:{}:{}:{}", LoginData::UserID().value_or(""), LoginData::Username().value_or(""),
                    LoginData::LoginToken().value_or(""), LoginData::VerifyToken().value_or(""),
                    Logic::Global::RandomAppKey(), LoginData::RoleID(), LoginData::DeviceInfomation());
    if (m_Mode == ConnectType::SWITCH_SERVER)
    {
        text += fmt::format(":{}", LoginData::ServerID());
    }
    return text;
}

TCPGame::ConnectType TCPGame::ConnectMode() const
{
    return m_Mode;
}

bool TCPGame::ForceDisconnect() const
{
    return ConnectionState().ClosedByClient;
}

} // namespace Brannock::Engine::Network
