/*
 * Tests the drop-down through its Lua properties and its native parts. A selection given in the
 * layout waits for the first frame, which applies it and calls the handler; later selections
 * report at once. Turning the caption toggle on opens the list, and choosing another row or
 * pressing outside closes it and turns the toggle off again. The list hangs under a separate top
 * root supplied by the canvas manager, not under the widget, so its place and its lifetime are
 * tested on their own. Several tests open a drop-down once per case and destroy it before the
 * next.
 */
#include "data/session/CanvasManager.h"
#include "gui/native/UIColorPicker.h"
#include "gui/native/UIDropdownEx.h"
#include "gui/native/UISpriteImage.h"
#include "gui/tests/widgets/WidgetFixture.h"
#include "gui/widgets/UIColorPicker.h"
#include "gui/widgets/UIDropdown.h"
#include "gui/widgets/UISlider.h"
#include "gui/widgets/WidgetSettings.h"
#include "stage/canvas/RectTransform.h"
#include "stage/canvas/RichText.h"
#include "stage/canvas/ScrollRect.h"
#include "stage/canvas/Slider.h"
#include "stage/canvas/Toggle.h"
#include "testsupport/stage/FakeFields.h"

#include <functional>

namespace Brannock::LuaSystem::Testing
{
namespace
{
using Engine::Utilities::Native::UI::UIDropdownEx;
using Engine::Utilities::Native::UI::Dropdown::UIDropdownEx_Item;

// The tag goes through tostring because it may be text or a number; choosing the third row of
// a;b;c is recorded as pick:2:c.
const char* const Handlers = "function S:Pick(w, index, tag) record('pick:' .. index .. ':' .. tostring(tag)) end\n";

class DropdownTests : public WidgetFixture
{
protected:
    // The base set-up has to run first, since m_TopRoot is dereferenced here. The manager receives
    // that root as a deserialized field, and it must be in place before a test opens a drop-down,
    // whose list is expected under it.
    void SetUp() override
    {
        WidgetFixture::SetUp();
        Stage::SceneObject& holder = Stage::Scene::CreateObject("Canvas Manager");
        Stage::Testing::FakeFields fields;
        fields.Objects.emplace("alwaysOnTopUIRoot", Stage::Ref<Stage::SceneObject>::From(*m_TopRoot));
        holder.AddComponent<Engine::Managers::CanvasManager>().Deserialize(fields);
    }
    // A screen with the drop-down D (200 x 60 at the screen centre) and its properties.
    std::string OpenDropdown(const std::string& properties)
    {
        m_Self = Open("S", Handlers,
                      "<UI><Dropdown Name='D'><Property Name='Size' Value='200,60'/>"
                      "<Property Name='SelectHandler' Value='Pick'/>" +
                          properties + "</Dropdown></UI>");
        return m_Self;
    }
    // The helpers from here on dereference without a check, so they need a screen from
    // OpenDropdown whose widget has not been destroyed.
    GUI::UIDropdown& Widget() { return *As<GUI::UIDropdown>(m_Self + ".D"); }
    UIDropdownEx& Native() { return *Widget().NativeDropdown(); }
    Stage::RectTransform& List() { return static_cast<Stage::RectTransform&>(Native().UIList()->GetTransform()); }
    std::string Calls() { return Text("table.concat(calls, ',')"); }
    // The item rows in list order (the template left out).
    std::vector<UIDropdownEx_Item*> ItemRows()
    {
        std::vector<UIDropdownEx_Item*> rows;
        for (UIDropdownEx_Item* row : Native().AllItemRows())
        {
            // The template is itself among the rows the widget returns. Without it, positions in
            // this list agree with SelectedID, so ItemRows()[1] is the row with index 1.
            if (row != Native().UIItem_Template.Get())
            {
                rows.push_back(row);
            }
        }
        return rows;
    }
    // Opens the list the way the widget does it, by its caption toggle, then lets one frame pass
    // before a test measures or presses anything.
    void OpenList()
    {
        Native().UICaption_Text->SetActive(true);
        Stepper().Frame();
    }
    std::string m_Self;
};

TEST_F(DropdownTests, ALayoutSelectionIsAppliedAndReportedOnTheFirstFrame)
{
    OpenDropdown("<Property Name='Items' Value='a;b;c'/><Property Name='SelectedID' Value='2'/>");
    // Until the first frame the selection reads -1 and nothing is reported, although the layout
    // has already named row 2.
    EXPECT_EQ(Number(m_Self + ".D.SelectedID"), -1);
    EXPECT_EQ(Calls(), "");
    Stepper().Frame();
    EXPECT_EQ(Calls(), "pick:2:c");
    EXPECT_EQ(Number(m_Self + ".D.SelectedID"), 2);
    EXPECT_EQ(Text(m_Self + ".D.SelectedItem"), "c");
    EXPECT_EQ(Native().UICaption_Text->UIText_Label->Text(), "c");
    const auto rows = ItemRows();
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_FALSE(rows[0]->Active());
    EXPECT_TRUE(rows[2]->Active());
    EXPECT_EQ(Text("table.concat(" + m_Self + ".D.Items, ',')"), "a,b,c");
    EXPECT_FALSE(Native().IsListShown());
    // The waiting selection is used up by the first frame; further frames must not report it
    // again.
    Stepper().Frames(3);
    EXPECT_EQ(Calls(), "pick:2:c");
}

TEST_F(DropdownTests, ChoosingARowReportsItsIndexAmongTheItemRows)
{
    OpenDropdown("");
    Stepper().Frame();
    // The last two arguments are the shown text and the tag. The headers stand at places 0 and 2
    // of the list, but the index counts only item rows, so y is 1 and not 3.
    Run(m_Self + ".D:AddHeader('h1'); " + m_Self + ".D:AddItem('', '', '', 'x', 'X'); " + m_Self +
        ".D:AddHeader('h2'); " + m_Self + ".D:AddItem('', '', '', 'y', 42)");
    OpenList();
    ASSERT_TRUE(Native().IsListShown());
    ItemRows()[1]->SetActive(true); // as a press on the row does
    EXPECT_EQ(Calls(), "pick:1:42");
    EXPECT_FALSE(Native().IsListShown());
    EXPECT_FALSE(Native().UICaption_Text->Active());
    // The caption takes the row's text, y, while the handler received its tag, 42.
    EXPECT_EQ(Native().UICaption_Text->UIText_Label->Text(), "y");
    // Pressing the marked row again changes nothing and leaves the list open.
    OpenList();
    ItemRows()[1]->SetActive(true);
    EXPECT_EQ(Calls(), "pick:1:42");
    EXPECT_TRUE(Native().IsListShown());
    // Selecting by tag takes the first row with that tag.
    Run(m_Self + ".D.SelectedItem = 'X'");
    // The text of the first item is a small x and its tag a capital X, so index 0 comes from
    // comparing tags.
    EXPECT_EQ(Number(m_Self + ".D.SelectedID"), 0);
}

TEST_F(DropdownTests, TheOpenListIsAsHighAsItsRowsUpToOneLessThanTheListSize)
{
    struct Case
    {
        std::string Properties;
        float Width, Height;
    };
    // Five rows of 50 need 250, more than the limit of 200 - 1 = 199, so 199 is used. Two rows of
    // 40 need 80 and fit. With a list size of 0 the limit would be -1, which is held at 0.
    const Case cases[] = {
        {"<Property Name='ListSize' Value='300,200'/><Property Name='ItemHeight' Value='50'/>"
         "<Property Name='Items' Value='1;2;3;4;5'/>",
         300, 199},
        {"<Property Name='ListSize' Value='300,200'/><Property Name='ItemHeight' Value='40'/>"
         "<Property Name='Items' Value='1;2'/>",
         300, 80},
        {"<Property Name='Items' Value='1;2'/>", 0, 0}, // no list size: nothing shows, never a negative size
    };
    for (const Case& each : cases)
    {
        OpenDropdown(each.Properties);
        Stepper().Frame();
        OpenList();
        EXPECT_EQ(List().SizeDelta().x, each.Width) << each.Properties;
        EXPECT_EQ(List().SizeDelta().y, each.Height) << each.Properties;
        // The list is not part of the screen's own tree, so the widget is destroyed and a frame
        // passes before the next case opens another.
        Run(m_Self + ".D:Destroy()");
        Stepper().Frame();
    }
}

TEST_F(DropdownTests, TheListOpensBelowTheCaptionOrAboveItWithDropup)
{
    for (const bool dropup : {false, true})
    {
        OpenDropdown(std::string("<Property Name='ListSize' Value='300,200'/><Property Name='Items' Value='a'/>") +
                     "<Property Name='Dropup' Value='" + (dropup ? "true" : "false") + "'/>");
        Stepper().Frame();
        OpenList();
        const auto caption =
            static_cast<Stage::RectTransform&>(Native().UICaption_Text->GetTransform()).GetWorldCorners();
        const auto list = List().GetWorldCorners();
        // Corners: 0 bottom left, 1 top left.
        const Stage::Vector3 listCorner = dropup ? list[0] : list[1];
        const Stage::Vector3 captionCorner = dropup ? caption[1] : caption[0];
        EXPECT_NEAR(listCorner.x, captionCorner.x, 0.01f) << dropup;
        EXPECT_NEAR(listCorner.y, captionCorner.y, 0.01f) << dropup;
        Run(m_Self + ".D:Destroy()");
        Stepper().Frame();
    }
}

TEST_F(DropdownTests, APressOutsideTheOpenListClosesItAndTurnsTheCaptionOff)
{
    OpenDropdown("<Property Name='ListSize' Value='300,200'/><Property Name='Items' Value='a;b'/>");
    Stepper().Frame();
    OpenList();
    // A point away from both the 200 x 60 caption at the centre and the list beside it. The time
    // that follows lets the press and the closing run their course.
    Tap(Stage::Vector2(1200, 700));
    Stepper().For(0.2);
    EXPECT_FALSE(Native().IsListShown());
    EXPECT_FALSE(Native().UICaption_Text->Active());
    // With no SelectedID in the layout, the first frame selects row 0. That is the one report
    // here; closing the list by a press outside adds none.
    EXPECT_EQ(Calls(), "pick:0:a");
}

TEST_F(DropdownTests, ColourSettingsReadBackAsTheyApply)
{
    OpenDropdown("<Property Name='SelectionBackground' Value='#FF0000'/><Property Name='ListColor' Value='#FF0000'/>"
                 "<Property Name='ListSelectedTextColor' Value='#00FF00'/><Property Name='ListTextColor' "
                 "Value='#0000FF'/><Property Name='Items' Value='a'/>");
    const auto* background = Native().UIItem_Template->UIImage_Background.Get();
    EXPECT_EQ(background->Color().r, 1.0f);
    // The written colour has no alpha, yet the background is applied at half opacity so that it
    // tints the row. The rows made from the template must have the same opacity.
    EXPECT_EQ(background->Color().a, 0.5f);
    EXPECT_EQ(ItemRows()[0]->UIImage_Background->Color().a, 0.5f);
    // ListColor reads back without the leading # that the two text colours keep. Scripts can see
    // this difference, so it is pinned here.
    EXPECT_EQ(Text(m_Self + ".D.ListColor"), "FF0000");
    Run(m_Self + ".D.ListColor = 'not a colour'");
    EXPECT_EQ(Text(m_Self + ".D.ListColor"), "FF0000");
    EXPECT_EQ(Text(m_Self + ".D.ListTextColor"), "#0000FF");
    EXPECT_EQ(Text(m_Self + ".D.ListSelectedTextColor"), "#00FF00"); // the marked rows' colour
    Stepper().Frame();
    OpenList();
    // Row 0 was selected by the first frame, so it shows the marked colour, green, and not the
    // blue of ordinary rows.
    EXPECT_EQ(GUI::WidgetSettings::ColorText(ItemRows()[0]->UIText_Label->Color()), "#00FF00");
}

TEST_F(DropdownTests, ACloneHasTextRowsAndReportsItsSelectionOnItsFirstFrame)
{
    OpenDropdown("<Property Name='ListSize' Value='300,200'/>");
    Stepper().Frame();
    Run(m_Self + ".D:AddItem('login', 'Login', 'Logo', 'one', 'first'); " + m_Self +
        ".D:AddItem('login', 'Login', 'Logo', 'two', 'second'); " + m_Self + ".D.SelectedID = 1");
    // The first frame has passed, so this selection is reported straight away and does not wait
    // for another.
    EXPECT_EQ(Calls(), "pick:1:second");
    Run("copy = " + m_Self + ".D:Clone()");
    auto* copy = As<GUI::UIDropdown>("copy");
    Stepper().Frame();
    // The second, equal entry is the clone's own: it treats the copied selection like one from a
    // layout and reports it on its first frame.
    EXPECT_EQ(Calls(), "pick:1:second,pick:1:second");
    EXPECT_EQ(Text("table.concat(copy.Items, ',')"), "first,second");
    // The source row shows the text two and has the tag second. The clone's rows are made from the
    // Items list, which holds the tags, so its caption reads second.
    EXPECT_EQ(copy->NativeDropdown()->UICaption_Text->UIText_Label->Text(), "second");
    EXPECT_EQ(copy->NativeDropdown()->UICaption_Text->UIImage_Icon->SpriteName(), ""); // text rows only
    EXPECT_EQ(Number("copy.ListSize.X"), 300);
}

TEST_F(DropdownTests, ACloneShowsItsMarkedRowAsItsSourceDoes)
{
    struct Case
    {
        const char* Properties;
        // Expected text colour of row 0, which the first frame marks because no SelectedID is
        // given.
        const char* Marked;
    };
    const Case cases[] = {
        // Never set: the marked row keeps its own colour, in the source and in the clone.
        {"<Property Name='ListTextColor' Value='#FFFFFF'/>", "#FFFFFF"},
        {"<Property Name='ListTextColor' Value='#FFFFFF'/><Property Name='ListSelectedTextColor' Value='#FF0000'/>",
         "#FF0000"},
    };
    for (const Case& each : cases)
    {
        OpenDropdown(std::string(each.Properties) +
                     "<Property Name='ListSize' Value='300,200'/><Property Name='Items' Value='a;b'/>");
        Stepper().Frame();
        // The clone is put under the source's parent so that it is part of the screen, where it
        // can run its first frame and open its list.
        Run("copy = " + m_Self + ".D:Clone(); copy.Parent = " + m_Self + ".D.Parent");
        OpenList();
        EXPECT_EQ(GUI::WidgetSettings::ColorText(ItemRows()[0]->UIText_Label->Color()), each.Marked) << each.Properties;
        auto* copy = As<GUI::UIDropdown>("copy");
        ASSERT_NE(copy, nullptr);
        copy->NativeDropdown()->UICaption_Text->SetActive(true);
        Stepper().Frame();
        std::vector<UIDropdownEx_Item*> rows = copy->NativeDropdown()->AllItemRows();
        // AllItemRows includes the clone's own template, which has to go before the rows are
        // counted.
        std::erase(rows, copy->NativeDropdown()->UIItem_Template.Get());
        ASSERT_EQ(rows.size(), 2u);
        EXPECT_EQ(GUI::WidgetSettings::ColorText(rows[0]->UIText_Label->Color()), each.Marked) << each.Properties;
        Run("copy:Destroy(); " + m_Self + ".D:Destroy()");
    }
}

// The text properties whose nil is a value of their own: the slider's sprites hide their image and
// keep the name; the handlers become unnamed and call nothing.
TEST_F(DropdownTests, NilWritesToTheTextPropertiesThatTakeIt)
{
    m_Self = Open("S", Handlers,
                  "<UI><Dropdown Name='D'><Property Name='SelectHandler' Value='Pick'/>"
                  "<Property Name='ListSize' Value='300,200'/><Property Name='Items' Value='a;b'/></Dropdown>"
                  "<ColorPicker Name='P'><Property Name='SelectHandler' Value='Pick'/></ColorPicker>"
                  "<Slider Name='L'><Property Name='AssetBundle' Value='login'/><Property Name='Atlas' Value='Login'/>"
                  "<Property Name='FillSprite' Value='Logo'/><Property Name='HandleSprite' Value='Logo'/></Slider>"
                  "</UI>");
    Stepper().Frame();
    // The first frame has already reported the default selection of row 0. Emptying the record
    // lets the later check demand that nothing at all was called.
    Run("calls = {}");
    struct Case
    {
        const char* Property;
        const char* ReadBack; // the property's text after the write, "nil" for nil
        // Reads the opacity of the image the property controls; left empty for the handlers, which
        // have no image to hide.
        std::function<float()> Alpha;
    };
    auto* slider = As<GUI::UISlider>(m_Self + ".L");
    ASSERT_NE(slider, nullptr);
    const Case cases[] = {
        {"L.FillSprite", "Logo", [slider] { return slider->FillImage()->Alpha(); }},
        {"L.HandleSprite", "Logo", [slider] { return slider->HandleImage()->Alpha(); }},
        {"D.SelectHandler", "nil", nullptr},
        {"P.SelectHandler", "nil", nullptr},
    };
    for (const Case& each : cases)
    {
        const std::string property = m_Self + "." + each.Property;
        Run(property + " = nil");
        EXPECT_EQ(Text("tostring(" + property + ")"), each.ReadBack) << each.Property << ConsoleText();
        if (each.Alpha)
        {
            EXPECT_EQ(each.Alpha(), 0.0f) << each.Property << ": nil hides the image";
        }
    }
    // Both widgets now change their value, one from Lua and one natively, which would have reached
    // Pick before the nil writes.
    Run(m_Self + ".D.SelectedID = 1");
    As<GUI::UIColorPicker>(m_Self + ".P")->NativeColorPicker()->SetColor(Stage::Color(1, 0, 0, 1));
    EXPECT_EQ(Calls(), "") << "an unnamed handler is called for no selection";
    // A call to a missing handler could fail without leaving an entry in the record, so the error
    // log has to be empty as well.
    EXPECT_EQ(CountContaining(Stage::LogType::Error, ""), 0u) << ConsoleText();
}

TEST_F(DropdownTests, TheListGoesWithTheWidget)
{
    OpenDropdown("<Property Name='Items' Value='a'/>");
    Stepper().Frame();
    // This reference does not keep the object alive: it reads as null once the list is destroyed,
    // which is what the last check relies on.
    const Stage::Ref<Stage::SceneObject> list(&List().GetSceneObject());
    // Since the list is a child of the top root, destroying the widget's own tree would not take
    // it along; the widget has to remove it itself.
    EXPECT_TRUE(List().IsChildOf(m_TopRoot->GetTransform()));
    Run(m_Self + ".D:Destroy()");
    Stepper().Frame();
    EXPECT_EQ(list.Get(), nullptr);
}
} // namespace
} // namespace Brannock::LuaSystem::Testing
