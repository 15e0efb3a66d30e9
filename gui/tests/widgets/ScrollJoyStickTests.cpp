/*
 * Drives scroll views and joysticks with simulated touches and checks the outcome from both C++
 * and Lua. Layouts are opened from XML strings, and each touch helper runs one frame, so the
 * number of helper calls in a test is also a number of frames. The helpers share the last finger
 * position, which lets a slide continue from wherever the finger is. Sounds and console output are
 * compared as text. For the joystick, a play zone component samples the direction on every update,
 * which shows what its owner would read and when the joystick leaves it.
 */
#include "gui/native/UIChangeAlphaOnTouch.h"
#include "gui/native/UIFloatingJoystick.h"
#include "gui/native/UISpriteImage.h"
#include "gui/tests/widgets/WidgetFixture.h"
#include "gui/widgets/PlayZoneJoyStick.h"
#include "gui/widgets/UIJoyStick.h"
#include "gui/widgets/UIScrollView.h"
#include "stage/canvas/Image.h"
#include "stage/canvas/RectTransform.h"
#include "stage/canvas/ScrollRect.h"
#include "stage/input/InputDriver.h"

#include <vector>

namespace Brannock::LuaSystem::Testing
{
namespace
{
// A play zone as the world keeps one: it holds the joystick and reads its direction every frame.
class StandInPlayZone : public Stage::Component, public GUI::IPlayZoneJoyStick
{
public:
    static constexpr Stage::FrameHooks WantedHooks = Stage::FrameHooks::Update;
    GUI::UIJoyStick* JoyStick() const override { return m_JoyStick; }
    void SetJoyStick(GUI::UIJoyStick* joystick) override { m_JoyStick = joystick; }
    // (-9, -9) marks a frame without a joystick. A direction is at most 1 long, so the marker
    // cannot be mistaken for a reading, not even for the (0, 0) of a joystick at rest.
    void Update() override { Read.push_back(m_JoyStick == nullptr ? Stage::Vector2(-9, -9) : m_JoyStick->Direction()); }
    std::vector<Stage::Vector2> Read;

private:
    GUI::UIJoyStick* m_JoyStick = nullptr;
};

// A 400 x 400 joystick at the screen centre (lower left 440, 160), its background 200 across resting with
// its centre at (540, 260).
const char* const JoyStickLayout =
    "<UI><JoyStick Name='J'><Property Name='Size' Value='400,400'/><Property Name='AssetBundle' Value='login'/>"
    "<Property Name='Atlas' Value='Login'/><Property Name='BackgroundSprite' Value='Logo'/>"
    "<Property Name='HandleSprite' Value='Logo'/><Property Name='BackgroundSize' Value='200,200'/>"
    "<Property Name='HandleSize' Value='80,80'/><Property Name='BackgroundPosition' Value='100,100'/></JoyStick>"
    "</UI>";

class ScrollJoyStickTests : public WidgetFixture
{
protected:
    Stage::InputDriver& Input() { return GetWorld().InputDriver(); }
    // Stores the position for later relative moves, then runs a frame so that the touch has been
    // handled when the caller checks the result.
    void Press(Stage::Vector2 at)
    {
        m_At = at;
        Input().TouchDown(0, at);
        Stepper().Frame();
    }
    void MoveTo(Stage::Vector2 at)
    {
        m_At = at;
        Input().TouchMove(0, at);
        Stepper().Frame();
    }
    void Release()
    {
        Input().TouchUp(0);
        Stepper().Frame();
    }
    // Vertical moves of `step` a frame, `frames` times.
    void Slide(float step, int frames)
    {
        for (int i = 0; i < frames; ++i)
        {
            // MoveTo updates m_At, so the steps add up: after Press at y 360, Slide(5, 30) ends at
            // y 510.
            MoveTo(Stage::Vector2(m_At.x, m_At.y + step));
        }
    }
    static float AlphaOf(const Engine::Utilities::Native::UI::UISpriteImage* image) { return image->Alpha(); }
    // Joins both coordinates into one Lua expression, such as "260,140". The text of `e` appears
    // twice in it, so it must be an expression that can be evaluated twice.
    std::string V2(const std::string& e) { return Text(e + ".X .. ',' .. " + e + ".Y"); }
    Stage::Vector2 m_At;
};

TEST_F(ScrollJoyStickTests, FastScrollingSoundsAtMostOnceASecondAndScollToKeepsAMinusOneAxis)
{
    // MovementType is written twice on purpose: 'clamped' differs from a known name in case only,
    // and the value read back below must still be 'Clamped'. 'Empty' has no child and therefore no
    // content.
    const std::string self =
        Open("S", "",
             "<UI><ScrollView Name='V'><Property Name='Size' Value='200,100'/>"
             "<Text Name='T'><Property Name='Size' Value='200,1000'/><Property Name='Text' Value='Dòng chữ'/></Text>"
             "<Property Name='HorizontalScroll' Value='false'/><Property Name='MovementType' Value='Clamped'/>"
             "<Property Name='MovementType' Value='clamped'/></ScrollView><ScrollView Name='Empty'><Property "
             "Name='Position' Value='400,200'/></ScrollView></UI>");
    auto* view = As<GUI::UIScrollView>(self + ".V");
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->Content(), As<GUI::UIRectTransform>(self + ".T")) << "a text as the first child is the content";
    EXPECT_EQ(view->Content()->NativeSceneNode()->GetTransform().Parent()->GetSceneObject().Name(), "Viewport");
    EXPECT_EQ(Text("tostring(" + self + ".V.HorizontalScroll) .. ' ' .. tostring(" + self +
                   ".V.VerticalScroll) .. ' ' .. " + self + ".V.MovementType .. ' ' .. " + self + ".V.TypeString"),
              "false true Clamped ScrollView");
    Stepper().Frame();

    // The text is 1000 high in a view of 100, which leaves 900 to scroll. The two upward slides
    // add up to 30 x 5 + 20 x 20 = 550, so the clamped end does not cut them short.
    Press(Stage::Vector2(640, 360));
    Slide(5.0f, 30);
    const float moved = view->Content()->Position().Y();
    EXPECT_GT(moved, 100.0f) << "the text scrolled";
    EXPECT_EQ(Calls(), "") << "300 units a second is silent";
    // 20 units a frame is four times the silent speed, 1200 units a second. The 20 frames take a
    // third of a second, too short for a second sound.
    Slide(20.0f, 20);
    EXPECT_EQ(Calls(), "sound:Scroll") << "fast, but once within a second";
    // The finger stays down while the second passes. The slide that follows goes the other way, so
    // speed counts in both directions.
    Stepper().For(1.0);
    Slide(-20.0f, 3);
    EXPECT_EQ(Calls(), "sound:Scroll sound:Scroll");
    Release();

    // -1 leaves an axis as it is: the first call sets x to 7 and the second sets y to 120 without
    // touching that 7.
    Run(self + ".V:ScollTo(7, -1)");
    Run(self + ".V:ScollTo(-1, 120)");
    const Stage::Vector3 local = view->Content()->NativeRectTransform()->LocalPosition();
    EXPECT_FLOAT_EQ(local.x, 7.0f);
    EXPECT_FLOAT_EQ(local.y, 120.0f);
    // Without content the call has nothing to move; it reports this on the console and the script
    // goes on.
    Run(self + ".Empty:ScollTo(1, 2)");
    EXPECT_NE(ConsoleText().find("it has no content"), std::string::npos) << ConsoleText();

    // A clone scrolls a copy of its source's content.
    Run("copy = " + self + ".V:Clone(); copy.Parent = " + self + ".V.Parent; copy.Position = Math.Vector2(-400, 0)");
    auto* copy = As<GUI::UIScrollView>("copy");
    ASSERT_NE(copy->Content(), nullptr);
    EXPECT_NE(copy->Content(), view->Content());
    EXPECT_EQ(copy->Content()->TypeString(), "Text");
    EXPECT_EQ(Text("tostring(copy.HorizontalScroll) .. ' ' .. copy.MovementType"), "false Clamped");
    // Ends any movement left over from the slides. If the source were still gliding, its position
    // would change during the copy's frames and the last comparison would fail.
    view->NativeScrollView()->StopMovement();
    Stepper().Frame();
    const float before = view->Content()->Position().Y();
    const float copyBefore = copy->Content()->Position().Y();
    // The copy sits 400 left of the centre, at x 140 to 340, while the source covers 540 to 740. A
    // touch at x 240 therefore reaches the copy alone.
    Press(Stage::Vector2(240, 360));
    Slide(5.0f, 10);
    Release();
    EXPECT_GT(copy->Content()->Position().Y(), copyBefore);
    EXPECT_FLOAT_EQ(view->Content()->Position().Y(), before);
}

TEST_F(ScrollJoyStickTests, TheJoyStickFollowsTheFingerWithinItsRadiusAndRestsOnRelease)
{
    const std::string self = Open("S", "", JoyStickLayout);
    auto* stick = As<GUI::UIJoyStick>(self + ".J");
    ASSERT_NE(stick, nullptr);
    EXPECT_EQ(Text(self + ".J.TypeString"), "RectTransform");
    Stepper().Frame();
    EXPECT_EQ(stick->Direction(), Stage::Vector2(0, 0));
    EXPECT_FLOAT_EQ(AlphaOf(stick->BackgroundImage()), 0.3f);
    EXPECT_FLOAT_EQ(AlphaOf(stick->HandleImage()), 0.3f);
    // The joystick's own image is fully transparent yet still takes touches. The press below, at
    // (700, 300), lies outside the resting background, which covers x 440 to 640.
    EXPECT_FLOAT_EQ(stick->NativeSceneNode()->GetComponent<Stage::Image>()->Color().a, 0.0f) << "the touch area";
    EXPECT_EQ(stick->BackgroundImage()->SpriteName(), "Logo");

    // BackgroundPosition counts from the joystick's lower left corner at (440, 160): (700 - 440,
    // 300 - 160) = (260, 140).
    Press(Stage::Vector2(700, 300));
    EXPECT_EQ(V2(self + ".J.BackgroundPosition"), "260,140") << "the background jumps under the finger";
    EXPECT_FLOAT_EQ(AlphaOf(stick->BackgroundImage()), 1.0f);
    EXPECT_FLOAT_EQ(AlphaOf(stick->HandleImage()), 1.0f);
    // The radius is half the background's size, 100. The finger is (30, 40) from where it went
    // down, which gives (0.3, 0.4).
    MoveTo(Stage::Vector2(730, 340));
    EXPECT_NEAR(stick->Direction().x, 0.3f, 1e-5);
    EXPECT_NEAR(stick->Direction().y, 0.4f, 1e-5);
    // 300 to the right is three times the radius, so the direction is cut to length 1 and the
    // handle stops 100 from the background's centre.
    MoveTo(Stage::Vector2(1000, 300));
    EXPECT_NEAR(stick->Direction().x, 1.0f, 1e-5) << "beyond the radius: length 1";
    EXPECT_NEAR(stick->Direction().y, 0.0f, 1e-5);
    const auto* handle = dynamic_cast<const Stage::RectTransform*>(&stick->HandleImage()->GetTransform());
    EXPECT_EQ(handle->AnchoredPosition(), Stage::Vector2(100, 0)) << "the handle stays on the rim";
    Release();
    EXPECT_EQ(stick->Direction(), Stage::Vector2(0, 0));
    EXPECT_EQ(V2(self + ".J.BackgroundPosition"), "100,100");
    EXPECT_EQ(handle->AnchoredPosition(), Stage::Vector2(0, 0));
    EXPECT_FLOAT_EQ(AlphaOf(stick->HandleImage()), 0.3f);

    // A new MinAlpha shows at the next release; a position written later lasts until the next release.
    Run(self + ".J.MinAlpha = 0.5; " + self + ".J.BackgroundPosition = Math.Vector2(50, 60)");
    EXPECT_FLOAT_EQ(AlphaOf(stick->HandleImage()), 0.3f);
    // The press moves the background and the release puts it back to the layout's (100, 100), not
    // to the (50, 60) written by the script.
    Press(Stage::Vector2(640, 360));
    Release();
    EXPECT_FLOAT_EQ(AlphaOf(stick->HandleImage()), 0.5f);
    EXPECT_EQ(V2(self + ".J.BackgroundPosition"), "100,100");

    // A copy keeps sprites, sizes, resting position and alphas.
    Run("copy = " + self + ".J:Clone()");
    EXPECT_EQ(Text("copy.BackgroundSprite .. copy.HandleSprite .. copy.AssetBundle .. copy.Atlas"),
              "LogoLogologinLogin");
    EXPECT_EQ(V2("copy.BackgroundSize") + " " + V2("copy.HandleSize") + " " + V2("copy.BackgroundPosition"),
              "200,200 80,80 100,100");
    EXPECT_EQ(Text("copy.MinAlpha .. ' ' .. copy.MaxAlpha"), "0.5 1");
}

TEST_F(ScrollJoyStickTests, TheDirectionReachesThePlayZoneEveryFrameUntilTheJoyStickGoes)
{
    // Outside the game a joystick registers nowhere and still works.
    const std::string outside = Open("S", "", JoyStickLayout);
    Stepper().Frame();
    Press(Stage::Vector2(640, 360));
    MoveTo(Stage::Vector2(640, 460));
    EXPECT_NEAR(As<GUI::UIJoyStick>(outside + ".J")->Direction().y, 1.0f, 1e-5);
    Release();

    Stage::SceneObject& host = Stage::Scene::CreateObject("PlayZone");
    auto& zone = host.AddComponent<StandInPlayZone>();
    // The zone has to be set before the next screen opens, because a joystick enters the current
    // zone while it is being created. The first joystick was created without one and is not in it.
    GUI::PlayZoneJoyStick::SetPlayZone(&zone);
    Run(outside + ".J:Destroy()");
    const std::string self = OpenLoaded("S");
    auto* stick = As<GUI::UIJoyStick>(self + ".J");
    EXPECT_EQ(zone.JoyStick(), stick);
    Run("copy = " + self + ".J:Clone()");
    EXPECT_EQ(zone.JoyStick(), As<GUI::UIJoyStick>("copy")) << "a later joystick replaces the earlier one";
    Run("copy:Destroy()");
    EXPECT_EQ(zone.JoyStick(), nullptr) << "a destroyed joystick leaves the play zone";
    // Destroying the copy left the zone empty instead of bringing the earlier joystick back, so it
    // is put back by hand.
    zone.SetJoyStick(stick);

    Stepper().Frame();
    // Drops the readings of earlier frames. The four touch calls below run a frame each and must
    // leave exactly four readings.
    zone.Read.clear();
    Press(Stage::Vector2(640, 360));
    MoveTo(Stage::Vector2(590, 360));
    MoveTo(Stage::Vector2(540, 360));
    Release();
    ASSERT_EQ(zone.Read.size(), 4u);
    EXPECT_EQ(zone.Read[0], Stage::Vector2(0, 0));
    // 50 to the left of the press, over a radius of 100, is -0.5. The reading belongs to the same
    // frame as the move, so the zone does not lag behind the finger.
    EXPECT_NEAR(zone.Read[1].x, -0.5f, 1e-5);
    EXPECT_NEAR(zone.Read[2].x, -1.0f, 1e-5);
    EXPECT_EQ(zone.Read[3], Stage::Vector2(0, 0));
    Run(self + ".J:Destroy()");
    Stepper().Frame();
    EXPECT_EQ(zone.Read.back(), Stage::Vector2(-9, -9)) << "then it reads no joystick";
    // The zone is set for the whole process and not for this fixture, so the pointer is cleared
    // before later tests open joysticks of their own.
    GUI::PlayZoneJoyStick::SetPlayZone(nullptr);
}
} // namespace
} // namespace Brannock::LuaSystem::Testing
