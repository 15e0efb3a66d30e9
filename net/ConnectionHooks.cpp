/*
 * Keeps one set of callbacks in the client state store, through which the connections reach the
 * layers above. Current hands that set out by reference to be filled or called, and the wrapper
 * methods call a hook only when it is filled. NewTCPGame and QuitApplication start out filled.
 */
#include "net/ConnectionHooks.h"

#include "foundation/runtime/ClientState.h"
#include "net/TCPGame.h"
#include "stage/app/Application.h"

namespace Brannock::Engine::Network
{

namespace
{

ConnectionHooks Defaults()
{
    ConnectionHooks hooks;
    hooks.NewTCPGame = [](const std::string& ip, int port, TCPGameConnectType type)
    { TCPGame::NewTCPGame(ip, port, type); };
    hooks.QuitApplication = [] { Stage::Application::Quit(); };
    return hooks;
}

struct HooksStore
{
    ConnectionHooks Hooks = Defaults();
};

} // namespace

ConnectionHooks& ConnectionHooks::Current()
{
    return Utilities::ClientState::Store<HooksStore>().Hooks;
}

void ConnectionHooks::Reset()
{
    // Assigns in place, so a reference taken from Current now sees the defaults and earlier
    // callbacks are dropped.
    Current() = Defaults();
}

void ConnectionHooks::WaitingBox(const std::string& message) const
{
    if (ShowWaitingBox)
    {
        ShowWaitingBox(message);
    }
}

void ConnectionHooks::CloseWaiting() const
{
    if (CloseWaitingBox)
    {
        CloseWaitingBox();
    }
}

void ConnectionHooks::MessageBox(const std::string& message, std::function<void()> onOk, std::function<void()> onCancel,
                                 bool withCancel) const
{
    // With no handler neither action runs, so a caller cannot count on onOk or onCancel being
    // called.
    if (ShowMessageBox)
    {
        ShowMessageBox(message, std::move(onOk), std::move(onCancel), withCancel);
    }
}

void ConnectionHooks::TitledMessageBox(const std::string& title, const std::string& message,
                                       std::function<void()> onOk) const
{
    if (ShowTitledMessageBox)
    {
        ShowTitledMessageBox(title, message, std::move(onOk));
    }
}

bool ConnectionHooks::GoBackToLogin() const
{
    if (!BackToLogin)
    {
        return false;
    }
    BackToLogin();
    return true;
}

} // namespace Brannock::Engine::Network
