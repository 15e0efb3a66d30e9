/*
 * Drives toggles, sliders, scroll views and input fields through setters and simulated input, then
 * checks values, layout and the callbacks received. The tests build small widget trees in code and
 * aim taps and drags at screen points, so the positions and sizes given to the objects decide what
 * is hit. Callbacks write into locals or a fixture counter, whose contents show both how often and
 * in which order they fired. The last test copies a tree and checks where the references of the
 * copy point.
 */
#include "CanvasTestSupport.h"

#include "stage/canvas/Button.h"
#include "stage/canvas/EventSystem.h"
#include "stage/canvas/InputField.h"
#include "stage/canvas/RichText.h"
#include "stage/canvas/ScrollRect.h"
#include "stage/canvas/Slider.h"
#include "stage/canvas/Toggle.h"
#include "stage/canvas/ToggleGroup.h"
#include "stage/scene/Instantiate.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace Stage
{
namespace
{
using Testing::CanvasFixture;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

class WidgetTest : public CanvasFixture
{
};

TEST_F(WidgetTest, ToggleGroupRules)
{
    SceneObject& canvas = MakeCanvas();
    ToggleGroup& group = canvas.AddComponent<ToggleGroup>();
    std::vector<Toggle*> toggles;
    std::vector<std::string> events;
    for (int i = 0; i < 3; ++i)
    {
        // Centres 150 apart with a width of 100 leave gaps of 50, so a tap at x 0, 150 or 300
        // lands on exactly one toggle.
        SceneObject& object =
            MakeImage(canvas, "T" + std::to_string(i), {150.0f * static_cast<float>(i), 0}, {100, 100});
        Toggle& toggle = object.AddComponent<Toggle>();
        SceneObject& mark = MakeImage(object, "Mark", {0, 0}, {20, 20});
        toggle.SetGraphic(Ref<Graphic>(mark.GetComponent<Image>()));
        toggle.SetGroup(Ref<ToggleGroup>(&group));
        toggle.OnValueChanged().Add([&events, i](bool on) { events.push_back(std::to_string(i) + (on ? "+" : "-")); });
        toggles.push_back(&toggle);
    }
    toggles[0]->SetIsOn(true);
    EXPECT_THAT(events, ElementsAre("0+"));

    events.clear();
    Tap(Screen({150, 0}));
    EXPECT_THAT(events, ElementsAre("0-", "1+")) << "turning one on turns the other off";
    EXPECT_THAT(group.ActiveToggles(), ElementsAre(toggles[1]));
    EXPECT_TRUE(toggles[1]->Graphic()->Enabled());
    EXPECT_FALSE(toggles[0]->Graphic()->Enabled());

    events.clear();
    Step(1.0);
    // Switching off is refused both by tap and by code, and neither attempt may leave an off and
    // on pair in the list.
    Tap(Screen({150, 0}));
    toggles[1]->SetIsOn(false);
    EXPECT_THAT(events, IsEmpty()) << "the one that is on cannot be switched off";
    EXPECT_TRUE(toggles[1]->IsOn());

    group.SetAllowSwitchOff(true);
    toggles[1]->SetIsOn(false);
    EXPECT_THAT(events, ElementsAre("1-"));
    EXPECT_FALSE(group.AnyTogglesOn());

    events.clear();
    toggles[2]->SetIsOnWithoutNotify(true);
    EXPECT_THAT(events, IsEmpty());
    toggles[2]->SetInteractable(false);
    Step(1.0);
    Tap(Screen({300, 0}));
    EXPECT_TRUE(toggles[2]->IsOn()) << "a tap on a disabled toggle changes nothing";
}

TEST_F(WidgetTest, SliderClampsRoundsAndPlaces)
{
    SceneObject& canvas = MakeCanvas();
    SceneObject& object = MakeImage(canvas, "Slider", {0, 0}, {200, 20});
    Slider& slider = object.AddComponent<Slider>();
    SceneObject& area = MakeRect(object, "Area", {0, 0}, {0, 0});
    // Anchors at opposite corners with no extra size make the area as large as the slider, so the
    // anchors of fill and handle read directly as fractions of its length.
    RectOf(area).SetAnchors({0, 0}, {1, 1});
    SceneObject& fill = MakeRect(area, "Fill", {0, 0}, {0, 0});
    SceneObject& handle = MakeRect(area, "Handle", {0, 0}, {0, 0});
    slider.SetFillRect(Ref<RectTransform>(&RectOf(fill)));
    slider.SetHandleRect(Ref<RectTransform>(&RectOf(handle)));
    std::vector<float> changes;
    slider.OnValueChanged().Add([&changes](float value) { changes.push_back(value); });
    slider.SetMaxValue(100.0f);
    slider.SetWholeNumbers(true);

    struct Case
    {
        float Written;
        float Read;
    };
    // Values are clamped to 0 to 100, and halves go to the even neighbour: 2.5 gives 2 but 3.5
    // gives 4. Each result differs from the one before, so each write notifies once.
    for (const Case c : {Case{150, 100}, Case{-3, 0}, Case{2.5f, 2}, Case{3.5f, 4}, Case{41.4f, 41}})
    {
        slider.SetValue(c.Written);
        EXPECT_EQ(slider.Value(), c.Read) << c.Written;
    }
    EXPECT_THAT(changes, ElementsAre(100, 0, 2, 4, 41));

    changes.clear();
    slider.SetMaxValue(30.0f);
    EXPECT_THAT(changes, ElementsAre(30)) << "a new range that moves the value notifies";
    slider.SetValueWithoutNotify(15.0f);
    EXPECT_THAT(changes, ElementsAre(30));
    // 15 of 30 is one half. The fill ends there, while both handle anchors sit on that point.
    EXPECT_FLOAT_EQ(slider.NormalizedValue(), 0.5f);
    EXPECT_FLOAT_EQ(RectOf(fill).AnchorMax().x, 0.5f);
    EXPECT_FLOAT_EQ(RectOf(handle).AnchorMin().x, 0.5f);
    EXPECT_FLOAT_EQ(RectOf(handle).AnchorMax().x, 0.5f);

    // A press sets the value from the pointer along the axis; a drag follows it.
    slider.SetMaxValue(100.0f);
    // The slider spans x from -100 to 100, so x 50 is (50 + 100) / 200 = 0.75 of the way, or 75 of
    // 100. The value is read before the release because the press alone has to set it. The drag to
    // 150 then passes the right end and is clamped to 100.
    Down(Screen({50, 0}));
    EXPECT_EQ(slider.Value(), 75.0f);
    Move(Screen({150, 0}));
    Up();
    EXPECT_EQ(slider.Value(), 100.0f);
    slider.SetDirection(SliderDirection::RightToLeft);
    Step(1.0);
    // With the direction reversed the same point is a quarter of the way from the right end, and
    // the fill runs from 0.75 to the right edge.
    Tap(Screen({50, 0}));
    EXPECT_EQ(slider.Value(), 25.0f);
    EXPECT_FLOAT_EQ(RectOf(fill).AnchorMin().x, 0.75f);
}

// GoogleTest builds a new fixture for each test, so m_Changes starts at 0 every time. It counts
// the notifications of every scroll view made through MakeScroll.
class ScrollRectTest : public CanvasFixture
{
protected:
    // A 300 x 300 view over a content of 300 x `height`, both centred: positions within
    // [-(height - 300) / 2, (height - 300) / 2] keep the view covered.
    ScrollRect& MakeScroll(float height, MovementType type, bool inertia)
    {
        SceneObject& canvas = MakeCanvas();
        SceneObject& object = MakeImage(canvas, "Scroll", {0, 0}, {300, 300});
        ScrollRect& scroll = object.AddComponent<ScrollRect>();
        SceneObject& content = MakeRect(object, "Content", {0, 0}, {300, height});
        scroll.SetContent(Ref<RectTransform>(&RectOf(content)));
        scroll.SetHorizontal(false);
        scroll.SetMovementType(type);
        scroll.SetInertia(inertia);
        scroll.OnValueChanged().Add([this](Vector2) { ++m_Changes; });
        return scroll;
    }

    // Presses at the centre, moves up in equal steps and releases: 200 over 4 steps visits 50,
    // 100, 150 and 200. Distance per step matters as well as the total, since inertia carries on
    // the speed of the drag.
    void DragUp(float distance, int frames)
    {
        Down(Screen({0, 0}));
        for (int i = 1; i <= frames; ++i)
        {
            Move(Screen({0, distance * static_cast<float>(i) / static_cast<float>(frames)}));
        }
        Up();
    }

    int m_Changes = 0;
};

TEST_F(ScrollRectTest, ClampedStopsAtTheBound)
{
    ScrollRect& scroll = MakeScroll(600, MovementType::Clamped, true);
    // The bound is (600 - 300) / 2 = 150. The pointer travels 200, yet the content stops at 150
    // and keeps no velocity, even with inertia on.
    DragUp(200, 4);
    StepFrames(30);
    EXPECT_FLOAT_EQ(scroll.Content()->AnchoredPosition().y, 150.0f);
    EXPECT_EQ(scroll.Velocity(), Vector2::Zero());
    EXPECT_GT(m_Changes, 0);
}

TEST_F(ScrollRectTest, ElasticOvershootsByHalfThenSpringsBack)
{
    ScrollRect& scroll = MakeScroll(600, MovementType::Elastic, true);
    // The drag is written out instead of calling DragUp, so that the position can be read while
    // the pointer is still down.
    Down(Screen({0, 0}));
    for (int i = 1; i <= 4; ++i)
    {
        Move(Screen({0, 50.0f * static_cast<float>(i)}));
    }
    EXPECT_FLOAT_EQ(scroll.Content()->AnchoredPosition().y, 175.0f) << "the last 50 beyond the bound moved 25";
    Up();
    // The spring already acts during the release, so the content is on its way back but has not
    // reached the bound.
    EXPECT_GT(scroll.Content()->AnchoredPosition().y, 150.0f);
    EXPECT_LT(scroll.Content()->AnchoredPosition().y, 175.0f);
    StepFrames(60);
    EXPECT_FLOAT_EQ(scroll.Content()->AnchoredPosition().y, 150.0f) << "snapped onto the bound";
    EXPECT_FLOAT_EQ(scroll.NormalizedPosition().y, 0.0f) << "the bottom end shows";
}

TEST_F(ScrollRectTest, InertiaCarriesAndDecays)
{
    ScrollRect& scroll = MakeScroll(3000, MovementType::Elastic, true);
    // The content is let go at about 60, and the bound lies at (3000 - 300) / 2 = 1350. A stop
    // between 650 and 680 therefore comes from the velocity dying out, not from reaching the end.
    DragUp(60, 3);
    StepFrames(600);
    const float end = scroll.Content()->AnchoredPosition().y;
    EXPECT_GT(end, 650.0f);
    EXPECT_LT(end, 680.0f);
    EXPECT_EQ(scroll.Velocity(), Vector2::Zero());

    ScrollRect& still = MakeScroll(3000, MovementType::Elastic, false);
    (void)still;
}

TEST_F(WidgetTest, InputFieldTypingPerContentTypeAndLimits)
{
    struct Case
    {
        const char* Name;
        InputContentType Type;
        InputLineType Lines;
        int CharacterLimit;
        int LineLimit;
        const char* Typed;
        const char* Text;
        const char* Shown;
    };
    // A character limit of 0 means no limit. The accented letter is three bytes but one character,
    // so a limit of 2 keeps it and the t. Integers take a minus only at the start, pins drop
    // letters, and e-mail drops the second @ and the space. Pin and password mask what is shown,
    // not the stored text. With two lines allowed, the second newline is dropped and c joins the
    // line of b.
    const Case cases[] = {
        {"standard, backspace", InputContentType::Standard, InputLineType::SingleLine, 0, 0, "ab c\b!", "ab !", "ab !"},
        {"character limit", InputContentType::Standard, InputLineType::SingleLine, 3, 0, "abcdef", "abc", "abc"},
        {"limit counts characters, not bytes", InputContentType::Standard, InputLineType::SingleLine, 2, 0,
         "\xE1\xBB\x87t\xE1\xBB\x87", "\xE1\xBB\x87t", "\xE1\xBB\x87t"},
        {"integer number", InputContentType::IntegerNumber, InputLineType::SingleLine, 0, 0, "-12-a3", "-123", "-123"},
        {"pin", InputContentType::Pin, InputLineType::SingleLine, 0, 0, "12ab34", "1234", "****"},
        {"password", InputContentType::Password, InputLineType::SingleLine, 0, 0, "xy z", "xy z", "****"},
        {"e-mail", InputContentType::EmailAddress, InputLineType::SingleLine, 0, 0, "a.b+c@d@e f!", "a.b+c@def!",
         "a.b+c@def!"},
        {"single line ends the edit on enter", InputContentType::Standard, InputLineType::SingleLine, 0, 0, "ab\ncd",
         "abcd", "abcd"},
        {"line limit", InputContentType::Standard, InputLineType::MultiLineNewline, 0, 2, "a\nb\nc", "a\nbc", "a\nbc"},
    };
    for (const Case& c : cases)
    {
        SceneObject& canvas = MakeCanvas();
        SceneObject& object = MakeImage(canvas, "Field", {0, 0}, {300, 60});
        InputField& field = object.AddComponent<InputField>();
        SceneObject& textObject = MakeRect(object, "Text", {0, 0}, {290, 50});
        RichText& shown = textObject.AddComponent<RichText>();
        SceneObject& placeholderObject = MakeRect(object, "Placeholder", {0, 0}, {290, 50});
        RichText& placeholder = placeholderObject.AddComponent<RichText>();
        field.SetTextComponent(Ref<RichText>(&shown));
        field.SetPlaceholder(Ref<Graphic>(&placeholder));
        // The line type goes in before the content type: choosing several lines after Pin would
        // switch the content type to Custom, as the next test shows.
        field.SetLineType(c.Lines);
        field.SetContentType(c.Type);
        field.SetCharacterLimit(c.CharacterLimit);
        field.SetLineLimit(c.LineLimit);
        int selected = 0;
        std::vector<std::string> ended;
        field.OnSelect().Add([&selected] { ++selected; });
        field.OnEndEdit().Add([&ended](const std::string& text) { ended.push_back(text); });
        EXPECT_TRUE(placeholder.Enabled()) << c.Name;

        // This text must not be kept for later either, or it would turn up in the comparison after
        // the tap.
        Driver().TypeText("ignored while not selected");
        Step();
        EXPECT_EQ(field.Text(), "") << c.Name;
        Tap(Screen({0, 0}));
        EXPECT_EQ(selected, 1) << c.Name;
        EXPECT_EQ(EventSystem::CurrentSelected(), &object) << c.Name;
        Driver().TypeText(c.Typed);
        Step();
        EXPECT_EQ(field.Text(), c.Text) << c.Name;
        EXPECT_EQ(shown.Text(), c.Shown) << c.Name;
        EXPECT_FALSE(placeholder.Enabled()) << c.Name;
        // Enter reports the text so far, ab, but typing goes on: cd still lands in the field,
        // which then holds abcd.
        if (std::string(c.Name) == "single line ends the edit on enter")
        {
            EXPECT_THAT(ended, ElementsAre("ab"));
        }
        // A press elsewhere deselects: the edit ends.
        ended.clear();
        // The field reaches 150 to each side and 30 up and down from the centre, so this point
        // misses it. The list was cleared first, which leaves only the end caused by losing the
        // selection.
        Tap(Screen({500, 300}));
        EXPECT_EQ(EventSystem::CurrentSelected(), nullptr) << c.Name;
        EXPECT_THAT(ended, ElementsAre(c.Text)) << c.Name;
        // The listeners refer to locals of this pass and the next field takes the same place on
        // screen, so the canvas has to go before the pass ends.
        DestroyImmediate(canvas);
        Step();
    }
}

TEST_F(WidgetTest, InputFieldTypeRulesAndValueEvents)
{
    SceneObject& canvas = MakeCanvas();
    InputField& field = MakeImage(canvas, "Field", {0, 0}, {300, 60}).AddComponent<InputField>();
    // The two settings override each other and the later one wins: Pin brings the field back to a
    // single line, then asking for several lines turns Pin into Custom.
    field.SetLineType(InputLineType::MultiLineNewline);
    field.SetContentType(InputContentType::Pin);
    EXPECT_EQ(field.LineType(), InputLineType::SingleLine) << "pin forces a single line";
    field.SetLineType(InputLineType::MultiLineNewline);
    EXPECT_EQ(field.ContentType(), InputContentType::Custom);

    std::vector<std::string> values;
    field.OnValueChanged().Add([&values](const std::string& text) { values.push_back(text); });
    field.SetText("abc");
    // Writing the same text again is no change and reports nothing, while clearing the text does
    // report.
    field.SetText("abc");
    field.SetText("");
    EXPECT_THAT(values, ElementsAre("abc", ""));
}

TEST_F(WidgetTest, CopiesRemapReferencesIntoTheCopy)
{
    // One group lies outside the copied tree and one inside it, to tell two rules apart:
    // references to targets within the tree move to the copies of those targets, and references to
    // targets outside stay as they are.
    SceneObject& outside = Scene::CreateObject("Outside");
    ToggleGroup& outsideGroup = outside.AddComponent<ToggleGroup>();
    SceneObject& root = Scene::CreateObject("Widget");
    root.AddComponent<RectTransform>();
    SceneObject& imageObject = MakeImage(root, "Image", {0, 0}, {10, 10});
    Button& button = root.AddComponent<Button>();
    button.SetTargetGraphic(Ref<Graphic>(imageObject.GetComponent<Image>()));
    ToggleGroup& innerGroup = root.AddComponent<ToggleGroup>();
    Toggle& inner = MakeRect(root, "Inner", {0, 0}, {10, 10}).AddComponent<Toggle>();
    inner.SetGroup(Ref<ToggleGroup>(&innerGroup));
    Toggle& outer = MakeRect(root, "Outer", {0, 0}, {10, 10}).AddComponent<Toggle>();
    outer.SetGroup(Ref<ToggleGroup>(&outsideGroup));
    Slider& slider = MakeRect(root, "Slider", {0, 0}, {10, 10}).AddComponent<Slider>();
    SceneObject& fill = MakeRect(slider.GetSceneObject(), "Fill", {0, 0}, {10, 10});
    slider.SetFillRect(Ref<RectTransform>(&RectOf(fill)));
    ScrollRect& scroll = root.AddComponent<ScrollRect>();
    SceneObject& content = MakeRect(root, "Content", {0, 0}, {10, 10});
    scroll.SetContent(Ref<RectTransform>(&RectOf(content)));
    int clicks = 0;
    button.OnClick().Add([&clicks] { ++clicks; });

    SceneObject& copy = Instantiate(root);
    auto* copyButton = copy.GetComponent<Button>();
    ASSERT_NE(copyButton, nullptr);
    // Looking the image up under the copy catches a reference that still points into the original
    // tree.
    EXPECT_EQ(copyButton->TargetGraphic().Get(),
              copy.GetTransform().Find("Image")->GetSceneObject().GetComponent<Image>());
    Toggle* copyInner = copy.GetTransform().Find("Inner")->GetSceneObject().GetComponent<Toggle>();
    Toggle* copyOuter = copy.GetTransform().Find("Outer")->GetSceneObject().GetComponent<Toggle>();
    EXPECT_EQ(copyInner->Group().Get(), copy.GetComponent<ToggleGroup>());
    EXPECT_EQ(copyOuter->Group().Get(), &outsideGroup) << "references outside the copy are kept";
    // The two entries are the original Outer and its copy, so the copy has registered with the
    // group and does not merely point at it.
    EXPECT_EQ(outsideGroup.Toggles().size(), 2u) << "the copy joined the outside group";
    Slider* copySlider = copy.GetTransform().Find("Slider")->GetSceneObject().GetComponent<Slider>();
    EXPECT_EQ(copySlider->FillRect().Get(), &copy.GetTransform().Find("Slider/Fill")->GetSceneObject().GetTransform());
    EXPECT_EQ(copy.GetComponent<ScrollRect>()->Content().Get(),
              &copy.GetTransform().Find("Content")->GetSceneObject().GetTransform());
    EXPECT_EQ(copyButton->OnClick().Count(), 0u) << "listeners added by code are not copied";
}
} // namespace
} // namespace Stage
