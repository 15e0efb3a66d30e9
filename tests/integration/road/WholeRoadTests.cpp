// The road of ./dev.sh run as one test: the client over the sample content with the headless player
// against the local world, from the first frame through patching, the configuration load, registration,
// log-in, the last server, role creation, entering the game and its map, a fight with the nearest monster
// to its death and removal, and back to login, where the player quits.

#include "net/LoginData.h"
#include "net/TCPGame.h"
#include "stage/app/Application.h"
#include "tests/integration/support/LocalWorldFixture.h"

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
    // The player of the sample content, whose Say lines are kept as "player: ..." reports.
    std::string PlayerScript()
    {
        std::ifstream in(StreamingFolder() / "Interface/Player.lua");
        std::ostringstream text;
        text << in.rdbuf();
        // The frames here pass far faster than the loopback answers come, so the player waits as long as it takes.
        return "Player = {Patience = 1000000, FightFrames = 10000000}\n"
               "function Player.Say(text) table.insert(said, text) end\nsaid = said or {}\n" +
               text.str();
    }
    std::string Said() { return Lua("table.concat(said, ' / ')"); }
};

TEST_F(WholeRoadTest, ThePlayerGoesFromTheFirstFrameIntoTheGameFightsAndGoesBackToLogin)
{
    const std::string news = "Tin mới";
    m_Local.Patch.AddFile(1, "Interface/News.txt", std::vector<std::uint8_t>(news.begin(), news.end()));
    m_Local.Patch.AddZip(2, "Extras.zip", LocalWorld::LocalPatchService::MakeZip({{"Extras/Readme.txt", "thêm"}}));
    m_Local.Patch.FailNext("Zip/Extras.zip", 2);
    Start(PlayerScript());
    ASSERT_TRUE(Play([] { return Stage::Application::IsQuitRequested(); })) << Said();
    EXPECT_EQ(Lua("said[#said]"), "is back on the login screen and quits");

    const std::vector<std::string> road{
        "scripts loaded",     "screen FirstScreen",         "screen DownloadResources", "download 2/2 items",
        "downloads done",     "saved Version.xml",          "screen LoadConfig",        "loading configuration 99%",
        "screen Login",       "register request nguoichoi", "registered nguoichoi",     "login request nguoichoi",
        "verified nguoichoi", "server list request",        "screen PlayNow",           "role list: 0 roles",
        "screen CreateRole",  "create role nguoichoi",      "role list: 1 roles"};
    std::int64_t last = -1;
    for (const std::string& step : road)
    {
        const std::int64_t frame = FrameOf(step);
        ASSERT_GE(frame, last) << step;
        last = frame;
    }
    EXPECT_TRUE(PersistentFolder().Exists("Interface/News.txt"));
    EXPECT_TRUE(PersistentFolder().Exists("Extras/Readme.txt"));
    EXPECT_NE(Said().find("waits: Có lỗi khi tải xuống File Extras.zip, đang thử lại 2/5 lần."), std::string::npos);
    EXPECT_NE(Said().find("enters with nguoichoi"), std::string::npos);
    EXPECT_TRUE(ReportedStart("enter game with role " + std::to_string(m_Local.State.Roles("nguoichoi").at(0).RoleID)));
    EXPECT_EQ(Engine::Network::LoginData::RoleID(), -1) << "the way back forgets the role";
    EXPECT_NE(Said().find("sees MainUI / sees LoadingMap / "), std::string::npos)
        << "the game server's init-game made the play zone and the map loaded";

    // The fight: the nearest monster, the skill until it dies on the server and its body goes from the
    // client, then the way back to login and the login screen again.
    const std::string wolf = "Sói Xám";
    const std::vector<std::string> fight{"sees Monster " + wolf + " (2001) at (400, 250)",
                                         "sees Monster Sói Đen (2002) at (450, 300)",
                                         "selects the nearest monster " + wolf + " (2001) at (400, 250), HP 120",
                                         "uses Trảm Phong on " + wolf,
                                         wolf + " dies",
                                         wolf + " is removed from the world",
                                         "goes back to login",
                                         "sees Login",
                                         "is back on the login screen and quits"};
    std::size_t at = 0;
    const std::string said = Said();
    for (const std::string& step : fight)
    {
        const std::size_t found = said.find(step, at);
        ASSERT_NE(found, std::string::npos) << step << "\n" << said;
        at = found + step.size();
    }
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
    std::int64_t back = FrameOf("back to login");
    ASSERT_GE(back, 0);
    EXPECT_TRUE(std::any_of(m_Reports.begin(), m_Reports.end(),
                            [&](const auto& r) { return r.first >= back && r.second == "screen Login"; }))
        << "Login again after the way back";
    EXPECT_EQ(Engine::Network::TCPGame::Instance(), nullptr) << "the game connection went with the way back";
}
} // namespace
} // namespace Brannock::App::Testing
