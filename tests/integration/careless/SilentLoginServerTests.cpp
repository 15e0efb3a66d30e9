// A login server that takes the connection and never answers the log-in: after 180 s of game time the
// client gives up, asks for the server list once and says the connection was lost.

#include "tests/integration/careless/CarelessFixture.h"

namespace Brannock::App::Testing
{
namespace
{
using Engine::Network::TCPLogin;

class SilentLoginServerTest : public CarelessFixture
{
protected:
    int ServerListRequests() const
    {
        int count = 0;
        for (const auto& form : m_Local.Account.Forms())
        {
            count += form.Path == LocalWorld::LocalAccountService::ServerListPath ? 1 : 0;
        }
        return count;
    }
};

TEST_F(SilentLoginServerTest, GivesUpAfter180SecondsWithTheServerListAndTheLostConnection)
{
    ToLogin();
    LogIn();
    m_Local.Login.SetSilent(true);
    const int lists = ServerListRequests();
    const int playNow = Count("PlayNow");
    Tap(WidgetSpot("PlayNow", "PlayButton"));
    // Only the network thread moves on while the connection opens and the log-in goes out.
    ASSERT_TRUE(StepUntil([this] { return m_Local.Login.LoginTexts().size() == 1; }, 2000000, 0.0));
    ASSERT_NE(TCPLogin::Instance(), nullptr);

    // 180 s less a frame: still waiting.
    StepFrames(1798, 0.1);
    EXPECT_TRUE(WaitingBoxShown());
    EXPECT_EQ(Count("PlayNow"), playNow);
    EXPECT_TRUE(Boxes().empty());
    StepFrames(2, 0.1);

    ASSERT_TRUE(Opened("PlayNow", playNow)) << ConsoleText();
    Stepper().Frames(120);
    EXPECT_EQ(Count("PlayNow"), playNow + 1) << "the server screen comes back once";
    EXPECT_EQ(ServerListRequests(), lists + 1) << "the server list is asked for once";
    EXPECT_EQ(Boxes(), std::vector<std::string>{"Kết nối tới máy chủ đã bị ngắt!"});
    EXPECT_FALSE(WaitingBoxShown());
    EXPECT_EQ(TCPLogin::Instance(), nullptr);
    EXPECT_EQ(Flow().ScreenID("SelectRole"), -1);
}
} // namespace
} // namespace Brannock::App::Testing
