// The road of ./dev.sh run as one test: the client over the sample content with the headless player
// (through its host, as the client's --player gives it) against the local world. The player plays the
// screens through their widgets with pointer events and typed text, and the world with one and two fingers:
// from the first frame through patching, the configuration load, registration, log-in, the server list,
// role creation with its inputs, toggles and drop-downs, entering the game and its map, a walk, a swipe and
// a pinch, a tap on the NPC, both wolves fought to their death and removal, a blink and a walk at the
// leader's own speed, the portal to the bamboo forest and back, and back to login, where it quits.

#include "net/LoginData.h"
#include "net/TCPGame.h"
#include "stage/app/Application.h"
#include "tests/integration/support/LocalWorldFixture.h"
#include "world/scene/GScene.h"

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <map>
#include <sstream>

namespace Brannock::App::Testing
{
namespace
{
class WholeRoadTest : public IntegrationTesting::LocalWorldFixture
{
protected:
    bool PlayToTheEnd()
    {
        return Play([this] { return Stage::Application::IsQuitRequested() || !m_Failure.empty(); });
    }
    // The lines the player said, in this order (each a line's start), each after the one before.
    void ExpectSaidInOrder(const std::vector<std::string>& steps) const
    {
        auto at = m_Said.begin();
        for (const std::string& step : steps)
        {
            at = std::find_if(at, m_Said.end(), [&](const std::string& line) { return line.rfind(step, 0) == 0; });
            ASSERT_NE(at, m_Said.end()) << "the player never said, in its turn: " << step << "\n" << Said();
            ++at;
        }
    }
};

TEST_F(WholeRoadTest, ThePlayerPlaysFromTheFirstFrameThroughTheWidgetsAndTheWholeWorldAndBackToLogin)
{
    const std::string news = "Tin mới";
    m_Local.Patch.AddFile(1, "Interface/News.txt", std::vector<std::uint8_t>(news.begin(), news.end()));
    m_Local.Patch.AddZip(2, "Extras.zip", LocalWorld::LocalPatchService::MakeZip({{"Extras/Readme.txt", "thêm"}}));
    m_Local.Patch.FailNext("Zip/Extras.zip", 2);
    StartPlayer();
    ASSERT_TRUE(PlayToTheEnd()) << Said();
    ASSERT_EQ(m_Failure, "") << Said();
    EXPECT_EQ(m_Said.back(), "is back on the login screen and quits");
    EXPECT_EQ(CountOf(Stage::LogType::Error), 0u) << ConsoleText();
    EXPECT_EQ(CountOf(Stage::LogType::Exception), 0u) << ConsoleText();

    const std::vector<std::string> road{
        "scripts loaded",     "screen FirstScreen",         "screen DownloadResources", "download 2/2 items",
        "downloads done",     "saved Version.xml",          "screen LoadConfig",        "loading configuration 99%",
        "screen Login",       "register request nguoichoi", "registered nguoichoi",     "login request nguoichoi",
        "verified nguoichoi", "server list request",        "screen PlayNow",           "screen SelectServer",
        "role list: 0 roles", "screen CreateRole",          "create role nguoichoi",    "role list: 1 roles"};
    std::int64_t last = -1;
    for (const std::string& step : road)
    {
        const std::int64_t frame = FrameOf(step);
        ASSERT_GE(frame, last) << step;
        last = frame;
    }
    EXPECT_TRUE(PersistentFolder().Exists("Interface/News.txt"));
    EXPECT_TRUE(PersistentFolder().Exists("Extras/Readme.txt"));

    // What the player saw and did on each screen, through the widgets.
    const std::string wolf = "Sói Xám";
    const std::string blackWolf = "Sói Đen";
    ExpectSaidInOrder({
        "sees FirstScreen: Image Logo | AnimatedImage Spinner",
        "waits: Có lỗi khi tải xuống File Extras.zip, đang thử lại 2/5 lần.",
        "sees Login: Image Logo | VerticalLayout Form | Text Title 'Đăng nhập tài khoản' | Input Account '' | "
        "Input Password '' | Toggle Remember 'Ghi nhớ tài khoản' on",
        "registers nguoichoi",
        "Login RegisterSuccess nguoichoi",
        "logs in as nguoichoi",
        "Login LoginSuccess nguoichoi",
        "sees PlayNow: Text Title 'Máy chủ lần trước' | CircleImage StateMark | Text ServerName 'Máy chủ Thử Nghiệm'",
        "sees the last server Máy chủ Thử Nghiệm and opens the server list",
        "sees SelectServer: Text Title 'Chọn máy chủ' | RectMask Clip | ScrollView Scroll | VerticalListView Servers | "
        "row 'Máy chủ Thử Nghiệm' off",
        "chooses server Máy chủ Thử Nghiệm",
        "has no role yet and creates one",
        "sees CreateRole:",
        "creates the role nguoichoi",
        "chooses Nam, Kiểu tóc 2, Khuôn mặt 1",
        "sees SelectRole: Text Title 'Chọn nhân vật' | VerticalListView Roles | row 'nguoichoi' off",
        "enters with nguoichoi",
        "sees MainUI: JoyStick Stick",
        "walks with the joystick from (",
        "sees Monster " + wolf + " (2001) at (140, 240)",
        "sees Monster " + blackWolf + " (2002) at (500, 200)",
        "sees NPC Thương nhân (3001) at (180, 380)",
        "sees Portal Rừng Trúc (4001) at (900, 480)",
        "swipes 240 px to the right: the camera turns ",
        "pinches: ",
        "taps the NPC Thương nhân (3001) on the screen at (",
        "taps the monster " + wolf + " (2001) at (140, 240) on the screen at (",
        "presses Trảm Phong on " + wolf,
        wolf + " dies",
        wolf + " is removed from the world",
        "won the fight in 3 skill uses",
        "taps the monster " + blackWolf + " (2002) at (500, 200) on the screen at (",
        blackWolf + " dies",
        blackWolf + " is removed from the world",
        "won the fight in 3 skill uses",
        "double-taps the ground at (",
        "walks on at ",
        "walks onto the portal to Rừng Trúc (4001) at (900, 480) from Thành Tương Dương",
        "sees the loading screen of Rừng Trúc",
        "arrives in Rừng Trúc: the in-game screen names it and the chat says '[Hệ thống] Bạn đã đến Rừng Trúc'",
        "sees Monster Sói Rừng (2003) at (600, 400)",
        "stands on the portal to Thành Tương Dương; steps off it to (",
        "walks onto the portal to Thành Tương Dương (4003) at (64, 480) from Rừng Trúc",
        "sees the loading screen of Thành Tương Dương",
        "arrives in Thành Tương Dương: the in-game screen names it and the chat says '[Hệ thống] Bạn đã đến Thành "
        "Tương Dương'",
        "goes back to login",
        "sees Login: Image Logo | VerticalLayout Form | Text Title 'Đăng nhập tài khoản' | Input Account 'nguoichoi' | "
        "Input Password '**********'",
        "is back on the login screen and quits",
    });
    EXPECT_EQ(Said().find("matkhau123"), std::string::npos) << "the password is never shown";
    EXPECT_EQ(Said().find("Player.lua"), std::string::npos);

    // The role the local world made has the sex and hair picked on the screen by the toggles and drop-down.
    const auto roles = m_Local.State.Roles("nguoichoi");
    ASSERT_EQ(roles.size(), 1u);
    EXPECT_EQ(roles[0].RoleName, "nguoichoi");
    EXPECT_EQ(roles[0].Sex, 1);
    EXPECT_EQ(roles[0].HairID, 2) << "the second hair of the man's list";
    EXPECT_TRUE(ReportedStart("enter game with role " + std::to_string(roles[0].RoleID)));
    EXPECT_EQ(Engine::Network::LoginData::RoleID(), -1) << "the way back forgets the role";

    // The damage texts that rose (each over the wolf hit, where the leader stands beside it).
    std::vector<std::string> dealt;
    for (const std::string& line : m_Texts)
    {
        if (line.find("DamageDealt") != std::string::npos)
        {
            dealt.push_back(line.substr(0, line.find(" on ")));
        }
    }
    EXPECT_EQ(dealt, (std::vector<std::string>{"DamageDealt -40", "DamageDealt -40", "CritDamageDealt -60",
                                               "DamageDealt -40", "DamageDealt -40", "CritDamageDealt -60"}))
        << "the hits shown add up to each wolf's HP";
    EXPECT_EQ(m_Local.Game.EnterMaps(), 3) << "the map, the bamboo forest and the map again";
    EXPECT_TRUE(m_Local.Game.Refusals().empty()) << testing::PrintToString(m_Local.Game.Refusals());
    const std::int64_t back = FrameOf("back to login");
    ASSERT_GE(back, 0);
    EXPECT_TRUE(std::any_of(m_Reports.begin(), m_Reports.end(),
                            [&](const auto& r) { return r.first >= back && r.second == "screen Login"; }))
        << "Login again after the way back";
    EXPECT_EQ(Engine::Network::TCPGame::Instance(), nullptr) << "the game connection went with the way back";
}

// A widget the road needs that is hidden, or gone from the layout, stops the road with a line naming it;
// nothing is pressed in its place. The login screen is changed as it opens, before the player acts on it.
class WidgetThePlayerNeedsTest : public WholeRoadTest
{
protected:
    // The road stops with a line holding every part of `failure`.
    void ExpectTheRoadStopsWith(const std::string& change, const std::vector<std::string>& failure)
    {
        StartPlayer("local opened = Player.Opened\n"
                    "function Player.Opened(name, screen)\n"
                    "  if name == 'Login' then " +
                    change +
                    " end\n"
                    "  opened(name, screen)\n"
                    "end\n");
        ASSERT_TRUE(PlayToTheEnd()) << Said();
        const std::string start = "the player failed: cannot go on: ";
        EXPECT_EQ(m_Failure.substr(0, start.size()), start) << m_Failure;
        for (const std::string& part : failure)
        {
            EXPECT_NE(m_Failure.find(part), std::string::npos) << m_Failure << "\nlacks: " << part;
        }
        EXPECT_FALSE(Reported("register request nguoichoi")) << "nothing is pressed in its place";
    }
};

TEST_F(WidgetThePlayerNeedsTest, AHiddenButtonIsNamed)
{
    ExpectTheRoadStopsWith("screen.RegisterButton.Active = false", {"Button 'RegisterButton' on Login is hidden"});
}

TEST_F(WidgetThePlayerNeedsTest, AMissingInputIsNamed)
{
    ExpectTheRoadStopsWith("rawset(screen, 'Account', nil)", {"no widget 'Account' on Login"});
}

TEST_F(WidgetThePlayerNeedsTest, AButtonUnderAnotherIsNamedWithWhatCoversIt)
{
    // The quit button, drawn above the form, is moved onto the register button's middle.
    ExpectTheRoadStopsWith("screen.QuitButton.Pivot = screen.RegisterButton.Pivot; "
                           "screen.QuitButton.AbsolutePosition = screen.RegisterButton.AbsolutePosition",
                           {"Button 'RegisterButton' on Login is covered at (", "by Button 'QuitButton'"});
}
// The game connection lost in the middle of a fight (the server back at once): the player answers the offer,
// drops what it held of the world before, looks again once the map is back, and plays the road to its end.
TEST_F(WholeRoadTest, ALostConnectionMidFightIsTakenUpAgainAndTheRoadGoesOn)
{
    StartPlayer();
    ASSERT_TRUE(
        Play([this] { return Said().find("presses Trảm Phong on") != std::string::npos || !m_Failure.empty(); }))
        << Said();
    ASSERT_EQ(m_Failure, "") << Said();
    m_Local.Game.Stop();
    ASSERT_TRUE(m_Local.Game.StartAgain()) << m_Local.Game.StartError();
    ASSERT_TRUE(PlayToTheEnd()) << Said();
    ASSERT_EQ(m_Failure, "") << Said();
    ExpectSaidInOrder({
        "presses Trảm Phong on",
        "sees box '",
        "lost the game connection while it fought; waits for the map and looks again",
        "sees Monster ",
        "taps the monster ",
        "won the fight in ",
        "is back on the login screen and quits",
    });
    EXPECT_EQ(m_Local.Game.EnterMaps() >= 2, true) << "the map was entered again";
    EXPECT_TRUE(m_Local.Game.Refusals().empty()) << testing::PrintToString(m_Local.Game.Refusals());
}

// Neither the player nor the client keeps a screen that has closed: over 500 trips from the role screen to the
// last server and back, the script heap that the player says after each trip, left to the client's own
// incremental collector (nothing here forces a collection), stays within 512 KB of where it stood once settled:
// the most it reached over trips 26 to 50. Between its cycles (one every 20 trips or so) the collector lets the
// heap grow by half of what the last one kept, some 0.4 MB here, so the settled mark is a cycle's top, as a
// reading at trip 500 may be; a player that held its screens adds more than 3 KB a trip that no cycle frees.
TEST_F(WholeRoadTest, TripsToTheRoleScreenAndBackKeepTheScriptHeap)
{
    constexpr int Trips = 500;
    constexpr int SettledFrom = 26;
    constexpr int Settled = 50;
    StartPlayer("Player.Trips = " + std::to_string(Trips));
    // The trip and the heap (KB) a line of the player says, or trip 0.
    const auto tripOf = [](const std::string& line, double& kilobytes)
    {
        int trip = 0;
        return std::sscanf(line.c_str(), "trip %d to the roles: script heap %lf KB", &trip, &kilobytes) == 2 ? trip : 0;
    };
    ASSERT_TRUE(Play(
        [&]
        {
            double kilobytes = 0;
            return !m_Failure.empty() || (!m_Said.empty() && tripOf(m_Said.back(), kilobytes) == Trips);
        }))
        << Said();
    ASSERT_EQ(m_Failure, "") << Said();
    std::map<int, double> heap;
    for (const std::string& line : m_Said)
    {
        double kilobytes = 0;
        if (const int trip = tripOf(line, kilobytes); trip > 0)
        {
            heap[trip] = kilobytes;
        }
    }
    ASSERT_EQ(heap.size(), static_cast<std::size_t>(Trips)) << Said();
    double settled = 0;
    for (int trip = SettledFrom; trip <= Settled; ++trip)
    {
        settled = std::max(settled, heap[trip]);
    }
    std::string every25;
    for (int trip = 25; trip <= Trips; trip += 25)
    {
        every25 += " " + std::to_string(trip) + ": " + std::to_string(static_cast<int>(heap[trip]));
    }
    EXPECT_LE(heap[Trips] - settled, 512.0)
        << "the script heap grew from at most " << settled << " KB over trips " << SettledFrom << " to " << Settled
        << " to " << heap[Trips] << " KB at trip " << Trips << " (KB every 25 trips:" << every25 << ")";
}
} // namespace
} // namespace Brannock::App::Testing
