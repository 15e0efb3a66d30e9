/*
 * Tests the image widgets: plain, shaped, cached and raw images, and the masks. Bundle images are
 * followed through load, hiding, showing, cloning and destruction by counting the uses of one
 * login bundle, which must return to the right number after each step. Property tests check that
 * values apply in the order the layout gives them and what an unusable value turns into. The
 * remaining tests deal with ownership, namely which materials and textures a widget makes for
 * itself and when they are destroyed, and with raw image data or sizes that must give no texture.
 */
#include "data/cache/SpriteCache.h"
#include "gui/native/UISpriteImage.h"
#include "gui/tests/widgets/WidgetFixture.h"
#include "gui/widgets/UICachedImage.h"
#include "gui/widgets/UIImage.h"
#include "gui/widgets/UIRawImage.h"
#include "stage/canvas/Image.h"
#include "stage/canvas/Mask.h"
#include "stage/canvas/RawImage.h"
#include "stage/canvas/RectMask.h"
#include "stage/render/Material.h"
#include "stage/render/Texture.h"

namespace Brannock::LuaSystem::Testing
{
namespace
{
using Engine::Managers::UIResourcesManager;

// Builds an element bound to the login bundle and its atlas. The extra properties come after the
// sprite, which matters because a layout's properties apply in order.
std::string LoginImage(const std::string& tag, const std::string& name, const std::string& sprite,
                       const std::string& more = "")
{
    return "<" + tag + " Name='" + name + "'><Property Name='AssetBundle' Value='login'/>" +
           "<Property Name='Atlas' Value='Login'/><Property Name='Sprite' Value='" + sprite + "'/>" + more + "</" +
           tag + ">";
}

class ImageWidgetTests : public WidgetFixture
{
};

TEST_F(ImageWidgetTests, ALoginScreenHoldsOneBundleUsePerBoundImageWhileShown)
{
    // The Logo sprite is 64 x 32, so pixel-perfect sizing at scale 2 gives the 128 x 64 checked
    // below.
    const std::string pixelPerfect =
        "<Property Name='PixelPerfect' Value='true'/><Property Name='SpriteScale' Value='2'/>";
    const std::string self =
        Open("Login", "",
             "<UI>" + LoginImage("Image", "Logo", "Logo", pixelPerfect) + LoginImage("CircleImage", "Round", "Logo") +
                 LoginImage("Image", "Missing", "Nope") +
                 "<Image Name='Elsewhere'><Property Name='AssetBundle' Value='absent'/>"
                 "<Property Name='Atlas' Value='A'/><Property Name='Sprite' Value='B'/></Image></UI>");
    auto* logo = As<GUI::UIImage>(self + ".Logo");
    ASSERT_NE(logo, nullptr);
    // Logo, Round and Missing each hold one use. Elsewhere names another bundle, which cannot be
    // opened, and does not count here.
    EXPECT_EQ(LoginUses(), 3) << "one use per image bound to the bundle, the missing sprite's included";
    ASSERT_NE(logo->NativeImage()->Sprite(), nullptr);
    EXPECT_EQ(Text(self + ".Logo.Size.X .. 'x' .. " + self + ".Logo.Size.Y"), "128x64");
    EXPECT_EQ(CountContaining(Stage::LogType::Error, "Sprite not found -> Missing"), 1u) << ConsoleText();
    EXPECT_EQ(As<GUI::UIImage>(self + ".Missing")->NativeImage()->Sprite(), nullptr);
    // A bundle that could not be opened is not held, so nothing is given back for it later.
    EXPECT_EQ(As<GUI::UIImage>(self + ".Elsewhere")->SpriteImage()->LastBundleDir(), "");

    Run(self + ".Logo:Load(); " + self + ".Logo:Load()");
    EXPECT_EQ(LoginUses(), 3) << "loading the same image again adds no use";
    // With no atlas named the load has nothing to look up, and it must neither drop the sprite on
    // show nor change the count.
    Run(self + ".Logo.Atlas = ''; " + self + ".Logo:Load()");
    EXPECT_EQ(LoginUses(), 3);
    EXPECT_NE(logo->NativeImage()->Sprite(), nullptr) << "a load with an empty atlas keeps the sprite";
    // The atlas is now written in capitals. The clone below still finds its sprite through this
    // name, so the lookup ignores case.
    Run(self + ".Logo.Atlas = 'LOGIN'");

    // The missing sprite has already logged an error, so hiding is checked against the count so
    // far and not against zero.
    const std::size_t errors = CountOf(Stage::LogType::Error);
    Root(m_ID)->SetActive(false);
    EXPECT_EQ(LoginUses(), 0) << "a hidden screen holds no uses";
    EXPECT_EQ(CountOf(Stage::LogType::Error), errors) << ConsoleText();
    // Showing the screen again takes the three uses back, so hiding and showing must balance for
    // the bundle to be released in the end.
    Root(m_ID)->SetActive(true);
    EXPECT_EQ(LoginUses(), 3);
    // The layout's pixel-perfect sizing is not kept across hiding.
    EXPECT_EQ(Text("tostring(" + self + ".Logo.PixelPerfect)"), "false");
    // Only the PixelPerfect flag is lost; the width it produced earlier stays.
    EXPECT_EQ(Text(self + ".Logo.Size.X"), "128");

    Run("copy = " + self + ".Logo:Clone()");
    auto* copy = As<GUI::UIImage>("copy");
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->NativeImage()->Sprite(), nullptr) << "a clone shows its sprite at its Load";
    EXPECT_EQ(Text("copy.AssetBundle .. '/' .. copy.Atlas .. '/' .. copy.Sprite"), "login/LOGIN/Logo");
    Run("copy:Load()");
    EXPECT_NE(copy->NativeImage()->Sprite(), nullptr);
    // The clone held no use of its own until Load, which raises the count from 3 to 4.
    EXPECT_EQ(LoginUses(), 4);
    Run("copy:Destroy()");
    // The use is counted as given back after the frame that follows Destroy.
    Stepper().Frame();
    EXPECT_EQ(LoginUses(), 3) << "a destroyed image gives its use back";
}

TEST_F(ImageWidgetTests, ValuesApplyInLayoutOrderAndReadBackByName)
{
    struct Case
    {
        std::string Properties;
        // Lua text appended to "w.", so the first property is written bare and further ones need
        // their own w. in front.
        std::string Expression;
        std::string Expected;
    };
    // A colour without alpha sets alpha to 1, so Alpha 0.5 survives only when it comes after
    // Color. A colour that cannot be read becomes black with alpha 0. Changing the fill method
    // sets the direction back to Left, and so does a direction the method lacks, such as Top for
    // Horizontal. An unknown method falls back to Radial360.
    const std::vector<Case> cases = {
        {"<Property Name='Alpha' Value='0.5'/><Property Name='Color' Value='#FF0000'/>", "Alpha", "1"},
        {"<Property Name='Color' Value='#FF0000'/><Property Name='Alpha' Value='0.5'/>", "Alpha", "0.5"},
        {"<Property Name='Color' Value='#ff000080'/>", "Color", "#FF0000"},
        {"<Property Name='Color' Value='red-ish'/>", "Color .. ' ' .. w.Alpha", "#000000 0"},
        {"<Property Name='FillMethod' Value='Horizontal'/><Property Name='FillDirection' Value='Right'/>"
         "<Property Name='FillMethod' Value='Radial180'/>",
         "FillDirection", "Left"},
        {"<Property Name='FillMethod' Value='Horizontal'/><Property Name='FillDirection' Value='Top'/>",
         "FillDirection", "Left"},
        {"<Property Name='FillMethod' Value='Spiral'/>", "FillMethod", "Radial360"},
        {"<Property Name='EnableFill' Value='true'/><Property Name='FillValue' Value='0.25'/>",
         "FillValue .. ' ' .. tostring(w.EnableFill)", "0.25 true"},
        {"<Property Name='Interactable' Value='false'/>", "Interactable and 'on' or 'off'", "off"},
    };
    std::string layout = "<UI>";
    // All cases share one screen as images I0, I1 and so on, so the name carries the index of the
    // case to check.
    for (std::size_t i = 0; i < cases.size(); ++i)
    {
        layout += "<Image Name='I" + std::to_string(i) + "'>" + cases[i].Properties + "</Image>";
    }
    const std::string self = Open("Values", "", layout + "</UI>");
    for (std::size_t i = 0; i < cases.size(); ++i)
    {
        Run("w = " + self + ".I" + std::to_string(i));
        EXPECT_EQ(Text("w." + cases[i].Expression), cases[i].Expected) << cases[i].Properties;
    }
    EXPECT_EQ(Text(self + ".I0.TypeString"), "Image");

    // A value not in its form fails the whole screen.
    Load({{"Bad", "", "<UI><Image><Property Name='Alpha' Value='half'/></Image></UI>"}});
    // Unlike an unknown colour or fill method, a number that cannot be read is no fallback case:
    // the script is refused with -1 and the message names the property.
    EXPECT_EQ(m_Executor->AddScript("Bad", nullptr, false), -1);
    EXPECT_NE(ConsoleText().find("Property \"Alpha\""), std::string::npos) << ConsoleText();
}

TEST_F(ImageWidgetTests, ShapedImagesAndMasksCarryTheirMaterialsAndClips)
{
    const std::string self =
        Open("Shapes", "",
             "<UI><CircleImage Name='C1'/><CircleImage Name='C2'/>"
             "<RoundedBorderImage Name='R1'><Property Name='Radius' Value='8'/></RoundedBorderImage>"
             "<RoundedBorderImage Name='R2'/><Mask Name='M'/><CircleMask Name='CM'/><RectMask Name='RM'/></UI>");
    const auto material = [&](const std::string& name)
    { return As<GUI::UIImage>(self + "." + name)->NativeImage()->Material(); };
    ASSERT_NE(material("C1"), nullptr) << "the built-in material is mounted";
    EXPECT_EQ(material("C1"), material("C2")) << "circle images share one material";
    // The radius is kept in the material, so a shared one would let R2's change show on R1. The
    // write to R2 below checks exactly that.
    EXPECT_NE(material("R1"), material("R2")) << "each rounded image draws with its own copy";
    EXPECT_EQ(Number(self + ".R1.Radius"), 8.0);
    EXPECT_EQ(Number(self + ".R2.Radius"), 0.0);
    Run(self + ".R2.Radius = 3");
    EXPECT_EQ(Number(self + ".R1.Radius"), 8.0);
    // TypeString does not follow the tag: Mask reports Image and CircleMask reports RectTransform.
    EXPECT_EQ(Text(self + ".R1.TypeString .. ' ' .. " + self + ".M.TypeString .. ' ' .. " + self + ".CM.TypeString"),
              "RoundedBorderImage Image RectTransform");
    EXPECT_NE(Widget(self + ".M")->NativeSceneNode()->GetComponent<Stage::Mask>(), nullptr);
    auto* circleMask = As<GUI::UICircleMask>(self + ".CM");
    ASSERT_NE(circleMask, nullptr);
    EXPECT_NE(circleMask->NativeImage()->Material(), nullptr);
    EXPECT_NE(circleMask->NativeSceneNode()->GetComponent<Stage::Mask>(), nullptr);
    EXPECT_NE(Widget(self + ".RM")->NativeSceneNode()->GetComponent<Stage::RectMask>(), nullptr);

    // Keeping this pointer does not keep the material alive; it is held only to ask, after
    // Destroy, whether the copy is gone. No frame is needed in between.
    const Stage::AssetPtr<Stage::Material> own = As<GUI::UIRoundedBorderImage>(self + ".R1")->OwnMaterial();
    Run(self + ".R1:Destroy()");
    EXPECT_FALSE(Stage::IsAlive(own)) << "the copy goes with its widget";
}

TEST_F(ImageWidgetTests, ACachedImageSizesToTheIconAndScalesItself)
{
    // The icon is taken from the bundle and put in the cache under Coin before the screen opens,
    // because the widget looks it up while loading. The layout asks for coin, so the lookup
    // ignores case.
    UIResourcesManager::LoadBundle("Interface/login");
    Engine::Managers::SpriteCache::Add("Coin", UIResourcesManager::GetSprite("Interface/login", "login", "Logo"));
    const std::string self = Open("Icons", "",
                                  "<UI><CachedImage Name='I'><Property Name='Sprite' Value='coin'/>"
                                  "<Property Name='PixelPerfect' Value='true'/><Property Name='SpriteScale' Value='2'/>"
                                  "<Property Name='FillMode' Value='true'/></CachedImage>"
                                  "<CachedImage Name='None'><Property Name='Sprite' Value='unknown'/>"
                                  "<Property Name='Size' Value='10,10'/></CachedImage></UI>");
    // Here SpriteScale goes to the widget's Scale and the size stays at the sprite's 64 x 32,
    // whereas a plain Image multiplies its size and would read 128 x 64.
    EXPECT_EQ(Text(self + ".I.Size.X .. 'x' .. " + self + ".I.Size.Y .. ' ' .. " + self + ".I.Scale.X"), "64x32 2");
    // The layout sets FillMode and the script reads EnableFill: both names reach the same setting.
    EXPECT_EQ(Text("tostring(" + self + ".I.EnableFill) .. ' ' .. " + self + ".I.TypeString"), "true CachedImage");
    EXPECT_EQ(As<GUI::UICachedImage>(self + ".None")->NativeImage()->Sprite(), nullptr);
    EXPECT_EQ(Text(self + ".None.Size.X"), "10") << "an unknown icon keeps the size";
}

TEST_F(ImageWidgetTests, RawImageDataThatIsNoImageShowsNoTextureWithoutFailingTheScreen)
{
    // A 1 x 1 PNG.
    const std::string png =
        "iVBORw0KGgoAAAANSUhEUgAAAAEAAAABCAYAAAAfFcSJAAAADUlEQVR42mNk+M9QDwADhgGAWjR9awAAAABJRU5ErkJggg==";
    // Three kinds of data: a real image, text with characters base64 does not allow, and valid
    // base64 whose bytes are no image. The last two must each log one warning and still let the
    // screen open.
    const std::string self =
        Open("Raw", "",
             "<UI><RawImage Name='Png'><Property Name='Data' Value='" + png +
                 "'/><Property Name='TextureWidth' Value='8'/></RawImage>"
                 "<RawImage Name='Text'><Property Name='Data' Value='not base64!'/></RawImage>"
                 "<RawImage Name='Bytes'><Property Name='Data' Value='aGVsbG8='/></RawImage></UI>");
    auto* image = As<GUI::UIRawImage>(self + ".Png");
    ASSERT_NE(image, nullptr);
    const Stage::AssetPtr<Stage::Texture> texture = image->NativeImage()->Texture();
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(texture->Width(), 1) << "the image's own size replaces the given one";
    EXPECT_EQ(As<GUI::UIRawImage>(self + ".Text")->NativeImage()->Texture(), nullptr);
    EXPECT_EQ(As<GUI::UIRawImage>(self + ".Bytes")->NativeImage()->Texture(), nullptr);
    EXPECT_EQ(CountContaining(Stage::LogType::Warning, "shows no texture"), 2u) << ConsoleText();

    // The widget made this texture itself, so it has to destroy it when a reload makes another;
    // otherwise each Load would leave one behind.
    Run(self + ".Png:Load()");
    EXPECT_FALSE(Stage::IsAlive(texture)) << "a new load replaces the texture it made";
    const Stage::AssetPtr<Stage::Texture> second = image->NativeImage()->Texture();
    // With the data emptied, Load has to clear the image and also destroy the second texture.
    Run(self + ".Png.Data = ''; " + self + ".Png:Load()");
    EXPECT_EQ(image->NativeImage()->Texture(), nullptr);
    EXPECT_FALSE(Stage::IsAlive(second));
}

TEST_F(ImageWidgetTests, RawImageSizesAboveTheDecodersLimitAreRefusedBeforeAllocation)
{
    // A 1 x 1 PNG.
    const std::string png =
        "iVBORw0KGgoAAAANSUhEUgAAAAEAAAABCAYAAAAfFcSJAAAADUlEQVR42mNk+M9QDwADhgGAWjR9awAAAABJRU5ErkJggg==";
    const std::string self = Open("Raw", "", "<UI><RawImage Name='R'/></UI>");
    auto* image = As<GUI::UIRawImage>(self + ".R");
    ASSERT_NE(image, nullptr);
    struct Case
    {
        int Width;
        int Height;
        bool Shown;
    };
    // Each side is checked by itself: 4096 is still allowed, 4097 is refused even at height 1, and
    // a huge height is refused at width 1. In the last case the product of the sides, 4 * 10^18,
    // does not fit in 32 bits, so a check on a 32-bit product could be passed by overflow.
    const Case cases[] = {{4096, 8, true}, {4097, 1, false}, {1, 2000000000, false}, {2000000000, 2000000000, false}};
    // The log is not emptied between cases, so the expected number of refusals adds up: 0, 1, 2,
    // 3.
    std::size_t refused = 0;
    for (const Case& each : cases)
    {
        refused += each.Shown ? 0u : 1u;
        // The data is the same small image each time, so only the requested size decides. Both
        // sizes are set before Load, which is where they are checked.
        Run(self + ".R.Data = '" + png + "'; " + self + ".R.TextureWidth = " + std::to_string(each.Width) + "; " +
            self + ".R.TextureHeight = " + std::to_string(each.Height) + "; " + self + ".R:Load()");
        const std::string what = std::to_string(each.Width) + " x " + std::to_string(each.Height);
        // The first case does show a texture, so the refusals after it also prove that a refused
        // load takes the earlier texture off the image.
        EXPECT_EQ(image->NativeImage()->Texture() != nullptr, each.Shown) << what;
        EXPECT_EQ(CountContaining(Stage::LogType::Error, "is above 4096 x 4096; it shows no texture"), refused)
            << what << ConsoleText();
    }
}
} // namespace
} // namespace Brannock::LuaSystem::Testing
