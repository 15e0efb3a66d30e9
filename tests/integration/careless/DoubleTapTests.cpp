// Every pre-game button that sends a request, tapped twice in a row while the local world holds the
// answer: one request goes out, the flow ends on the screen the answer opens with no box, and a tap on that
// screen does what it should. Also: leaving the server screens while the login connection works abandons
// it, so its late role list opens nothing.

#include "tests/integration/careless/CarelessFixture.h"
#include "world/zone/PlayZone.h"

#include <functional>

namespace Brannock::App::Testing
{
namespace
{
using Engine::Network::TCPLogin;
using LocalWorld::Answer;

// Frames between the first tap's lift and the second tap's press.
constexpr int Gaps[] = {0, 1, 2, 6, 12};

class DoubleTapTest : public CarelessFixture
{
protected:
    // What one double tap must do.
    struct Press
    {
        Answer Held;
        // Where the button shows, read when the case runs.
        std::function<Spot()> Where;
        // The screen the answer opens.
        std::string Ends;
        // The request shows the waiting box.
        bool Waits = false;
    };

    // Holds the answer, taps twice `gap` frames apart, lets the answer go and waits for the screen it
    // opens; one request went out, the screen opened once, and no box and no waiting box are up.
    void TapTwice(const Press& press, int gap)
    {
        SCOPED_TRACE("gap " + std::to_string(gap));
        const int requests = m_Local.Requests(press.Held);
        const int opened = Count(press.Ends);
        const std::size_t boxes = Boxes().size();
        const Spot at = press.Where();
        m_Local.HoldAnswers(press.Held);
        Tap(at);
        if (press.Waits)
        {
            EXPECT_TRUE(WaitingBoxTakesTaps()) << "the waiting box opens in the frame of the request";
        }
        Stepper().Frames(gap);
        Tap(at);
        // The network moves on a while before the answer goes, so a second request would have arrived.
        StepUntil([&] { return m_Local.Requests(press.Held) > requests + 1; }, 50, 0.0);
        m_Local.ReleaseHeld(press.Held);
        ASSERT_TRUE(Opened(press.Ends, opened)) << ConsoleText();
        Stepper().Frames(60);
        EXPECT_EQ(m_Local.Requests(press.Held), requests + 1) << "one request per press";
        EXPECT_EQ(Count(press.Ends), opened + 1) << press.Ends << " opens once";
        EXPECT_EQ(Boxes().size(), boxes) << (Boxes().empty() ? "" : Boxes().back());
        EXPECT_FALSE(WaitingBoxShown());
        EXPECT_TRUE(m_Failure.empty()) << m_Failure;
    }

    // A double tap on the server button where `where` says: one connection logs in and the role screen
    // opens, and the next tap acts on it: its back button goes back to the last server.
    void ConnectsOnce(const std::function<Spot()>& where, int gap)
    {
        const std::size_t connections = m_Local.Login.LoginTexts().size();
        TapTwice({Answer::RoleList, where, "SelectRole", true}, gap);
        EXPECT_EQ(m_Local.Login.LoginTexts().size(), connections + 1) << "one connection logs in";
        const int playNow = Count("PlayNow");
        Tap(WidgetSpot("SelectRole", "BackButton"));
        ASSERT_TRUE(Opened("PlayNow", playNow));
    }

    void ToRoles()
    {
        const int before = Count("SelectRole");
        Tap(WidgetSpot("PlayNow", "PlayButton"));
        ASSERT_TRUE(Opened("SelectRole", before)) << ConsoleText();
    }
    void ToCreation()
    {
        const int before = Count("CreateRole");
        Tap(WidgetSpot("SelectRole", "CreateButton"));
        ASSERT_TRUE(Opened("CreateRole", before)) << ConsoleText();
    }
    std::string Events(const std::string& event) { return Lua("events['" + event + "'] or 0"); }
};

TEST_F(DoubleTapTest, RegisterSendsOneRequest)
{
    ToLogin();
    const char* const names[] = {"moia", "moib", "moic", "moid", "moie"};
    for (std::size_t i = 0; i < std::size(Gaps); ++i)
    {
        TypeInto("Login", "Account", names[i]);
        TypeInto("Login", "Password", "matkhau1");
        const std::string successes = Events("Login:RegisterSuccess");
        // The register answer opens no screen: the login screen hears it.
        const int logins = Count("Login");
        const int requests = m_Local.Requests(Answer::Register);
        m_Local.HoldAnswers(Answer::Register);
        const Spot at = WidgetSpot("Login", "RegisterButton");
        Tap(at);
        EXPECT_TRUE(WaitingBoxTakesTaps()) << "the waiting box opens in the frame of the request";
        Stepper().Frames(Gaps[i]);
        Tap(at);
        StepUntil([&] { return m_Local.Requests(Answer::Register) > requests + 1; }, 50, 0.0);
        m_Local.ReleaseHeld(Answer::Register);
        ASSERT_TRUE(Settle([&] { return Events("Login:RegisterSuccess") != successes; })) << Gaps[i];
        Stepper().Frames(60);
        EXPECT_EQ(m_Local.Requests(Answer::Register), requests + 1) << Gaps[i];
        EXPECT_EQ(Events("Login:RegisterError"), "0") << Gaps[i];
        EXPECT_EQ(Lua("screens.Login.Hint.Text"), "Đăng ký thành công, mời đăng nhập") << Gaps[i];
        EXPECT_EQ(Count("Login"), logins);
        EXPECT_TRUE(m_Local.State.Find(names[i]).has_value());
        EXPECT_TRUE(Boxes().empty());
        EXPECT_FALSE(WaitingBoxShown());
    }
    // The next tap on the login screen logs in.
    LogIn();
}

TEST_F(DoubleTapTest, LogInSendsOneLogInAndEndsOnTheLastServer)
{
    ToLogin();
    for (const int gap : Gaps)
    {
        TypeInto("Login", "Account", "tester");
        TypeInto("Login", "Password", "tester123");
        const int logins = Count("Login");
        const int verifies = m_Local.Requests(Answer::Verify);
        const int lists = m_Local.Requests(Answer::ServerList);
        TapTwice({Answer::Login, [this] { return WidgetSpot("Login", "LoginButton"); }, "PlayNow", true}, gap);
        EXPECT_EQ(m_Local.Requests(Answer::Verify), verifies + 1);
        EXPECT_EQ(m_Local.Requests(Answer::ServerList), lists + 1);
        EXPECT_EQ(Count("Login"), logins) << "no login screen comes back";
        EXPECT_EQ(Flow().ScreenID("Login"), -1);
        // The next tap acts on the last server's screen: back to a login form that keeps the account.
        Tap(WidgetSpot("PlayNow", "BackButton"));
        ASSERT_TRUE(Opened("Login", logins));
        EXPECT_EQ(Lua("screens.Login.Account.Text"), "tester");
    }
}

TEST_F(DoubleTapTest, TheServerRowOpensOneConnection)
{
    ToLogin();
    LogIn();
    for (const int gap : Gaps)
    {
        const int lists = Count("SelectServer");
        Tap(WidgetSpot("PlayNow", "ServerListButton"));
        ASSERT_TRUE(Opened("SelectServer", lists));
        ASSERT_NO_FATAL_FAILURE(ConnectsOnce(
            [this] { return TextSpot("SelectServer", "Servers", Lua("screens.SelectServer.servers[1].Name")); }, gap));
    }
}

TEST_F(DoubleTapTest, TheLastServersPlayOpensOneConnection)
{
    ToLogin();
    LogIn();
    for (const int gap : Gaps)
    {
        ASSERT_NO_FATAL_FAILURE(ConnectsOnce([this] { return WidgetSpot("PlayNow", "PlayButton"); }, gap));
    }
}

TEST_F(DoubleTapTest, CreateMakesOneRole)
{
    ToLogin();
    LogIn();
    ToRoles();
    const char* const names[] = {"Anh", "Binh", "Chi", "Dung", "Em"};
    for (std::size_t i = 0; i < std::size(Gaps); ++i)
    {
        ToCreation();
        TypeInto("CreateRole", "RoleName", names[i]);
        const std::size_t roles = m_Local.State.Roles("tester").size();
        TapTwice({Answer::CreateRole, [this] { return WidgetSpot("CreateRole", "CreateButton"); }, "SelectRole"},
                 Gaps[i]);
        EXPECT_EQ(m_Local.State.Roles("tester").size(), roles + 1);
        EXPECT_EQ(Lua("#screens.SelectRole.roles"), std::to_string(roles + 1)) << "the new role is listed";
    }
}

TEST_F(DoubleTapTest, CreationsBackAsksForTheRolesOnce)
{
    ToLogin();
    LogIn();
    ToRoles();
    for (const int gap : Gaps)
    {
        ToCreation();
        TapTwice({Answer::RoleList, [this] { return WidgetSpot("CreateRole", "BackButton"); }, "SelectRole"}, gap);
        EXPECT_EQ(Flow().ScreenID("CreateRole"), -1);
    }
    // The next tap acts on the role screen.
    ToCreation();
}

TEST_F(DoubleTapTest, EnterOpensOneGameConnection)
{
    ToLogin();
    for (const int gap : Gaps)
    {
        LogIn();
        ToRoles();
        const std::string name = Lua("screens.SelectRole.roles[1].RoleName");
        Tap(TextSpot("SelectRole", "Roles", name));
        Stepper().Frames(2);
        ASSERT_EQ(Lua("screens.SelectRole.EnterButton.Interactable"), "true");
        TapTwice({Answer::InitGame, [this] { return WidgetSpot("SelectRole", "EnterButton"); }, "MainUI"}, gap);
        EXPECT_NE(Game::Logic::PlayZone::Instance(), nullptr);
        EXPECT_EQ(TCPLogin::Instance(), nullptr);
        // Out of the game for the next round (the way back is not what this test taps).
        const int logins = Count("Login");
        Flow().BackToLogin();
        ASSERT_TRUE(Opened("Login", logins));
    }
}

// Leaving a server screen while its login connection fetches the role list.
TEST_F(DoubleTapTest, BackAbandonsTheLoginConnection)
{
    ToLogin();
    LogIn();
    for (const std::string screen : {"PlayNow", "SelectServer"})
    {
        SCOPED_TRACE(screen);
        if (screen == "SelectServer")
        {
            const int lists = Count("SelectServer");
            Tap(WidgetSpot("PlayNow", "ServerListButton"));
            ASSERT_TRUE(Opened("SelectServer", lists));
        }
        const int roles = Count("SelectRole");
        const std::size_t boxes = Boxes().size();
        const int asked = m_Local.Requests(Answer::RoleList);
        m_Local.HoldAnswers(Answer::RoleList);
        Tap(screen == "PlayNow" ? WidgetSpot("PlayNow", "PlayButton")
                                : TextSpot("SelectServer", "Servers", Lua("screens.SelectServer.servers[1].Name")));
        // The log-in is answered (its waiting box closes) and the role list is asked for.
        ASSERT_TRUE(Settle([&] { return m_Local.Requests(Answer::RoleList) == asked + 1 && !WaitingBoxShown(); }));
        const int logins = Count("Login");
        Tap(WidgetSpot(screen, "BackButton"));
        ASSERT_TRUE(Opened("Login", logins));
        EXPECT_FALSE(WaitingBoxShown());
        EXPECT_EQ(TCPLogin::Instance(), nullptr) << "the connection is closed";
        m_Local.ReleaseHeld(Answer::RoleList);
        Stepper().Frames(200);
        EXPECT_EQ(Count("SelectRole"), roles) << "the late role list opens nothing";
        EXPECT_GE(Flow().ScreenID("Login"), 0);
        EXPECT_EQ(Boxes().size(), boxes);
        // The login screen takes the next tap.
        LogIn();
    }
}
} // namespace
} // namespace Brannock::App::Testing
