// The view records and the shared queries, read by scripts over one world: the leader's scene with other
// objects in view.
#include "data/session/SessionData.h"
#include "script/LuaSystemManager.h"
#include "script/lua/LuaBinding.h"
#include "script_api/api/LuaSystemAPI_Data.h"
#include "script_api/records/ViewRecords.h"
#include "script_api/shared/LuaSystemSharedData.h"
#include "script_api/tests/support/ScriptHostTest.h"
#include "world/tests/WorldTestSupport.h"

#include <gtest/gtest.h>

namespace
{
using Brannock::Engine::Logic::SessionData;
using Brannock::Game::Network::Data::DBItemData;
using Brannock::Game::Network::Data::RoleData;
using Brannock::Game::Objects::GRole;
using Brannock::Game::Objects::GSprite;
using Brannock::LuaSystem::LuaSystemManager;
using Brannock::LuaSystem::LuaSystemSharedData;
using Brannock::LuaSystem::Binding::LuaFunction;
using Brannock::LuaSystem::Binding::LuaRef;
using Brannock::LuaSystem::Math::Vector2;
using Brannock::LuaSystem::Records::LuaMapSpriteData;
using WorldTesting::MakeSprite;
using WorldTesting::RecordingRoleView;

// Works on the shared queries from both sides: C++ calls them directly with predicates compiled
// from Lua text, and scripts read the records put into globals. The helpers below place objects in
// the session stores and in the scene together.
class SharedDataTest : public ScriptApiTesting::ScriptHostTest
{
protected:
    // Shuts the script host down first, then installs the view records and the Data functions, and
    // starts the scripts last, so that they run with both in place.
    void SetUp() override
    {
        LeaderSceneTest::SetUp();
        LuaSystemManager::Shutdown();
        Brannock::LuaSystem::Records::InstallViewRecords();
        Brannock::LuaSystem::API::LuaSystemAPI_Data::Install();
        StartScripts();
    }

    // A failed ASSERT leaves only this function; the calling test goes on, with the failure
    // already recorded.
    void Run(const std::string& chunk)
    {
        const auto result = Brannock::LuaSystem::Binding::RunChunk(L(), chunk.c_str(), "=test");
        ASSERT_TRUE(result.Ok()) << result.Error();
    }
    // Evaluates an expression by way of a global, since the chunk's own return value is not read.
    // tostring makes nil the text "nil" and true "true", which is what the expected values use.
    // The text is copied into the result before the guard restores the stack.
    std::string Text(const std::string& expression)
    {
        Brannock::LuaSystem::Binding::StackGuard guard(L());
        Run("__value = tostring(" + expression + ")");
        lua_getglobal(L(), "__value");
        const char* text = lua_tostring(L(), -1);
        return text == nullptr ? std::string() : text;
    }
    template <class T> void SetGlobal(const char* name, const T& value)
    {
        Brannock::LuaSystem::Binding::Push(L(), value);
        lua_setglobal(L(), name);
    }
    // Compiles a Lua function through the global __f and keeps a reference to the value itself, so
    // a later call that reuses __f does not change a function handed out earlier.
    LuaFunction Function(const std::string& source)
    {
        Run("__f = " + source);
        Brannock::LuaSystem::Binding::StackGuard guard(L());
        lua_getglobal(L(), "__f");
        return LuaFunction(LuaRef::FromStack(L(), -1));
    }

    // Another player in view, with its record and its role object.
    std::shared_ptr<GRole> OtherRole(std::int32_t id, float x, float y, std::int32_t relationship = 0)
    {
        // The record and the scene object must share the id and the place, as some queries read
        // one and some the other. relationship sorts the player in the tests: 0 is a peaceful
        // player, 2 an enemy. Health is 100 of 100 and -1 means no team.
        RoleData& record = SessionData::OtherRoles()[id];
        record.RoleID = id;
        record.RoleName = "Role " + std::to_string(id);
        record.CurrentHP = 100;
        record.MaxHP = 100;
        record.PosX = static_cast<std::int32_t>(x);
        record.PosY = static_cast<std::int32_t>(y);
        record.CombatRelationship = relationship;
        record.TeamID = -1;
        auto role = GSprite::Create<GRole>(id, std::make_shared<RecordingRoleView>("Role"));
        role->SetPosition({x, y});
        return role;
    }
    // The record carries name, place and CanAttack, while hp is set on the sprite, out of 100. A
    // test that wants other health or level changes the sprite; one that wants another MonsterType
    // changes the record.
    std::shared_ptr<WorldTesting::TestSprite> Monster(std::int32_t id, float x, float y, std::int32_t hp = 50)
    {
        auto& record = SessionData::Monsters()[id];
        record.RoleID = id;
        record.Name = "Monster " + std::to_string(id);
        record.PosX = static_cast<std::int32_t>(x);
        record.PosY = static_cast<std::int32_t>(y);
        record.CanAttack = true;
        auto sprite = MakeSprite(id, "Monster");
        sprite->SetPosition({x, y});
        sprite->SetHP(hp);
        sprite->SetMaxHP(100);
        return sprite;
    }
};

TEST_F(SharedDataTest, TheLeaderViewFollowsTheSessionsRecordAndIsNilWithoutOne)
{
    const auto& role = SessionData::RoleData();
    role->RoleName = "Lan";
    role->CurrentHP = 2000000000;
    role->MaxHP = 2100000000;
    role->CurrentMP = 5;
    // A maximum of 0 must give 0 percent, not a division by zero.
    role->MaxMP = 0;
    role->IsGM = 1;
    role->PosX = 12;
    role->PosY = 34;
    // Beyond 32 bits, to show that the value reaches the script uncut.
    role->Exp = 5000000000LL;
    const auto leader = LuaSystemSharedData::LeaderRoleData();
    ASSERT_NE(leader, nullptr);
    // While the session keeps its record, each call returns the same view object, so a script can
    // hold on to it.
    EXPECT_EQ(LuaSystemSharedData::LeaderRoleData(), leader);
    SetGlobal("leader", leader);
    // HPPercent is cut to a whole number: 2000000000 of 2100000000 is 95.2, read as 95. QuickItems
    // was not set and reads as nil.
    const struct
    {
        const char* Expression;
        const char* Expected;
    } cases[] = {
        {"leader.Name", "Lan"},
        {"leader.RoleID", "1001"},
        {"leader.IsGM", "true"},
        // 2e9 * 100 needs 64 bits.
        {"leader.HPPercent", "95"},
        {"leader.MPPercent", "0"},
        {"leader.Position.X .. ',' .. leader.Position.Y", "12,34"},
        {"leader.Exp", "5000000000"},
        {"leader.IsDeath", "false"},
        {"leader.QuickItems", "nil"},
    };
    for (const auto& c : cases)
    {
        EXPECT_EQ(Text(c.Expression), c.Expected) << c.Expression;
    }
    // QuickItems can be written, and the write goes through to the session's record.
    Run("leader.QuickItems = '1_2;3_4'");
    EXPECT_EQ(role->QuickItems, "1_2;3_4");
    // Money is read-only to scripts: assigning raises an error, which pcall turns into false.
    EXPECT_EQ(Text("pcall(function() leader.Money = 5 end)"), "false");

    // Between maps the leader counts as dead.
    SessionData::SetScene(nullptr);
    EXPECT_EQ(Text("leader.IsDeath"), "true");
    // A new session record (the next init-game) gets a new view; none (back to login, a server switch) gives nil.
    SessionData::SetRoleData(std::make_shared<RoleData>());
    // The old view is still held by leader, so the new one cannot have taken over its address and
    // the comparison is reliable.
    EXPECT_NE(LuaSystemSharedData::LeaderRoleData(), leader);
    SessionData::SetRoleData(nullptr);
    EXPECT_EQ(LuaSystemSharedData::LeaderRoleData(), nullptr);
}

TEST_F(SharedDataTest, TheSelectedTargetReadsTheCurrentTarget)
{
    // One object serves the whole test: it holds no target itself and looks up the current
    // selection on each read.
    SetGlobal("target", std::make_shared<Brannock::LuaSystem::Records::SelectedTargetData>());
    // With nothing selected, numbers read -1 and texts are empty, except MonsterBelongState, which
    // reads 0.
    const char* none[][2] = {{"target.RoleID", "-1"}, {"target.Type", "-1"},      {"target.Name", ""},
                             {"target.Avarta", ""},   {"target.HPPercent", "-1"}, {"target.Level", "-1"},
                             {"target.TeamID", "-1"}, {"target.FactionID", "-1"}, {"target.MonsterBelongState", "0"}};
    for (const auto& c : none)
    {
        EXPECT_EQ(Text(c[0]), c[1]) << c[0];
    }

    auto boss = Monster(21, 150, 200);
    SessionData::Monsters()[21].MonsterType = 5;
    boss->SetName("Boss");
    boss->SetLevel(30);
    // Zero maximum health must read as 0 percent, although a target is selected.
    boss->SetMaxHP(0);
    m_Scene->SelectTarget(boss);
    const char* selected[][2] = {{"target.RoleID", "21"},
                                 {"target.Type", "20"},
                                 {"target.Name", "Boss"},
                                 {"target.Level", "30"},
                                 {"target.HPPercent", "0"},
                                 {"target.MPPercent", "0"},
                                 {"target.Avarta", "FightNPCHeader2_25"}};
    for (const auto& c : selected)
    {
        EXPECT_EQ(Text(c[0]), c[1]) << c[0];
    }
    // The type follows the record without a new selection: MonsterType 5 read as 20, and 0 now
    // reads as 2.
    SessionData::Monsters()[21].MonsterType = 0;
    EXPECT_EQ(Text("target.Type"), "2");

    auto other = OtherRole(7, 160, 200);
    SessionData::OtherRoles()[7].GuildID = 44;
    SessionData::OtherRoles()[7].FactionID = 3;
    // 1500000000 * 100 exceeds 32 bits; the expected result is 75.
    SessionData::OtherRoles()[7].CurrentHP = 1500000000;
    SessionData::OtherRoles()[7].MaxHP = 2000000000;
    m_Scene->SelectTarget(other);
    EXPECT_EQ(Text("target.Type"), "0");
    EXPECT_EQ(Text("target.GuildID"), "44");
    EXPECT_EQ(Text("target.FactionID"), "3");
    EXPECT_EQ(Text("target.HPPercent"), "75");
}

TEST_F(SharedDataTest, AGuildNameIsCutFromItsTitle)
{
    // The name is cut out only when both the leading [..] part and the dash are there. With either
    // one missing the title comes back whole.
    const char* cases[][2] = {{"[Rồng] Thiên Hạ - Bang Chủ", "Thiên Hạ"},
                              {"Thiên Hạ - Bang Chủ", "Thiên Hạ - Bang Chủ"},
                              {"[Rồng] Thiên Hạ", "[Rồng] Thiên Hạ"},
                              {"", ""}};
    for (const auto& c : cases)
    {
        EXPECT_EQ(LuaMapSpriteData::GuildNameOf(c[0]), c[1]) << c[0];
    }
    // Live: the role's title while it is in view, empty once it has left.
    auto role = OtherRole(7, 0, 0);
    // Extra blanks around the name are trimmed, and the dash needs no blank after it.
    SessionData::OtherRoles()[7].GuildTitle = "[A]  Tên  -x";
    // Built by hand with nothing but an id, so whatever it answers has been looked up by that id
    // at the time of the call.
    LuaMapSpriteData record;
    record.RoleID = 7;
    EXPECT_EQ(record.GuildName(), "Tên");
    EXPECT_EQ(record.HP(), 100);
    // Once the role is gone the numbers turn to -1 and the name is empty, but IsDeath is false:
    // absent does not mean dead.
    role->Destroy();
    EXPECT_EQ(record.GuildName(), "");
    EXPECT_EQ(record.HP(), -1);
    EXPECT_EQ(record.AvartaID(), -1);
    EXPECT_EQ(record.TeamRank(), -1);
    EXPECT_FALSE(record.IsDeath());
}

// Keeps the order of the sprites, as order is what most callers compare.
std::vector<std::int32_t> IDs(const LuaSystemSharedData::Sprites& sprites)
{
    std::vector<std::int32_t> ids;
    for (const auto& sprite : sprites)
    {
        ids.push_back(sprite->RoleID);
    }
    return ids;
}

TEST_F(SharedDataTest, NearbySpritesComeInStoreOrderOrNearestFirstAndOnlyTrueAccepts)
{
    // Seen from (100, 200), 7 is 800 away, 21 is 400 and 22 is 20, so nearest first is the reverse
    // of store order.
    OtherRole(7, 900, 200);
    Monster(21, 500, 200);
    Monster(22, 120, 200);
    // Without a predicate: every sprite in store order, players first.
    EXPECT_EQ(IDs(LuaSystemSharedData::GetNearbySprites(std::nullopt, Vector2(100, 200))),
              (std::vector<std::int32_t>{7, 21, 22}));
    // With a predicate and no point: filtered in store order.
    EXPECT_EQ(
        IDs(LuaSystemSharedData::GetNearbySprites(Function("function(r) return r.RoleID ~= 21 end"), std::nullopt)),
        (std::vector<std::int32_t>{7, 22}));
    // With both: nearest first; a predicate that takes its first candidate only gives the nearest.
    EXPECT_EQ(
        IDs(LuaSystemSharedData::GetNearbySprites(
            Function("function(r) if taken then return false end taken = true return true end"), Vector2(100, 200))),
        (std::vector<std::int32_t>{22}));
    // Lua would take 1, 'true' and {} as true; the query accepts the boolean true alone.
    for (const char* answer : {"1", "'true'", "{}", "nil"})
    {
        EXPECT_TRUE(LuaSystemSharedData::GetNearbySprites(
                        Function(std::string("function(r) return ") + answer + " end"), Vector2(100, 200))
                        .empty())
            << answer;
    }
    // A predicate that fails on one candidate rejects that one alone.
    EXPECT_EQ(
        IDs(LuaSystemSharedData::GetNearbySprites(
            Function("function(r) if r.RoleID == 21 then error('broken') end return true end"), Vector2(100, 200))),
        (std::vector<std::int32_t>{22, 7}));
    // The failure is logged once, for candidate 21, and the search goes on to 7.
    EXPECT_EQ(CountContaining(Stage::LogType::Error, "broken"), 1u);
}

TEST_F(SharedDataTest, TheNearestItemPackOrNPCIsTheFirstInStoreOrderAtEqualDistance)
{
    // No pack in view gives null, not an empty record.
    EXPECT_EQ(LuaSystemSharedData::GetNearestItemPack(), nullptr);
    // The leader stands at (100, 200): 62 and 63 both lie 200 away, 61 farther.
    const auto pack = [](std::int32_t id, std::int32_t x, std::int32_t y)
    {
        auto& record = SessionData::ItemPacks()[id];
        record.RoleID = id;
        record.PosX = x;
        record.PosY = y;
    };
    // 61 is 400 away. It is stored first but farther off, so distance is settled before store
    // order.
    pack(61, 100, 600);
    pack(62, 300, 200);
    pack(63, 100, 400);
    const auto nearest = LuaSystemSharedData::GetNearestItemPack();
    ASSERT_NE(nearest, nullptr);
    EXPECT_EQ(nearest->RoleID, 62);
    EXPECT_EQ(*nearest->Type, "ItemPack");

    // A moving NPC as near as a fixed one comes after it.
    auto& moving = SessionData::MovingNPCs()[31];
    moving.RoleID = 31;
    moving.PosX = 100;
    moving.PosY = 300;
    auto& fixed = SessionData::NPCs()[32];
    fixed.RoleID = 32;
    fixed.PosX = 200;
    fixed.PosY = 200;
    // -1 asks for any template. Both NPCs are 100 away from the leader; the fixed 32 wins although
    // 31 has the lower id and was added first.
    const auto npc = LuaSystemSharedData::GetNearestNPC(-1);
    ASSERT_NE(npc, nullptr);
    EXPECT_EQ(npc->RoleID, 32);
}

TEST_F(SharedDataTest, EnemiesRankByHPThenDistanceAndLimitsCount)
{
    // From the leader at (100, 200) the distances are 300, 200 and 100 for the monsters and 50 for
    // player 7, with health 90, 20, 60 and 100. The two orders therefore differ in every place.
    // Player 8 is nearest of all, but peaceful.
    Monster(21, 400, 200, 90);
    Monster(22, 300, 200, 20);
    Monster(23, 200, 200, 60);
    OtherRole(7, 150, 200, 2);
    OtherRole(8, 110, 200, 0);
    // The first flag adds monsters to the enemy players. The second ranks by lowest health instead
    // of by distance. The last number is a limit.
    EXPECT_EQ(LuaSystemSharedData::GetNearByEnemyIDs(false, false, -1), (std::vector<std::int32_t>{7}));
    EXPECT_EQ(LuaSystemSharedData::GetNearByEnemyIDs(true, false, -1), (std::vector<std::int32_t>{7, 23, 22, 21}));
    EXPECT_EQ(LuaSystemSharedData::GetNearByEnemyIDs(true, true, -1), (std::vector<std::int32_t>{22, 23, 21, 7}));
    // The limit applies after ranking, so the two weakest remain. -1 means no limit, while 0 gives
    // an empty list.
    EXPECT_EQ(LuaSystemSharedData::GetNearByEnemyIDs(true, true, 2), (std::vector<std::int32_t>{22, 23}));
    EXPECT_TRUE(LuaSystemSharedData::GetNearByEnemyIDs(true, true, 0).empty());
    const auto enemies = LuaSystemSharedData::GetNearByEnemies(true, false, 2);
    ASSERT_EQ(IDs(enemies), (std::vector<std::int32_t>{7, 23}));
    EXPECT_EQ(*enemies[0]->Type, "Enemy");
    // A monster is listed next to players and reads 0 for its faction.
    EXPECT_EQ(enemies[1]->FactionID, 0);
    EXPECT_EQ(IDs(LuaSystemSharedData::GetNearByPeacePlayers(-1)), (std::vector<std::int32_t>{8}));
    EXPECT_TRUE(LuaSystemSharedData::GetNearByPeacePlayers(0).empty());
}

// An item snapshot copies the item's properties: a script's change stays in the snapshot, and the item
// record, which only the server changes, is left as it came.
TEST_F(SharedDataTest, ItemSnapshotsCopyTheirPropertiesAndQueriesMakeNewOnes)
{
    auto item = std::make_shared<DBItemData>();
    item->ID = 5;
    item->Site = 10;
    item->DurationHour = -1;
    item->Properties = std::map<std::int32_t, std::int32_t>{{101, 7}};
    auto other = std::make_shared<DBItemData>();
    other->ID = 6;
    other->Site = 0;
    other->DurationHour = -1;
    // The map is keyed by item id, and the item snapshots below are looked up by the same key.
    SessionData::RoleData()->Items = std::map<std::int32_t, std::shared_ptr<DBItemData>>{{5, item}, {6, other}};
    auto items = LuaSystemSharedData::GetItems();
    ASSERT_EQ(items.size(), 2u);
    (*items.at(5)->Properties)[101] = 99;
    // The snapshot now holds 99 and the session's item still 7: the two do not share a property
    // map.
    EXPECT_EQ(item->Properties->at(101), 7);
    EXPECT_EQ(LuaSystemSharedData::GetItemsAtSite(10).size(), 1u);
    EXPECT_TRUE(LuaSystemSharedData::GetItemsAtSite(3).empty());
    Run("seen = 0");
    const auto found = LuaSystemSharedData::FindItem(Function("function(i) seen = seen + 1 return true end"));
    ASSERT_NE(found, nullptr);
    EXPECT_EQ(found->ID, 5);
    // The search stops at the first accepted item, so the predicate ran once although there are
    // two.
    EXPECT_EQ(Text("seen"), "1");
    // Without a predicate FindItems gives nothing, whereas GetNearbySprites and GetNearbyObjects
    // give everything they would otherwise filter.
    EXPECT_EQ(LuaSystemSharedData::FindItems(std::nullopt).size(), 0u);
    EXPECT_EQ(LuaSystemSharedData::FindItems(Function("function(i) return i.Site == 0 end")).size(), 1u);
}

TEST_F(SharedDataTest, NearbyObjectsComeKindByKindAndTheMapsPlacementsInTheirOrder)
{
    OtherRole(7, 900, 200);
    Monster(21, 500, 200);
    // Left without VisibleOnMinimap, so it must be missing from the nearby objects while still
    // counting as an NPC for the nearest search.
    auto& hidden = SessionData::NPCs()[31];
    hidden.RoleID = 31;
    auto& shown = SessionData::NPCs()[32];
    shown.RoleID = 32;
    shown.VisibleOnMinimap = true;
    shown.MinimapName = "Lão Trương";
    SessionData::Portals()[41].RoleID = 41;
    SessionData::Marks()[81].RoleID = 81;
    // The relationship picks the type here: 2 makes the mark an EnemyMark.
    SessionData::Marks()[81].CombatRelationship = 2;
    std::vector<std::string> kinds;
    for (const auto& record : LuaSystemSharedData::GetNearbyObjects(std::nullopt))
    {
        kinds.push_back(std::to_string(record->RoleID) + " " + record->Type.value_or(""));
    }
    // The kinds come in a fixed order: players, NPCs, monsters, portals, marks. 32 thus stands
    // before 21.
    EXPECT_EQ(kinds, (std::vector<std::string>{"7 PeacePlayer", "32 NPC", "21 Monster", "41 Portal", "81 EnemyMark"}));
    EXPECT_EQ(*LuaSystemSharedData::GetNearbyObjects(std::nullopt)[1]->Name, "Lão Trương");
    EXPECT_EQ(LuaSystemSharedData::GetNearbyObjects(Function("function(r) return r.Type == 'Portal' end")).size(), 1u);
    // The nearest NPC of any template may be one the minimap does not show.
    const auto nearest = LuaSystemSharedData::GetNearestNPC(-1);
    ASSERT_NE(nearest, nullptr);
    // Neither NPC was given a place, so they are equally far away and the first in store order
    // wins.
    EXPECT_EQ(nearest->RoleID, 31);

    auto& lists = m_Scene->LocalMapComponents;
    // Clears whatever the scene's map brought along, so only the placements below are listed.
    lists = {};
    lists.Portals.push_back({"Cổng", 1, 2});
    lists.NPCs.push_back({1, "NPC", "Mini", 3, 4, true});
    // The one entry whose last value is false; it is left out of the result, while the NPC and
    // grow point with true are kept.
    lists.Monsters.push_back({2, "Sói", 5, 6, false});
    lists.GrowPoints.push_back({3, "Mỏ", 7, 8, true});
    lists.Zones.push_back({"Làng", 9, 10});
    std::vector<std::string> placements;
    for (const auto& record : LuaSystemSharedData::GetLocalMapObjects())
    {
        placements.push_back(*record->Type + " " + *record->Name + " " + std::to_string(record->RoleID));
    }
    // The result has its own order of kinds, not the one they were added in. An NPC goes by its
    // second name, "Mini", and placements carry 0 as RoleID because they are not live objects.
    EXPECT_EQ(placements, (std::vector<std::string>{"Zone Làng 0", "GrowPoint Mỏ 0", "NPC Mini 0", "Portal Cổng 0"}));
}

} // namespace
