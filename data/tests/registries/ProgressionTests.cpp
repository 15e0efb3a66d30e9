/*
 * Loads the ability, book and faction registries from a sample configuration and checks their
 * lookups, including the answers for keys they lack. The managers are reached through static
 * methods, so a test calls ReadData on a registry before it relies on the contents. One test skips
 * the registries and hands single elements to FactionData::Parse to see broken lists refused. The
 * last one reads a changed configuration over the first and checks that the old entries are gone.
 */
#include "data/progression/AbilityManager.h"
#include "data/progression/BookManager.h"
#include "data/progression/FactionManager.h"
#include "data/templates/TemplateException.h"
#include "data/tests/SampleConfig.h"

#include <gtest/gtest.h>
#include <pugixml.hpp>

#include <map>
#include <vector>

namespace
{

using namespace Brannock::Engine::Managers;
using Brannock::Engine::Templates::FactionData;
using Brannock::Engine::Utilities::TemplateException;
using Ints = std::vector<std::int32_t>;

using ProgressionTest = DataTests::SampleConfigTest;

TEST_F(ProgressionTest, AbilitiesAndRecipes)
{
    AbilityManager::ReadData(Config());
    EXPECT_EQ(AbilityManager::GetAbilityData(1)->SoundName, "Gather_Herb");
    EXPECT_EQ(AbilityManager::GetAbilityLevelUpExp(1, 2), 300); // a repeated level replaces the row
    // The answer is -1 when there is no value to give, so a caller must test for it before using
    // the number as an amount.
    EXPECT_EQ(AbilityManager::GetAbilityLevelUpExp(1, 3), -1);
    EXPECT_EQ(AbilityManager::GetAbilityLevelUpExp(7, 1), -1);
    EXPECT_TRUE(AbilityManager::GetAbilityData(2)->LevelUpExps.empty());

    const auto* recipe = AbilityManager::GetRecipeData(1);
    ASSERT_NE(recipe, nullptr);
    ASSERT_EQ(recipe->Materials.size(), 2u);
    EXPECT_EQ(recipe->Materials[1].ItemID, 202);
    EXPECT_TRUE(AbilityManager::GetRecipeData(2)->Materials.empty());
    // Null means that there is no such recipe. Recipe 2 just above does exist and merely has an
    // empty list of materials.
    EXPECT_EQ(AbilityManager::GetRecipeData(3), nullptr);
}

TEST_F(ProgressionTest, BooksAndTheirCosts)
{
    EXPECT_EQ(BookManager::GetBookLevelUpCostData(1, 1), nullptr); // before the load
    BookManager::ReadData(Config());
    EXPECT_EQ(BookManager::GetBookData(2)->RequireLevel, 10);
    // The cost is found in steps: the book, the table for its type, then the level in that table.
    // A miss at any step gives null, as the cases below show one by one.
    ASSERT_NE(BookManager::GetBookLevelUpCostData(1, 2), nullptr);
    EXPECT_EQ(BookManager::GetBookLevelUpCostData(1, 2)->Money, 300);
    EXPECT_EQ(BookManager::GetBookLevelUpCostData(2, 2), nullptr); // the type's table lacks the level
    EXPECT_EQ(BookManager::GetBookLevelUpCostData(3, 1), nullptr); // the book's type has no table
    EXPECT_EQ(BookManager::GetBookLevelUpCostData(9, 1), nullptr); // no such book
}

TEST_F(ProgressionTest, FactionsKeepTheirOrderAndSeparators)
{
    FactionManager::ReadData(Config());
    const std::vector<const FactionData*> factions = FactionManager::GetFactions();
    ASSERT_EQ(factions.size(), 3u);
    // In key order 2 would stand before 9, so finding 9 in front proves that the order of the
    // document is kept.
    EXPECT_EQ(factions[0]->ID, 9); // document order, not key order

    const FactionData* none = FactionManager::GetFactionData(9);
    EXPECT_TRUE(none->BookIDs.empty() && none->Series.empty() && none->InitQuickSkills.empty() &&
                none->F1Skills.empty());
    EXPECT_EQ(none->LeapActions, (Ints{40, 41, 42}));
    EXPECT_FALSE(FactionManager::IsFactionSkill(9, 1001));

    const FactionData* emei = FactionManager::GetFactionData(2);
    EXPECT_EQ(emei->BookIDs, (Ints{2, 3}));
    // Pieces after a pair's second are ignored; a repeated key keeps the last value.
    EXPECT_EQ(emei->InitQuickSkills, (std::map<std::int32_t, std::int32_t>{{0, 1005}, {1, 1003}}));
    EXPECT_TRUE(FactionManager::IsFactionSkill(2, 1003));
    EXPECT_FALSE(FactionManager::IsFactionSkill(1, 1003));
    EXPECT_FALSE(FactionManager::IsFactionSkill(5, 1003));
}

// Each element breaks one rule: a trailing comma in BookIDs, a malformed pair in InitQuickSkills,
// two numbers in LeapActions, and LeapActions left out. An empty LeapActions is accepted, as the
// next test shows, so empty and absent are different cases.
TEST(FactionParse, RefusesBrokenLists)
{
    for (
        const char* xml : {
            R"(<Faction ID="1" Name="a" BlinkSkill="0" BookIDs="1," Series="" InitQuickSkills="" F1Skills="" LeapActions=""/>)",
            R"(<Faction ID="1" Name="a" BlinkSkill="0" BookIDs="" Series="" InitQuickSkills="0-1" F1Skills="" LeapActions=""/>)",
            R"(<Faction ID="1" Name="a" BlinkSkill="0" BookIDs="" Series="" InitQuickSkills="" F1Skills="" LeapActions="1,2"/>)",
            R"(<Faction ID="1" Name="a" BlinkSkill="0" BookIDs="" Series="" InitQuickSkills="" F1Skills=""/>)",
        })
    {
        // The document owns the nodes, so it must live until Parse has returned.
        pugi::xml_document document;
        ASSERT_TRUE(document.load_string(xml));
        EXPECT_THROW((void)FactionData::Parse(document.document_element()), TemplateException) << xml;
    }
}

TEST_F(ProgressionTest, ASecondReadReplacesTheWholeContents)
{
    FactionManager::ReadData(Config());
    BookManager::ReadData(Config());
    AbilityManager::ReadData(Config());
    // Three files are swapped and the recipes are left as they were. AbilityManager thus reads one
    // changed and one unchanged source, and its two lookups at the end differ.
    const auto bundle = ConfigWith({
        {"Progression/Factions.xml",
         R"(<F><Faction ID="7" Name="a" BlinkSkill="0" BookIDs="" Series="" InitQuickSkills="" F1Skills="" LeapActions=""/></F>)"},
        {"Progression/Books.xml", "<B/>"},
        {"Progression/Abilities.xml", "<A/>"},
    });
    FactionManager::ReadData(bundle);
    BookManager::ReadData(bundle);
    AbilityManager::ReadData(bundle);
    // A read that merged would leave four factions here, the three of the sample and ID 7.
    EXPECT_EQ(FactionManager::GetFactions().size(), 1u);
    EXPECT_EQ(FactionManager::GetFactionData(1), nullptr);
    EXPECT_EQ(BookManager::GetBookData(1), nullptr);
    EXPECT_EQ(AbilityManager::GetAbilityData(1), nullptr);
    EXPECT_NE(AbilityManager::GetRecipeData(1), nullptr); // read again from the unchanged recipes
}

} // namespace
