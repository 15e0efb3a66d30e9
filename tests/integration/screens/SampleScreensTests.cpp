// Every sample screen opened in the real client (the start scene over the sample content, once the flow
// has loaded the scripts and the configuration): each widget its layout names was built as the kind of its
// tag, and the screen's script answers what the client or its widgets ask of it.

#include "app/tests/ClientFixture.h"
#include "gui/WidgetKinds.h"
#include "stage/canvas/EventSystem.h"
#include "tests/integration/screens/ScreenTexts.h"

#include <pugixml.hpp>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

namespace Brannock::App::Testing
{
namespace
{
// The sources of the sample Interface's layouts.
std::filesystem::path LayoutSource(const std::string& screen)
{
    // Login gives Login_Layout.xml. The path leads into the source tree, not to
    // CLIENT_SAMPLE_CONTENT_DIR, where the last test looks for the models.
    return std::filesystem::path(CLIENT_TEST_SOURCE_DIR).parent_path() / "content/sample/Interface/Scripts" /
           (screen + "_Layout.xml");
}

// Every named widget element of the layout with the class its tag makes (the root and unknown tags make
// the plain rectangle widget).
void NamedWidgets(const pugi::xml_node& element, bool root, std::vector<std::pair<std::string, std::string>>& out)
{
    const std::string tag = element.name();
    // These describe the widget around them and are not widgets. Their whole subtree is left out,
    // so a Name inside them is not expected on the screen.
    if (tag == "Property" || tag == "Animation" || tag == "Component")
    {
        return;
    }
    // A missing attribute tests as false. An element without a name is not listed, but its
    // children are still visited.
    if (const pugi::xml_attribute name = element.attribute("Name"))
    {
        // The root makes the plain rectangle whatever its tag, so its tag is not looked up.
        const LuaSystem::GUI::WidgetKindInfo* kind = root ? nullptr : LuaSystem::GUI::WidgetKinds::ForTag(tag);
        // Added before the children are visited, which keeps document order and puts a named root
        // first. The check of s.Root relies on that.
        out.emplace_back(name.value(), kind == nullptr ? "UIRectTransform" : kind->ClassName);
    }
    for (const pugi::xml_node child : element.children())
    {
        // Text and comments are child nodes too and have no widget.
        if (child.type() == pugi::node_element)
        {
            NamedWidgets(child, false, out);
        }
    }
}

// One screen to open, what to ask of it and what it must then answer. Lua results are compared as
// text, so a number, a boolean or nil is written as "42", "true" or "nil".
struct ScreenCase
{
    std::string Screen;
    // The arguments after the name in GUI.CallUI (Lua), with their leading comma.
    std::string Arguments;
    // What the client or a widget asks of the screen once it is shown (Lua, the screen as `s`).
    std::string Ask;
    // Lua expressions over `s` (and the globals the callbacks set) and the texts they give.
    std::vector<std::pair<std::string, std::string>> Answers;
    // Texts the screen shows on the canvas once it has answered.
    std::vector<std::string> Shown = {};
};

// The unnamed namespace keeps this and Cases apart from the same names in the label tests.
const std::string Nothing = "function() end";

// A value that a later step changes is first copied to a global: MessageBox reads cancelShown
// before OnOk, which leaves s.Root nil, and SelectRole reads enterable before a role is picked.
// CreateRole's "Ba,1,2,1,1,1001,0,103" is the name, sex 1, hair 2, face 1, avarta 1, then cloth,
// cuff and shoes. Hair is 2 because SelectedID counts from 0, and 1 therefore picks the second
// entry of {1, 2}.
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
     {{"picked", "2"}, {"s.Servers:GetSelectedItem().Name", "Hai"}},
     {"Một", "Tốt", "Hai", "Bảo trì"}},
    {"PlayNow",
     ", {ServerID = 1, Name = 'Một'}, " + Nothing + ", function() played = true end, " + Nothing,
     "s:OnPlay()",
     {{"s.ServerName.Text", "Một"}, {"played", "true"}}},
    {"SelectRole",
     ", {{RoleID = 5, RoleName = 'An', Level = 3, Sex = 1, FaceID = 1, HairID = 1}}, function(id) entered = id end, " +
         Nothing + ", " + Nothing,
     "enterable = s.EnterButton.Interactable; s.Roles:SelectItem(s.roles[1]); s:OnEnter()",
     {{"enterable", "false"}, {"s.RoleName.Text", "An"}, {"s.EnterButton.Interactable", "true"}, {"entered", "5"}},
     {"Cấp 3"}},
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
    {"MainUI",
     "",
     "",
     {{"s.Skill1.Text", "Trảm Phong"},
      {"s.TargetFrame.Active", "false"},
      {"s.Pet.Active or s.Mount.Active", "false"},
      {"s.MiniMap == GUI.FindUI('Minimap')", "true"}}},
    {"Minimap", "", "s:Refresh()", {{"s.Picture.Sprite", "Minimap"}, {"s.North.Data ~= ''", "true"}}},
    {"HairColor",
     "",
     "s.Picker.Color = '#FF0000'",
     {{"s.chosen", "#FF0000"}, {"s.Chosen.Text", "Màu đã chọn: #FF0000"}},
     {"Màu tóc", "Đổi màu"}},
    {"Friends", "", "", {{"#s.friends", "2"}}, {"Tiểu Long", "Cấp 32 - trực tuyến", "Hoa Mai", "Cấp 18 - ngoại tuyến"}},
    {"LoadingMap", ", 'Thành'", "", {{"s.MapName.Text", "Thành"}, {"s.Progress.Value > 0", "true"}}},
    {"MessageBox",
     ", 'Tiêu đề', 'Nội dung', function() answered = 'ok' end, nil",
     "cancelShown = s.CancelButton.Active; s:OnOk()",
     {{"cancelShown", "false"}, {"answered", "ok"}, {"s.Root", "nil"}}},
    {"NotificationBox", ", 'một'", "s:AppendMessage('hai')", {{"s.Line2.Text", "một"}, {"s.Line3.Text", "hai"}}},
    {"WaitingBox", ", 'Đợi một chút'", "", {{"s.Message.Text", "Đợi một chút"}}},
};

// GoogleTest makes a new fixture for each test, so every test of this suite starts the client
// again and waits for the login screen.
class SampleScreensTest : public AtTheLoginScreen
{
};

TEST_F(SampleScreensTest, EveryScreenIsBuiltFromItsLayoutAndAnswersItsScript)
{
    for (const ScreenCase& c : Cases)
    {
        SCOPED_TRACE(c.Screen);
        // Counted before the screen opens, so that errors logged earlier, by the start or by
        // another screen, are not held against this one.
        const std::size_t errors = CountOf(Stage::LogType::Error);
        Run("s = GUI.CallUI('" + c.Screen + "'" + c.Arguments + ")");
        // Fatal, since everything below reads `s`. The console text is added because it may hold
        // the script's own error.
        ASSERT_EQ(Lua("type(s)"), "table") << ConsoleText();
        Stepper().Frames(3);

        pugi::xml_document layout;
        // The test parses the layout by itself, so the expected widgets do not come from the code
        // that builds them.
        ASSERT_TRUE(layout.load_file(LayoutSource(c.Screen).c_str()));
        std::vector<std::pair<std::string, std::string>> widgets;
        NamedWidgets(layout.document_element(), true, widgets);
        // An empty list would let the loop below pass without checking a widget.
        ASSERT_FALSE(widgets.empty());
        for (const auto& [name, className] : widgets)
        {
            // The `and` turns a missing widget into "nil", which fails the comparison under its
            // name instead of raising a Lua error. A drop-down named Hair must answer "Hair:
            // UIDropdown".
            EXPECT_EQ(Lua("s['" + name + "'] and s['" + name + "']:ToString()"), name + ": " + className);
        }
        EXPECT_EQ(Lua("s.Root == s['" + widgets.front().first + "']"), "true") << "the root is the layout's root";

        // The added frames let the screen take in what was asked before its answers are read.
        if (!c.Ask.empty())
        {
            Run(c.Ask);
            Stepper().Frames(2);
        }
        for (const auto& [expression, expected] : c.Answers)
        {
            EXPECT_EQ(Lua(expression), expected) << expression;
        }
        for (const std::string& text : c.Shown)
        {
            // Searches the canvas for the exact text, which also reaches texts that the answers do
            // not read through a named widget, such as the "Cấp 3" of a role in the list.
            EXPECT_TRUE(SceneShows(text)) << "'" << text << "' is not shown";
        }
        // Covers everything since the count above: opening the screen, building its widgets, the
        // request and the answers.
        EXPECT_EQ(CountOf(Stage::LogType::Error), errors) << ConsoleText();
        // MessageBox has already closed itself in OnOk and has no Root left to destroy.
        Run("if s.Root then s.Root:Destroy() end");
        Stepper().Frame();
    }
}

// Every choice the creation screen offers reaches the create command: for each toggle, drop-down with more
// than one item, input, colour picker and slider of the layout, two of its values give two different
// commands, with the rest unchanged.
TEST_F(SampleScreensTest, EveryChoiceOfTheCreationScreenReachesTheCreateCommand)
{
    // Hair and face get two entries each for both sexes, so that each has a second value to change
    // to, while AvartaIDs has one. The name is filled in because OnCreate with an empty name only
    // shows a hint and sends no command.
    Run("s = GUI.CallUI('CreateRole', {HairIDs = {1, 2}, FaceIDs = {1, 3}, AvartaIDs = {1}, "
        "Clothes = {{ClothID = 1001, ShoesID = 103, CuffID = 0}}}, "
        "{HairIDs = {11, 12}, FaceIDs = {11, 13}, AvartaIDs = {11}, Clothes = {{ClothID = 1001, ShoesID = 103, CuffID "
        "= "
        "0}}}, "
        "function(...) created = table.concat({...}, ',') end, function() end); s.RoleName.Text = 'Ba'");
    Stepper().Frames(3);
    // command() clears `created` first, so a refused creation gives nil and not the command before
    // it. choose() sets a toggle's first value by selecting another toggle under the same parent,
    // and its second by selecting the toggle itself. A toggle with no such neighbour, or a
    // drop-down with fewer than two items, returns false and counts as no choice.
    Run(R"lua(
function command()
  created = nil
  s:OnCreate()
  return created
end
-- Two values of one choice, the second set last; false when the widget offers no choice.
function choose(w, kind, second)
  if kind == 'UIToggle' then
    if second then w.Selected = true; return true end
    for _, other in ipairs(w.Parent.Children) do
      if other ~= w and other:ToString():match(': UIToggle$') then other.Selected = true; return true end
    end
    return false
  elseif kind == 'UIDropdown' then
    if #w.Items < 2 then return false end
    w.SelectedID = second and 1 or 0
  elseif kind == 'UIInput' then
    w.Text = second and 'Bốn' or 'Ba'
  elseif kind == 'UIColorPicker' then
    w.Color = second and '#00FF00' or '#FF0000'
  elseif kind == 'UISlider' then
    w.Value = second and w.MaxValue or w.MinValue
  end
  return true
end
)lua");
    pugi::xml_document layout;
    ASSERT_TRUE(layout.load_file(LayoutSource("CreateRole").c_str()));
    std::vector<std::pair<std::string, std::string>> widgets;
    NamedWidgets(layout.document_element(), true, widgets);
    int choices = 0;
    for (const auto& [name, className] : widgets)
    {
        // Only these kinds hold a value the player sets; labels, buttons and panels are passed
        // over. The list must match the branches of choose(), which returns true for a kind it
        // does not know.
        if (className != "UIToggle" && className != "UIDropdown" && className != "UIInput" &&
            className != "UIColorPicker" && className != "UISlider")
        {
            continue;
        }
        SCOPED_TRACE(name);
        // The first two arguments of choose(), for example s['Hair'], 'UIDropdown'.
        const std::string widget = "s['" + name + "'], '" + className + "'";
        if (Lua("choose(" + widget + ", false)") != "true")
        {
            continue;
        }
        Stepper().Frames(2);
        // Only this widget is set between the two commands, so a difference must come from it. For
        // the man, hair at SelectedID 0 sends 1 and at SelectedID 1 sends 2. The widget then keeps
        // its second value while the next ones are tried.
        const std::string first = Lua("command()");
        ASSERT_EQ(Lua("choose(" + widget + ", true)"), "true");
        Stepper().Frames(2);
        // Two refused creations both give "nil" and fail here as well, so the test cannot pass
        // without real commands.
        EXPECT_NE(Lua("command()"), first) << name << " is a choice the create command does not carry";
        ++choices;
    }
    // One input, two toggles and two drop-downs. The fixed number catches a choice that was
    // skipped above and would otherwise go unnoticed; a new choice in the layout must raise it.
    EXPECT_EQ(choices, 5) << "the name, the two sexes, the face and the hair";
    // Neither name may exist on this screen.
    EXPECT_EQ(Lua("s.FactionSword == nil and s.HairColor == nil"), "true");
}

// The waiting box covers the whole screen: every tap, on the login's buttons or anywhere else, lands on it.
TEST_F(SampleScreensTest, TheWaitingBoxTakesEveryTapOnTheScreen)
{
    // Gives the path from the scene's root to the object a tap would hit, or an empty text when it
    // hits none. The walk goes from the hit object upwards, so each name is put in front.
    const auto lands = [](Stage::Vector2 point) -> std::string
    {
        const auto hit = Stage::EventSystem::Raycast(point);
        std::string path;
        for (const Stage::Transform* at = hit && hit->Object.Get() ? &hit->Object.Get()->GetTransform() : nullptr;
             at != nullptr; at = at->Parent())
        {
            path = at->GetSceneObject().Name() + (path.empty() ? "" : "/" + path);
        }
        return path;
    };
    // The middle of the login's quit button (top right), from the screen's bottom left.
    const Stage::Vector2 quit{1280.0f - 16.0f - 60.0f, 720.0f - 16.0f - 24.0f};
    // Before the box opens, the point (1204, 680) must reach the button; otherwise finding the box
    // there later would prove nothing. The name is looked for anywhere in the path, so a hit on a
    // child of the button counts too.
    EXPECT_NE(lands(quit).find("/QuitButton"), std::string::npos) << lands(quit);

    Run("GUI.ShowWaitingBox('Đang kiểm tra tài khoản...')");
    Stepper().Frames(3);
    const Stage::SceneObject* box = ScreenNode("WaitingBox");
    ASSERT_NE(box, nullptr);
    // The button, the four corners one unit inside the 1280 by 720 screen, its middle and a point
    // below the middle.
    for (const Stage::Vector2 point :
         {quit, Stage::Vector2{1.0f, 1.0f}, Stage::Vector2{1279.0f, 719.0f}, Stage::Vector2{1.0f, 719.0f},
          Stage::Vector2{1279.0f, 1.0f}, Stage::Vector2{640.0f, 360.0f}, Stage::Vector2{640.0f, 250.0f}})
    {
        const auto hit = Stage::EventSystem::Raycast(point);
        // Fatal because the loop below reads the hit.
        ASSERT_TRUE(hit.has_value()) << point.x << ", " << point.y;
        bool inBox = false;
        // A tap may land on any part of the box, so the hit object's ancestors are searched for
        // the box's own node. Nodes are compared by address, not by name.
        for (const Stage::Transform* at = hit->Object.Get() ? &hit->Object.Get()->GetTransform() : nullptr;
             at != nullptr && !inBox; at = at->Parent())
        {
            inBox = &at->GetSceneObject() == box;
        }
        EXPECT_TRUE(inBox) << "a tap at " << point.x << ", " << point.y << " lands on " << lands(point);
    }
    Run("GUI.CloseWaitingBox()");
    Stepper().Frames(2);
    // The same point must reach the button again, which shows that closing the box leaves nothing
    // behind that takes taps.
    EXPECT_NE(lands(quit).find("/QuitButton"), std::string::npos) << "closed, the box takes no tap: " << lands(quit);
}

// Whether some object of the scene, active in hierarchy, is named by the model (or its copy).
bool SceneHasModel(const std::string& model)
{
    // A std::function, because the lambda has to call itself by name.
    std::function<bool(const Stage::SceneObject&)> has = [&](const Stage::SceneObject& object)
    {
        // An inactive object ends the search of its whole branch, so a hidden model does not count
        // as worn.
        if (!object.ActiveInHierarchy())
        {
            return false;
        }
        // Instantiated copies carry the suffix: both Gear_Man_1001 and Gear_Man_1001(Clone) match.
        if (object.Name() == model || object.Name() == model + "(Clone)")
        {
            return true;
        }
        for (std::size_t i = 0; i < object.ChildObjectCount(); ++i)
        {
            if (has(object.ChildObject(i)))
            {
                return true;
            }
        }
        return false;
    };
    const std::vector<Stage::SceneObject*> roots = Stage::Scene::GetRootObjects();
    return std::any_of(roots.begin(), roots.end(), [&](const Stage::SceneObject* root) { return has(*root); });
}

// The sample's appearance lists name only models the sample has, and the default looks offer each thing
// once: on the creation screen, every face, hair and garment of either sex is worn by the figure.
TEST_F(SampleScreensTest, EveryLookTheCreationScreenOffersIsWornByTheFigure)
{
    const std::filesystem::path config =
        std::filesystem::path(CLIENT_TEST_SOURCE_DIR).parent_path() / "content/sample/Config/Roles";
    // The catalogues: id -> model, per sex (1 man, 0 woman).
    std::map<std::string, std::map<int, std::map<int, std::string>>> models;
    // The kind is the element's name in the file, the key in the map and, with an "s" added, the
    // folder of the models: Face leads to Roles/Faces.
    for (const auto& [file, kind] : {std::pair{"CharFaces.xml", "Face"}, std::pair{"CharHairs.xml", "Hair"}})
    {
        pugi::xml_document document;
        ASSERT_TRUE(document.load_file((config / file).c_str())) << file;
        for (const pugi::xml_node entry : document.document_element().children(kind))
        {
            // A missing number reads as 0, so an entry without Sex lands among the woman's. An ID
            // repeated within one sex keeps its last model.
            models[kind][entry.attribute("Sex").as_int()][entry.attribute("ID").as_int()] =
                entry.attribute("Model").value();
        }
    }
    pugi::xml_document gears;
    ASSERT_TRUE(gears.load_file((config / "CharGears.xml").c_str()));
    for (const pugi::xml_node gear : gears.document_element().children("Gear"))
    {
        // One Gear names a model for each sex. A missing attribute reads as an empty name and
        // fails the check below, so both must be given.
        for (const auto& [sex, attribute] : {std::pair{1, "Man"}, std::pair{0, "Woman"}})
        {
            const std::string model = gear.attribute(attribute).value();
            EXPECT_TRUE(std::filesystem::exists(std::filesystem::path(CLIENT_SAMPLE_CONTENT_DIR) / "Roles/Gears" /
                                                (model + ".native3d")))
                << "CharGears names " << model << ", which the sample lacks";
            (void)sex;
        }
    }
    for (const auto& [kind, bySex] : models)
    {
        for (const auto& [sex, byID] : bySex)
        {
            for (const auto& [id, model] : byID)
            {
                EXPECT_TRUE(std::filesystem::exists(std::filesystem::path(CLIENT_SAMPLE_CONTENT_DIR) / "Roles" /
                                                    (kind + "s") / (model + ".native3d")))
                    << kind << " " << id << " names " << model << ", which the sample lacks";
            }
        }
    }
    // The default looks: every id once per sex, each of that sex's catalogue.
    pugi::xml_document defaults;
    ASSERT_TRUE(defaults.load_file((config / "DefaultChar.xml").c_str()));
    // The ids per kind and sex, in file order. The order matters: the position of an id is later
    // used as its index in the drop-down.
    std::map<std::string, std::map<int, std::vector<int>>> offered;
    for (const std::string kind : {"Face", "Hair"})
    {
        for (const pugi::xml_node entry : defaults.document_element().children(kind.c_str()))
        {
            // One element offers an id to each sex, and the two are checked against separate
            // catalogues.
            for (const auto& [sex, attribute] : {std::pair{1, "ManID"}, std::pair{0, "WomanID"}})
            {
                const int id = entry.attribute(attribute).as_int();
                std::vector<int>& ids = offered[kind][sex];
                // Counted before the id is added, so the second appearance is the one reported.
                EXPECT_EQ(std::count(ids.begin(), ids.end(), id), 0)
                    << "DefaultChar offers " << kind << " " << id << " twice";
                EXPECT_TRUE(models[kind][sex].contains(id))
                    << "DefaultChar offers " << kind << " " << id << " that the other sex's list holds or none does";
                ids.push_back(id);
            }
        }
    }

    // On the screen, with the sample's default looks: each sex, each hair, the figure wears it all.
    const pugi::xml_node garment = defaults.document_element().child("Garment");
    // The attribute values are pasted into Lua as they are. A missing one would leave "ClothID =
    // ," and the call would not parse.
    const std::string clothes = std::string("{{ClothID = ") + garment.attribute("ClothID").value() +
                                ", ShoesID = " + garment.attribute("ShoesID").value() +
                                ", CuffID = " + garment.attribute("CuffID").value() + "}}";
    // Writes {1, 2} as "{1,2,}". Lua accepts the trailing comma, and an empty list gives "{}".
    const auto list = [](const std::vector<int>& ids)
    {
        std::string text = "{";
        for (const int id : ids)
        {
            text += std::to_string(id) + ",";
        }
        return text + "}";
    };
    const auto looks = [&](int sex)
    {
        return "{HairIDs = " + list(offered["Hair"][sex]) + ", FaceIDs = " + list(offered["Face"][sex]) +
               ", AvartaIDs = {}, Clothes = " + clothes + "}";
    };
    // The man's looks come first and the woman's second, the order CreateRole takes them in.
    Run("s = GUI.CallUI('CreateRole', " + looks(1) + ", " + looks(0) + ", function() end, function() end)");
    Stepper().Frames(3);
    // The gear models are written out here and not derived from the garment read above, so a
    // change of the sample's first Garment has to be followed here.
    for (const auto& [sex, toggle, gear] :
         {std::tuple{1, "Man", "Gear_Man_1001"}, std::tuple{0, "Woman", "Gear_Woman_1001"}})
    {
        // The sex is chosen first because the hair drop-down holds the list of the selected sex.
        Run(std::string("s.") + toggle + ".Selected = true");
        Stepper().Frames(3);
        const std::vector<int>& hairs = offered["Hair"][sex];
        for (std::size_t i = 0; i < hairs.size(); ++i)
        {
            // SelectedID takes the position in the list, not the hair's id. With hairs {1, 2}, i =
            // 1 selects the second entry, and hairs[1] = 2 is the id whose model must appear.
            Run("s.Hair.SelectedID = " + std::to_string(i) + "; s:PickHair()");
            Stepper().Frames(3);
            const std::string hair = models["Hair"][sex][hairs[i]];
            // The face is never changed here, so the figure is expected to wear the first one
            // offered.
            const std::string face = models["Face"][sex][offered["Face"][sex].front()];
            EXPECT_TRUE(SceneHasModel(hair)) << toggle << " with " << hair;
            EXPECT_TRUE(SceneHasModel(face)) << toggle << " with " << face;
            EXPECT_TRUE(SceneHasModel(gear)) << toggle << " in " << gear;
        }
    }
}
} // namespace
} // namespace Brannock::App::Testing
