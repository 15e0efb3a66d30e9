// The XML and bundle wrappers as the scripts see them: a parsed element's members, System-style parsing
// of bad text, a Config bundle limited to its shared folder, and documents at and past the depth limit.

#include "script/api/LuaAssetBundle.h"
#include "script/api/LuaXElement.h"
#include "testsupport/script/LuaSnippetFixture.h"

#include <gtest/gtest.h>
#include <pugixml.hpp>

#include <sstream>
#include <string>
#include <vector>

namespace Brannock::LuaSystem::Testing
{
namespace
{
using API::LuaAssetBundle;
using API::LuaXElement;
using Stage::LogType;

// Lets a test parse an element in C++ and then examine it from a script through a global.
class XmlBundleTest : public LuaSnippetFixture
{
protected:
    void SetUp() override
    {
        LuaSnippetFixture::SetUp();
        Load({});
    }

    // Push leaves the wrapped element on top of the Lua stack and lua_setglobal pops it, so the
    // stack is as high afterwards as before.
    void SetGlobal(const char* name, std::shared_ptr<LuaXElement> element)
    {
        Binding::Push(L(), std::move(element));
        lua_setglobal(L(), name);
    }
};

// The namespace declaration counts as an attribute, which makes three on the root. The third Item
// sits inside Group, so it tells direct children from deeper descendants, and the text after Group
// checks that Value gathers text in document order.
constexpr const char* Document = "<Items xmlns:c='urn:c' Version='2' c:Kind='gear'>"
                                 "<Item ID='1' Name='Kiếm &amp; khiên'>Một<Part>hai</Part></Item>"
                                 "<Item ID='2'/><Group><Item ID='3'/></Group> ba</Items>";

TEST_F(XmlBundleTest, AnElementShowsItsSubtreeReadOnly)
{
    SetGlobal("root", LuaXElement::Parse(Document));
    // An empty name filters nothing, as if no name were given. ToString writes attributes with
    // double quotes and escapes the ampersand again, so its output is XML and not the decoded
    // value.
    const struct
    {
        const char* Expression;
        const char* Expected;
    } cases[] = {
        {"root.Name", "Items"},
        {"root.Value", "Mộthai ba"}, // every descendant's text
        {"#root:Elements()", "3"},   // direct children only
        {"#root:Elements('')", "3"},
        {"#root:Elements('Item')", "2"},
        {"#root:Elements('item')", "0"},
        {"root:Elements('Item')[2]:Attribute('ID').Value", "2"},
        {"root:Element('Group'):Element('Item'):Attribute('ID').Value", "3"},
        {"root:Element('Missing')", "nil"},
        {"root:Attribute('version')", "nil"},     // names are case-sensitive
        {"root:Attribute('Kind').Value", "gear"}, // local names, prefix dropped
        {"#root:Attributes()", "3"},
        {"#root:Attributes('Kind')", "1"},
        {"root:Element('Item'):Attribute('Name'):ToString()", "Name=\"Kiếm &amp; khiên\""},
        {"tostring(root:Element('Item'):Attribute('Name'))", "Name=\"Kiếm &amp; khiên\""},
        {"root:Element('Item'):Element('Part'):ToString()", "<Part>hai</Part>"},
        {"rawequal(root:Element('Item'), root:Elements()[1])", "true"}, // one object per element
    };
    for (const auto& each : cases)
    {
        EXPECT_EQ(Text(each.Expression), each.Expected) << each.Expression;
    }
    // The print is normalised and not a copy of the source: each level is indented by two spaces,
    // the quotes become double, an empty element gets a space before its slash, and no newline
    // follows the last line.
    EXPECT_EQ(Text("root:Element('Group'):ToString()"), "<Group>\n  <Item ID=\"3\" />\n</Group>");
    // The assignment must raise an error inside pcall, whose first result is then false.
    EXPECT_EQ(Text("pcall(function() root.Name = 'x' end)"), "false");
}

TEST_F(XmlBundleTest, TextThatIsNotOneElementGivesNilAndLogsIt)
{
    // The inputs are two roots, crossed tags, an empty text and text without an element. Each
    // gives null and a log entry, unlike XML that is too deep, which throws.
    for (const char* bad : {"<a/><b/>", "<a><b></a>", "", "just text"})
    {
        EXPECT_EQ(LuaXElement::Parse(bad), nullptr) << bad;
    }
    // The message carries the input itself, so this full prefix fits one of the four entries; the
    // shorter prefix below counts all four.
    EXPECT_EQ(CountContaining(LogType::Error, "Parse XML Element failed. Input string:\n<a/><b/>\nException: "), 1u)
        << ConsoleText();
    EXPECT_EQ(CountContaining(LogType::Error, "Parse XML Element failed."), 4u);
    EXPECT_EQ(Text("LuaXElement"), "nil") << "the class is no global; scripts parse through System.ParseXML";
}

// `levels` elements, each inside the one before.
std::string Nested(int levels, const std::string& innermost = {})
{
    std::string text;
    for (int i = 0; i < levels; ++i)
    {
        text += "<e>";
    }
    // Nested(2, "x") gives <e><e>x</e></e>. An element passed as innermost adds its own levels on
    // top of the given count, which matters for texts built to sit exactly on the depth limit.
    text += innermost;
    for (int i = 0; i < levels; ++i)
    {
        text += "</e>";
    }
    return text;
}

// The XML library's own indented print of the text's root element, as ToString gave it before capping.
std::string LibraryPrint(const std::string& text)
{
    pugi::xml_document document;
    // A fatal assertion needs a function returning void, so a parse failure is recorded here and
    // the function goes on to print an empty document.
    EXPECT_TRUE(document.load_string(text.c_str())) << text;
    std::ostringstream out;
    document.document_element().print(out, "  ", pugi::format_indent);
    std::string printed = out.str();
    // The library ends its print with a newline and ToString does not, so it is removed before the
    // two are compared.
    while (!printed.empty() && printed.back() == '\n')
    {
        printed.pop_back();
    }
    return printed;
}

TEST_F(XmlBundleTest, ParseXMLTakesTheDepthLimitAndRefusesDeeper)
{
    // The chunks and messages below spell out 256 and 257, so with another limit their results
    // would mean nothing and the test stops here.
    ASSERT_EQ(LuaXElement::MaxDepth, 256);
    // The chunk's nested builds the same text as the C++ Nested. The depth function counts steps
    // down through first children until Element gives nil, and refusal returns both results of
    // pcall so the flag and the message can be checked apart.
    Run("function nested(n, inner) return string.rep('<e>', n) .. (inner or '') .. string.rep('</e>', n) end\n"
        "function depth(e) local d = 0 while e do d = d + 1 e = e:Element('e') end return d end\n"
        "function refusal(n) local ok, message = pcall(System.ParseXML, nested(n)) return ok, message end");
    EXPECT_EQ(Text("depth(System.ParseXML(nested(256, 'x')))"), "256");
    EXPECT_EQ(Text("System.ParseXML(nested(256, 'x')).Value"), "x");
    // 257 is the first refused depth. 200000 checks that the refusal also holds far beyond it,
    // where a parser or destructor recursing once per level could run out of stack.
    for (const int levels : {257, 200000})
    {
        EXPECT_EQ(Text("select(1, refusal(" + std::to_string(levels) + "))"), "false") << levels;
        EXPECT_EQ(Text("select(2, refusal(" + std::to_string(levels) + "))"),
                  "System.ParseXML: the XML nests elements more than 256 deep; nothing was read")
            << levels;
    }
    // An element below the root counts its levels from itself.
    EXPECT_THROW((void)LuaXElement::Parse(Nested(257)), API::XmlTooDeepError);
    // The limit applies to the longest path and not to the number of elements: each branch is the
    // root plus 255 levels, exactly 256, although the text holds 511 elements.
    EXPECT_NE(LuaXElement::Parse("<r>" + Nested(255) + Nested(255) + "</r>"), nullptr);
}

TEST_F(XmlBundleTest, ToStringIndentsAsTheLibraryAndStaysNearTheInputsLength)
{
    // Within the indented levels the text is the library's own print.
    for (const std::string& text :
         std::vector<std::string>{"<a/>", "<a x='1' y='&quot;&lt;'>t&amp;<![CDATA[c]]></a>",
                                  "<a><b/>x<c><d/></c><e><f/></e></a>", "<a><b>t<c><d/></c></b><e><f/></e></a>",
                                  "<r><a><b>x<c/></b><d><e/></d></a></r>", Nested(8, "<f g='h'/>t")})
    {
        // In the last text the f element has eight ancestors and so gets 16 spaces, the widest
        // indentation on which the two prints still agree.
        EXPECT_EQ(LuaXElement::Parse(text)->ToString(), LibraryPrint(text)) << text;
    }
    // Deeper, the indentation stops growing: every line below the eighth level is indented by 16 spaces.
    const std::string deep = LuaXElement::Parse(Nested(12))->ToString();
    // The ninth element has eight ancestors and is indented by 16 spaces. The tenth would get 18
    // from the library but stays at 16, so two opening tags in a row share that width.
    EXPECT_NE(deep.find("\n" + std::string(16, ' ') + "<e>\n" + std::string(16, ' ') + "<e>"), std::string::npos);
    EXPECT_EQ(deep.find(std::string(17, ' ')), std::string::npos) << deep;

    // Many short siblings at the deepest level are the worst case for indentation. Under 254
    // elements, w is level 255 and each a is level 256; two spaces per level would put 510 spaces
    // before each four-character a, about half a megabyte from under 6 KB of input.
    std::string wide = "<w>";
    for (int i = 0; i < 1000; ++i)
    {
        wide += "<a/>";
    }
    wide += "</w>";
    for (const std::string& text :
         std::vector<std::string>{Nested(256), Nested(254, wide), "<r>" + Nested(200) + Nested(200) + "</r>"})
    {
        const std::string printed = LuaXElement::Parse(text)->ToString();
        // The factor of six follows from the 16-space cap. One level of Nested takes 7 characters
        // and prints as two lines of 20 and 21 characters, newlines included, so 41 for 7 is just
        // below six. A wider cap would break the bound.
        EXPECT_LE(printed.size(), 6 * text.size()) << text.size();
        // Parsing the print again shows that it stays within the depth limit, and the empty Value
        // shows that the added line breaks and spaces do not count as text.
        EXPECT_EQ(LuaXElement::Parse(printed)->Value(), "") << "the print reads back";
    }
}

// Gives scripts a global "config" over a bundle with readable, empty, malformed and too deeply
// nested files in the shared folder, and one file outside it.
class ConfigBundleTest : public XmlBundleTest
{
protected:
    void SetUp() override
    {
        // The base must run first, because it prepares the interpreter that the bundle is pushed
        // into below.
        XmlBundleTest::SetUp();
        // Deep sits exactly on the limit and TooDeep one level past it, both derived from MaxDepth
        // so that they follow a change of the limit. Secret lies beside the shared folder and not
        // in it.
        auto bundle = Stage::Testing::BundleBuilder("config")
                          .Text("Config/LuaShared/Items.xml", "<Items><Item ID='7'/></Items>")
                          .Text("Config/LuaShared/Sub/Notes.txt", "ghi chú")
                          .Text("Config/LuaShared/Empty.txt", "")
                          .Text("Config/LuaShared/Broken.xml", "<a><b></a>")
                          .Text("Config/LuaShared/Deep.xml", Nested(LuaXElement::MaxDepth, "đáy"))
                          .Text("Config/LuaShared/TooDeep.xml", Nested(LuaXElement::MaxDepth + 1))
                          .Text("Config/LuaShared/Abyss.xml", Nested(200000))
                          .Text("Config/Secret.xml", "<Secret/>")
                          .Load();
        Binding::Push(L(), std::make_shared<LuaAssetBundle>(bundle, "Config/LuaShared"));
        lua_setglobal(L(), "config");
    }
};

TEST_F(ConfigBundleTest, OnlyTheSharedFolderIsListedAndRead)
{
    // Names come in bundle order, in lower case, without folder or extension, and Secret is
    // missing. The files that cannot be parsed are listed too, since listing does not read them.
    EXPECT_EQ(Text("table.concat(config.AllAssetNames, ',')"), "items,notes,empty,broken,deep,toodeep,abyss");
    EXPECT_EQ(Text("config.Name"), "config");
    EXPECT_EQ(Text("config:ReadXML('Items'):Element('Item'):Attribute('ID').Value"), "7");
    // Lookup ignores case, and a file in a subfolder is found by its bare name.
    EXPECT_EQ(Text("config:ReadText('NOTES')"), "ghi chú");
    // An empty fragment occurs in every message, so this counts all error entries so far.
    // Comparing it again after the three reads shows that a name outside the readable set logs
    // nothing.
    const std::size_t before = CountContaining(LogType::Error, "");
    EXPECT_EQ(Text("config:ReadXML('Secret')"), "nil");
    EXPECT_EQ(Text("config:ReadText('secret')"), "nil");
    EXPECT_EQ(Text("config:ReadText('Items.xml')"), "nil");
    EXPECT_EQ(CountContaining(LogType::Error, ""), before) << "names that are not readable give nil silently";

    // Empty is a listed name, so failing to get text from it is logged, unlike the unknown names
    // above.
    EXPECT_EQ(Text("config:ReadText('Empty')"), "nil");
    EXPECT_EQ(CountContaining(LogType::Error,
                              "Read XML file Empty failed. File is empty or does not exist inside AssetBundle"),
              1u);
    // Malformed XML gives nil and a log entry, so the script carries on; nesting past the limit
    // raises an error instead.
    EXPECT_EQ(Text("config:ReadXML('Broken')"), "nil");
    EXPECT_EQ(CountContaining(LogType::Error,
                              "Read XML file Broken failed. File is error or does not exist inside AssetBundle"),
              1u);
}

TEST_F(ConfigBundleTest, ReadXMLTakesTheDepthLimitAndRefusesDeeper)
{
    EXPECT_EQ(Text("config:ReadXML('Deep').Value"), "đáy");
    // Indexing the empty list of the deepest element gives nil, which ends the loop. The count is
    // copied to a global because the chunk's locals are gone once Run returns.
    Run("local e, d = config:ReadXML('Deep'), 0 while e do d = d + 1 e = e:Elements()[1] end levels = d");
    EXPECT_EQ(Text("levels"), "256");
    for (const char* name : {"TooDeep", "Abyss"})
    {
        // ReadXML is passed to pcall as a plain function, so config has to be given explicitly as
        // its self argument. The message names the method that was called, where System.ParseXML
        // puts its own name before the same text.
        EXPECT_EQ(Text(std::string("select(2, pcall(config.ReadXML, config, '") + name + "'))"),
                  "LuaAssetBundle:ReadXML: the XML nests elements more than 256 deep; nothing was read")
            << name;
    }
}

// Works on the wrapper directly, without an interpreter.
TEST(LuaAssetBundleTest, ConstructorsChooseTheReadableAssets)
{
    auto bundle =
        Stage::Testing::BundleBuilder("b").Text("A/x.txt", "1").Text("B/y.txt", "2").Text("A/x.xml", "<x/>").Load();
    using Names = std::vector<std::string>;
    EXPECT_EQ(LuaAssetBundle(bundle).AllAssetNames(), (Names{"x", "y", "x"})) << "duplicates kept, bundle order";
    // The folder matches "B/y.txt" although its case differs and it ends in a slash.
    EXPECT_EQ(LuaAssetBundle(bundle, "b/").AllAssetNames(), (Names{"y"}));
    // The predicate sees the path with its extension, which is how it tells the two files named x
    // apart. Naming AssetPredicate picks that constructor explicitly for the lambda.
    EXPECT_EQ(LuaAssetBundle(bundle, LuaAssetBundle::AssetPredicate([](const std::string& path)
                                                                    { return path.ends_with(".xml"); }))
                  .AllAssetNames(),
              (Names{"x"}));
    // A wrapper without a bundle is valid and lists nothing.
    EXPECT_TRUE(LuaAssetBundle(nullptr).AllAssetNames().empty());
}
} // namespace
} // namespace Brannock::LuaSystem::Testing
