#pragma once

#include "app/downloader/GameInfo.h"
#include "app/downloader/UpdateFiles.h"
#include "data/session/TCPGameConnectType.h"
#include "gui/UIRectTransform.h"
#include "gui/base/UIObject.h"
#include "script/executor/BehaviourExecutor.h"
#include "script/lua/LuaRef.h"
#include "stage/scene/Component.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Stage
{
class Bundle;
}

namespace Brannock::Network::SDK::Data
{
struct SDKServerListData;
struct SDKServerData;
} // namespace Brannock::Network::SDK::Data

namespace Brannock::Game::Network::Data
{
struct RoleDataPortable;
}

namespace Brannock::Game::Components
{
class AudioPlayerBase;
}

namespace Brannock::Game::Logic
{

// The pre-game flow, a start-scene component: on its first frame it loads the scripts, checks the
// network, checks the version and the update list (with downloads), loads the configuration and opens the
// login screen; then it drives the login, server, role and enter-game screens and the way back to login.
class Pregame : public Stage::Component
{
public:
    using ConnectType = Engine::Network::TCPGameConnectType;
    using ServerList = Brannock::Network::SDK::Data::SDKServerListData;
    using RoleList = std::vector<std::shared_ptr<Network::Data::RoleDataPortable>>;

    // What the flow needs of parts of the world that sit outside it: the login scenery, the sky box and
    // the in-game world. Each is skipped while empty.
    struct Scenery
    {
        std::function<void()> LoadLoginMap;
        std::function<void()> LoadSelectRoleMap;
        std::function<void()> LoadCreateRoleMap;
        std::function<void()> DestroyCurrentMap;
        // True while the play zone exists (the map scene is the session's); destroys both.
        std::function<bool()> PlayZoneExists;
        std::function<void()> DestroyWorld;
    };

    [[nodiscard]] static Pregame* Instance() { return s_Instance; }

    // The version information in force, set by the version check.
    std::optional<Engine::Downloader::GameInfo> GameInfo;
    // The local update list after the comparison; the downloader records every finished item in it.
    std::shared_ptr<Engine::Downloader::UpdateFiles> UpdateFiles;
    // The zips of the server list not marked for the first download.
    Engine::Downloader::UpdateFiles ListUpdateLaterFiles;

    Scenery Seams;
    // The patch service's address from the settings (the packaged version information's otherwise).
    std::optional<std::string> PatchServiceURL;
    // Runs after every load of the scripts (a headless player adds itself to the fresh interpreter here).
    std::function<void()> ScriptsLoaded;
    // Receives a line for each thing a player would notice (screens, requests, connections); empty: none.
    std::function<void(const std::string&)> Report;

    // The five steps, one after another.
    static Stage::Routine BeginFlow(Stage::Ref<Pregame> self);
    // True once BeginFlow has opened the login screen.
    [[nodiscard]] bool FlowEnded() const { return m_FlowEnded; }

    void LoadScript();
    void LoadIcons();
    // Opens a content bundle that the start needs (scrambled, or plain): the downloaded copy when it opens
    // and every entry reads, else the packaged copy; a refused download is set aside and marked for
    // download again, and the player is told at the flow's next stop. Null when no copy opens.
    std::shared_ptr<Stage::Bundle> OpenContentBundle(const std::string& fileDir, bool scrambled = true);
    // Opens the screen "Friends" (no parent, not on top, no arguments), waits one frame and ends. Nothing
    // in the client starts it; a tester may, to look at that screen alone.
    static Stage::Routine Test();
    void ExportUpdateList();
    void DownloadResources(const Engine::Downloader::UpdateFiles& needUpdateFiles, std::function<void()> onCompleted);

    // The login road.
    void ShowUILogin();
    void CloseUILogin();
    void ShowSelectServer();
    void ShowUIServerList(const ServerList& data);
    void ShowUIPlayNow(const ServerList& data, const Brannock::Network::SDK::Data::SDKServerData& lastServer);
    void CloseUIServerList();
    void CloseUIPlayNow();
    void ShowSelectRole(const std::string& address, int port);
    void ShowUISelectRole(const RoleList& roles, const std::string& address, int port);
    void ShowUICreateRole();
    void CloseUISelectRole();
    void CloseUICreateRole();
    void RoleManager_BackToSelectServer(); // NOLINT(readability-identifier-naming): documented name
    void RoleManager_EnterGame(int roleID, const std::string& address, // NOLINT(readability-identifier-naming)
                               int port);
    void NewTCPLogin(const std::string& address, int port);
    void CloseTCPLogin();
    void NewTCPGame(const std::string& address, int port, ConnectType type);
    void CloseTCPGame();
    void BackToLogin();

    // The login music's player while it plays (from the login screen until the game is entered), else null.
    [[nodiscard]] Components::AudioPlayerBase* LoginMusic() const;

    // The live screen's root widget id (-1: closed): "Login", "SelectServer", "PlayNow", "SelectRole",
    // "CreateRole".
    [[nodiscard]] int ScreenID(const std::string& uiName) const;

    // Why the start-up stopped for good: the box that quits (its title and text) or, where no box can be
    // shown, the error that stopped it. Empty while the flow goes on, and when the player chose to quit.
    struct StopReason
    {
        std::string Title;
        std::string Text;
    };
    [[nodiscard]] const std::optional<StopReason>& Stopped() const { return m_Stopped; }

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    // Loads the scripts and mounts the content's built-in resources (the name-plate templates).
    static Stage::Routine Preload(Stage::Ref<Pregame> self);
    static Stage::Routine CheckNetwork(Stage::Ref<Pregame> self);
    static Stage::Routine LoadVersionAndUpdateList(Stage::Ref<Pregame> self);
    static Stage::Routine LoadConfig(Stage::Ref<Pregame> self);

    void Say(const std::string& line) const;
    // A one-button box whose button quits; the flow stops for good.
    void ShowFatalBox(const std::string& title, const std::string& text);
    void ApplyServiceAddresses();
    // The root widget id of the opened screen, -1 when it did not open.
    int OpenScreen(const std::string& uiName, std::vector<LuaSystem::Binding::LuaRef> args = {},
                   bool alwaysOnTop = false);
    void CloseScreen(int& widgetID);
    // Loads and starts the login map's music unless it plays already; a missing bundle leaves it silent.
    void PlayLoginMusic();
    // Drops the login music's clip from the resource caches and destroys its player.
    void StopLoginMusic();
    // The live widget of that id, else null (-1 included).
    static LuaSystem::GUI::UIRectTransform* Widget(int id);
    // True while the login connection asked for has not answered with the role list yet (it connects,
    // logs in or fetches the list): the server row and the last server's play do nothing meanwhile.
    [[nodiscard]] bool LoginConnectionBusy() const;
    // Closes the login connection and, when one was open, its waiting box: leaving the server screens
    // abandons the connection, so nothing it answers later is shown.
    void LeaveLoginConnection();
    // Calls the screen's script function when the screen is live.
    template <class... A> void CallScreen(int widgetID, const char* function, const A&... arguments);

    // Refused downloads (Pregame.Bundles.cpp): marked in the local update list so that the next version
    // check fetches them again, and kept until the player is told.
    void DownloadAgain(const std::string& fileDir);
    void MountResources();
    // A box for each refused download not told yet; waits until the player has closed them.
    static Stage::Routine TellBrokenFiles(Stage::Ref<Pregame> self);

    static inline Pregame* s_Instance = nullptr;
    std::vector<std::string> m_BrokenFiles;
    bool m_FlowEnded = false;
    bool m_Halted = false;
    std::optional<StopReason> m_Stopped;
    int m_UILogin = -1;
    int m_UISelectServer = -1;
    int m_UIPlayNow = -1;
    int m_UISelectRole = -1;
    int m_UICreateRole = -1;
    int m_UIFirstScreen = -1;
    int m_UILoadConfig = -1;
    int m_UIDownload = -1;
    std::shared_ptr<ServerList> m_ServerList;
    // The current login connection as its callbacks see it: heard while it is this one, until the flow
    // closes it. One that gave up is heard once more, for the lost connection its give-up ends with.
    struct LoginConnection
    {
        bool GaveUp = false;
    };
    std::shared_ptr<LoginConnection> m_LoginConnection;
    // Account-service requests waiting for their answer; a press that would send another does nothing.
    bool m_Registering = false;
    // From the log-in to the verify's answer (the server list's request follows).
    bool m_LoggingIn = false;
    bool m_AwaitingServerList = false;
    Stage::Ref<Stage::SceneObject> m_SavedAccount;
    Stage::Ref<Components::AudioPlayerBase> m_LoginMusic;
};

template <class... A> void Pregame::CallScreen(int widgetID, const char* function, const A&... arguments)
{
    LuaSystem::BehaviourExecutor* executor = LuaSystem::BehaviourExecutor::Instance();
    LuaSystem::GUI::UIRectTransform* widget = Widget(widgetID);
    if (executor != nullptr && widget != nullptr)
    {
        executor->ExecuteScriptFunction(*widget, function, arguments...);
    }
}

} // namespace Brannock::Game::Logic
