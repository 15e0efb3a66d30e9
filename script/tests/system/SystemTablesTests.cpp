// The System, Network and HTTPService tables as the scripts call them, against the local world's account
// service and a loopback HTTP server, with the connection hooks recording the boxes.

#include "data/settings/GameSetting.h"
#include "foundation/http/HttpClient.h"
#include "foundation/runtime/DateTimeUtils.h"
#include "foundation/runtime/MainThread.h"
#include "net/ConnectionHooks.h"
#include "net/LoginData.h"
#include "net/iap/IAPManager.h"
#include "net/iap/StandInStore.h"
#include "net/sdk/SDKRequestProcessor.h"
#include "script/api/LuaSystemAPI_System.h"
#include "stage/app/Application.h"
#include "stage/app/Screen.h"
#include "stage/scene/Scene.h"
#include "stage/time/Time.h"
#include "testsupport/http/LoopbackHttpServer.h"
#include "testsupport/script/LuaSnippetFixture.h"
#include "tools/localworld/LocalWorld.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace Brannock::LuaSystem::Testing
{
namespace
{
using Engine::Network::ConnectionHooks;
using Engine::Network::LoginData;
using Engine::Network::IAP::IAPManager;
using Engine::Network::IAP::StandInStore;
using Engine::Network::SDK::SDKRequestProcessor;
using Service = LocalWorld::LocalAccountService;
using Stage::LogType;

class SystemTablesTest : public LuaSnippetFixture
{
protected:
    void SetUp() override
    {
        LuaSnippetFixture::SetUp();
        auto& hooks = ConnectionHooks::Current();
        // The hooks capture this fixture, so they may run only while the test object lives.
        // Waiting boxes, closings and titled boxes share one list in call order, which lets a
        // single comparison check both texts and sequence.
        hooks.ShowWaitingBox = [this](const std::string& message) { m_Boxes.push_back("wait:" + message); };
        hooks.CloseWaitingBox = [this] { m_Boxes.push_back("close"); };
        // The callback is dropped: whatever a titled box would do on confirmation does not happen
        // in these tests.
        hooks.ShowTitledMessageBox = [this](const std::string& title, const std::string& message, std::function<void()>)
        { m_Boxes.push_back(title + "|" + message); };
        hooks.BackToLogin = [this] { ++m_BackToLogins; };
        hooks.QuitApplication = [this] { ++m_Quits; };
        Stage::Scene::CreateObject("Services").AddComponent<Engine::Utilities::MainThread>();
        // A failed start ends SetUp, and the test body is then skipped; TearDown still runs.
        ASSERT_TRUE(m_Local.Start()) << m_Local.StartError();
        // The addresses are matched by position, not by name: login, register, verify, delete,
        // server list, select server. Two swapped entries would still compile.
        SDKRequestProcessor::SetAddresses(
            {m_Local.Account.Url(Service::LoginPath), m_Local.Account.Url(Service::RegisterPath),
             m_Local.Account.Url(Service::VerifyPath), m_Local.Account.Url(Service::DeletePath),
             m_Local.Account.Url(Service::ServerListPath), m_Local.Account.Url(Service::SelectServerPath)});
        // The fixture keeps its own reference to the store it hands over, so a test can read what
        // the manager did with it. Each test gets a new store and therefore new counts.
        m_Store = std::make_shared<StandInStore>();
        IAPManager::SetStore(m_Store);
        Load({}, Recorder);
    }

    void TearDown() override
    {
        m_Local.Stop();
        // Drops requests that are still open before the base fixture is torn down.
        Engine::Http::HttpClient::Instance().AbortAll();
        LuaSnippetFixture::TearDown();
    }

    // Steps with a delta of 0.0, so waiting for an answer does not advance the scene's time. The
    // predicate is evaluated repeatedly and must have no side effects; callers assert the result
    // because waiting can end without it holding.
    bool Settle(const std::function<bool()>& predicate) { return StepUntil(predicate, 2000000, 0.0); }

    // An empty token means the account's real one. Any other text replaces it while the username
    // stays valid, so the token alone makes the service refuse.
    void SignIn(const std::string& token = {})
    {
        const auto account = m_Local.State.AddAccount("lan", "mật khẩu");
        LoginData::SetUsername(account.Username);
        LoginData::SetLoginToken(token.empty() ? account.LoginToken : token);
    }

    LocalWorld::World m_Local;
    std::shared_ptr<StandInStore> m_Store;
    std::vector<std::string> m_Boxes;
    int m_BackToLogins = 0;
    int m_Quits = 0;
};

TEST_F(SystemTablesTest, DeviceAndClockMembers)
{
    Step(0.25);
    EXPECT_EQ(Text("System.Platform"), "Android");
    EXPECT_EQ(Number("System.DeltaTime"), Stage::Time::DeltaTime());
    // The script and the test read the clock one after the other, so the values may differ
    // slightly; the absolute difference is bounded instead of asking for equality.
    EXPECT_LE(
        std::llabs(static_cast<long long>(Number("System.NowTicks")) - Engine::Utilities::DateTimeUtils::NowTicks()),
        1000);
    EXPECT_EQ(Text("System.GetDeviceInfo()"), LoginData::DeviceInfomation());
    EXPECT_EQ(Text("pcall(function() System.NowTicks = 1 end)"), "false") << "read-only";
    EXPECT_EQ(Text("System.ParseXML('<a><b>x</b></a>'):Element('b').Value"), "x");
    // Two root elements are no XML document. The script gets nil, not an error, and the rejected
    // input goes to the log.
    EXPECT_EQ(Text("System.ParseXML('<a/><b/>')"), "nil");
    EXPECT_EQ(CountContaining(LogType::Error, "Parse XML Element failed. Input string:\n<a/><b/>"), 1u);
    Run("System.QuitGame(); System.BackToLogin()");
    EXPECT_EQ(m_Quits, 1);
    EXPECT_EQ(m_BackToLogins, 1);
}

TEST_F(SystemTablesTest, AwayModeSavesTheBrightnessOnceAndRestoresOnlyASavedOne)
{
    Stage::Screen::SetBrightness(0.7f);
    // The rows run in order, each from the state the last one left. The repeated true matters:
    // saving again there would store 0.0, and the next false would restore 0.0 instead of 0.7.
    const struct
    {
        const char* Call;
        float Brightness;
        int FrameRate;
    } steps[] = {
        {"System.SetAFKMode(false)", 0.7f, 60}, // nothing saved: the brightness stays
        {"System.SetAFKMode(true)", 0.0f, 10},  {"System.SetAFKMode(true)", 0.0f, 10}, // the saved value is still 0.7
        {"System.SetAFKMode(false)", 0.7f, 60}, {"System.SetAFKMode(false)", 0.7f, 60},
    };
    for (const auto& step : steps)
    {
        Run(step.Call);
        EXPECT_FLOAT_EQ(Stage::Screen::Brightness(), step.Brightness) << step.Call;
        EXPECT_EQ(Stage::Application::TargetFrameRate(), step.FrameRate) << step.Call;
    }
}

TEST_F(SystemTablesTest, PurchasesStartThroughThePurchaseManager)
{
    Run("System.BuyProduct('com.brannock.zqh.pack3')");
    // The first purchase finds the store not yet set up, so it only registers the built-in
    // products and shows the box.
    EXPECT_EQ(m_Store->Registered(), API::LuaSystemAPI_System::BuiltInProducts());
    EXPECT_EQ(m_Boxes, (std::vector<std::string>{"Vui lòng đợi|Thanh toán đang được khởi tạo vui lòng chờ.."}));
    EXPECT_TRUE(m_Store->Started().empty()) << "the player has to ask again";
    // Absence cannot be waited for with Settle; one step gives a deferred payment request the
    // chance to show up.
    Step();
    EXPECT_TRUE(m_Local.Account.PaymentRequests().empty());
}

TEST_F(SystemTablesTest, PaymentInitializedTakesTheTextsOnce)
{
    // The number 3 is dropped although Lua could convert it to text: only real strings become
    // product names. The second call changes nothing, so 'c' is not registered.
    Run("System.PaymentInitialized({'a', 'b', 3})");
    Run("System.PaymentInitialized({'c'})");
    EXPECT_EQ(m_Store->Registered(), (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(m_Store->Initializations(), 1);
}

TEST_F(SystemTablesTest, DeleteAccountGoesBackToLoginOrShowsItsFailure)
{
    SignIn();
    Run("System.DeleteAccount()");
    // Waits for the counter, not the boxes, so the comparison below also requires that the waiting
    // box was closed by then.
    ASSERT_TRUE(Settle([&] { return m_BackToLogins > 0; }));
    EXPECT_EQ(m_Boxes, (std::vector<std::string>{"wait:Vui lòng đợi yêu cầu xóa tài khoản", "close"}));

    m_Boxes.clear();
    SignIn("wrong-token");
    Run("System.DeleteAccount()");
    ASSERT_TRUE(Settle([&] { return m_Boxes.size() == 3; }));
    EXPECT_EQ(m_Boxes,
              (std::vector<std::string>{"wait:Vui lòng đợi yêu cầu xóa tài khoản", "close",
                                        "Có lỗi xảy ra|Có lỗi khi thực hiện xóa tài khoản vui lòng thử lại sau"}));
    // The counter is not reset between the halves: 1 is the successful deletion, and the refused
    // one added nothing.
    EXPECT_EQ(m_BackToLogins, 1);
}

TEST_F(SystemTablesTest, SetLastServerIDIsSilentInSubmitMode)
{
    SignIn();
    Engine::Logic::GameSetting::SetSubmitMode(true);
    // Server 4 is reported first on purpose. Once the form for server 5 has arrived, a form for 4
    // would have had its chance too, so a single form shows that submit mode sent none.
    Run("System.SetLastServerID(4)");
    Engine::Logic::GameSetting::SetSubmitMode(false);
    Run("System.SetLastServerID(5)");
    ASSERT_TRUE(Settle([&] { return !m_Local.Account.Forms().empty(); }));
    // One more step lets a late second form arrive before the count is taken.
    Step(0.0);
    const auto forms = m_Local.Account.Forms();
    ASSERT_EQ(forms.size(), 1u);
    EXPECT_EQ(forms[0].Path, Service::SelectServerPath);
    EXPECT_EQ(forms[0].Fields.at(2), (std::pair<std::string, std::string>{"ServerID", "5"}));
}

TEST_F(SystemTablesTest, HttpResponsesReachTheCallbackAndFailuresOnlyTheLog)
{
    TestSupport::LoopbackHttpServer server;
    server.Route("GET", "/hello", {200, "xin chào", "text/plain"});
    server.Route("POST", "/form", {200, "ok", "text/plain"});
    const std::string missing = m_Local.Account.Url("/missing");
    // Five requests run at once: two that succeed, one answered with an error status, one to a
    // port that refuses, and one whose callback raises. A failing callback must not disturb the
    // others.
    Run("HTTPService.Get('" + server.Url("/hello") +
        "', function(body) record('get:' .. body) end)\n"
        "HTTPService.Post('" +
        server.Url("/form") +
        "', {b = 'hai', a = 1}, function(body) record('post:' .. body) end)\n"
        "HTTPService.Get('" +
        missing +
        "', function(body) record('missing') end)\n"
        "HTTPService.Get('http://127.0.0.1:1/none', function(body) record('refused') end)\n"
        "HTTPService.Get('" +
        server.Url("/hello") + "', function(body) error('in callback') end)");
    // The requests may finish in any order, so all five outcomes are awaited together. Checking
    // that 'missing' was not recorded means something only after its failure has been logged.
    ASSERT_TRUE(Settle(
        [&]
        {
            return CountContaining(LogType::Error, "Send request: ") == 2 &&
                   CountContaining(LogType::Error, "in callback") == 1 && Calls().find("get:") != std::string::npos &&
                   Calls().find("post:") != std::string::npos;
        }))
        << ConsoleText() << Calls();
    EXPECT_EQ(Calls().find("missing"), std::string::npos);
    EXPECT_NE(Calls().find("get:xin chào"), std::string::npos);
    EXPECT_NE(Calls().find("post:ok"), std::string::npos);
    EXPECT_EQ(CountContaining(LogType::Error, "Send request: " + missing + " failed. Error: ProtocolError"), 1u)
        << ConsoleText();
    EXPECT_EQ(CountContaining(LogType::Error, "Send request: http://127.0.0.1:1/none failed. Error: ConnectionError"),
              1u);
    const auto requests = server.Requests();
    const auto post = std::find_if(requests.begin(), requests.end(), [](const auto& r) { return r.Method == "POST"; });
    ASSERT_NE(post, requests.end());
    // The fields are sent sorted by name although the script wrote b first, and the number 1
    // becomes text. The device identifier's value varies, so only the start of the body is
    // compared; rfind from position 0 is a prefix test.
    EXPECT_EQ(post->Body.rfind("a=1&b=hai&DeviceUniqueIdentifier=", 0), 0u) << post->Body;
    // Bad arguments raise in the call itself. pcall invokes the function directly, with no Lua
    // line as its caller, so the message carries no "test:1:" position.
    EXPECT_EQ(Text("select(2, pcall(HTTPService.Post, 'http://x', {a = {}}, print))"),
              "HTTPService.Post: the form's values must be texts, got table");
    EXPECT_EQ(Text("select(2, pcall(HTTPService.Get, 'file:///etc/passwd', print))"),
              "HTTPService.Get: only http and https addresses can be requested, not 'file:///etc/passwd'");
    EXPECT_EQ(Text("select(2, pcall(HTTPService.Post, 'ftp://x', {}, print))"),
              "HTTPService.Post: only http and https addresses can be requested, not 'ftp://x'");
}

TEST_F(SystemTablesTest, SendPacketHandsTextsAndTablesToTheHost)
{
    std::vector<LuaHelper::LuaPacketData> sent;
    // The lambda refers to the local list, so it must not stay installed after this body; the
    // empty sender at the end replaces it.
    LuaSystemManager::SetPacketSender(
        [&](const LuaHelper::LuaPacketData& packet)
        {
            sent.push_back(packet);
            return true;
        });
    // A string travels as LuaString and a table is accepted as well, but 42 is refused and logged,
    // not converted to text: two packets arrive from three calls.
    Run("Network.SendPacket(7, 'văn bản'); Network.SendPacket(8, {1, 2}); Network.SendPacket(9, 42)");
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(sent[0].PacketID, 7);
    EXPECT_EQ(sent[0].LuaString, "văn bản");
    EXPECT_EQ(sent[1].PacketID, 8);
    EXPECT_EQ(CountContaining(LogType::Error, "Can not send packet to Server because the data is invalid form!"), 1u);
    LuaSystemManager::SetPacketSender({});
}
} // namespace
} // namespace Brannock::LuaSystem::Testing
