// The XML and bundle wrappers as the scripts see them: a parsed element's members, System-style parsing
// of bad text, and a Config bundle limited to its shared folder.

#include "script/api/LuaAssetBundle.h"
#include "script/api/LuaXElement.h"
#include "testsupport/script/LuaSnippetFixture.h"

#include <gtest/gtest.h>

namespace Brannock::LuaSystem::Testing
{
namespace
{
using API::LuaAssetBundle;
using API::LuaXElement;
using Stage::LogType;

class XmlBundleTest : public LuaSnippetFixture
{
protected:
    void SetUp() override
    {
        LuaSnippetFixture::SetUp();
        Load({});
    }

    void SetGlobal(const char* name, std::shared_ptr<LuaXElement> element)
    {
        Binding::Push(L(), std::move(element));
        lua_setglobal(L(), name);
    }
};

constexpr const char* Document = "<Items xmlns:c='urn:c' Version='2' c:Kind='gear'>"
                                 "<Item ID='1' Name='Kiếm &amp; khiên'>Một<Part>hai</Part></Item>"
                                 "<Item ID='2'/><Group><Item ID='3'/></Group> ba</Items>";

TEST_F(XmlBundleTest, AnElementShowsItsSubtreeReadOnly)
{
    SetGlobal("root", LuaXElement::Parse(Document));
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
    EXPECT_EQ(Text("root:Element('Group'):ToString()"), "<Group>\n  <Item ID=\"3\" />\n</Group>");
    EXPECT_EQ(Text("pcall(function() root.Name = 'x' end)"), "false");
}

TEST_F(XmlBundleTest, TextThatIsNotOneElementGivesNilAndLogsIt)
{
    for (const char* bad : {"<a/><b/>", "<a><b></a>", "", "just text"})
    {
        EXPECT_EQ(LuaXElement::Parse(bad), nullptr) << bad;
    }
    EXPECT_EQ(CountContaining(LogType::Error, "Parse XML Element failed. Input string:\n<a/><b/>\nException: "), 1u)
        << ConsoleText();
    EXPECT_EQ(CountContaining(LogType::Error, "Parse XML Element failed."), 4u);
    EXPECT_EQ(Text("LuaXElement"), "nil") << "the class is no global; scripts parse through System.ParseXML";
}

class ConfigBundleTest : public XmlBundleTest
{
protected:
    void SetUp() override
    {
        XmlBundleTest::SetUp();
        auto bundle = Stage::Testing::BundleBuilder("config")
                          .Text("Config/LuaShared/Items.xml", "<Items><Item ID='7'/></Items>")
                          .Text("Config/LuaShared/Sub/Notes.txt", "ghi chú")
                          .Text("Config/LuaShared/Empty.txt", "")
                          .Text("Config/LuaShared/Broken.xml", "<a><b></a>")
                          .Text("Config/Secret.xml", "<Secret/>")
                          .Load();
        Binding::Push(L(), std::make_shared<LuaAssetBundle>(bundle, "Config/LuaShared"));
        lua_setglobal(L(), "config");
    }
};

TEST_F(ConfigBundleTest, OnlyTheSharedFolderIsListedAndRead)
{
    EXPECT_EQ(Text("table.concat(config.AllAssetNames, ',')"), "items,notes,empty,broken");
    EXPECT_EQ(Text("config.Name"), "config");
    EXPECT_EQ(Text("config:ReadXML('Items'):Element('Item'):Attribute('ID').Value"), "7");
    EXPECT_EQ(Text("config:ReadText('NOTES')"), "ghi chú");
    const std::size_t before = CountContaining(LogType::Error, "");
    EXPECT_EQ(Text("config:ReadXML('Secret')"), "nil");
    EXPECT_EQ(Text("config:ReadText('secret')"), "nil");
    EXPECT_EQ(Text("config:ReadText('Items.xml')"), "nil");
    EXPECT_EQ(CountContaining(LogType::Error, ""), before) << "names that are not readable give nil silently";

    EXPECT_EQ(Text("config:ReadText('Empty')"), "nil");
    EXPECT_EQ(CountContaining(LogType::Error,
                              "Read XML file Empty failed. File is empty or does not exist inside AssetBundle"),
              1u);
    EXPECT_EQ(Text("config:ReadXML('Broken')"), "nil");
    EXPECT_EQ(CountContaining(LogType::Error,
                              "Read XML file Broken failed. File is error or does not exist inside AssetBundle"),
              1u);
}

TEST(LuaAssetBundleTest, ConstructorsChooseTheReadableAssets)
{
    auto bundle =
        Stage::Testing::BundleBuilder("b").Text("A/x.txt", "1").Text("B/y.txt", "2").Text("A/x.xml", "<x/>").Load();
    using Names = std::vector<std::string>;
    EXPECT_EQ(LuaAssetBundle(bundle).AllAssetNames(), (Names{"x", "y", "x"})) << "duplicates kept, bundle order";
    EXPECT_EQ(LuaAssetBundle(bundle, "b/").AllAssetNames(), (Names{"y"}));
    EXPECT_EQ(LuaAssetBundle(bundle, LuaAssetBundle::AssetPredicate([](const std::string& path)
                                                                    { return path.ends_with(".xml"); }))
                  .AllAssetNames(),
              (Names{"x"}));
    EXPECT_TRUE(LuaAssetBundle(nullptr).AllAssetNames().empty());
}
} // namespace
} // namespace Brannock::LuaSystem::Testing
