#pragma once

#include "data/session/TCPGameConnectType.h"

#include <functional>
#include <string>

namespace Brannock::Engine::Network
{

// What the connections ask of the layers above them: the waiting and message boxes, the opening of a
// new game connection, the teardown of the world before a reconnect and the end of the application. The
// screens, the pre-game flow and the world fill these when they start; a hook left empty is skipped.
struct ConnectionHooks
{
    // A message box with OK and, when `withCancel`, Cancel; the chosen button's action runs once.
    using MessageBoxHandler = std::function<void(const std::string& message, std::function<void()> onOk,
                                                 std::function<void()> onCancel, bool withCancel)>;

    // A message box with a title and only an OK button, whose action runs once.
    using TitledMessageBoxHandler =
        std::function<void(const std::string& title, const std::string& message, std::function<void()> onOk)>;

    std::function<void(const std::string& message)> ShowWaitingBox;
    std::function<void()> CloseWaitingBox;
    MessageBoxHandler ShowMessageBox;
    TitledMessageBoxHandler ShowTitledMessageBox;
    // Opens a game connection (the pre-game flow's NewTCPGame); the default is TCPGame::NewTCPGame.
    std::function<void(const std::string& ip, int port, TCPGameConnectType type)> NewTCPGame;
    // Tears the current map scene and the play zone down before a reconnect.
    std::function<void()> DestroyWorld;
    // Ends the application; the default asks the engine to quit.
    std::function<void()> QuitApplication;
    // Returns to the login screen (the pre-game flow's BackToLogin).
    std::function<void()> BackToLogin;

    // The hooks in use.
    [[nodiscard]] static ConnectionHooks& Current();
    // Back to the defaults (tests start from here).
    static void Reset();

    void WaitingBox(const std::string& message) const;
    void CloseWaiting() const;
    void MessageBox(const std::string& message, std::function<void()> onOk = {}, std::function<void()> onCancel = {},
                    bool withCancel = false) const;
    void TitledMessageBox(const std::string& title, const std::string& message, std::function<void()> onOk = {}) const;
    // False when no one has filled BackToLogin.
    bool GoBackToLogin() const;
};

} // namespace Brannock::Engine::Network
