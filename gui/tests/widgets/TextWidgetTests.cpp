/*
 * Checks the text widget by setting properties through layouts and Lua, then comparing what
 * scripts read back with what the native label holds. The two can differ: a script may get back a
 * name the label ignored. Further tests follow the size switches through sequences of writes, the
 * fonts and overflow modes, and taps on links inside the text. The link test relies on fixed
 * character widths, so each tap can be aimed at a single character.
 */
#include "gui/tests/widgets/WidgetFixture.h"
#include "gui/widgets/UIText.h"
#include "stage/canvas/ContentSizeFitter.h"
#include "stage/canvas/RichText.h"

namespace Brannock::LuaSystem::Testing
{
namespace
{
class TextWidgetTests : public WidgetFixture
{
};

TEST_F(TextWidgetTests, StylesAlignmentsAndGradientsReadBackAsTheyWereGiven)
{
    // 'bold' and 'Middle' are names the widget does not know, and C sets nothing at all, so the
    // three texts cover given, rejected and missing values.
    const std::string self =
        Open("T", "",
             "<UI><Text Name='A'><Property Name='FontStyles' Value='Bold,Italic'/>"
             "<Property Name='Alignment' Value='BottomRight'/><Property Name='TextColor' Value='#00ff0080'/>"
             "<Property Name='TextGradientColor' Value='#112233,#AABBCC'/></Text>"
             "<Text Name='B'><Property Name='FontStyles' Value='bold'/><Property Name='Alignment' Value='Middle'/>"
             "</Text><Text Name='C'/></UI>");
    auto* a = As<GUI::UIText>(self + ".A");
    auto* b = As<GUI::UIText>(self + ".B");
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    // Styles combine as bits: Bold and Italic together give 3, and Underline further down gives 4.
    EXPECT_EQ(a->NativeRichLabel()->FontStyle(), 3);
    EXPECT_EQ(Text("table.concat(" + self + ".A.FontStyles, ',')"), "Bold,Italic");
    EXPECT_EQ(b->NativeRichLabel()->FontStyle(), 0) << "names compare exactly";
    // The list keeps the names as they were written, even those the label ignores. A text that was
    // never given styles reads nil, not an empty list.
    EXPECT_EQ(Text("table.concat(" + self + ".B.FontStyles, ',')"), "bold");
    EXPECT_EQ(Text("tostring(" + self + ".C.FontStyles)"), "nil");
    EXPECT_EQ(Text(self + ".A.Alignment"), "BottomRight");
    EXPECT_EQ(a->NativeRichLabel()->Alignment(), 1024 + 4);
    EXPECT_EQ(Text(self + ".B.Alignment"), "TopLeft") << "an unknown name changes nothing";
    // The colour reads back in upper case and without its alpha part: #00ff0080 becomes #00FF00.
    // Gradient colours come back without the '#'.
    EXPECT_EQ(Text(self + ".A.TextColor"), "#00FF00");
    EXPECT_EQ(Text("table.concat(" + self + ".A.GradientColor, ',')"), "112233,AABBCC");
    // An unset gradient still yields two entries, both empty, hence the lone comma.
    EXPECT_EQ(Text("'[' .. table.concat(" + self + ".C.GradientColor, ',') .. ']'"), "[,]");

    struct Case
    {
        std::string Name;
        int Value;
    };
    // The values add a vertical and a horizontal part: Center is 512 + 2, Top 256 + 2,
    // CenterGeoAligned 512 + 32 and BaselineGeoAligned 2048 + 32. Converted stands outside this
    // scheme with all 16 bits set.
    for (const Case& each : std::vector<Case>{{"Center", 514},
                                              {"Top", 258},
                                              {"CenterGeoAligned", 544},
                                              {"CaplineJustified", 8200},
                                              {"Converted", 65535},
                                              {"BaselineGeoAligned", 2080}})
    {
        Run(self + ".C.Alignment = '" + each.Name + "'");
        EXPECT_EQ(Text(self + ".C.Alignment"), each.Name);
        EXPECT_EQ(As<GUI::UIText>(self + ".C")->NativeRichLabel()->Alignment(), each.Value) << each.Name;
    }
    // A gradient needs two colours, so a single one leaves it off. The unknown style 'Nope' adds
    // no bit to Underline's 4.
    Run(self + ".C.GradientColor = {'#FF0000'}; " + self + ".C.FontStyles = {'Underline', 'Nope'}");
    EXPECT_FALSE(As<GUI::UIText>(self + ".C")->NativeRichLabel()->VertexGradientEnabled());
    EXPECT_EQ(As<GUI::UIText>(self + ".C")->NativeRichLabel()->FontStyle(), 4);
}

TEST_F(TextWidgetTests, SizeFittingFollowsItsThreeSwitchesAndTheirCopy)
{
    struct Case
    {
        std::string Script;
        std::string Expected; // AutoSize, AutoWidth, AutoHeight
    };
    // The cases fit one state: none, width, height or both. Writing true to an axis selects that
    // axis alone, and writing false clears the state only if it is exactly that axis. So after
    // AutoSize = true, AutoWidth = false changes nothing, because the state is "both". AutoSize
    // reads true in every state but none.
    const std::vector<Case> cases = {
        {"t.AutoSize = true", "true true true"},
        {"t.AutoSize = true; t.AutoWidth = false", "true true true"},
        {"t.AutoWidth = true", "true true false"},
        {"t.AutoWidth = true; t.AutoWidth = false", "false false false"},
        {"t.AutoHeight = true; t.AutoWidth = false", "true false true"},
        {"t.AutoHeight = true; t.AutoHeight = false", "false false false"},
        {"t.AutoSize = true; t.AutoHeight = false", "true true true"},
        {"t.AutoSize = true; t.AutoSize = false", "false false false"},
        // The copy writes AutoSize, AutoWidth, AutoHeight in turn: a text fitting both ways copies as
        // one fitting its height only.
        {"t.AutoSize = true; t = t:Clone()", "true false true"},
    };
    Open("T", "", "<UI/>");
    for (const Case& each : cases)
    {
        Binding::StackGuard guard(L());
        // Each case starts with a new text, so no switch carries over from the case before.
        const std::shared_ptr<GUI::UIText> text = Base::UIObject::New<GUI::UIText>();
        text->Push(L());
        // Takes the pushed text off the Lua stack and replaces the previous `t`. The clone case
        // assigns `t` again, so the check below reads the copy.
        lua_setglobal(L(), "t");
        Run(each.Script);
        EXPECT_EQ(Text("tostring(t.AutoSize) .. ' ' .. tostring(t.AutoWidth) .. ' ' .. tostring(t.AutoHeight)"),
                  each.Expected)
            << each.Script;
    }
}

TEST_F(TextWidgetTests, WordWrapAndOverflowAndTheBorderedFont)
{
    const std::string self = Open("T", "", "<UI><Text Name='A'><Property Name='Bordered' Value='true'/></Text></UI>");
    auto* text = As<GUI::UIText>(self + ".A");
    ASSERT_NE(text, nullptr);
    // Without this check the next comparison would also pass if both fonts were null.
    ASSERT_NE(GUI::UIText::BorderedFont(), nullptr) << "the built-in font is mounted";
    EXPECT_EQ(text->NativeRichLabel()->Font(), GUI::UIText::BorderedFont());
    Run(self + ".A.Bordered = false");
    EXPECT_EQ(text->NativeRichLabel()->Font(), Stage::Font::Default());
    // With wrapping on, the label truncates. Switching OverflowTruncate off afterwards changes the
    // overflow mode only; wrapping stays on.
    Run(self + ".A.Wordwrap = true");
    EXPECT_EQ(text->NativeRichLabel()->Overflow(), Stage::TextOverflow::Truncate);
    Run(self + ".A.OverflowTruncate = false");
    EXPECT_EQ(text->NativeRichLabel()->Overflow(), Stage::TextOverflow::Overflow);
    EXPECT_TRUE(text->NativeRichLabel()->WordWrapping());
    EXPECT_EQ(Text("tostring(" + self + ".A.OverflowTruncate) .. ' ' .. tostring(" + self + ".A.Interactable)"),
              "false false");
}

TEST_F(TextWidgetTests, ATapOnALinkCallsItsHandlerWithTheVisibleText)
{
    // Font size 20: every character is 10 wide and a line 24 high; the text's rectangle is 400 x 100 at
    // the centre of the screen, its first line from y 410 down to 386.
    const std::string self = Open("Shop", "",
                                  "<UI><Text Name='Offer'><Property Name='Size' Value='400,100'/>"
                                  "<Property Name='FontSize' Value='20'/><Property Name='Text' Value='Nhấn "
                                  "&lt;link=\"buy\"&gt;Mua ngay&lt;/link&gt;'/>"
                                  "</Text></UI>");
    EXPECT_EQ(Text("tostring(" + self + ".Offer.Interactable)"), "false") << "a new text ignores taps";
    Run(self + ".Offer:SetClickEvent('buy', function(text) record('first:' .. text) end)");
    // A second handler for the same link id replaces the first, so "first:" must never be
    // recorded. Setting a handler also makes the text take taps.
    Run(self + ".Offer:SetClickEvent('buy', function(text) record('buy:' .. text) end)");
    EXPECT_EQ(Text("tostring(" + self + ".Offer.Interactable)"), "true");
    Stepper().Frame();

    // The text starts at x 640 - 200 = 440. "Nhấn " is five characters, so the link begins 50
    // further right and its first character is centred at 55. "Mua ngay" has eight more, the last
    // centred at 125, and the text ends at 130. The tags take no width. y 398 is the middle of the
    // first line.
    Tap(Stage::Vector2(640.0f - 200.0f + 55.0f, 398.0f));  // "M", the first character of the link
    Tap(Stage::Vector2(640.0f - 200.0f + 15.0f, 398.0f));  // "h", outside the link
    Tap(Stage::Vector2(640.0f - 200.0f + 125.0f, 398.0f)); // "y", the last character of the link
    Tap(Stage::Vector2(640.0f - 200.0f + 135.0f, 398.0f)); // beside the end of the text
    EXPECT_EQ(Calls(), "buy:Mua ngay buy:Mua ngay");

    // A new text that keeps the link id keeps its handler.
    Run(self + ".Offer.Text = '<link=\"buy\">Mua</link> ngay'");
    Stepper().Frame();
    // The link now opens the text, so its first character is centred 5 from the left edge.
    Tap(Stage::Vector2(640.0f - 200.0f + 5.0f, 398.0f));
    EXPECT_EQ(Calls(), "buy:Mua ngay buy:Mua ngay buy:Mua");
    Run(self + ".Offer:ClearAllClickEvents()");
    // The same spot that was answered a moment ago now adds no call, since no handler is left.
    Tap(Stage::Vector2(640.0f - 200.0f + 5.0f, 398.0f));
    EXPECT_EQ(Calls(), "buy:Mua ngay buy:Mua ngay buy:Mua");
}
} // namespace
} // namespace Brannock::LuaSystem::Testing
