/*
 * Answers a client's log-in, role-list and role-creation commands, one session at a time. Handle
 * takes the log-in first and marks the session Initialized once it is let in; role requests then
 * pass through AnswerOrHold, which answers at once or leaves the answer with the gate. The session
 * carries the account name from the log-in to the role answers, which read and change the shared
 * world state. False from Handle, with a reason in refusal, turns the packet down. The switches
 * are atomics, while the log-in texts and the queue share one mutex.
 */
#include "tools/localworld/LocalLoginServer.h"

#include "data/records/CreateRoleData.h"
#include "net/DataHelper.h"
#include "net/TCPGameServerCmds.h"
#include "tools/localworld/LocalFields.h"

#include <memory>

namespace LocalWorld
{

using Brannock::Engine::Network::TCPGameServerCmds;
using Brannock::Game::Network::Data::CreateRoleData;
using Brannock::Game::Network::Data::RoleDataPortable;
using Server::Tools::DataHelper;

LocalLoginServer::LocalLoginServer(LocalWorldState& world) : LocalTcpServer("login"), m_World(world) {}

void LocalLoginServer::AdmitQueued()
{
    // Cleared before the list is taken, so log-ins that read the place from here on are let in
    // directly instead of joining the queue.
    m_QueuePlace.store(0);
    std::vector<Session*> queued;
    {
        std::lock_guard lock(m_RecordMutex);
        // The swap empties m_Queued, so a second call does not answer the same sessions again, and
        // the sends below run without the mutex.
        queued.swap(m_Queued);
    }
    // Queued sessions belong to whichever server accepted them and live until it stops.
    for (Session* session : queued)
    {
        // Set before the "1" goes out: the client may ask for its roles as soon as it reads it,
        // and Handle refuses role commands while this is false.
        session->Initialized = true;
        session->Send(static_cast<int>(TCPGameServerCmds::CMD_LOGIN), std::string_view("1"));
    }
}

std::vector<std::string> LocalLoginServer::LoginTexts() const
{
    std::lock_guard lock(m_RecordMutex);
    return m_LoginTexts;
}

bool LocalLoginServer::Handle(Session& session, const ClientPacket& packet, std::string& refusal)
{
    const auto cmd = static_cast<TCPGameServerCmds>(packet.Cmd);
    // Only a session of unknown kind can log in. A second log-in on an admitted session ends in
    // the default case below as an unexpected command.
    if (session.SessionKind == Session::Kind::Unknown && cmd == TCPGameServerCmds::CMD_LOGIN)
    {
        const std::string text = packet.Text();
        {
            std::lock_guard lock(m_RecordMutex);
            // Recorded ahead of the checks, so LoginTexts also holds malformed and rejected
            // log-ins.
            m_LoginTexts.push_back(text);
        }
        const auto fields = SplitFields(text);
        // Four fields go to the token check and the fifth is the application key.
        if (fields.size() != 5)
        {
            refusal = "log-in with " + std::to_string(fields.size()) + " fields";
            return false;
        }
        if (!IsAppKey(fields[4]))
        {
            refusal = "log-in with a malformed application key";
            return false;
        }
        // Set before the outcome is known: a silent, rejected or queued log-in uses up the
        // session's one attempt, and its later commands are refused until Initialized is set.
        session.SessionKind = Session::Kind::Login;
        if (m_Silent.load())
        {
            Log("log-in left unanswered: the service is silent");
            return true;
        }
        if (!m_World.Matches(fields[0], fields[1], fields[2], fields[3]))
        {
            Log("log-in refused for " + fields[1] + ": tokens do not match");
            // Wrong tokens are a valid exchange, so the client gets a text answer and Handle
            // returns true; only malformed packets are refused.
            session.Send(packet.Cmd, std::string_view("2:0:Thông tin đăng nhập không hợp lệ"));
            return true;
        }
        // Stored before queueing, because AdmitQueued sets no name and the role answers look roles
        // up by it.
        session.Username = fields[1];
        if (const int place = m_QueuePlace.load(); place > 0)
        {
            {
                std::lock_guard lock(m_RecordMutex);
                m_Queued.push_back(&session);
            }
            // With place 3 the client reads "-1:3"; Initialized stays false until AdmitQueued.
            session.Send(packet.Cmd, "-1:" + std::to_string(place));
            return true;
        }
        session.Initialized = true;
        session.Send(packet.Cmd, std::string_view("1"));
        return true;
    }
    if (session.SessionKind != Session::Kind::Login || !session.Initialized)
    {
        refusal = "command " + std::to_string(packet.Cmd) + " before a log-in";
        return false;
    }
    switch (cmd)
    {
    case TCPGameServerCmds::CMD_ROLE_LIST:
    {
        if (!packet.Payload.empty())
        {
            refusal = "role-list request with a payload";
            return false;
        }
        return AnswerOrHold(Answer::RoleList, session, packet, refusal,
                            [this](Session& to, const ClientPacket&, std::string&) { return AnswerRoleList(to); });
    }
    case TCPGameServerCmds::CMD_CREATE_ROLE:
        return AnswerOrHold(Answer::CreateRole, session, packet, refusal,
                            [this](Session& to, const ClientPacket& request, std::string& why)
                            { return AnswerCreateRole(to, request, why); });
    default:
        refusal = "unexpected command " + std::to_string(packet.Cmd) + " on the login service";
        return false;
    }
}

bool LocalLoginServer::AnswerOrHold(Answer kind, Session& session, const ClientPacket& packet, std::string& refusal,
                                    std::function<bool(Session&, const ClientPacket&, std::string&)> answer)
{
    // A held answer outlives this call, so the closure keeps the session alive through a shared
    // pointer and owns a copy of the packet.
    const auto late = [this, kind, answer, held = session.shared_from_this(), packet]
    {
        if (held->Closed())
        {
            return;
        }
        std::string why;
        if (!answer(*held, packet, why))
        {
            // An answer can fail without giving a reason, as the role list does when encoding or
            // sending fails, so a text is made up here.
            Refuse(*held, why.empty() ? "held " + std::string(AnswerName(kind)) + " answer refused" : why);
        }
    };
    if (m_Gate.Defer(kind, late))
    {
        Log("holds the " + std::string(AnswerName(kind)) + " answer");
        return true;
    }
    return answer(session, packet, refusal);
}

bool LocalLoginServer::AnswerRoleList(Session& session)
{
    const std::uint8_t garbage[] = {0x0A, 0x7F, 0x01};
    const int cmd = static_cast<int>(TCPGameServerCmds::CMD_ROLE_LIST);
    if (m_CorruptRoleList.load())
    {
        return session.Send(cmd, garbage);
    }
    std::vector<std::shared_ptr<RoleDataPortable>> list;
    for (const auto& role : m_World.Roles(session.Username))
    {
        list.push_back(std::make_shared<RoleDataPortable>(role));
    }
    const auto bytes = DataHelper::ObjectToBytes(list);
    return bytes && session.Send(cmd, *bytes);
}

bool LocalLoginServer::AnswerCreateRole(Session& session, const ClientPacket& packet, std::string& refusal)
{
    const auto record = DataHelper::BytesToObject<CreateRoleData>(packet.Payload);
    if (!record)
    {
        refusal = "undecodable role creation";
        return false;
    }
    // The account is taken from the session, so a request that names its own account, server,
    // faction or position is turned down before anything is created.
    if (record->Account || record->UserID || record->ServerID != 0 || record->FactionID != 0 || record->MapID != 0 ||
        record->PosX != 0 || record->PosY != 0)
    {
        refusal = "role creation with fields the client must leave unset";
        return false;
    }
    if (m_CorruptCreateRole.load())
    {
        return session.Send(packet.Cmd, std::string_view("ok"));
    }
    RoleDataPortable role;
    role.RoleName = record->RoleName;
    role.Sex = record->Sex;
    role.AvartaID = record->AvartaID;
    role.FaceID = record->FaceID;
    role.HairID = record->HairID;
    role.NewbieClothID = record->NewbieClothID;
    role.NewbieShoesID = record->NewbieShoesID;
    role.NewbieCuffID = record->NewbieCuffID;
    const int code = m_World.CreateRole(session.Username, role);
    // Negative codes pass through and all others become 0: -2 is sent as "-2", 15 as "0".
    return session.Send(packet.Cmd, std::to_string(code < 0 ? code : 0));
}

} // namespace LocalWorld
