/*
 * Loads the title, pet title and repute tables from a sample configuration and looks records up
 * through their static managers. The managers keep what they read between calls, so a second
 * ReadData either starts over or adds to the first, and the last test pins down which manager does
 * which. Lookups hand out pointers that are null when nothing matches. The parse test goes past
 * the managers and gives single XML elements straight to the record parsers, to show which values
 * they refuse.
 */
#include "data/templates/TemplateException.h"
#include "data/tests/SampleConfig.h"
#include "data/titles/AnimatedTitleManager.h"
#include "data/titles/PetManager.h"
#include "data/titles/ReputeManager.h"

#include <gtest/gtest.h>
#include <pugixml.hpp>

#include <functional>
#include <vector>

namespace
{

using namespace Brannock::Engine::Managers;
using namespace Brannock::Engine::Templates;
using Brannock::Engine::Utilities::TemplateException;

using TitleTest = DataTests::SampleConfigTest;

// Keeps the order and the number of the records, so a comparison with {1, 2} fails on a wrong
// order or a repeated entry as well as on a missing one.
template <class Record> std::vector<std::int32_t> IDs(const std::vector<const Record*>& records)
{
    std::vector<std::int32_t> ids;
    for (const Record* record : records)
    {
        ids.push_back(record->ID);
    }
    return ids;
}

TEST_F(TitleTest, ReadsTheSampleTitles)
{
    AnimatedTitleManager::ReadData(Config());
    const AnimatedTitle* title = AnimatedTitleManager::GetTitle(1);
    // Ends the test on null, because the lines below go through the pointer.
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->Scale, 150);
    EXPECT_EQ(title->Sprites, (std::vector<std::string>{"Title_1_0", "Title_1_1"}));
    EXPECT_TRUE(AnimatedTitleManager::GetTitle(2)->Sprites.empty());

    // The later template of a savvy value wins; a value without one gives null.
    EXPECT_EQ(AnimatedTitleManager::GetPetTitle(5)->Sprites, (std::vector<std::string>{"Savvy_5_0"}));
    EXPECT_EQ(AnimatedTitleManager::GetPetTitle(7), nullptr);

    // Borders before icons in the document read the same.
    EXPECT_EQ(IDs(AnimatedTitleManager::GetAllAllyIcons()), (std::vector<std::int32_t>{1, 2}));
    EXPECT_EQ(IDs(AnimatedTitleManager::GetAllAllyBorders()), (std::vector<std::int32_t>{1, 2}));
    EXPECT_EQ(AnimatedTitleManager::GetAllyBorderData(1)->AnimationDuration, 1200);
    EXPECT_FALSE(AnimatedTitleManager::GetAllyIconData(2)->Visible);

    PetManager::ReadData(Config());
    EXPECT_FLOAT_EQ(PetManager::GetTitle(1)->Color.g, 1.0f);
    const Stage::Color clear = PetManager::GetTitle(2)->Color;
    EXPECT_FLOAT_EQ(clear.r + clear.g + clear.b + clear.a, 0.0f);

    ReputeManager::ReadData(Config());
    EXPECT_EQ(IDs(ReputeManager::GetAllReputes()), (std::vector<std::int32_t>{1, 2}));
    EXPECT_EQ(ReputeManager::GetTitleData(3)->Sex, 0);
    // -1 is a legal value here, so the field has to stay signed.
    EXPECT_EQ(ReputeManager::GetTitleData(1)->Sex, -1);
    EXPECT_EQ(ReputeManager::FindTitle([](const TitleData& t) { return t.Points > 200; })->ID, 2);
    EXPECT_EQ(IDs(ReputeManager::FindAllTitles([](const TitleData& t) { return t.ReputeID == 1; })),
              (std::vector<std::int32_t>{1, 2}));
    EXPECT_EQ(ReputeManager::FindTitle([](const TitleData&) { return false; }), nullptr);
}

// Pairs each document with the parser that must refuse it. The numbers that overflow lie just past
// signed limits: 40000 is above 32767, the largest 16-bit value, and 128 is one above 127, the
// largest 8-bit value. The pet title without Color stands for the missing values.
TEST(TitleParse, RefusesOverflowAndMissingValues)
{
    const std::vector<std::pair<const char*, std::function<void(const pugi::xml_node&)>>> cases = {
        {R"(<Title ID="40000" GroupID="1" ReputeID="1" Points="1" Sex="0" Name="" Description="" DurationHours="0"/>)",
         [](const pugi::xml_node& e) { (void)TitleData::Parse(e); }},
        {R"(<Title ID="1" GroupID="1" ReputeID="1" Points="1" Sex="128" Name="" Description="" DurationHours="0"/>)",
         [](const pugi::xml_node& e) { (void)TitleData::Parse(e); }},
        {R"(<Title ID="40000" Title="a" Color=""/>)", [](const pugi::xml_node& e) { (void)PetTitleData::Parse(e); }},
        {R"(<Title ID="1" Title="a"/>)", [](const pugi::xml_node& e) { (void)PetTitleData::Parse(e); }},
        {R"(<Icon ID="1" AssetBundle="" Atlas="" Sprite="" Level="1" Cost="1" Visible="1"/>)",
         [](const pugi::xml_node& e) { (void)AllyIconData::Parse(e); }},
        {R"(<AnimatedTitle Savvy="1" Bundle="" Atlas="" Duration="1" Scale="1"><Sprite/></AnimatedTitle>)",
         [](const pugi::xml_node& e) { (void)PetAnimatedTitleData::Parse(e); }},
    };
    for (const auto& [xml, parse] : cases)
    {
        pugi::xml_document document;
        // Settles first that the text is well-formed XML, so that the exception expected below
        // comes from the record parser and not from a broken document.
        ASSERT_TRUE(document.load_string(xml));
        EXPECT_THROW(parse(document.document_element()), TemplateException) << xml;
    }
}

TEST_F(TitleTest, AnimatedTitlesStartAfreshWhileReputesAndPetTitlesAccumulate)
{
    AnimatedTitleManager::ReadData(Config());
    PetManager::ReadData(Config());
    ReputeManager::ReadData(Config());
    // The repute list puts the new ID 9 before the known ID 1 on purpose. A manager that took over
    // the order of the second document would then give 9 before 1, and the order check below would
    // fail.
    const auto bundle = ConfigWith({
        {"Titles/AnimatedTitles.xml", "<A/>"},
        {"Titles/PetTitles.xml", R"(<P><Title ID="9" Title="b" Color="#FFFFFF"/></P>)"},
        {"Titles/RoleReputes.xml",
         R"(<R><Repute ID="9" Name="c" MaxPoints="1"/><Repute ID="1" Name="d" MaxPoints="2"/></R>)"},
    });
    AnimatedTitleManager::ReadData(bundle);
    PetManager::ReadData(bundle);
    ReputeManager::ReadData(bundle);
    // Title 1 was in the first read only, so null means the second read dropped the old table. Pet
    // title 1 comes through the same step.
    EXPECT_EQ(AnimatedTitleManager::GetTitle(1), nullptr);
    EXPECT_NE(PetManager::GetTitle(1), nullptr);
    EXPECT_NE(PetManager::GetTitle(9), nullptr);
    // Repute 1 is replaced in its first place; 9 comes after the old entries.
    EXPECT_EQ(IDs(ReputeManager::GetAllReputes()), (std::vector<std::int32_t>{1, 2, 9}));
    EXPECT_EQ(ReputeManager::GetReputeData(1)->Name, "d");
}

} // namespace
