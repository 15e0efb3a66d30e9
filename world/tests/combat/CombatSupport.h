/*
 * Assembles XML text for skills, properties, a book and two factions in memory, packs it as a
 * bundle and reads it into the static managers. The fixture then shapes the leader's session
 * record to suit those templates, and its factories put monsters and other players on the scene.
 * The pieces are tied together by plain ids and names, so the skill enumeration, the XML strings
 * and the fixture's grant loop have to change together. The doubles answer combat questions from
 * public fields that a test sets after creating them.
 */
#pragma once

// Skill, book and faction templates of the combat tests, and a monster double.

#include "data/progression/BookManager.h"
#include "data/progression/FactionManager.h"
#include "data/records/DBBookData.h"
#include "data/records/DBGroupSkillCooldown.h"
#include "data/skills/SkillManager.h"
#include "data/templates/NameColorManager.h"
#include "world/combat/ICombatTarget.h"
#include "world/movement/LeaderMovingManager.h"
#include "world/tests/WorldScreens.h"

#include <pugixml.hpp>

#include <string>

namespace WorldTesting
{

// The name-colour table of the sample configuration.
inline void LoadSampleNameColors()
{
    pugi::xml_document document;
    // A failed ASSERT in a void helper leaves only this function; the rest of the caller's SetUp
    // still runs, with the name colours unread.
    ASSERT_TRUE(document.load_file(CLIENT_TEST_SOURCE_DIR "/../content/sample/Config/NameColors.xml"));
    Brannock::Engine::Managers::NameColorManager::ReadData(document.document_element());
}

// One skill element; the attributes not given are those of a plain melee skill.
inline std::string SkillXml(int id, const std::string& style, const std::string& target, int castRange,
                            const std::string& property, const std::string& extra = "")
{
    // The cooldown group equals the skill id, so a cooldown recorded for group 101 concerns Slash
    // alone. The property argument names an entry of SkillProperties.xml.
    std::string xml = "<Skill ID=\"" + std::to_string(id) + "\" CooldownGroup=\"" + std::to_string(id) +
                      "\" Name=\"Kỹ năng " + std::to_string(id) + "\" Style=\"" + style + "\" TargetType=\"" + target +
                      "\" CastRange=\"" + std::to_string(castRange) + "\" Property=\"" + property + "\" ";
    // A default is written only where extra does not name the attribute. The attributes above are
    // not compared, so extra must not repeat ID, Style, Property or their neighbours, or the
    // element would carry them twice.
    for (const auto& [name, value] : std::vector<std::pair<std::string, std::string>>{{"ShortDescription", ""},
                                                                                      {"Description", ""},
                                                                                      {"Icon", ""},
                                                                                      {"Type", "Active"},
                                                                                      {"ActionID", "10"},
                                                                                      {"PrecastActionID", "13"},
                                                                                      {"FinishActionID", "-1"},
                                                                                      {"FactionID", "1"},
                                                                                      {"BookID", "0"},
                                                                                      {"CanDirectlyStudy", "true"},
                                                                                      {"RequireLevel", "0"},
                                                                                      {"RequireWeapon", "false"},
                                                                                      {"IsDamageSkill", "true"},
                                                                                      {"AttackRadius", "0"},
                                                                                      {"AnimationDuration", "800"},
                                                                                      {"ProgressTime", "0"},
                                                                                      {"MissileSpeed", "0"},
                                                                                      {"MissileCount", "1"},
                                                                                      {"FixedHitRate", "0"},
                                                                                      {"FixedCritRate", "0"},
                                                                                      {"ShowSkillNameWhenUse", "false"},
                                                                                      {"ChainingSourceFx", ""},
                                                                                      {"ChainingTargetFx", ""},
                                                                                      {"ChainingFx", ""},
                                                                                      {"PrecastFx", ""},
                                                                                      {"CastFx", ""},
                                                                                      {"FlyFx", ""},
                                                                                      {"ExplodeFx", ""},
                                                                                      {"BuffFx", ""}})
    {
        // The leading space makes the match start at a whole attribute name. With PrecastActionID
        // in extra, a search for ActionID= alone would hit its tail and drop the ActionID default.
        // The space put before extra lets its first attribute match too.
        if ((" " + extra).find(" " + name + "=") == std::string::npos)
        {
            xml += name + "=\"" + value + "\" ";
        }
    }
    return xml + extra + "/>\n";
}

// Gives one entry with a single symbol and data for level 1 only. The value goes into Value_1, for
// instance 30 for the flat HP cost of Bleed; a second symbol has to be spliced in by the caller.
inline std::string PropertyXml(const std::string& name, const std::string& symbol, int value)
{
    return "<Skill Name=\"" + name + "\"><Property Symbol=\"" + symbol + "\"><Data Level=\"1\" Value_1=\"" +
           std::to_string(value) + "\" Value_2=\"0\" Value_3=\"0\"/></Property></Skill>\n";
}

// Skill ids of the test templates.
enum TestSkill : int
{
    // The ids run without gaps because the fixture grants every number from Slash to FarBlink. A
    // skill added outside that span is not learnt unless the loop bounds follow it, and each id
    // also needs its element in Skills.xml.
    Slash = 101,      // melee, enemy, range 96 (3 cells)
    Bolt = 102,       // ranged, enemy, range 320
    Hunt = 103,       // ranged, monsters only
    Bleed = 104,      // costs 30 HP and 50 % of HP
    Focus = 105,      // costs 10 % of MP
    Combo = 106,      // needs a strike point
    Mend = 107,       // a buff for allies
    Rain = 108,       // at a position, range 256
    Blink = 109,      // blink, 1 cell
    Tome = 110,       // from book 1
    PlayerShot = 111, // enemy players only
    Revive = 112,     // may target the dead
    Basic = 113,      // the faction's basic skill
    Precast = 114,    // with a precast
    FarBlink = 115,   // the faction blink, 30 cells
};

// The leader (faction 1, level 50, full HP and MP, no strike point) knows every test skill.
inline void LoadCombatTemplates()
{
    const std::string props =
        "<SkillProperties>" + PropertyXml("Plain", "magic_physatk", 1) + PropertyXml("Bleed", "magic_hp_cost", 30) +
        PropertyXml("Focus", "magic_mana_cost_p", 10) + PropertyXml("Combo", "magic_physdamage_strike", 1) +
        PropertyXml("Revive", "magic_revive_death", 1) + "</SkillProperties>";
    // Bleed also costs half of the HP.
    std::string bleed = props;
    // A zero-length replace inserts text. The search starts at Bleed because Plain has the same
    // closing tags earlier. The inserted piece closes the first Property and opens a second, which
    // the existing closing tags then end, so one entry holds both 30 flat and 50 percent.
    bleed.replace(bleed.find("</Property></Skill>", bleed.find("\"Bleed\"")), 0,
                  "</Property><Property Symbol=\"magic_hp_cost_p\"><Data Level=\"1\" Value_1=\"50\" "
                  "Value_2=\"0\" Value_3=\"0\"/>");
    // Cast ranges are given in cells of 32 units: 3 makes the 96 of Slash, 10 the 320 of Bolt and
    // 8 the 256 of Rain.
    const std::string skills =
        "<Skills>" + SkillXml(Slash, "MeleeSingleTarget", "Enemy", 3, "Plain") +
        SkillXml(Bolt, "RangedSingleTarget", "Enemy", 10, "Plain") +
        SkillXml(Hunt, "RangedSingleTarget", "Monster", 10, "Plain") + SkillXml(Bleed, "None", "Self", 0, "Bleed") +
        SkillXml(Focus, "None", "Self", 0, "Focus") + SkillXml(Combo, "None", "Self", 0, "Combo") +
        SkillXml(Mend, "SingleTargetBuff", "Ally", 5, "Plain", "IsDamageSkill=\"false\" ") +
        SkillXml(Rain, "MultipleTargetsAroundPosition", "Enemy", 8, "Plain") +
        SkillXml(Blink, "Blink", "Self", 1, "Plain") + SkillXml(Tome, "None", "Self", 0, "Plain", "BookID=\"1\" ") +
        SkillXml(PlayerShot, "RangedSingleTarget", "EnemyPlayer", 10, "Plain") +
        SkillXml(Revive, "RangedSingleTarget", "Ally", 10, "Revive") +
        SkillXml(Basic, "MeleeSingleTarget", "Enemy", 3, "Plain") +
        SkillXml(Precast, "None", "Self", 0, "Plain", "AnimationDuration=\"1500\" PrecastFx=\"0,Fx_Missing\" ") +
        SkillXml(FarBlink, "Blink", "Self", 30, "Plain") + "</Skills>";
    Stage::Testing::BundleBuilder builder("Config");
    // The property text passed is the one with Bleed's second cost. The factions string spells its
    // ids out: 113 is Basic, 115 is FarBlink, and book 1 is the one Tome refers to. Renumbering
    // the enumeration would break these links without a compile error.
    builder.Text("SkillProperties.xml", bleed)
        .Text("Skills.xml", skills)
        .Text("AutoSkills.xml", "<AutoSkills/>")
        .Text("Fxs.xml", "<Fxs/>")
        .Text("Books.xml", "<Books><Book ID=\"1\" Type=\"1\" FactionID=\"1\" RequireLevel=\"10\" Name=\"Sách\" "
                           "Icon=\"\" Description=\"\" CanDirectlyStudy=\"true\" Order=\"1\"/></Books>")
        .Text("BookLevelUpCost.xml", "<BookLevelUpCost/>")
        .Text("Factions.xml", "<Factions><Faction ID=\"9\" Name=\"Chung\" BlinkSkill=\"-1\" BookIDs=\"\" Series=\"\" "
                              "InitQuickSkills=\"\" F1Skills=\"\" LeapActions=\"40;41;42\"/>"
                              "<Faction ID=\"1\" Name=\"Thiên Vương\" BlinkSkill=\"115\" BookIDs=\"1\" Series=\"1\" "
                              "InitQuickSkills=\"\" F1Skills=\"113\" LeapActions=\"40;41;42\"/></Factions>");
    const auto bundle = builder.Load();
    Brannock::Engine::Managers::SkillManager::ReadData(bundle);
    Brannock::Engine::Managers::BookManager::ReadData(bundle);
    Brannock::Engine::Managers::FactionManager::ReadData(bundle);
}

// A monster that is attackable and of type 0 until a test changes its fields. The overrides read
// the fields at each call, so a change takes effect at once, also for a sprite already on the
// scene.
class TestMonster : public GSprite, public Brannock::Game::Objects::ICombatTarget
{
public:
    TestMonster(int roleID, Stage::Ref<Stage::SceneObject> object) : GSprite(roleID, object) {}
    Kind CombatKind() const override { return Kind::Monster; }
    bool CanAttack() const override { return Attackable; }
    std::int32_t MonsterType() const override { return Type; }
    bool Attackable = true;
    std::int32_t Type = 0;
};

// Stands for a pet or a mark, chosen by OwnKind. Owner and Relationship are independent, so a test
// can give the leader's own pet an enemy relationship and see which of the two decides.
class TestOwned : public GSprite, public Brannock::Game::Objects::ICombatTarget
{
public:
    TestOwned(int roleID, Stage::Ref<Stage::SceneObject> object) : GSprite(roleID, object) {}
    Kind CombatKind() const override { return OwnKind; }
    std::int32_t OwnerRoleID() const override { return Owner; }
    std::int32_t CombatRelationship() const override { return Relationship; }
    Kind OwnKind = Kind::Pet;
    std::int32_t Owner = -1;
    std::int32_t Relationship = 0;
};

// Starts each test with the templates loaded and the skills learnt. Tome is still refused for want
// of a book record and Combo for want of a strike point; tests supply these, or take something
// else away, and read the outcome.
class CombatTest : public LeaderScreensTest
{
protected:
    void SetUp() override
    {
        LeaderScreensTest::SetUp();
        LoadCombatTemplates();
        LoadSampleNameColors();
        auto& record = *Brannock::Engine::Logic::SessionData::RoleData();
        record.FactionID = 1;
        record.Level = 50;
        record.MaxMP = 100;
        record.CurrentMP = 100;
        record.MaxRage = 100;
        // The skill ids, books and cooldowns are optional members; each is created empty before
        // anything is inserted or looked up through it.
        record.SkillIDs.emplace();
        for (int id = Slash; id <= FarBlink; ++id)
        {
            record.SkillIDs->insert(id);
        }
        record.Books.emplace();
        record.GroupSkillCDs.emplace();
        record.LastF1SkillID = -1;
    }
    void TearDown() override
    {
        // The chase state is static and would reach into the next test, so it is ended while the
        // base fixture is still up.
        Brannock::Game::Logic::LeaderMovingManager::StopChaseTarget();
        LeaderScreensTest::TearDown();
    }

    std::shared_ptr<TestMonster> Monster(int id, Stage::Vector2 at)
    {
        auto monster = MakeSprite<TestMonster>(id, "Monster");
        monster->SetPosition(at);
        return monster;
    }
    // Another player in view with its relationship towards the leader.
    std::shared_ptr<Brannock::Game::Objects::GRole> Player(int id, Stage::Vector2 at, int relationship)
    {
        // The session record and the sprite below share the id, which links them. A second call
        // with the same id writes over the first record.
        auto& record = Brannock::Engine::Logic::SessionData::OtherRoles()[id];
        record.RoleID = id;
        record.CurrentHP = 100;
        record.MaxHP = 100;
        // The tests use 2 for an enemy, 1 for a dangerous player and 0 for a peaceful one; of
        // these only 2 makes the player attackable.
        record.CombatRelationship = relationship;
        auto role = GSprite::Create<Brannock::Game::Objects::GRole>(
            id, std::make_shared<RecordingRoleView>("Player (ID: " + std::to_string(id) + ")"));
        role->SetPosition(at);
        return role;
    }
};

} // namespace WorldTesting
