/*
 * Checks how role tables, action sets and default looks are read, from whole bundles and from
 * single elements written inline. Tests on the fixture load a bundle and compare chosen records,
 * so their expected names and numbers follow the sample's content and change with it. The plain
 * TEST cases need no world: they wrap a snippet in Element and pass it straight to a Parse
 * function, mostly to see it refused with a TemplateException.
 */
#include "data/appearance/CharActionSet.h"
#include "data/appearance/GameData.h"
#include "data/appearance/RoleTemplates.h"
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
using Brannock::Game::Entities::Sex;
using Brannock::Game::Logic::GameData;
using Strings = std::vector<std::string>;

using AppearanceTest = DataTests::SampleConfigTest;

// The first element of a small document.
class Element
{
public:
    // The document is owned here because a pugi::xml_node is only a handle into it, so an Element
    // must outlive the nodes taken from it. Text that is not well-formed fails the test at this
    // point, even if the Parse that follows throws as expected.
    explicit Element(const char* xml) { EXPECT_TRUE(m_Document.load_string(xml)); }
    // The implicit conversion lets an Element be passed directly wherever a Parse function takes a
    // node.
    operator pugi::xml_node() const { return m_Document.document_element(); }

private:
    pugi::xml_document m_Document;
};

// Compares each component on its own with gtest's float tolerance; a failure is reported at these
// lines, not at the caller's.
void ExpectVector(const Stage::Vector3& v, float x, float y, float z)
{
    EXPECT_FLOAT_EQ(v.x, x);
    EXPECT_FLOAT_EQ(v.y, y);
    EXPECT_FLOAT_EQ(v.z, z);
}

TEST_F(AppearanceTest, ReadsEveryRoleTableOfTheSample)
{
    RoleTemplates role;
    role.ReadData(Config());

    EXPECT_EQ(role.Avartas.size(), 4u);
    // Lookups go through at(), which throws on a missing ID and so fails the test, where
    // operator[] would quietly insert a default record.
    EXPECT_EQ(role.Avartas.at(11).Sex, Sex::Woman);
    EXPECT_EQ(role.Hairs.at(2).Model, "Hair_Man_2");
    EXPECT_EQ(role.Weapons.at(1004).LeftModel, "Weapon_Swords_L");
    EXPECT_TRUE(role.Mounts.at(2).Addative);
    EXPECT_EQ(role.Souls.at(1).Model, "Soul_Dragon");

    // The material text loses every ';' and the rest of its line; an empty element is an empty name.
    const CharGear& gear = role.Gears.at(1001);
    EXPECT_EQ(gear.WomanTextures, (Strings{"Tex_Woman_1001", "Tex_Woman_1001_Trim"}));
    EXPECT_EQ(gear.ManTextures, (Strings{"Tex_Man_1001", ""}));
    // No names at all differs from one empty name: gear 1001 has two entries for the man, the
    // second empty, while 1002 has none.
    EXPECT_TRUE(role.Gears.at(1002).ManTextures.empty());

    // Both skeletons are dereferenced below, so the test has to stop here if either is missing.
    ASSERT_TRUE(role.ManSkeleton && role.WomanSkeleton);
    EXPECT_EQ(role.ManSkeleton->Model, "Skeleton_Man");
    EXPECT_EQ(role.ManSkeleton->Locations.size(), 8u);
    ExpectVector(role.ManSkeleton->Locations.at("Back").Position, 0, 10, -5);
    EXPECT_EQ(role.WomanSkeleton->Locations.at("Back").BoneName, "Bip01 Spine2"); // a repeated name replaces

    // An empty wing scale is the model's own size (100 %), three numbers are kept undivided.
    ExpectVector(role.Wings.at(1).ScaleP, 100, 100, 100);
    ExpectVector(role.Wings.at(1).ManRotation, 0, 0, 0);
    ExpectVector(role.Wings.at(2).ScaleP, 120, 120, 110);
    EXPECT_EQ(role.Wings.at(2).NextID, -1);
    EXPECT_EQ(role.Wings.at(2).Alpha, 80);

    const CharFashionGem& glow = role.FashionGems.at(401);
    EXPECT_EQ(glow.ScaleP, 100);
    EXPECT_TRUE(glow.ManBone.empty());
    // The empty middle entry keeps its place, so "Bip01 Head" stays at index 2 instead of moving
    // up to 1.
    EXPECT_EQ(glow.WomanBone, (Strings{"Bip01 Spine1", "", "Bip01 Head"}));
    ExpectVector(glow.Position, 0, 0, 0);
    EXPECT_EQ(role.FashionGems.at(402).ScaleP, 150);

    // Sex 1 is the man's; 0 and anything else the woman's.
    EXPECT_EQ(role.ManAnimations.size(), 2u);
    EXPECT_EQ(role.WomanAnimations.size(), 2u);
    // The sex picks the table that is searched: the same name is found among the woman's
    // animations and gives null among the man's.
    ASSERT_NE(role.GetAnimation(Sex::Woman, "W_Idle_Fan"), nullptr);
    EXPECT_FLOAT_EQ(role.GetAnimation(Sex::Woman, "W_Idle_Fan")->Duration, 1.5f);
    EXPECT_EQ(role.GetAnimation(Sex::Man, "W_Idle_Fan"), nullptr);
}

TEST_F(AppearanceTest, ReadsEveryActionSetFileWhateverItsElementNames)
{
    RoleTemplates role;
    role.ReadActionSets(ActionConfig());
    ASSERT_EQ(role.ActionSets.size(), 4u);

    const CharActionSet* man = role.GetActionSet("Man_Default");
    ASSERT_NE(man, nullptr);
    EXPECT_EQ(man->Name, "Man_Default");
    ASSERT_EQ(man->ActionSets.size(), 3u); // <Action>, <Attack> and <Gather>
    EXPECT_TRUE(man->ActionSets.at(30).HideWeapon);

    // One action holds its variants keyed by weapon type; action 10 has two of them.
    const auto& attack = man->ActionSets.at(10).Actions;
    ASSERT_EQ(attack.size(), 2u);
    const CharActionSet::ActionWeapon& blade = attack.at(WeaponType::LongBlade);
    EXPECT_EQ(blade.ActionName, "Attack_LongBlade");
    ASSERT_EQ(blade.Sounds.size(), 2u);
    EXPECT_FLOAT_EQ(blade.Sounds[0].Delay, 0.1f);
    EXPECT_EQ(blade.Sounds[0].SoundName, "Swing_01");
    EXPECT_EQ(blade.Sounds[1].SoundName, "Hit_Metal"); // pieces after the name are ignored

    // A missing and an empty Sounds both mean silence and are accepted, whereas a text with an
    // incomplete group, such as "0.1", is refused.
    const auto& idle = man->ActionSets.at(0).Actions;
    EXPECT_TRUE(idle.at(WeaponType::None).Sounds.empty());  // no Sounds
    EXPECT_TRUE(idle.at(WeaponType::Sword).Sounds.empty()); // empty Sounds
}

// In the third snippet the group "0.1,a" is complete, but the ';' after it opens a second group
// with neither delay nor name. The fourth has a sound variant and fails because HideWeapon is
// required.
TEST(ActionSetParse, RefusesBrokenVariants)
{
    // A weapon type is a number, not a member name; a sound group needs a delay and a name.
    for (const char* xml : {R"(<A ID="1" HideWeapon="false"><W WeaponType="Sword" Name="x"/></A>)",
                            R"(<A ID="1" HideWeapon="false"><W WeaponType="2" Name="x" Sounds="0.1"/></A>)",
                            R"(<A ID="1" HideWeapon="false"><W WeaponType="2" Name="x" Sounds="0.1,a;"/></A>)",
                            R"(<A ID="1"><W WeaponType="2" Name="x"/></A>)"})
    {
        const Element action(xml);
        EXPECT_THROW(CharActionSet::ActionSet::Parse(action), TemplateException) << xml;
    }
    // A repeated weapon type replaces the earlier variant; any number is taken.
    const Element action(
        R"(<A ID="1" HideWeapon="false"><W WeaponType="42" Name="a"/><W WeaponType="42" Name="b"/></A>)");
    const CharActionSet::ActionSet parsed = CharActionSet::ActionSet::Parse(action);
    ASSERT_EQ(parsed.Actions.size(), 1u);
    EXPECT_EQ(parsed.Actions.at(static_cast<WeaponType>(42)).ActionName, "b");
}

// Good.xml can be read, so the failure comes from Broken.xml, whose text ends inside a tag: one
// bad document fails the whole load. A null bundle is reported with the same exception type.
TEST_F(AppearanceTest, ActionSetThatIsNotXmlFailsTheLoad)
{
    Stage::Testing::BundleBuilder builder("ActionConfig");
    builder.Text("Good.xml", R"(<R><A ID="1" HideWeapon="false"/></R>)");
    builder.Text("Broken.xml", "<R><A ID=\"1\"");
    RoleTemplates role;
    EXPECT_THROW(role.ReadActionSets(builder.Load()), TemplateException);
    EXPECT_THROW(role.ReadActionSets(nullptr), TemplateException);
}

TEST(AppearanceParse, RefusesWhatTheRulesRefuse)
{
    // Each lambda gives a different record's Parse the same signature, so one loop can run them
    // all. The width cases sit outside the range: 256 and 300 exceed the 255 of an unsigned 8-bit
    // field, -1 lies below its 0, and 40000 exceeds the 32767 of a signed 16-bit ID. Both wing
    // snippets have just one value out of range, so nothing else explains the refusal.
    const std::vector<std::pair<const char*, std::function<void(const pugi::xml_node&)>>> cases = {
        // Skeleton locations may not have empty triples.
        {R"(<Location Name="a" BoneName="b" Position="0,0,0" Rotation=""/>)",
         [](const pugi::xml_node& e) { (void)CharSkeleton::Location::Parse(e); }},
        // Widths: an 8-bit sex, 16-bit wing ids, an 8-bit level.
        {R"(<Avarta ID="1" Sex="256" Icon="a"/>)", [](const pugi::xml_node& e) { (void)CharAvarta::Parse(e); }},
        {R"(<Hair ID="1" Sex="-1" Model="a"/>)", [](const pugi::xml_node& e) { (void)CharHair::Parse(e); }},
        {R"(<Wing ID="40000" NextID="0" Name="" Type="" Level="1" Model="" UseAdditiveShader="false" Alpha="1" ScaleP="" ManPosition="" ManRotation="" WomanPosition="" WomanRotation=""/>)",
         [](const pugi::xml_node& e) { (void)CharWing::Parse(e); }},
        {R"(<Wing ID="1" NextID="0" Name="" Type="" Level="300" Model="" UseAdditiveShader="false" Alpha="1" ScaleP="" ManPosition="" ManRotation="" WomanPosition="" WomanRotation=""/>)",
         [](const pugi::xml_node& e) { (void)CharWing::Parse(e); }},
        // A fashion gem needs its Position attribute, even when it may be empty.
        {R"(<FashionGem ID="1" ResName="a" ScaleP="1" UseAdditiveShader="true" Rotation="" ManBone="" WomanBone=""/>)",
         [](const pugi::xml_node& e) { (void)CharFashionGem::Parse(e); }},
        // A default-looks pair needs both ids.
        {R"(<DefaultChar><Hair ManID="1"/></DefaultChar>)",
         [](const pugi::xml_node& e) { (void)DefaultCharData::Parse(e); }},
    };
    for (const auto& [xml, parse] : cases)
    {
        const Element element(xml);
        EXPECT_THROW(parse(element), TemplateException) << xml;
    }
}

TEST(AppearanceParse, OverflowNamesTheElementAttributeAndText)
{
    const Element element(R"(<Avarta ID="1" Sex="300" Icon="a"/>)");
    // EXPECT_THROW would check only the type; catching the exception by hand gives access to its
    // message. FAIL() returns from the test without throwing, so the handler below never sees it.
    try
    {
        (void)CharAvarta::Parse(element);
        FAIL() << "300 is no 8-bit sex";
    }
    catch (const TemplateException& failure)
    {
        const std::string message = failure.what();
        // The quotes belong to the searched text, so the attribute and its value must each appear
        // quoted in the message.
        EXPECT_NE(message.find("'Sex'"), std::string::npos) << message;
        EXPECT_NE(message.find("'300'"), std::string::npos) << message;
        EXPECT_NE(message.find("<Avarta>"), std::string::npos) << message;
    }
}

TEST_F(AppearanceTest, DefaultCharSharesEachGarmentBetweenTheSexes)
{
    // GameData is static, so null is seen here only while no earlier load is left in it.
    EXPECT_EQ(GameData::DefaultChar(), nullptr);
    GameData::LoadDefaultChar(Config());
    const auto defaults = GameData::DefaultChar();
    ASSERT_NE(defaults, nullptr);
    EXPECT_EQ(defaults->DefaultMan.HairIDs, (std::vector<std::int32_t>{1, 2}));
    EXPECT_EQ(defaults->DefaultWoman.HairIDs, (std::vector<std::int32_t>{11, 12}));
    EXPECT_EQ(defaults->DefaultWoman.AvartaIDs, (std::vector<std::int32_t>{11, 12}));
    ASSERT_EQ(defaults->DefaultMan.Clothes.size(), 1u);
    // Compares the pointers, not the contents: both sexes must refer to the very same garment
    // record.
    EXPECT_EQ(defaults->DefaultMan.Clothes[0], defaults->DefaultWoman.Clothes[0]); // one shared record
    EXPECT_EQ(defaults->DefaultMan.Clothes[0]->ShoesID, 103);

    const Element empty("<DefaultChar/>");
    // An element without children gives empty lists and no exception; only a pair that is present
    // but incomplete is refused.
    const DefaultCharData none = DefaultCharData::Parse(empty);
    EXPECT_TRUE(none.DefaultMan.Clothes.empty() && none.DefaultWoman.FaceIDs.empty());
}

TEST_F(AppearanceTest, TablesAreEmptiedBeforeEachRead)
{
    RoleTemplates role;
    // ID 99 is planted by hand, so its absence after ReadData shows that the table was cleared and
    // not merged into.
    role.Avartas[99] = CharAvarta{};
    role.ReadData(Config());
    EXPECT_EQ(role.Avartas.count(99), 0u);

    // A broken later document leaves the tables read before it filled.
    RoleTemplates partial;
    // The replacement wing has an ID and none of the other attributes, so its Parse throws. Souls,
    // already read, keeps its one record; FashionGems comes after the wings and is never reached.
    EXPECT_THROW(partial.ReadData(ConfigWith({{"Roles/CharWings.xml", "<CharWings><Wing ID=\"1\"/></CharWings>"}})),
                 TemplateException);
    EXPECT_EQ(partial.Souls.size(), 1u);
    EXPECT_TRUE(partial.Wings.empty());
    EXPECT_TRUE(partial.FashionGems.empty());
}

} // namespace
