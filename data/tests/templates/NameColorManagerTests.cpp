/*
 * Checks how NameColorManager reads colour records from an XML node or a bundle, and how it
 * answers for known, unknown and unparsable types. Each test runs in its own quiet World with a
 * reset client state, so stored colours and console messages do not carry over. Within a test the
 * reads add up, and several checks depend on records left by an earlier read or by one that
 * failed.
 */
#include "data/templates/NameColorManager.h"
#include "data/templates/TemplateException.h"
#include "foundation/runtime/BKDebug.h"
#include "foundation/runtime/ClientState.h"
#include "stage/core/World.h"
#include "testsupport/stage/BundleBuilder.h"

#include <gtest/gtest.h>
#include <pugixml.hpp>

namespace
{

using namespace Brannock::Engine::Managers;
using Brannock::Engine::Utilities::TemplateException;

class NameColorManagerTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        Brannock::Engine::Utilities::ClientState::ResetAll();
        Brannock::Engine::Utilities::BKDebug::SetEnable(true);
    }
    void TearDown() override { Brannock::Engine::Utilities::ClientState::ResetAll(); }

    // Returns the warning texts in console order; messages of other types are skipped.
    std::vector<std::string> Warnings()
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

    // Parses the text and passes its root element on. A TemplateException travels through to the
    // caller, so the call can stand inside EXPECT_THROW. A failed ASSERT_TRUE only leaves this
    // helper, not the test that called it.
    void Read(const char* xml)
    {
        ASSERT_TRUE(m_Document.load_string(xml));
        NameColorManager::ReadData(m_Document.document_element());
    }

    static Stage::WorldOptions QuietWorld()
    {
        Stage::WorldOptions options;
        options.EchoConsole = false;
        return options;
    }

    Stage::World m_World{QuietWorld()};
    // Owns the tree behind the node given to ReadData. Each Read replaces it, so the records of
    // earlier reads must not depend on it.
    pugi::xml_document m_Document;
};

TEST_F(NameColorManagerTest, ColoursByTypeWithDefaultFallback)
{
    Read(R"(<NameColors>
        <Data Type="Default" Color="#FFFFFF"/>
        <Data Type="LeaderName" Color="#00FF00"/>
        <Other Type="NPCName" Color="#0000FF"/>
        <Data Type="EnemyPlayerName" Color="#FF000080"/>
        <Data Type="LeaderName" Color="#FFFF00"/>
        <Data Type="PetTitle" Color="nonsense"/>
    </NameColors>)");

    struct Case
    {
        const char* Type;
        Stage::Color Expected;
        const char* Hex;
    };
    // Expected channels run from 0 to 1. Six digits give an alpha of 1, while the last two of
    // "#FF000080" are hexadecimal 80, which is 128 of 255. The hex getter returns the text as
    // written, and the default's text for an unknown type.
    const Case cases[] = {
        {"LeaderName", {1, 1, 0, 1}, "#FFFF00"}, // the later record wins
        {"EnemyPlayerName", {1, 0, 0, 128.0f / 255.0f}, "#FF000080"},
        {"NPCName", {1, 1, 1, 1}, "#FFFFFF"},    // only in another element name: default
        {"leadername", {1, 1, 1, 1}, "#FFFFFF"}, // keys compare exactly
        {"PetTitle", {0, 0, 0, 0}, "nonsense"},  // no colour: kept as zeros, no failure
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.Type);
        const Stage::Color color = NameColorManager::GetColor(c.Type);
        EXPECT_FLOAT_EQ(color.r, c.Expected.r);
        EXPECT_FLOAT_EQ(color.g, c.Expected.g);
        EXPECT_FLOAT_EQ(color.b, c.Expected.b);
        EXPECT_FLOAT_EQ(color.a, c.Expected.a);
        EXPECT_EQ(NameColorManager::GetHexColor(c.Type), c.Hex);
    }
    // The colour that does not parse is reported once, by its text.
    EXPECT_EQ(Warnings(), (std::vector<std::string>{"Colour 'nonsense' cannot be parsed; using (0, 0, 0, 0)"}));
}

TEST_F(NameColorManagerTest, ReadingFailuresKeepEarlierRecords)
{
    EXPECT_THROW(NameColorManager::ReadData(pugi::xml_node()), TemplateException);
    EXPECT_THROW(NameColorManager::ReadData(Brannock::Engine::Utilities::AssetBundlePtr()), TemplateException);
    // The second record lacks its Type: "A" is stored before the exception, and "B" after it is
    // never reached.
    EXPECT_THROW(Read(R"(<NameColors><Data Type="A" Color="#FF0000"/><Data Color="#00FF00"/>
                         <Data Type="B" Color="#0000FF"/></NameColors>)"),
                 TemplateException);
    EXPECT_NE(NameColorManager::Get("A"), nullptr);
    EXPECT_EQ(NameColorManager::Get("B"), nullptr);
    // A record needs its Color as well as its Type.
    EXPECT_THROW(Read(R"(<NameColors><Data Type="C"/></NameColors>)"), TemplateException);

    // A second read adds to what is there. Without a "Default" an unknown type is white.
    Read(R"(<NameColors><Data Type="B" Color="#0000FF"/></NameColors>)");
    EXPECT_NE(NameColorManager::Get("A"), nullptr);
    EXPECT_FLOAT_EQ(NameColorManager::GetColor("Missing").g, 1.0f);
    EXPECT_EQ(NameColorManager::GetHexColor("Missing"), "");
}

TEST_F(NameColorManagerTest, ReadsItsDocumentFromTheBundleAndFailsWithoutIt)
{
    const auto bundle = Stage::Testing::BundleBuilder("Config")
                            .Text("Config/NameColors.xml", R"(<NameColors><Data Type="Default" Color="#00FF00"/>
                                                              </NameColors>)")
                            .Load();
    NameColorManager::ReadData(bundle);
    // NPCName has no record in this document, so the answer comes from "Default".
    EXPECT_FLOAT_EQ(NameColorManager::GetColor("NPCName").g, 1.0f);

    // A document that is absent, empty or not well-formed ends the read; what was stored stays.
    struct Case
    {
        const char* Name;
        Stage::Testing::BundleBuilder Bundle;
    };
    Case cases[] = {
        {"absent", Stage::Testing::BundleBuilder("Config").Text("Config/Other.xml", "<Other/>")},
        {"empty", Stage::Testing::BundleBuilder("Config").Text("Config/NameColors.xml", "")},
        {"not well-formed",
         Stage::Testing::BundleBuilder("Config").Text("Config/NameColors.xml", "<NameColors><Data>")},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.Name);
        EXPECT_THROW(NameColorManager::ReadData(c.Bundle.Load()), TemplateException);
        // Each failed read must leave the green default of the first bundle in place; the cases
        // run one after another on the same manager state.
        EXPECT_EQ(NameColorManager::GetHexColor("NPCName"), "#00FF00");
    }

    // A document nested 100,000 deep is refused with one error that says why.
    std::string deep = "<NameColors>";
    // Opening and closing tags match, so the text is well-formed and only its depth is out of
    // range.
    for (int i = 0; i < 100000; ++i)
    {
        deep += "<Data>";
    }
    for (int i = 0; i < 100000; ++i)
    {
        deep += "</Data>";
    }
    deep += "</NameColors>";
    // Removes what the earlier cases may have logged, so that the check for an empty console below
    // covers this read alone.
    m_World.Console().ClearMessages();
    // Caught by hand because the message matters: these <Data> elements have no Type either, so
    // the exception type alone would not show that the depth was the cause.
    try
    {
        NameColorManager::ReadData(Stage::Testing::BundleBuilder("Config").Text("Config/NameColors.xml", deep).Load());
        ADD_FAILURE() << "the deep document was read";
    }
    catch (const TemplateException& error)
    {
        EXPECT_STREQ(error.what(), "Template document 'NameColors' nests elements deeper than 64 levels");
    }
    EXPECT_TRUE(m_World.Console().Messages().empty());
    EXPECT_EQ(NameColorManager::GetHexColor("NPCName"), "#00FF00");
}

} // namespace
