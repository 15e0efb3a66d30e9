// The road of ./dev.sh run as one test: the client over the sample content with the headless player
// (through its host, as the client's --player gives it) against the local world. The player plays the
// screens through their widgets with pointer events and typed text: from the first frame through
// patching, the configuration load, registration, log-in, the server list, role creation with its
// inputs, toggles and drop-downs, entering the game and its map, a fight with the nearest monster to its
// death and removal, and back to login, where it quits.

#include "net/LoginData.h"
#include "net/TCPGame.h"
#include "stage/app/Application.h"
#include "tests/integration/support/LocalWorldFixture.h"
#include "world/scene/GScene.h"

#include <algorithm>
#include <fstream>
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

TEST_F(WholeRoadTest, ThePlayerPlaysFromTheFirstFrameThroughTheWidgetsIntoAFightAndBackToLogin)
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
        "sees Monster " + wolf + " (2001) at (400, 250)",
        "sees Monster Sói Đen (2002) at (450, 300)",
        "taps the nearest monster " + wolf + " (2001) at (400, 250) on the screen at (",
        "presses Trảm Phong on " + wolf,
        wolf + " dies",
        wolf + " is removed from the world",
        "won the fight in 3 skill uses",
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

    EXPECT_EQ(m_Local.Game.MonsterHP(LocalWorld::LocalGameServer::FirstMonsterID), 0);
    EXPECT_EQ(m_Local.Game.MonsterHP(LocalWorld::LocalGameServer::SecondMonsterID),
              LocalWorld::LocalGameServer::MonsterMaxHP)
        << "only the nearest monster was fought";
    std::vector<std::string> dealt;
    for (const std::string& line : m_Texts)
    {
        if (line.find("DamageDealt") != std::string::npos)
        {
            dealt.push_back(line);
        }
    }
    const std::string onWolf = " on " + wolf + " (ID: 2001)";
    EXPECT_EQ(dealt, (std::vector<std::string>{"DamageDealt -40" + onWolf, "DamageDealt -40" + onWolf,
                                               "CritDamageDealt -60" + onWolf}))
        << "the hits shown add up to the monster's HP";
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
} // namespace
} // namespace Brannock::App::Testing
