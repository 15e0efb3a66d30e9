#pragma once

#include "tools/localworld/LocalAnswers.h"
#include "tools/localworld/LocalTcpServer.h"
#include "tools/localworld/LocalWorldState.h"

#include <atomic>
#include <functional>
#include <string>
#include <vector>

namespace LocalWorld
{

// The login service of a game server: checks the account's tokens, puts it in the queue when told to,
// answers the role list and creates roles.
class LocalLoginServer : public LocalTcpServer
{
public:
    explicit LocalLoginServer(LocalWorldState& world);

    // A place above 0 queues every log-in there ("-1:{place}") until AdmitQueued.
    void SetQueuePlace(int place) { m_QueuePlace.store(place); }
    // Lets the queued sessions in ("1").
    void AdmitQueued();
    // While set, the service keeps every connection open and answers nothing at all: a log-in, right or
    // wrong, is recorded and left unanswered.
    void SetSilent(bool silent) { m_Silent.store(silent); }
    // While set, the role list is answered with bytes that are no role list.
    void SetCorruptRoleList(bool corrupt) { m_CorruptRoleList.store(corrupt); }
    // While set, a role creation is answered with a code that is no number (and creates nothing).
    void SetCorruptCreateRole(bool corrupt) { m_CorruptCreateRole.store(corrupt); }

    [[nodiscard]] std::vector<std::string> LoginTexts() const;
    [[nodiscard]] int RoleListRequests() const { return m_Gate.Requests(Answer::RoleList); }
    // The role-list and create-role answers can be held until released; every request of those kinds is
    // counted.
    [[nodiscard]] AnswerGate& Answers() { return m_Gate; }

    bool Handle(Session& session, const ClientPacket& packet, std::string& refusal) override;

private:
    bool AnswerRoleList(Session& session);
    bool AnswerCreateRole(Session& session, const ClientPacket& packet, std::string& refusal);
    // Runs the answer now, or at the release while its kind is held; a late answer the server refuses
    // closes the connection as a prompt one does.
    bool AnswerOrHold(Answer kind, Session& session, const ClientPacket& packet, std::string& refusal,
                      std::function<bool(Session&, const ClientPacket&, std::string&)> answer);

    LocalWorldState& m_World;
    std::atomic<int> m_QueuePlace{0};
    std::atomic<bool> m_Silent{false};
    std::atomic<bool> m_CorruptRoleList{false};
    std::atomic<bool> m_CorruptCreateRole{false};
    AnswerGate m_Gate;
    mutable std::mutex m_RecordMutex;
    std::vector<std::string> m_LoginTexts;
    std::vector<Session*> m_Queued;
};

} // namespace LocalWorld
