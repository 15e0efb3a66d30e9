/*
 * Drives the login connection against the local login service, stepping frames by hand through
 * login, queueing, role lists, role creation and loss. Open connects and records the owner's
 * callbacks in separate lists and counters, and in m_Heard for their order, while boxes go to the
 * fixture's m_Boxes. How the service treats the login, such as queueing it or staying silent, is
 * set before Open, because the connection starts there. Tests then settle on a callback, a box or
 * an ended wait, and long delays pass as many frames of 0.1 seconds.
 */
#include "data/records/CreateRoleData.h"
#include "net/TCPLogin.h"
#include "net/tests/support/NetFixture.h"

#include <algorithm>
#include <gtest/gtest.h>

namespace
{

using namespace Brannock::Engine::Network;

// The login connection against the local login service, with the owner's callbacks recorded.
class TCPLoginTest : public NetTesting::NetFixture
{
protected:
    // Signing in leaves in LoginData the tokens that the connection sends, so it has to come
    // before Open.
    void SetUp() override
    {
        NetFixture::SetUp();
        m_Account = SignIn();
    }

    // The reference is good only while the connection lives: giving up, a failed connect and
    // Destroy all end with Instance null, after which it must not be used.
    TCPLogin& Open()
    {
        auto& login = Stage::Scene::CreateObject("TCPLogin").AddComponent<TCPLogin>();
        login.Connect("127.0.0.1", m_Local.Game.Port());
        // The callbacks are set after Connect but in the same call, with no frame stepped in
        // between.
        login.SocketError = [this](SocketEventType type, const std::string& message)
        {
            // An error is kept as its type number and text, so a lost connection reads "1:" and
            // the message.
            m_Errors.push_back(std::to_string(static_cast<int>(type)) + ":" + message);
            m_Heard.push_back("error " + m_Errors.back());
        };
        login.ShowUISelectRole = [this](const TCPLogin::RoleList& roles)
        {
            ++m_RoleLists;
            m_Roles = roles;
            m_Heard.push_back("roles");
        };
        login.BackToSelectServer = [this]
        {
            ++m_BackToServerList;
            m_Heard.push_back("back");
        };
        return login;
    }

    LocalWorld::Account m_Account;
    std::vector<std::string> m_Errors;
    TCPLogin::RoleList m_Roles;
    // Counts instead of flags, so a test can tell a second role list from the first.
    int m_RoleLists = 0;
    int m_BackToServerList = 0;
    // Every callback in the order the owner heard them.
    std::vector<std::string> m_Heard;
};

TEST_F(TCPLoginTest, LogsInWithTheTokensAndShowsTheRoles)
{
    Open();
    ASSERT_TRUE(Settle([&] { return m_RoleLists == 1; }));
    // The size is asserted before the text is read by index. The login text is five parts joined
    // by colons, and their order is part of what is checked.
    ASSERT_EQ(m_Local.Login.LoginTexts().size(), 1U);
    EXPECT_EQ(m_Local.Login.LoginTexts()[0], m_Account.UserID + ":" + m_Account.Username + ":" + m_Account.LoginToken +
                                                 ":" + m_Account.VerifyToken + ":" + AppKey);
    EXPECT_EQ(m_Boxes, (std::vector<std::string>{"wait:Đang lấy thông tin nhân vật...", "close"}));
    ASSERT_EQ(m_Roles.size(), 2U);
    EXPECT_EQ(m_Roles[0]->RoleID, m_Account.Roles[0].RoleID);
    EXPECT_EQ(m_Roles[1]->RoleName, m_Account.Roles[1].RoleName);
    EXPECT_TRUE(m_Errors.empty());
}

TEST_F(TCPLoginTest, QueuedAccountWaitsPastTheGiveUpAndIsLetInLater)
{
    m_Local.Login.SetQueuePlace(37);
    auto& login = Open();
    // Three entries: the first waiting box, its closing, and a new waiting box with the place in
    // the queue.
    ASSERT_TRUE(Settle([&] { return m_Boxes.size() == 3; }));
    EXPECT_EQ(m_Boxes, (std::vector<std::string>{"wait:Đang lấy thông tin nhân vật...", "close",
                                                 "wait:Máy chủ đã đầy. Xếp hạng chờ: 37"}));
    EXPECT_TRUE(login.WaitToLogin());
    // 1900 frames of 0.1 make 190 seconds, past the 180 after which an unanswered login is given
    // up. A queued one must stay connected and not send the player back.
    StepFrames(1900, 0.1);
    EXPECT_EQ(m_BackToServerList, 0);
    ASSERT_EQ(TCPLogin::Instance(), &login);

    // The answer comes over the same connection; no new login is sent by the test.
    m_Local.Login.AdmitQueued();
    ASSERT_TRUE(Settle([&] { return m_RoleLists == 1; }));
    EXPECT_EQ(m_Roles.size(), 2U);
    EXPECT_TRUE(m_Errors.empty());
}

TEST_F(TCPLoginTest, GivesUpAfter180SecondsAsTheWayBackThenTheLostConnection)
{
    // The service takes the login but never answers it, so only the time limit can end the wait.
    m_Local.Login.SetSilent(true);
    const auto& login = Open();
    ASSERT_TRUE(Settle([&] { return m_Local.Login.LoginTexts().size() == 1; }));
    EXPECT_TRUE(login.Awaits(TCPGameServerCmds::CMD_LOGIN));
    // 1799 frames of 0.1 are 179.9 seconds, one frame short of the limit; the single step after
    // them makes 180.
    StepFrames(1799, 0.1);
    EXPECT_TRUE(m_Heard.empty());
    Step(0.1);
    EXPECT_EQ(m_Heard, (std::vector<std::string>{"back", "error 1:Kết nối tới máy chủ đã bị ngắt!"}));
    // Frames without time let the closing run to its end, where a second report would show up.
    StepFrames(2000, 0.0);
    EXPECT_EQ(TCPLogin::Instance(), nullptr);
    EXPECT_EQ(m_Heard.size(), 2U) << "the socket's own closing says nothing more";
}

TEST_F(TCPLoginTest, KnowsWhichRequestsAwaitTheirReply)
{
    auto& login = Open();
    EXPECT_TRUE(login.Awaits(TCPGameServerCmds::CMD_LOGIN)) << "from the connect on";
    ASSERT_TRUE(Settle([&] { return m_RoleLists == 1; }));
    // Once the list is there nothing may be awaited, neither the answered requests nor those never
    // sent.
    for (const auto cmd : {TCPGameServerCmds::CMD_LOGIN, TCPGameServerCmds::CMD_ROLE_LIST,
                           TCPGameServerCmds::CMD_CREATE_ROLE, TCPGameServerCmds::CMD_INIT_GAME})
    {
        EXPECT_FALSE(login.Awaits(cmd)) << static_cast<int>(cmd);
    }

    // A name that is taken: the creation's reply ends its wait, and no list is asked.
    login.SendCreateRole(*m_Account.Roles[0].RoleName, 1, 2, 3, 4, 5, 6, 7);
    EXPECT_TRUE(login.Awaits(TCPGameServerCmds::CMD_CREATE_ROLE));
    // rfind with position 0 tests only the start of the text, so this waits for a message box and
    // not for a waiting box or its closing.
    ASSERT_TRUE(Settle([&] { return !m_Boxes.empty() && m_Boxes.back().rfind("box:", 0) == 0; }));
    EXPECT_FALSE(login.Awaits(TCPGameServerCmds::CMD_CREATE_ROLE));
    EXPECT_FALSE(login.Awaits(TCPGameServerCmds::CMD_ROLE_LIST));

    // A new role: the creation's reply asks for the list, whose reply ends that wait.
    login.SendCreateRole("Moi", 1, 2, 3, 4, 5, 6, 7);
    ASSERT_TRUE(Settle([&] { return !login.Awaits(TCPGameServerCmds::CMD_CREATE_ROLE); }));
    // The list may already have come in the frames that ended the creation's wait, so either state
    // is right here.
    EXPECT_TRUE(login.Awaits(TCPGameServerCmds::CMD_ROLE_LIST) || m_RoleLists == 2);
    ASSERT_TRUE(Settle([&] { return m_RoleLists == 2; }));
    EXPECT_FALSE(login.Awaits(TCPGameServerCmds::CMD_ROLE_LIST));

    // No frame is stepped after Destroy, so the component can still be asked. A request sent now
    // would get no reply to end its wait, so none may be noted.
    login.Destroy(true);
    login.SendGetRoleList();
    EXPECT_FALSE(login.Awaits(TCPGameServerCmds::CMD_ROLE_LIST)) << "a closing connection awaits nothing";
}

// An answer whose code is no number creates nothing and shows nothing, but ends the wait: the next try goes out
// and is answered.
TEST_F(TCPLoginTest, ACreationAnswerThatIsNoCodeEndsItsWait)
{
    auto& login = Open();
    ASSERT_TRUE(Settle([&] { return m_RoleLists == 1; }));
    // Counts message boxes only, so waiting boxes and closings do not disturb the comparison.
    const auto messages = [this] {
        return std::count_if(m_Boxes.begin(), m_Boxes.end(), [](const auto& box) { return box.rfind("box:", 0) == 0; });
    };
    const auto before = messages();
    m_Local.Login.SetCorruptCreateRole(true);
    login.SendCreateRole("Moi", 1, 2, 3, 4, 5, 6, 7);
    ASSERT_TRUE(Settle([&] { return !login.Awaits(TCPGameServerCmds::CMD_CREATE_ROLE); }));
    EXPECT_EQ(m_RoleLists, 1);
    EXPECT_EQ(messages(), before) << "the answer shows nothing";

    m_Local.Login.SetCorruptCreateRole(false);
    // The same name is accepted now, which shows that the unreadable answer had created nothing.
    login.SendCreateRole("Moi", 1, 2, 3, 4, 5, 6, 7);
    ASSERT_TRUE(Settle([&] { return m_RoleLists == 2; }));
    EXPECT_EQ(m_Roles.back()->RoleName, "Moi");
}

TEST_F(TCPLoginTest, RoleCreationCodes)
{
    auto& login = Open();
    ASSERT_TRUE(Settle([&] { return m_RoleLists == 1; }));
    struct Case
    {
        std::string Name;
        std::string Box; // empty: created, the role list comes again
    };
    // Only the last name is created. The account starts with two roles, so the new one is expected
    // third, and another accepted name in the table would break that count.
    const std::vector<Case> cases{
        {"Tên<Xấu", "box:Tên nhân vật chứa ký tự cấm.Hãy chọn 1 tên khác"},
        {*m_Account.Roles[0].RoleName, "box:Tên nhân vật đã tồn tại, hãy chọn một tên khác!"},
        {"", "box:Tạo nhân vật thất bại. Hãy thử lại sau!"},
        {"Anh Hùng", "box:Tên nhân vật chứa ký tự cấm.Hãy chọn 1 tên khác"},
        {"AnhHùng", ""},
    };
    for (const auto& c : cases)
    {
        m_Boxes.clear();
        // Taken anew for each case, since the counter runs on through the whole test.
        const int listsBefore = m_RoleLists;
        login.SendCreateRole(c.Name, 1, 2, 3, 4, 5, 6, 7);
        if (c.Box.empty())
        {
            ASSERT_TRUE(Settle([&] { return m_RoleLists == listsBefore + 1; })) << c.Name;
            ASSERT_EQ(m_Roles.size(), 3U);
            EXPECT_EQ(m_Roles[2]->RoleName, c.Name);
            // The numbers 1 to 7 all differ, so a swapped argument shows: the avatar must get the
            // second and the cuff the seventh.
            EXPECT_EQ(m_Roles[2]->AvartaID, 2);
            EXPECT_EQ(m_Roles[2]->NewbieCuffID, 7);
        }
        else
        {
            ASSERT_TRUE(Settle([&] { return !m_Boxes.empty(); })) << c.Name;
            EXPECT_EQ(m_Boxes, std::vector<std::string>{c.Box}) << c.Name;
        }
    }
    // Names turned down with a code are ordinary answers and do not count among the service's
    // refusals.
    EXPECT_TRUE(m_Local.Login.Refusals().empty());
}

TEST_F(TCPLoginTest, RefusedLoginClosesTheWaitingBoxBeforeTheMessage)
{
    // Changed after the sign-in and before Open, so the login goes out with a token the service
    // does not know.
    Brannock::Engine::Network::LoginData::SetVerifyToken("not-the-token");
    Open();
    ASSERT_TRUE(Settle([&] { return m_Boxes.size() == 3; }));
    EXPECT_EQ(m_Boxes, (std::vector<std::string>{"wait:Đang lấy thông tin nhân vật...", "close",
                                                 "box:Thông tin đăng nhập không hợp lệ"}));
}

TEST_F(TCPLoginTest, UndecodableRoleListIsAFailureNotAnEmptyList)
{
    m_Local.Login.SetCorruptRoleList(true);
    Open();
    ASSERT_TRUE(Settle([&] { return !m_Errors.empty(); }));
    // A list that cannot be read must not reach the owner as an account without roles, so the
    // callback stays silent and error type 3 is raised.
    EXPECT_EQ(m_RoleLists, 0);
    EXPECT_EQ(m_Errors, std::vector<std::string>{"3:Dữ liệu gửi về từ máy chủ bị lỗi, hãy thử lại sau!"});
}

TEST_F(TCPLoginTest, ConnectFailureIsReportedOnce)
{
    // The port is read while the server still runs; stopping it then leaves a port where nobody
    // listens.
    const int closedPort = m_Local.SwitchGame.Port();
    m_Local.SwitchGame.Stop();
    auto& login = Stage::Scene::CreateObject("TCPLogin").AddComponent<TCPLogin>();
    // Set before Connect, unlike in Open, so that even a failure reported during the call would be
    // heard.
    login.SocketError = [this](SocketEventType type, const std::string& message)
    { m_Errors.push_back(std::to_string(static_cast<int>(type)) + ":" + message); };
    login.Connect("127.0.0.1", closedPort);
    ASSERT_TRUE(Settle([&] { return TCPLogin::Instance() == nullptr; }));
    // The connection is already gone; the extra frames would bring out a second report.
    StepFrames(100, 0.0);
    EXPECT_EQ(m_Errors, std::vector<std::string>{"0:Kết nối tới máy chủ thất bại!"});
}

TEST_F(TCPLoginTest, LossAndOwnerCloseReportAsTheyShould)
{
    auto& login = Open();
    ASSERT_TRUE(Settle([&] { return m_RoleLists == 1; }));
    // Here the service ends the connection, which the owner must hear about once, as type 1.
    m_Local.Game.DisconnectAll();
    ASSERT_TRUE(Settle([&] { return !m_Errors.empty(); }));
    EXPECT_EQ(m_Errors, std::vector<std::string>{"1:Kết nối tới máy chủ đã bị ngắt!"});
    (void)login;

    m_Errors.clear();
    auto& second = Open();
    // The counter still holds the first connection's list, so the second one's list makes it 2.
    ASSERT_TRUE(Settle([&] { return m_RoleLists == 2; }));
    second.Destroy(true);
    StepFrames(2000, 0.0);
    EXPECT_TRUE(m_Errors.empty()) << "closing by the owner raises no callback";
    EXPECT_EQ(TCPLogin::Instance(), nullptr);
}

} // namespace
