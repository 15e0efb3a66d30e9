#pragma once

#include "tools/localworld/LocalAccountService.h"
#include "tools/localworld/LocalGameServer.h"
#include "tools/localworld/LocalLoginServer.h"
#include "tools/localworld/LocalPatchService.h"
#include "tools/localworld/LocalWorldState.h"

#include <string>

namespace LocalWorld
{

// The whole local world: the account service, a game server whose address also serves the login service
// (the client opens the game connection to the address it logged in at) and a second game server to switch
// to, and the patch service, whose version information names the account service. The server list names
// the first game server.
class World
{
public:
    struct Ports
    {
        int Account = 0;
        int Game = 0;
        int SwitchGame = 0;
        int Patch = 0;
    };

    World() : Login(State), Game(State), SwitchGame(State, "game2"), Account(State) {}

    // On free ports.
    bool Start() { return Start(Ports{0, 0, 0}); }
    // False when a port cannot be bound; StartError then says which server, which port and why.
    bool Start(const Ports& ports)
    {
        m_StartError.clear();
        if (!Game.Start(ports.Game))
        {
            m_StartError = "game server: " + Game.StartError();
            return false;
        }
        if (!SwitchGame.Start(ports.SwitchGame))
        {
            m_StartError = "switch game server: " + SwitchGame.StartError();
            return false;
        }
        Game.AttachLogin(&Login);
        State.SetLoginAddress("127.0.0.1", Game.Port());
        if (!Account.Start(ports.Account))
        {
            m_StartError = "account service: " + Account.StartError();
            return false;
        }
        Patch.SetAccountServiceBase("http://127.0.0.1:" + std::to_string(Account.Port()));
        if (!Patch.Start(ports.Patch))
        {
            m_StartError = "patch service: " + Patch.StartError();
            return false;
        }
        return true;
    }
    [[nodiscard]] const std::string& StartError() const { return m_StartError; }

    // The service that answers requests of the kind: register, log-in, verify and server list the account
    // service, role list and role creation the login server, init-game the (first) game server.
    AnswerGate& Answers(Answer kind)
    {
        switch (kind)
        {
        case Answer::RoleList:
        case Answer::CreateRole:
            return Login.Answers();
        case Answer::InitGame:
            return Game.Answers();
        default:
            return Account.Answers();
        }
    }
    // Answers of the kind wait from now on, until ReleaseHeld.
    void HoldAnswers(Answer kind) { Answers(kind).Hold(kind); }
    // The waiting answers of the kind go out, and later ones at once.
    void ReleaseHeld(Answer kind) { Answers(kind).Release(kind); }
    // The requests of the kind that arrived, held or not.
    [[nodiscard]] int Requests(Answer kind) { return Answers(kind).Requests(kind); }

    void Stop()
    {
        Account.Stop();
        Game.Stop();
        SwitchGame.Stop();
        Patch.Stop();
    }

    LocalWorldState State;
    LocalLoginServer Login;
    LocalGameServer Game;
    LocalGameServer SwitchGame;
    LocalAccountService Account;
    LocalPatchService Patch;

private:
    std::string m_StartError;
};

} // namespace LocalWorld
