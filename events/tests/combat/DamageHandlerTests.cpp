/*
 * Sends combat commands to the handlers as the server would, and checks what they change and show.
 * Text sends fields joined by ':', and Record sends a data record. The results are read from the
 * session records, the sprites, the combat view's log, the hook calls in m_Calls and the script
 * events. The leader has id 1001 throughout, and other ids are set up by each test as a fighter, a
 * player or a bare record. The last part checks when a heal far from the leader is skipped.
 */
#include "data/records/DBBuffData.h"
#include "data/records/GC_MonsterData.h"
#include "data/settings/GameSetting.h"
#include "events/tests/combat/CombatSupport.h"
#include "events/tests/support/QuietRoleView.h"
#include "stage/scene/Scene.h"
#include "world/travel/AutoPathManager.h"

#include <gtest/gtest.h>

namespace EventsTesting
{
namespace
{
using Brannock::Game::Network::Data::DBBuffData;
using Brannock::Game::Network::Data::KeyValue;
using Brannock::Game::Objects::GRole;
using Brannock::Game::Objects::GSprite;

// The object id that belongs to the pet with CurrentPetID 5, that is 1060000000 + 5. Tests set the
// two together so that the handlers see this object as the leader's pet.
constexpr int PetObjectID = 1060000005;

// Another player in view, its record first.
std::shared_ptr<GRole> Player(int id)
{
    // Ten hit points make the player alive at the start, because death is derived from the
    // record's CurrentHP. Indexing creates the record when the id is new.
    auto& record = SessionData::OtherRoles()[id];
    record.RoleID = id;
    record.CurrentHP = 10;
    return GSprite::Create<GRole>(
        id, std::make_shared<Brannock::Game::Network::QuietRoleView>(WorldTesting::NewObject("Player")));
}

// One row of the damage table: the first three numbers go into the command, the last two fields
// are the expected outcome. The amount is 35 in every row.
struct Hit
{
    const char* Name;
    int Attacker;
    int Target;
    int Type;
    // The combat view's line, or empty for none; whether the target shows its wound.
    const char* Text;
    bool Wound;
};

TEST_F(CombatTest, EachHitShowsItsTextOnTheTarget)
{
    SessionData::RoleData()->CurrentPetID = 5;
    auto wolf = Fighter(2001);
    auto pet = Fighter(PetObjectID, "Pet");
    // The amount 35 is shown as -35, and the style depends on who deals or takes the hit. Types 3,
    // 4 and 5 share the Miss style with a word in place of the number, and of these only absorb
    // still shows a wound. Type 9 shows no text, yet the target is wounded.
    const Hit hits[] = {
        {"normal dealt", 1001, 2001, 0, "DamageDealt -35 on Wolf (ID: 2001)", true},
        {"normal by the pet", PetObjectID, 2001, 0, "PetDamageDealt -35 on Wolf (ID: 2001)", true},
        {"critical dealt", 1001, 2001, 1, "CritDamageDealt -35 on Wolf (ID: 2001)", true},
        {"critical by the pet", PetObjectID, 2001, 1, "PetCritDamageDealt -35 on Wolf (ID: 2001)", true},
        {"strike-through dealt", 1001, 2001, 2, "StrikeThroughDamageDealt -35 on Wolf (ID: 2001)", true},
        {"miss", 1001, 2001, 3, "Miss Trượt on Wolf (ID: 2001)", false},
        {"absorb", 1001, 2001, 4, "Miss Hấp thụ on Wolf (ID: 2001)", true},
        {"immune", 1001, 2001, 5, "Miss Miễn dịch on Wolf (ID: 2001)", false},
        {"another type", 1001, 2001, 9, "", true},
        {"normal taken", 2001, 1001, 0, "DamageTaken -35 on Leader", false},
        {"critical taken", 2001, 1001, 1, "CritDamageTaken -35 on Leader", false},
        {"strike-through taken", 2001, 1001, 2, "StrikeThroughDamageTaken -35 on Leader", false},
        {"taken by the pet", 2001, PetObjectID, 0, "DamageTaken -35 on Pet (ID: 1060000005)", true},
    };
    for (const Hit& hit : hits)
    {
        // The logs are cleared for every row, so each comparison sees one hit only.
        m_CombatView->Log.clear();
        wolf->Log.clear();
        pet->Log.clear();
        Text(Cmd::CMD_SKILL_DAMAGE,
             std::to_string(hit.Attacker) + ":" + std::to_string(hit.Target) + ":" + std::to_string(hit.Type) + ":35");
        const std::vector<std::string> expected =
            std::string(hit.Text).empty() ? std::vector<std::string>{} : std::vector<std::string>{hit.Text};
        EXPECT_EQ(m_CombatView->Log, expected) << hit.Name;
        // Only the wolf and the pet keep a log that this test reads, so the Wound value of a row
        // that targets 1001 is not compared.
        if (hit.Target != 1001)
        {
            const auto& log = hit.Target == 2001 ? wolf->Log : pet->Log;
            EXPECT_EQ(!log.empty() && log.front() == "wound", hit.Wound) << hit.Name;
        }
    }
    // With no pet called the same attacker is any other one.
    SessionData::RoleData()->CurrentPetID = -1;
    m_CombatView->Log.clear();
    // With CurrentPetID at -1 the id 1060000005 no longer matches a pet, so the style changes from
    // PetDamageDealt to DamageDealt.
    Text(Cmd::CMD_SKILL_DAMAGE, "1060000005:2001:0:35");
    EXPECT_EQ(m_CombatView->Log, (std::vector<std::string>{"DamageDealt -35 on Wolf (ID: 2001)"}));
}

// A warning is script event 51 with the attacker's id. Targets that count are the leader and its
// pet; the attacker must be a player or another pet.
TEST_F(CombatTest, ATakenHitWarnsOfPlayersAndPetsOnly)
{
    SessionData::RoleData()->CurrentPetID = 5;
    Fighter(PetObjectID, "Pet");
    Fighter(2001, "Monster");
    auto player = Player(3003);
    // A monster's id above the role range, a monster in view, a player in view, one out of view, a pet,
    // and a hit the leader deals (no warning), and a type without text.
    for (const char* text : {"1500000000:1001:0:5", "2001:1001:0:5", "3003:1001:0:5", "3004:1001:0:5",
                             "1060000077:1060000005:0:5", "1060000005:1001:0:5", "1001:2001:0:5", "3004:1001:9:5"})
    {
        Text(Cmd::CMD_SKILL_DAMAGE, text);
    }
    // The sprite 2001 is in view and no role or pet, and neither is the leader's pet here: no warning.
    EXPECT_EQ(ScriptEvents(), "51:3003,51:3004,51:1060000077,51:3004");
}

TEST_F(CombatTest, HealsShowTheirTextsAndEffects)
{
    Fighter(2001);
    // The fields are target, health, mana and a flag. Health 0 gives neither text nor effect, and
    // mana 50 with the flag 0 gives the effect without its text.
    Text(Cmd::CMD_SKILL_HEAL, "2001:0:50:0");
    EXPECT_EQ(m_CombatView->Log, (std::vector<std::string>{"fx Effect_MP -1 on 2001"}));
    m_CombatView->Log.clear();
    // With the flag 1 the mana text appears too. Health comes before mana, and each text comes
    // before its effect.
    Text(Cmd::CMD_SKILL_HEAL, "2001:20:50:1");
    EXPECT_EQ(m_CombatView->Log,
              (std::vector<std::string>{"HPHeal +20 on Wolf (ID: 2001)", "fx Effect_HP -1 on 2001",
                                        "MPHeal +50 on Wolf (ID: 2001)", "fx Effect_MP -1 on 2001"}));
}

TEST_F(CombatTest, TheLeadersVitalsAndAnotherPlayersFollowTheServer)
{
    // The order is health, its maximum, mana, its maximum, rage, its maximum and strike. All seven
    // values differ, so two fields swapped by the handler would show up below.
    Text(Cmd::CMD_SYNC_DATA, "80:120:30:60:5:100:2");
    const auto& role = SessionData::RoleData();
    EXPECT_EQ(role->CurrentHP, 80);
    EXPECT_EQ(role->MaxHP, 120);
    EXPECT_EQ(role->CurrentMP, 30);
    EXPECT_EQ(role->MaxMP, 60);
    EXPECT_EQ(role->CurrentRage, 5);
    EXPECT_EQ(role->MaxRage, 100);
    EXPECT_EQ(role->CurrentStrike, 2);
    EXPECT_EQ(m_View->Log.back(), "UpdateHP 80/120");

    auto player = Player(3003);
    auto& other = SessionData::OtherRoles()[3003];
    // Four fields instead of six: the command has to be dropped as a whole, so even the health it
    // does carry is not stored.
    Text(Cmd::CMD_OTHER_SYNC_DATA, "3003:40:50:70");
    EXPECT_EQ(other.CurrentHP, 10) << "a short payload changes nothing";
    Text(Cmd::CMD_OTHER_SYNC_DATA, "3003:40:50:70:20:2");
    EXPECT_EQ(other.CurrentHP, 40);
    EXPECT_EQ(other.MaxHP, 50);
    EXPECT_EQ(other.CurrentMP, 70);
    EXPECT_EQ(other.CurrentRage, 20);
    EXPECT_EQ(player->CombatRelationship(), 2);
    // Zero health makes the player dead. The full payload that follows would set 40 again, but
    // only a revive may bring a dead player back.
    other.CurrentHP = 0;
    Text(Cmd::CMD_OTHER_SYNC_DATA, "3003:40:50:70:20:0");
    EXPECT_EQ(other.CurrentHP, 0) << "a dead player's vitals stay";
}

TEST_F(CombatTest, DeathIsDerivedFromHPAndAReviveRestoresItAndIdles)
{
    auto player = Player(3003);
    auto& other = SessionData::OtherRoles()[3003];
    // The command carries the id alone. The handler sets the health to 0, and IsDeath follows from
    // that with no flag of its own; the revive to 55 turns it back the same way.
    Text(Cmd::CMD_OBJECT_DEATH, "3003");
    EXPECT_EQ(other.CurrentHP, 0);
    EXPECT_TRUE(player->IsDeath());
    Text(Cmd::CMD_REVIVE, "3003:55");
    EXPECT_EQ(other.CurrentHP, 55);
    EXPECT_FALSE(player->IsDeath());
    EXPECT_EQ(player->CurrentAction, 0);
}

TEST_F(CombatTest, TheLeadersDeathDropsItsPetAndLinesAndTheCombatState)
{
    SessionData::RoleData()->CurrentPetID = 5;
    // One command has four effects: the pet's id is reset to -1, the leader counts as dead, its
    // lines are destroyed and the automatic travel is stopped through the hook.
    Text(Cmd::CMD_OBJECT_DEATH, "1001");
    EXPECT_EQ(SessionData::RoleData()->CurrentPetID, -1);
    EXPECT_TRUE(m_Leader->IsDeath());
    EXPECT_EQ(m_CombatView->Log, (std::vector<std::string>{"destroy all lines at Leader"}));
    EXPECT_EQ(m_Calls, (std::vector<std::string>{"stop auto path"}));
}

TEST_F(CombatTest, WithoutAHookTheLeadersDeathStopsThePlayZonesAutoPath)
{
    // Without the hook the handler has to fall back on the manager component made on the next
    // line.
    EventSeams::Get().StopAutoPath = nullptr;
    auto& travel = Stage::Scene::CreateObject("PlayZone").AddComponent<Brannock::Game::Logic::AutoPathManager>();
    // An empty function serves as a marker: stopping the travel clears it, so the check below sees
    // that the manager was reached.
    travel.FinishMoveByPaths = [] {};
    Text(Cmd::CMD_OBJECT_DEATH, "1001");
    EXPECT_FALSE(travel.FinishMoveByPaths);
}

std::shared_ptr<DBBuffData> Buff(int id, int duration)
{
    auto buff = std::make_shared<DBBuffData>();
    // The duration is given in the record's unit; the scripts get it times 1000, so 30 arrives as
    // 30000, while -1 stays -1.
    buff->ID = id;
    buff->Duration = duration;
    buff->Stack = 1;
    return buff;
}

// Builds the payload of an added buff: the key is the object that gets it, the value is the buff
// itself.
KeyValue<std::shared_ptr<DBBuffData>> Pair(int objectID, int buffID, int duration)
{
    KeyValue<std::shared_ptr<DBBuffData>> pair;
    pair.Key = objectID;
    pair.Value = Buff(buffID, duration);
    return pair;
}

TEST_F(CombatTest, TheLeadersBuffsAreStoredShownAndRemoved)
{
    // Buffs is an optional map, so it needs a value before the test can look into it.
    SessionData::RoleData()->Buffs.emplace();
    // A duration of 0 is not stored for the leader, and so it is neither shown nor reported to the
    // scripts.
    Record(Cmd::CMD_ADD_BUFF, Pair(1001, 5, 0));
    EXPECT_TRUE(SessionData::RoleData()->Buffs->empty());
    EXPECT_TRUE(m_Calls.empty()) << "a buff the leader does not hold is not shown";
    Record(Cmd::CMD_ADD_BUFF, Pair(1001, 7, -1));
    Record(Cmd::CMD_ADD_BUFF, Pair(1001, 9, 30));
    EXPECT_EQ(SessionData::RoleData()->Buffs->size(), 2u);
    EXPECT_EQ(m_Calls, (std::vector<std::string>{"buff 1001 7", "buff 1001 9"}));

    auto update = Buff(9, 60);
    Record(Cmd::CMD_UPDATE_BUFF, update);
    // The leader does not hold buff 11, so this update adds nothing and raises no event; only the
    // update of 9 appears in the list at the end.
    Record(Cmd::CMD_UPDATE_BUFF, Buff(11, 60));
    EXPECT_EQ(SessionData::RoleData()->Buffs->at(9)->Duration, 60);

    // A bad id, an empty field or an empty item fails before any change, with its log line.
    for (const char* bad : {"1001:5,x", "1001:", "1001:7,", "1001:,7"})
    {
        // The count is taken before each bad payload and must grow by exactly one. The map still
        // holding two buffs shows that "1001:7," did not remove 7 before its empty item failed.
        const std::size_t before = ErrorsNaming("CMD_REMOVE_BUFF");
        Text(Cmd::CMD_REMOVE_BUFF, bad);
        EXPECT_EQ(ErrorsNaming("CMD_REMOVE_BUFF"), before + 1) << bad;
        EXPECT_TRUE(m_CombatView->Log.empty()) << bad;
        EXPECT_EQ(SessionData::RoleData()->Buffs->size(), 2u) << bad;
    }
    // Buff 5 is not held and 7 is, so the map shrinks from two to one.
    Text(Cmd::CMD_REMOVE_BUFF, "1001:5,7");
    EXPECT_EQ(SessionData::RoleData()->Buffs->size(), 1u);
    // The display goes for both, held or not.
    EXPECT_EQ(m_CombatView->Log, (std::vector<std::string>{"remove buff 5 on 1001", "remove buff 7 on 1001"}));
    // Event 15 is an added buff, 16 an updated one and 17 a removed one. The removal of 5 is
    // missing here because the leader did not hold it.
    EXPECT_EQ(ScriptEvents(), "15:7/-1,15:9/30000,16:9/60000,17:7");
}

TEST_F(CombatTest, OtherObjectsBuffsGoToTheirRecords)
{
    auto& monster = SessionData::Monsters()[2001];
    monster.RoleID = 2001;
    monster.Buffs.emplace();
    Fighter(2001);
    // A monster's record is a plain list of buff ids, so the same buff added twice is stored
    // twice. Buff 6 with duration 0 is shown but not stored.
    Record(Cmd::CMD_ADD_BUFF, Pair(2001, 5, 10));
    Record(Cmd::CMD_ADD_BUFF, Pair(2001, 5, 10));
    Record(Cmd::CMD_ADD_BUFF, Pair(2001, 6, 0));
    EXPECT_EQ(*monster.Buffs, (std::vector<std::int32_t>{5, 5}));
    EXPECT_EQ(m_Calls, (std::vector<std::string>{"buff 2001 5", "buff 2001 5", "buff 2001 6"}));
    // One removal takes out one entry, so of the two fives one is left.
    Text(Cmd::CMD_REMOVE_BUFF, "2001:5");
    EXPECT_EQ(*monster.Buffs, (std::vector<std::int32_t>{5}));

    auto& other = SessionData::OtherRoles()[3003];
    other.RoleID = 3003;
    Fighter(3003, "Player");
    // The record of another player starts without a buff map, and the first added buff creates it.
    // Unlike the monster's list, it is keyed by buff id.
    Record(Cmd::CMD_ADD_BUFF, Pair(3003, 8, -1));
    ASSERT_TRUE(other.Buffs.has_value());
    EXPECT_TRUE(other.Buffs->contains(8));
    Text(Cmd::CMD_REMOVE_BUFF, "3003:8");
    EXPECT_FALSE(other.Buffs->contains(8));
    // No record and no sprite exist for 4444; the command must pass without a script event.
    Record(Cmd::CMD_ADD_BUFF, Pair(4444, 8, -1));
    EXPECT_EQ(ScriptEvents(), "") << "only the leader's buffs reach the scripts";
}

TEST_F(CombatTest, WithoutHooksBuffsAndTemporaryEffectsReachTheSprite)
{
    WorldTesting::InstallSkillEffects();
    // Effects are loaded within the call, so the checks can follow each command directly without
    // running frames.
    Brannock::Engine::Logic::GameSetting::SetUseAsyncLoad(false);
    // With the view and the display hook gone, the handlers have to use the sprite's own effects,
    // which the test reads from BuffFxs and TemporaryFxs.
    CombatSeams::Get().View = nullptr;
    EventSeams::Get().DisplayBuff = nullptr;
    auto& monster = SessionData::Monsters()[2001];
    monster.RoleID = 2001;
    monster.Buffs.emplace();
    auto wolf = Fighter(2001);
    wolf->DoneLoadingModel = true;

    Record(Cmd::CMD_ADD_BUFF, Pair(2001, 1004, 10)); // the sample's shield buff
    ASSERT_EQ(wolf->BuffFxs().size(), 1u);
    EXPECT_EQ(wolf->BuffFxs().at(1004).size(), 1u);
    Text(Cmd::CMD_PLAY_TEMPORARY_FX, "2001:Fx_Slash");
    EXPECT_TRUE(wolf->TemporaryFxs().contains("Fx_Slash"));
    Text(Cmd::CMD_REMOVE_BUFF, "2001:1004");
    EXPECT_TRUE(wolf->BuffFxs().empty());
}

TEST_F(CombatTest, StatesAndDragsFollowTheServer)
{
    auto wolf = Fighter(2001);
    // The first command takes the ability to use skills away, and after the last one it is back.
    // The two in between are sent without a check of their own.
    Text(Cmd::CMD_SYNS_STATE, "2001:0:5:77");
    EXPECT_FALSE(wolf->CanUseSkill());
    Text(Cmd::CMD_SYNS_STATE, "2001:2:5:77");
    Text(Cmd::CMD_SYNS_STATE, "2001:0:10:77");
    Text(Cmd::CMD_SYNS_STATE, "2001:1:5:77");
    EXPECT_TRUE(wolf->CanUseSkill());

    // With the last field 0 the sprite stands on the target point at once; no frame runs before
    // the check.
    Text(Cmd::CMD_DRAG_TARGET, "2001:300:400:0");
    EXPECT_EQ(wolf->Position(), Stage::Vector2(300.0f, 400.0f));
}

} // namespace
} // namespace EventsTesting

namespace EventsTesting
{
namespace
{
// Stands in for the game's view helpers, so a test can fix the frame rate on which the handlers
// base their choice.
class FixedFPS final : public Brannock::Game::Objects::IViewHelpers
{
public:
    explicit FixedFPS(std::int32_t fps) : m_FPS(fps) {}
    [[nodiscard]] std::int32_t FPS() const override { return m_FPS; }

private:
    std::int32_t m_FPS;
};

// One case of the distance rule: the option, the frame rate and the distance go in, and Shown says
// whether the heal leaves any trace in the view's log.
struct FarHeal
{
    const char* Name;
    bool Option;
    std::int32_t FPS;
    float Distance;
    bool OnLeader;
    bool Shown;
};

// A heal is skipped only when three things hold together: the option is on, the rate is at most 30
// and the distance is at least 400. Each of the first four rows sits on the limit or moves one
// value off it.
TEST_F(CombatTest, AHealFarFromTheLeaderIsSkippedAtALowFrameRate)
{
    // The leader stands at (100, 200).
    const FarHeal cases[] = {
        {"400 units at 30 fps", true, 30, 400.0f, false, false},
        {"399.9 units at 30 fps", true, 30, 399.9f, false, true},
        {"400 units at 31 fps", true, 31, 400.0f, false, true},
        {"400 units with the option off", false, 30, 400.0f, false, true},
        {"the leader itself", true, 10, 0.0f, true, true},
    };
    auto wolf = Fighter(2001);
    for (const FarHeal& each : cases)
    {
        Brannock::Engine::Logic::GameSetting::SetOptimizeFarAwayObjects(each.Option);
        WorldTesting::WorldSeams::Get().Views = std::make_shared<FixedFPS>(each.FPS);
        // The wolf is shifted along x only, so the distance is the row's value: 400 puts it at
        // (500, 200). In the last row the leader itself is healed, and the wolf plays no part.
        wolf->SetPosition({100.0f + each.Distance, 200.0f});
        m_CombatView->Log.clear();
        Text(Cmd::CMD_SKILL_HEAL, std::string(each.OnLeader ? "1001" : "2001") + ":10:0:0");
        EXPECT_EQ(!m_CombatView->Log.empty(), each.Shown) << each.Name;
    }
}
} // namespace
} // namespace EventsTesting
