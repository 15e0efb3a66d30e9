// Every sample screen opened in the real client (the start scene over the sample content, once the flow
// has loaded the scripts and the configuration): each widget its layout names was built as the kind of its
// tag, and the screen's script answers what the client or its widgets ask of it.

#include "app/tests/ClientFixture.h"
#include "gui/WidgetKinds.h"

#include <pugixml.hpp>

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

namespace Brannock::App::Testing
{
namespace
{
// The sources of the sample Interface's layouts.
std::filesystem::path LayoutSource(const std::string& screen)
{
    return std::filesystem::path(CLIENT_TEST_SOURCE_DIR).parent_path() / "content/sample/Interface/Scripts" /
           (screen + "_Layout.xml");
}

// Every named widget element of the layout with the class its tag makes (the root and unknown tags make
// the plain rectangle widget).
void NamedWidgets(const pugi::xml_node& element, bool root, std::vector<std::pair<std::string, std::string>>& out)
{
    const std::string tag = element.name();
    if (tag == "Property" || tag == "Animation" || tag == "Component")
    {
        return;
    }
    if (const pugi::xml_attribute name = element.attribute("Name"))
    {
        const LuaSystem::GUI::WidgetKindInfo* kind = root ? nullptr : LuaSystem::GUI::WidgetKinds::ForTag(tag);
        out.emplace_back(name.value(), kind == nullptr ? "UIRectTransform" : kind->ClassName);
    }
    for (const pugi::xml_node child : element.children())
    {
        if (child.type() == pugi::node_element)
        {
            NamedWidgets(child, false, out);
        }
    }
}

struct ScreenCase
{
    std::string Screen;
    // The arguments after the name in GUI.CallUI (Lua), with their leading comma.
    std::string Arguments;
    // What the client or a widget asks of the screen once it is shown (Lua, the screen as `s`).
    std::string Ask;
    // Lua expressions over `s` (and the globals the callbacks set) and the texts they give.
    std::vector<std::pair<std::string, std::string>> Answers;
};

const std::string Nothing = "function() end";

const std::vector<ScreenCase> Cases{
    {"FirstScreen", "", "", {{"s.Version.Text", "Phiên bản 95"}, {"s.Logo.Sprite", "Logo"}}},
    {"DownloadResources",
     "",
     "s:UpdateTotalProgress(1, 4); s:UpdateCurrentProgress(50, '1KB/s'); s:UpdateDownloadInfo('Đang tải: a.txt')",
     {{"s.Total.Text", "Đã tải 1/4"},
      {"s.Current.Value", "50"},
      {"s.Speed.Text", "1KB/s"},
      {"s.Item.Text", "Đang tải: a.txt"}}},
    {"LoadConfig", "", "s:UpdateProgress(42)", {{"s.Progress.Value", "42"}, {"s.Percent.Text", "42%"}}},
    {"Login",
     ", 'an', 'mk', function(u, p, save) logged = u .. '/' .. p .. '/' .. tostring(save) end, " + Nothing,
     "s:SDKLoginResponseError('Sai mật khẩu'); s:OnLogin()",
     {{"s.Account.Text", "an"},
      {"s.Password.InputType", "Password"},
      {"s.Remember.Selected", "true"},
      {"s.Hint.Text", ""},
      {"logged", "an/mk/true"}}},
    {"SelectServer",
     ", {{ServerID = 1, Name = 'Một', State = 1}, {ServerID = 2, Name = 'Hai', State = 0}}, " + Nothing +
         ", function(id) picked = id end",
     "s.Servers:SelectItem(s.servers[2])",
     {{"picked", "2"}, {"s.Servers:GetSelectedItem().Name", "Hai"}}},
    {"PlayNow",
     ", {ServerID = 1, Name = 'Một'}, " + Nothing + ", function() played = true end, " + Nothing,
     "s:OnPlay()",
     {{"s.ServerName.Text", "Một"}, {"played", "true"}}},
    {"SelectRole",
     ", {{RoleID = 5, RoleName = 'An', Level = 3, Sex = 1, FaceID = 1, HairID = 1}}, function(id) entered = id end, " +
         Nothing + ", " + Nothing,
     "enterable = s.EnterButton.Interactable; s.Roles:SelectItem(s.roles[1]); s:OnEnter()",
     {{"enterable", "false"}, {"s.RoleName.Text", "An"}, {"s.EnterButton.Interactable", "true"}, {"entered", "5"}}},
    {"CreateRole",
     ", {HairIDs = {1, 2}, FaceIDs = {1}, AvartaIDs = {1}, Clothes = {{ClothID = 1001, ShoesID = 103, CuffID = 0}}}, "
     "{HairIDs = {11}, FaceIDs = {11}, AvartaIDs = {11}, Clothes = {}}, "
     "function(...) created = table.concat({...}, ',') end, " +
         Nothing,
     "s:OnCreate(); empty = s.Hint.Text; s.RoleName.Text = 'Ba'; s.Hair.SelectedID = 1; s:OnCreate(); "
     "s.Woman.Selected = true; womanHairs = #s.Hair.Items",
     {{"empty", "Vui lòng nhập tên nhân vật"},
      {"created", "Ba,1,2,1,1,1001,0,103"},
      {"womanHairs", "1"},
      {"s.Hair.SelectedItem", "Kiểu tóc 1"}}},
    {"MainUI", "", "", {{"s.Skill1.Text", "Trảm Phong"}, {"s.TargetFrame.Active", "false"}}},
    {"LoadingMap", ", 'Thành'", "", {{"s.MapName.Text", "Thành"}, {"s.Progress.Value > 0", "true"}}},
    {"MessageBox",
     ", 'Tiêu đề', 'Nội dung', function() answered = 'ok' end, nil",
     "cancelShown = s.CancelButton.Active; s:OnOk()",
     {{"cancelShown", "false"}, {"answered", "ok"}, {"s.Root", "nil"}}},
    {"NotificationBox", ", 'một'", "s:AppendMessage('hai')", {{"s.Line2.Text", "một"}, {"s.Line3.Text", "hai"}}},
    {"WaitingBox", ", 'Đợi một chút'", "", {{"s.Message.Text", "Đợi một chút"}}},
};

class SampleScreensTest : public ClientFixture
{
protected:
    void SetUp() override
    {
        ClientFixture::SetUp();
        Start();
        ASSERT_TRUE(Settle([this] { return Reported("screen Login"); }, 200000)) << "the flow reaches the login";
    }
    void Run(const std::string& code)
    {
        const auto result = LuaSystem::Binding::RunChunk(LuaSystem::LuaSystemManager::LuaEnv(), code.c_str(), "=test");
        ASSERT_TRUE(result.Ok()) << code << "\n" << result.Error();
    }
};

TEST_F(SampleScreensTest, EveryScreenIsBuiltFromItsLayoutAndAnswersItsScript)
{
    for (const ScreenCase& c : Cases)
    {
        SCOPED_TRACE(c.Screen);
        const std::size_t errors = CountOf(Stage::LogType::Error);
        Run("s = GUI.CallUI('" + c.Screen + "'" + c.Arguments + ")");
        ASSERT_EQ(Lua("type(s)"), "table") << ConsoleText();
        Stepper().Frames(3);

        pugi::xml_document layout;
        ASSERT_TRUE(layout.load_file(LayoutSource(c.Screen).c_str()));
        std::vector<std::pair<std::string, std::string>> widgets;
        NamedWidgets(layout.document_element(), true, widgets);
        ASSERT_FALSE(widgets.empty());
        for (const auto& [name, className] : widgets)
        {
            EXPECT_EQ(Lua("s['" + name + "'] and s['" + name + "']:ToString()"), name + ": " + className);
        }
        EXPECT_EQ(Lua("s.Root == s['" + widgets.front().first + "']"), "true") << "the root is the layout's root";

        if (!c.Ask.empty())
        {
            Run(c.Ask);
            Stepper().Frames(2);
        }
        for (const auto& [expression, expected] : c.Answers)
        {
            EXPECT_EQ(Lua(expression), expected) << expression;
        }
        EXPECT_EQ(CountOf(Stage::LogType::Error), errors) << ConsoleText();
        Run("if s.Root then s.Root:Destroy() end");
        Stepper().Frame();
    }
}
} // namespace
} // namespace Brannock::App::Testing
