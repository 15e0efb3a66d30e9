/*
 * Drives the skill, cooldown, progress and puppet attack commands and checks the leader's session
 * data, the fighters' own logs and the view's log. A skill use can set a group cooldown in
 * RoleData, turn the caster and start its action; progress commands put up and take down the
 * effects and line of a chaining cast. Cooldowns are measured on CooldownClock, so tests pass time
 * with Stepper rather than by moving the wall clock. The logs keep growing within a test, so they
 * are cleared before a step whose calls are compared exactly.
 */
#include "data/settings/GameSetting.h"
#include "events/tests/combat/CombatSupport.h"
#include "foundation/bundles/AssetBundleUtils.h"
#include "foundation/runtime/DateTimeUtils.h"
#include "render/creatures/MonsterRenderer.h"
#include "stage/anim/ClipPlayer.h"
#include "stage/anim/ClipState.h"
#include "stage/core/World.h"
#include "stage/time/WallClock.h"
#include "world/combat/CombatManager.h"
#include "world/combat/CooldownClock.h"
#include "world/creatures/CreatureKinds.h"
#include "world/npcs/GPuppet.h"
#include "world/scene/GScene.h"
#include "world/spawn/Spawner.h"

#include <gtest/gtest.h>

namespace EventsTesting
{
namespace
{
using Brannock::Game::Logic::CombatManager;
using Brannock::Game::Logic::CooldownClock;

// Skills of the sample configuration.
constexpr int Slash = 1001;      // group 1
constexpr int FireRain = 1002;   // group 2, shows its name
constexpr int Lightning = 1003;  // group 3, a damaging chaining skill
constexpr int GuardOwner = 1004; // group 4, a pet's active skill

// Gives null both when the role has no cooldown table yet and when the table lacks the group. The
// entry stays owned by the table, so look it up again after a command that may change the table.
const Brannock::Engine::Network::Data::DBGroupSkillCooldown* Cooldown(int group)
{
    const auto& table = SessionData::RoleData()->GroupSkillCDs;
    if (!table)
    {
        return nullptr;
    }
    const auto found = table->find(group);
    return found == table->end() ? nullptr : found->second.get();
}

TEST_F(CombatTest, ASkillUseWithoutACasterOrSkillChangesNothing)
{
    auto wolf = Fighter(2001);
    // Two texts too short to be a skill use, then an absent caster, then an unknown skill with a
    // cooldown of 1500. All are dropped without a logged error, and the table stays unset rather
    // than becoming empty.
    for (const char* text : {"-1", "-1:x", "777:1001:-1:0:0:0:0:0", "2001:9999:-1:0:0:0:0:1500"})
    {
        Text(Cmd::CMD_USE_SKILL, text);
        EXPECT_TRUE(wolf->Log.empty()) << text;
        EXPECT_EQ(ErrorsNaming("CMD_USE_SKILL"), 0u) << text;
    }
    EXPECT_FALSE(SessionData::RoleData()->GroupSkillCDs.has_value());
}

TEST_F(CombatTest, TheLeadersSkillUseStartsItsGroupCooldownOnTheCooldownClock)
{
    // The last field is the cooldown in milliseconds, the first the caster and the second the
    // skill.
    Text(Cmd::CMD_USE_SKILL, "1001:1001:-1:0:0:0:0:0");
    EXPECT_EQ(Cooldown(1), nullptr) << "a cooldown of 0 sets nothing";

    // Read just before the command. The exact sum below holds because this clock does not move
    // until the stepper runs.
    const std::int64_t before = CooldownClock::NowTicks();
    Text(Cmd::CMD_USE_SKILL, "1001:1001:-1:0:0:0:0:1500");
    const auto* entry = Cooldown(1);
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry->RoleID, LeaderID);
    EXPECT_EQ(entry->GroupID, 1);
    EXPECT_EQ(entry->CooldownTicks, 1500);
    EXPECT_EQ(Brannock::Engine::Utilities::DateTimeUtils::GetTicks(entry->CooldownUntilTime), before + 1500);
    EXPECT_TRUE(CombatManager::IsSkillCooldown(Slash));

    // An hour's jump of the device's clock, back and forth, moves no cooldown.
    Stage::WallClockSource& wall = GetWorld().WallClockSource();
    // Forward by one hour, then back by two, so the wall clock ends one hour behind its start.
    wall.SetUtcUnixMicros(wall.UtcUnixMicros() + 3600LL * 1000000);
    EXPECT_TRUE(CombatManager::IsSkillCooldown(Slash)) << "the clock went forward";
    wall.SetUtcUnixMicros(wall.UtcUnixMicros() - 2 * 3600LL * 1000000);
    Stepper().For(1.0);
    EXPECT_TRUE(CombatManager::IsSkillCooldown(Slash));
    // The first value is the time already passed, not the time left: after 1.0 s of 1500 ms it is
    // about 1000, where the remainder would be 500. The tolerance of 60 leaves room for the frame
    // steps.
    EXPECT_NEAR(static_cast<double>(CombatManager::GetSkillCooldown(Slash).first), 1000.0, 60.0);
    // Brings the total to about 1600 ms, just past the 1500 of the cooldown.
    Stepper().For(0.6);
    EXPECT_FALSE(CombatManager::IsSkillCooldown(Slash)) << "the clock went back";
}

TEST_F(CombatTest, APetsSkillUseSetsTheLeadersCooldownOnlyForAPetActiveSkill)
{
    SessionData::RoleData()->CurrentPetID = 5;
    // ToPetSceneID(5) is the id 1060000005 that the texts below use as the caster.
    Fighter(SessionData::ToPetSceneID(5), "Pet");
    Text(Cmd::CMD_USE_SKILL, "1060000005:1001:-1:0:0:0:0:900");
    EXPECT_EQ(Cooldown(1), nullptr);
    // The entry is filed under the leader's id although the pet is the caster. Skill 1001 above,
    // used by the same pet, left group 1 without an entry.
    Text(Cmd::CMD_USE_SKILL, "1060000005:1004:-1:0:0:0:0:900");
    ASSERT_NE(Cooldown(4), nullptr);
    EXPECT_EQ(Cooldown(4)->RoleID, LeaderID);
    EXPECT_EQ(Cooldown(4)->CooldownTicks, 900);
    // Another object's use changes no cooldown.
    Fighter(2001);
    Text(Cmd::CMD_USE_SKILL, "2001:1002:-1:0:0:0:0:900");
    EXPECT_EQ(Cooldown(2), nullptr);
    (void)GuardOwner;
}

// One aim point and the direction expected after it, in degrees clockwise from straight up, where
// y grows upwards. From (100, 200), an aim at (110, 190) lies 10 right and 10 down, which gives
// 135.
struct Facing
{
    const char* Name;
    int AimX;
    int AimY;
    int Expected;
};

TEST_F(CombatTest, ASkillUseTurnsTheCasterTowardsItsAim)
{
    // The caster stands at (100, 200) facing 45.
    const Facing cases[] = {
        {"no aim (0, 0)", 0, 0, 45},       {"no aim (-1, -1)", -1, -1, 45},  {"its own cell", 100, 200, 45},
        {"straight up", 100, 210, 0},      {"straight right", 110, 200, 90}, {"straight left", 90, 200, 270},
        {"down and right", 110, 190, 135},
    };
    auto wolf = Fighter(2001);
    for (const Facing& each : cases)
    {
        // Position and direction are set anew for each case. Otherwise a case that expects 45
        // would see the turn of the case before it.
        wolf->SetPosition({100.0f, 200.0f});
        wolf->SetDirection(45);
        Text(Cmd::CMD_USE_SKILL,
             "2001:1001:-1:0:0:" + std::to_string(each.AimX) + ":" + std::to_string(each.AimY) + ":0");
        EXPECT_EQ(wolf->Direction(), each.Expected) << each.Name;
    }
    // The caster goes idle before it starts the skill, and the text's target of -1 is passed on as
    // it came.
    EXPECT_EQ(wolf->Log.back(), "skill 1001 at -1");
    EXPECT_EQ(wolf->Log[wolf->Log.size() - 2], "idle");

    // A target in view is the aim, whatever the point says.
    auto target = Fighter(2002);
    // The target stands straight below the caster, hence 180. The point (300, 300) lies up and to
    // the right, so following it could not give that result.
    target->SetPosition({100.0f, 150.0f});
    Text(Cmd::CMD_USE_SKILL, "2001:1001:2002:0:0:300:300:0");
    EXPECT_EQ(wolf->Direction(), 180);
    EXPECT_EQ(wolf->Log.back(), "skill 1001 at 2002");
}

TEST_F(CombatTest, ASkillThatShowsItsNameShowsItOverTheCaster)
{
    Fighter(2001);
    // Skill 1001 does not show its name, so the view gets no call at all.
    Text(Cmd::CMD_USE_SKILL, "2001:1001:-1:0:0:0:0:0");
    EXPECT_TRUE(m_CombatView->Log.empty());
    Text(Cmd::CMD_USE_SKILL, "2001:1002:-1:0:0:0:0:0");
    EXPECT_EQ(m_CombatView->Log, (std::vector<std::string>{"SkillName Hỏa Vũ on Wolf (ID: 2001)"}));
}

TEST_F(CombatTest, SkillsAndCooldownListsFollowTheServer)
{
    // Adding 1001 twice keeps one entry, and removing 4242, which was never added, changes
    // nothing.
    Text(Cmd::CMD_ADD_SKILL, "1001");
    Text(Cmd::CMD_ADD_SKILL, "1001");
    Text(Cmd::CMD_ADD_SKILL, "1003");
    Text(Cmd::CMD_REMOVE_SKILL, "1003");
    Text(Cmd::CMD_REMOVE_SKILL, "4242");
    EXPECT_EQ(*SessionData::RoleData()->SkillIDs, (std::set<std::int32_t>{1001}));

    std::vector<std::shared_ptr<Brannock::Engine::Network::Data::DBGroupSkillCooldown>> list;
    for (int group : {3, 5, 7})
    {
        auto entry = std::make_shared<Brannock::Engine::Network::Data::DBGroupSkillCooldown>();
        entry->GroupID = group;
        entry->CooldownTicks = group * 100;
        list.push_back(entry);
    }
    Record(Cmd::CMD_REFRESH__GROUP_SKILLS_LIST, list);
    EXPECT_EQ(SessionData::RoleData()->GroupSkillCDs->size(), 3u);
    // The text lists the groups to drop, not those to keep: from 3, 5 and 7 only 5 is left.
    Text(Cmd::CMD_REFRESH_SKILLS_CD, "3:7");
    ASSERT_EQ(SessionData::RoleData()->GroupSkillCDs->size(), 1u);
    EXPECT_EQ(SessionData::RoleData()->GroupSkillCDs->begin()->first, 5);
    // Group 5 is valid and comes first, yet it survives, because the whole list is parsed before
    // an entry is erased.
    Text(Cmd::CMD_REFRESH_SKILLS_CD, "5:x");
    EXPECT_EQ(SessionData::RoleData()->GroupSkillCDs->size(), 1u) << "a bad id fails before any change";
    // An empty text names no group and clears the whole table.
    Text(Cmd::CMD_REFRESH_SKILLS_CD, "");
    EXPECT_TRUE(SessionData::RoleData()->GroupSkillCDs->empty());

    Record(Cmd::CMD_REFRESH__GROUP_SKILLS_LIST, list);
    // Here the payload has no bytes at all, unlike the record sent just before it, which filled
    // the table again.
    TCPCmdHandler::ProcessCmd(static_cast<int>(Cmd::CMD_REFRESH__GROUP_SKILLS_LIST), {});
    EXPECT_TRUE(SessionData::RoleData()->GroupSkillCDs->empty()) << "an empty list payload empties the table";
}

TEST_F(CombatTest, ProgressEventsReachTheScriptsForTheLeaderOnly)
{
    Fighter(2001);
    // Kind 0 begins a progress and kind 1 ends it, each with the role's id next. The texts for
    // 2001 raise no script event, those for 1001 raise 12 and 13. Kind 2 carries no role id and
    // raises 14, and the unknown kind 7 raises nothing.
    Text(Cmd::CMD_PROGRESS, "0:2001:1500:Đang thu thập:-1:-1:-1:");
    Text(Cmd::CMD_PROGRESS, "0:1001:1500:Đang thu thập:-1:-1:-1:");
    Text(Cmd::CMD_PROGRESS, "2:300:1500");
    Text(Cmd::CMD_PROGRESS, "1:2001:-1:-1:-1:0");
    Text(Cmd::CMD_PROGRESS, "1:1001:-1:-1:-1:0");
    Text(Cmd::CMD_PROGRESS, "7");
    EXPECT_EQ(ScriptEvents(), "12:1500:Đang thu thập,14:300:1500,13:");
}

TEST_F(CombatTest, AnInteruptForAnAbsentRoleEndsBeforeTheLine)
{
    auto target = Fighter(2002);
    // The caster 2001 was never created. The target does exist, so its empty log shows that the
    // command stopped before touching it.
    Text(Cmd::CMD_PROGRESS, "1:2001:1003:2002:0:0");
    EXPECT_TRUE(m_CombatView->Log.empty());
    EXPECT_TRUE(target->Log.empty());
}

TEST_F(CombatTest, AChainingCastDrawsItsLineFromBeginToInteruptOrDeath)
{
    auto caster = Fighter(2001, "Mage");
    auto target = Fighter(2002);
    // A begin first removes the effects and the line that an earlier cast between the same two may
    // have left, then puts up new ones. Repeating it therefore does not stack them.
    Text(Cmd::CMD_PROGRESS, "0:2001:0::1003:2002:-1:");
    EXPECT_EQ(m_CombatView->Log, (std::vector<std::string>{
                                     "remove fx Fx_Charge on 2001",
                                     "remove fx Fx_Hit on 2002",
                                     "destroy line Mage (ID: 2001) > Wolf (ID: 2002)",
                                     "fx Fx_Charge 20000 on 2001",
                                     "fx Fx_Hit 20000 on 2002",
                                     "line Mage (ID: 2001) > Wolf (ID: 2002) 'zap' 'Bone_Head' '' -1",
                                 }));
    m_CombatView->Log.clear();
    // The end makes the same three removals that a begin starts with.
    Text(Cmd::CMD_PROGRESS, "1:2001:1003:2002:0:1");
    EXPECT_EQ(m_CombatView->Log, (std::vector<std::string>{
                                     "remove fx Fx_Charge on 2001",
                                     "remove fx Fx_Hit on 2002",
                                     "destroy line Mage (ID: 2001) > Wolf (ID: 2002)",
                                 }));

    // The target dies while the line is up: every line at it goes.
    m_CombatView->Log.clear();
    Text(Cmd::CMD_PROGRESS, "0:2001:0::1003:2002:-1:");
    // The calls of the second begin are dropped, so the next comparison sees only what the death
    // causes.
    m_CombatView->Log.clear();
    Text(Cmd::CMD_OBJECT_DEATH, "2002");
    EXPECT_EQ(m_CombatView->Log, (std::vector<std::string>{"destroy all lines at Wolf (ID: 2002)"}));

    // An interrupt naming a target that left the world ends the lines whose target is gone.
    m_CombatView->Log.clear();
    // With the target gone from the world there is no pair to name. Only the caster's effect is
    // removed by name, and its line is found by its lack of a target.
    target->Destroy();
    Text(Cmd::CMD_PROGRESS, "1:2001:1003:2002:-1:1");
    EXPECT_EQ(m_CombatView->Log, (std::vector<std::string>{"remove fx Fx_Charge on 2001",
                                                           "destroy lines without target from Mage (ID: 2001)"}));
}

TEST_F(CombatTest, TheLeadersDamagingChainingCastEndingOnADeadTargetLeavesNoLineOrEffects)
{
    auto target = Fighter(2002);
    m_Leader->QueueUseSkill(Slash);
    m_Leader->QueueUseSkill(FireRain);
    // Makes sure the queue holds something first; otherwise the check that it is empty after the
    // command would prove nothing.
    ASSERT_FALSE(m_Leader->AwaitingSkills().empty());
    // The target is dead but still in the world, so its effect and line are removed by name,
    // unlike for a target that has left.
    target->SetIsDeath(true);
    Text(Cmd::CMD_PROGRESS, "1:1001:1003:2002:-1:0");
    EXPECT_TRUE(m_Leader->AwaitingSkills().empty());
    // The line would otherwise keep its looping sound until something else ends it.
    EXPECT_EQ(m_CombatView->Log, (std::vector<std::string>{
                                     "remove fx Fx_Charge on 1001",
                                     "remove fx Fx_Hit on 2002",
                                     "destroy line Leader > Wolf (ID: 2002)",
                                 }));
    (void)Lightning;
}

TEST_F(CombatTest, TheSkillSendersFormatTheirTextsAndNeedAConnection)
{
    // Without a game connection nothing leaves and nothing fails.
    TCPGameEventProcessor::SendUseSkill(1001);
    TCPGameEventProcessor::SendUseSkill(1001, 2001);
    TCPGameEventProcessor::SendUseSkill(1001, 30, 40);
    TCPGameEventProcessor::SendInteruptProgress();
    TCPGameEventProcessor::SendRemoveBuff(7);
    EXPECT_EQ(ErrorsNaming("36"), 0u);
}

} // namespace
} // namespace EventsTesting

namespace EventsTesting
{
namespace
{
// A puppet of the sample's wolf model, its model loaded at once.
TEST_F(CombatTest, APuppetAttacksOnTheServersWordWhileAMapIsShown)
{
    using Brannock::Game::Renderers::MonsterRenderer;
    Brannock::Engine::Logic::GameSetting::SetUseAsyncLoad(false);
    m_Services->AddComponent<MonsterRenderer>();
    MonsterRenderer::ReadData(Brannock::Engine::Utilities::AssetBundleUtils::LoadWithCrypto("Config.native3d"));
    Brannock::Game::Objects::CreatureKinds::Install();
    // The puppet's id is 12 and 2001 is only its model's id, so the command text "2001" further
    // down names no puppet.
    auto& record = SessionData::Puppets()[12];
    record.RoleID = 12;
    record.ResID = 2001;
    record.PosX = 120;
    record.PosY = 200;
    const auto puppet = std::dynamic_pointer_cast<Brannock::Game::Objects::GPuppet>(
        Brannock::Game::Objects::Spawner::LoadPuppet(record));
    ASSERT_NE(puppet, nullptr);
    auto* view = puppet->RoleObject3D();
    // Its first attack comes with the model. The sample's wolf has no clip of that attack, so the puppet goes
    // straight back to its stand, which starts again from its beginning.
    Step(0.05);
    ASSERT_TRUE(view->IsModelReady());
    ASSERT_EQ(view->PlayingClip(), "Action_NormalStand");
    // Looks the clip state up again on each call, so it reads the current time of the stand.
    const auto stand = [&]
    { return (*view->Model()->GetComponent<Stage::ClipPlayer>())["Action_NormalStand"]->Time(); };
    // Tells an attack by the stand's restart. Four steps of 0.05 s first bring the clip to about
    // 0.2 s; after the command a time of exactly 0 means it began again, and a time above 0 means
    // the command was skipped.
    const auto attacked = [&](const std::string& text)
    {
        for (int i = 0; i < 4; ++i)
        {
            Step(0.05);
        }
        EXPECT_GT(stand(), 0.0f);
        Text(Cmd::CMD_PUPPET_ATTACK, text);
        return stand() == 0.0f;
    };
    // Kept so that the map can be put back; the last two checks need one.
    const auto map = Brannock::Game::Objects::GScene::Current();
    SessionData::SetScene(nullptr);
    EXPECT_FALSE(attacked("12")) << "without a map the command is skipped";
    SessionData::SetScene(map);
    EXPECT_FALSE(attacked("2001")) << "not a puppet";
    EXPECT_TRUE(attacked("12"));
}
} // namespace
} // namespace EventsTesting
