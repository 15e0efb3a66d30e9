/*
 * Feeds small XML texts to PropertyDefine::Parse and checks which definitions are stored, which
 * warnings are logged and which inputs throw. The definitions are reached through static calls, so
 * the fixture resets the client state around each test. Unknown symbols are skipped with a
 * warning, while a malformed element ends the parse with an error and leaves the earlier
 * definitions in place.
 */
#include "foundation/attributes/PropertyDefine.h"
#include "foundation/runtime/ClientState.h"

#include "foundation/runtime/BKDebug.h"
#include "stage/core/World.h"

#include <gtest/gtest.h>
#include <pugixml.hpp>

namespace
{

using namespace Brannock::Engine::Utilities;

class PropertyDefineTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The world member is already constructed when SetUp runs, so this reset comes after it.
        // Logging is enabled last, because the warning checks read what reaches the world's
        // console.
        ClientState::ResetAll();
        BKDebug::SetEnable(true);
    }
    void TearDown() override { ClientState::ResetAll(); }

    // Texts of the warnings alone, in the order they were logged, so a test can compare both
    // wording and order.
    std::vector<std::string> Warnings() const
    {
        std::vector<std::string> texts;
        for (const Stage::ConsoleMessage& message : m_World.Console().Messages())
        {
            if (message.Type == Stage::LogType::Warning)
            {
                texts.push_back(message.Message);
            }
        }
        return texts;
    }

    // The returned node is only a handle into m_Document. It stays usable until the next Load,
    // which replaces the document's content.
    pugi::xml_node Load(const char* xml)
    {
        const pugi::xml_parse_result result = m_Document.load_string(xml);
        EXPECT_TRUE(result) << result.description();
        return m_Document.document_element();
    }

private:
    static Stage::WorldOptions QuietWorld()
    {
        Stage::WorldOptions options;
        // Turns off echoing only; the messages are still recorded for Warnings to read.
        options.EchoConsole = false;
        return options;
    }

    mutable Stage::World m_World{QuietWorld()};
    pugi::xml_document m_Document;
};

TEST_F(PropertyDefineTest, ReadsDefinitionsAndUndoesDoubleEscaping)
{
    // The XML parser undoes one level of escaping, turning &amp;lt; into &lt;, and Parse has to
    // undo the second to reach "<". The spellings " TRUE " and "False" must be accepted as well,
    // since a bad flag throws.
    PropertyDefine::Parse(Load(R"(<MagicAtrributes>
        <Attribute Symbol="magic_maxhp" Description="Sinh lực tối đa" IncludeSign=" TRUE "/>
        <Other Symbol="magic_hit" Description="ignored" IncludeSign="true"/>
        <Attribute Symbol="magic_hit" Description="&amp;lt;color=red&amp;gt;Chính xác&amp;lt;/color&amp;gt;" IncludeSign="False"/>
        <Attribute Symbol="magic_maxhp" Description="later wins" IncludeSign="false"/>
    </MagicAtrributes>)"));

    // Three Attribute elements give two definitions, because magic_maxhp occurs twice and the
    // later one replaces the earlier.
    ASSERT_EQ(PropertyDefine::Properties().size(), 2u);
    const PropertyDefine::AttributeData* maxhp = PropertyDefine::Get(MagicAttribute::magic_maxhp);
    ASSERT_NE(maxhp, nullptr);
    EXPECT_EQ(maxhp->Attribute, MagicAttribute::magic_maxhp);
    EXPECT_EQ(maxhp->Description, "later wins");
    EXPECT_FALSE(maxhp->IncludeSign);
    const PropertyDefine::AttributeData* hit = PropertyDefine::Get(MagicAttribute::magic_hit);
    ASSERT_NE(hit, nullptr);
    EXPECT_EQ(hit->Description, "<color=red>Chính xác</color>");
    EXPECT_FALSE(hit->IncludeSign);
}

TEST_F(PropertyDefineTest, UnknownSymbolsAreSkipped)
{
    PropertyDefine::Parse(Load(R"(<MagicAtrributes>
        <Attribute Symbol="magic_maxHP" Description="a" IncludeSign="true"/>
        <Attribute Symbol="1" Description="b" IncludeSign="true"/>
        <Attribute Symbol="magic_dodge" Description="c" IncludeSign="true"/>
    </MagicAtrributes>)"));
    ASSERT_EQ(PropertyDefine::Properties().size(), 1u);
    EXPECT_NE(PropertyDefine::Get(MagicAttribute::magic_dodge), nullptr);
    // Neither the miscased symbol nor the text "1" may end up as magic_maxhp.
    EXPECT_EQ(PropertyDefine::Get(MagicAttribute::magic_maxhp), nullptr);
    EXPECT_EQ(Warnings(), (std::vector<std::string>{
                              "Attribute with Symbol 'magic_maxHP' is not defined in MagicAttribute list!",
                              "Attribute with Symbol '1' is not defined in MagicAttribute list!",
                          }));
}

TEST_F(PropertyDefineTest, MalformedDefinitionsFailAndKeepEarlierOnes)
{
    // In order: no symbol, no description, no flag, then flags that are neither true nor false.
    // "1" is not taken as true, and an empty flag is not taken as false.
    const char* broken[] = {
        R"(<Attribute Description="x" IncludeSign="true"/>)",
        R"(<Attribute Symbol="magic_hit" IncludeSign="true"/>)",
        R"(<Attribute Symbol="magic_hit" Description="x"/>)",
        R"(<Attribute Symbol="magic_hit" Description="x" IncludeSign="1"/>)",
        R"(<Attribute Symbol="magic_hit" Description="x" IncludeSign=""/>)",
        // The element is read in full before its symbol is looked up.
        R"(<Attribute Symbol="no_such_symbol" Description="x" IncludeSign="yes"/>)",
    };
    for (const char* element : broken)
    {
        SCOPED_TRACE(element);
        // Clears the magic_maxhp stored in the previous round; otherwise the check that it was
        // kept could pass on old data.
        PropertyDefine::Reset();
        // The broken element sits between two good ones, so the checks show that the first is
        // stored before the failure and the last is never reached.
        const std::string xml = std::string("<MagicAtrributes><Attribute Symbol=\"magic_maxhp\" Description=\"kept\" "
                                            "IncludeSign=\"true\"/>") +
                                element + "<Attribute Symbol=\"magic_dodge\" Description=\"d\" IncludeSign=\"true\"/>" +
                                "</MagicAtrributes>";
        EXPECT_THROW(PropertyDefine::Parse(Load(xml.c_str())), PropertyDefineError);
        EXPECT_NE(PropertyDefine::Get(MagicAttribute::magic_maxhp), nullptr);
        EXPECT_EQ(PropertyDefine::Get(MagicAttribute::magic_dodge), nullptr);
    }
    // An empty node handle, as a document without a root would give, raises the same error type.
    EXPECT_THROW(PropertyDefine::Parse(pugi::xml_node()), PropertyDefineError);
}

} // namespace
