/*
 * Checks that a widget kind declared once serves the layout parser, Clone and scripts alike. Two
 * small kinds declared here record when and in which order their setters run, which makes the
 * order of parsing and cloning visible. The fixture declares them for each test, and Open turns a
 * layout into a live screen and returns a Lua expression for it; tests build chunks from that
 * expression and fetch the same widgets as C++ objects. Declared kinds last until
 * ClientState::ResetAll, so the last suite, which has no fixture, starts and ends with a reset.
 */
#include "gui/WidgetKind.h"
#include "gui/native/UIAnimatedSprite.h"
#include "gui/tests/screens/GuiFixture.h"
#include "gui/widgets/UIAnimatedImage.h"
#include "gui/widgets/UIDropdown.h"
#include "gui/widgets/UIScrollView.h"
#include "gui/widgets/UIText.h"

#include <pugixml.hpp>

#include <string>
#include <typeindex>
#include <vector>

namespace Brannock::LuaSystem::Testing
{
namespace
{
// Kinds made for the tests: a dial with one property, and a knob deriving from it with one more.
class UITestDial : public GUI::UIRectTransform
{
public:
    [[nodiscard]] float Turn() const { return m_Turn; }
    // Notes the child count and the property's name on each call, whether the parser, a clone or a
    // script made it, so a test can tell afterwards when the write happened.
    void SetTurn(float value)
    {
        m_Turn = value;
        ChildrenWhenTurned = ChildWidgets().size();
        Writes.emplace_back("Turn");
    }
    // The number of child widgets at the latest SetTurn; it stays 0 if Turn was never written.
    std::size_t ChildrenWhenTurned = 0;
    // The properties written, in the order their setters ran.
    std::vector<std::string> Writes;

private:
    float m_Turn = 0.0f;
};

// Its setter appends to the Writes it inherits, so one list shows how writes of the base kind and
// of this kind interleave.
class UITestKnob : public UITestDial
{
public:
    [[nodiscard]] const std::string& Label() const { return m_Label; }
    void SetLabel(const std::string& value)
    {
        m_Label = value;
        Writes.emplace_back("Label");
    }

private:
    std::string m_Label;
};

// Both kinds are declared in one place each, as the toolkit's own kinds are.
void DeclareTestKinds()
{
    using V = GUI::LayoutValues;
    // A property takes its getter, its setter and the reader that turns layout text into the
    // value. Parsing uses reader and setter, a clone or a script the getter and setter. Declaring
    // a kind that is still registered throws std::logic_error.
    GUI::WidgetKind<UITestDial>("UITestDial", "Dial", "Dial")
        .Property<&UITestDial::Turn, &UITestDial::SetTurn, &V::ReadFloat>("Turn")
        .Add();
    // Naming UITestDial as the base kind is what gives a Knob its Turn in layouts, scripts and
    // clones, so only Label is declared here.
    GUI::WidgetKind<UITestKnob, UITestDial>("UITestKnob", "Knob", "Knob")
        .Property<&UITestKnob::Label, &UITestKnob::SetLabel, &V::ReadText>("Label")
        .Add();
}

class WidgetKindTests : public GuiFixture
{
protected:
    void SetUp() override
    {
        GuiFixture::SetUp();
        // Declaring again for each test works only because the previous test's kinds are gone by
        // now; one still registered would make this throw.
        DeclareTestKinds();
    }

    // Opens a screen "S" with the layout; gives the instance table's expression.
    std::string Open(const std::string& layout)
    {
        Load({{"S", "function S:Initialize() end", layout}});
        const int id = m_Executor->AddScript("S", nullptr, false);
        // A refused layout gives -1. Tests that expect a refusal therefore call AddScript
        // themselves instead of coming through Open.
        EXPECT_NE(id, -1);
        return Instance(id);
    }
};

TEST_F(WidgetKindTests, AWidgetIsOneScriptValueWhileItLives)
{
    const std::string self = Open("<UI><Panel Name='A'/><Panel Name='B'/></UI>");
    // The table entry, a walk back through the tree and a C++ push all give the same value.
    Run("local s = " + self +
        "; local again = s.A.Parent.Children[1]\n"
        "assert(rawequal(s.A, again), 'rawequal')\n"
        "local marks = {[s.A] = 'a', [s.B] = 'b'}\n"
        "assert(marks[again] == 'a' and marks[s.A.Parent.Children[2]] == 'b', 'table key')");
    GUI::UIRectTransform* a = Widget(self + ".A");
    ASSERT_NE(a, nullptr);
    Binding::StackGuard guard(L());
    a->Push(L());
    Run("__value = " + self + ".A");
    // The global carries the script's value over to the C++ stack, where it lies above the one
    // Push left. The raw comparison skips any __eq metamethod, so two wrappers of one widget would
    // not pass.
    lua_getglobal(L(), "__value");
    EXPECT_TRUE(lua_rawequal(L(), -1, -2));

    // Once gone, the widget pushes as nil; the value scripts kept reads as destroyed.
    a->Destroy();
    a->Push(L());
    EXPECT_TRUE(lua_isnil(L(), -1));
    Run("kept = " + self + ".A");
    // Reading a property of a destroyed widget raises a Lua error, so the chunk is run through
    // RunChunk, which hands back the error text for the check.
    EXPECT_NE(Binding::RunChunk(L(), "local n = kept.Name", "=test").Error().find("destroyed"), std::string::npos);
}

TEST_F(WidgetKindTests, APropertyDeclaredOnceIsParsedClonedAndSeenByScripts)
{
    // Turn stands before the Panel in the layout, so a count of 1 child in its setter means the
    // parser made the children first. The spaces around the label must survive parsing.
    const std::string self = Open("<UI><Dial Name='D'><Property Name='Turn' Value='0.25'/><Panel/></Dial>"
                                  "<Knob Name='K'><Property Name='Label' Value=' on '/>"
                                  "<Property Name='Turn' Value='2'/></Knob></UI>");
    auto* dial = dynamic_cast<UITestDial*>(Widget(self + ".D"));
    ASSERT_NE(dial, nullptr);
    EXPECT_FLOAT_EQ(dial->Turn(), 0.25f);
    EXPECT_EQ(dial->ChildrenWhenTurned, 1u) << "a kind's own properties come after its children";
    EXPECT_EQ(Text(self + ".D.TypeString .. ' ' .. tostring(" + self + ".D)"), "Dial D: UITestDial");
    EXPECT_EQ(Number(self + ".D.Turn"), 0.25);
    // Changes both values after the parse, so the clone made below shows whether it copies the
    // live state: it must have 0.5, not the layout's 0.25.
    Run(self + ".D.Turn = 0.5; " + self + ".D.Position = Math.Vector2(3, 4)");
    EXPECT_FLOAT_EQ(dial->Turn(), 0.5f);

    // The derived kind has its base's properties and its own, in layouts and scripts.
    auto* knob = dynamic_cast<UITestKnob*>(Widget(self + ".K"));
    ASSERT_NE(knob, nullptr);
    EXPECT_EQ(knob->Label(), " on ");
    EXPECT_EQ(Text(self + ".K.Label .. '|' .. " + self + ".K.Turn .. '|' .. tostring(" + self + ".K:Is('Knob'))"),
              " on |2|true");

    // The clone writes every declared property of its kind and keeps the kind.
    Run("copy = " + self + ".D:Clone()");
    auto* copy = dynamic_cast<UITestDial*>(Widget("copy"));
    ASSERT_NE(copy, nullptr);
    EXPECT_NE(copy, dial);
    EXPECT_FLOAT_EQ(copy->Turn(), 0.5f);
    EXPECT_EQ(Text("copy.Position.X .. ',' .. copy.Position.Y .. ' ' .. copy.TypeString"), "3,4 Dial");
}

TEST_F(WidgetKindTests, AKindsLayoutValueNotInItsFormFailsTheParse)
{
    // ReadFloat refuses the word half, and that one value fails the whole screen: AddScript gives
    // -1 and the console names the property.
    Load({{"S", "", "<UI><Dial><Property Name='Turn' Value='half'/></Dial></UI>"}});
    EXPECT_EQ(m_Executor->AddScript("S", nullptr, false), -1);
    EXPECT_NE(ConsoleText().find("Property \"Turn\""), std::string::npos) << ConsoleText();
}

TEST_F(WidgetKindTests, ACloneOfATreeKeepsEachChildsKind)
{
    const std::string self = Open("<UI><Panel Name='Row'><Dial><Property Name='Turn' Value='1.5'/>"
                                  "<Knob><Property Name='Label' Value='inner'/></Knob></Dial>"
                                  "<Panel/><Knob><Property Name='Label' Value='last'/></Knob></Panel></UI>");
    Run("copy = " + self + ".Row:Clone()");
    GUI::UIRectTransform* copy = Widget("copy");
    ASSERT_NE(copy, nullptr);
    const std::vector<Base::UIObject*> children = copy->ChildWidgets();
    ASSERT_EQ(children.size(), 3u);
    auto* dial = dynamic_cast<UITestDial*>(children[0]);
    ASSERT_NE(dial, nullptr);
    // The cast alone would also accept a Knob, which derives from UITestDial, so the type string
    // is needed to tell the two apart.
    EXPECT_EQ(dial->TypeString(), "Dial");
    EXPECT_FLOAT_EQ(dial->Turn(), 1.5f);
    ASSERT_EQ(dial->ChildWidgets().size(), 1u);
    auto* inner = dynamic_cast<UITestKnob*>(dial->ChildWidgets()[0]);
    ASSERT_NE(inner, nullptr);
    EXPECT_EQ(inner->Label(), "inner");
    EXPECT_EQ(children[1]->TypeString(), "RectTransform");
    EXPECT_EQ(dynamic_cast<UITestDial*>(children[1]), nullptr);
    auto* last = dynamic_cast<UITestKnob*>(children[2]);
    ASSERT_NE(last, nullptr);
    EXPECT_EQ(last->Label(), "last");
    // Lua counts children from 1, so Children[3] is the widget at index 2 above.
    EXPECT_EQ(Text("copy.Children[3].TypeString .. ' ' .. copy.Children[3].Label"), "Knob last");
}

TEST_F(WidgetKindTests, AnUnknownTagIsAPlainWidgetWithOneDebugLine)
{
    const std::string self = Open("<UI><Gauge Name='G'/><Dial Name='D'/></UI>");
    // The unknown tag does not fail the parse: Open still gets a screen, and G is there by name as
    // a RectTransform.
    EXPECT_EQ(Text(self + ".G.TypeString .. ' ' .. " + self + ".D.TypeString"), "RectTransform Dial");
    EXPECT_EQ(CountContaining(Stage::LogType::Log, "<Gauge>"), 1u) << ConsoleText();
    EXPECT_EQ(CountContaining(Stage::LogType::Log, "<Dial>"), 0u);
}

TEST_F(WidgetKindTests, KindsAddedLaterLastUntilTheClientStateIsReset)
{
    EXPECT_NE(GUI::WidgetKinds::ForTag("Dial"), nullptr);
    // SetUp has already declared both kinds, so this second declaration must be refused.
    EXPECT_THROW(DeclareTestKinds(), std::logic_error) << "a kind is declared once";
    Engine::Utilities::ClientState::ResetAll();
    EXPECT_EQ(GUI::WidgetKinds::ForTag("Dial"), nullptr);
    // The reset takes away the added kinds but not the root kind, which plain widgets need.
    EXPECT_EQ(GUI::WidgetKinds::Root().TypeString, "RectTransform");
    EXPECT_EQ(Base::UIObject::InstanceCount(), 0u);
}

TEST_F(WidgetKindTests, ALayoutNestedTooDeepIsRefusedWithOneError)
{
    // Gives a root with depth levels below it, the root not counted: nested(2) is a UI element
    // holding a P that holds another P.
    const auto nested = [](int depth)
    {
        std::string xml = "<UI>";
        for (int i = 0; i < depth; ++i)
        {
            xml += "<P>";
        }
        for (int i = 0; i < depth; ++i)
        {
            xml += "</P>";
        }
        return xml + "</UI>";
    };
    Load({{"Deep", "", nested(100000)}});
    EXPECT_EQ(m_Executor->AddScript("Deep", nullptr, false), -1);
    const std::string console = ConsoleText();
    const auto first = console.find("the layout nests elements more than 256 deep");
    EXPECT_NE(first, std::string::npos) << console;
    // Searches on from just past the first match, so a second report from an outer level would be
    // found.
    EXPECT_EQ(console.find("the layout nests", first + 1), std::string::npos) << "one error";

    lua_newtable(L());
    const Binding::LuaRef table = Binding::LuaRef::FromStack(L(), -1);
    // The LuaRef keeps the table alive, so its stack slot can be given up before the loop uses it.
    lua_pop(L(), 1);
    // Tries the last accepted depth, the first refused one and one far beyond. The expected
    // message spells out 256, so changing MaxLayoutDepth means changing the texts here too.
    for (const auto& [depth, refused] :
         {std::pair{GUI::UIRectTransform::MaxLayoutDepth, false},
          std::pair{GUI::UIRectTransform::MaxLayoutDepth + 1, true}, std::pair{100000, true}})
    {
        pugi::xml_document document;
        ASSERT_TRUE(document.load_string(nested(depth).c_str()));
        // Read anew in each round, before the root is made, so widgets left from an earlier round
        // do not disturb the sums below.
        const std::size_t before = Base::UIObject::InstanceCount();
        const std::shared_ptr<GUI::UIRectTransform> root = Base::UIObject::New<GUI::UIRectTransform>();
        std::string error;
        try
        {
            root->Parse(document.document_element(), table);
        }
        catch (const GUI::LayoutParseError& failure)
        {
            error = failure.what();
        }
        if (refused)
        {
            EXPECT_EQ(error, "the layout nests elements more than 256 deep") << depth;
            // The depth has to be judged before any child is built; the one extra instance is the
            // root made by the test itself.
            EXPECT_EQ(Base::UIObject::InstanceCount(), before + 1) << "nothing is made below the root";
        }
        else
        {
            EXPECT_EQ(error, "") << depth;
            EXPECT_EQ(Base::UIObject::InstanceCount(), before + 1 + static_cast<std::size_t>(depth));
        }
        root->Destroy();
    }
}

// The clone writes each kind's own values in this order, after its base kind's.
TEST_F(WidgetKindTests, TheCloneCopiesEachKindsValuesInItsOrder)
{
    // What the order does: a clone's setters run base kind first, each kind in its declared order ...
    const std::string self = Open("<UI><Knob Name='K'><Property Name='Label' Value='nút'/>"
                                  "<Property Name='Turn' Value='2'/></Knob>"
                                  "<Dropdown Name='D'><Property Name='Items' Value='Một;Hai;Ba'/>"
                                  "<Property Name='SelectedID' Value='2'/></Dropdown></UI>");
    // The source's selection is applied on its first frame.
    Stepper().Frame();
    // Makes sure the source has its selection before it is cloned, or the check on the clone would
    // prove nothing.
    ASSERT_EQ(Number(self + ".D.SelectedID"), 2);
    Run("knob = " + self + ".K:Clone(); list = " + self + ".D:Clone()");
    const auto* knob = dynamic_cast<UITestKnob*>(Widget("knob"));
    ASSERT_NE(knob, nullptr);
    // (The clone starts with its source's record; what it wrote itself comes last.)
    ASSERT_GE(knob->Writes.size(), 2u);
    // The layout lists Label first, the reverse of what is expected here, so a clone that followed
    // the layout's order would fail.
    EXPECT_EQ(std::vector<std::string>(knob->Writes.end() - 2, knob->Writes.end()),
              (std::vector<std::string>{"Turn", "Label"}));
    // ... and a dropdown's items come before its selection, which setting the items would reset to the first.
    Stepper().Frame();
    // Selection counts from 0, so 2 is the third item, Ba.
    EXPECT_EQ(Number("list.SelectedID"), 2);
    EXPECT_EQ(Text("list.SelectedItem"), "Ba");

    struct Case
    {
        std::type_index Kind;
        std::vector<std::string> Order;
    };
    // Each list must match completely and in order, so adding, removing or moving a copied
    // property of these kinds needs the same change here. For the dropdown, Items stands before
    // SelectedID, as the clone above relies on.
    const Case cases[] = {
        {typeid(GUI::UIText),
         {"Text", "TextColor", "FontSize", "FontStyles", "Alignment", "Wordwrap", "Interactable", "RichText",
          "AutoSize", "AutoWidth", "AutoHeight", "LineSpace", "ParagraphSpace", "Bordered"}},
        {typeid(GUI::UIScrollView), {"Content", "HorizontalScroll", "VerticalScroll", "MovementType"}},
        {typeid(GUI::UIAnimatedImage), {"Sprites", "Duration", "AutoPlay", "Loop"}},
        {typeid(GUI::UIDropdown), {"Padding",         "HeaderTextColor",
                                   "HeaderFontSize",  "HeaderFontStyles",
                                   "HeaderAlignment", "HeaderBackground",
                                   "TextColor",       "FontSize",
                                   "FontStyles",      "Alignment",
                                   "ListTextColor",   "ListSelectedTextColor",
                                   "Dropup",          "ListSize",
                                   "ItemHeight",      "SelectionBackground",
                                   "SelectHandler",   "Items",
                                   "SelectedID",      "ListSprite",
                                   "IconSize"}},
    };
    for (const Case& each : cases)
    {
        const GUI::WidgetKindInfo* kind = GUI::WidgetKinds::ForType(each.Kind);
        ASSERT_NE(kind, nullptr);
        std::vector<std::string> order;
        for (const GUI::WidgetProperty& property : kind->Properties)
        {
            // A property without a Copy function is not written by a clone and has no place in the
            // order.
            if (property.Copy != nullptr)
            {
                order.push_back(property.CopyName);
            }
        }
        EXPECT_EQ(order, each.Order) << kind->ClassName;
        EXPECT_FALSE(kind->AfterCopy) << kind->ClassName << ": every copied value has its place in the order";
    }
}

TEST_F(WidgetKindTests, ACloneSharesItsSourcesListsOfTexts)
{
    const std::string self =
        Open("<UI><Text Name='T'><Property Name='FontStyles' Value='Bold,Italic'/></Text>"
             "<AnimatedImage Name='A'><Property Name='Sprites' Value='a;b'/></AnimatedImage></UI>");
    Run("text = " + self + ".T:Clone(); image = " + self + ".A:Clone()");
    const auto* text = dynamic_cast<GUI::UIText*>(Widget(self + ".T"));
    const auto* textCopy = dynamic_cast<GUI::UIText*>(Widget("text"));
    const auto* image = dynamic_cast<GUI::UIAnimatedImage*>(Widget(self + ".A"));
    const auto* imageCopy = dynamic_cast<GUI::UIAnimatedImage*>(Widget("image"));
    ASSERT_TRUE(text != nullptr && textCopy != nullptr && image != nullptr && imageCopy != nullptr);
    // Two null lists would compare equal below, so the source must really have one.
    ASSERT_NE(text->FontStyles(), nullptr);
    EXPECT_EQ(textCopy->FontStyles(), text->FontStyles()) << "the same list object";
    EXPECT_EQ(imageCopy->AnimatedSprite()->SpriteNames, image->AnimatedSprite()->SpriteNames) << "the same list object";
    EXPECT_EQ(Text("table.concat(text.FontStyles, ',') .. ' ' .. table.concat(image.Sprites, ',')"), "Bold,Italic a,b");
    // A write replaces the list: the other widget keeps the one they shared.
    Run(self + ".T.FontStyles = {'Bold'}");
    // Read from the clone after the source changed: an edit made in place would give Bold alone.
    EXPECT_EQ(Text("table.concat(text.FontStyles, ',')"), "Bold,Italic");
}
} // namespace
} // namespace Brannock::LuaSystem::Testing

namespace Brannock::LuaSystem::Testing
{
namespace
{
TEST(BuiltInKindsTest, EveryChildTagOfALayoutMakesItsOwnKind)
{
    // Removes kinds left by other tests, so the lookups below see the built-in ones.
    Engine::Utilities::ClientState::ResetAll();
    struct Case
    {
        const char* Tag;
        const char* ClassName;
        const char* TypeString;
    };
    // In each row the class name is the tag with UI in front, but the type string may be shared:
    // Mask and AnimatedImage both report Image, and JoyStick reports RectTransform. Scripts that
    // read TypeString cannot tell such kinds apart.
    const Case cases[] = {
        {"Image", "UIImage", "Image"},
        {"CachedImage", "UICachedImage", "CachedImage"},
        {"RawImage", "UIRawImage", "RawImage"},
        {"AnimatedImage", "UIAnimatedImage", "Image"},
        {"CircleImage", "UICircleImage", "CircleImage"},
        {"RoundedBorderImage", "UIRoundedBorderImage", "RoundedBorderImage"},
        {"Mask", "UIMask", "Image"},
        {"RectMask", "UIRectMask", "RectTransform"},
        {"CircleMask", "UICircleMask", "RectTransform"},
        {"RolePreviewer", "UIRolePreviewer", "RectTransform"},
        {"RoleHeadPreviewer", "UIRoleHeadPreviewer", "RectTransform"},
        {"PetPreviewer", "UIPetPreviewer", "RectTransform"},
        {"MountPreviewer", "UIMountPreviewer", "RectTransform"},
        {"SoulPreviewer", "UISoulPreviewer", "RectTransform"},
        {"WingPreviewer", "UIWingPreviewer", "RectTransform"},
        {"Text", "UIText", "Text"},
        {"Button", "UIButton", "Button"},
        {"Input", "UIInput", "Input"},
        {"Toggle", "UIToggle", "Toggle"},
        {"Slider", "UISlider", "Slider"},
        {"ScrollView", "UIScrollView", "ScrollView"},
        {"JoyStick", "UIJoyStick", "RectTransform"},
        {"HorizontalLayout", "UIHorizontalLayout", "HorizontalLayout"},
        {"VerticalLayout", "UIVerticalLayout", "VerticalLayout"},
        {"GridLayout", "UIGridLayout", "GridLayout"},
        {"VerticalListView", "UIVerticalListView", "VerticalListView"},
        {"Dropdown", "UIDropdown", "Dropdown"},
        {"ColorPicker", "UIColorPicker", "ColorPicker"},
        {"HSVColorPalette", "UIHSVColorPalette", "HSVColorPalette"},
        {"RGBColorPalette", "UIRGBColorPalette", "RGBColorPalette"},
    };
    for (const Case& each : cases)
    {
        const GUI::WidgetKindInfo* kind = GUI::WidgetKinds::ForTag(each.Tag);
        // Ends the test at the first unknown tag, since the next two checks read through the
        // pointer.
        ASSERT_NE(kind, nullptr) << each.Tag;
        EXPECT_EQ(kind->ClassName, each.ClassName) << each.Tag;
        EXPECT_EQ(kind->TypeString, each.TypeString) << each.Tag;
    }
    Engine::Utilities::ClientState::ResetAll();
}
} // namespace
} // namespace Brannock::LuaSystem::Testing
