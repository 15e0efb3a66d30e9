// The road of ./dev.sh run as one test: the client over the sample content with the headless player
// against the local world, from the first frame through patching, the configuration load, registration,
// log-in, the last server, role creation, entering the game and its map, and back to login, where the
// player quits.

#include "app/tests/ClientFixture.h"
#include "net/LoginData.h"
#include "net/TCPGame.h"
#include "stage/app/Application.h"

#include <fstream>
#include <sstream>

namespace Brannock::App::Testing
{
namespace
{
class WholeRoadTest : public ClientFixture
{
protected:
    // The player of the sample content, whose Say lines are kept as "player: ..." reports.
    std::string PlayerScript()
    {
        std::ifstream in(StreamingFolder() / "Interface/Player.lua");
        std::ostringstream text;
        text << in.rdbuf();
        return "Player = {}\nfunction Player.Say(text) table.insert(said, text) end\nsaid = said or {}\n" + text.str();
    }
    std::string Said() { return Lua("table.concat(said, ' / ')"); }
};

TEST_F(WholeRoadTest, ThePlayerGoesFromTheFirstFrameIntoTheGameAndBackToLogin)
{
    const std::string news = "Tin mới";
    m_Local.Patch.AddFile(1, "Interface/News.txt", std::vector<std::uint8_t>(news.begin(), news.end()));
    m_Local.Patch.AddZip(2, "Extras.zip", LocalWorld::LocalPatchService::MakeZip({{"Extras/Readme.txt", "thêm"}}));
    m_Local.Patch.FailNext("Zip/Extras.zip", 2);
    Start(PlayerScript());
    ASSERT_TRUE(Settle([] { return Stage::Application::IsQuitRequested(); }, 200000)) << Said();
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
    EXPECT_NE(Said().find("sees MainUI / sees LoadingMap / goes back to login"), std::string::npos)
        << "the game server's init-game made the play zone and the map loaded";
    EXPECT_EQ(Engine::Network::TCPGame::Instance(), nullptr) << "the game connection went with the way back";
    EXPECT_GE(FrameOf("screen Login"), 0);
}
} // namespace
} // namespace Brannock::App::Testing
