/*
 * Tests the colour picker from its conversion arithmetic up to the Lua property. The first two
 * tests call the conversion and texture helpers directly; the others open a screen holding a
 * picker, a hue strip and a saturation and value square. Colour flows both ways: a write to Color
 * moves the slider and the square's handle, and moves of those two rebuild the colour and call the
 * Lua handler. Tests compare the recorded handler calls exactly, so an extra report fails them
 * just as a lost one does. A screen must be opened before the widget helpers are used, since they
 * look widgets up through its path.
 */
#include "gui/native/UIColorPicker.h"
#include "gui/native/UISpriteImage.h"
#include "gui/tests/widgets/WidgetFixture.h"
#include "gui/widgets/UIColorPicker.h"
#include "stage/canvas/Image.h"
#include "stage/canvas/RawImage.h"
#include "stage/canvas/Slider.h"
#include "stage/render/Texture2D.h"

#include <cmath>

namespace Brannock::LuaSystem::Testing
{
namespace
{
using Native = Engine::Utilities::Native::UI::UIColorPicker;
using Engine::Utilities::Native::UI::UIColorPickerUtilities;

// Channels run from 0 to 1, where one 8-bit step is about 0.0039, so this tolerance absorbs float
// rounding but still catches a colour that is one step off.
constexpr float Near = 1e-4f;

void ExpectColor(Stage::Color actual, Stage::Color expected, const std::string& what)
{
    EXPECT_NEAR(actual.r, expected.r, Near) << what;
    EXPECT_NEAR(actual.g, expected.g, Near) << what;
    EXPECT_NEAR(actual.b, expected.b, Near) << what;
    EXPECT_NEAR(actual.a, expected.a, Near) << what;
}

TEST(ColorPickerUtilitiesTest, ConversionsFollowTheHexcone)
{
    // H is in degrees, S and V run from 0 to 1. Rgb is the colour expected from the three, with
    // alpha 1.
    struct Case
    {
        float H, S, V;
        Stage::Color Rgb;
    };
    // The lowest channel is V * (1 - S): 120, 0.5, 1 gives 1 * 0.5 = 0.5 for red and blue with
    // green at 1. With S at 0 the hue has no effect, so 200, 0, 0.25 is a plain grey.
    const Case cases[] = {
        {0, 1, 1, {1, 0, 0, 1}},
        {120, 1, 1, {0, 1, 0, 1}},
        {240, 1, 1, {0, 0, 1, 1}},
        {120, 0.5f, 1, {0.5f, 1, 0.5f, 1}},
        {60, 1, 0.5f, {0.5f, 0.5f, 0, 1}},
        {300, 1, 1, {1, 0, 1, 1}},
        {200, 0, 0.25f, {0.25f, 0.25f, 0.25f, 1}},
        {360, 1, 1, {1, 0, 0, 1}},
    };
    for (const Case& each : cases)
    {
        const std::string what = std::to_string(each.H) + "," + std::to_string(each.S) + "," + std::to_string(each.V);
        ExpectColor(UIColorPickerUtilities::HSVToRBG(each.H, each.S, each.V), each.Rgb, what);
        // Hue 360 gives the same red as hue 0, so the way back cannot tell them apart; only the
        // forward conversion is checked for it.
        if (each.H == 360.0f)
        {
            continue;
        }
        // The arguments come red, blue, green.
        const auto hsv = UIColorPickerUtilities::RBGToHSV(255 * each.Rgb.r, 255 * each.Rgb.b, 255 * each.Rgb.g);
        // A grey carries no hue, so the row with hue 200 and saturation 0 must come back as hue 0.
        EXPECT_NEAR(hsv.H, each.S == 0 ? 0 : each.H, 1e-3f) << what;
        EXPECT_NEAR(hsv.S, each.S, Near) << what;
        EXPECT_NEAR(hsv.V, each.V, Near) << what;
    }
    // Black has a highest channel of 0, by which a saturation formula would divide. The exact
    // comparisons also fail on a NaN.
    const auto black = UIColorPickerUtilities::RBGToHSV(0, 0, 0);
    EXPECT_EQ(black.S, 0.0f);
    EXPECT_EQ(black.V, 0.0f);
}

TEST(ColorPickerUtilitiesTest, TheTexturesHoldTheSpectrumAndTheSquare)
{
    // There is no fixture here, so the test makes its own world first. Being declared first, it
    // also outlives the two texture pointers below.
    Stage::World world;
    const auto spectrum = UIColorPickerUtilities::GenerateHSVSpectrum();
    ASSERT_EQ(spectrum.size(), 360u);
    // The spectrum closes on itself: entry 359 repeats the red of entry 0, so the strip has no
    // visible seam between its ends.
    ExpectColor(spectrum.back(), spectrum.front(), "last = first");
    ExpectColor(spectrum[120], {0, 1, 0, 1}, "120");
    const auto strip = UIColorPickerUtilities::GenerateHSVTexture();
    EXPECT_EQ(strip->Width(), 360);
    EXPECT_EQ(strip->Height(), 1);
    const auto square = UIColorPickerUtilities::GenerateRGBTexture({0, 1, 0, 1});
    ASSERT_EQ(square->Width(), 255);
    ASSERT_EQ(square->Height(), 255);
    // Pixel indices run from 0 to 254 but are divided by 255, so the last row and column stand for
    // 254 / 255, about 0.996, and not for 1.
    const float top = 254.0f / 255.0f;
    // Saturation grows along x and value along y. The bottom row therefore has value 0 and is
    // black at both ends, while the top left has no saturation and is a near white.
    ExpectColor(square->GetPixel(0, 0), {0, 0, 0, 1}, "bottom left");
    ExpectColor(square->GetPixel(254, 0), {0, 0, 0, 1}, "bottom right");
    ExpectColor(square->GetPixel(0, 254), {top, top, top, 1}, "top left");
    ExpectColor(square->GetPixel(254, 254), UIColorPickerUtilities::HSVToRBG(120, top, top), "top right");
}

// Records the colour as the widget reports it at the time of the call, so an entry also shows that
// the property was already up to date when the handler ran.
const char* const Handlers = "function S:Picked(w) record('picked:' .. w.Color) end\n";

class ColorPickerTests : public WidgetFixture
{
protected:
    // Opens a screen with one picker and remembers its path. The palettes are placed ahead of the
    // properties, and a test may pass other palettes, or none, to replace the default pair.
    std::string OpenPicker(const std::string& properties, const std::string& palettes = Palettes)
    {
        m_Self = Open("S", Handlers, "<UI><ColorPicker Name='P'>" + palettes + properties + "</ColorPicker></UI>");
        return m_Self;
    }
    GUI::UIColorPicker& Picker() { return *As<GUI::UIColorPicker>(m_Self + ".P"); }
    Native& Component() { return *Picker().NativeColorPicker(); }
    // Square and Strip dereference the lookup at once, so they suit only layouts that contain a
    // palette of that name.
    GUI::UIRGBColorPalette& Square() { return *As<GUI::UIRGBColorPalette>(m_Self + ".Square"); }
    GUI::UIHSVColorPalette& Strip() { return *As<GUI::UIHSVColorPalette>(m_Self + ".Hue"); }
    Stage::Slider& Slider() { return *Strip().NativeSceneNode()->GetComponent<Stage::Slider>(); }
    // The handle's place in the square's own units: x is saturation * 255 and y is value * 255,
    // counted from the bottom left corner.
    Stage::Vector2 HandleAt()
    {
        return static_cast<Stage::RectTransform&>(Square().UIHandleSpriteImage()->GetTransform()).AnchoredPosition();
    }
    std::string Calls() { return Text("table.concat(calls, ',')"); }

    // A 255 x 255 square at the screen centre.
    static constexpr const char* Palettes =
        "<HSVColorPalette Name='Hue'><Property Name='Size' Value='360,20'/><Property Name='HandleWidth' "
        "Value='12'/><Property Name='HandleColor' Value='#00FF00'/></HSVColorPalette>"
        "<RGBColorPalette Name='Square'><Property Name='Size' Value='255,255'/><Property Name='HandleRadius' "
        "Value='16'/></RGBColorPalette>";
    // Lua path of the screen opened last; the widget lookups and script snippets are built from
    // it.
    std::string m_Self;
};

TEST_F(ColorPickerTests, AFreshPickerIsBlackWithNoSquare)
{
    OpenPicker("");
    EXPECT_EQ(Text(m_Self + ".P.Color"), "#000000");
    EXPECT_EQ(Slider().Value(), 0.0f);
    // The square depends on a hue and has no texture until a colour is set, whereas the strip's
    // spectrum is the same for each picker and is there from the start.
    EXPECT_EQ(Square().NativeRGBColorPalette()->Texture(), nullptr);
    EXPECT_NE(Strip().NativeHSVColorPalette()->Texture(), nullptr);
    EXPECT_EQ(Number(m_Self + ".Hue.HandleWidth"), 12);
    EXPECT_EQ(Number(m_Self + ".Square.HandleRadius"), 16);
}

TEST_F(ColorPickerTests, WritingAColourMovesThePalettesAndReportsOnce)
{
    OpenPicker("<Property Name='SelectHandler' Value='Picked'/>");
    // Pure red has hue 0, saturation 1 and value 1, so the slider stays at 0 and the handle goes
    // to 255, 255.
    Run(m_Self + ".P.Color = '#FF0000'");
    EXPECT_EQ(Calls(), "picked:#FF0000");
    EXPECT_EQ(Slider().Value(), 0.0f);
    EXPECT_NEAR(HandleAt().x, 255.0f, Near);
    EXPECT_NEAR(HandleAt().y, 255.0f, Near);
    const auto texture = Square().NativeRGBColorPalette()->Texture();
    ASSERT_NE(texture, nullptr);
    ExpectColor(texture->GetPixel(254, 254), UIColorPickerUtilities::HSVToRBG(0, 254.0f / 255, 254.0f / 255), "hue 0");
    // A grey: no saturation, hue 0, the handle on the left edge at its value.
    Run(m_Self + ".P.Color = '#808080'");
    EXPECT_EQ(Calls(), "picked:#FF0000,picked:#808080");
    EXPECT_EQ(Slider().Value(), 0.0f);
    EXPECT_NEAR(HandleAt().x, 0.0f, Near);
    // 0x80 is 128, so the value is 128 / 255 and the handle's height 255 * 128 / 255 = 128. The
    // tolerance is wider because the number is larger than a colour channel.
    EXPECT_NEAR(HandleAt().y, 128.0f, 1e-3f);
    // Text that is no colour leaves the last good colour in place.
    Run(m_Self + ".P.Color = 'nonsense'");
    EXPECT_EQ(Text(m_Self + ".P.Color"), "#808080");
}

TEST_F(ColorPickerTests, ThePlayersHueAndSquareMovesMakeTheColour)
{
    OpenPicker("<Property Name='SelectHandler' Value='Picked'/>");
    Stepper().Frame();
    // The handle at the middle of the top edge, then the hue slider to 120.
    Square().NativeRGBColorPalette()->SetValue(Stage::Vector2(127.5f, 255.0f));
    // Saturation is 127.5 / 255 = 0.5 and value is 1, so hue 120 gives 0.5, 1, 0.5.
    Slider().SetValue(120.0f);
    ExpectColor(Component().Color(), {0.5f, 1, 0.5f, 1}, "hue 120");
    // The one entry already has hue 120, so it came from the slider; placing the handle through
    // SetValue added no report.
    EXPECT_EQ(Calls(), "picked:#80FF80");
    // A drag past the square's edge keeps the handle on the edge.
    Stage::PointerEvent drag;
    // Far to the right and far below, so x is held at 255 and y at 0. Value 0 makes the colour
    // black although saturation is 1.
    drag.Position = Stage::Vector2(5000, -5000);
    Square().NativeRGBColorPalette()->OnPointerEvent(Stage::PointerEventKind::Drag, drag);
    EXPECT_NEAR(HandleAt().x, 255.0f, Near);
    EXPECT_NEAR(HandleAt().y, 0.0f, Near);
    ExpectColor(Component().Color(), {0, 0, 0, 1}, "value 0");
}

TEST_F(ColorPickerTests, AWrittenAlphaStaysUntilTheNextHueMove)
{
    OpenPicker("");
    Stepper().Frame();
    Run(m_Self + ".P.Color = '#FF000080'");
    EXPECT_NEAR(Component().Color().a, 128.0f / 255.0f, Near);
    // A hue move builds the colour anew from hue, saturation and value, which carry no alpha, so
    // the written 128 / 255 gives way to 1.
    Slider().SetValue(10.0f);
    EXPECT_EQ(Component().Color().a, 1.0f);
}

TEST_F(ColorPickerTests, APickerWithoutAPaletteOfEitherKindStillWorks)
{
    const std::string onlySquare =
        "<RGBColorPalette Name='Square'><Property Name='Size' Value='255,255'/></RGBColorPalette>";
    // The layout with only a square comes last because the check after the loop reads that
    // square's handle. Both passes expect the same two entries, so the record has to start empty
    // with each opened screen.
    for (const std::string& palettes : {std::string(), onlySquare})
    {
        OpenPicker("<Property Name='SelectHandler' Value='Picked'/>", palettes);
        Run(m_Self + ".P.Color = '#00FF00'");
        // One colour is written before the first frame and one after it, so both states of the
        // picker are covered.
        Stepper().Frame();
        Run(m_Self + ".P.Color = '#0000FF'");
        EXPECT_EQ(Text(m_Self + ".P.Color"), "#0000FF") << palettes;
        EXPECT_EQ(Calls(), "picked:#00FF00,picked:#0000FF") << palettes;
    }
    EXPECT_NEAR(HandleAt().y, 255.0f, Near);
}

TEST_F(ColorPickerTests, ACloneHasTheSourcesColourHandlerAndHandles)
{
    OpenPicker("<Property Name='SelectHandler' Value='Picked'/>");
    Run(m_Self + ".P.Color = '#00FF00'");
    Run("copy = " + m_Self + ".P:Clone()");
    EXPECT_EQ(Calls(), "picked:#00FF00"); // the copying reports nothing
    EXPECT_EQ(Text("copy.Color"), "#00FF00");
    EXPECT_EQ(Text("copy.SelectHandler"), "Picked");
    auto* copy = As<GUI::UIColorPicker>("copy");
    ASSERT_NE(copy->NativeColorPicker()->HSVColorPalette.Get(), nullptr);
    // The copy must be tied to its own strip; sharing the source's would let one picker move the
    // other.
    EXPECT_NE(copy->NativeColorPicker()->HSVColorPalette.Get(), Strip().NativeHSVColorPalette());
    // Green is hue 120, so the copied slider has to stand there without the handler having been
    // called for it.
    EXPECT_EQ(copy->NativeColorPicker()->HSVColorPalette->Value(), 120.0f);
    Run("copy.Color = '#FF0000'");
    EXPECT_EQ(Calls(), "picked:#00FF00,picked:#FF0000");
    // Lua counts from 1 and the strip comes first in the layout, so this child is the copied hue
    // strip.
    EXPECT_EQ(Text("copy.Children[1].HandleColor"), "#00FF00");
    EXPECT_EQ(Number("copy.Children[1].HandleWidth"), 12);
}
} // namespace
} // namespace Brannock::LuaSystem::Testing
