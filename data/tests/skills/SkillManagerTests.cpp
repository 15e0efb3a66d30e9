/*
 * Follows skill data from XML to lookup: the expansion of sparse level rows to fifteen levels, the
 * load through SkillManager::ReadData, and the questions asked of the loaded tables. ReadData
 * takes the property tables before the skills, which link to them by name, then the auto skills
 * and after those the effects, so a failure leaves the earlier tables filled and the later ones
 * unread. Tables are static and a second read adds to them, which is why tests that need a clean
 * start call ResetClient. The last test looks at the same records through the reflection tables.
 */
#include "data/settings/GameSetting.h"
#include "data/skills/AutoSkillData.h"
#include "data/skills/SkillData.h"
#include "data/skills/SkillFx.h"
#include "data/skills/SkillManager.h"
#include "data/skills/SkillPropertyData.h"
#include "data/templates/TemplateException.h"
#include "data/tests/SampleConfig.h"
#include "foundation/reflection/TypeInfo.h"

#include <gtest/gtest.h>
#include <pugixml.hpp>

#include <array>
#include <functional>
#include <string>
#include <vector>

namespace
{

using Brannock::Engine::Managers::SkillManager;
using Brannock::Engine::Templates::AutoSkillData;
using Brannock::Engine::Templates::SkillData;
using Brannock::Engine::Templates::SkillFx;
using Brannock::Engine::Templates::SkillMeshFx;
using Brannock::Engine::Templates::SkillPropertyData;
using Brannock::Engine::Utilities::MagicAttribute;
using Brannock::Engine::Utilities::TemplateException;
using Row = SkillPropertyData::PropertyData::ValueByLevel;
using Values = std::array<std::int32_t, 3>;

using SkillManagerTest = DataTests::SampleConfigTest;

// One column of an expansion.
std::vector<std::int32_t> Column(const std::vector<Row>& rows, std::size_t column)
{
    std::vector<std::int32_t> values;
    for (const Row& row : rows)
    {
        values.push_back(row.Values[column]);
    }
    return values;
}

// Gives from, from + step and so on; Range(10, 5, 15) ends at 10 + 14 * 5 = 80.
std::vector<std::int32_t> Range(std::int32_t from, std::int32_t step, int count)
{
    std::vector<std::int32_t> values;
    for (int i = 0; i < count; ++i)
    {
        values.push_back(from + step * i);
    }
    return values;
}

TEST(SkillPropertyExpansion, InterpolatesAndContinuesTheLastLine)
{
    // The worked example: rows (1, 10) and (5, 30).
    const std::vector<Row> expanded =
        SkillPropertyData::PropertyData::MakeChildLevel({{5, {30, 4, 60}}, {1, {10, 0, 100}}});
    // The rows were passed with level 5 first, so the expansion has to sort them. Column 0 climbs
    // (30 - 10) / (5 - 1) = 5 a level and keeps that slope past level 5 up to 80 at level 15.
    // Column 2 falls by 10 a level and runs on below zero, to -40.
    ASSERT_EQ(expanded.size(), 15u);
    EXPECT_EQ(Column(expanded, 0), Range(10, 5, 15)); // 10, 15, ..., 80
    EXPECT_EQ(Column(expanded, 1), Range(0, 1, 15));
    EXPECT_EQ(Column(expanded, 2), Range(100, -10, 15));

    // Slopes in 32-bit floats, truncated toward zero; the last row exactly.
    const auto thirds =
        SkillPropertyData::PropertyData::MakeChildLevel({{1, {0, 0, 7}}, {4, {10, -10, 7}}, {15, {3, 1, 2}}});
    // Index 1 is level 2. The slope is 10 / 3, so levels 2 and 3 come to 3.33 and 6.67 and are cut
    // to 3 and 6. The falling column gives -3 and -6, where rounding down would give -4 and -7.
    EXPECT_EQ(Column(thirds, 0)[1], 3);
    EXPECT_EQ(Column(thirds, 0)[2], 6);
    EXPECT_EQ(Column(thirds, 1)[1], -3);
    EXPECT_EQ(Column(thirds, 1)[2], -6);
    EXPECT_EQ(thirds[14].Values, (Values{3, 1, 2}));

    // A single row serves every level.
    const auto single = SkillPropertyData::PropertyData::MakeChildLevel({{1, {5, 6, 7}}});
    for (const Row& row : single)
    {
        EXPECT_EQ(row.Values, (Values{5, 6, 7}));
    }

    // Level 16 lies outside the fifteen levels and is refused instead of being dropped.
    EXPECT_THROW((void)SkillPropertyData::PropertyData::MakeChildLevel({{1, {0, 0, 0}}, {16, {1, 1, 1}}}),
                 TemplateException);
}

TEST(SkillPropertyExpansion, TwoRowsAtOneLevelAreRefused)
{
    // The line between two rows of one level has no slope: the table fails to read, like any other
    // broken template, in both expansions.
    pugi::xml_document document;
    ASSERT_TRUE(document.load_string(R"(<Property Symbol="magic_maxhp">
        <Data Level="1" Value_1="1" Value_2="2" Value_3="3"/><Data Level="4" Value_1="4" Value_2="5" Value_3="6"/>
        <Data Level="4" Value_1="7" Value_2="8" Value_3="9"/></Property>)"));
    const std::function<void()> cases[] = {
        [] {
            (void)SkillPropertyData::PropertyData::MakeChildLevel({{3, {1, 1, 1}}, {3, {2, 2, 2}}});
        },
        [&] { (void)SkillPropertyData::PropertyData::Parse(document.first_child()); },
        [] {
            (void)AutoSkillData::MakeChildLevel({{2, 5}, {1, 4}, {2, 6}});
        },
    };
    // Catches by hand because the message matters as well as the type: it has to name the repeated
    // level, or another template failure could pass for this one.
    for (const auto& read : cases)
    {
        try
        {
            read();
            ADD_FAILURE() << "read without failure";
        }
        catch (const TemplateException& failure)
        {
            EXPECT_NE(std::string(failure.what()).find("Two rows at level"), std::string::npos) << failure.what();
        }
    }
}

TEST(SkillPropertyExpansion, PropertyWithoutDataHoldsOneMinusOneMinusOne)
{
    pugi::xml_document document;
    ASSERT_TRUE(document.load_string(R"(<Skill Name="T"><Property Symbol="magic_maxhp"/>
        <Property Symbol="magic_physatk"><Data Level="1" Value_1="1" Value_2="2" Value_3="3"/></Property>
        <Property Symbol="magic_maxhp"><Data Level="1" Value_1="9" Value_2="9" Value_3="9"/></Property></Skill>)"));
    // Parses the first Property element alone, the one without Data rows. Reading the whole Skill
    // further down would replace it with the later one of the same symbol.
    const auto property = SkillPropertyData::PropertyData::Parse(document.first_child().first_child());
    ASSERT_EQ(property.ValuesByLevels.size(), 15u);
    for (const Row& row : property.ValuesByLevels)
    {
        // The placeholder is the same at every level; -1 in the second and third place is a real
        // stored value and not a sign of failure.
        EXPECT_EQ(row.Values, (Values{1, -1, -1}));
    }

    // Fifteen bags; a later property of one symbol replaces the earlier in every bag, keeping its place.
    const SkillPropertyData table = SkillPropertyData::Parse(document.first_child());
    ASSERT_EQ(table.PropertyByLevels.size(), 15u);
    for (const auto& bag : table.PropertyByLevels)
    {
        // Three elements but two symbols, so two entries. The 9s of the third element stand in the
        // first place, where the element without data put the symbol.
        ASSERT_EQ(bag.Count(), 2);
        EXPECT_EQ(bag.Entries()[0].Type, MagicAttribute::magic_maxhp);
        EXPECT_EQ(bag.Entries()[0].Values, (Values{9, 9, 9}));
    }
}

// Expands texts of {level,value} groups. Slopes between groups are whole numbers: from (1, 10) to
// (3, 15) it is 5 / 2 = 2, so level 2 gets 12, and from (3, 15) to (5, 16) it is 1 / 2 = 0, so
// level 4 stays at 15. Above the last group the largest slope goes on, giving 18 at level 6 and 36
// at level 15.
TEST(AutoSkillExpansion, AnalysisValueByLevel)
{
    struct Case
    {
        const char* Text;
        std::vector<std::pair<std::int32_t, std::int32_t>> Expected; // level, value
    };
    std::vector<std::pair<std::int32_t, std::int32_t>> worked{{1, 10}, {2, 12}, {3, 15}, {4, 15}, {5, 16}};
    for (int level = 6; level <= 15; ++level)
    {
        worked.emplace_back(level, 16 + 2 * (level - 5));
    }
    // Builds the rows of a constant value from one level up to 15. Starting above 1 covers series
    // that have no entries at the lower levels.
    auto flat = [](std::int32_t from, std::int32_t value)
    {
        std::vector<std::pair<std::int32_t, std::int32_t>> rows;
        for (int level = from; level <= 15; ++level)
        {
            rows.emplace_back(level, value);
        }
        return rows;
    };
    // The slope from 20 to 10 is -10, yet levels 3 to 15 stay at 10: a negative slope is not
    // carried past the last group.
    auto falling = flat(2, 10);
    falling.insert(falling.begin(), {1, 20});
    const Case cases[] = {
        {"{1,10}{3,15}{5,16}", worked}, // integer slopes 2 and 0, then the largest slope
        {"25", flat(1, 25)},
        {"{1,10}", flat(1, 10)},
        {"{1,10}{1,30}", flat(1, 30)},        // a repeated level replaces
        {"{3,30}", flat(3, 30)},              // no entry below the lowest level
        {"{1,20}{2,10}", falling},            // a falling series continues flat
        {"x {5,16} y {1,10} {3,15}", worked}, // text around the groups is ignored, groups sorted
    };
    for (const Case& c : cases)
    {
        const auto byLevel = AutoSkillData::AnalysisValueByLevel(c.Text);
        std::vector<std::pair<std::int32_t, std::int32_t>> got;
        for (const auto& [level, row] : byLevel)
        {
            // The level is stored twice, as the key and in the row, and the two must agree.
            EXPECT_EQ(row.Level, level) << c.Text;
            got.emplace_back(level, row.Value);
        }
        EXPECT_EQ(got, c.Expected) << c.Text;
    }
    // Text around the groups is ignored, but a group with an unreadable value is not skipped, and
    // a text with no value at all is refused too.
    EXPECT_THROW((void)AutoSkillData::AnalysisValueByLevel("{1,x}"), TemplateException);
    EXPECT_THROW((void)AutoSkillData::AnalysisValueByLevel(""), TemplateException);
}

TEST_F(SkillManagerTest, ReadsSkillsTablesAutoSkillsAndEffectsFromTheSampleConfig)
{
    SkillManager::ReadData(Config());

    const SkillData* slash = SkillManager::GetSkillData(1001);
    ASSERT_NE(slash, nullptr);
    EXPECT_EQ(slash->Name, "Trảm Phong");
    EXPECT_EQ(slash->GroupID, 1);
    EXPECT_EQ(slash->Style, SkillManager::SkillStyle::MeleeSingleTarget);
    EXPECT_EQ(slash->PrecastActionID, -1);
    EXPECT_TRUE(slash->PrecastFx.empty()) << "white space only";
    ASSERT_EQ(slash->CastFx.size(), 1u);
    EXPECT_EQ(slash->CastFx[0].FxName, "Fx_Slash");
    ASSERT_EQ(slash->ExplodeFx.size(), 2u);
    EXPECT_EQ(slash->ExplodeFx[1].DelayTicks, 250);
    EXPECT_EQ(slash->ExplodeFx[1].FxName, "Fx_MeshHit");
    ASSERT_NE(slash->PropertyData, nullptr);
    // The same object and not an equal copy: the skill shares the table that the manager hands out
    // by name.
    EXPECT_EQ(slash->PropertyData.get(), SkillManager::GetSkillPropertyData("Prop_Slash"));
    // Levels count from 1 and the bags from 0, so index 2 is level 3.
    const auto& level3 = slash->PropertyData->PropertyByLevels[2];
    EXPECT_EQ(level3.Get(MagicAttribute::magic_physatk)->Values, (Values{20, 2, 80}));
    EXPECT_EQ(level3.Get(MagicAttribute::magic_maxhp)->Values, (Values{1, -1, -1}));
    // An unknown table name does not fail the load; the skill simply has no table, and users of
    // PropertyData must expect null.
    EXPECT_EQ(SkillManager::GetSkillData(1003)->PropertyData, nullptr) << "a table that does not exist";
    EXPECT_EQ(SkillManager::GetSkillData(1003)->ChainingFx, "Line_Lightning");

    const AutoSkillData* counter = SkillManager::GetAutoSkillData(1);
    ASSERT_NE(counter, nullptr);
    EXPECT_EQ(counter->ActivateType, SkillManager::AutoSkillActivateType::BeHit);
    EXPECT_EQ(counter->ActivatePercentByLevel.at(2).Value, 12);
    EXPECT_EQ(SkillManager::GetAutoSkillData(2)->Skills, (std::vector<std::int32_t>{1001, 1002}));

    EXPECT_TRUE(SkillManager::IsPetActiveSkill(1004));
    EXPECT_FALSE(SkillManager::IsPetActiveSkill(1001));
    // An unknown ID answers false instead of failing, as does a known skill of another type.
    EXPECT_FALSE(SkillManager::IsPetActiveSkill(4242));
    EXPECT_EQ(SkillManager::GetSkillData(4242), nullptr);
}

TEST_F(SkillManagerTest, GetSkillFxPrefersThePlainEffect)
{
    SkillManager::ReadData(Config());

    // "Fx_Hit" is both a plain and a mesh effect.
    const SkillFx* hit = SkillManager::GetSkillFx("Fx_Hit");
    ASSERT_NE(hit, nullptr);
    // A null result from the cast shows that the plain record was returned, although a mesh record
    // has the same name.
    EXPECT_EQ(dynamic_cast<const SkillMeshFx*>(hit), nullptr);
    EXPECT_EQ(hit->ScaleP, 150);
    EXPECT_TRUE(hit->UseAdditiveShader) << "absent gives true";
    EXPECT_FALSE(hit->ManBone || hit->WomanBone || hit->MonsterBone) << "an empty Bone gives no bones";
    EXPECT_EQ(hit->Position, Stage::Vector3());
    EXPECT_EQ(hit->RotateEveryFrame, Stage::Vector3());

    // The same lookup reaches mesh effects when no plain one has the name. The cast gives null
    // both for a missing effect and for a plain one, so the single check below covers both.
    const auto* mesh = dynamic_cast<const SkillMeshFx*>(SkillManager::GetSkillFx("Fx_MeshHit"));
    ASSERT_NE(mesh, nullptr);
    EXPECT_EQ(mesh->Position, Stage::Vector3(0, 2, 0));
    EXPECT_EQ(mesh->Sound, "boom");
    EXPECT_EQ(mesh->AnimationTime, 500);
    EXPECT_FLOAT_EQ(mesh->Alpha, 0.75f);
    // Colour channels are scaled from 0 to 255 down to 0 to 1, so 128 becomes about 0.502.
    EXPECT_FLOAT_EQ(mesh->Color.g, 128.0f / 255.0f);
    EXPECT_TRUE(mesh->UseAdditiveShader);

    const SkillFx* slash = SkillManager::GetSkillFx("Fx_Slash");
    ASSERT_NE(slash, nullptr);
    EXPECT_FALSE(slash->UseAdditiveShader);
    EXPECT_EQ(slash->ManBone, "Bip01 R Hand");
    EXPECT_EQ(slash->MonsterBone, "Bone_Weapon");
    EXPECT_EQ(SkillManager::GetSkillFx("Fx_Bolt")->RotateEveryFrame, Stage::Vector3(0, 10, 0));
    EXPECT_EQ(SkillManager::GetSkillFx("Fx_None"), nullptr);

    const auto* line = SkillManager::GetSkillChainingLineFx("Line_Lightning");
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(line->MonsterSourceBone, "Bone_Head");
    EXPECT_FALSE(line->ManTargetBone);
    EXPECT_EQ(line->Sound, "zap");
    // Chaining lines have a lookup of their own, and the name of an ordinary effect is not found
    // there.
    EXPECT_EQ(SkillManager::GetSkillChainingLineFx("Fx_Hit"), nullptr);
}

// A "Skills" document with one skill of the given kind.
std::string OneSkill(const std::string& id, const std::string& type, const std::string& style,
                     const std::string& target, const std::string& property = "Prop_Rain",
                     const std::string& castFx = "")
{
    // The arguments are pasted into the XML as they are, so they must not contain quotes,
    // ampersands or angle brackets. The remaining attributes hold readable values, which leaves
    // the arguments as the only source of a failure.
    return "<Skills><Skill ID=\"" + id +
           "\" CooldownGroup=\"1\" Name=\"n\" ShortDescription=\"s\" Description=\"d\" "
           "Icon=\"i\" Type=\"" +
           type + "\" Style=\"" + style +
           "\" ActionID=\"1\" PrecastActionID=\"-1\" "
           "FinishActionID=\"1\" FactionID=\"0\" BookID=\"0\" CanDirectlyStudy=\"false\" RequireLevel=\"1\" "
           "RequireWeapon=\"false\" IsDamageSkill=\"true\" CastRange=\"1\" AttackRadius=\"0\" "
           "AnimationDuration=\"0\" TargetType=\"" +
           target +
           "\" ProgressTime=\"0\" MissileSpeed=\"0\" "
           "MissileCount=\"0\" FixedHitRate=\"0\" FixedCritRate=\"0\" ShowSkillNameWhenUse=\"false\" Property=\"" +
           property + "\" ChainingSourceFx=\"\" ChainingTargetFx=\"\" ChainingFx=\"\" PrecastFx=\"\" CastFx=\"" +
           castFx + "\" FlyFx=\"\" ExplodeFx=\"\" BuffFx=\"\"/></Skills>";
}

// Style decides first: the single-target styles, the buff on one target and the area around a
// target need one, while traps, areas around the caster and passive skills do not. An area around
// a position needs a target unless its property table is the puppet one. A pet skill aimed at its
// owner needs none, though the same style aimed at an enemy does.
TEST_F(SkillManagerTest, IsSkillRequireTarget)
{
    struct Case
    {
        const char* Type;
        const char* Style;
        const char* Target;
        const char* Property;
        bool Expected;
    };
    const Case cases[] = {
        {"Active", "MeleeSingleTarget", "Enemy", "Prop_Rain", true},
        {"Active", "RangedSingleTarget", "Enemy", "Prop_Rain", true},
        {"Active", "RangedSingleTargetChaining", "Enemy", "Prop_Rain", true},
        {"Active", "MultipleTargetsAroundTarget", "Enemy", "Prop_Rain", true},
        {"Active", "SingleTargetBuff", "Ally", "Prop_Rain", true},
        {"Active", "MultipleTargetsAroundPosition", "Enemy", "Prop_Rain", true},
        {"Active", "MultipleTargetsAroundPosition", "Enemy", "Prop_PuppetRain", false},
        {"Active", "MultipleTargetsAroundSelf", "Enemy", "Prop_Rain", false},
        {"Active", "MultipleTargetsBuff", "Ally", "Prop_Rain", false},
        {"Active", "Trap", "Enemy", "Prop_Rain", false},
        {"Passive", "None", "Self", "Prop_Rain", false},
        {"PetActive", "MeleeSingleTarget", "Owner", "Prop_Rain", false},
        {"PetActive", "MeleeSingleTarget", "Enemy", "Prop_Rain", true},
    };
    for (const Case& c : cases)
    {
        // Each case reuses skill ID 7, and a read adds to what is there, so the tables are emptied
        // to keep the cases apart.
        ResetClient();
        SkillManager::ReadData(
            ConfigWith({{"Skills/Skills.xml", OneSkill("7", c.Type, c.Style, c.Target, c.Property)}}));
        EXPECT_EQ(SkillManager::IsSkillRequireTarget(7), c.Expected) << c.Type << " " << c.Style << " " << c.Target;
    }
    // Skill 8 was in none of the documents; an unknown skill needs no target.
    EXPECT_FALSE(SkillManager::IsSkillRequireTarget(8));

    // With the option on, a skill aimed at a position needs no target.
    SkillManager::ReadData(Config());
    // Skill 1002 gives a different answer once the option is on, while 1001 keeps needing its
    // target. This shows that the option reaches only some styles.
    EXPECT_TRUE(SkillManager::IsSkillRequireTarget(1002));
    Brannock::Engine::Logic::GameSetting::SetActivelyChoosePositionForDirectionalSkills(true);
    EXPECT_FALSE(SkillManager::IsSkillRequireTarget(1002));
    EXPECT_TRUE(SkillManager::IsSkillRequireTarget(1001));
}

TEST_F(SkillManagerTest, AFailingSkillIsLoggedByItsIdAndStopsTheLoad)
{
    struct Case
    {
        std::string Skills;
        bool Logged;
    };
    const Case cases[] = {
        {OneSkill("77", "Active", "Melee", "Enemy"), true},                      // unknown enumeration name
        {OneSkill("77", "Active", "Trap", "Enemy", "Prop_Rain", "100"), true},   // an effect without a name
        {OneSkill("77", "Active", "Trap", "Enemy", "Prop_Rain", "0,Fx;"), true}, // an empty group
        {OneSkill("77", "Active", "Trap", "Enemy", "Prop_Rain", "x,Fx"), true},  // a delay that is no number
        {"<Skills><Skill ID=\"77\"/></Skills>", true},                           // absent attributes
    };
    for (const Case& c : cases)
    {
        ResetClient();
        // Clears the console so that the count below sees the messages of this load alone. Exactly
        // one error is expected, so the failure must not be logged again on its way up.
        m_World->Console().ClearMessages();
        EXPECT_THROW(SkillManager::ReadData(ConfigWith({{"Skills/Skills.xml", c.Skills}})), TemplateException);
        const auto errors = Messages(Stage::LogType::Error);
        ASSERT_EQ(errors.size(), 1u) << c.Skills;
        // The ID is known even for the skill that has no other attribute, so it has to be read
        // before anything that can fail.
        EXPECT_NE(errors[0].find("Read data of skill ID 77 failed!"), std::string::npos) << errors[0];
        // The tables read before stay; nothing after the failure was read.
        EXPECT_NE(SkillManager::GetSkillPropertyData("Prop_Slash"), nullptr);
        EXPECT_EQ(SkillManager::GetAutoSkillData(1), nullptr);
    }

    // Failures outside the skills document are not the skill reader's: no skill message.
    ResetClient();
    m_World->Console().ClearMessages();
    EXPECT_THROW(
        SkillManager::ReadData(ConfigWith({{"Skills/Fxs.xml", "<Fxs><Fx ResName=\"a\" ScaleP=\"1\" Loop=\"false\" "
                                                              "FollowTarget=\"false\" Sound=\"\" Position=\"1,2\" "
                                                              "Bone=\"\"/></Fxs>"}})),
        TemplateException);
    EXPECT_TRUE(Messages(Stage::LogType::Error).empty());
    // Auto skills are there although the load failed, which shows that they are read before the
    // effects.
    EXPECT_NE(SkillManager::GetAutoSkillData(1), nullptr);
}

TEST_F(SkillManagerTest, ASecondReadAddsAndReplacesWithoutEmptying)
{
    SkillManager::ReadData(Config());
    // No reset between the two reads: 1001 is replaced by the passive version, and 1002, absent
    // from the second document, is still the one from the first.
    SkillManager::ReadData(ConfigWith({{"Skills/Skills.xml", OneSkill("1001", "Passive", "None", "Self")}}));
    EXPECT_EQ(SkillManager::GetSkillData(1001)->Type, SkillManager::SkillType::Passive);
    EXPECT_NE(SkillManager::GetSkillData(1002), nullptr);
}

} // namespace

namespace
{

// Guards what scripts can see of the records. The counts are exact, so adding or removing a
// reflected member means changing the number here. PropertyData is kept out, while Property, the
// name that leads to the table, is in.
TEST(SkillScriptTables, EverySkillMemberButItsAttributeTable)
{
    const auto& skill = Brannock::Engine::Reflection::RecordInfoOf<SkillData>();
    EXPECT_EQ(skill.Members.size(), 36u);
    EXPECT_EQ(skill.Find("PropertyData"), nullptr);
    ASSERT_NE(skill.Find("Property"), nullptr);
    // Stops the test if the member is missing, since the next line goes through the result of the
    // same lookup.
    ASSERT_NE(skill.Find("ExplodeFx"), nullptr);
    EXPECT_EQ(skill.Find("ExplodeFx")->Type->Kind, Brannock::Engine::Reflection::ValueKind::List);
    EXPECT_NE(skill.Find("Style")->Type->Enum, nullptr);
    const auto& autoSkill = Brannock::Engine::Reflection::RecordInfoOf<AutoSkillData>();
    EXPECT_EQ(autoSkill.Members.size(), 7u);
    // The per-level values appear as a map and not as a list, because the levels can start above
    // 1.
    EXPECT_EQ(autoSkill.Find("ActivatePercentByLevel")->Type->Kind, Brannock::Engine::Reflection::ValueKind::Map);
}

} // namespace
