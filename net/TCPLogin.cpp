#include "net/TCPLogin.h"

#include "data/records/CreateRoleData.h"
#include "data/session/Global.h"
#include "foundation/runtime/BKDebug.h"
#include "net/ConnectionHooks.h"
#include "net/LoginData.h"
#include "net/TCPGame.h"
#include "net/TCPGameServerCmds.h"
#include "net/TCPOutPacket.h"
#include "net/TCPOutPacketPool.h"
#include "stage/scene/Scene.h"
#include "stage/time/Time.h"

#include <fmt/format.h>

#include <charconv>
#include <optional>

namespace Brannock::Engine::Network
{

using Utilities::BKDebug;

struct TCPLogin::State
{
    Stage::Ref<TCPLogin> Owner;
    bool ActiveDisconnect = false;
    // Set once the connection reported its own end, so its socket's last event reports nothing more.
    bool Ended = false;
    std::unique_ptr<TCPClient> Client;
};

TCPLogin* TCPLogin::s_Instance = nullptr;

namespace
{

std::optional<int> ParseInt(const std::string& text)
{
    int value = 0;
    const char* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, value);
    if (ec != std::errc() || ptr != end || text.empty())
    {
        return std::nullopt;
    }
    return value;
}

constexpr const char* BadDataMessage = "Dữ liệu gửi về từ máy chủ bị lỗi, hãy thử lại sau!";

} // namespace

void TCPLogin::Awake()
{
    s_Instance = this;
    m_State = std::make_shared<State>();
    m_State->Owner = Stage::Ref<TCPLogin>(this);
}

void TCPLogin::Start()
{
    m_StartMicros = Stage::Time::GameTimeMicros();
}

void TCPLogin::Update()
{
    if (m_GiveUpChecked || Stage::Time::GameTimeMicros() - m_StartMicros < std::int64_t{Timeout} * 1000)
    {
        return;
    }
    m_GiveUpChecked = true;
    if (m_WaitToLogin)
    {
        return;
    }
    // The give-up is reported once, as itself: the socket's closing event that follows says nothing.
    m_State->Ended = true;
    if (BackToSelectServer)
    {
        BackToSelectServer();
    }
    Destroy(false);
}

void TCPLogin::OnDestroy()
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

void TCPLogin::Connect(const std::string& ip, int port)
{
    m_State->Client = std::make_unique<TCPClient>(2);
    std::weak_ptr<State> weak = m_State;
    m_State->Client->SetSocketEventReport(
        [weak](SocketEventType type, const std::string& message)
        {
            if (auto state = weak.lock())
            {
                SocketEventReportHandler(state, type, message);
            }
        });
    m_State->Client->SetPacketReceived(
        [weak](PacketData packet)
        {
            auto state = weak.lock();
            if (state && state->Owner)
            {
                state->Owner->SocketCommandHandler(packet);
            }
        });
    if (!m_State->Client->Connect(ip, port))
    {
        BKDebug::LogError("[Connect] {0}:{1} refused", ip, port);
    }
}

void TCPLogin::ReportError(SocketEventType type, const std::string& message) const
{
    if (SocketError)
    {
        SocketError(type, message);
    }
}

void TCPLogin::SocketEventReportHandler(const std::shared_ptr<State>& state, SocketEventType type,
                                        const std::string& message)
{
    TCPLogin* owner = state->Owner.Get();
    if (owner == nullptr || state->Ended)
    {
        return;
    }
    switch (type)
    {
    case SocketEventType::Connect:
        if (!message.empty())
        {
            state->Ended = true;
            owner->ReportError(SocketEventType::Connect, "Kết nối tới máy chủ thất bại!");
            owner->Destroy(false);
            return;
        }
        ConnectionHooks::Current().WaitingBox("Đang lấy thông tin nhân vật...");
        {
            const std::string text = LoginText();
            owner->SendBytes(static_cast<int>(TCPGameServerCmds::CMD_LOGIN),
                             {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()});
        }
        return;
    case SocketEventType::Disconnect:
        if (state->ActiveDisconnect)
        {
            return;
        }
        state->Ended = true;
        owner->ReportError(SocketEventType::Disconnect, "Kết nối tới máy chủ đã bị ngắt!");
        owner->Destroy(false);
        return;
    case SocketEventType::Send:
        if (!message.empty())
        {
            owner->ReportError(SocketEventType::Send, "Không thể gửi yêu cầu tới máy chủ!");
        }
        return;
    case SocketEventType::Receive:
        return;
    }
}

void TCPLogin::SocketCommandHandler(const PacketData& packet)
{
    const std::span<const std::uint8_t> data(packet.Data.data(), packet.Data.size());
    const int count = static_cast<int>(packet.Data.size());
    const auto& hooks = ConnectionHooks::Current();
    switch (static_cast<TCPGameServerCmds>(packet.ID))
    {
    case TCPGameServerCmds::CMD_LOGIN:
    {
        const auto fields = GetFields(data, count);
        const auto code = ParseInt(fields[0]);
        if (!code)
        {
            return;
        }
        if (*code == 1)
        {
            hooks.CloseWaiting();
            SendGetRoleList();
        }
        else if (*code < 0)
        {
            const auto place = fields.size() > 1 ? ParseInt(fields[1]) : std::nullopt;
            if (!place)
            {
                return;
            }
            m_WaitToLogin = true;
            hooks.CloseWaiting();
            hooks.WaitingBox(fmt::format("Máy chủ đã đầy. Xếp hạng chờ: {}", *place));
        }
        else if (*code > 1)
        {
            if (fields.size() < 3)
            {
                return;
            }
            hooks.CloseWaiting();
            hooks.MessageBox(fields[2]);
        }
        return;
    }
    case TCPGameServerCmds::CMD_ROLE_LIST:
    {
        RoleList roles;
        if (!packet.Data.empty())
        {
            auto decoded = GetObject<RoleList>(data, count);
            if (!decoded)
            {
                BKDebug::LogError("[Receive] undecodable role list of {0} bytes", count);
                ReportError(SocketEventType::Receive, BadDataMessage);
                return;
            }
            roles = std::move(*decoded);
        }
        if (ShowUISelectRole)
        {
            ShowUISelectRole(roles);
        }
        return;
    }
    case TCPGameServerCmds::CMD_CREATE_ROLE:
    {
        const auto fields = GetFields(data, count);
        const auto code = ParseInt(fields[0]);
        if (!code)
        {
            return;
        }
        switch (*code)
        {
        case -100:
            hooks.MessageBox("Tên nhân vật chứa ký tự cấm.Hãy chọn 1 tên khác");
            break;
        case -2:
            hooks.MessageBox("Tên nhân vật đã tồn tại, hãy chọn một tên khác!");
            break;
        case -1:
            hooks.MessageBox("Tạo nhân vật thất bại. Hãy thử lại sau!");
            break;
        default:
            SendGetRoleList();
            break;
        }
        return;
    }
    default:
        return;
    }
}

void TCPLogin::Destroy(bool activeDisconnect)
{
    if (IsPendingDestroy() || GetSceneObject().IsPendingDestroy())
    {
        return;
    }
    m_State->ActiveDisconnect = activeDisconnect;
    Stage::Destroy(GetSceneObject());
}

void TCPLogin::Disconnect()
{
    if (m_State->Client)
    {
        m_State->Client->Disconnect(SocketShutdown::Both);
    }
}

void TCPLogin::SendGetRoleList()
{
    SendBytes(static_cast<int>(TCPGameServerCmds::CMD_ROLE_LIST), {});
}

void TCPLogin::SendCreateRole(const std::string& name, int sex, int avartaID, int faceID, int hairID, int newbieClothID,
                              int newbieShoesID, int newbieCuffID)
{
    auto record = std::make_shared<Game::Network::Data::CreateRoleData>();
    record->RoleName = name;
    record->Sex = sex;
    record->AvartaID = avartaID;
    record->FaceID = faceID;
    record->HairID = hairID;
    record->NewbieClothID = newbieClothID;
    record->NewbieShoesID = newbieShoesID;
    record->NewbieCuffID = newbieCuffID;
    if (auto bytes = Server::Tools::DataHelper::ObjectToBytes(record))
    {
        SendBytes(static_cast<int>(TCPGameServerCmds::CMD_CREATE_ROLE), *bytes);
    }
}

void TCPLogin::SendBytes(int cmd, std::span<const std::uint8_t> bytes)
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

std::string TCPLogin::LoginText()
{
    return fmt::format("{}:{}:{}:{}:{}", LoginData::UserID().value_or(""), LoginData::Username().value_or(""),
                       LoginData::LoginToken().value_or(""), LoginData::VerifyToken().value_or(""),
                       Logic::Global::RandomAppKey());
}

std::vector<std::string> TCPLogin::GetFields(std::span<const std::uint8_t> data, int count)
{
    return TCPGame::GetFields(data, count);
}

bool TCPLogin::ActiveDisconnect() const
{
    return m_State->ActiveDisconnect;
}

TCPClient* TCPLogin::tcpClient() const
{
    return m_State->Client.get();
}

} // namespace Brannock::Engine::Network
