/*
 * Checks buttons and input fields from the user's side, with taps and typed text, and from the
 * script's side, with properties read and written in Lua. Layouts name the handlers; an event
 * plays its sound and calls the handler on the screen's script, and both leave entries in one
 * recorded list, so their order can be compared. Other tests look at the native components to see
 * that a setting arrived, or that nothing was made before it was needed. Clones are checked for
 * keeping settings and handlers.
 */
#include "gui/tests/widgets/WidgetFixture.h"
#include "gui/widgets/UIButton.h"
#include "gui/widgets/UIInput.h"
#include "stage/canvas/Button.h"
#include "stage/canvas/InputField.h"
#include "stage/canvas/RichText.h"
#include "stage/input/InputDriver.h"

namespace Brannock::LuaSystem::Testing
{
namespace
{
// `Initialize` stores the instance in `S_self`, and `Clicked` records whether it was called on
// that same one. A frame must therefore pass before the first tap, or the comparison would give
// false.
const char* const Handlers = R"(
function S:Clicked(w) record('click:' .. w.Name .. ':' .. tostring(self == S_self)) end
function S:Typed(w, text) record('typed:' .. w.Name .. ':' .. text) end
function S:Initialize() S_self = self end
)";

// Three buttons side by side across the middle of the screen, 100 x 50 each, at x 440, 640 and 840.
const char* const Buttons =
    "<UI>"
    "<Button Name='Go'><Property Name='Position' Value='-200,0'/>"
    "<Property Name='Size' Value='100,50'/><Property Name='ClickHandler' Value='Clicked'/></Button>"
    "<Button Name='Mute'><Property Name='Size' Value='100,50'/>"
    "<Property Name='ClickHandler' Value=''/></Button>"
    "<Button Name='Off'><Property Name='Position' Value='200,0'/><Property Name='Size' Value='100,50'/>"
    "<Property Name='ClickHandler' Value='Clicked'/><Property Name='Interactable' Value='false'/>"
    "</Button></UI>";

class ButtonInputTests : public WidgetFixture
{
};

TEST_F(ButtonInputTests, ATapPlaysTheButtonSoundThenCallsTheHandler)
{
    Open("S", Handlers, Buttons);
    Stepper().Frame();
    Tap(Stage::Vector2(440, 360));
    EXPECT_EQ(Calls(), "sound:Button click:Go:true");
    // This button's handler name is empty, so the tap adds a sound and no call.
    Tap(Stage::Vector2(640, 360));
    EXPECT_EQ(Calls(), "sound:Button click:Go:true sound:Button") << "an empty handler still plays";
    Tap(Stage::Vector2(840, 360));
    EXPECT_EQ(m_Sounds, 2) << "a disabled button neither plays nor calls";
    EXPECT_EQ(Calls(), "sound:Button click:Go:true sound:Button");

    // A clone clicks into its source's screen.
    Run("copy = " + Instance(m_ID) + ".Go:Clone(); copy.Name = 'Copy'; copy.Parent = " + Instance(m_ID) +
        ".Go.Parent; copy.Position = Math.Vector2(0, 200)");
    Stepper().Frame();
    Tap(Stage::Vector2(640, 560));
    // The final `true` shows that the clone's handler runs on the source's script instance, not on
    // a new one.
    EXPECT_EQ(Calls(), "sound:Button click:Go:true sound:Button sound:Button click:Copy:true");
}

TEST_F(ButtonInputTests, AButtonLabelIsMadeWhenFirstNeeded)
{
    const std::string self =
        Open("S", "",
             "<UI><Button Name='Plain'/><Button Name='Labelled'><Property Name='Text' Value='Vào game'/>"
             "<Property Name='FontStyles' Value='Bold'/><Property Name='Alignment' Value='Center'/>"
             "<Property Name='DisabledColor' Value='#102030'/></Button>"
             "<Button Name='Hidden'><Property Name='Visible' Value='false'/></Button></UI>");
    auto* plain = As<GUI::UIButton>(self + ".Plain");
    ASSERT_NE(plain, nullptr);
    // Without a label the text properties read as empty text, size 0, nil and false, and reading
    // them must not create one.
    EXPECT_EQ(Text("'[' .. " + self + ".Plain.Text .. '] ' .. " + self + ".Plain.FontSize .. ' ' .. tostring(" + self +
                   ".Plain.FontStyles) .. ' ' .. tostring(" + self + ".Plain.Bordered)"),
              "[] 0 nil false");
    Run(self + ".Plain.Bordered = false");
    EXPECT_EQ(plain->Label(), nullptr) << "switching the bordered font off makes no label";
    // Setting a colour needs a label to hold it, so this is the write that makes one, with empty
    // text.
    Run(self + ".Plain.TextColor = '#FF8000'");
    ASSERT_NE(plain->Label(), nullptr);
    EXPECT_EQ(Text("'[' .. " + self + ".Plain.Text .. '] ' .. " + self + ".Plain.TextColor"), "[] #FF8000");
    EXPECT_EQ(plain->Label()->GetSceneObject().Name(), "Label");

    EXPECT_EQ(Text(self + ".Labelled.Text .. ' ' .. table.concat(" + self + ".Labelled.FontStyles) .. ' ' .. " + self +
                   ".Labelled.Alignment .. ' ' .. " + self + ".Labelled.DisabledColor"),
              "Vào game Bold Center #102030");
    // The clone must bring along the label and its settings as well as the button's own colours.
    Run("copy = " + self + ".Labelled:Clone()");
    EXPECT_EQ(Text("copy.Text .. ' ' .. table.concat(copy.FontStyles) .. ' ' .. copy.DisabledColor"),
              "Vào game Bold #102030");
    // A button whose layout sets no disabled colour keeps a default with an alpha of 128 out of
    // 255.
    EXPECT_EQ(As<GUI::UIButton>(self + ".Plain")->NativeButton()->Colors().Disabled.a, 128.0f / 255.0f);
    EXPECT_FALSE(Widget(self + ".Hidden")->NativeSceneNode()->ActiveSelf());
}

TEST_F(ButtonInputTests, TypingCallsTheTextChangeHandlerOncePerChange)
{
    const std::string self = Open("S", Handlers,
                                  "<UI><Input Name='Account'><Property Name='Size' Value='300,60'/>"
                                  "<Property Name='Placeholder' Value='Tài khoản'/>"
                                  "<Property Name='TextChangeHandler' Value='Typed'/></Input></UI>");
    auto* input = As<GUI::UIInput>(self + ".Account");
    ASSERT_NE(input, nullptr);
    Stepper().Frame();
    // The field is 300 x 60 at the screen's centre, so this tap selects it; typed text goes to the
    // selected field.
    Tap(Stage::Vector2(640, 360));
    EXPECT_EQ(Calls(), "sound:InputField") << "selecting the field plays its sound";
    GetWorld().InputDriver().TypeText("a");
    // One letter per frame makes two separate changes, and the handler gets the whole text each
    // time, 'a' and then 'ab'.
    Stepper().Frame();
    GetWorld().InputDriver().TypeText("b");
    Stepper().Frame();
    EXPECT_EQ(Calls(), "sound:InputField typed:Account:a typed:Account:ab");
    Run(self + ".Account.Text = 'ab'");
    EXPECT_EQ(Calls(), "sound:InputField typed:Account:a typed:Account:ab") << "the same text calls nothing";
    // An assignment that changes the text calls the handler at once, without a frame, just as
    // typing does.
    Run(self + ".Account.Text = 'xin chào'");
    EXPECT_EQ(Calls(), "sound:InputField typed:Account:a typed:Account:ab typed:Account:xin chào");

    // A copy keeps the text and the handler name and calls nothing.
    Run("copy = " + self + ".Account:Clone()");
    EXPECT_EQ(Text("copy.Text .. '|' .. copy.TextChangeHandler .. '|' .. copy.Placeholder"),
              "xin chào|Typed|Tài khoản");
    EXPECT_EQ(Calls(), "sound:InputField typed:Account:a typed:Account:ab typed:Account:xin chào");
}

TEST_F(ButtonInputTests, InputSettingsReadBackAndReachTheField)
{
    // Three fields: one with defaults, one with its settings changed, and one with a type name
    // that the native field does not know.
    const std::string self =
        Open("S", "",
             "<UI><Input Name='New'/><Input Name='Pass'><Property Name='InputType' Value='Password'/>"
             "<Property Name='LineLimit' Value='0'/><Property Name='Padding' Value='1,2,3,4'/>"
             "<Property Name='TextColor' Value='#336699'/></Input>"
             "<Input Name='Odd'><Property Name='InputType' Value='Hex'/></Input></UI>");
    auto* fresh = As<GUI::UIInput>(self + ".New");
    auto* pass = As<GUI::UIInput>(self + ".Pass");
    ASSERT_NE(fresh, nullptr);
    ASSERT_NE(pass, nullptr);
    EXPECT_EQ(Text("tostring(" + self + ".New.Padding) .. ' ' .. " + self + ".New.InputType"),
              "Vector4(5, 5, 5, 5) Text");
    EXPECT_EQ(Text("tostring(" + self + ".Pass.Padding)"), "Vector4(1, 2, 3, 4)");
    // A line limit of 0 means any number of lines. That departs from the plain password setup, so
    // the native field reports a custom type.
    EXPECT_EQ(pass->NativeInputField()->ContentType(), Stage::InputContentType::Custom)
        << "a multi-line password field no longer matches a named type";
    EXPECT_TRUE(pass->NativeInputField()->IsMultiLine());
    // The limit works in both directions after creation: 1 makes the field single-line, 0 makes it
    // multi-line again.
    Run(self + ".New.LineLimit = 1");
    EXPECT_FALSE(fresh->NativeInputField()->IsMultiLine());
    Run(self + ".New.LineLimit = 0");
    EXPECT_TRUE(fresh->NativeInputField()->IsMultiLine());
    // The script reads back the name as it was written, while the native field falls back to the
    // standard type.
    EXPECT_EQ(Text(self + ".Odd.InputType"), "Hex");
    EXPECT_EQ(As<GUI::UIInput>(self + ".Odd")->NativeInputField()->ContentType(), Stage::InputContentType::Standard);

    EXPECT_EQ(Text(self + ".Pass.TextColor"), "#336699");
    // The text colour also sets the placeholder and the caret. The blue part 0x99 is 153 of 255,
    // or 0.6; the placeholder takes the colour at half opacity, the typed text at full.
    const Stage::Color placeholder = pass->PlaceholderText()->Color();
    EXPECT_FLOAT_EQ(placeholder.a, 0.5f);
    EXPECT_FLOAT_EQ(placeholder.b, 0.6f);
    EXPECT_FLOAT_EQ(pass->NativeInputField()->CaretColor().b, 0.6f);
    EXPECT_FLOAT_EQ(pass->TypedText()->Color().a, 1.0f);

    // Padding needs four numbers. With three the whole screen fails to open, -1 is returned and
    // the log names the property.
    Load({{"Short", "", "<UI><Input><Property Name='Padding' Value='1,2,3'/></Input></UI>"}});
    EXPECT_EQ(m_Executor->AddScript("Short", nullptr, false), -1);
    EXPECT_NE(ConsoleText().find("Property \"Padding\""), std::string::npos) << ConsoleText();
}
} // namespace
} // namespace Brannock::LuaSystem::Testing
