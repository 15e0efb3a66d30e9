/*
 * Runs the log-in conversation with the server, from the opened connection to the role list.
 * Connect opens the socket, the connect event sends the log-in text, a positive answer requests
 * the role list, and its arrival calls ShowUISelectRole; a created role leads back to the same
 * request. The m_Awaits flags record which answers are still due, and m_Ended silences later
 * events once the connection was given up or lost. Update applies one time limit counted from
 * Start.
 */
#include "net/TCPLogin.h"

#include "data/records/CreateRoleData.h"
#include "data/session/Global.h"
#include "foundation/runtime/BKDebug.h"
#include "foundation/runtime/ClientState.h"
#include "net/ConnectionHooks.h"
#include "net/LoginData.h"
#include "net/TCPGameServerCmds.h"
#include "stage/scene/Scene.h"
#include "stage/time/Time.h"

#include <fmt/format.h>

#include <charconv>
#include <optional>

namespace Brannock::Engine::Network
{

using Utilities::BKDebug;

namespace
{

TCPConnection* s_Instance = nullptr;

// The variable exists for its initializer, which registers the reset when the program loads. The
// reset clears the instance pointer so that it does not dangle into the next client state.
[[maybe_unused]] const bool s_ResetRegistered = []
{
    Utilities::ClientState::OnReset("TCPLogin", [] { s_Instance = nullptr; });
    return true;
}();

// Accepts a whole decimal number only: "-100" gives -100, while "12a", " 5", "+5", an empty text
// and a number too big for int give nullopt.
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

TCPLogin::TCPLogin() : TCPConnection(s_Instance) {}

TCPLogin* TCPLogin::Instance()
{
    // The cast is unchecked, so the slot may hold nothing but a TCPLogin.
    return static_cast<TCPLogin*>(s_Instance);
}

void TCPLogin::Start()
{
    m_StartMicros = Stage::Time::GameTimeMicros();
}

void TCPLogin::Update()
{
    // Timeout is in milliseconds and game time in microseconds. Widening before the multiplication
    // keeps the product from overflowing an int.
    if (m_GiveUpChecked || Stage::Time::GameTimeMicros() - m_StartMicros < std::int64_t{Timeout} * 1000)
    {
        return;
    }
    m_GiveUpChecked = true;
    // A player who was given a place in the queue is waiting by the server's word, so the limit
    // does not end the connection. The check is not repeated later.
    if (m_WaitToLogin)
    {
        return;
    }
    // The owner hears the give-up, then the lost connection it makes; the socket's own closing event that
    // follows says nothing more.
    m_Ended = true;
    if (BackToSelectServer)
    {
        BackToSelectServer();
    }
    ReportError(SocketEventType::Disconnect, "Kết nối tới máy chủ đã bị ngắt!");
    Destroy(false);
}

void TCPLogin::Connect(const std::string& ip, int port)
{
    // The log-in goes out as soon as the connection opens.
    m_AwaitsLogin = true;
    OpenClient(ip, port, 2, std::nullopt, SocketEventReportHandler, SocketPacketHandler);
}

void TCPLogin::SocketPacketHandler(const std::shared_ptr<State>& state, const PacketData& packet)
{
    auto* owner = state ? static_cast<TCPLogin*>(state->Owner.Get()) : nullptr;
    // Packets that arrive after the end of the connection are dropped here, before they can open
    // boxes or call the owner.
    if (owner != nullptr && !owner->Closing())
    {
        owner->SocketCommandHandler(packet);
    }
}

bool TCPLogin::Closing() const
{
    return m_Ended || IsPendingDestroy() || GetSceneObject().IsPendingDestroy();
}

// Lets the owner see whether a request is still open. Commands other than these three are not
// tracked and give false, as does a closing connection, which will bring no more answers.
bool TCPLogin::Awaits(TCPGameServerCmds cmd) const
{
    if (Closing())
    {
        return false;
    }
    switch (cmd)
    {
    case TCPGameServerCmds::CMD_LOGIN:
        return m_AwaitsLogin;
    case TCPGameServerCmds::CMD_ROLE_LIST:
        return m_AwaitsRoleList;
    case TCPGameServerCmds::CMD_CREATE_ROLE:
        return m_AwaitsCreateRole;
    default:
        return false;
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
    auto* owner = static_cast<TCPLogin*>(state->Owner.Get());
    if (owner == nullptr || owner->Closing())
    {
        return;
    }
    switch (type)
    {
    case SocketEventType::Connect:
        // A connect event with a message means failure, one with an empty message success.
        if (!message.empty())
        {
            // Set before the report, so that the owner already finds the connection closing if it
            // asks from inside the callback.
            owner->m_Ended = true;
            owner->ReportError(SocketEventType::Connect, "Kết nối tới máy chủ thất bại!");
            owner->Destroy(false);
            return;
        }
        ConnectionHooks::Current().WaitingBox("Đang lấy thông tin nhân vật...");
        {
            owner->SendText(static_cast<int>(TCPGameServerCmds::CMD_LOGIN), LoginText());
        }
        return;
    case SocketEventType::Disconnect:
        // A closing that the client asked for is no error and is not reported.
        if (state->ClosedByClient)
        {
            return;
        }
        owner->m_Ended = true;
        owner->ReportError(SocketEventType::Disconnect, "Kết nối tới máy chủ đã bị ngắt!");
        owner->Destroy(false);
        return;
    case SocketEventType::Send:
        if (!message.empty())
        {
            // What was asked will not be answered: the owner may ask again.
            owner->m_AwaitsLogin = false;
            owner->m_AwaitsRoleList = false;
            owner->m_AwaitsCreateRole = false;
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
        // The first field decides: 1 is accepted, a negative code is a place in the queue, and a
        // code above 1 is a refusal with its text in the third field. An answer whose needed
        // fields are absent or unreadable is ignored and leaves the flags as they were.
        if (*code == 1)
        {
            m_AwaitsLogin = false;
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
            // The log-in is still awaited here, because a place in the queue is not the final
            // answer. Fields "-1" and "5" show place 5, and each later queue answer replaces the
            // box.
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
            m_AwaitsLogin = false;
            hooks.CloseWaiting();
            hooks.MessageBox(fields[2]);
        }
        else
        {
            m_AwaitsLogin = false;
        }
        return;
    }
    case TCPGameServerCmds::CMD_ROLE_LIST:
    {
        m_AwaitsRoleList = false;
        RoleList roles;
        // An empty payload stands for an account without roles, so the selection still opens with
        // an empty list. Only bytes that cannot be decoded are reported as an error.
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
        // Whatever the answer says, the creation is no longer waited on: the player may try again.
        m_AwaitsCreateRole = false;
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
        // Codes without a message of their own fetch the list again, which is how a newly created
        // role reaches the selection.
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

void TCPLogin::SendGetRoleList()
{
    // Set before sending, so that a send failure reported during the call clears the flag and is
    // not overwritten afterwards.
    m_AwaitsRoleList = true;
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
    // A record that cannot be encoded is not sent, and the flag stays clear because no answer
    // would come.
    if (auto bytes = Server::Tools::DataHelper::ObjectToBytes(record))
    {
        m_AwaitsCreateRole = true;
        SendBytes(static_cast<int>(TCPGameServerCmds::CMD_CREATE_ROLE), *bytes);
    }
}

std::string TCPLogin::LoginText()
{
    // The field order is fixed and an absent value still keeps its place: user "7", name "a", no
    // tokens and key "k" give "7:a:::k".
    return fmt::format("{}:{}:{}:{}:{}", LoginData::UserID().value_or(""), LoginData::Username().value_or(""),
                       LoginData::LoginToken().value_or(""), LoginData::VerifyToken().value_or(""),
                       Logic::Global::RandomAppKey());
}

bool TCPLogin::ActiveDisconnect() const
{
    // True once the client itself closed the connection, the same mark that keeps the disconnect
    // event quiet.
    return ConnectionState().ClosedByClient;
}

} // namespace Brannock::Engine::Network
