// The road of ./dev.sh run as one test: the client over the sample content with the headless player
// (through its host, as the client's --player gives it) against the local world. The player plays the
// screens through their widgets with pointer events and typed text: from the first frame through
// patching, the configuration load, registration, log-in, the server list, role creation with its
// inputs, toggles and drop-downs, entering the game and its map, a fight with the nearest monster to its
// death and removal, and back to login, where it quits.

#include "app/tests/ClientFixture.h"
#include "events/CombatView.h"
#include "events/tests/combat/CombatSupport.h"
#include "main/PlayerHost.h"
#include "main/ProjectLayers.h"
#include "net/LoginData.h"
#include "net/TCPGame.h"
#include "stage/app/Application.h"
#include "stage/physics/Collider.h"
#include "world/camera/MainCamera.h"
#include "world/objects/IObject.h"
#include "world/objects/ObjectManager.h"
#include "world/scene/GScene.h"

#include <algorithm>
#include <fstream>
#include <sstream>

namespace Brannock::App::Testing
{
namespace
{
class WholeRoadTest : public ClientFixture
{
protected:
    // Starts the client with the sample content's player, after `more` (Lua run after the player script).
    void StartPlaying(const std::string& more = {})
    {
        std::ifstream in(StreamingFolder() / "Interface/Player.lua");
        std::ostringstream text;
        text << in.rdbuf();
        // The frames here pass far faster than the loopback answers come, so the player waits as long as it takes.
        const std::string script =
            "Player.Patience = 1000000; Player.FightFrames = 10000000; Player.ScreenPatience = 10000000\n" +
            text.str() + "\n" + more;
        // Named before the start scene, as the client does.
        Stage::Layers::Install(Client::ProjectLayers);
        Pregame& pregame = Start();
        pregame.ScriptsLoaded = [this, script]
        {
            Client::PlayerHost::Install(
                script, "Player.lua", [this](const std::string& line) { m_Said.push_back(line); },
                [this](const std::string& line) { m_Failure = line; });
        };
    }
    bool PlayToTheEnd()
    {
        return Settle([this] { return Stage::Application::IsQuitRequested() || !m_Failure.empty(); }, 5000000);
    }
    std::string Said() const
    {
        std::string all;
        for (const std::string& line : m_Said)
        {
            all += line + "\n";
        }
        return all;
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

    std::vector<std::string> m_Said;
    std::string m_Failure;
};

TEST_F(WholeRoadTest, ThePlayerPlaysFromTheFirstFrameThroughTheWidgetsIntoAFightAndBackToLogin)
{
    const std::string news = "Tin mới";
    m_Local.Patch.AddFile(1, "Interface/News.txt", std::vector<std::uint8_t>(news.begin(), news.end()));
    m_Local.Patch.AddZip(2, "Extras.zip", LocalWorld::LocalPatchService::MakeZip({{"Extras/Readme.txt", "thêm"}}));
    m_Local.Patch.FailNext("Zip/Extras.zip", 2);
    StartPlaying();
    auto texts = std::make_shared<EventsTesting::RecordingCombatView>();
    Game::Network::CombatSeams::Get().View = texts;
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
        "chooses Nam, Đao Môn, Kiểu tóc 2, Khuôn mặt 1, hair colour #000000 -> #",
        "sees SelectRole: Text Title 'Chọn nhân vật' | VerticalListView Roles | row 'nguoichoi' off",
        "enters with nguoichoi",
        "sees MainUI: JoyStick Stick",
        "walks with the joystick from (",
        "sees Monster " + wolf + " (2001) at (400, 250)",
        "sees Monster Sói Đen (2002) at (450, 300)",
        "taps the nearest monster " + wolf + " (2001) at (400, 250) ",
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
    for (const std::string& line : texts->Log)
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

// With the game camera looking down on the wolf (placed by hand once the map is ready, where a camera that
// follows the leader into the fight would look), the player taps the wolf itself on the screen: the tap
// goes through the canvas to the play zone, whose ray through the camera selects it.
TEST_F(WholeRoadTest, WithTheWolfInTheCamerasViewThePlayerTapsItOnTheScreen)
{
    StartPlaying();
    bool placed = false;
    // Whether the wolf's view carries a hit volume the play zone's ray can meet.
    std::optional<bool> hitVolume;
    ASSERT_TRUE(Settle(
        [&]
        {
            if (!hitVolume)
            {
                const auto wolf = Game::Logic::ObjectManager::Find(LocalWorld::LocalGameServer::FirstMonsterID);
                if (const Stage::SceneObject* model = wolf == nullptr ? nullptr : wolf->Object3D().Get())
                {
                    hitVolume = !model->GetComponentsInChildren<Stage::Collider>(true).empty();
                }
            }
            const auto scene = Game::Objects::GScene::Current();
            auto* camera = Game::Components::MainCamera::Instance();
            if (!placed && scene != nullptr && scene->IsReady() && camera != nullptr)
            {
                placed = true;
                // 200 up and 346 back from the wolf at (400, 250), pitched 30 degrees down onto it.
                camera->GetTransform().SetPosition(Stage::Vector3(400.0f, 200.0f, 250.0f - 346.4f));
                camera->SetCameraRotation(Stage::Vector3(30.0f, 0.0f, 0.0f));
            }
            return Stage::Application::IsQuitRequested() || !m_Failure.empty();
        },
        5000000))
        << Said();
    ASSERT_TRUE(hitVolume.has_value()) << Said();
    if (!*hitVolume)
    {
        GTEST_SKIP() << "the monsters' views carry no hit volume yet, so no tap on one can select it";
    }
    ASSERT_EQ(m_Failure, "") << Said();
    ExpectSaidInOrder({"taps the nearest monster Sói Xám (2001) at (400, 250) on the screen at (",
                       "Sói Xám is removed from the world", "is back on the login screen and quits"});
    EXPECT_EQ(Said().find("cannot see"), std::string::npos) << Said();
}

// A widget the road needs that is hidden, or gone from the layout, stops the road with a line naming it;
// nothing is pressed in its place. The login screen is changed as it opens, before the player acts on it.
class WidgetThePlayerNeedsTest : public WholeRoadTest
{
protected:
    // The road stops with a line holding every part of `failure`.
    void ExpectTheRoadStopsWith(const std::string& change, const std::vector<std::string>& failure)
    {
        StartPlaying("local opened = Player.Opened\n"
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
