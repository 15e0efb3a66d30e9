#include "CanvasTestSupport.h"

#include "stage/canvas/RichText.h"
#include "stage/canvas/TextMetrics.h"

#include <gtest/gtest.h>

namespace Stage
{
namespace
{
using Testing::CanvasFixture;

// A width of 0 leaves the text unwrapped, as the one-line "Hello" case shows, so a case has to
// pass a width to test wrapping.
TextSettings Settings(std::string text, float width = 0.0f, float height = 1000.0f)
{
    TextSettings settings;
    settings.Text = std::move(text);
    settings.FontSize = 20.0f;
    settings.Area = Rect(0.0f, 0.0f, width, height);
    return settings;
}

TEST(TextMetricsTest, PreferredSizesTable)
{
    struct Case
    {
        const char* Name;
        TextSettings Input;
        float Width;
        float Height;
        int Lines;
    };
    TextSettings noMarkup = Settings("<b>x</b>");
    noMarkup.RichText = false;
    TextSettings spaced = Settings("a\nb");
    spaced.ParagraphSpacing = 50.0f;
    spaced.LineSpacing = 50.0f;
    TextSettings noWrap = Settings("aaaa bbbb cccc", 100.0f);
    noWrap.WordWrapping = false;
    // The preferred width ignores wrapping: the 14 characters of aaaa bbbb cccc give 140 in an
    // area of 100, while the height counts the wrapped lines. At size 40, ab is 40 wide and cd
    // adds 20, and the larger size sets the line height of 48. A sprite is 20 wide, twice a
    // letter. With both spacings at 50, each line grows from 24 to 36 and the paragraph break adds
    // 10 once.
    const std::vector<Case> cases = {
        {"plain", Settings("Hello"), 50, 24, 1},
        {"wraps at the last space that fits", Settings("aaaa bbbb cccc", 100.0f), 140, 48, 2},
        {"a long word breaks between code points", Settings("abcdefghijkl", 100.0f), 120, 48, 2},
        {"wrapping off", noWrap, 140, 24, 1},
        {"combining marks take no width", Settings("Tie\u0302\u0301ng Vie\u0323\u0302t"), 100, 24, 1},
        {"composed alike", Settings("Ti\u1EBFng Vi\u1EC7t"), 100, 24, 1},
        {"absolute size tag", Settings("<size=40>ab</size>cd"), 60, 48, 1},
        {"percent size tag", Settings("<size=150%>ab</size>"), 30, 36, 1},
        {"relative size tag", Settings("<size=+4>ab</size>"), 24, 28.8f, 1},
        {"known tags are markup", Settings("<b>x</b><color=#FF0000>y</color>"), 20, 24, 1},
        {"unknown tags are text", Settings("<foo>"), 50, 24, 1},
        {"markup off shows tags", noMarkup, 80, 24, 1},
        {"a sprite counts as one character of the font size", Settings("a<sprite=3>b"), 40, 24, 1},
        {"br breaks the line", Settings("ab<br>cd"), 20, 48, 2},
        {"line and paragraph spacing", spaced, 10, 36 + 10 + 36, 2},
    };
    for (const Case& c : cases)
    {
        const TextMetrics metrics = TextMetrics::Compute(c.Input);
        EXPECT_NEAR(metrics.PreferredWidth(), c.Width, 1e-3f) << c.Name;
        EXPECT_NEAR(metrics.PreferredHeight(), c.Height, 1e-3f) << c.Name;
        EXPECT_EQ(static_cast<int>(metrics.Lines().size()), c.Lines) << c.Name;
    }
}

TEST(TextMetricsTest, TruncationKeepsWholeLines)
{
    // Wrapping gives aaaa bbbb, cccc dddd and eeee, 72 units in total. A height of 50 holds two
    // lines of 24 but not the third.
    TextSettings settings = Settings("aaaa bbbb cccc dddd eeee", 100.0f, 50.0f);
    settings.Truncate = true;
    const TextMetrics truncated = TextMetrics::Compute(settings);
    EXPECT_TRUE(truncated.IsTruncated());
    EXPECT_EQ(truncated.Lines().size(), 2u);
    EXPECT_NEAR(truncated.RenderedHeight(), 48.0f, 1e-3f);
    EXPECT_NEAR(truncated.PreferredHeight(), 72.0f, 1e-3f) << "the preferred height counts every line";

    settings.Truncate = false;
    const TextMetrics overflowing = TextMetrics::Compute(settings);
    EXPECT_FALSE(overflowing.IsTruncated());
    EXPECT_NEAR(overflowing.RenderedHeight(), 72.0f, 1e-3f);
}

TEST(TextMetricsTest, CharacterBoxesFollowTheAlignment)
{
    // Area (0, 0, 100, 100); the second line "kl" of a broken word.
    TextSettings settings = Settings("abcdefghijkl", 100.0f, 100.0f);
    struct Case
    {
        int Alignment;
        Rect BoxOfK;
    };
    // y grows upwards and the two lines form a block 48 high, so kl lies at 100 - 48 = 52 for the
    // top, (100 - 48) / 2 = 26 for the middle and 0 for the bottom. Being 20 wide, it starts at 40
    // when centred and at 80 on the right. Justified does not stretch this last line.
    const Case cases[] = {
        {TextAlignment::Top + TextAlignment::Left, {0, 52, 10, 24}},
        {TextAlignment::Middle + TextAlignment::Center, {40, 26, 10, 24}},
        {TextAlignment::Bottom + TextAlignment::Right, {80, 0, 10, 24}},
        {TextAlignment::Baseline + TextAlignment::Justified, {0, 26, 10, 24}},
    };
    for (const Case& c : cases)
    {
        settings.Alignment = c.Alignment;
        const TextMetrics metrics = TextMetrics::Compute(settings);
        // The first line takes the ten characters a to j, so index 10 is k.
        const Rect box = metrics.Characters()[10].Box;
        EXPECT_NEAR(box.x, c.BoxOfK.x, 1e-3f) << c.Alignment;
        EXPECT_NEAR(box.y, c.BoxOfK.y, 1e-3f) << c.Alignment;
        EXPECT_NEAR(box.width, c.BoxOfK.width, 1e-3f) << c.Alignment;
        EXPECT_NEAR(box.height, c.BoxOfK.height, 1e-3f) << c.Alignment;
    }
}

class RichTextLinkTest : public CanvasFixture
{
};

TEST_F(RichTextLinkTest, FindsTheLinkUnderAScreenPoint)
{
    SceneObject& canvas = MakeCanvas();
    // 200 wide, pivot at the lower left, so local = screen - (640, 360).
    SceneObject& object = MakeRect(canvas, "Text", {0, 0}, {200, 100});
    RectOf(object).SetPivot({0, 0});
    RichText& text = object.AddComponent<RichText>();
    text.SetFontSize(20);
    // The accent is a code point of its own but has no width, so the link covers x from 40 to 130.
    text.SetText("see <link=\"item:5\">the s\u0301word</link> now");
    // Top line of 24 units: y in [76, 100). "see " is 4 characters (40 units), the link 9 visible ones.
    EXPECT_EQ(text.FindLinkAt(Screen({45, 90}), nullptr), 0);
    EXPECT_EQ(text.FindLinkAt(Screen({125, 80}), nullptr), 0);
    EXPECT_EQ(text.FindLinkAt(Screen({35, 90}), nullptr), -1) << "over \"see \"";
    EXPECT_EQ(text.FindLinkAt(Screen({135, 90}), nullptr), -1) << "past the link";
    EXPECT_EQ(text.FindLinkAt(Screen({45, 70}), nullptr), -1) << "below the line";
    const TextMetrics::Link link = text.GetLink(0);
    EXPECT_EQ(link.Id, "item:5");
    EXPECT_EQ(link.Text, "the s\u0301word");
    // An index past the last link gives an empty id instead of failing.
    EXPECT_EQ(text.GetLink(1).Id, "");

    // Metrics follow changes of the text.
    text.SetText("<link=a>x</link>");
    EXPECT_EQ(text.FindLinkAt(Screen({5, 90}), nullptr), 0);
    EXPECT_EQ(text.GetLink(0).Id, "a");
}
} // namespace
} // namespace Stage
