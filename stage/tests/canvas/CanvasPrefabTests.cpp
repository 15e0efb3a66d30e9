/*
 * Loads a dialog prefab and its font from a bundle built in memory, then checks that the
 * instantiated copy works as a live canvas tree. The bundle parses the XML, the copy goes under a
 * canvas, and one frame settles the layout before sizes are read. After that a tap and the
 * toggle's group show that references inside the prefab point at the copy's own components.
 */
#include "CanvasTestSupport.h"

#include "stage/asset/Prefab.h"
#include "stage/bundle/Bundle.h"
#include "stage/canvas/Button.h"
#include "stage/canvas/ContentSizeFitter.h"
#include "stage/canvas/Font.h"
#include "stage/canvas/RichText.h"
#include "stage/canvas/Toggle.h"
#include "stage/canvas/ToggleGroup.h"
#include "stage/scene/Instantiate.h"
#include "testsupport/stage/BundleBuilder.h"

#include <gtest/gtest.h>

namespace Stage
{
namespace
{
using Testing::CanvasFixture;

// "@Title" names a font asset of the bundle. "#Ok:Image" names an object and a component inside
// the prefab, and "#:ToggleGroup", with no object name, resolves to the group on the root.
constexpr const char* DialogXml = R"(<Prefab>
  <Object name="Dialog">
    <RectTransform anchorMin="0,0" anchorMax="1,1" sizeDelta="-20,-20"/>
    <Component type="ToggleGroup" allowSwitchOff="false"/>
    <Object name="Title">
      <RectTransform anchorMin="0,1" anchorMax="0,1" pivot="0,1" anchoredPosition="10,-10" sizeDelta="300,40"/>
      <Component type="RichText" text="Xin chào" fontSize="20" font="@Title" raycastTarget="false"/>
      <Component type="ContentSizeFitter" horizontalFit="2"/>
    </Object>
    <Object name="Ok">
      <RectTransform sizeDelta="160,60"/>
      <Component type="Image" color="#FF0000"/>
      <Component type="Button" targetGraphic="#Ok:Image"/>
    </Object>
    <Object name="Option">
      <RectTransform anchoredPosition="0,-100" sizeDelta="60,60"/>
      <Component type="Image"/>
      <Component type="Toggle" group="#:ToggleGroup" isOn="true"/>
    </Object>
  </Object>
</Prefab>)";

class CanvasPrefabTest : public CanvasFixture
{
};

TEST_F(CanvasPrefabTest, PrefabsCarryCanvasComponentsAndFonts)
{
    auto bundle = Testing::BundleBuilder("ui")
                      .Prefab("UI/Dialog.prefab", DialogXml)
                      .Described("Fonts/Title.font", AssetType::Font, R"(<Font advance="0.6" lineHeight="1.5"/>)")
                      .Described("Fonts/Bad.font", AssetType::Font, R"(<Font advance="-1"/>)")
                      .Load();
    auto font = bundle->LoadAsset<Font>("Title");
    ASSERT_NE(font, nullptr) << ConsoleText();
    EXPECT_FLOAT_EQ(font->Advance(), 0.6f);
    EXPECT_FLOAT_EQ(font->LineHeight(), 1.5f);
    // The negative advance makes the load fail with a null result and one logged error. The count
    // of one also shows that loading Title logged none.
    EXPECT_EQ(bundle->LoadAsset<Font>("Bad"), nullptr);
    EXPECT_EQ(CountOf(LogType::Error), 1u);

    auto prefab = bundle->LoadAsset<Prefab>("Dialog");
    ASSERT_NE(prefab, nullptr) << ConsoleText();
    SceneObject& canvas = MakeCanvas();
    SceneObject& dialog = Instantiate(*prefab->Root(), &canvas.GetTransform());
    Step();

    // The stretched root fills the 1280 x 720 canvas less 10 on each side.
    EXPECT_EQ(RectOf(dialog).Size(), Vector2(1260, 700));
    SceneObject& title = dialog.GetTransform().Find("Title")->GetSceneObject();
    auto* text = title.GetComponent<RichText>();
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->Font(), font);
    EXPECT_FALSE(text->RaycastTarget());
    // The width counts characters, not UTF-8 bytes: "à" takes two bytes, so counting bytes would
    // give 9 x 12 = 108. The fitter replaces the 300 from the XML.
    EXPECT_NEAR(RectOf(title).Size().x, 96.0f, 1e-3f) << "8 characters of 20 x 0.6, fitted";
    EXPECT_NEAR(text->PreferredHeight(), 30.0f, 1e-3f);
    // The top left corner of the 1260 x 700 dialog is (-630, 350), and adding (10, -10) gives
    // (-620, 340). The pivot is that same corner, so fitting the width does not shift it.
    EXPECT_NEAR(RectOf(title).LocalPosition().x, -620.0f, 1e-3f);
    EXPECT_NEAR(RectOf(title).LocalPosition().y, 340.0f, 1e-3f);

    SceneObject& ok = dialog.GetTransform().Find("Ok")->GetSceneObject();
    auto* button = ok.GetComponent<Button>();
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->TargetGraphic().Get(), ok.GetComponent<Image>()) << "remapped to the copy's image";
    EXPECT_EQ(ok.GetComponent<Image>()->Color(), Color::Red());
    int clicks = 0;
    button->OnClick().Add([&clicks] { ++clicks; });
    // Ok covers the centre, while Option spans y -130 to -70 and the title takes no hits, so this
    // tap can reach the button.
    Tap(Screen({0, 0}));
    EXPECT_EQ(clicks, 1);

    auto* toggle = dialog.GetTransform().Find("Option")->GetSceneObject().GetComponent<Toggle>();
    ASSERT_NE(toggle, nullptr);
    EXPECT_EQ(toggle->Group().Get(), dialog.GetComponent<ToggleGroup>());
    EXPECT_TRUE(toggle->IsOn());
    EXPECT_EQ(dialog.GetComponent<ToggleGroup>()->ActiveToggles().size(), 1u);
}
} // namespace
} // namespace Stage
