/*
 * Checks the interface's timed and layout components: zoom, flicker, chat bubble, vertical box,
 * stall sign and frame-by-frame image. Some tests put a component on a bare node and read the
 * node's scale, colour or size after each stepped frame; others open a layout and drive the widget
 * from Lua. Time passes only through the stepper, so expected values follow from the step length
 * and the configured duration. Components start in the first frame after they are added, which
 * lets a test set their fields between `AddComponent` and that frame.
 */
#include "data/settings/GameSetting.h"
#include "gui/native/NativeComponents.h"
#include "gui/native/UIAnimatedSprite.h"
#include "gui/native/UIChatPopup.h"
#include "gui/native/UIFlickerSprite.h"
#include "gui/native/UIRoleStall.h"
#include "gui/native/UISpriteImage.h"
#include "gui/native/UIZoom.h"
#include "gui/native/VerticalBox.h"
#include "gui/tests/widgets/WidgetFixture.h"
#include "gui/widgets/UIAnimatedImage.h"
#include "stage/canvas/Button.h"
#include "stage/canvas/RectTransform.h"
#include "stage/canvas/RichText.h"
#include "stage/scene/ComponentRegistry.h"

#include <cmath>
#include <vector>

namespace Brannock::LuaSystem::Testing
{
namespace
{
using namespace Engine::Utilities::Native::UI;

// Builds nodes directly, without a screen or a script, so that a component can be tested alone.
class AnimationTests : public WidgetFixture
{
protected:
    // A rectangle node under the screens' root.
    Stage::RectTransform& Node(const std::string& name, Stage::Transform* parent = nullptr)
    {
        Stage::SceneObject& node = Stage::Scene::CreateObject(name);
        auto& rect = node.AddComponent<Stage::RectTransform>();
        rect.SetParent(parent != nullptr ? parent : &m_TopRoot->GetTransform(), false);
        return rect;
    }
    // A world-space text `height` high.
    Stage::RichText& TextNode(const std::string& name, Stage::Transform& parent, float height = 20.0f)
    {
        Stage::RectTransform& rect = Node(name, &parent);
        rect.SetSizeDelta(Stage::Vector2(100, height));
        return rect.GetSceneObject().AddComponent<Stage::RichText>();
    }
};

TEST_F(AnimationTests, AZoomPeaksAtItsScaleAndEndsAtExactlyOne)
{
    // A pulse length and the number of frames to sample for it.
    struct Case
    {
        float Duration;
        // Frames (at 60 a second) by which the pulse has ended.
        int Frames;
    };
    // At 60 frames a second a pulse of one second needs 60 frames, and 70 leaves a margin. A zero
    // duration ends within five.
    for (const Case each : {Case{1.0f, 70}, Case{0.0f, 5}})
    {
        Stage::RectTransform& rect = Node("Zoomed");
        auto& zoom = rect.GetSceneObject().AddComponent<UIZoom>();
        // The pulse needs no Play call; it begins with the first frame, so both fields are set
        // before that.
        zoom.Duration = each.Duration;
        zoom.ZoomScale = 1.2f;
        std::vector<float> scales;
        for (int frame = 0; frame < each.Frames; ++frame)
        {
            Stepper().Frame();
            scales.push_back(rect.LocalScale().x);
        }
        EXPECT_FALSE(zoom.IsPlaying()) << each.Duration;
        // An exact comparison: a scale that merely came close to 1 would leave the node slightly
        // resized after each pulse.
        EXPECT_EQ(scales.back(), 1.0f) << each.Duration;
        // The exact peak must appear among the samples, even for the zero duration, which shows it
        // and then drops back.
        const auto peak = std::find(scales.begin(), scales.end(), 1.2f);
        ASSERT_NE(peak, scales.end()) << each.Duration;
        for (const float scale : scales)
        {
            EXPECT_LE(scale, 1.2f);
            if (each.Duration == 0.0f)
            {
                EXPECT_TRUE(scale == 1.2f || scale == 1.0f) << scale; // jumps, no steps between
            }
        }
        if (each.Duration > 0.0f)
        {
            // Turns the sample's index into seconds. The peak belongs at half the duration, and
            // the tolerance of 0.05 allows three frames either way.
            const double peakAt = static_cast<double>(peak - scales.begin()) / 60.0;
            EXPECT_NEAR(peakAt, 0.5, 0.05);
        }
        Stage::DestroyImmediate(rect.GetSceneObject());
    }
}

TEST_F(AnimationTests, StopLeavesTheZoomWhereItWas)
{
    Stage::RectTransform& rect = Node("Zoomed");
    auto& zoom = rect.GetSceneObject().AddComponent<UIZoom>();
    zoom.Duration = 1.0f;
    zoom.ZoomScale = 2.0f;
    // Ten frames are about 0.17 of a second, well inside the rising half of the pulse, so the
    // scale is above 1 but short of 2.
    Stepper().Frames(10);
    zoom.Stop();
    const float stopped = rect.LocalScale().x;
    EXPECT_GT(stopped, 1.0f);
    Stepper().Frames(10);
    // Stopping neither finishes the pulse nor resets the scale, so ten more frames leave exactly
    // the same value.
    EXPECT_EQ(rect.LocalScale().x, stopped);
}

TEST_F(AnimationTests, ALayoutFlickerWithoutAutoPlayWaitsForPlay)
{
    const std::string self =
        Open("S", "", "<UI><Image Name='Star'><Animation Type='Flicker' Arguments='0.5,true,false'/></Image></UI>");
    auto* star = As<GUI::UIImage>(self + ".Star");
    Stepper().Frames(5);
    // The layout's last argument keeps the flicker from starting, and the image stays fully opaque
    // meanwhile.
    EXPECT_EQ(star->NativeImage()->Color().a, 1.0f);
    Run(self + ".Star:PlayAnimation('Flicker')");
    // Playing sets the start of the fade in at once, before any frame is stepped.
    EXPECT_EQ(star->NativeImage()->Color().a, 0.0f);
    // Eight frames, about 0.13 seconds, stop the fade part of the way, so the alpha lies strictly
    // between its ends.
    Stepper().Frames(8);
    const float rising = star->NativeImage()->Color().a;
    EXPECT_GT(rising, 0.0f);
    EXPECT_LT(rising, 1.0f);
}

TEST_F(AnimationTests, AFlickerWithNoLifeCycleSetsTheEndAlphaAtOnce)
{
    // Zero and a negative length both mean no fade time, and neither may yield an alpha in between
    // or a run that never ends.
    for (const float lifeCycle : {0.0f, -1.0f})
    {
        Stage::RectTransform& rect = Node("Flickered");
        auto& image = rect.GetSceneObject().AddComponent<Stage::Image>();
        auto& flicker = rect.GetSceneObject().AddComponent<UIFlickerSprite>();
        flicker.LifeCycle = lifeCycle;
        // With a loop the fades would repeat and `IsPlaying` could not become false below.
        flicker.Loop = false;
        Stepper().Frame();
        EXPECT_EQ(image.Color().a, 1.0f) << lifeCycle; // the fade in's end
        Stepper().Frames(3);
        EXPECT_EQ(image.Color().a, 0.0f) << lifeCycle; // the fade out's end
        EXPECT_FALSE(flicker.IsPlaying());
        Stage::DestroyImmediate(rect.GetSceneObject());
    }
}

// Adds a chat bubble to the bare nodes: a sized bubble, a root inside it and a label inside that.
class ChatPopupTests : public AnimationTests
{
protected:
    void SetUp() override
    {
        // The base goes first, since `Node` hangs the bubble under `m_TopRoot`.
        AnimationTests::SetUp();
        Stage::RectTransform& bubble = Node("Bubble");
        bubble.SetSizeDelta(Stage::Vector2(300, 50));
        Stage::RectTransform& root = Node("Root", &bubble);
        Stage::RichText& label = TextNode("Label", root);
        // Far wider than the short message at any font size used here, so the text keeps to one
        // line and its height depends on the font alone.
        label.GetRectTransform().SetSizeDelta(Stage::Vector2(2000, 10));
        m_Bubble = &bubble;
        // Added last, when the nodes below the bubble are already in place.
        m_Popup = &bubble.GetSceneObject().AddComponent<UIChatPopup>();
    }
    // One line of the text model is 1.2 x the font size high.
    void Say(float fontSize)
    {
        // Set before the message, so that the bubble is sized from the new font.
        m_Popup->Label()->SetFontSize(fontSize);
        m_Popup->DisplayMessage("hi");
    }
    // Both pointers refer to objects in the scene and are not owned here.
    Stage::RectTransform* m_Bubble = nullptr;
    UIChatPopup* m_Popup = nullptr;
};

TEST_F(ChatPopupTests, TheBubbleIsAsHighAsItsTextUpToTheLargestHeight)
{
    EXPECT_FALSE(m_Popup->IsShown());
    // Pairs of font size and bubble height. 125 * 1.2 = 150, plus a margin of 20, gives 170. 250 *
    // 1.2 = 300 would give 320, but the height stops at 220.
    const std::pair<float, float> cases[] = {{125.0f, 170.0f}, {250.0f, 220.0f}};
    for (const auto& [fontSize, height] : cases)
    {
        Say(fontSize);
        EXPECT_TRUE(m_Popup->IsShown());
        EXPECT_EQ(m_Bubble->SizeDelta().y, height) << fontSize;
        EXPECT_EQ(m_Bubble->SizeDelta().x, 300.0f);
    }
}

TEST_F(ChatPopupTests, TheBubbleHidesTwentySecondsAfterTheLatestMessage)
{
    // A coarse step keeps the number of frames low over these long waits.
    Stepper().SetStep(0.1);
    Say(20.0f);
    Stepper().For(10.0);
    Say(20.0f);
    // Now 29.8 seconds after the first message but 19.8 after the second: a bubble that is still
    // shown proves that the second message started the time again. The next 0.4 brings it to 20.2.
    Stepper().For(19.8);
    EXPECT_TRUE(m_Popup->IsShown());
    Stepper().For(0.4);
    EXPECT_FALSE(m_Popup->IsShown());
}

TEST_F(ChatPopupTests, HidingObjectChatHidesTheBubbleWithinASecondAndDropsNewMessages)
{
    Stepper().SetStep(0.1);
    Say(20.0f);
    Stepper().For(0.5);
    // Changed while the bubble is up, so the popup has to notice the setting by itself.
    Engine::Logic::GameSetting::SetHideObjectChat(true);
    // One second plus half a step, as the change is not acted on at once.
    Stepper().For(1.05);
    EXPECT_FALSE(m_Popup->IsShown());
    // While the setting is on, a new message must not bring the bubble back, not even for a
    // moment.
    Say(20.0f);
    EXPECT_FALSE(m_Popup->IsShown());
}

TEST_F(AnimationTests, AVerticalBoxStacksItsActiveChildrenUpwards)
{
    // One arrangement and the y expected for each of the three children.
    struct Case
    {
        bool Reverse;
        bool BActive;
        float A, B, C;
    };
    // Each text is 20 high and the space is 5, so neighbours are 25 apart. Normally the last child
    // is at 0 and the first at 50; `Reverse` turns that round. An inactive B takes no room, so A
    // drops to 25 and B keeps its own -1.
    const Case cases[] = {{false, true, 50, 25, 0}, {true, true, 0, 25, 50}, {false, false, 25, -1, 0}};
    for (const Case& each : cases)
    {
        Stage::RectTransform& box = Node("Box");
        Stage::RichText& a = TextNode("A", box);
        Stage::RichText& b = TextNode("B", box);
        Stage::RichText& c = TextNode("C", box);
        // Values that the box would not produce, so that an untouched coordinate can be
        // recognized.
        b.GetTransform().SetLocalPosition(Stage::Vector3(7, -1, 3));
        b.GetSceneObject().SetActive(each.BActive);
        auto& stack = box.GetSceneObject().AddComponent<VerticalBox>();
        stack.Space = 5.0f;
        stack.Reverse = each.Reverse;
        Stepper().Frame();
        EXPECT_EQ(a.GetTransform().LocalPosition().y, each.A) << each.Reverse << each.BActive;
        EXPECT_EQ(b.GetTransform().LocalPosition().y, each.B) << each.Reverse << each.BActive;
        EXPECT_EQ(c.GetTransform().LocalPosition().y, each.C) << each.Reverse << each.BActive;
        EXPECT_EQ(b.GetTransform().LocalPosition().x, 7.0f); // only y changes
        Stage::DestroyImmediate(box.GetSceneObject());
    }
}

TEST_F(AnimationTests, TheInterfaceComponentsAreMadeByTheirTypeNames)
{
    // Registration comes first, because `Create` finds a component type by its name.
    NativeComponents::Register();
    for (const char* name : {"UIZoom", "UIZoomText", "UIChatPopup", "UIFlickerSprite", "VerticalBox", "UISpriteImage",
                             "UIAnimatedSprite", "UIRoleStall"})
    {
        Stage::RectTransform& rect = Node(name);
        // Every node gets an image and a button, so one setup serves all the names, including
        // components that work on either of them.
        rect.GetSceneObject().AddComponent<Stage::Image>();
        rect.GetSceneObject().AddComponent<Stage::Button>();
        Stage::Component* component = Stage::ComponentRegistry::Create(rect.GetSceneObject(), name);
        ASSERT_NE(component, nullptr) << name;
        // The created object must report the very name it was asked for, not just exist.
        EXPECT_EQ(component->TypeName(), name);
    }
}

TEST_F(AnimationTests, AStallSignsClickSelectsItsOwner)
{
    // Holds bare addresses, which are enough for comparing and never followed.
    std::vector<const void*> selected;
    UIRoleStall::SetSelectTarget([&](const std::shared_ptr<UIRoleStall::Owner>& owner)
                                 { selected.push_back(owner.get()); });
    Stage::RectTransform& rect = Node("Stall");
    rect.SetSizeDelta(Stage::Vector2(200, 100));
    rect.GetSceneObject().AddComponent<Stage::Image>();
    auto& button = rect.GetSceneObject().AddComponent<Stage::Button>();
    auto& stall = rect.GetSceneObject().AddComponent<UIRoleStall>();
    stall.UIStallNameText = &TextNode("Name", rect);
    stall.SetStallName("Quán trà");
    EXPECT_EQ(stall.StallName(), "Quán trà");
    // The owner is only compared, never reached: any object stands in for it.
    const auto holder = std::make_shared<int>(0);
    // The aliasing constructor shares ownership with `holder` while pointing at the same address,
    // so `owner.get()` equals `holder.get()`.
    const std::shared_ptr<UIRoleStall::Owner> owner(holder, reinterpret_cast<UIRoleStall::Owner*>(holder.get()));
    stall.SetOwner(owner);
    Stepper().Frame();
    // The 200 x 100 sign lies at the screen's centre, so the tap hits it. The second selection
    // comes from invoking the click event directly, without a pointer.
    Tap(Stage::Vector2(640, 360));
    button.OnClick().Invoke();
    // Clearing the owner does not silence the sign: the next click still calls the target, with
    // null.
    stall.SetOwner(nullptr);
    button.OnClick().Invoke();
    ASSERT_EQ(selected.size(), 3u);
    EXPECT_EQ(selected[0], holder.get());
    EXPECT_EQ(selected[1], holder.get());
    EXPECT_EQ(selected[2], nullptr); // a missing owner clears the selection
}

class AnimatedImageTests : public WidgetFixture
{
protected:
    // Opens an image with a bundle, an atlas and the resting sprite 'Logo'. The caller appends the
    // properties under test, so what it leaves out takes its default.
    std::string OpenImage(const std::string& properties)
    {
        return Open("S", "",
                    "<UI><AnimatedImage Name='Anim'><Property Name='AssetBundle' Value='login'/>"
                    "<Property Name='Atlas' Value='Login'/><Property Name='Sprite' Value='Logo'/>" +
                        properties + "</AnimatedImage></UI>");
    }
};

TEST_F(AnimatedImageTests, ARunWithoutLoopShowsEachFrameThenStopsOnceAndRestoresTheSprite)
{
    // 300 ms over three sprites is 100 ms each, or two steps of 0.05 s. Hence each name is seen
    // twice in the list below.
    const std::string self =
        OpenImage("<Property Name='Duration' Value='300'/><Property Name='Sprites' Value='A;B;C'/>"
                  "<Property Name='Loop' Value='false'/><Property Name='AutoPlay' Value='false'/>");
    auto* image = As<GUI::UIAnimatedImage>(self + ".Anim");
    UIAnimatedSprite& animation = *image->AnimatedSprite();
    Stepper().SetStep(0.05);
    Stepper().Frame();
    EXPECT_EQ(image->NativeImage()->Color().a, 0.0f); // hidden until a Play
    // The first Play ends the run the fresh component started (it had no frames yet), then starts.
    Run(self + ".Anim:Play()");
    int stops = 0;
    // The handler is wrapped only after `Play`, or the stop of the earlier empty run would be
    // counted as well. Calling the original keeps its work, which the checks on the sprite and the
    // alpha depend on.
    const auto restore = animation.OnStop;
    animation.OnStop = [&]
    {
        ++stops;
        restore();
    };
    EXPECT_TRUE(animation.IsPlaying());
    EXPECT_EQ(image->NativeImage()->Color().a, 1.0f);
    std::vector<std::string> shown;
    for (int step = 0; step < 7; ++step)
    {
        // Read before stepping, so the first entry is the state right after `Play` and the seventh
        // the state after six steps, when the 0.3 seconds are over.
        shown.push_back(Text(self + ".Anim.Sprite"));
        Stepper().Frame();
    }
    EXPECT_EQ(shown, (std::vector<std::string>{"A", "A", "B", "B", "C", "C", "Logo"}));
    EXPECT_EQ(stops, 1);
    EXPECT_FALSE(animation.IsPlaying());
    EXPECT_EQ(image->NativeImage()->Color().a, 0.0f);
    // The finished run must not report its end again in later frames.
    Stepper().Frames(10);
    EXPECT_EQ(stops, 1);
}

TEST_F(AnimatedImageTests, SettingsReachTheAnimationAndTheBinding)
{
    // The empty name between the two semicolons is deliberate: it has to survive as an entry of
    // its own and not be dropped.
    const std::string self = OpenImage("<Property Name='Duration' Value='1500'/><Property Name='Sprites' Value='A;;B'/>"
                                       "<Property Name='SpriteScale' Value='2'/>");
    auto* image = As<GUI::UIAnimatedImage>(self + ".Anim");
    EXPECT_EQ(Number(self + ".Anim.Duration"), 1500);
    // The property is in milliseconds, the component's field in seconds.
    EXPECT_FLOAT_EQ(image->AnimatedSprite()->Duration, 1.5f);
    EXPECT_EQ(Text("table.concat(" + self + ".Anim.Sprites, ',')"), "A,,B");
    EXPECT_EQ(image->AnimatedSprite()->BundleDir, "login");
    EXPECT_EQ(image->SpriteImage()->Scale(), 2.0f);
    // Only asks that the property can be read; a value of false passes too.
    EXPECT_TRUE(Number(self + ".Anim.PixelPerfect ~= nil and 1 or 0") == 1);
    Run("copy = " + self + ".Anim:Clone()");
    auto* copy = As<GUI::UIAnimatedImage>("copy");
    // The clone has an animation of its own, which must carry the same list, duration and scale.
    EXPECT_EQ(copy->AnimatedSprite()->SpriteNames, image->AnimatedSprite()->SpriteNames);
    EXPECT_EQ(Number("copy.Duration"), 1500);
    EXPECT_EQ(copy->AnimatedSprite()->Scale, 2.0f);
}

TEST_F(AnimatedImageTests, HidingMidRunStopsWithoutOnStopAndShowingAgainStartsOver)
{
    // Neither `Loop` nor `AutoPlay` is given, and the run starts by itself, as the check after
    // three frames shows.
    const std::string self =
        OpenImage("<Property Name='Duration' Value='300'/><Property Name='Sprites' Value='A;B;C'/>");
    auto* image = As<GUI::UIAnimatedImage>(self + ".Anim");
    UIAnimatedSprite& animation = *image->AnimatedSprite();
    Stepper().SetStep(0.05);
    Stepper().Frames(3);
    ASSERT_TRUE(animation.IsPlaying());
    int stops = 0;
    // Replaces the installed handler outright, so any call made by hiding or showing would be
    // counted.
    animation.OnStop = [&] { ++stops; };
    Run(self + ".Anim.Active = false");
    EXPECT_FALSE(animation.IsPlaying());
    EXPECT_EQ(stops, 0);
    EXPECT_EQ(image->NativeImage()->Color().a, 1.0f); // left as the run had it
    Run(self + ".Anim.Active = true");
    EXPECT_EQ(stops, 0);
    EXPECT_TRUE(animation.IsPlaying());
    // Three steps of 0.05 s had taken the first run to half its length, past 'A'. Seeing 'A'
    // without stepping a frame shows that the new run starts from the beginning, inside the
    // activation.
    EXPECT_EQ(Text(self + ".Anim.Sprite"), "A");
}

TEST_F(AnimatedImageTests, PlayWithoutFramesLeavesThePictureHidden)
{
    // Two ways to have nothing to play: a sprite with no duration, and a duration with no sprites.
    for (const std::string properties : {"<Property Name='Duration' Value='0'/><Property Name='Sprites' Value='A'/>",
                                         "<Property Name='Duration' Value='300'/>"})
    {
        const std::string self = OpenImage(properties);
        auto* image = As<GUI::UIAnimatedImage>(self + ".Anim");
        Stepper().Frame();
        Run(self + ".Anim:Play()");
        EXPECT_FALSE(image->AnimatedSprite()->IsPlaying()) << properties;
        EXPECT_EQ(image->NativeImage()->Color().a, 0.0f) << properties;
    }
}
} // namespace
} // namespace Brannock::LuaSystem::Testing
