// The Game table's quest, pet, title, repute, faction, ability and attribute members read by scripts over
// registry fixtures and the leader's record.
#include "data/progression/FactionManager.h"
#include "data/skills/SkillManager.h"
#include "data/tasks/TaskManager.h"
#include "data/titles/AnimatedTitleManager.h"
#include "data/titles/ReputeManager.h"
#include "foundation/attributes/PropertyDefine.h"
#include "render/creatures/MonsterRenderer.h"
#include "script_api/api/game/GameProgressMembers.h"
#include "script_api/tests/gamemembers/GameMembersFixture.h"

#include <pugixml.hpp>

namespace
{
using Brannock::Game::Network::Data::DBTaskData;
using Brannock::Game::Network::Data::GC_DBPetData;
using GameMembersTesting::SessionData;

// 10 needs level 30; 11 and 16 belong to group 11; 12 is faction 3's; 13 needs group 11 done; 14 is easy.
const char* const Tasks = R"(<?xml version="1.0" encoding="utf-8"?>
<Tasks>
  <Task ID="10" TaskType="0" TaskRule="1" GroupID="10" FactionID="-1" Name="Lên núi" RequireLevel="30" NextTaskID="-1" CopySceneScriptID="0"/>
  <Task ID="11" TaskType="0" TaskRule="1" GroupID="11" FactionID="-1" Name="Nhập môn" RequireLevel="1" NextTaskID="-1" CopySceneScriptID="0"/>
  <Task ID="16" TaskType="0" TaskRule="1" GroupID="11" FactionID="-1" Name="Nhập môn lại" RequireLevel="1" NextTaskID="-1" CopySceneScriptID="0"/>
  <Task ID="12" TaskType="0" TaskRule="2" GroupID="12" FactionID="3" Name="Môn phái" RequireLevel="5" NextTaskID="-1" CopySceneScriptID="0"/>
  <Task ID="13" TaskType="0" TaskRule="1" GroupID="13" FactionID="-1" Name="Tiếp theo" RequireLevel="3" NextTaskID="-1" CopySceneScriptID="0">
    <RequireTask GroupID="11"/>
  </Task>
  <Task ID="14" TaskType="0" TaskRule="1" GroupID="14" FactionID="-1" Name="Dễ" RequireLevel="2" NextTaskID="-1" CopySceneScriptID="0"/>
</Tasks>
)";

// Defines a single attribute, so a test can tell a name that has an id but no definition from one
// that has both.
const char* const Attributes = R"(<MagicAtrributes>
  <Attribute Symbol="magic_replenish_hp" Description="Hồi sinh lực" IncludeSign="true"/>
</MagicAtrributes>)";

// Fills the registries first and the leader's record per test, so each expected value can be
// traced to the task and attribute texts above, the sample Config or the record.
class GameProgressMembersTest : public GameMembersTesting::GameMembersTest
{
protected:
    void SetUp() override
    {
        GameMembersTest::SetUp();
        // Only the task document is replaced; pets, titles, reputes and factions come from the
        // sample content, which is where ids such as 3001 or 3101 in the tests belong.
        const auto config = GameMembersTesting::SampleConfig({{"Tasks/Tasks.xml", Tasks}});
        Brannock::Engine::Managers::TaskManager::ReadData(config);
        Brannock::Engine::Managers::SkillManager::ReadData(config);
        Brannock::Engine::Managers::ReputeManager::ReadData(config);
        Brannock::Engine::Managers::AnimatedTitleManager::ReadData(config);
        Brannock::Engine::Managers::FactionManager::ReadData(config);
        Brannock::Game::Renderers::MonsterRenderer::ReadData(config);
        pugi::xml_document attributes;
        // A parse failure leaves SetUp here, before the Game table is installed.
        ASSERT_TRUE(attributes.load_string(Attributes));
        Brannock::Engine::Utilities::PropertyDefine::Parse(attributes.document_element());
        Start({[](auto& table) { Brannock::LuaSystem::API::GameTable::AddProgressMembers(table); }});
    }
    // Sets the quest-related part of the record as a whole. Completed and running tasks are
    // replaced, not added to, so the rows of a case table don't influence each other.
    void Leader(std::int32_t level, std::int32_t faction, std::vector<std::int32_t> completed,
                std::vector<std::int32_t> running)
    {
        auto& record = *SessionData::RoleData();
        record.Level = level;
        record.FactionID = faction;
        record.CompletedTasks = std::move(completed);
        // Starts from a fresh, present map even when no task is running; a previous case's tasks
        // are dropped.
        record.Tasks.emplace();
        for (const std::int32_t id : running)
        {
            auto task = std::make_shared<DBTaskData>();
            task->TaskID = id;
            (*record.Tasks)[id] = task;
        }
    }
    // Adds a pet to the leader's record, or replaces the one with the same id, which lets a loop
    // try several skill sets on pet 12. The map is optional and is created on first use, so pets
    // added earlier are kept.
    static void Pet(std::int32_t id, std::vector<std::int32_t> skills)
    {
        auto pet = std::make_shared<GC_DBPetData>();
        pet->ID = id;
        pet->Skills = std::move(skills);
        auto& pets = SessionData::RoleData()->Pets;
        if (!pets)
        {
            pets.emplace();
        }
        (*pets)[id] = pet;
    }
};

TEST_F(GameProgressMembersTest, OfferedQuestsFollowGroupsFactionLevelAndOrder)
{
    // The level rule has an exact edge: quest 10 needs 30, and 20 + 10 reaches it while 19 + 10 =
    // 29 does not. In the fourth row only 11 is completed, yet 16 goes too, because completion
    // counts for the whole group.
    const struct
    {
        int Level;
        int Faction;
        std::vector<std::int32_t> Completed;
        std::vector<std::int32_t> Running;
        const char* Offered;
    } cases[] = {
        {20, 0, {}, {}, "11 16 14 10"}, // level 30 is within ten levels of 20
        {19, 0, {}, {}, "11 16 14"},    // ... not of 19
        {19, 3, {}, {}, "11 16 14 12"}, // the faction's own quest
        {19, 0, {11}, {}, "14 13"},     // group 11 done: both its quests gone, 13 open
        {19, 0, {11}, {14}, "13"},      // a running quest is not offered again
    };
    for (const auto& c : cases)
    {
        Leader(c.Level, c.Faction, c.Completed, c.Running);
        // Equal levels keep no fixed order: compare the sorted runs of each level.
        const std::string offered = Sequence("Game.GetCanReceiveTasks()");
        std::vector<std::string> got = Words(offered);
        std::vector<std::string> want = Words(c.Offered);
        // The sizes must match before the contents are compared; the message shows both lists when
        // they don't.
        ASSERT_EQ(got.size(), want.size()) << offered << " / " << c.Offered;
        std::vector<int> levels;
        for (const auto& id : got)
        {
            // Reads each offered quest's level back through the script, so "11 16 14 10" becomes 1
            // 1 2 30.
            levels.push_back(std::stoi(Value("Game.GetTaskRequireLevel(" + id + ")")));
        }
        // Order and content are checked apart: the levels must not fall, then both id lists are
        // sorted and compared. That way 16 before 11 passes as well, since both need level 1.
        EXPECT_TRUE(std::is_sorted(levels.begin(), levels.end())) << offered;
        std::sort(got.begin(), got.end());
        std::sort(want.begin(), want.end());
        EXPECT_EQ(got, want) << c.Offered;
    }
    // An unknown task gives an empty name, not nil.
    EXPECT_EQ(Value("Game.GetTaskName(99)"), "");
    EXPECT_EQ(Value("Game.GetTaskRule(12)"), "2");
    EXPECT_EQ(Value("Game.GetTaskTemplateData(13).RequirePreviousTaskGroups[1]"), "11");
    // Relies on the last row of the table above, which left 14 as the one running quest.
    EXPECT_EQ(Value("#Game.GetDoingTasks()"), "1");
}

TEST_F(GameProgressMembersTest, ThePetOutAndItsSkills)
{
    auto& record = *SessionData::RoleData();
    // With no pet out, the skill queries answer -1 and the list query nil.
    record.CurrentPetID = -1;
    EXPECT_EQ(Value("Game.CurrentPetID"), "-1");
    EXPECT_EQ(Value("Game.GetBloodSacrificeSkill()"), "-1");
    EXPECT_EQ(Value("Game.GetCurrentPetActiveSkills()"), "nil");

    // 696 is reported as the blood skill, 686 and 687 as dedication skills and 1004 as an active
    // one. 697 turns up in two rows and must show in none of the three answers.
    const struct
    {
        std::vector<std::int32_t> Skills;
        const char* Blood;
        const char* Dedication;
        const char* Active;
    } cases[] = {
        {{697, 696, 687}, "696", "687", "nil"},
        {{697, 686, 1004}, "697", "686", "1004"},
        {{1006}, "-1", "-1", "nil"}, // passive only: nil, not an empty list
    };
    for (const auto& c : cases)
    {
        Pet(12, c.Skills);
        record.CurrentPetID = 12;
        EXPECT_EQ(Value("Game.GetBloodSacrificeSkill()"), c.Blood);
        EXPECT_EQ(Value("Game.GetDedicationSkill()"), c.Dedication);
        // Sequence turns a nil list into the text 'nil', so nil and an empty list (which would
        // give '') stay apart.
        EXPECT_EQ(Sequence("Game.GetCurrentPetActiveSkills()"), std::string(c.Active) == "nil" ? "nil" : c.Active);
    }
    // Scripts see the pet's id shifted by 1060000000, here 1060000012, whereas the record holds
    // the plain 12. The -1 for no pet, checked at the start, is not shifted.
    EXPECT_EQ(Value("Game.CurrentPetID"), std::to_string(12 + 1060000000));
    // The id is set but Pets has no entry for it, which must read like no pet at all.
    record.CurrentPetID = 13; // not held
    EXPECT_EQ(Value("Game.GetDedicationSkill()"), "-1");
}

TEST_F(GameProgressMembersTest, OwnedPetsAndPetTemplates)
{
    Pet(5, {});
    Pet(7, {1004});
    EXPECT_EQ(Value("Game.GetTotalPets()"), "2");
    EXPECT_EQ(Value("Game.GetCurrentPetList()[7].ID"), "7");
    EXPECT_EQ(Value("Game.FindPet(function(p) return p.ID == 7 end).ID"), "7");
    // 1 is true to Lua, but the count takes only a real true, so nothing is counted.
    EXPECT_EQ(Value("Game.CountAllPets(function(p) return 1 end)"), "0"); // only true accepts
    EXPECT_EQ(Value("#Game.FindAllPets(function(p) return true end)"), "2");
    // A missing predicate is an error, not a request to count everything.
    EXPECT_NE(Value("Game.CountAllPets(nil)").find("error"), std::string::npos);
    EXPECT_EQ(Value("Game.GetPetInfo(9)"), "nil");
    // Asked for the second generation, the list still starts from the first. An unknown pet gives
    // nil instead of an empty list.
    EXPECT_EQ(Sequence("Game.GetAllPetGenerations(3002)"), "3001 3002");
    EXPECT_EQ(Value("Game.GetAllPetGenerations(1)"), "nil");
    EXPECT_EQ(Value("Game.GetPetFoodType(3001)"), "RiceAndWorm");
    // Food types can reach a script as a name or as digits: 3001 gives a name, 3101 gives "101".
    EXPECT_EQ(Value("Game.GetPetFoodType(3101)"), "101");
    EXPECT_EQ(Value("Game.GetPetRace(3101)"), "Strength");
    EXPECT_EQ(Value("Game.GetPetRace(1)"), "");
    EXPECT_EQ(Value("Game.GetPetModelName(3001)"), "Fox_1");
    // For an unknown pet, text members give '' and number members -1.
    EXPECT_EQ(Value("Game.GetPetRequireLevel(1)"), "-1");
}

TEST_F(GameProgressMembersTest, AttributesByNameOrDigits)
{
    EXPECT_EQ(Value("Game.GetMagiAttributeID('magic_replenish_hp')"), "63");
    // Names match by exact case.
    EXPECT_EQ(Value("Game.GetMagiAttributeID('Magic_Replenish_HP')"), "-1");
    EXPECT_EQ(Value("Game.GetMagiAttributeID('63')"), "63");
    EXPECT_EQ(Value("Game.GetMagiAttributeID('')"), "-1");
    // The whole text must be digits: '6x' is refused, not read as 6. An empty text is refused too.
    EXPECT_EQ(Value("Game.GetMagiAttributeID('6x')"), "-1");
    EXPECT_EQ(Value("Game.GetMagicAttribute('magic_replenish_hp').Description"), "Hồi sinh lực");
    // The definition can be asked for by number as well as by name; both lead to the one parsed
    // above.
    EXPECT_EQ(Value("Game.GetMagicAttribute(63).IncludeSign"), "true");
    EXPECT_EQ(Value("Game.GetMagicAttribute('magic_maxhp')"), "nil"); // no definition
    EXPECT_EQ(Value("Game.GetMagicAttribute('nothing')"), "nil");
}

TEST_F(GameProgressMembersTest, TitlesReputesIconsAndFactions)
{
    auto& record = *SessionData::RoleData();
    record.Reputes = std::map<std::int32_t, std::int32_t>{{1, 40}};
    record.Titles = std::vector<std::int32_t>{3, 4};
    EXPECT_EQ(Value("Game.GetReputePoint(1)"), "40");
    // A repute the leader's record lacks counts as 0 points, not nil.
    EXPECT_EQ(Value("Game.GetReputePoint(2)"), "0");
    EXPECT_EQ(Value("Game.GetCurrentReputes()[1]"), "40");
    EXPECT_EQ(Sequence("Game.GetCurrentTitles()"), "3 4");
    // Icon 2 is held back unless the argument is true.
    EXPECT_EQ(Sequence("Game.GetAllyIconIDs(false)").find("2"), std::string::npos);
    EXPECT_NE(Sequence("Game.GetAllyIconIDs(true)").find("2"), std::string::npos);
    // Unknown ids have no common answer: a faction or recipe name is nil, a task name is empty and
    // a required level is -1. Scripts that test for one of these depend on it staying so.
    EXPECT_EQ(Value("Game.GetFactionName(999)"), "nil");
    EXPECT_EQ(Value("Game.GetTaskName(999)"), "");
    EXPECT_EQ(Value("Game.GetAbilityRecipeName(999)"), "nil");
    EXPECT_EQ(Value("Game.GetAbilityRecipeRequireLevel(999)"), "-1");
    ASSERT_EQ(Run("Game.SendAbandonTask(11) Game.SendGetPetList() Game.SendChangeCurrentTitle(4)"), "ok");
    // A request without arguments keeps the blank after its command id.
    EXPECT_EQ(m_Sent, (std::vector<std::string>{"54 11", "58 ", "94 4"}));
}
} // namespace
