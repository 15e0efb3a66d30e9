/*
 * Drives the box helpers of UIFactory against small Lua screens that log what they receive, and
 * compares the log with the expected text. A helper call creates or reuses a box at once, but a
 * box's Initialize runs only when a frame is stepped, so the tests step one before they read
 * Calls(). The log grows through a test until the global calls is replaced, so later checks repeat
 * earlier entries. The second fixture reaches the same boxes through the connection hooks, which
 * UIFactory::ConnectNetworkPrompts fills.
 */
#include "gui/tests/screens/GuiFixture.h"
#include "net/ConnectionHooks.h"
#include "net/TCPCmdHandler.h"

namespace Brannock::LuaSystem::Testing
{
namespace
{
// Logs only the types of ok and cancel, because a Lua function has no stable text to compare. The
// global boxes keeps each box in the order Initialize ran, counted from 1, so a test can press the
// buttons of a given box.
const char* const MessageBoxScript = R"(
function MessageBox:Initialize(title, message, ok, cancel)
  record('MessageBox(' .. title .. '|' .. message .. '|' .. type(ok) .. '|' .. type(cancel) .. ')')
  self.ok = ok; self.cancel = cancel
  boxes = boxes or {}; boxes[#boxes + 1] = self
end
)";
const char* const NotificationBoxScript = R"(
function NotificationBox:Initialize(m) record('Notify:Initialize(' .. m .. ')') end
function NotificationBox:AppendMessage(m) record('Notify:Append(' .. m .. ')') end
)";
const char* const WaitingBoxScript = R"(
function WaitingBox:Initialize(m) record('Wait:Initialize(' .. tostring(m) .. ')') end
function WaitingBox:OnEnable(m) record('Wait:OnEnable(' .. tostring(m) .. ')') end
)";

class UIFactoryTests : public GuiFixture
{
protected:
    void SetUp() override
    {
        GuiFixture::SetUp();
        Load({{"MessageBox", MessageBoxScript, ""},
              {"NotificationBox", NotificationBoxScript, ""},
              {"WaitingBox", WaitingBoxScript, ""},
              {"Caller", "function Caller:Ask() asked = GUI.ShowMessageBox('Hỏi?', nil, true) end", ""}});
    }
};

TEST_F(UIFactoryTests, MessageBoxesGetTheirFormsTextsAndActions)
{
    bool okRan = false;
    GUI::UIRectTransform* first = UIFactory::ShowMessageBox("Hết thời gian.", false);
    // With an action and the flag true both buttons exist. The first box, with false, has neither,
    // and the third has a title and only ok.
    GUI::UIRectTransform* second = UIFactory::ShowMessageBox(
        "Xác nhận?", [&okRan] { okRan = true; }, true);
    GUI::UIRectTransform* third = UIFactory::ShowMessageBox("Lỗi", "Mất kết nối", true);
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    const int caller = m_Executor->AddScript("Caller", nullptr, false);
    Run(Instance(caller) + ":Ask()");
    Stepper().Frame();
    EXPECT_EQ(Calls(), "MessageBox(Thông báo|Hết thời gian.|nil|nil) MessageBox(Thông báo|Xác nhận?|function|function) "
                       "MessageBox(Lỗi|Mất kết nối|function|nil) MessageBox(Thông báo|Hỏi?|function|function)");
    // The fourth box was opened by the script with nil as its action and still has an ok function,
    // so calling it covers a press with nothing to run.
    Run("boxes[2].ok(); boxes[2].cancel(); boxes[4].ok()");
    EXPECT_TRUE(okRan);
    EXPECT_EQ(Text("asked.TypeString"), "RectTransform") << "the script gets the box's root";

    // Each box comes to the front: the later one is drawn above.
    const auto& top = m_TopRoot->GetTransform();
    EXPECT_EQ(&top.GetChild(top.ChildCount() - 1), &Widget("asked")->NativeSceneNode()->GetTransform());
    EXPECT_EQ(third->NativeSceneNode()->ParentObject(), m_TopRoot);
}

TEST_F(UIFactoryTests, NotificationsGoToOneHeldBoxUntilItIsForgotten)
{
    UIFactory::ShowNotification("một");
    UIFactory::ShowNotification("hai");
    const std::string args[] = {"ba", "4"};
    UIFactory::ShowNotification("{0} / {1}", args);
    Stepper().Frame();
    // The first text opens the box and waits for its Initialize, while the later ones are appended
    // at once, so both Append entries come before Initialize.
    EXPECT_EQ(Calls(), "Notify:Append(hai) Notify:Append(ba / 4) Notify:Initialize(một)");
    EXPECT_EQ(API::LuaSystemAPI_GUI::MainFindAllUIs("NotificationBox").size(), 1u);

    UIFactory::Reset();
    UIFactory::ShowNotification("năm");
    EXPECT_EQ(API::LuaSystemAPI_GUI::MainFindAllUIs("NotificationBox").size(), 2u) << "the old box stays on screen";
    // Removes the boxes without telling the factory, which still holds the second one. No frame
    // ran since that one opened, so its text is never logged.
    m_Executor->RemoveAllScripts();
    Run("calls = {}");
    UIFactory::ShowNotification("sáu");
    Stepper().Frame();
    EXPECT_EQ(Calls(), "Notify:Initialize(sáu)") << "a closed box is dropped and a new one opens";
}

TEST_F(UIFactoryTests, TheWaitingBoxShowsTheLatestTextOnEachShow)
{
    UIFactory::CloseWaitingBox();
    EXPECT_TRUE(m_Executor->LiveScriptIDs().empty());
    UIFactory::ShowWaitingBox("Đang tải...");
    UIFactory::ShowWaitingBox("Đang kết nối...");
    // Two frames show that the one box is initialized once, with the text of the later call.
    Stepper().Frames(2);
    EXPECT_EQ(Calls(), "Wait:Initialize(Đang kết nối...)");

    UIFactory::CloseWaitingBox();
    GUI::UIRectTransform* box = API::LuaSystemAPI_GUI::MainFindUI("WaitingBox");
    EXPECT_FALSE(box->Active());
    // The hidden box is used again, so this text arrives through OnEnable; two shows before the
    // frame give one entry.
    UIFactory::ShowWaitingBox("Đang vào game...");
    UIFactory::ShowWaitingBox("Đang vào game...");
    Stepper().Frame();
    EXPECT_EQ(Calls(), "Wait:Initialize(Đang kết nối...) Wait:OnEnable(Đang vào game...)");
    EXPECT_EQ(API::LuaSystemAPI_GUI::MainFindAllUIs("WaitingBox").size(), 1u);

    m_Executor->RemoveAllScripts();
    UIFactory::ShowWaitingBox("Lại");
    Stepper().Frame();
    EXPECT_EQ(API::LuaSystemAPI_GUI::MainFindAllUIs("WaitingBox").size(), 1u);
    EXPECT_NE(Calls().find("Wait:Initialize(Lại)"), std::string::npos);
}

TEST_F(UIFactoryTests, BoxesWithoutTheirScreenShowNothing)
{
    Load({});
    EXPECT_EQ(UIFactory::ShowMessageBox("x", true), nullptr);
    UIFactory::ShowNotification("x");
    UIFactory::ShowWaitingBox("x");
    UIFactory::CloseWaitingBox();
    EXPECT_TRUE(m_Executor->LiveScriptIDs().empty());
    EXPECT_EQ(CountContaining(Stage::LogType::Error, "Load Lua Script 'MessageBox' failed, script does not exist!"),
              1u);
}
} // namespace
} // namespace Brannock::LuaSystem::Testing

namespace Brannock::LuaSystem::Testing
{
namespace
{
class NetworkPromptTests : public UIFactoryTests
{
protected:
    void TearDown() override
    {
        // The hooks are shared by the whole process, so they are cleared here or a later test
        // would start with them connected.
        Engine::Network::ConnectionHooks::Reset();
        UIFactoryTests::TearDown();
    }
};

TEST_F(NetworkPromptTests, TheConnectionsPromptsOpenTheBoxes)
{
    UIFactory::ConnectNetworkPrompts();
    const auto& hooks = Engine::Network::ConnectionHooks::Current();
    int oks = 0;
    hooks.MessageBox("Mất kết nối với máy chủ.", [&oks] { ++oks; });
    // Empty actions do not remove a button: the last flag brings in cancel, and ok is present in
    // each of the three message forms used here.
    hooks.MessageBox("Kết nối lại?", {}, {}, true);
    hooks.TitledMessageBox("Lỗi thanh toán", "Gói mua này không còn bán");
    hooks.WaitingBox("Đang kết nối lại...");
    Stepper().Frame();
    EXPECT_EQ(Calls(), "MessageBox(Thông báo|Mất kết nối với máy chủ.|function|nil) "
                       "MessageBox(Thông báo|Kết nối lại?|function|function) "
                       "MessageBox(Lỗi thanh toán|Gói mua này không còn bán|function|nil) "
                       "Wait:Initialize(Đang kết nối lại...)");
    Run("boxes[1].ok()");
    EXPECT_EQ(oks, 1);
    hooks.CloseWaiting();
    EXPECT_FALSE(API::LuaSystemAPI_GUI::MainFindUI("WaitingBox")->Active());
}

TEST_F(NetworkPromptTests, ALostGameConnectionAsksToReconnectInAMessageBox)
{
    UIFactory::ConnectNetworkPrompts();
    Engine::Logic::SessionData::SetTotalReconnectedTimes(0);
    UIFactory::ShowWaitingBox("Đang vào trò chơi...");
    Engine::Network::TCPCmdHandler::OnGameDisconnected();
    Stepper().Frame();
    EXPECT_EQ(Calls(), "MessageBox(Thông báo|Kết nối tới máy chủ bị ngắt, có muốn thử kết nối lại không?|function|"
                       "function)")
        << "the waiting box was closed before its first frame";
    EXPECT_FALSE(API::LuaSystemAPI_GUI::MainFindUI("WaitingBox")->Active());
}
} // namespace
} // namespace Brannock::LuaSystem::Testing
