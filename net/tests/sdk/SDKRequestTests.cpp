/*
 * Checks the account requests from the call to the bytes on the wire and back to the caller's
 * callback. One fixture posts to the local account service and compares the form fields it
 * received; the other posts to a server with canned replies, for broken data, error status, late
 * answers and certificates. A request returns at once and its success or error callback runs while
 * frames are stepped, so tests settle on either outcome. The addresses are static and must be set
 * before a request is made. The last tests cover the queries, bodies and device text built
 * underneath.
 */
#include "foundation/crypto/BKCrypto.h"
#include "net/sdk/SDKRequestProcessor.h"
#include "net/sdk/SimpleHttpTask.h"
#include "net/tests/support/NetFixture.h"
#include "testsupport/http/LoopbackHttpServer.h"

#include <gtest/gtest.h>

#include <map>
#include <stdexcept>

namespace
{

using namespace Brannock::Engine::Network;
using namespace Brannock::Engine::Network::SDK;
using Brannock::Network::SDK::Data::SDKServerListData;
using FormFields = LocalWorld::LocalAccountService::FormFields;

// Shown for an error status, a time-out and a refused certificate alike; BadData is for a reply
// that arrived but cannot be read.
constexpr const char* ConnectFailed = "Không thể kết nối tới máy chủ, hãy thử lại sau!";
constexpr const char* BadData = "Dữ liệu gửi về từ máy chủ bị lỗi, hãy thử lại sau!";

class SDKRequestTest : public NetTesting::NetFixture
{
protected:
    void SetUp() override
    {
        NetFixture::SetUp();
        using Service = LocalWorld::LocalAccountService;
        // The addresses go by position: login, register, verify, delete, server list, select
        // server. A swapped pair would send a request to the wrong handler.
        SDKRequestProcessor::SetAddresses(
            {m_Local.Account.Url(Service::LoginPath), m_Local.Account.Url(Service::RegisterPath),
             m_Local.Account.Url(Service::VerifyPath), m_Local.Account.Url(Service::DeletePath),
             m_Local.Account.Url(Service::ServerListPath), m_Local.Account.Url(Service::SelectServerPath)});
    }

    void TearDown() override
    {
        // Static state, emptied so that no later test posts to this fixture's service.
        SDKRequestProcessor::SetAddresses({});
        NetFixture::TearDown();
    }

    // Appends the device fields behind the request's own. The order matters, because the expected
    // and received fields are compared as sequences.
    FormFields WithDevice(FormFields own) const
    {
        own.insert(own.end(), {{"DeviceUniqueIdentifier", "device-1"},
                               {"DeviceModel", "Pixel 7"},
                               {"DeviceName", "Máy của Lan"},
                               {"OperatingSystem", "Android OS 14"},
                               {"DeviceToken", "NONE"}});
        return own;
    }

    std::vector<std::string> m_Errors;
    // One handler for every request of a test; it captures the fixture, so the errors of parallel
    // requests gather in the same list.
    std::function<void(const std::string&)> m_OnError = [this](const std::string& m) { m_Errors.push_back(m); };
};

TEST_F(SDKRequestTest, TheWholeAccountRoadWithItsFormFields)
{
    bool registered = false;
    // The name and password contain a space, "&" and "=", which would split or change the form if
    // they were sent without encoding.
    SDKRequestProcessor::Register(
        "lan & co", "p=1&2", [&] { registered = true; }, m_OnError);
    // Settling on an error too ends the wait at once when the request fails. It also means that
    // front() below has an entry to print if the registration did not succeed.
    ASSERT_TRUE(Settle([&] { return registered || !m_Errors.empty(); }));
    ASSERT_TRUE(registered) << m_Errors.front();

    // The token from the login is needed by every request after it, so each step stops the test if
    // it brought nothing.
    std::string loginToken;
    SDKRequestProcessor::Login(
        "lan & co", "p=1&2", "95", [&](const std::string& t) { loginToken = t; }, m_OnError);
    ASSERT_TRUE(Settle([&] { return !loginToken.empty() || !m_Errors.empty(); }));
    ASSERT_FALSE(loginToken.empty());

    std::string userID, verifyToken;
    SDKRequestProcessor::VerifyAccount(
        "lan & co", loginToken,
        [&](const std::string& id, const std::string& name, const std::string& token)
        {
            userID = id;
            verifyToken = token;
            EXPECT_EQ(name, "lan & co");
        },
        m_OnError);
    ASSERT_TRUE(Settle([&] { return !verifyToken.empty() || !m_Errors.empty(); }));
    ASSERT_FALSE(verifyToken.empty());

    std::optional<SDKServerListData> list;
    // The lowest 32-bit int, written as a subtraction because 2147483648 does not fit an int
    // before the minus is applied. It has to arrive as "-2147483648".
    SDKRequestProcessor::GetServerList(
        "lan & co", loginToken, -2147483647 - 1, [&](const SDKServerListData& data) { list = data; }, m_OnError);
    ASSERT_TRUE(Settle([&] { return list || !m_Errors.empty(); }));
    // Each part guards the next, so the lines below can read the first server without further
    // checks.
    ASSERT_TRUE(list && list->Servers && list->Servers->size() == 1U);
    EXPECT_EQ(list->Servers->front()->Port, m_Local.Game.Port());
    EXPECT_EQ(list->LastServerID, 1);

    // This request has no callback to wait for; its arrival is seen only in the count of forms
    // further down.
    SDKRequestProcessor::UpdateSelectServer("lan & co", loginToken, 1);
    std::string deleted;
    // Sent without waiting for the select-server post, so the two may arrive in either order.
    SDKRequestProcessor::DeleteAccount(
        "lan & co", loginToken, [&](const std::string& m) { deleted = m; }, m_OnError);
    ASSERT_TRUE(Settle([&] { return !deleted.empty() || !m_Errors.empty(); }));
    EXPECT_TRUE(m_Errors.empty());

    using Service = LocalWorld::LocalAccountService;
    ASSERT_TRUE(Settle([&] { return m_Local.Account.Forms().size() == 6; })) << "the select-server post arrives too";
    // Keyed by path because the order of arrival is not fixed. The six requests use six different
    // paths, so no form replaces another.
    std::map<std::string, FormFields> forms;
    for (const auto& form : m_Local.Account.Forms())
    {
        forms[form.Path] = form.Fields;
    }
    // Account verification sends the MD5 hash of the secret key followed by the login token, while
    // the later requests send the login token itself.
    const std::string verify = Brannock::Engine::Utilities::BKCrypto::MD5Crypto::MakeMD5Hash(
        std::string(LoginData::DefaultVerifyAccountSecretKey) + loginToken);
    // An MD5 hash has 16 bytes, which are 32 hex digits.
    EXPECT_EQ(verify.size(), 32U);
    const std::vector<std::pair<std::string, FormFields>> expected{
        {Service::RegisterPath, WithDevice({{"Username", "lan & co"}, {"Password", "p=1&2"}})},
        {Service::LoginPath, WithDevice({{"Username", "lan & co"}, {"Password", "p=1&2"}, {"Version", "95"}})},
        {Service::VerifyPath, WithDevice({{"Username", "lan & co"}, {"Token", verify}})},
        {Service::ServerListPath,
         WithDevice({{"Username", "lan & co"}, {"Token", loginToken}, {"Type", "-2147483648"}})},
        {Service::SelectServerPath, WithDevice({{"Username", "lan & co"}, {"Token", loginToken}, {"ServerID", "1"}})},
        {Service::DeletePath, WithDevice({{"Username", "lan & co"}, {"Token", loginToken}})},
    };
    for (const auto& [path, fields] : expected)
    {
        // A path that received nothing gives an empty form here, so a missing request shows as a
        // mismatch.
        EXPECT_EQ(forms[path], fields) << path;
    }
    EXPECT_TRUE(m_Local.Account.Refusals().empty());
}

TEST_F(SDKRequestTest, RefusalsUseTheirTexts)
{
    m_Local.State.AddAccount("lan", "đúng");
    // Both requests are under way together, and a success callback from either fails the test.
    SDKRequestProcessor::Login(
        "lan", "sai", "95", [](const std::string&) { FAIL(); }, m_OnError);
    SDKRequestProcessor::VerifyAccount(
        "lan", "not-the-token", [](auto&, auto&, auto&) { FAIL(); }, m_OnError);
    ASSERT_TRUE(Settle([&] { return m_Errors.size() == 2; }));
    // The errors come in the order of the replies, which is not fixed, so they are sorted before
    // the comparison.
    std::sort(m_Errors.begin(), m_Errors.end());
    EXPECT_EQ(m_Errors, (std::vector<std::string>{"Không thể xác minh tài khoản. Hãy đăng nhập lại!",
                                                  "Sai tên đăng nhập hoặc mật khẩu"}));
}

// Replies from a canned server, for what the local world never sends.
class SDKReplyTest : public NetTesting::NetFixture
{
protected:
    TestSupport::LoopbackHttpServer m_Canned;
    std::vector<std::string> m_Errors;
    std::function<void(const std::string&)> m_OnError = [this](const std::string& m) { m_Errors.push_back(m); };

    // The caller's list is captured by reference and written when the reply comes, so it has to
    // live until the request is finished.
    void ServerListAt(const std::string& url, std::optional<SDKServerListData>& list)
    {
        // Only the fifth address, the one for the server list, is filled.
        SDKRequestProcessor::SetAddresses({"", "", "", "", url, ""});
        SDKRequestProcessor::GetServerList(
            "lan", "t", 0, [&](const SDKServerListData& data) { list = data; }, m_OnError);
    }
};

TEST_F(SDKReplyTest, ServerListReplies)
{
    // An empty body is a valid reply: it reads as a list with no servers and a last server id of
    // 0.
    m_Canned.Route("POST", "/empty", {200, "", "application/octet-stream"});
    // Arrives with status 200 but cannot be read as a list, so the failure comes from the data and
    // not from the connection.
    m_Canned.Route("POST", "/garbage", {200, std::string("\x0A\x7F\x01", 3), "application/octet-stream"});
    m_Canned.Route("POST", "/error", {500, "", "text/plain"});
    struct Case
    {
        std::string Path;
        bool Success;
        std::string Error;
    };
    for (const Case& c :
         {Case{"/empty", true, ""}, Case{"/garbage", false, BadData}, Case{"/error", false, ConnectFailed}})
    {
        // Cleared for each case, since an error left from the case before would end the settling
        // at once.
        m_Errors.clear();
        std::optional<SDKServerListData> list;
        ServerListAt(m_Canned.Url(c.Path), list);
        ASSERT_TRUE(Settle([&] { return list || !m_Errors.empty(); })) << c.Path;
        EXPECT_EQ(list.has_value(), c.Success) << c.Path;
        if (c.Success)
        {
            // A missing list and an empty one are both accepted.
            EXPECT_FALSE(list->Servers && !list->Servers->empty());
            EXPECT_EQ(list->LastServerID, 0);
        }
        else
        {
            EXPECT_EQ(m_Errors, std::vector<std::string>{c.Error}) << c.Path;
        }
    }
}

TEST_F(SDKReplyTest, TimeOutCallsBackOnceAfterTenSeconds)
{
    m_Canned.Route("POST", "/slow", {200, "", "application/octet-stream", static_cast<std::size_t>(-1), true});
    std::optional<SDKServerListData> list;
    ServerListAt(m_Canned.Url("/slow"), list);
    // The count of time begins once the server holds the request, so the reply is known to be
    // outstanding.
    ASSERT_TRUE(Settle([&] { return m_Canned.HeldCount() == 1; }));
    // 99 frames of 0.1 are 9.9 seconds and bring no error; the single step after them reaches the
    // limit of 10.
    StepFrames(99, 0.1);
    EXPECT_TRUE(m_Errors.empty());
    Step(0.1);
    EXPECT_EQ(m_Errors, std::vector<std::string>{ConnectFailed});
    // The reply is let go after the time-out. Another 20 seconds of frames must bring neither a
    // second error nor a list from it.
    m_Canned.ReleaseHeld();
    StepFrames(200, 0.1);
    EXPECT_EQ(m_Errors.size(), 1U);
    EXPECT_FALSE(list);
}

TEST_F(SDKReplyTest, AThrowingSuccessCallbackIsNotReportedAsTheRequestsError)
{
    m_Canned.Route("POST", "/empty", {200, "", "application/octet-stream"});
    SDKRequestProcessor::SetAddresses({"", "", "", "", m_Canned.Url("/empty"), ""});
    int calls = 0;
    SDKRequestProcessor::GetServerList(
        "lan", "t", 0,
        [&](const SDKServerListData&)
        {
            // Counted before the throw, so the call is known to have happened although the
            // callback never returns normally.
            ++calls;
            throw std::runtime_error("screen failed");
        },
        m_OnError);
    ASSERT_TRUE(Settle([&] { return calls == 1; }));
    // Further frames would reveal a late error or a repeated call. The request itself succeeded,
    // so the caller's exception must not turn into its error.
    StepFrames(100, 0.0);
    EXPECT_TRUE(m_Errors.empty());
    EXPECT_EQ(calls, 1);
}

TEST_F(SDKReplyTest, HttpsPeersAreVerified)
{
    // The reply behind the certificate is the same empty body that succeeds over plain HTTP above,
    // so only the certificate can make this request fail.
    TestSupport::LoopbackHttpServer tls(true);
    tls.Route("POST", "/servers", {200, "", "application/octet-stream"});
    std::optional<SDKServerListData> list;
    ServerListAt(tls.Url("/servers"), list);
    ASSERT_TRUE(Settle([&] { return list || !m_Errors.empty(); }));
    EXPECT_FALSE(list) << "a self-signed certificate is refused";
    EXPECT_EQ(m_Errors, std::vector<std::string>{ConnectFailed});
}

// Builds text only, so no fixture or server is needed.
TEST(SimpleHttpTaskQuery, GetQueriesArePercentEncodedAndJoinAnExistingQuery)
{
    struct Case
    {
        std::string Url;
        SimpleHttpTask::FormFields Fields;
        std::string Expected;
    };
    for (const Case& c : {
             // The "&" in "1&2" becomes %26, giving "1%262", the "=" in the name becomes %3D, and
             // a space becomes %20 and not a plus. The next cases join with "&" when the address
             // already has a query, leave it untouched without fields, and encode text outside
             // ASCII byte by byte as UTF-8.
             Case{"http://h/p", {{"a", "1&2"}, {"b=", "x y"}}, "http://h/p?a=1%262&b%3D=x%20y"},
             Case{"http://h/p?v=1", {{"a", "b"}}, "http://h/p?v=1&a=b"},
             Case{"http://h/p", {}, "http://h/p"},
             Case{"http://h/p", {{"tên", "Lan"}}, "http://h/p?t%C3%AAn=Lan"},
         })
    {
        EXPECT_EQ(SimpleHttpTask::BuildGetUrl(c.Url, c.Fields), c.Expected);
    }
}

TEST_F(SDKReplyTest, HttpGetReachesTheServerWithItsQuery)
{
    m_Canned.Route("GET", "/q", {200, "ok", "text/plain"});
    std::string body;
    SimpleHttpTask::HttpGet(m_Canned.Url("/q?v=1"), SimpleHttpTask::FormFields{{"k", "a&b"}}, std::nullopt,
                            [&](const Brannock::Engine::Http::HttpRequest* request)
                            {
                                // A failed assertion leaves only this callback; the body then
                                // stays empty and the settling below reports the failure.
                                ASSERT_NE(request, nullptr);
                                body.assign(request->ResponseBody().begin(), request->ResponseBody().end());
                            });
    ASSERT_TRUE(Settle([&] { return !body.empty(); }));
    EXPECT_EQ(body, "ok");
    ASSERT_EQ(m_Canned.Requests().size(), 1U);
    // The path is recorded without its query, and the route "/q" was matched the same way.
    EXPECT_EQ(m_Canned.Requests()[0].Path, "/q");
}

TEST_F(SDKReplyTest, HttpPostBodiesAndTheirOneContentType)
{
    m_Canned.Route("POST", "/post", {200, "ok", "text/plain"});
    // A zero byte, "&" and "=" are included to prove that raw bytes go out whole: not cut at the
    // zero and not encoded.
    const std::vector<std::uint8_t> bytes{0x0A, 0x00, 0xFF, '&', '='};
    struct Case
    {
        std::optional<SimpleHttpTask::FormFields> Form;
        std::optional<std::vector<std::uint8_t>> Bytes;
        std::string Body;
        std::string ContentType;
    };
    // The device fields follow the caller's own in encoded form, hence the "&" at the start.
    const std::string device =
        "&DeviceUniqueIdentifier=device-1&DeviceModel=Pixel%207&DeviceName=M%C3%A1y%20c%E1%BB%A7a%"
        "20Lan&OperatingSystem=Android%20OS%2014&DeviceToken=NONE";
    // Bytes win when both are given: the second case sends them alone, without the form and
    // without the device fields. Only a form on its own gets the device fields and the form
    // content type.
    const Case cases[] = {
        {std::nullopt, bytes, std::string(bytes.begin(), bytes.end()), "application/octet-stream"},
        {SimpleHttpTask::FormFields{{"k", "v"}}, bytes, std::string(bytes.begin(), bytes.end()),
         "application/octet-stream"},
        {SimpleHttpTask::FormFields{{"k", "a&b"}}, std::nullopt, "k=a%26b" + device,
         "application/x-www-form-urlencoded"},
    };
    for (const auto& c : cases)
    {
        // The server keeps its requests across the cases, so each case checks that exactly one was
        // added.
        const auto before = m_Canned.RequestCount();
        bool done = false;
        SimpleHttpTask::HttpPost(m_Canned.Url("/post"), c.Form, c.Bytes,
                                 [&](const Brannock::Engine::Http::HttpRequest* request)
                                 {
                                     EXPECT_NE(request, nullptr);
                                     done = true;
                                 });
        ASSERT_TRUE(Settle([&] { return done; })) << c.ContentType;
        ASSERT_EQ(m_Canned.RequestCount(), before + 1);
        const auto request = m_Canned.Requests().back();
        EXPECT_EQ(request.Body, c.Body);
        EXPECT_EQ(request.Header("Content-Type"), c.ContentType) << "one Content-Type header";
    }
}

} // namespace

namespace
{

// Adds nothing to the base fixture, whose set-up supplies the device values expected below.
class DeviceTextTest : public NetTesting::NetFixture
{
};

TEST_F(DeviceTextTest, DeviceInfomationWithAndWithoutAPushToken)
{
    struct Case
    {
        std::optional<std::string> Token;
        std::string Expected;
    };
    // The device parts and the bar behind the last of them are the same in both cases; the push
    // token and the version follow.
    const std::string head = "device-1|UGl4ZWwgNw==|TcOheSBj4bunYSBMYW4=|QW5kcm9pZCBPUyAxNA==|";
    // Without a token its place stays empty but keeps its bar, so the text ends in "||95"; with
    // "tok-1" it ends in "|tok-1|95". The number of parts is the same either way.
    for (const Case& c : {Case{std::nullopt, head + "|95"}, Case{"tok-1", head + "tok-1|95"}})
    {
        // The token is read from the session, so each case sets it, the first one to nothing.
        Brannock::Engine::Logic::SessionData::SetTokenFireBase(c.Token);
        EXPECT_EQ(LoginData::DeviceInfomation(), c.Expected);
    }
}

} // namespace
