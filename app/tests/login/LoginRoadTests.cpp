/*
 * Drives the client from the login screen through the choice of a server and a role into the game,
 * and back, against the local world's services. The helpers build on one another: ToLogin starts
 * the client, LogIn sends the account and waits for a server screen, ToRoles goes on to the role
 * list, and EnterGame needs that list open. A test plays the user by calling Lua callbacks of the
 * tables in `screens`. Answers arrive some frames later, so they are waited for, then checked in
 * the screens, the session data and what the services recorded.
 */
#include "app/tests/ClientFixture.h"
#include "data/cache/ResourcesManager.h"
#include "data/session/SessionData.h"
#include "data/sound/AudioPlayerBase.h"
#include "data/sound/SoundManager.h"
#include "net/LoginData.h"
#include "net/TCPGame.h"
#include "net/TCPLogin.h"
#include "net/account/LoadSavedAccountInfo.h"
#include "stage/audio/AudioClip.h"
#include "stage/audio/AudioSource.h"
#include "world/zone/PlayZone.h"

#include <filesystem>

namespace Brannock::App::Testing
{
namespace
{
using Engine::Logic::SessionData;
using Engine::Managers::ResourcesManager;
using Engine::Managers::SoundManager;
constexpr auto Permanent = ResourcesManager::CacheType::Permenantly;
using Engine::Network::LoginData;
using Engine::Network::TCPGame;
using Engine::Network::TCPLogin;

class LoginRoadTests : public ClientFixture
{
protected:
    void SetUp() override
    {
        ClientFixture::SetUp();
        // The account is added after the base SetUp, which starts the local world. m_Account is a
        // copy: its first role serves for entering, while roles made during a test have to be read
        // from m_Local.State.
        m_Account = m_Local.State.AddAccount("tester", "tester123", 1);
    }

    // The flow up to the login screen, its script initialised.
    void ToLogin()
    {
        Start(RecordingPlayer);
        // Waits for the table, not for the screen ID: the callbacks used next can be reached once
        // the player's Opened has stored the screen.
        ASSERT_TRUE(Settle([this] { return Lua("type(screens.Login)") == "table"; }));
    }
    // The screen opens (again) and its script is initialised; call it before the step that opens it.
    bool Opened(const std::string& screen)
    {
        // Clearing the record keeps a table left by an earlier opening from ending the wait at
        // once. A screen recorded before this call is wiped as well and has to be recorded anew.
        Lua("screens." + screen + " = nil");
        return Settle([&] { return Flow().ScreenID(screen) >= 0 && Lua("type(screens." + screen + ")") == "table"; });
    }
    bool SeenPart(const std::string& part)
    {
        return Settle([&] { return Lua("table.concat(seen, ' ')").find(part) != std::string::npos; });
    }
    // Logs in and waits for the server screens.
    void LogIn(const std::string& screen)
    {
        ToLogin();
        // The third argument is the save flag. Which screen follows depends on the last server ID
        // in the local world's state: the default leads to PlayNow, 0 to SelectServer.
        Lua("screens.Login.onLogin('tester', 'tester123', true)");
        ASSERT_TRUE(Opened(screen));
    }
    // From the server screens to the role list.
    void ToRoles()
    {
        LogIn("PlayNow");
        Lua("screens.PlayNow.onPlay()");
        ASSERT_TRUE(Opened("SelectRole"));
    }

    // Live players of the login map's music "Login".
    static long LoginMusicPlayers()
    {
        const auto players = SoundManager::PlayingSounds();
        return std::count_if(players.begin(), players.end(),
                             [](const auto* player) { return player->GetSceneObject().Name() == "Login"; });
    }
    static bool CachedIn(ResourcesManager::CacheType type, const Stage::AssetPtr<Stage::AudioClip>& clip)
    {
        const auto& assets = ResourcesManager::CachedAssets(type);
        return std::find(assets.begin(), assets.end(), clip) != assets.end();
    }
    // Enters the game with the account's first role and waits for the play zone and the map's scene.
    void EnterGame()
    {
        Lua("screens.SelectRole.onEnter(" + std::to_string(m_Account.Roles.at(0).RoleID) + ")");
        ASSERT_TRUE(
            Settle([] { return Game::Logic::PlayZone::Instance() != nullptr && SessionData::Scene() != nullptr; }));
    }

    LocalWorld::Account m_Account;
};

TEST_F(LoginRoadTests, LogInVerifiesThenOffersTheLastServer)
{
    LogIn("PlayNow");
    EXPECT_EQ(LoginData::Username(), "tester");
    EXPECT_EQ(LoginData::UserID(), m_Local.State.Find("tester")->UserID);
    EXPECT_FALSE(LoginData::LoginToken().value_or("").empty());
    EXPECT_FALSE(LoginData::VerifyToken().value_or("").empty());
    EXPECT_EQ(Flow().ScreenID("Login"), -1) << "the server screen replaces the login screen";
    EXPECT_TRUE(SeenPart("Login:LoginSuccess:tester,tester123"));
    EXPECT_EQ(Lua("screens.PlayNow.server.ServerID"), "1");
    EXPECT_TRUE(std::filesystem::exists(Engine::Network::LoadSavedAccountInfo::FilePath()))
        << "the save flag keeps the account";
    const auto forms = m_Local.Account.Forms();
    // Guards the three indexes below. The order matters as well: the login is verified before the
    // server list is requested.
    ASSERT_GE(forms.size(), 3u);
    EXPECT_EQ(forms[0].Path, LocalWorld::LocalAccountService::LoginPath);
    EXPECT_EQ(forms[1].Path, LocalWorld::LocalAccountService::VerifyPath);
    EXPECT_EQ(forms[2].Path, LocalWorld::LocalAccountService::ServerListPath);
}

TEST_F(LoginRoadTests, AWrongPasswordIsToldToTheLoginScreen)
{
    ToLogin();
    Lua("screens.Login.onLogin('tester', 'sai', false)");
    // The prefix is enough, as the error's own text is not fixed here. The screen must stay open
    // and no user name may be kept.
    ASSERT_TRUE(SeenPart("Login:LoginError:"));
    EXPECT_GE(Flow().ScreenID("Login"), 0);
    EXPECT_FALSE(LoginData::Username().has_value());
}

TEST_F(LoginRoadTests, RegisteringOnlyCreatesTheAccount)
{
    ToLogin();
    Lua("screens.Login.onRegister('moi', 'matkhau1')");
    ASSERT_TRUE(SeenPart("Login:RegisterSuccess:moi,matkhau1"));
    EXPECT_TRUE(m_Local.State.Find("moi").has_value());
    // Absence takes time to show: 30 frames, half a second, give a wrongly sent request the chance
    // to be reported.
    StepFrames(30);
    EXPECT_FALSE(Reported("server list request")) << "registering does not log in";
}

TEST_F(LoginRoadTests, WithoutTheLastServerTheListIsShownAndAnUnknownIdRefused)
{
    for (const std::int16_t last : {std::int16_t{0}, std::int16_t{7}})
    {
        TearDown();
        SetUp();
        // Set after SetUp and before the login it affects. Server 1 can be chosen from the list;
        // with 0 or 7 as the last server, SelectServer opens in place of PlayNow.
        m_Local.State.SetLastServerID(last);
        LogIn("SelectServer");
        EXPECT_EQ(Flow().ScreenID("PlayNow"), -1) << last;
    }
    // Continues in the world of the last pass, with the list open. An ID outside the list gives a
    // box and opens no login connection; the list stays usable, as the choice of 1 then shows.
    Lua("screens.SelectServer.onSelect(9)");
    ASSERT_TRUE(SeenPart("Box(Thông báo|Máy chủ vừa chọn không tồn tại!)"));
    EXPECT_EQ(TCPLogin::Instance(), nullptr);
    Lua("screens.SelectServer.onSelect(1)");
    ASSERT_TRUE(Opened("SelectRole"));
    EXPECT_EQ(Lua("#screens.SelectRole.roles"), "1");
}

TEST_F(LoginRoadTests, ARoleIsCreatedWithItsIdsInTheConnectionsOrder)
{
    ToRoles();
    Lua("screens.SelectRole.onCreate()");
    ASSERT_TRUE(Opened("CreateRole"));
    EXPECT_EQ(Flow().ScreenID("SelectRole"), -1);
    // (name, sex, hair, face, avatar, cloth, cuff, shoes) as the screen gives them.
    Lua("screens.CreateRole.onCreate('Moi', 1, 11, 12, 13, 14, 15, 16)");
    ASSERT_TRUE(Settle([this] { return m_Local.State.Roles("tester").size() == 2; }));
    const auto role = m_Local.State.Roles("tester").back();
    EXPECT_EQ(role.RoleName, "Moi");
    EXPECT_EQ(role.Sex, 1);
    // The IDs 11 to 16 all differ, so two fields exchanged between the screen and the server show
    // up: hair and face swapped would put 12 into HairID.
    EXPECT_EQ(role.HairID, 11);
    EXPECT_EQ(role.FaceID, 12);
    EXPECT_EQ(role.AvartaID, 13);
    EXPECT_EQ(role.NewbieClothID, 14);
    EXPECT_EQ(role.NewbieCuffID, 15);
    EXPECT_EQ(role.NewbieShoesID, 16);
    ASSERT_TRUE(Opened("SelectRole")) << "the new role list opens the role screen again";
    EXPECT_EQ(Lua("#screens.SelectRole.roles"), "2");
}

TEST_F(LoginRoadTests, EnteringClosesTheLoginConnectionAndOpensTheGameConnection)
{
    ToRoles();
    const int roleID = m_Account.Roles.at(0).RoleID;
    Lua("screens.SelectRole.onEnter(" + std::to_string(roleID) + ")");
    // A single frame must do for the change of connections: the login connection is gone and the
    // game connection exists before the game server's answer is waited for.
    Stepper().Frame();
    EXPECT_EQ(TCPLogin::Instance(), nullptr);
    ASSERT_NE(TCPGame::Instance(), nullptr);
    EXPECT_EQ(TCPGame::Instance()->ConnectMode(), Engine::Network::TCPGameConnectType::CONNECT_DYNAMIC);
    EXPECT_EQ(LoginData::RoleID(), roleID);
    EXPECT_EQ(SessionData::ServerIP(), "127.0.0.1");
    EXPECT_EQ(SessionData::ServerPort(), m_Local.Game.Port());
    EXPECT_EQ(Flow().ScreenID("SelectRole"), -1);
    ASSERT_TRUE(Settle([this] { return !m_Local.Game.InitTexts().empty(); }));
    EXPECT_NE(m_Local.Game.InitTexts()[0].find(std::to_string(roleID)), std::string::npos);
}

TEST_F(LoginRoadTests, BackToLoginLeavesTheGameAndReopensLoginHalfASecondLater)
{
    ToRoles();
    Flow().BackToLogin();
    EXPECT_FALSE(Reported("back to login")) << "nothing to leave before a game was entered";

    Lua("screens.SelectRole.onEnter(" + std::to_string(m_Account.Roles.at(0).RoleID) + ")");
    // The game server's init-game makes the play zone and, a frame later, the map's scene.
    ASSERT_TRUE(Settle([] { return Game::Logic::PlayZone::Instance() != nullptr && SessionData::Scene() != nullptr; }));
    EXPECT_NE(SessionData::RandomKey(), -1);
    Flow().BackToLogin();
    const std::int64_t left = Stage::Time::FrameCount();
    // Checked before another frame runs: BackToLogin itself must clear the session and login data,
    // while the connection and the play zone are expected gone after the next frame.
    EXPECT_EQ(SessionData::Scene(), nullptr);
    EXPECT_EQ(SessionData::RandomKey(), -1);
    EXPECT_EQ(SessionData::RoleData(), nullptr);
    EXPECT_EQ(LoginData::RoleID(), -1);
    EXPECT_FALSE(LoginData::Username().has_value());
    EXPECT_FALSE(LoginData::LoginToken().has_value());
    Stepper().Frame();
    EXPECT_EQ(TCPGame::Instance(), nullptr);
    EXPECT_EQ(Game::Logic::PlayZone::Instance(), nullptr);
    const auto logins = [this] {
        return std::count_if(m_Reports.begin(), m_Reports.end(),
                             [](const auto& r) { return r.second == "screen Login"; });
    };
    // Frames last 1/60 s. The frame above and these 27 make 28, or 0.47 s, still short of half a
    // second. The second login screen must then come within 10 more frames, but not before frame
    // 30, which is 0.5 s.
    StepFrames(27);
    EXPECT_EQ(logins(), 1) << "not before half a second";
    ASSERT_TRUE(Settle([&] { return logins() == 2; }, 10));
    EXPECT_GE(Stage::Time::FrameCount() - left, 30);
}
// Each callback that sends a request, called twice before any answer (a finger that taps twice): one
// request goes out, the answer's screen opens once, and no box follows.
TEST_F(LoginRoadTests, ACallbackCalledTwiceSendsOneRequest)
{
    const auto forms = [this](const char* path)
    {
        const auto all = m_Local.Account.Forms();
        return static_cast<int>(std::count_if(all.begin(), all.end(), [&](const auto& f) { return f.Path == path; }));
    };
    const auto opened = [this](const std::string& screen)
    {
        return static_cast<int>(std::count_if(m_Reports.begin(), m_Reports.end(),
                                              [&](const auto& r) { return r.second == "screen " + screen; }));
    };
    const auto toCreation = [this]
    {
        ToRoles();
        Lua("screens.SelectRole.onCreate()");
        ASSERT_TRUE(Opened("CreateRole"));
    };
    struct Case
    {
        const char* Name;
        std::function<void()> Reach;
        std::string Twice;
        // A running total, compared with its value before the calls. For "create" it counts the
        // account's roles: 1 before and 2 after, where a second role created would make 3.
        std::function<int()> Requests;
        // The pre-game screen the answer opens; empty: the login screen only hears it.
        std::string Ends;
    };
    const std::vector<Case> cases{
        {"register", [this] { ToLogin(); }, "screens.Login.onRegister('moi', 'matkhau1')",
         [&] { return forms(LocalWorld::LocalAccountService::RegisterPath); }, ""},
        {"log in", [this] { ToLogin(); }, "screens.Login.onLogin('tester', 'tester123', true)",
         [&] { return forms(LocalWorld::LocalAccountService::LoginPath); }, "PlayNow"},
        {"server row",
         [this]
         {
             LogIn("PlayNow");
             Lua("screens.PlayNow.onServerList()");
             ASSERT_TRUE(Opened("SelectServer"));
         },
         "screens.SelectServer.onSelect(1)", [this] { return static_cast<int>(m_Local.Login.LoginTexts().size()); },
         "SelectRole"},
        {"play", [this] { LogIn("PlayNow"); }, "screens.PlayNow.onPlay()",
         [this] { return static_cast<int>(m_Local.Login.LoginTexts().size()); }, "SelectRole"},
        {"create", toCreation, "screens.CreateRole.onCreate('Moi', 1, 11, 12, 13, 14, 15, 16)",
         [this] { return static_cast<int>(m_Local.State.Roles("tester").size()); }, "SelectRole"},
        {"creation's back", toCreation, "screens.CreateRole.onBack()",
         [this] { return m_Local.Login.RoleListRequests(); }, "SelectRole"},
        {"enter", [this] { ToRoles(); }, "screens.SelectRole.onEnter(screens.SelectRole.roles[1].RoleID)",
         [this] { return static_cast<int>(m_Local.Game.InitTexts().size()); }, ""},
    };
    bool first = true;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.Name);
        if (!first)
        {
            TearDown();
            SetUp();
        }
        first = false;
        c.Reach();
        // An ASSERT that fails inside Reach leaves just the function it stands in, so the failure
        // is asked for here to stop the test.
        ASSERT_FALSE(HasFatalFailure());
        const int requests = c.Requests();
        const int seen = std::stoi(Lua("#seen"));
        // The way to the starting screen may already have opened the closing one: for "creation's
        // back" SelectRole has opened once, so `before` is 1 and 2 is expected.
        const int before = c.Ends.empty() ? 0 : opened(c.Ends);
        // Both calls run in one chunk, with no frame between them in which an answer could be
        // handled. The Lua helper takes an expression, hence the function around the two
        // statements.
        Lua("(function() " + c.Twice + "; " + c.Twice + " end)()");
        ASSERT_TRUE(
            Settle([&] { return c.Requests() > requests && (c.Ends.empty() || opened(c.Ends) > before); }, 200000));
        // Two more seconds of frames, so that a second request or a repeated opening has time to
        // arrive before the counts are compared.
        StepFrames(120);
        EXPECT_EQ(c.Requests(), requests + 1) << "one request";
        if (!c.Ends.empty())
        {
            EXPECT_EQ(opened(c.Ends), before + 1) << c.Ends << " opens once";
        }
        std::string after;
        // Lua lists start at 1, so with 4 entries recorded before the calls this reads from
        // seen[5] on, and nothing from the way to the screen is judged.
        for (int i = seen + 1, count = std::stoi(Lua("#seen")); i <= count; ++i)
        {
            after += Lua("seen[" + std::to_string(i) + "]") + " ";
        }
        EXPECT_EQ(after.find("Box("), std::string::npos) << after;
        EXPECT_EQ(after.find("Error"), std::string::npos) << after;
    }
}

// Back from the last server's screen or the server list while the login connection opens: the connection
// and its waiting box close, and what it would answer is never shown.
TEST_F(LoginRoadTests, BackFromTheServerScreensAbandonsTheLoginConnection)
{
    for (const char* screen : {"PlayNow", "SelectServer"})
    {
        SCOPED_TRACE(screen);
        if (std::string(screen) == "SelectServer")
        {
            TearDown();
            SetUp();
            m_Local.State.SetLastServerID(0);
        }
        LogIn(screen);
        const std::string open =
            std::string(screen) == "PlayNow" ? "screens.PlayNow.onPlay()" : "screens.SelectServer.onSelect(1)";
        // Opening the connection and going back happen in one chunk, so the login connection has
        // had no frame in which to deliver an answer.
        Lua("(function() " + open + "; screens." + screen + ".onBack() end)()");
        ASSERT_TRUE(Opened("Login"));
        StepFrames(300);
        EXPECT_EQ(TCPLogin::Instance(), nullptr);
        EXPECT_EQ(Flow().ScreenID("SelectRole"), -1) << "nothing of the abandoned connection shows";
        EXPECT_GE(Flow().ScreenID("Login"), 0);
        // ScreenID tells that the role screen is not open now; the record being nil tells that the
        // player was not handed it in the meantime either.
        EXPECT_EQ(Lua("screens.SelectRole"), "nil");
        EXPECT_EQ(Lua("table.concat(seen, ' ')").find("Box("), std::string::npos);
    }
}

TEST_F(LoginRoadTests, TheLoginMusicPlaysUntilTheGameIsEnteredAndAgainBackAtLogin)
{
    LogIn("PlayNow");
    Game::Components::AudioPlayerBase* music = Flow().LoginMusic();
    ASSERT_NE(music, nullptr);
    ASSERT_NE(music->Clip(), nullptr);
    EXPECT_EQ(music->Clip()->Name(), "Login");
    EXPECT_TRUE(CachedIn(Permanent, music->Clip())) << "a map change must not release it";
    EXPECT_FLOAT_EQ(music->Delay(), 2.0f);
    EXPECT_TRUE(music->Loop());
    EXPECT_FLOAT_EQ(music->LoopDelay(), 5.0f);
    EXPECT_FLOAT_EQ(music->LimitTime(), -1.0f);
    EXPECT_FLOAT_EQ(music->MaxLifeTime(), -1.0f);
    StepFrames(130);
    EXPECT_TRUE(music->IsScheduled());
    EXPECT_TRUE(music->Source()->IsPlaying()) << "past its two seconds of delay";

    // Back at the login screen the music goes on; it is not started a second time.
    Lua("screens.PlayNow.onBack()");
    ASSERT_TRUE(Opened("Login"));
    EXPECT_EQ(Flow().LoginMusic(), music);
    EXPECT_EQ(LoginMusicPlayers(), 1);
    Lua("screens.Login.onLogin('tester', 'tester123', false)");
    ASSERT_TRUE(Opened("PlayNow"));
    Lua("screens.PlayNow.onPlay()");
    ASSERT_TRUE(Opened("SelectRole"));
    EXPECT_EQ(Flow().LoginMusic(), music);

    // The test takes its own handle while the player is still in use: entering returns the player
    // to the pool, so `music` is not used afterwards, yet the clip can still be checked against
    // the caches and for its payload.
    const Stage::AssetPtr<Stage::AudioClip> clip = music->Clip();
    EnterGame();
    EXPECT_EQ(Flow().LoginMusic(), nullptr);
    EXPECT_EQ(LoginMusicPlayers(), 0) << "the player went back to the pool";
    EXPECT_FALSE(CachedIn(Permanent, clip));
    EXPECT_FALSE(CachedIn(ResourcesManager::CacheType::Temporary, clip));
    EXPECT_FALSE(clip->HasPayload()) << "the clip is unloaded";

    Flow().BackToLogin();
    ASSERT_TRUE(Opened("Login"));
    ASSERT_NE(Flow().LoginMusic(), nullptr);
    EXPECT_EQ(LoginMusicPlayers(), 1);
    EXPECT_TRUE(Flow().LoginMusic()->Clip()->HasPayload()) << "loaded afresh";
    EXPECT_TRUE(CachedIn(Permanent, Flow().LoginMusic()->Clip()));
}

TEST_F(LoginRoadTests, AMissingLoginMusicIsLoggedAndTheRoadGoesOn)
{
    // remove returns false when there was no such file, so the test stops if the sample no longer
    // keeps the music at this path.
    ASSERT_TRUE(std::filesystem::remove(std::filesystem::path(StreamingFolder().Path()) / "Musics" / "Login.native3d"));
    Start(RecordingPlayer);
    // The scripts' settings switch logging off; it is switched on again after every load of them.
    Flow().ScriptsLoaded = [player = Flow().ScriptsLoaded]
    {
        player();
        Engine::Utilities::BKDebug::SetEnable(true);
    };
    ASSERT_TRUE(Settle([this] { return Lua("type(screens.Login)") == "table"; }));
    EXPECT_EQ(Flow().LoginMusic(), nullptr);
    EXPECT_EQ(LoginMusicPlayers(), 0);
    EXPECT_GE(CountContaining(Stage::LogType::Error, "Musics/Login.native3d"), 1U);
    Lua("screens.Login.onLogin('tester', 'tester123', false)");
    ASSERT_TRUE(Opened("PlayNow"));
    Lua("screens.PlayNow.onPlay()");
    ASSERT_TRUE(Opened("SelectRole"));
    EnterGame();
    EXPECT_NE(TCPGame::Instance(), nullptr);
}
} // namespace
} // namespace Brannock::App::Testing
