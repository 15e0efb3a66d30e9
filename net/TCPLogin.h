#pragma once

#include "data/records/RoleDataPortable.h"
#include "net/TCPConnection.h"
#include "net/TCPGameServerCmds.h"

#include <functional>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace Brannock::Engine::Network
{

// The connection to the chosen server's login service, a component on its own scene object: logs the
// account in with its tokens, shows the place in the server's queue, fetches the role list and creates
// roles. It gives up after 180 s unless the account waits in the queue.
class TCPLogin : public TCPConnection
{
public:
    using RoleList = std::vector<std::shared_ptr<Game::Network::Data::RoleDataPortable>>;
    using SocketErrorHandler = std::function<void(SocketEventType type, const std::string& message)>;
    using ShowUISelectRoleHandler = std::function<void(const RoleList& roles)>;
    using BackToSelectServerHandler = std::function<void()>;

    static constexpr Stage::FrameHooks WantedHooks = Stage::FrameHooks::Update;
    // The give-up delay in milliseconds.
    static constexpr int Timeout = 180000;

    TCPLogin();

    [[nodiscard]] static TCPLogin* Instance();

    SocketErrorHandler SocketError;
    ShowUISelectRoleHandler ShowUISelectRole;
    BackToSelectServerHandler BackToSelectServer;

    void Connect(const std::string& ip, int port);
    void SendGetRoleList();
    void SendCreateRole(const std::string& name, int sex, int avartaID, int faceID, int hairID, int newbieClothID,
                        int newbieShoesID, int newbieCuffID);

    // "{UserID}:{Username}:{LoginToken}:{VerifyToken}:{RandomAppKey}".
    [[nodiscard]] static std::string LoginText();

    [[nodiscard]] bool WaitToLogin() const { return m_WaitToLogin; }
    // True while a request of that command (CMD_LOGIN from the connect on, CMD_ROLE_LIST, CMD_CREATE_ROLE)
    // was sent and its reply has not come; a failed send ends every wait, and a closing connection awaits
    // nothing.
    [[nodiscard]] bool Awaits(TCPGameServerCmds cmd) const;
    [[nodiscard]] bool ActiveDisconnect() const;

    void Start() override;
    void Update() override;

private:
    static SocketEvent SocketEventReportHandler;
    static SocketPacket SocketPacketHandler;
    void SocketCommandHandler(const PacketData& packet);
    void ReportError(SocketEventType type, const std::string& message) const;
    // Closed by its owner or by itself: what its socket still says is not heard.
    [[nodiscard]] bool Closing() const;

    // Set once the connection reported its own end, so its socket's last event reports nothing more.
    bool m_Ended = false;
    bool m_WaitToLogin = false;
    bool m_AwaitsLogin = false;
    bool m_AwaitsRoleList = false;
    bool m_AwaitsCreateRole = false;
    bool m_GiveUpChecked = false;
    std::int64_t m_StartMicros = 0;
};

} // namespace Brannock::Engine::Network
