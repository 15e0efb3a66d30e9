// The login road: the login screen, the account service, the server list, the login connection with its
// role screens, entering the game and the way back to login.

#include "app/Pregame.h"
#include "app/MainGame.h"
#include "data/appearance/GameData.h"
#include "data/cache/ResourcesManager.h"
#include "data/records/RoleDataPortable.h"
#include "data/session/SessionData.h"
#include "data/settings/GameSetting.h"
#include "data/sound/AudioPlayerBase.h"
#include "data/sound/SoundManager.h"
#include "foundation/runtime/BehaviourExtensions.h"
#include "foundation/runtime/StartupServices.h"
#include "gui/UIFactory.h"
#include "gui/UIRectTransform.h"
#include "gui/base/UIObject.h"
#include "net/LoginData.h"
#include "net/TCPGame.h"
#include "net/TCPLogin.h"
#include "net/account/LoadSavedAccountInfo.h"
#include "net/sdk/SDKRequestProcessor.h"
#include "net/sdk/data/SDKServerListData.h"
#include "render/map/MapRenderer.h"
#include "script/LuaHelper.h"
#include "script/LuaSystemManager.h"
#include "script/lua/LuaBinding.h"
#include "stage/audio/AudioClip.h"
#include "stage/scene/Scene.h"
#include "world/camera/MainCamera.h"

#include <fmt/format.h>

#include <cmath>
#include <sstream>
#include <utility>

namespace Brannock::Game::Logic
{
using Brannock::Network::SDK::Data::SDKServerData;
using Components::AudioPlayerBase;
using Engine::Logic::SessionData;
using Engine::Managers::ResourcesManager;
using Engine::Managers::SoundManager;
using Engine::Network::LoadSavedAccountInfo;
using Engine::Network::LoginData;
using Engine::Network::SocketEventType;
using Engine::Network::TCPGame;
using Engine::Network::TCPGameServerCmds;
using Engine::Network::TCPLogin;
using Engine::Network::SDK::SDKRequestProcessor;
using LuaSystem::LuaHelper;
using LuaSystem::LuaSystemManager;
using LuaSystem::UIFactory;
using LuaSystem::Binding::LuaRef;

namespace
{
// Sent with the log-in request. MainGame::CoreVersion holds the same number separately, so a
// version change has to touch both.
constexpr const char* ClientVersion = "95";
// Seconds before the login music's first play and between two plays.
constexpr float LoginMusicDelay = 2.0f;
constexpr float LoginMusicLoopDelay = 5.0f;

// A value as a script value of the current interpreter.
template <class T> LuaRef ToLua(const T& value)
{
    // Without an interpreter the result is an empty reference, so the argument lists below can
    // still be built.
    lua_State* L = LuaSystemManager::LuaEnv();
    if (L == nullptr)
    {
        return {};
    }
    // The reference is taken from the stack top before the pop, which then leaves the stack at the
    // height it had on entry.
    LuaSystem::Binding::Push(L, value);
    LuaRef ref = LuaRef::FromStack(L, -1);
    lua_pop(L, 1);
    return ref;
}

// An absent value becomes an empty reference, while a present but empty string still reaches the
// script as a string. The unwrapped std::string matches the template exactly, so this overload
// does not call itself.
LuaRef ToLua(const std::optional<std::string>& value)
{
    return value ? ToLua(*value) : LuaRef();
}

// Records go through LuaHelper::ObjectToLua instead of Binding::Push; the result is again an empty
// reference when there is no interpreter.
template <class T> LuaRef RecordToLua(const T& value)
{
    lua_State* L = LuaSystemManager::LuaEnv();
    return L == nullptr ? LuaRef() : LuaHelper::ObjectToLua(L, value);
}

// Writes the ids as Lua table source: 3 and 7 give "{3,7,}", an empty list gives "{}". Lua accepts
// the trailing comma, so the last id needs no special case.
std::string IdList(const std::vector<std::int32_t>& ids)
{
    std::string text = "{";
    for (const std::int32_t id : ids)
    {
        text += std::to_string(id) + ",";
    }
    return text + "}";
}

// The default character's choices as a script table.
LuaRef DefaultCharToLua(const Engine::Templates::DefaultCharData::CharInfo& info)
{
    // Builds Lua source and lets the interpreter evaluate it. The key names, AvartaIDs included,
    // are what a script indexes, so renaming one here breaks its reader.
    std::string text = "{HairIDs=" + IdList(info.HairIDs) + ",FaceIDs=" + IdList(info.FaceIDs) +
                       ",AvartaIDs=" + IdList(info.AvartaIDs) + ",Clothes={";
    for (const auto& cloth : info.Clothes)
    {
        // Null entries are left out, so the script's Clothes array has no holes, but its positions
        // can differ from those in info.Clothes.
        if (cloth)
        {
            // Doubled braces are fmt's escape for a single one: ids 4, 5 and 6 give
            // "{ClothID=4,ShoesID=5,CuffID=6},".
            text += fmt::format("{{ClothID={},ShoesID={},CuffID={}}},", cloth->ClothID, cloth->ShoesID, cloth->CuffID);
        }
    }
    // The first brace closes Clothes, the second the whole table.
    return LuaSystemManager::CreateTable(text + "}}");
}

// A role creation or a role list asked of the login connection and not answered yet: either brings the
// role list that the role screens wait for.
bool RoleRequestWaiting(const TCPLogin& login)
{
    return login.Awaits(TCPGameServerCmds::CMD_CREATE_ROLE) || login.Awaits(TCPGameServerCmds::CMD_ROLE_LIST);
}

// Returns the first server with this id, or null when the list is absent or has no match. The loop
// walks a copy of the vector, but the copy shares the server objects, so the pointer stays valid
// as long as the list itself holds them.
const SDKServerData* FindServer(const Pregame::ServerList& list, int serverID)
{
    for (const auto& server : list.Servers.value_or(std::vector<std::shared_ptr<SDKServerData>>{}))
    {
        if (server && server->ServerID == serverID)
        {
            return server.get();
        }
    }
    return nullptr;
}
} // namespace

// Opens the login screen and hands it two callbacks, one to log in and one to register. The
// answers arrive later, when the screen may be closed, so each answer looks the screen up by
// ScreenID and opens a new one if it is gone.
void Pregame::ShowUILogin()
{
    PlayLoginMusic();
    CloseUILogin();
    Stage::SceneObject& holder = Stage::Scene::CreateObject("Load Saved Account Info");
    auto& saved = holder.AddComponent<LoadSavedAccountInfo>();
    saved.ReadData();
    // The log-in callback can outlive the saved account, which is destroyed together with the
    // screen. It therefore keeps a Ref and tests it instead of holding a plain reference.
    const Stage::Ref<LoadSavedAccountInfo> savedRef(&saved);
    const std::function<void(std::string, std::string, bool)> login =
        [this, savedRef](std::string username, std::string password, bool save)
    {
        // One log-in per press: the one on its way leads to the server list.
        if (m_LoggingIn || m_AwaitingServerList)
        {
            return;
        }
        // Stays set through both requests, log-in and verification, and is cleared by onError or
        // by the verified answer. A path that left it set would block further log-in presses.
        m_LoggingIn = true;
        Say("login request " + username);
        UIFactory::ShowWaitingBox("Đang kiểm tra tài khoản...");
        // Shared by the log-in and the verification request, so a failure of either one frees the
        // button and closes the waiting box the same way.
        const auto onError = [this](const std::string& message)
        {
            m_LoggingIn = false;
            UIFactory::CloseWaitingBox();
            Say("login error: " + message);
            if (ScreenID("Login") >= 0)
            {
                CallScreen(m_UILogin, "SDKLoginResponseError", message);
            }
            else
            {
                ShowUILogin();
            }
        };
        SDKRequestProcessor::Login(
            username, password, ClientVersion,
            [this, savedRef, username, password, save, onError](const std::string& loginToken)
            {
                // Stored before the verification, because ShowSelectServer later reads the token
                // from LoginData for its own request.
                LoginData::SetLoginToken(loginToken);
                if (save)
                {
                    // Empty when the login screen was closed while the request was on its way; the
                    // account is then not saved, and the log-in goes on.
                    if (LoadSavedAccountInfo* account = savedRef.Get())
                    {
                        account->SaveData(username, password);
                    }
                }
                Say("login accepted, verifying");
                UIFactory::ShowWaitingBox("Đang xác minh tài khoản...");
                // The second request runs with the token the first one brought. Its answer
                // supplies the user id, the name and the verify token.
                SDKRequestProcessor::VerifyAccount(
                    username, loginToken,
                    [this, password](const std::string& userID, const std::string& name, const std::string& token)
                    {
                        LoginData::SetUserID(userID);
                        LoginData::SetUsername(name);
                        LoginData::SetVerifyToken(token);
                        // ShowSelectServer below sets m_AwaitingServerList before this callback
                        // returns, so the press guard passes from one flag to the other.
                        m_LoggingIn = false;
                        Say("verified " + name);
                        if (ScreenID("Login") >= 0)
                        {
                            CallScreen(m_UILogin, "SDKLoginResponseSuccess", name, password);
                        }
                        else
                        {
                            ShowUILogin();
                        }
                        // Has to come before ShowSelectServer, which puts up a waiting box of its
                        // own; in the reverse order this call would close that one.
                        UIFactory::CloseWaitingBox();
                        ShowSelectServer();
                    },
                    onError);
            },
            onError);
    };
    // Registration has its own flag, so repeated presses send one request at a time while the
    // log-in guard stays untouched. Success reports the new name and password to the screen and
    // does not log in by itself.
    const std::function<void(std::string, std::string)> registerAccount =
        [this](std::string username, std::string password)
    {
        if (m_Registering)
        {
            return;
        }
        m_Registering = true;
        Say("register request " + username);
        UIFactory::ShowWaitingBox("Đang đăng ký tài khoản...");
        SDKRequestProcessor::Register(
            username, password,
            [this, username, password]
            {
                m_Registering = false;
                UIFactory::CloseWaitingBox();
                Say("registered " + username);
                if (ScreenID("Login") >= 0)
                {
                    CallScreen(m_UILogin, "SDKRegisterResponseSuccess", username, password);
                }
                else
                {
                    ShowUILogin();
                }
            },
            [this](const std::string& message)
            {
                m_Registering = false;
                UIFactory::CloseWaitingBox();
                Say("register error: " + message);
                if (ScreenID("Login") >= 0)
                {
                    CallScreen(m_UILogin, "SDKRegisterResponseError", message);
                }
                else
                {
                    ShowUILogin();
                }
            });
    };
    // The script receives these by position: saved name, saved password, log-in callback, register
    // callback. The id is kept instead of a pointer, so a screen destroyed elsewhere is noticed at
    // the next lookup.
    m_UILogin =
        OpenScreen("Login", {ToLua(saved.Username()), ToLua(saved.Password()), ToLua(login), ToLua(registerAccount)});
    // The saved account goes with the screen.
    if (LuaSystem::GUI::UIRectTransform* root = Widget(m_UILogin))
    {
        if (Stage::SceneObject* node = root->NativeSceneNode())
        {
            holder.GetTransform().SetParent(&node->GetTransform(), false);
        }
    }
    else
    {
        // No screen opened, so there is nothing to attach the holder to and it is removed here
        // instead of staying in the scene.
        Stage::Destroy(holder);
    }
}

// CloseScreen accepts an id of -1 and resets the id it is given. This method and the four after it
// can therefore be called whether their screen is open or not.
void Pregame::CloseUILogin()
{
    CloseScreen(m_UILogin);
}

void Pregame::CloseUIServerList()
{
    CloseScreen(m_UISelectServer);
}

void Pregame::CloseUIPlayNow()
{
    CloseScreen(m_UIPlayNow);
}

void Pregame::CloseUISelectRole()
{
    CloseScreen(m_UISelectRole);
}

void Pregame::CloseUICreateRole()
{
    CloseScreen(m_UICreateRole);
}

// Requests the server list and chooses the next screen from the answer: PlayNow when the last used
// server is still listed, otherwise the full list.
void Pregame::ShowSelectServer()
{
    // The list on its way opens the server screens; one request is enough.
    if (m_AwaitingServerList)
    {
        return;
    }
    m_AwaitingServerList = true;
    UIFactory::ShowWaitingBox("Đang lấy danh sách máy chủ...");
    // Drops the fraction toward zero before the conversion, so 2.9 gives 2.
    const int serverType = static_cast<int>(std::trunc(LuaSystemManager::ServerType()));
    Say("server list request");
    SDKRequestProcessor::GetServerList(
        LoginData::Username().value_or(""), LoginData::LoginToken().value_or(""), serverType,
        [this](const ServerList& data)
        {
            // Cleared on success and on error alike; otherwise the guard at the top would refuse
            // later requests.
            m_AwaitingServerList = false;
            UIFactory::CloseWaitingBox();
            m_ServerList = std::make_shared<ServerList>(data);
            // A last id of zero or less means no lookup at all. An id that is no longer in the
            // list gives null as well, and both cases lead to the full server list.
            const SDKServerData* last = data.LastServerID > 0 ? FindServer(data, data.LastServerID) : nullptr;
            Say(fmt::format("server list: {} servers, last {}", data.Servers ? data.Servers->size() : 0,
                            data.LastServerID));
            if (last != nullptr)
            {
                ShowUIPlayNow(data, *last);
            }
            else
            {
                ShowUIServerList(data);
            }
        },
        [this](const std::string& message)
        {
            m_AwaitingServerList = false;
            UIFactory::CloseWaitingBox();
            Say("server list error: " + message);
            (void)UIFactory::ShowMessageBox(message, true);
        });
}

// Replaces the login, server list and play-now screens with a list built from the given data.
// Nothing is requested here, so ShowUIPlayNow can call it with the list it already has.
void Pregame::ShowUIServerList(const ServerList& data)
{
    CloseUILogin();
    CloseUIServerList();
    CloseUIPlayNow();
    // The select callback owns this copy, so the server pointer that FindServer returns remains
    // valid for as long as the screen can call back.
    auto list = std::make_shared<ServerList>(data);
    const std::function<void()> back = [this]
    {
        // The connection is given up before the screens change, so an answer that is still on its
        // way cannot open the role screens over the login screen.
        LeaveLoginConnection();
        CloseUIServerList();
        CloseUIPlayNow();
        ShowUILogin();
    };
    const std::function<void(int)> select = [this, list](int serverID)
    {
        // A press during a running attempt is ignored; otherwise NewTCPLogin would close that
        // attempt and begin again.
        if (LoginConnectionBusy())
        {
            return;
        }
        // The script's number is narrowed to 16 bits before the search; ids from -32768 to 32767
        // pass unchanged.
        const SDKServerData* server = FindServer(*list, static_cast<std::int16_t>(serverID));
        if (server == nullptr)
        {
            Say("box Thông báo: Máy chủ vừa chọn không tồn tại!");
            (void)UIFactory::ShowMessageBox("Máy chủ vừa chọn không tồn tại!", true);
            return;
        }
        ShowSelectRole(server->IPAddress.value_or(""), server->Port);
    };
    m_UISelectServer =
        OpenScreen("SelectServer", {RecordToLua(data.Servers.value_or(std::vector<std::shared_ptr<SDKServerData>>{})),
                                    ToLua(back), ToLua(select)});
}

// Offers the last used server directly. Its three callbacks open the full list, connect to this
// server, or return to the login screen.
void Pregame::ShowUIPlayNow(const ServerList& data, const SDKServerData& lastServer)
{
    CloseUILogin();
    CloseUIServerList();
    CloseUIPlayNow();
    auto list = std::make_shared<ServerList>(data);
    // Address and port are copied out of the record, so the play callback does not depend on the
    // answer that lastServer came from.
    const std::string address = lastServer.IPAddress.value_or("");
    const int port = lastServer.Port;
    // Reopens the full list from the stored copy without asking the account service again.
    const std::function<void()> serverList = [this, list]
    {
        LeaveLoginConnection();
        CloseUIServerList();
        CloseUIPlayNow();
        ShowUIServerList(*list);
    };
    const std::function<void()> play = [this, address, port]
    {
        // The same guard as for a choice in the server list: a second press while the first
        // connection is being made does nothing.
        if (!LoginConnectionBusy())
        {
            ShowSelectRole(address, port);
        }
    };
    const std::function<void()> back = [this]
    {
        LeaveLoginConnection();
        CloseUIServerList();
        CloseUIPlayNow();
        ShowUILogin();
    };
    m_UIPlayNow = OpenScreen("PlayNow", {RecordToLua(lastServer), ToLua(serverList), ToLua(play), ToLua(back)});
}

// Opens a login connection and wires its events to the screens. From here the road continues in
// the callbacks: a role list leads to ShowUISelectRole, a disconnect or a way back leads to the
// server choice.
void Pregame::ShowSelectRole(const std::string& address, int port)
{
    UIFactory::ShowWaitingBox("Đang kết nối với máy chủ...");
    NewTCPLogin(address, port);
    TCPLogin* login = TCPLogin::Instance();
    if (login == nullptr)
    {
        return;
    }
    // A token for this one attempt. CloseTCPLogin resets m_LoginConnection and a new attempt
    // replaces it, so a handler whose captured token differs from the member belongs to a closed
    // attempt and returns without touching the screens.
    auto connection = std::make_shared<LoginConnection>();
    m_LoginConnection = connection;
    login->SocketError = [this, connection](SocketEventType type, const std::string& message)
    {
        // Tested before the token comparison, because the way back has already reset
        // m_LoginConnection and the comparison would swallow the message. The exchange clears the
        // mark, so it covers a single event.
        if (std::exchange(connection->GaveUp, false))
        {
            // The way back is taken already and the server list's waiting box is up: only the message.
            Say("login connection: " + message);
            (void)UIFactory::ShowMessageBox(message, true);
            return;
        }
        if (m_LoginConnection != connection)
        {
            return;
        }
        UIFactory::CloseWaitingBox();
        Say("login connection: " + message);
        (void)UIFactory::ShowMessageBox(message, true);
        // Other socket events stop at the message box; a disconnect also returns to the server
        // choice.
        if (type == SocketEventType::Disconnect)
        {
            RoleManager_BackToSelectServer();
        }
    };
    // Address and port travel on with the role screen, since entering the game connects to the
    // same pair.
    login->ShowUISelectRole = [this, connection, address, port](const TCPLogin::RoleList& roles)
    {
        if (m_LoginConnection != connection)
        {
            return;
        }
        UIFactory::CloseWaitingBox();
        ShowUISelectRole(roles, address, port);
    };
    login->BackToSelectServer = [this, connection]
    {
        if (m_LoginConnection != connection)
        {
            return;
        }
        // Set before the way back, which closes the connection: an error that arrives during or
        // after the closing then shows its message and does not start the way back a second time.
        connection->GaveUp = true;
        RoleManager_BackToSelectServer();
    };
}

// Busy means that the log-in or the role list has been asked for and not answered. Once the role
// list has arrived the connection may still be open, yet it no longer counts as busy.
bool Pregame::LoginConnectionBusy() const
{
    const TCPLogin* login = TCPLogin::Instance();
    return m_LoginConnection != nullptr && login != nullptr &&
           (login->Awaits(TCPGameServerCmds::CMD_LOGIN) || login->Awaits(TCPGameServerCmds::CMD_ROLE_LIST));
}

void Pregame::LeaveLoginConnection()
{
    // Read before CloseTCPLogin, which resets the member. Without a connection the waiting box is
    // left alone, as it may belong to another request.
    const bool open = m_LoginConnection != nullptr || TCPLogin::Instance() != nullptr;
    CloseTCPLogin();
    if (open)
    {
        UIFactory::CloseWaitingBox();
    }
}

// Runs for each role list that arrives, so also after a role was created or after leaving the
// creation screen. That is why both role screens are closed first.
void Pregame::ShowUISelectRole(const RoleList& roles, const std::string& address, int port)
{
    CloseUICreateRole();
    CloseUISelectRole();
    CloseUIServerList();
    CloseUIPlayNow();
    // The map hooks are optional; when one is not set, the screen opens over whatever is shown.
    if (Seams.LoadSelectRoleMap)
    {
        Seams.LoadSelectRoleMap();
    }
    Say(fmt::format("role list: {} roles", roles.size()));
    // Entering leaves this screen for the game; a second press on it does nothing.
    auto entered = std::make_shared<bool>(false);
    // The flag belongs to this opening of the screen, so the next role list allows entering again.
    const std::function<void(int)> enter = [this, address, port, entered](int roleID)
    {
        if (!std::exchange(*entered, true))
        {
            RoleManager_EnterGame(roleID, address, port);
        }
    };
    const std::function<void()> create = [this] { ShowUICreateRole(); };
    const std::function<void()> back = [this] { RoleManager_BackToSelectServer(); };
    m_UISelectRole = OpenScreen("SelectRole", {RecordToLua(roles), ToLua(enter), ToLua(create), ToLua(back)});
}

void Pregame::ShowUICreateRole()
{
    CloseUICreateRole();
    CloseUISelectRole();
    CloseUIServerList();
    CloseUIPlayNow();
    if (Seams.LoadCreateRoleMap)
    {
        Seams.LoadCreateRoleMap();
    }
    const std::function<void(std::string, int, int, int, int, int, int, int)> create =
        [this](std::string name, int sex, int hairID, int faceID, int avatarID, int clothID, int cuffID, int shoesID)
    {
        // The creation on its way ends with the role list that shows the new role.
        if (TCPLogin* login = TCPLogin::Instance(); login != nullptr && !RoleRequestWaiting(*login))
        {
            Say("create role " + name);
            // The argument orders differ: the script passes hair, face, avatar, cloth, cuff,
            // shoes, while the connection takes avatar, face, hair, cloth, shoes, cuff. All of
            // them are ints, so the compiler does not catch a swap.
            login->SendCreateRole(name, sex, avatarID, faceID, hairID, clothID, shoesID, cuffID);
        }
    };
    // Leaving does not open the role screen directly. It asks for the role list, and the answer
    // comes through the connection's ShowUISelectRole handler, which closes this screen.
    const std::function<void()> back = []
    {
        if (TCPLogin* login = TCPLogin::Instance(); login != nullptr && !RoleRequestWaiting(*login))
        {
            login->SendGetRoleList();
        }
    };
    const auto defaults = GameData::DefaultChar();
    // Without default data the script receives two empty references and still gets both callbacks.
    m_UICreateRole = OpenScreen("CreateRole", {defaults ? DefaultCharToLua(defaults->DefaultMan) : LuaRef(),
                                               defaults ? DefaultCharToLua(defaults->DefaultWoman) : LuaRef(),
                                               ToLua(create), ToLua(back)});
}

// Drops the login connection and both role screens, then asks for a fresh server list.
// ShowSelectServer comes last because it opens a waiting box that the CloseWaitingBox call here
// would otherwise take down.
void Pregame::RoleManager_BackToSelectServer()
{
    CloseTCPLogin();
    UIFactory::CloseWaitingBox();
    CloseUISelectRole();
    CloseUICreateRole();
    if (Seams.LoadLoginMap)
    {
        Seams.LoadLoginMap();
    }
    ShowSelectServer();
}

// Leaves everything that belongs to the login, namely connection, role screens, music and map,
// before the game connection is opened to the same address.
void Pregame::RoleManager_EnterGame(int roleID, const std::string& address, int port)
{
    CloseTCPLogin();
    UIFactory::CloseWaitingBox();
    CloseUISelectRole();
    CloseUICreateRole();
    StopLoginMusic();
    if (Seams.DestroyCurrentMap)
    {
        Seams.DestroyCurrentMap();
    }
    // Stored before the game connection starts. BackToLogin also takes a role id above zero as the
    // sign that a game was entered.
    LoginData::SetRoleID(roleID);
    Say(fmt::format("enter game with role {} at {}:{}", roleID, address, port));
    NewTCPGame(address, port, ConnectType::CONNECT_DYNAMIC);
}

AudioPlayerBase* Pregame::LoginMusic() const
{
    return m_LoginMusic.Get();
}

// Starts the music once. ShowUILogin calls this at every opening, and a player that still exists
// is left running, so reopening the screen does not restart it.
void Pregame::PlayLoginMusic()
{
    if (m_LoginMusic)
    {
        return;
    }
    // Cached permanently, so StopLoginMusic has to remove the clip from the cache itself.
    AudioPlayerBase* music = SoundManager::LoadFromAssetBundle(
        fmt::format("Musics/{0}.native3d", Renderers::MapRenderer::GetLoginMapMusic()),
        ResourcesManager::CacheType::Permenantly);
    if (music == nullptr)
    {
        return;
    }
    m_LoginMusic = Stage::Ref<AudioPlayerBase>::From(*music);
    music->SetDelay(LoginMusicDelay);
    music->SetLoop(true);
    music->SetLoopDelay(LoginMusicLoopDelay);
    music->SetLimitTime(-1.0f);
    music->SetMaxLifeTime(-1.0f);
    music->Play();
}

void Pregame::StopLoginMusic()
{
    // The member is emptied first, so a later PlayLoginMusic creates a new player and does not
    // find the one being destroyed.
    AudioPlayerBase* music = std::exchange(m_LoginMusic, {}).Get();
    if (music == nullptr)
    {
        return;
    }
    // The player goes first, so the source is stopped before its clip is unloaded.
    const Stage::AssetPtr<Stage::AudioClip> clip = music->Clip();
    music->Destroy();
    if (clip)
    {
        ResourcesManager::RemoveAsset(clip);
    }
}

// Keeps to one login connection: the previous one is closed before the new component is created.
// ShowSelectRole then fetches the new one through TCPLogin::Instance.
void Pregame::NewTCPLogin(const std::string& address, int port)
{
    CloseTCPLogin();
    Say(fmt::format("login connection to {}:{}", address, port));
    auto& login = Stage::Scene::CreateObject("TCPLogin").AddComponent<TCPLogin>();
    login.Connect(address, port);
}

void Pregame::CloseTCPLogin()
{
    // Reset before the destruction, so events raised while the connection closes find their token
    // out of date and are ignored.
    m_LoginConnection.reset();
    if (TCPLogin* login = TCPLogin::Instance())
    {
        login->Destroy(true);
    }
}

void Pregame::NewTCPGame(const std::string& address, int port, ConnectType type)
{
    CloseTCPGame();
    // The session holds address, port and type before Connect runs, so code that reads them during
    // the connection finds the new values.
    SessionData::SetServerIP(address);
    SessionData::SetServerPort(port);
    SessionData::SetType(type);
    Say(fmt::format("game connection to {}:{}", address, port));
    auto& game = Stage::Scene::CreateObject("TCPGame").AddComponent<TCPGame>();
    game.Connect(address, port, type);
}

void Pregame::CloseTCPGame()
{
    if (TCPGame* game = TCPGame::Instance())
    {
        game->Destroy(true);
    }
}

// Tears the game down and opens the login again. It acts when a world is running or when an
// entered game has lost its world; otherwise it returns without changing anything.
void Pregame::BackToLogin()
{
    // With no hook to ask, the play zone counts as present and the scene alone decides.
    const bool playZone = Seams.PlayZoneExists ? Seams.PlayZoneExists() : true;
    const bool inGame = SessionData::Scene() != nullptr && playZone;
    // A game entered whose world is already gone (its entry, reconnect or server switch found no server)
    // is left the same way; before any game was entered, or with a pre-game screen open, there is nothing
    // to leave.
    bool preGameScreen = false;
    for (const char* screen : {"Login", "SelectServer", "PlayNow", "SelectRole", "CreateRole"})
    {
        preGameScreen = preGameScreen || ScreenID(screen) >= 0;
    }
    // With role id 7, no scene and none of the five screens open, the game counts as entered but
    // lost. With one of those screens open the same id does not count, because the user is already
    // before the game.
    const bool worldGone = !inGame && LoginData::RoleID() > 0 && !preGameScreen;
    if (!inGame && !worldGone)
    {
        return;
    }
    Say("back to login");
    if (Seams.DestroyWorld)
    {
        // The world goes while the session still has its scene and role data; those are cleared
        // right after.
        Seams.DestroyWorld();
    }
    SessionData::SetScene(nullptr);
    SessionData::SetRandomKey(-1);
    SessionData::SetRoleData(nullptr);
    SessionData::ClearData();
    // Together with the cleared scene this makes a second call return at the top until a role is
    // entered again.
    LoginData::SetRoleID(-1);
    // The account data is dropped as well, so the next server list request needs a new log-in.
    LoginData::SetVerifyToken(std::nullopt);
    LoginData::SetLoginToken(std::nullopt);
    LoginData::SetUserID(std::nullopt);
    LoginData::SetUsername(std::nullopt);
    if (TCPGame* game = TCPGame::Instance())
    {
        game->Destroy(true);
    }
    if (Components::MainCamera* camera = Components::MainCamera::Instance())
    {
        camera->ResetView();
    }
    Brannock::Engine::Logic::GameSetting::RestoreDefault();
    // The login map and screen come half a second after the teardown, in a later call, with the
    // map first so that the screen opens over it.
    Engine::Utilities::Extensions::BehaviourExtensions::DelayExecute(*this, 0.5f,
                                                                     [this]
                                                                     {
                                                                         if (Seams.LoadLoginMap)
                                                                         {
                                                                             Seams.LoadLoginMap();
                                                                         }
                                                                         ShowUILogin();
                                                                     });
}

} // namespace Brannock::Game::Logic
