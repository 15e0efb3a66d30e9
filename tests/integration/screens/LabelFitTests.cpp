// Every label of every sample screen fits the longest texts it is given, by the client's own text metrics:
// no label cuts or wraps its text beyond its rectangle, and no drawn text runs over a sibling widget.

#include "app/tests/ClientFixture.h"
#include "tests/integration/screens/ScreenTexts.h"

#include <fmt/format.h>

#include <string>
#include <vector>

namespace Brannock::App::Testing
{
namespace
{
// Opens each sample screen in the running client, puts the listed texts into it and measures every
// label it then shows. A row of the table supplies the arguments for GUI.CallUI and the Lua
// statements that follow; CollectTexts gathers the visible texts and Misfit turns each into an
// empty string or one sentence naming the fault. The opened screen stays in the Lua global `s`,
// which is how the separate Run calls reach it. The second test spoils labels on purpose, so that
// a check that finds nothing anywhere cannot pass for a good result.
const std::string Nothing = "function() end";
// Sixteen letters, the longest name a role may have.
const std::string LongName = "ThiênLongBátBộKỳ";
// The longest server name of the server list.
const std::string LongServer = "Máy chủ Thử Nghiệm";

// One screen to open and the text sets to try on it. An empty state measures the screen just as it
// stands, while a row with no states at all would open the screen and measure nothing.
struct FitCase
{
    // Also the name ScreenNode looks up and the first part of each path in the failure messages.
    std::string Screen;
    // The arguments after the name in GUI.CallUI (Lua), with their leading comma.
    std::string Arguments;
    // Lua statements over the screen `s`, each showing one set of texts that must fit.
    std::vector<std::string> States;
};

// Makes a Lua string literal without escaping, so the text must hold no apostrophe, backslash or
// line break.
std::string Quoted(const std::string& text)
{
    return "'" + text + "'";
}

// Built from the strings above, which must stay above it: objects of one source file are
// initialised in the order they are written. The states of a row run on the same open screen and
// add up. MainUI's second state changes only the buff times to '60p' and still has the long names
// and the '99' stacks of the first.
const std::vector<FitCase> Cases{
    {"FirstScreen", "", {""}},
    {"DownloadResources",
     "",
     {"s:UpdateHint('Đang giải nén Extras.zip.'); s:UpdateTotalProgress(9999, 9999); "
      "s:UpdateCurrentProgress(100, '10240KB/s'); s:UpdateDownloadInfo('Đang tải: Interface/Icons/Items.native3d.')"}},
    {"LoadConfig", "", {"s:UpdateProgress(100)"}},
    {"Login",
     ", 'nguoichoi', 'matkhau123', " + Nothing + ", " + Nothing,
     {"s.Hint.Text = 'Vui lòng nhập tài khoản và mật khẩu'", "s:SDKRegisterResponseSuccess('a', 'b')",
      "s:SDKLoginResponseSuccess('a', 'b')", "s.Hint.Text = 'Hỗ trợ: hotro@brannock.vn'"}},
    {"SelectServer",
     ", {{ServerID = 1, Name = " + Quoted(LongServer) + ", State = 0}, {ServerID = 2, Name = " + Quoted(LongServer) +
         ", State = 3}, {ServerID = 3, Name = " + Quoted(LongServer) + ", State = 1}}, " + Nothing + ", " + Nothing,
     {""}},
    {"PlayNow",
     ", {ServerID = 1, Name = " + Quoted(LongServer) + "}, " + Nothing + ", " + Nothing + ", " + Nothing,
     {""}},
    {"SelectRole",
     ", {{RoleID = 5, RoleName = " + Quoted(LongName) + ", Level = 100, Sex = 1, FaceID = 1, HairID = 1}}, " + Nothing +
         ", " + Nothing + ", " + Nothing,
     {"s.Roles:SelectItem(s.roles[1])"}},
    {"CreateRole",
     ", {HairIDs = {1, 2}, FaceIDs = {1}, AvartaIDs = {1}, Clothes = {}}, "
     "{HairIDs = {11, 12}, FaceIDs = {11}, AvartaIDs = {11}, Clothes = {}}, " +
         Nothing + ", " + Nothing,
     {"s:OnCreate()", "s.RoleName.Text = " + Quoted(LongName) + "; s.Hair.SelectedID = 1"}},
    {"MainUI",
     "",
     {"s.LeaderName.Text = " + Quoted(LongName + " - Cấp 100") +
          "; s.TargetFrame.Active = true; s.TargetName.Text = " + Quoted(LongName + " - Cấp 100") +
          "; s.MapName.Text = 'Thành Tương Dương'; s.Nearby.Text = 'Gần bạn: <link=m1>Sói Xám</link>, "
          "<link=m2>Sói Đen</link>, <link=m3>Sói Xám</link>'; "
          "s:Say('[Hệ thống] Bạn đã đến Thành Tương Dương'); s:Say('[Hệ thống] Mục tiêu: " +
          LongName + "'); s:Say('[Thú cưng] " + LongName +
          " theo bạn'); "
          "for i = 1, 3 do s['Buff' .. i].Active = true; s['Buff' .. i .. 'Stack'].Text = '99'; "
          "s['Buff' .. i .. 'Time'].Text = '59s' end",
      "for i = 1, 3 do s['Buff' .. i .. 'Time'].Text = '60p' end"}},
    {"HairColor", "", {"s.Picker.Color = '#3A2A1A'"}},
    {"Friends", "", {""}},
    {"LoadingMap",
     ", 'Thành Tương Dương'",
     {"s.Tip.Text = 'Mẹo: chạm vào quái vật để chọn làm mục tiêu.'",
      "s.Tip.Text = 'Mẹo: kéo cần điều khiển để di chuyển nhân vật.'",
      "s.Tip.Text = 'Mẹo: kỹ năng cần thời gian hồi trước khi dùng lại.'"}},
    {"MessageBox",
     ", 'Thông báo', 'Tên nhân vật đã tồn tại, hãy chọn một tên khác!', " + Nothing + ", " + Nothing,
     {"", "s.Message.Text = 'Kết nối tới máy chủ đã bị ngắt! Bạn có muốn kết nối lại không?'",
      "s.Message.Text = 'Tên nhân vật chứa ký tự cấm.Hãy chọn 1 tên khác'"}},
    {"NotificationBox",
     ", 'Đã gửi lời mời kết bạn tới " + LongName + ".'",
     {"s:AppendMessage('Khoảng cách quá xa để có thể sử dụng [Trảm Phong].')",
      "s:AppendMessage('Vị trí không hợp lệ, không thể sử dụng [Trảm Phong].')"}},
    {"WaitingBox",
     ", 'Đang kiểm tra tài khoản...'",
     {"", "s:Show('Đang kết nối lại với máy chủ...')", "s:Show('Máy chủ đã đầy. Xếp hạng chờ: 99999')",
      "s:Show('Đang lấy danh sách máy chủ...')", "s:Show('Đang lấy thông tin nhân vật...')",
      "s:Show('Có lỗi khi tải xuống File Extras.zip, đang thử lại 2/5 lần.')"}},
};

// What is wrong with one text as shown: an empty text when it fits.
std::string Misfit(const ShownText& shown)
{
    const Stage::RichText& text = *shown.Text;
    if (text.Overflow() == Stage::TextOverflow::ScrollRect)
    {
        return {}; // an input field scrolls what is typed
    }
    // Slack for rounding: a text 24.4 high passes in a rect 24 high, one 24.6 high does not.
    constexpr float Hair = 0.5f;
    const Stage::Rect area = text.GetRectTransform().Rect();
    const std::string quoted = "'" + text.Text() + "'";
    // The checks run in order and the first that fails gives the answer, so a label yields at most
    // one message even when it is both cut and over a sibling.
    if (text.IsTruncated())
    {
        return fmt::format("{} cuts {}: the text is {:.1f} high in a rect {:.1f} high", shown.Path, quoted,
                           text.PreferredHeight(), area.height);
    }
    // Wrapping alone is no fault: two lines pass when the rect is high enough for both. The line
    // count only chooses the wording.
    if (text.PreferredHeight() > area.height + Hair)
    {
        return text.LineCount() > 1
                   ? fmt::format("{} wraps {} onto {} lines, {:.1f} high in a rect {:.1f} high", shown.Path, quoted,
                                 text.LineCount(), text.PreferredHeight(), area.height)
                   : fmt::format("{} cuts {}: its line is {:.1f} high in a rect {:.1f} high", shown.Path, quoted,
                                 text.PreferredHeight(), area.height);
    }
    // Width counts only with wrapping off. A wrapping text goes on to another line instead, and
    // the height check above judges that.
    if (!text.WordWrapping() && text.PreferredWidth() > area.width + Hair)
    {
        return fmt::format("{} cuts {}: {:.1f} wide in a rect {:.1f} wide", shown.Path, quoted, text.PreferredWidth(),
                           area.width);
    }
    // The drawn characters against the widgets beside the label (those that hold the whole label, its
    // backgrounds and panels, aside).
    const Stage::SceneObject& node = text.GetSceneObject();
    const Stage::Transform* parent = node.GetTransform().Parent();
    // A node without a parent has no siblings to run over.
    if (parent == nullptr)
    {
        return {};
    }
    // Taken from the characters, not the rect: a wide rect may reach over a neighbour as long as
    // its letters stay clear of it.
    const CanvasBox drawn = DrawnBox(text);
    const CanvasBox own = RectBox(node);
    const Stage::SceneObject& holder = parent->GetSceneObject();
    for (std::size_t i = 0; i < holder.ChildObjectCount(); ++i)
    {
        const Stage::SceneObject& sibling = holder.ChildObject(i);
        if (&sibling == &node || !sibling.ActiveInHierarchy())
        {
            continue;
        }
        const CanvasBox box = RectBox(sibling);
        // Skips siblings without a size and those that enclose the label. The label's rect is
        // compared here, not its letters, so a panel behind the label is skipped while a slider
        // under it is still checked.
        if (box.Area() <= 0.0f || box.Contains(own))
        {
            continue;
        }
        // The boxes must share more than half a unit both across and down, so edges that merely
        // touch pass.
        if (drawn.Overlaps(box))
        {
            return fmt::format("{} draws {} over its sibling {}", shown.Path, quoted, sibling.Name());
        }
    }
    return {};
}

class LabelFitTest : public AtTheLoginScreen
{
};

TEST_F(LabelFitTest, EveryLabelOfEverySampleScreenFitsTheLongestTextsItShows)
{
    for (const FitCase& c : Cases)
    {
        SCOPED_TRACE(c.Screen);
        Run("s = GUI.CallUI('" + c.Screen + "'" + c.Arguments + ")");
        // A screen that did not open ends the whole test here, and the rows after it are not
        // tried.
        ASSERT_EQ(Lua("type(s)"), "table") << ConsoleText();
        Stepper().Frames(3);
        const Stage::SceneObject* root = ScreenNode(c.Screen);
        ASSERT_NE(root, nullptr);
        for (const std::string& state : c.States)
        {
            SCOPED_TRACE(state);
            if (!state.empty())
            {
                Run(state);
            }
            Stepper().Frames(2);
            // Collected anew for each state, as a state may show other labels, such as the
            // TargetFrame that MainUI's first state turns on.
            std::vector<ShownText> texts;
            CollectTexts(*root, c.Screen, texts);
            // Without this, a screen showing no text would pass with nothing measured.
            EXPECT_FALSE(texts.empty());
            for (const ShownText& shown : texts)
            {
                const std::string misfit = Misfit(shown);
                // Not fatal, so one run lists every misfit of every state.
                EXPECT_TRUE(misfit.empty()) << misfit;
            }
        }
        // A screen may have closed itself already and then has no Root.
        Run("if s.Root then s.Root:Destroy() end");
        Stepper().Frame();
    }
}

// The check itself: a label that is too small for its text, or drawn over a sibling, is named.
TEST_F(LabelFitTest, ALabelThatCutsWrapsOrRunsOverASiblingIsNamed)
{
    Run("s = GUI.CallUI('MainUI')");
    Stepper().Frames(3);
    Stage::SceneObject* root = ScreenNode("MainUI");
    ASSERT_NE(root, nullptr);
    // Measures the whole screen, so expecting exactly one misfit also shows that the other labels
    // still fit.
    const auto misfits = [&]
    {
        Stepper().Frames(2);
        std::vector<ShownText> texts;
        CollectTexts(*root, "MainUI", texts);
        std::vector<std::string> found;
        for (const ShownText& shown : texts)
        {
            if (std::string misfit = Misfit(shown); !misfit.empty())
            {
                found.push_back(misfit);
            }
        }
        return found;
    };
    Run("s.LeaderName.FontSize = 36; s.LeaderName.Text = 'Một cái tên rất dài của nhân vật'");
    std::vector<std::string> found = misfits();
    ASSERT_EQ(found.size(), 1u) << testing::PrintToString(found);
    // Searching backwards from position 0 can match only at the start. The heights that follow are
    // left out because they depend on the font.
    EXPECT_EQ(found[0].rfind("MainUI/LeaderFrame/LeaderName wraps 'Một cái tên rất dài của nhân vật' onto 2 lines", 0),
              0u)
        << found[0];

    // The leader's name is made to fit again so that only the map name is at fault. With wrapping
    // off it stays on one line.
    Run("s.LeaderName.FontSize = 20; s.LeaderName.Text = 'An'; s.MapName.Wordwrap = false; "
        "s.MapName.Text = 'Một bản đồ có tên rất dài'");
    found = misfits();
    ASSERT_EQ(found.size(), 1u) << testing::PrintToString(found);
    // The prefix ends before the measurement, so any of the three "cuts" messages satisfies it.
    EXPECT_EQ(found[0].rfind("MainUI/MapName cuts 'Một bản đồ có tên rất dài': ", 0), 0u) << found[0];

    // A text that fits its own rect but whose rect is moved over the slider below it.
    Run("s.MapName.Text = 'An'; s.LeaderName.Position = Math.Vector2(0, -30)");
    found = misfits();
    ASSERT_EQ(found.size(), 1u) << testing::PrintToString(found);
    // This message holds no measurements and can be compared whole.
    EXPECT_EQ(found[0], "MainUI/LeaderFrame/LeaderName draws 'An' over its sibling HP");
}
} // namespace
} // namespace Brannock::App::Testing
