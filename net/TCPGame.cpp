#include "net/TCPGame.h"

#include "data/records/SwitchServerData.h"
#include "data/session/Global.h"
#include "data/session/SessionData.h"
#include "foundation/runtime/BKDebug.h"
#include "foundation/runtime/BehaviourExtensions.h"
#include "foundation/runtime/MainThread.h"
#include "net/ConnectionHooks.h"
#include "net/LoginData.h"
#include "net/TCPCmdHandler.h"
#include "net/TCPOutPacket.h"
#include "net/TCPOutPacketPool.h"
#include "net/TCPPing.h"
#include "stage/scene/Scene.h"
#include "stage/time/Time.h"

#include <fmt/format.h>

#include <atomic>

namespace Brannock::Engine::Network
{

using Logic::SessionData;
using Utilities::BKDebug;

// What queued socket actions may still read after the component has gone.
struct TCPGame::State
{
    Stage::Ref<TCPGame> Owner;
    bool ForceDisconnect = false;
    ConnectType Mode = ConnectType::CONNECT_DYNAMIC;
    std::unique_ptr<TCPClient> Client;
};

TCPGame* TCPGame::s_Instance = nullptr;

namespace
{
std::atomic<int> s_GameReceiveTimeout{TCPGame::DefaultGameReceiveTimeout};
}

int TCPGame::GameReceiveTimeout()
{
    return s_GameReceiveTimeout.load();
}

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
    SessionData::SetServerIP(ip);
    SessionData::SetServerPort(port);
    SessionData::SetType(type);
    auto& game = Stage::Scene::CreateObject("TCPGame").AddComponent<TCPGame>();
    game.Connect(ip, port, type);
    return game;
}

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

void TCPGame::Awake()
{
    s_Instance = this;
    m_State = std::make_shared<State>();
    m_State->Owner = Stage::Ref<TCPGame>(this);
}

void TCPGame::Start()
{
    m_PendingPingCount = 0;
    m_NextPingMicros = Stage::Time::GameTimeMicros();
}

void TCPGame::Update()
{
    if (Stage::Time::GameTimeMicros() < m_NextPingMicros || !SessionData::RoleData())
    {
        return;
    }
    SendPingCheck();
    TCPPing::RecordSendPingCheck();
    ++m_PendingPingCount;
    m_NextPingMicros = Stage::Time::GameTimeMicros() + PingIntervalMicros;
}

void TCPGame::OnDestroy()
{
    if (m_State->Client)
    {
        m_State->Client->Disconnect(SocketShutdown::Both);
        m_State->Client->Destroy();
        m_State->Client.reset();
    }
    if (s_Instance == this)
    {
        s_Instance = nullptr;
    }
}

void TCPGame::Connect(const std::string& ip, int port, ConnectType type)
{
    m_State->Mode = type;
    m_State->Client = std::make_unique<TCPClient>(1);
    m_State->Client->SetReceiveTimeout(GameReceiveTimeout());
    std::weak_ptr<State> weak = m_State;
    m_State->Client->SetSocketEventReport(
        [weak](SocketEventType eventType, const std::string& message)
        {
            if (auto state = weak.lock())
            {
                SocketEventReportHandler(state, eventType, message);
            }
        });
    m_State->Client->SetPacketReceived(
        [](PacketData packet) {
            TCPCmdHandler::ProcessCmd(packet.ID, {packet.Data.data(), packet.Data.size()});
        });
    if (!m_State->Client->Connect(ip, port))
    {
        BKDebug::LogError("[Connect] {0}:{1} refused", ip, port);
    }
}

void TCPGame::SocketEventReportHandler(const std::shared_ptr<State>& state, SocketEventType type,
                                       const std::string& message)
{
    TCPGame* owner = state->Owner.Get();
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
            hooks.MessageBox("Kết nối tới máy chủ thất bại!");
            owner->Destroy(true);
            return;
        }
        if (state->Mode == ConnectType::SWITCH_SERVER)
        {
            hooks.CloseWaiting();
        }
        else
        {
            hooks.WaitingBox(SessionData::TotalReconnectedTimes() <= 0 ? "Đang vào trò chơi..."
                                                                       : "Đang kết nối lại với máy chủ...");
        }
        owner->SendPacket(TCPGameServerCmds::CMD_INIT_GAME, owner->InitGameText());
        return;
    case SocketEventType::Disconnect:
        if (!state->ForceDisconnect)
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

void TCPGame::Destroy(bool forceDisconnect)
{
    if (IsPendingDestroy() || GetSceneObject().IsPendingDestroy())
    {
        return;
    }
    m_State->ForceDisconnect = forceDisconnect;
    Stage::Destroy(GetSceneObject());
}

void TCPGame::Disconnect()
{
    if (m_State->Client)
    {
        m_State->Client->Disconnect(SocketShutdown::Both);
    }
}

void TCPGame::SendPacket(TCPGameServerCmds cmd, std::string_view text)
{
    SendPacket(static_cast<int>(cmd), text);
}

void TCPGame::SendPacket(int cmd, std::string_view text)
{
    SendBytes(cmd, {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()});
}

void TCPGame::SendBytes(int cmd, std::span<const std::uint8_t> bytes)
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

void TCPGame::SendPingCheck()
{
    SendPacket(TCPGameServerCmds::CMD_PING_CHECK, fmt::format("{}", SessionData::RandomKey()));
}

std::vector<std::string> TCPGame::GetFields(std::span<const std::uint8_t> data, int count)
{
    const auto size = std::min<std::size_t>(data.size(), static_cast<std::size_t>(std::max(count, 0)));
    const std::string_view text(reinterpret_cast<const char*>(data.data()), size);
    std::vector<std::string> fields;
    std::size_t start = 0;
    while (true)
    {
        const auto colon = text.find(':', start);
        fields.emplace_back(
            text.substr(start, colon == std::string_view::npos ? std::string_view::npos : colon - start));
        if (colon == std::string_view::npos)
        {
            return fields;
        }
        start = colon + 1;
    }
}

std::string TCPGame::InitGameText() const
{
    std::string text =
        fmt::format("{}:{}:{}:{}:{}:{}:{}", LoginData::UserID().value_or(""), LoginData::Username().value_or(""),
                    LoginData::LoginToken().value_or(""), LoginData::VerifyToken().value_or(""),
                    Logic::Global::RandomAppKey(), LoginData::RoleID(), LoginData::DeviceInfomation());
    if (m_State->Mode == ConnectType::SWITCH_SERVER)
    {
        text += fmt::format(":{}", LoginData::ServerID());
    }
    return text;
}

TCPGame::ConnectType TCPGame::ConnectMode() const
{
    return m_State->Mode;
}

bool TCPGame::ForceDisconnect() const
{
    return m_State->ForceDisconnect;
}

TCPClient* TCPGame::tcpClient() const
{
    return m_State->Client.get();
}

} // namespace Brannock::Engine::Network
