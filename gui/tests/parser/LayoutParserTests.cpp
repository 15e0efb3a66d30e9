/*
 * Feeds small layout XML snippets to a widget's parser and checks what was applied or that the
 * parse failed. The tests are tables of cases: each case gets a fresh widget, Parse turns an
 * exception into its text, and an empty text means success. Results are then read back from the
 * widget, its native rect, or a script expression. The script table passed to the parser receives
 * the named elements; one is made per test, and the sub-screen test replaces it for each case.
 */
#include "gui/native/UIFlickerSprite.h"
#include "gui/tests/screens/GuiFixture.h"

#include <pugixml.hpp>

namespace Brannock::LuaSystem::Testing
{
namespace
{
class LayoutParserTests : public GuiFixture
{
protected:
    void SetUp() override
    {
        GuiFixture::SetUp();
        // Sub leaves what it was given in the globals args and count. select('#', ...) counts nil
        // arguments too, so count shows exactly how many were passed.
        Load({{"Sub", "function Sub:Initialize(...) args = {...}; count = select('#', ...) end", ""}});
        lua_newtable(L());
        // The reference is taken while the table is on the stack; the pop then restores the stack
        // height.
        m_Table = Binding::LuaRef::FromStack(L(), -1);
        lua_pop(L(), 1);
        m_Parent = Base::UIObject::New<GUI::UIRectTransform>();
        m_Parent->SetSize(Math::Vector2(200, 100));
    }

    // Parses one element under a 200 x 100 parent; the failure text, empty when it read.
    std::string Parse(const std::string& xml, std::shared_ptr<GUI::UIRectTransform>& widget)
    {
        pugi::xml_document document;
        // EXPECT is needed here because an ASSERT returns without a value, which does not compile
        // in a function that returns a string.
        EXPECT_TRUE(document.load_string(xml.c_str())) << xml;
        widget = Base::UIObject::New<GUI::UIRectTransform>();
        widget->SetParent(m_Parent.get());
        widget->SetRootScriptID(-1);
        try
        {
            widget->Parse(document.document_element(), m_Table);
        }
        catch (const std::exception& error)
        {
            return error.what();
        }
        return {};
    }
    // Writes the properties in the order given, which matters where a later one builds on an
    // earlier one. Values go in unescaped, so they must not contain a single quote, & or <.
    static std::string Properties(const std::vector<std::pair<std::string, std::string>>& properties)
    {
        std::string xml = "<UI Name='W'>";
        for (const auto& [name, value] : properties)
        {
            xml += "<Property Name='" + name + "' Value='" + value + "'/>";
        }
        return xml + "</UI>";
    }

    Binding::LuaRef m_Table;
    // Owned here for the whole test, because each widget is handed only the raw pointer.
    std::shared_ptr<GUI::UIRectTransform> m_Parent;
};

// std::to_string prints six decimals, so (3, 4) gives "3.000000,4.000000" and equality is judged
// on that text. A negative zero would print a minus sign and differ from zero.
std::string Show(const Math::Vector2& v)
{
    return std::to_string(v.X()) + "," + std::to_string(v.Y());
}

TEST_F(LayoutParserTests, GeometryPropertiesReadTheirFormsOrFailTheParse)
{
    using Read = std::function<std::string(const GUI::UIRectTransform&)>;
    const Read position = [](const GUI::UIRectTransform& w) { return Show(w.Position()); };
    const Read rotation = [](const GUI::UIRectTransform& w)
    {
        const Math::Vector3 r = w.Rotation();
        return std::to_string(r.X()) + "," + std::to_string(r.Y()) + "," + std::to_string(r.Z());
    };
    // Gives the offsets from the anchors, then the resulting size. With stretch anchors under the
    // 200 x 100 parent, "5,5" and "10,0" give a minimum of (5, 0) and a maximum of (-5, -10), so
    // the size is 200 - 10 = 190 by 100 - 10 = 90.
    const Read insets = [](const GUI::UIRectTransform& w)
    {
        const Stage::RectTransform& rect = *w.NativeRectTransform();
        return std::to_string(rect.OffsetMin().x) + "," + std::to_string(rect.OffsetMin().y) + "," +
               std::to_string(rect.OffsetMax().x) + "," + std::to_string(rect.OffsetMax().y) + "|" +
               Show(Math::Vector2::FromNative(rect.Size()));
    };
    const Read anchors = [](const GUI::UIRectTransform& w)
    {
        const Stage::RectTransform& rect = *w.NativeRectTransform();
        return w.AnchorPreset() + ":" + std::to_string(rect.AnchorMin().x) + "," + std::to_string(rect.AnchorMin().y) +
               "," + std::to_string(rect.AnchorMax().x) + "," + std::to_string(rect.AnchorMax().y);
    };
    struct Case
    {
        std::vector<std::pair<std::string, std::string>> Properties;
        Read Readback;
        std::string Expected; // empty: the parse fails
    };
    // A third Position number is ignored, but a missing or unreadable one fails the parse.
    // Booleans are trimmed and ignore case, while preset names do not: "stretch" is kept as the
    // name, yet the anchors read 0.5. An unknown property is passed over. Failing cases name a
    // readback only to fill the field, since it is not called for them.
    const Case cases[] = {
        {{{"Position", "10,20,30"}}, position, Show({10, 20})},
        {{{"Position", " 1.5e1 , -2 "}}, position, Show({15, -2})},
        {{{"Position", "10"}}, position, ""},
        {{{"Position", "10,x"}}, position, ""},
        {{{"Position", "1,5;2"}}, position, ""},
        {{{"Rotation", "0,0,450"}}, rotation, "0.000000,0.000000,90.000000"},
        {{{"Rotation", "0,0,-90"}}, rotation, "0.000000,0.000000,270.000000"},
        {{{"Rotation", "0,0"}}, rotation, ""},
        {{{"Scale", "2,2,abc"}}, position, ""},
        {{{"AnchorPreset", "Stretch"}, {"HorizontalStretch", "5,5"}, {"VerticalStretch", "10,0"}},
         insets,
         "5.000000,0.000000,-5.000000,-10.000000|190.000000,90.000000"},
        {{{"HorizontalStretch", "5"}}, insets, ""},
        {{{"AnchorPreset", "TopLeft"}}, anchors, "TopLeft:0.000000,1.000000,0.000000,1.000000"},
        {{{"AnchorPreset", "BottomStretch"}}, anchors, "BottomStretch:0.000000,0.000000,1.000000,0.000000"},
        {{{"AnchorPreset", "StretchCenter"}}, anchors, "StretchCenter:0.500000,0.000000,0.500000,1.000000"},
        {{{"AnchorPreset", "stretch"}}, anchors, "stretch:0.500000,0.500000,0.500000,0.500000"},
        {{{"Hoverable", " TRUE "}}, [](const GUI::UIRectTransform& w) { return std::to_string(w.Hoverable()); }, "1"},
        {{{"Hoverable", "yes"}}, position, ""},
        {{{"HoverDuration", "1,5"}}, position, ""},
        {{{"NoSuchProperty", "whatever"}}, position, Show({0, 0})},
    };
    for (const Case& each : cases)
    {
        std::shared_ptr<GUI::UIRectTransform> widget;
        const std::string xml = Properties(each.Properties);
        const std::string failure = Parse(xml, widget);
        if (each.Expected.empty())
        {
            EXPECT_FALSE(failure.empty()) << xml;
            continue;
        }
        EXPECT_EQ(failure, "") << xml;
        EXPECT_EQ(each.Readback(*widget), each.Expected) << xml;
    }
}

TEST_F(LayoutParserTests, EverySixteenPresetSetsItsAnchorsAndKeepsPositionAndSize)
{
    // Anchors are fractions of the parent with y growing upwards, so the top is 1. Min and Max
    // differ only along an axis that stretches.
    struct Corners
    {
        const char* Name;
        Stage::Vector2 Min;
        Stage::Vector2 Max;
    };
    const Corners corners[] = {
        {"TopLeft", {0, 1}, {0, 1}},
        {"TopCenter", {0.5f, 1}, {0.5f, 1}},
        {"TopRight", {1, 1}, {1, 1}},
        {"MiddleLeft", {0, 0.5f}, {0, 0.5f}},
        {"Center", {0.5f, 0.5f}, {0.5f, 0.5f}},
        {"MiddleRight", {1, 0.5f}, {1, 0.5f}},
        {"BottomLeft", {0, 0}, {0, 0}},
        {"BottomCenter", {0.5f, 0}, {0.5f, 0}},
        {"BottomRight", {1, 0}, {1, 0}},
        {"TopStretch", {0, 1}, {1, 1}},
        {"MiddleStretch", {0, 0.5f}, {1, 0.5f}},
        {"BottomStretch", {0, 0}, {1, 0}},
        {"StretchLeft", {0, 0}, {0, 1}},
        {"StretchCenter", {0.5f, 0}, {0.5f, 1}},
        {"StretchRight", {1, 0}, {1, 1}},
        {"Stretch", {0, 0}, {1, 1}},
    };
    for (const auto& [name, minimum, maximum] : corners)
    {
        std::shared_ptr<GUI::UIRectTransform> widget;
        // Position and Size are written first, so the preset has to move the anchors without
        // disturbing either. For Stretch the anchors span 200 x 100, and the size must still read
        // 30 x 40.
        ASSERT_EQ(Parse(Properties({{"Position", "3,4"}, {"Size", "30,40"}, {"AnchorPreset", name}}), widget), "");
        const Stage::RectTransform& rect = *widget->NativeRectTransform();
        // Exact comparison works because 0, 0.5 and 1 have exact float values.
        EXPECT_EQ(rect.AnchorMin().x, minimum.x) << name;
        EXPECT_EQ(rect.AnchorMin().y, minimum.y) << name;
        EXPECT_EQ(rect.AnchorMax().x, maximum.x) << name;
        EXPECT_EQ(rect.AnchorMax().y, maximum.y) << name;
        EXPECT_EQ(Show(widget->Position()), Show({3, 4})) << name;
        EXPECT_EQ(Show(widget->Size()), Show({30, 40})) << name;
    }
}

TEST_F(LayoutParserTests, ElementsAttributesAndSubScreenArguments)
{
    struct Case
    {
        std::string Xml;
        bool Parses;
        std::string Check; // a script expression over `t` (the script table) that must be true
    };
    // Unnamed panels get a generated name, and a repeated name refers to the last element. Of four
    // arguments, the bare word xyz is dropped and three arrive; a space before 'b' leaves only
    // 'a'; a lone item5 fails the parse. Two unnamed components leave one table entry, the screen
    // with the highest id. An unknown script or animation type does not stop the siblings from
    // being read, whereas a Flicker lifetime of 1 without a decimal part fails.
    const Case cases[] = {
        {"<Any Name='R' Active='false'/>", true, "t.R ~= nil and t.R.Active == false"},
        {"<Any Name='R' Active='no'/>", false, ""},
        {"<Any Name='R'><Panel/></Any>", true,
         "t.R.Children[1].Name == 'RectTransform_' .. "
         "t.R.Children[1]:GenerateAutoLuaScriptParameter():match('_(%d+)$')"},
        {"<Any Name='R'><Panel Name='A'/><Panel Name='A'/></Any>", true, "t.A == t.R.Children[2]"},
        {"<Any><Property Name='Size'/></Any>", false, ""},
        {"<Any><Animation Type='Flicker'/></Any>", false, ""},
        {"<Any><Component/></Any>", false, ""},
        {"<Any Name='R'><Component Script='Sub' Name='S' Arguments=\"'abc',3,true,xyz\"/></Any>", true,
         "count == 3 and args[1] == 'abc' and args[2] == 3 and args[3] == true"},
        {"<Any Name='R'><Component Script='Sub' Name='S' Arguments=\"'a', 'b'\"/></Any>", true,
         "count == 1 and args[1] == 'a'"},
        {"<Any Name='R'><Component Script='Sub' Name='S' Arguments='item5'/></Any>", false, ""},
        {"<Any><Component Script='Sub'/><Component Script='Sub'/></Any>", true,
         "(function() local n, v, top = 0, nil, 0; for _, x in pairs(t) do n = n + 1; v = x end;"
         " for id in pairs(__G_Script) do top = math.max(top, id) end; return n == 1 and v == __G_Script[top] end)()"},
        {"<Any Name='R'><Component Script='Missing' Name='S'/><Panel Name='P'/></Any>", true,
         "t.S == nil and t.P ~= nil"},
        {"<Any Name='R'><Animation Type='Flicker' Arguments='1,true'/></Any>", false, ""},
        {"<Any Name='R'><Animation Type='Spin' Arguments='1.0'/><Panel Name='P'/></Any>", true, "t.P ~= nil"},
    };
    for (const Case& each : cases)
    {
        // Clears the globals so that arguments recorded by an earlier case cannot satisfy this
        // one.
        Run("t = {}; args = nil; count = nil");
        Binding::StackGuard guard(L());
        lua_getglobal(L(), "t");
        // The parser and the check expression must see the same table, so the reference is taken
        // from the new global t. The guard restores the stack at the end of each pass.
        m_Table = Binding::LuaRef::FromStack(L(), -1);
        std::shared_ptr<GUI::UIRectTransform> widget;
        const std::string failure = Parse(each.Xml, widget);
        EXPECT_EQ(failure.empty(), each.Parses) << each.Xml << ": " << failure;
        if (each.Parses)
        {
            Stepper().Frame();
            EXPECT_EQ(Text(each.Check), "true") << each.Xml;
        }
    }
    // The count covers the whole loop, and only one case names Spin, so the error must be logged
    // exactly once.
    EXPECT_EQ(CountContaining(Stage::LogType::Error, "UI animation 'Spin' not found."), 1u);
}

TEST_F(LayoutParserTests, FlickerArgumentsSetTheAnimation)
{
    struct Case
    {
        std::string Arguments;
        float LifeCycle;
        bool Loop;
        bool AutoPlay;
    };
    // Leaving out the third argument means AutoPlay is on; only an explicit false turns it off.
    const Case cases[] = {{"1.5,true", 1.5f, true, true}, {"1.5,true,false", 1.5f, true, false}};
    for (const Case& each : cases)
    {
        std::shared_ptr<GUI::UIRectTransform> widget;
        ASSERT_EQ(Parse("<UI><Animation Type='Flicker' Arguments='" + each.Arguments + "'/></UI>", widget), "");
        const auto* flicker = widget->NativeSceneNode()->GetComponent<Engine::Utilities::Native::UI::UIFlickerSprite>();
        ASSERT_NE(flicker, nullptr);
        EXPECT_EQ(flicker->LifeCycle, each.LifeCycle);
        EXPECT_EQ(flicker->Loop, each.Loop);
        EXPECT_EQ(flicker->AutoPlay, each.AutoPlay);
        EXPECT_EQ(widget->Animations().size(), 1u);
    }
}
} // namespace
} // namespace Brannock::LuaSystem::Testing
