/*
 * Checks toggles and sliders by tapping them or writing their properties from Lua, then comparing
 * the sounds and handler calls that were recorded, in order. Toggle tests share a layout builder
 * and a fixture that lets the toggles start, waits out their quiet time and empties the record, so
 * that a test sees only what it causes itself. The test of the quiet time skips that wait and
 * counts frames instead. The rest covers radio groups, label colours, and the range, sprites and
 * change handler of a slider.
 */
#include "gui/native/UISpriteImage.h"
#include "gui/native/UISpriteToggle.h"
#include "gui/tests/widgets/WidgetFixture.h"
#include "gui/widgets/UISlider.h"
#include "gui/widgets/UIToggle.h"
#include "stage/canvas/RichText.h"
#include "stage/canvas/Slider.h"
#include "stage/canvas/Toggle.h"

namespace Brannock::LuaSystem::Testing
{
namespace
{
// Methods of the screen's script, found by the names given in SelectHandler and
// ValueChangeHandler. Lua cannot join a boolean to a string, hence the tostring in Picked; a
// number needs none.
const char* const Handlers = R"(
function S:Picked(w) record(w.Name .. ':' .. tostring(w.Selected)) end
function S:Moved(w, value) record(w.Name .. '=' .. value) end
)";

// A toggle 100 x 50 at the x offset, with a background image child and a label.
std::string ToggleAt(const std::string& name, int x, const std::string& more = "")
{
    // `more` goes after the standard properties, so a property repeated there overrides the one
    // above: a NormalSprite of 'Off' wins over 'Logo'. Both sprites are the same unless a test
    // does this.
    return "<Toggle Name='" + name + "'><Property Name='Position' Value='" + std::to_string(x) +
           ",0'/><Property Name='Size' Value='100,50'/><Property Name='AssetBundle' Value='login'/>"
           "<Property Name='Atlas' Value='Login'/><Property Name='NormalSprite' Value='Logo'/>"
           "<Property Name='ActiveSprite' Value='Logo'/><Property Name='SelectHandler' Value='Picked'/>" +
           more + "<Image Name='Back'><Property Name='Size' Value='100,50'/></Image><Text Name='Label'/></Toggle>";
}

class ToggleSliderTests : public WidgetFixture
{
protected:
    void SetUp() override
    {
        WidgetFixture::SetUp();
        // Past the quiet start of every toggle unless a test says otherwise.
        m_Wait = 0.6;
    }
    // Opens the screen, lets its toggles start and their quiet time pass.
    std::string OpenToggles(const std::string& layout)
    {
        const std::string self = Open("S", Handlers, layout);
        // The frame lets the toggles start; the wait of 0.6 seconds then outlasts their 500 ms
        // without sound. Emptying the record last drops anything noted on the way.
        Stepper().Frame();
        Stepper().For(m_Wait);
        Run("calls = {}");
        return self;
    }
    // Seconds to wait after the first frame; SetUp sets it before each test.
    double m_Wait = 0.0;
};

TEST_F(ToggleSliderTests, TogglesOfOneGroupUnderOneParentScriptAreRadioButtons)
{
    const std::string group = "<Property Name='Group' Value='1'/>";
    const std::string self = OpenToggles("<UI>" + ToggleAt("A", -100, group) + ToggleAt("B", 100, group) + "</UI>");
    // The offsets are from the screen centre at x 640, so A is centred at 540 and B at 740. Each
    // is 100 wide and they do not overlap.
    Tap(Stage::Vector2(540, 360));
    EXPECT_EQ(Calls(), "sound:Toggle A:true");
    Tap(Stage::Vector2(740, 360));
    EXPECT_EQ(Calls(), "sound:Toggle A:true sound:Toggle B:true") << "only the selected one's handler runs";
    EXPECT_EQ(Text("tostring(" + self + ".A.Selected)"), "false");
    Run("calls = {}");
    Tap(Stage::Vector2(740, 360));
    EXPECT_EQ(Calls(), "sound:Toggle B:true") << "tapping the selected one keeps it on and calls again";
    // A script cannot switch off the selected toggle of a group either. Writing false acts like a
    // tap on it: it stays on, sounds and calls its handler.
    Run("calls = {}; " + self + ".B.Selected = false");
    EXPECT_EQ(Calls(), "sound:Toggle B:true");
    EXPECT_EQ(Text("tostring(" + self + ".B.Selected)"), "true");

    // A second screen of the same layout has groups of its own.
    const std::string other = OpenLoaded("S");
    Stepper().Frame();
    Run("calls = {}; " + other + ".A.Selected = true");
    // Both screens use group 1, yet each keeps a selection of its own, because the parent script
    // is part of what tells groups apart.
    EXPECT_EQ(Text("tostring(" + self + ".B.Selected) .. ' ' .. tostring(" + other + ".A.Selected)"), "true true");

    // A clone stays in its source's group; a destroyed toggle leaves it.
    Run("copy = " + self + ".A:Clone(); copy.Name = 'Copy'; copy.Parent = " + self + ".A.Parent");
    auto* copy = As<GUI::UIToggle>("copy");
    auto* a = As<GUI::UIToggle>(self + ".A");
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->GroupKey(), a->GroupKey());
    Stepper().Frame();
    Run("calls = {}; copy.Selected = true");
    // Selecting the copy switches B off, which shows that the shared key really joins them and is
    // not merely equal.
    EXPECT_EQ(Text("tostring(" + self + ".B.Selected) .. ' ' .. tostring(copy.Selected)"), "false true");
    Run(self + ".B:Destroy()");
    // With B gone, the group still works for the two that remain: A goes on, the copy goes off,
    // and only A is reported.
    Run("calls = {}; " + self + ".A.Selected = true");
    EXPECT_EQ(Calls(), "sound:Toggle A:true");
    EXPECT_EQ(Text("tostring(copy.Selected)"), "false");
}

TEST_F(ToggleSliderTests, WithoutAGroupEveryChangeSoundsAndCalls)
{
    const std::string self = OpenToggles("<UI>" + ToggleAt("A", 0) + "</UI>");
    auto* toggle = As<GUI::UIToggle>(self + ".A");
    ASSERT_NE(toggle, nullptr);
    // Without a group the second tap switches the toggle off again, and going off sounds and calls
    // just as going on does.
    Tap(Stage::Vector2(640, 360));
    Tap(Stage::Vector2(640, 360));
    EXPECT_EQ(Calls(), "sound:Toggle A:true sound:Toggle A:false");
    // The child image is the background, the child text the label, which keeps its own colour.
    Engine::Utilities::Native::UI::UISpriteToggle* spriteToggle = toggle->SpriteToggle();
    EXPECT_EQ(spriteToggle->UIBackground(), As<GUI::UIImage>(self + ".Back")->SpriteImage());
    EXPECT_TRUE(spriteToggle->UseTextOriginColor());
    // The layout gives the child image no sprite; the name it reports was put there by the toggle.
    EXPECT_EQ(Text(self + ".Back.Sprite"), "Logo");
}

TEST_F(ToggleSliderTests, ALayoutSelectedToggleShowsAtOnceAndCallsOneFrameLater)
{
    // Frames of 125 ms: the toggle's quiet 500 ms end exactly at the fourth frame.
    Stepper().SetStep(0.125);
    // Uses Open directly, because OpenToggles would wait out the quiet time under test. Different
    // sprites for on and off make the state visible in the sprite's name.
    const std::string self = Open(
        "S", Handlers,
        "<UI>" +
            ToggleAt("A", 0, "<Property Name='Selected' Value='true'/><Property Name='NormalSprite' Value='Off'/>") +
            "</UI>");
    EXPECT_EQ(Calls(), "") << "nothing is raised while the layout is read";
    Stepper().Frame();
    EXPECT_EQ(Text(self + ".Back.Sprite"), "Logo") << "the active sprite from the first frame";
    EXPECT_EQ(Calls(), "");
    Stepper().Frame();
    EXPECT_EQ(Calls(), "A:true") << "the handler one frame later, within the quiet time";
    Stepper().Frame();
    // The quiet time holds back the sound only; the handler runs for a change made within it.
    Run("calls = {}; " + Instance(m_ID) + ".A.Selected = false");
    EXPECT_EQ(Calls(), "A:false") << "375 ms: still quiet";
    // Four steps of 0.125 add up to exactly 0.5 in binary floating point, so this checks the limit
    // itself: at 500 ms the sound is already allowed.
    Stepper().Frame();
    Run("calls = {}; " + Instance(m_ID) + ".A.Selected = true");
    EXPECT_EQ(Calls(), "sound:Toggle A:true") << "500 ms: sounds";
    EXPECT_EQ(Text(self + ".Back.Sprite"), "Logo");
    Run(Instance(m_ID) + ".A.Selected = false");
    EXPECT_EQ(Text(self + ".Back.Sprite"), "Off");
}

TEST_F(ToggleSliderTests, ALabelWithOnlyAnActiveColourIsTransparentWhileOff)
{
    // Only the active colour is given. While the toggle is off the label has no colour to show and
    // gets alpha 0; switching it on applies the red.
    const std::string self =
        Open("S", "",
             "<UI><Toggle Name='T'><Text Name='L'/><Property Name='TextActiveColor' Value='#FF0000'/>"
             "<Property Name='Text' Value='Nhớ mật khẩu'/></Toggle><Toggle Name='Bare'/></UI>");
    Stepper().Frame();
    auto* toggle = As<GUI::UIToggle>(self + ".T");
    ASSERT_NE(toggle, nullptr);
    EXPECT_EQ(Text(self + ".T.Text"), "Nhớ mật khẩu");
    const Stage::Color off = toggle->SpriteToggle()->UILabel()->Color();
    EXPECT_EQ(off.a, 0.0f);
    Run(self + ".T.Selected = true");
    EXPECT_EQ(Text(self + ".T.TextActiveColor"), "#FF0000");
    EXPECT_EQ(toggle->SpriteToggle()->UILabel()->Color().r, 1.0f);
    // With no label to hold it, the written text is dropped and reads back empty, without an
    // error.
    Run(self + ".Bare.Text = 'x'");
    EXPECT_EQ(Text("'[' .. " + self + ".Bare.Text .. ']'"), "[]") << "a toggle without a text child has no label";
    EXPECT_EQ(Number(self + ".Bare.Alpha"), 0.0) << "a toggle's own image starts invisible";
}

TEST_F(ToggleSliderTests, SliderValuesSpritesAndHandler)
{
    // 'New' sets nothing and so shows the defaults. 'Volume' gets a value and a handler in the
    // layout, which must not lead to a call while it is parsed.
    const std::string self =
        Open("S", Handlers,
             "<UI><Slider Name='New'/><Slider Name='Volume'><Property Name='AssetBundle' Value='login'/>"
             "<Property Name='Atlas' Value='Login'/><Property Name='FillSprite' Value='Logo'/>"
             "<Property Name='Value' Value='40'/><Property Name='ValueChangeHandler' Value='Moved'/>"
             "<Property Name='HandleWidth' Value='20'/><Property Name='HandleHorizontalPadding' Value='2,3'/>"
             "<Property Name='Padding' Value='1,2,3,4'/></Slider></UI>");
    EXPECT_EQ(Text(self + ".New.MinValue .. ' ' .. " + self + ".New.MaxValue .. ' ' .. " + self +
                   ".New.Value .. ' ' .. " + self + ".New.Direction"),
              "0 100 0 LeftToRight");
    EXPECT_EQ(Calls(), "") << "a layout value reaches no script during the parse";
    // 150 is cut to the maximum of 100, and an unknown direction leaves the old one in place.
    // 'New' has no handler, so these writes add nothing to the record checked further down.
    Run(self + ".New.Value = 150; " + self + ".New.Direction = 'Sideways'");
    EXPECT_EQ(Text(self + ".New.Value .. ' ' .. " + self + ".New.Direction"), "100 LeftToRight");

    auto* slider = As<GUI::UISlider>(self + ".Volume");
    ASSERT_NE(slider, nullptr);
    EXPECT_NE(slider->FillImage()->LastBundleDir(), "") << "the slider loads its fill sprite";
    EXPECT_EQ(slider->FillImage()->Alpha(), 1.0f);
    Run(self + ".Volume.FillSprite = ''");
    // The fill is hidden through its alpha, not by removing the image.
    EXPECT_EQ(slider->FillImage()->Alpha(), 0.0f);
    EXPECT_EQ(Text(self + ".Volume.FillSprite"), "Logo") << "hiding keeps the name";
    EXPECT_EQ(Text(self + ".Volume.HandleWidth .. ' ' .. tostring(" + self +
                   ".Volume.HandleHorizontalPadding) .. ' ' .. tostring(" + self + ".Volume.Padding)"),
              "20 Vector2(2, 3) Vector4(1, 2, 3, 4)");

    // 70.6 is cut to 70, not rounded to 71, so writing 70 next changes nothing and calls nothing.
    // Lowering the maximum to 50 pulls the value down with it, which counts as a change.
    Run(self + ".Volume.Value = 70.6; " + self + ".Volume.Value = 70; " + self + ".Volume.MaxValue = 50");
    EXPECT_EQ(Calls(), "Volume=70 Volume=50") << "every change of the value, none without one";
    // If the handler were copied first, taking over the value 50 would call it and a clone would
    // set off script code.
    Run("calls = {}; copy = " + self + ".Volume:Clone()");
    EXPECT_EQ(Calls(), "") << "the copy takes the value before the handler";
    EXPECT_EQ(Text("copy.Value .. ' ' .. copy.ValueChangeHandler .. ' ' .. copy.HandleWidth"), "50 Moved 20");
}
} // namespace
} // namespace Brannock::LuaSystem::Testing
