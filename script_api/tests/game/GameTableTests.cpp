// The Game table read and driven by scripts over one world: the leader's scene with skill templates, the
// sample map's grid and other objects in view.
#include "data/progression/BookManager.h"
#include "data/session/SessionData.h"
#include "data/skills/SkillManager.h"
#include "events/CombatView.h"
#include "script/LuaSystemManager.h"
#include "script/lua/LuaBinding.h"
#include "script_api/api/LuaSystemAPI_Game.h"
#include "script_api/tests/support/ScriptHostTest.h"
#include "testsupport/stage/BundleBuilder.h"
#include "world/movement/LeaderMovingManager.h"
#include "world/npcs/GNPC.h"
#include "world/npcs/INPCView.h"
#include "world/objects/ObjectManager.h"
#include "world/objects/StateType.h"
#include "world/tests/WorldTestSupport.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace
{
using Brannock::Engine::Logic::SessionData;
using Brannock::Engine::Utilities::DateTime;
using Brannock::Game::Logic::LeaderMovingManager;
using Brannock::Game::Network::Data::DBBuffData;
using Brannock::Game::Objects::StateType;
using Brannock::LuaSystem::LuaSystemManager;
using Brannock::LuaSystem::API::GameHooks;
using Brannock::LuaSystem::API::LuaSystemAPI_Game;

// The Lua expressions below write these ids as plain digits, for instance Game.GetSkillType(101),
// so a changed constant needs the same change in those strings.
constexpr int Slash = 101; // active, enemies
constexpr int Hunt = 102;  // active, monsters only
constexpr int Tame = 103;  // a pet's active skill
constexpr int Odd = 104;   // a target kind without a name
constexpr int MonsterID = 5001;

// Builds one Skill element in which only the id, type, target kind and icon vary. The cooldown
// group equals the id, so no two skills share a cooldown, and the name ends in the id, which is
// what the name rows compare. The arguments go into the XML as they are, so they must hold no
// quotes or markup characters.
std::string Skill(int id, const std::string& type, const std::string& target, const std::string& icon)
{
    return "<Skill ID=\"" + std::to_string(id) + "\" CooldownGroup=\"" + std::to_string(id) + "\" Name=\"Kỹ năng " +
           std::to_string(id) + "\" Icon=\"" + icon + "\" Type=\"" + type + "\" TargetType=\"" + target +
           "\" Style=\"MeleeSingleTarget\" CastRange=\"3\" Property=\"Plain\" ShortDescription=\"\" Description=\"\" "
           "ActionID=\"10\" PrecastActionID=\"-1\" FinishActionID=\"-1\" FactionID=\"1\" BookID=\"0\" "
           "CanDirectlyStudy=\"true\" RequireLevel=\"0\" RequireWeapon=\"false\" IsDamageSkill=\"true\" "
           "AttackRadius=\"0\" AnimationDuration=\"800\" ProgressTime=\"0\" MissileSpeed=\"0\" MissileCount=\"1\" "
           "FixedHitRate=\"0\" FixedCritRate=\"0\" ShowSkillNameWhenUse=\"false\" ChainingSourceFx=\"\" "
           "ChainingTargetFx=\"\" ChainingFx=\"\" PrecastFx=\"\" CastFx=\"\" FlyFx=\"\" ExplodeFx=\"\" BuffFx=\"\"/>\n";
}

// Fills the skill and book managers from a small configuration built in memory. It has to run
// before a script asks for a template, and the rows below depend on its exact values.
void LoadSkills()
{
    // Skills 201 to 203 serve as buff templates: a buff's ID is looked up as a skill ID, and the
    // short icons B1 to B3 make the order of the buff icons readable in one joined string.
    const std::string skills = "<Skills>" + Skill(Slash, "Active", "Enemy", "Chém") +
                               Skill(Hunt, "Active", "Monster", "Săn") + Skill(Tame, "PetActive", "Enemy", "") +
                               Skill(Odd, "Passive", "9", "") + Skill(201, "Passive", "Self", "B1") +
                               Skill(202, "Passive", "Self", "B2") + Skill(203, "Passive", "Self", "B3") + "</Skills>";
    // The only property data is level 1 of Plain with the value 7, and the only book cost is level
    // 1 of type 2. Rows that ask for another book level therefore expect nil.
    Stage::Testing::BundleBuilder builder("Config");
    builder
        .Text("SkillProperties.xml", "<SkillProperties><Skill Name=\"Plain\"><Property Symbol=\"magic_physatk\">"
                                     "<Data Level=\"1\" Value_1=\"7\" Value_2=\"0\" Value_3=\"0\"/></Property>"
                                     "</Skill></SkillProperties>")
        .Text("Skills.xml", skills)
        .Text("AutoSkills.xml", "<AutoSkills/>")
        .Text("Fxs.xml", "<Fxs/>")
        .Text("Books.xml", "<Books><Book ID=\"1\" Type=\"2\" FactionID=\"1\" RequireLevel=\"10\" Name=\"Sách\" "
                           "Icon=\"\" Description=\"\" CanDirectlyStudy=\"true\" Order=\"1\"/></Books>")
        .Text(
            "BookLevelUpCost.xml",
            "<BookLevelUpCost><Book Type=\"2\"><Data Level=\"1\" Money=\"200\" Exp=\"80\"/></Book></BookLevelUpCost>");
    const auto bundle = builder.Load();
    Brannock::Engine::Managers::SkillManager::ReadData(bundle);
    Brannock::Engine::Managers::BookManager::ReadData(bundle);
}

// Records the temporary effects asked for; shows nothing else.
class RecordingCombatView : public Brannock::Game::Network::ICombatView
{
public:
    void MakeText(TextStyle, const std::string&, const Stage::SceneObject&) override {}
    void DisplayTemporaryFx(Brannock::Game::Objects::GSprite& sprite, const std::string& resName,
                            std::int32_t lifeMs) override
    {
        // An entry joins the sprite's role id, the effect name and the life in milliseconds, as in
        // "5001 Hit -1".
        Shown.push_back(std::to_string(sprite.RoleID()) + " " + resName + " " + std::to_string(lifeMs));
    }
    void RemoveTemporaryFx(Brannock::Game::Objects::GSprite&, const std::string&) override {}
    void RemoveBuff(Brannock::Game::Objects::GSprite&, std::int32_t) override {}
    void MakeChainingLine(Stage::SceneObject&, Stage::SceneObject&, Stage::Color, const std::string&,
                          const std::string&, const std::string&, std::int32_t) override
    {
    }
    void DestroyChainingLine(const Stage::SceneObject&, const Stage::SceneObject&) override {}
    void DestroyChainingLinesWithoutTarget(const Stage::SceneObject&) override {}
    void DestroyAllChainingLines(const Stage::SceneObject&) override {}
    void LoadSkillFx(const std::string&, FxCallback) override {}
    [[nodiscard]] float ModelScale() const override { return 1.0f; }
    // False reports that no sound was played.
    bool PlaySound(const std::string&, std::int32_t) override { return false; }

    // Kept in the order of the calls, so a comparison with a whole vector checks the count and the
    // order as well.
    std::vector<std::string> Shown;
};

// An NPC's view that shows nothing.
class QuietNPCView : public Brannock::Game::Objects::INPCView
{
public:
    // Makes a scene object of its own under the given name, since an NPC needs an object to stand
    // on the map even when nothing is drawn.
    explicit QuietNPCView(const std::string& name) : m_Object(WorldTesting::NewObject(name)) {}
    Stage::Ref<Stage::SceneObject> Object() const override { return m_Object; }
    void SetReferenceObject(const std::weak_ptr<Brannock::Game::Objects::GSprite>&) override {}
    void SetName(const std::string&) override {}
    void SetTitle(const std::string&) override {}
    void SetUIHeaderOffset(Stage::Vector2) override {}
    void DisplayChat(const std::string&) override {}
    void DoIdle() override {}

private:
    // Held for the life of the view, so Object() gives the same object on each call.
    Stage::Ref<Stage::SceneObject> m_Object;
};

// Sets up the leader's scene with skills, one book and recording hooks. Run executes a chunk and
// gives "ok" or the error text; Value gives the text of an expression or the error text. What
// leaves through a hook lands in m_Sent, and what leaves through the command sender lands in
// m_Sender.
class GameTableTest : public ScriptApiTesting::ScriptHostTest
{
protected:
    void SetUp() override
    {
        // The scene's set-up is called by name, and the scripts are started further down by
        // StartScripts, once the Game table has its hooks.
        LeaderSceneTest::SetUp();
        LoadSkills();
        // Any script host still running is shut down before the table is installed again with this
        // test's hooks.
        LuaSystemManager::Shutdown();
        GameHooks hooks;
        // The hooks capture this fixture and write a short text for each call, so a test can
        // compare everything sent with one vector of strings.
        hooks.SendDoAction = [this](int id) { m_Sent.push_back("action " + std::to_string(id)); };
        hooks.SendDoLeap = [this](int x, int y)
        { m_Sent.push_back("leap " + std::to_string(x) + ":" + std::to_string(y)); };
        hooks.SendToggleRideState = [this](int slot) { m_Sent.push_back("ride " + std::to_string(slot)); };
        hooks.SendRemoveBuff = [this](int id) { m_Sent.push_back("remove buff " + std::to_string(id)); };
        // The coordinates are cut to whole numbers because std::to_string writes a float with six
        // decimals, which would make the expected text long and sensitive to rounding.
        hooks.DrawAutoFightRing = [this](int n, int outer, int inner, float x, float y, float z)
        {
            m_Sent.push_back("ring " + std::to_string(n) + " " + std::to_string(outer) + " " + std::to_string(inner) +
                             " at " + std::to_string(static_cast<int>(x)) + " " + std::to_string(static_cast<int>(y)) +
                             " " + std::to_string(static_cast<int>(z)));
        };
        // The hooks must be complete here: they are handed over before StartScripts, and the
        // scripts call the table as it was installed.
        LuaSystemAPI_Game::Install(hooks);
        StartScripts();
        SessionData::RoleData()->Level = 35;
        // Tame is known to the leader although it is a pet skill, so GetSkills has something to
        // filter out while HasSkill(103) is still true. Odd is left out: it has a template, yet
        // GetSkillData(104) gives nil.
        SessionData::RoleData()->SkillIDs = std::set<std::int32_t>{Slash, Hunt, Tame};
        auto book = std::make_shared<Brannock::Game::Network::Data::DBBookData>();
        book->RoleID = LeaderID;
        // The BookID, the map key below and the ID in Books.xml have to agree, as the record and
        // its template are both looked up by this number.
        book->BookID = 1;
        book->Level = 3;
        SessionData::RoleData()->Books =
            std::map<std::int32_t, std::shared_ptr<Brannock::Game::Network::Data::DBBookData>>{{1, book}};
    }
    // Puts a monster into the world in two parts: the session record, which carries the name, and
    // the sprite, which carries position and HP. The record is written first and is reused when
    // the id is already there. The HP of 40 is what GetCurrentHP(5001) is expected to return.
    std::shared_ptr<WorldTesting::TestSprite> Monster(float x, float y)
    {
        auto& record = SessionData::Monsters()[MonsterID];
        record.RoleID = MonsterID;
        record.Name = "Quái";
        auto sprite = WorldTesting::MakeSprite(MonsterID, "Monster");
        sprite->SetPosition({x, y});
        sprite->SetHP(40);
        return sprite;
    }
    // Makes a buff whose start lies the given number of seconds after tick zero. The icon test
    // uses only the order of these times, so small numbers such as 10, 30 and 20 will do.
    static std::shared_ptr<DBBuffData> Buff(int id, std::int64_t startSeconds)
    {
        auto buff = std::make_shared<DBBuffData>();
        buff->ID = id;
        buff->StartTime = DateTime(startSeconds * DateTime::TicksPerSecond);
        return buff;
    }

    // What the hooks were asked to send, oldest first. Tests that check several steps clear it in
    // between.
    std::vector<std::string> m_Sent;
};

TEST_F(GameTableTest, TheLeaderIsReadThroughGame)
{
    // The leader stands still on a map without a play zone and chases nobody, so the chase id is
    // -1 and there is no move destination. GetMapName without an argument names the current map,
    // and an id that is not known gives a fixed text.
    const struct
    {
        const char* Expression;
        const char* Expected;
    } cases[] = {
        {"Game.RoleData.Level", "35"},
        {"Game.RoleData.RoleID", "1001"},
        {"Game.IsRoleBusy()", "false"},
        {"Game.CanMove()", "true"},
        {"Game.IsMoving()", "false"},
        {"Game.IsRiding()", "false"},
        {"Game.EnableAutoF1", "true"}, // no play zone
        {"Game.CurrentChaseTargetID", "-1"},
        {"Game.GetCurrentMoveDestination()", "nil"},
        {"Game.IsMapReady()", "true"},
        {"Game.GetMapName()", "Thành Tương Dương"},
        {"Game.GetMapName(9)", "Bản đồ không xác định"},
    };
    for (const auto& each : cases)
    {
        EXPECT_EQ(Value(each.Expression), each.Expected) << each.Expression;
    }
    // The write raises no error and changes nothing, which the next check shows by reading true
    // again. A read-only property behaves differently: assigning to it is a script error that
    // names the property.
    EXPECT_EQ(Run("Game.EnableAutoF1 = false"), "ok");
    EXPECT_EQ(Value("Game.EnableAutoF1"), "true") << "a write without a play zone is ignored";
    EXPECT_EQ(Run("Game.CurrentMountSlot = 2"), "error: test:1: 'Game.CurrentMountSlot' is read-only");
}

TEST_F(GameTableTest, WithoutASceneTheLeaderMembersGiveTheirFixedValueOrFail)
{
    // Only the scene is taken away at first. The leader's record stays until SetRoleData(nullptr)
    // below, so the two kinds of failure are seen apart: "no map scene" here and "no leader
    // record" there.
    SessionData::SetScene(nullptr);
    EXPECT_EQ(Value("Game.IsRoleBusy()"), "true");
    EXPECT_EQ(Value("Game.CanMove()"), "false");
    EXPECT_EQ(Value("Game.IsLastActionOver()"), "false");
    EXPECT_EQ(Value("Game.IsMapReady()"), "false");
    EXPECT_EQ(Run("Game.IsMoving()"), "error: test:1: Game.IsMoving: there is no map scene");
    EXPECT_EQ(Run("Game.DoLeap()"), "error: test:1: Game.DoLeap: there is no map scene");
    // DoLeap fails before it reaches its hook, so nothing was sent.
    EXPECT_TRUE(m_Sent.empty());
    SessionData::SetRoleData(nullptr);
    EXPECT_EQ(Value("Game.RoleData"), "nil");
    EXPECT_EQ(Run("Game.HasSkill(1)"), "error: test:1: Game.HasSkill: there is no leader record");
}

TEST_F(GameTableTest, DoLeapSendsThePoint448UnitsAheadOfTheFacing)
{
    // The leader stands at (100, 200), and the leap is as long as 14 grid cells of 32 units.
    // Direction 0 adds to y, giving 200 + 448 = 648; direction 90 adds to x, giving 100 + 448 =
    // 548.
    const struct
    {
        int Direction;
        const char* Sent;
    } cases[] = {
        {0, "leap 100:648"},    // straight up
        {90, "leap 548:200"},   // along +x
        {180, "leap 100:-248"}, // down, past the map's edge: the server decides
        {45, "leap 416:516"},   // 316.78 each way, truncated
    };
    for (const auto& each : cases)
    {
        // Without this, the leap of the previous direction would still be in the vector and the
        // comparison with a single entry would fail.
        m_Sent.clear();
        m_Leader->SetDirection(each.Direction);
        EXPECT_EQ(Run("Game.DoLeap()"), "ok");
        EXPECT_EQ(m_Sent, std::vector<std::string>{each.Sent}) << each.Direction;
    }
    m_Sent.clear();
    // One chunk sends 42 actions: the meditation, action 40, then forty jumps. The fixed positions
    // 0 and 1 are checked on their own and the jumps in the loop.
    EXPECT_EQ(Run("Game.DoMeditate() Game.DoAction(40) for i = 1, 40 do Game.DoJump() end"), "ok");
    EXPECT_EQ(m_Sent[0], "action 5");
    EXPECT_EQ(m_Sent[1], "action 40");
    // A jump picks one of two actions at random, so the test asks that both turn up in forty
    // tries. If the picks are even, missing one of them has a chance of 2 in 2^40.
    bool nine = false;
    bool ten = false;
    // Starts at 2 because the first two entries are not jumps.
    for (std::size_t i = 2; i < m_Sent.size(); ++i)
    {
        // Any third action ends the test at once, so the line below may treat whatever is not 9 as
        // 10.
        ASSERT_TRUE(m_Sent[i] == "action 9" || m_Sent[i] == "action 10") << m_Sent[i];
        (m_Sent[i] == "action 9" ? nine : ten) = true;
    }
    EXPECT_TRUE(nine && ten);
    // Toggling the mount stops the leader first (the server hears the stop).
    m_Sent.clear();
    // The stop goes out through the command sender and the ride through its hook, so both logs are
    // emptied to leave exactly one entry in each.
    m_Sender->Commands.clear();
    EXPECT_EQ(Run("Game.SendToggleRideState(2)"), "ok");
    EXPECT_EQ(m_Sent, std::vector<std::string>{"ride 2"});
    EXPECT_EQ(m_Sender->Cmds(), std::vector<int>{9});
}

TEST_F(GameTableTest, ChaseTargetStopsTwentyShortOfTheRangeAndSaysWhenTheMoverRefuses)
{
    // The leader is at x = 100 on the same y, so the two ranges in the table lie just on either
    // side of the distance of 105 plus the margin of 20.
    const auto monster = Monster(205.0f, 200.0f); // 105 from the leader
    const struct
    {
        int Range;
        const char* AtOnce;
    } cases[] = {
        {126, "near"}, // within 106: arrived at the first look
        {124, ""},     // within 104: the leader walks first
    };
    for (const auto& each : cases)
    {
        // A chase of the same target that is still running would make the mover refuse the second
        // case, so it is stopped and the leader is put back to the start.
        LeaderMovingManager::StopChaseTarget();
        m_Leader->SetPosition({100.0f, 200.0f});
        EXPECT_EQ(Run("calls = {}"), "ok");
        EXPECT_EQ(Value("Game.ChaseTarget(5001, " + std::to_string(each.Range) +
                        ", function() calls[#calls + 1] = 'near' end, function() calls[#calls + 1] = 'lost' end, "
                        "false)"),
                  "true");
        // One frame gives the chase its first look at the distance. 126 - 20 = 106 covers the 105,
        // so 'near' is called at once; 124 - 20 = 104 does not, so the list is still empty.
        Stepper().Frames(1);
        EXPECT_EQ(Value("table.concat(calls, ',')"), each.AtOnce) << each.Range;
    }
    // The chase of the last case, with range 124, is still running at this point.
    EXPECT_EQ(Value("Game.CurrentChaseTargetID"), "5001");
    // The same target again is refused by the mover; the running chase goes on to its end.
    EXPECT_EQ(Value("Game.ChaseTarget(5001, 124, nil, nil, false)"), "false");
    // Enough frames for the walk to finish. The single 'near' shows that the refused second
    // request neither replaced the callbacks nor had any called twice.
    Stepper().Frames(20);
    EXPECT_EQ(Value("table.concat(calls, ',')"), "near");

    // Not a sprite, or not there: false, and no callback.
    const auto pack =
        Brannock::Game::Objects::GStaticObject::Create<WorldTesting::TestStatic>(7001, WorldTesting::NewObject("Pack"));
    // The item pack has an id in the world but is no sprite, so it is refused like the unknown id
    // 99. Its callback would raise an error, which the console check at the end would find.
    EXPECT_EQ(Value("Game.ChaseTarget(7001, 120, function() error('no') end, nil, false)"), "false");
    EXPECT_EQ(Value("Game.ChaseTarget(99, 120, nil, nil, false)"), "false");
    // A held leader is refused (the mover tells the player).
    m_Leader->AddState(StateType::Blind, 1);
    EXPECT_EQ(Value("Game.ChaseTarget(5001, 120, nil, function() error('no') end, false)"), "false");
    // A few more frames give a late callback the chance to show itself before the console is
    // checked.
    Stepper().Frames(4);
    EXPECT_EQ(LeaderMovingManager::CurrentChaseTargetID(), -1);
    // The callbacks of the refused chases raise 'no', and a failing callback is logged as an
    // error, so a count of zero means none of them ran.
    EXPECT_EQ(CountContaining(Stage::LogType::Error, "no"), 0u) << ConsoleText();
    (void)monster;
    (void)pack;
}

TEST_F(GameTableTest, MoveToExCancelsOnEveryRefusalOnce)
{
    // No path to a point off the map: the mover idles silently; the script hears a cancel.
    EXPECT_EQ(Run("calls = {}\n"
                  "Game.MoveToEx(-5000, -5000, function() calls[#calls + 1] = 'done' end,\n"
                  "    function() calls[#calls + 1] = 'cancel' end)"),
              "ok");
    // No frame has been run since the call, so the cancel comes during MoveToEx itself and not on
    // a later step.
    EXPECT_EQ(Value("table.concat(calls, ',')"), "cancel");
    // A held leader: the mover cancels itself, once.
    m_Leader->AddState(StateType::Immobile, 1);
    EXPECT_EQ(Run("calls = {} Game.MoveToEx(150, 200, nil, function() calls[#calls + 1] = 'cancel' end)"), "ok");
    // A single 'cancel' matters here: the mover already cancels for a held leader, and a second
    // cancel from the script side would show as 'cancel,cancel'.
    EXPECT_EQ(Value("table.concat(calls, ',')"), "cancel");
    // The state has to go before the next walk, which would otherwise be refused in the same way.
    m_Leader->RemoveState(StateType::Immobile, 1);
    // A walk that starts calls nothing until it ends.
    EXPECT_EQ(Run("calls = {} Game.MoveToEx(150, 200, function() calls[#calls + 1] = 'done' end,\n"
                  "    function() calls[#calls + 1] = 'cancel' end)"),
              "ok");
    // Neither callback may run while the walk is under way; 'done' follows only after the frames
    // below.
    EXPECT_EQ(Value("#calls"), "0");
    Stepper().Frames(20);
    EXPECT_EQ(Value("table.concat(calls, ',')"), "done");
    // A failing callback is logged by the host and goes no further.
    EXPECT_EQ(Run("Game.MoveToEx(-5000, -5000, nil, function() error('boom') end)"), "ok");
    // The call itself still returned "ok", so the error did not travel back into the calling
    // script. The count of one shows that the callback was tried once.
    EXPECT_EQ(
        CountContaining(Stage::LogType::Error, "[ERROR] Execute anonymous function failed\nMessage: test:1: boom"), 1u)
        << ConsoleText();
}

TEST_F(GameTableTest, AutoSetFlagDrawsTheRingAroundTheLeader)
{
    EXPECT_EQ(Value("Game.AutoSetFlag(300)"), "true");
    // The ring is drawn in scene coordinates, where the map's y is the z axis and the height is
    // fixed at 5. The position is read from the object, so the expected text follows the leader.
    const Stage::Vector3 at = m_Leader->Object3D()->GetTransform().LocalPosition();
    // The requested radius of 300 is the outer one and the inner one is 5 less, 295.
    EXPECT_EQ(m_Sent, std::vector<std::string>{"ring 64 300 295 at " + std::to_string(static_cast<int>(at.x)) + " 5 " +
                                               std::to_string(static_cast<int>(at.z))});
    // Pins the leader's place at (100, 200), so the comparison above cannot pass with a position
    // that is wrong in both texts.
    EXPECT_EQ(static_cast<int>(at.x), 100);
    EXPECT_EQ(static_cast<int>(at.z), 200);
}

TEST_F(GameTableTest, OverloadsAreChosenByCountAndKind)
{
    // A cell is 32 units wide and the division drops the rest: 100 / 32 gives 3 and 70 / 32 gives
    // 2. On the way back, two numbers give a Vector2 while a Vector2Int gives a Vector2Int.
    // CalculatePointOnLine measures from the second point away from the first, so 5 past (10, 0)
    // is (15, 0) and -5 is (5, 0).
    const struct
    {
        const char* Expression;
        const char* Expected;
    } cases[] = {
        {"Game.WorldToGridPosition(100, 70)", "Vector2Int(3, 2)"},
        {"Game.WorldToGridPosition(Math.Vector2Int(100, 70))", "Vector2Int(3, 2)"},
        {"Game.GridToWorldPosition(3, 4)", "Vector2(96, 128)"},
        {"Game.GridToWorldPosition(Math.Vector2Int(3, 4))", "Vector2Int(96, 128)"},
        {"Game.CellToDistance(14)", "448"},
        {"Game.CalculatePointOnLine(Math.Vector2(0, 0), Math.Vector2(10, 0), 5)", "Vector2(15, 0)"},
        {"Game.CalculatePointOnLine(Math.Vector2(0, 0), Math.Vector2(10, 0), -5)", "Vector2(5, 0)"},
        {"Game.GetDistance(Math.Vector2(0, 0), Math.Vector2(3, 4))", "5"},
        {"Game.WorldToGridPosition('a')",
         "error: test:1: bad arguments to 'Game.WorldToGridPosition' (no overload takes (string))"},
        {"Game.GetNearbyObjects(nil)",
         "error: test:1: bad arguments to 'Game.GetNearbyObjects' (no overload takes (nil))"},
        {"Game.GetSkills(3)", "error: test:1: bad arguments to 'Game.GetSkills' (no overload takes (number))"},
    };
    for (const auto& each : cases)
    {
        EXPECT_EQ(Value(each.Expression), each.Expected) << each.Expression;
    }
    // Equal points give a new vector equal to the first, not the first itself.
    EXPECT_EQ(Value("(function() local a = Math.Vector2(2, 3)\n"
                    "local r = Game.CalculatePointOnLine(a, Math.Vector2(2, 3), 5)\n"
                    "r.X = 9 return tostring(rawequal(a, r)) .. ' ' .. tostring(a) end)()"),
              "false Vector2(2, 3)");
}

TEST_F(GameTableTest, SkillMembersNameTheirKindsAndSkipPetSkills)
{
    // An unknown skill gives an empty text, -1 or nil, except for the cooldown, which fails.
    // GetSkills keys its result by the id as text, hence ['101'], and a predicate must return true
    // itself: 1 counts as true in Lua but selects nothing. Property levels 1 to 15 are answered
    // from the one row of level 1, while 0 and 16 give nil.
    const struct
    {
        const char* Expression;
        const char* Expected;
    } cases[] = {
        {"Game.GetSkillType(101)", "Active"},
        {"Game.GetSkillType(103)", "PetActive"},
        {"Game.GetSkillTargetType(101)", "Enemy"},
        {"Game.GetSkillTargetType(102)", "Monster"},
        {"Game.GetSkillTargetType(104)", "9"}, // no name: its digits
        {"Game.GetSkillType(999)", ""},
        {"Game.GetSkillTargetType(999)", ""},
        {"Game.GetSkillName(101)", "Kỹ năng 101"},
        {"Game.GetSkillIcon(999)", ""},
        {"Game.GetSkillRequire(999)", "-1"},
        {"Game.GetSkillLuaData(102).Name", "Kỹ năng 102"},
        {"Game.GetSkillLuaData(999)", "nil"},
        {"Game.GetSkills()['101'].SkillID", "101"},
        {"Game.GetSkills()['103']", "nil"},
        {"Game.GetSkills(function(s) return true end)['103']", "nil"},
        {"Game.GetSkills(function(s) return s.SkillID == 102 end)['101']", "nil"},
        {"Game.GetSkills(function(s) return s.SkillID == 102 end)['102'].SkillID", "102"},
        {"next(Game.GetSkills(function(s) return 1 end))", "nil"},
        {"Game.HasSkill(103)", "true"},
        {"Game.GetSkillData(104)", "nil"},
        {"Game.GetSkillProperties(101, 0)", "nil"},
        {"Game.GetSkillProperties(101, 1)[1].Values[1]", "7"},
        {"#Game.GetSkillProperties(101, 15)", "1"},
        {"Game.GetSkillProperties(101, 16)", "nil"},
        {"Game.GetSkillCooldown(101)[1] .. ',' .. Game.GetSkillCooldown(101)[2]", "0,0"},
        {"Game.GetSkillCooldown(999)", "error: test:1: Game.GetSkillCooldown: there is no skill 999"},
        {"Game.GetBookTemplateData(1).Name", "Sách"},
        {"Game.GetBookTemplateData(1).CanDirectlyStudy", "true"},
        {"Game.GetBookTemplateData(2)", "nil"},
        {"Game.GetBookLevelUpCostData(1, 1).Money", "200"},
        {"Game.GetBookLevelUpCostData(1, 2)", "nil"},
        {"Game.GetBookData(1).Level", "3"},
        {"Game.GetBooks()[1].Level", "3"},
        {"Game.GetBookData(2)", "nil"},
    };
    for (const auto& each : cases)
    {
        EXPECT_EQ(Value(each.Expression), each.Expected) << each.Expression;
    }
}

TEST_F(GameTableTest, BuffIconsComeNewestFirstForRolesAndLastListedFirstForMonsters)
{
    // The start times 10, 30 and 20 put the buffs in the order 202, 203, 201, so the icons read
    // B2, B3, B1, and a limit of 2 keeps the first two. The order differs from that of the map's
    // keys, so unsorted output would be noticed.
    SessionData::RoleData()->Buffs = std::map<std::int32_t, std::shared_ptr<DBBuffData>>{
        {201, Buff(201, 10)}, {202, Buff(202, 30)}, {203, Buff(203, 20)}};
    auto& other = SessionData::OtherRoles()[2002];
    other.RoleID = 2002;
    // Here 201 is the newer one, 5 seconds against 1, so the expected order is the reverse of the
    // one these two have on the leader.
    other.Buffs = std::map<std::int32_t, std::shared_ptr<DBBuffData>>{{201, Buff(201, 5)}, {202, Buff(202, 1)}};
    // Indexing creates the record; its buff map is left unset, which must read as no icons and not
    // as an error.
    SessionData::OtherRoles()[2003].RoleID = 2003;
    // A monster carries only a list of ids without times, so the list is read from its end: 203,
    // 999, 201. The limit of 1 in the row does not apply, and the unknown 999 keeps its place with
    // an empty icon.
    SessionData::Monsters()[MonsterID].Buffs = std::vector<std::int32_t>{201, 999, 203};
    const struct
    {
        const char* Expression;
        const char* Expected;
    } cases[] = {
        {"1001, 2", "B2,B3"},  {"1001, 5", "B2,B3,B1"}, {"1001, 0", ""},
        {"2002, 9", "B1,B2"},  {"2003, 9", ""}, // a role without a buff map
        {"5001, 1", "B3,,B1"},                  // no limit; an id without a template has no icon
        {"77, 3", ""},
    };
    for (const auto& each : cases)
    {
        // The row holds only the arguments, the target id and the limit. Joining with commas makes
        // an empty icon visible as two commas in a row.
        EXPECT_EQ(Value("table.concat(Game.GetTargetBuffIcons(" + std::string(each.Expression) + "), ',')"),
                  each.Expected)
            << each.Expression;
    }
    EXPECT_EQ(Value("#Game.GetBuffs()"), "3");
    EXPECT_EQ(Value("Game.GetBuffData(202).BuffID"), "202");
    EXPECT_EQ(Value("Game.GetBuffProperties(202)"), "nil") << "no properties text";
    // The record is changed in place and the next call sees it. In "1_4_5_6" the numbers after the
    // first are the values 4, 5 and 6, so Values[2] is 5.
    SessionData::RoleData()->Buffs->at(202)->Properties = "1_4_5_6";
    EXPECT_EQ(Value("Game.GetBuffProperties(202)[1].Values[2]"), "5");
    EXPECT_EQ(Run("Game.SendRemoveBuff(202)"), "ok");
    EXPECT_EQ(m_Sent, std::vector<std::string>{"remove buff 202"});
}

TEST_F(GameTableTest, NearbyQueriesKeepTheFirstRecordOfADuplicatedID)
{
    // A player and a monster that the server gave the same id.
    auto& role = SessionData::OtherRoles()[MonsterID];
    // The other role takes the monster's id on purpose, so that one key stands for two objects in
    // the queries below.
    role.RoleID = MonsterID;
    role.RoleName = "Người chơi";
    role.TeamID = -1;
    Monster(300.0f, 200.0f);
    // The result is a table keyed by id, which has room for one object per key. The player is met
    // first and stays; the monster with the same id is dropped with a warning.
    EXPECT_EQ(Value("Game.GetNearbyObjects()[5001].Name"), "Người chơi");
    EXPECT_EQ(Value("Game.GetNearbySprites()[5001].Name"), "Người chơi");
    // Two warnings, one for each of the two keyed queries above: the check is made anew on every
    // call.
    EXPECT_EQ(CountContaining(Stage::LogType::Warning, "a second object with id 5001 is left out"), 2u)
        << ConsoleText();
    // The predicate forms are sequences and keep both.
    EXPECT_EQ(Value("#Game.GetNearbyObjects(function(o) return o.RoleID == 5001 end)"), "2");
    EXPECT_EQ(Value("#Game.GetNearbySpritesWithPredicate(function(o) return true end, nil)"), "2");
    // The predicate is required, although the second argument may be nil, as the call above shows.
    EXPECT_EQ(Run("Game.GetNearbySpritesWithPredicate(nil, nil)"),
              "error: test:1: bad argument #1 to 'Game.GetNearbySpritesWithPredicate' (function expected, got nil)");
}

TEST_F(GameTableTest, TargetMembersReadTheRegisteredSprite)
{
    const auto monster = Monster(300.0f, 200.0f);
    monster->SetLevel(12);
    monster->SetName("Sói");
    // Id 77 has no sprite. Its HP reads as -1, its record as nil, and it counts as dead, so a
    // script that waits for its target to die also ends when the target has left the world.
    const struct
    {
        const char* Expression;
        const char* Expected;
    } cases[] = {
        {"Game.GetCurrentHP(5001)", "40"},
        {"Game.GetCurrentHP(77)", "-1"},
        {"Game.IsSelectTargetDie(5001)", "false"},
        {"Game.IsSelectTargetDie(77)", "true"},
        {"Game.ReloadTarget(5001).Level", "12"},
        {"Game.ReloadTarget(5001).Type", "Enemy"},
        {"Game.ReloadTarget(5001).Position", "Vector2(300, 200)"},
        {"Game.ReloadTarget(77)", "nil"},
    };
    for (const auto& each : cases)
    {
        EXPECT_EQ(Value(each.Expression), each.Expected) << each.Expression;
    }
    EXPECT_EQ(Run("Game.RequestUsingSkill(101) Game.RequestUsingSkillWithPos(101, 3, 4)\n"
                  "Game.RequestUsingSkillWithTarget(101, 5001) Game.ClickToObject(5001)"),
              "ok");
    // An ASSERT, because the checks below index Commands[0] to Commands[3] and must not run when
    // fewer commands were sent. The three skill requests share one command number and differ only
    // in their contents.
    ASSERT_EQ(m_Sender->Cmds(), (std::vector<int>{36, 36, 36, 27}));
    auto view = std::make_shared<RecordingCombatView>();
    // The view is put in place before the call, as the effect reaches it through this shared seam.
    Brannock::Game::Network::CombatSeams::Get().View = view;
    EXPECT_EQ(Run("Game.DisplayTemporaryFx(5001, 'Hit') Game.DisplayTemporaryFx(77, 'Hit')"), "ok");
    // The unknown id 77 is passed over without an error or an entry, and an effect asked for
    // without a life is shown with -1.
    EXPECT_EQ(view->Shown, std::vector<std::string>{"5001 Hit -1"});
    // Without a target, the request carries -1; with a position, the point travels as the only
    // entry of Paths, and with a target its id is sent.
    EXPECT_EQ(m_Sender->Commands[0].TargetID, -1);
    EXPECT_EQ(m_Sender->Commands[1].Paths, (std::vector<Stage::Vector2Int>{{3, 4}}));
    EXPECT_EQ(m_Sender->Commands[2].TargetID, 5001);
    EXPECT_EQ(m_Sender->Commands[3].TargetID, 5001);
}
TEST_F(GameTableTest, MapPlacementsGiveTheFirstOrTheNearestOfAKind)
{
    auto& placements = m_Scene->LocalMapComponents;
    // The lists are emptied first, so placements of the sample map cannot be the first or the
    // nearest.
    placements.NPCs.clear();
    placements.Monsters.clear();
    // A is listed first but B is nearer to the leader at (100, 200), about 175 units against 201.
    // The expected (10, 20) thus shows that NPCs go by the order in the list, while monsters go by
    // distance.
    placements.NPCs.push_back({7, "A", "A", 10, 20, true});
    placements.NPCs.push_back({7, "B", "B", 30, 40, true});
    // From x = 100 the first lies 400 away and the other two 50 each, on opposite sides.
    placements.Monsters.push_back({9, "Far", 500, 200, false});
    placements.Monsters.push_back({9, "Near", 150, 200, false});
    placements.Monsters.push_back({9, "Near too", 50, 200, false}); // as near: the first one wins
    const struct
    {
        const char* Expression;
        const char* Expected;
    } cases[] = {
        {"Game.GetNPCPosition(7, false)", "Vector2Int(10, 20)"},
        {"Game.GetNPCPosition(8, false)", "nil"},
        {"Game.GetNPCPosition(8, true)", "nil"},
        {"Game.GetMonsterPosition(9, false)", "Vector2Int(150, 200)"},
        {"Game.GetMonsterPosition(1, true)", "nil"},
    };
    for (const auto& each : cases)
    {
        EXPECT_EQ(Value(each.Expression), each.Expected) << each.Expression;
    }
    // With true as the second argument the placement is picked at random. Forty picks into a set
    // must give both places and nothing else; if the picks are even, missing one has a chance of 2
    // in 2^40.
    std::set<std::string> picked;
    for (int i = 0; i < 40; ++i)
    {
        picked.insert(Value("Game.GetNPCPosition(7, true)"));
    }
    EXPECT_EQ(picked, (std::set<std::string>{"Vector2Int(10, 20)", "Vector2Int(30, 40)"}));
}
TEST_F(GameTableTest, ClickNPCSelectsTheNearestOfTheKind)
{
    using Brannock::Game::Objects::GNPC;
    // The first number is the sprite's id and the second the kind that ClickNPC searches for. The
    // farther NPC is made first, so taking the first match would select the wrong one.
    auto far = Brannock::Game::Objects::GSprite::Create<GNPC>(6001, 7, std::make_shared<QuietNPCView>("Far"));
    far->SetPosition({400.0f, 200.0f}); // 300 away
    auto near = Brannock::Game::Objects::GSprite::Create<GNPC>(6002, 7, std::make_shared<QuietNPCView>("Near"));
    near->SetPosition({100.0f, 350.0f}); // 150 away
    auto other = Brannock::Game::Objects::GSprite::Create<GNPC>(6003, 8, std::make_shared<QuietNPCView>("Other"));
    // Only 10 units away and so the nearest of all, but of kind 8: it must not be selected for
    // kind 7.
    other->SetPosition({110.0f, 200.0f});
    EXPECT_EQ(Run("Game.ClickNPC(7)"), "ok");
    EXPECT_EQ(m_Scene->SelectedTarget(), near);
    EXPECT_EQ(Run("Game.ClickNPC(9)"), "ok"); // none of the kind: a notification, nothing selected anew
    // The earlier selection survives a click that finds nothing.
    EXPECT_EQ(m_Scene->SelectedTarget(), near);
}
} // namespace
