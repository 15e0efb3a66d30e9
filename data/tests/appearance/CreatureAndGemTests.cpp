/*
 * Checks the monster, NPC, pet, grow-point and gem-effect tables, the portrait lookup in the icon
 * cache, and the inputs their parsers refuse. Fixture tests read the whole sample and compare
 * chosen records, and the gem test also counts the warnings left on the console, since some bad
 * values are logged and skipped while others throw. The refusal tests feed short inline documents
 * to a single Parse function each time.
 */
#include "data/cache/SpriteCacheManager.h"
#include "data/creatures/CreatureTemplates.h"
#include "data/gems/GemFxTemplates.h"
#include "data/templates/TemplateException.h"
#include "data/tests/SampleConfig.h"

#include <gtest/gtest.h>
#include <pugixml.hpp>

#include <string>
#include <vector>

namespace
{

using namespace Brannock::Engine::Templates;
using Brannock::Engine::Utilities::TemplateException;

using CreatureTest = DataTests::SampleConfigTest;
using GemFxTest = DataTests::SampleConfigTest;

// The caller owns the document and must keep it alive while using the returned node, which only
// points into it. Loading a second text into the same document would invalidate earlier nodes, so
// each snippet below gets its own document.
pugi::xml_node Parse(pugi::xml_document& document, const char* xml)
{
    EXPECT_TRUE(document.load_string(xml));
    return document.document_element();
}

TEST_F(CreatureTest, ReadsMonstersNPCsAndPetsOfTheSample)
{
    CreatureTemplates creatures;
    creatures.ReadData(Config());

    const MonsterTemplateData* king = creatures.GetMonster(2002);
    ASSERT_NE(king, nullptr);
    EXPECT_EQ(king->Scale, 150);
    // Scale/100 times the model's own percent/100.
    EXPECT_FLOAT_EQ(king->ModelScale(80.0f), 1.2f);
    // For the king above, 150/100 times 80/100 gives 1.2; a result of 1 at 100 percent means this
    // monster's own Scale is 100.
    EXPECT_FLOAT_EQ(creatures.GetMonster(2001)->ModelScale(100.0f), 1.0f);

    EXPECT_EQ(creatures.GetNPC(5001)->Name, "Trưởng thôn"); // the later NPC of an ID wins
    // An unknown ID gives null, so callers have to check before they dereference.
    EXPECT_EQ(creatures.GetNPC(1), nullptr);

    // FoodType by name or by number; a number no symbol has keeps its digits as its text.
    EXPECT_EQ(creatures.GetPet(3001)->FoodType, PetFoodType::RiceAndWorm);
    EXPECT_EQ(creatures.GetPet(3002)->FoodType, PetFoodType::RiceAndWorm);
    EXPECT_EQ(PetFoodTypeText(creatures.GetPet(3101)->FoodType), "101");
    EXPECT_EQ(PetFoodTypeText(PetFoodType::Meat), "Meat");
    EXPECT_EQ(PetRaceText(creatures.GetPet(3101)->Race), "Strength");

    // Generations: the pets of one group, ordered by ID.
    const std::vector<const PetTemplateData*> foxes = creatures.GetPetGenerations(1);
    // The elements are indexed below, so a wrong size has to end the test here.
    ASSERT_EQ(foxes.size(), 2u);
    EXPECT_EQ(foxes[0]->ID, 3001);
    EXPECT_EQ(foxes[1]->ID, 3002);

    // The maps are not emptied by a second read.
    creatures.Monsters[9] = MonsterTemplateData{};
    creatures.ReadData(Config());
    EXPECT_NE(creatures.GetMonster(9), nullptr);

    GrowPointTemplates points;
    points.ReadData(Config());
    EXPECT_EQ(points.Get(7002)->ResName, "Ore_1");
}

TEST(CreatureParse, RefusesOverflowAndUnknownSymbols)
{
    // 40000 is beyond the 32767 of a signed 16-bit Scale. "rice" and "magic" differ from known
    // symbols only in case, so matching is case-sensitive, and the last pet shows that FoodType
    // may not be left out.
    for (
        const char* xml : {
            R"(<Monster ID="1" ResName="a" Name="b" Avarta="c" Scale="40000"/>)",
            R"(<Pet ID="1" ResName="a" Avarta="b" Name="c" GroupID="1" Race="Magic" RequireLevel="1" FoodType="rice"/>)",
            R"(<Pet ID="1" ResName="a" Avarta="b" Name="c" GroupID="1" Race="magic" RequireLevel="1" FoodType="Rice"/>)",
            R"(<Pet ID="1" ResName="a" Avarta="b" Name="c" GroupID="1" Race="Magic" RequireLevel="1"/>)",
        })
    {
        pugi::xml_document document;
        const pugi::xml_node element = Parse(document, xml);
        // The element's name picks the parser, and the casts to void give both branches one type.
        // Wrapping the literal in std::string compares the characters; two plain char pointers
        // would compare addresses.
        EXPECT_THROW((element.name() == std::string("Monster") ? (void)MonsterTemplateData::Parse(element)
                                                               : (void)PetTemplateData::Parse(element)),
                     TemplateException)
            << xml;
    }
}

TEST_F(CreatureTest, PortraitTakesTheRotatedSpriteWhenTheIconCacheHasIt)
{
    Stage::Testing::BundleBuilder builder("Icons");
    // Two 16x16 sprites lie side by side on a 32x16 sheet, and only the wolf's carries the "_r"
    // suffix.
    builder.Texture("Interface/Icons/Icons.png", 32, 16,
                    {{"Monster_Wolf_r", Stage::Rect(0, 0, 16, 16)}, {"Monster_WolfKing", Stage::Rect(16, 0, 16, 16)}});
    auto icons = builder.Load();
    icons->SetName("Icons");
    Brannock::Engine::Managers::SpriteCacheManager::Load(icons);

    EXPECT_EQ(PortraitSprite("Monster_Wolf"), "Monster_Wolf_r");
    EXPECT_EQ(PortraitSprite("Monster_WolfKing"), "Monster_WolfKing");
    // A name the cache lacks in both forms comes back unchanged, so a returned name does not prove
    // that the sprite exists.
    EXPECT_EQ(PortraitSprite("Unknown"), "Unknown");
}

TEST_F(GemFxTest, ReadsTheFourGemDocumentsOfTheSample)
{
    GemFxTables gems;
    gems.ReadData(Config());
    // All four tables are held by pointers that are dereferenced below, so a missing one ends the
    // test here.
    ASSERT_TRUE(gems.Colors && gems.Weapons && gems.Clothes && gems.WeaponVisuals);

    // The L-th threshold, the last beyond the list, divided by 255.
    const std::vector<std::int32_t>& normal = gems.Colors->NormalAlphaThresholds;
    // Levels count from 1: level 1 takes the first threshold, 64, and gives 64/255, about 0.25.
    // Level 9 lies past the end and takes the last one, 255, which gives 1.
    EXPECT_FLOAT_EQ(GemFxColorData::AlphaForLevel(normal, 1), 64.0f / 255.0f);
    EXPECT_FLOAT_EQ(GemFxColorData::AlphaForLevel(normal, 3), 1.0f);
    EXPECT_FLOAT_EQ(GemFxColorData::AlphaForLevel(normal, 9), 1.0f);
    EXPECT_FLOAT_EQ(GemFxColorData::AlphaForLevel(gems.Colors->SeriesAlphaThresholds, 2), 64.0f / 255.0f);

    const GemFxColorData::GemColorData& red = gems.Colors->GemColors.at(301);
    EXPECT_TRUE(red.IsSeries);
    EXPECT_FLOAT_EQ(red.NormalColor.r, 1.0f);
    // A colour text that is no colour gives transparent black and reading goes on.
    const Stage::Color none = gems.Colors->GemColors.at(302).NormalColor;
    EXPECT_FLOAT_EQ(none.r + none.g + none.b + none.a, 0.0f);

    // A lower-case "normal" is dropped with a warning; decimals read as floats; Radius defaults to 0.
    const WeaponGemFxData::WeaponFxData& blade = gems.Weapons->WeaponFxs.at("Weapon_LongBlade_1");
    ASSERT_EQ(blade.NormalFxs.size(), 2u);
    ASSERT_EQ(blade.BrightFxs.size(), 1u);
    EXPECT_FLOAT_EQ(blade.NormalFxs[0].Position.z, 1.25f);
    // Leaving Radius out gives 0, but an empty Radius is refused, as the first snippet of
    // GemFxParse shows.
    EXPECT_FLOAT_EQ(blade.NormalFxs[0].Radius, 0.0f);
    EXPECT_FALSE(blade.Trail.has_value());
    EXPECT_TRUE(gems.Weapons->WeaponFxs.at("Weapon_Swords_R").Trail.has_value());
    const std::vector<std::string> warnings = Messages(Stage::LogType::Warning);
    // The world is new for each test, so an exact count also shows that the rest of the sample
    // reads without a warning.
    ASSERT_EQ(warnings.size(), 2u); // the dropped effect and the colour that is no colour
    EXPECT_TRUE(std::any_of(warnings.begin(), warnings.end(),
                            [](const std::string& text)
                            { return text.find("unknown Type 'normal'") != std::string::npos; }));

    // A costume without entry falls back to "Default"; an empty Bone leaves both names none.
    EXPECT_EQ(gems.Clothes->Find("Gear_Woman_1002")->ResName, "Default");
    const ClothGemFxData::ClothFxData* gear = gems.Clothes->Find("Gear_Man_1001");
    ASSERT_EQ(gear->ResName, "Gear_Man_1001");
    EXPECT_FALSE(gear->NormalFxs[0].ManBone.has_value());
    EXPECT_EQ(gear->BrightFxs[0].WomanBone, "Bip01 Head");

    // Two entries of one appearance and gem both stay; the first is found.
    ASSERT_EQ(gems.WeaponVisuals->GemFxs.size(), 2u);
    // Comparing addresses shows that Find returns the stored entry itself, and the first of the
    // two.
    EXPECT_EQ(gems.WeaponVisuals->Find("Weapon_LongBlade_1", 301), &gems.WeaponVisuals->GemFxs[0]);
    EXPECT_EQ(gems.WeaponVisuals->Find("Weapon_LongBlade_1", 302), nullptr);
    // HasResName asks about the appearance alone, whatever the gem, while Find needs both to
    // match.
    EXPECT_TRUE(gems.WeaponVisuals->HasResName("Weapon_LongBlade_1"));
}

TEST(GemFxParse, RefusesWhatTheRulesRefuse)
{
    // The faults are, in turn, an empty Radius, a Position of two numbers, and a LifeTime that is
    // no number on an effect whose Type would be dropped anyway.
    const std::vector<const char*> weapons = {
        R"(<W><Weapon ResName="a"><Fx Type="Normal" LifeTime="1" Radius="" Position="0,0,0" Rotation="0,0,0"/></Weapon></W>)",
        R"(<W><Weapon ResName="a"><Fx Type="Normal" LifeTime="1" Position="0,0" Rotation="0,0,0"/></Weapon></W>)",
        // A dropped effect must still be well-formed.
        R"(<W><Weapon ResName="a"><Fx Type="Other" LifeTime="x" Position="0,0,0" Rotation="0,0,0"/></Weapon></W>)",
    };
    for (const char* xml : weapons)
    {
        pugi::xml_document document;
        EXPECT_THROW((void)WeaponGemFxData::Parse(Parse(document, xml)), TemplateException) << xml;
    }
    pugi::xml_document cloth;
    // Bone holds a single name here, while the record keeps one for the man and one for the woman.
    EXPECT_THROW((void)ClothGemFxData::Parse(Parse(
                     cloth, R"(<C><Cloth ResName="a"><Fx Type="Normal" Position="0,0,0" Bone="Head"/></Cloth></C>)")),
                 TemplateException);
    pugi::xml_document visual;
    EXPECT_THROW((void)WeaponVisualGemFxData::Parse(Parse(visual, R"(<V><WeaponVisual GemID="1" ResName="a"/></V>)")),
                 TemplateException);
    pugi::xml_document colors;
    // The Series list is empty while the other two have an entry; AlphaForLevel falls back to the
    // last threshold, so a list needs at least one.
    EXPECT_THROW(
        (void)GemFxColorData::Parse(Parse(
            colors,
            R"(<G><AlphaConfig><Normal Thresholds="1"/><Series Thresholds=""/><Bright Thresholds="1"/></AlphaConfig></G>)")),
        TemplateException);
}

} // namespace
