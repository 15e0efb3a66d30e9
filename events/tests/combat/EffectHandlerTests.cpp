/*
 * Sends missile, explosion, trap, mark, sound and temporary effect commands as colon-separated
 * texts and checks what reaches the view. The tests read two records of m_CombatView: Log, the
 * calls in their order, and Made, the effect objects created so far. An entry of Made compares
 * equal to null once its object is gone while the count stays, so the two are checked apart.
 * ReadSkillWithAMissingEffect has to run before a command names skill 1099.
 */
#include "events/tests/combat/CombatSupport.h"
#include "stage/scene/Scene.h"
#include "world/effects/Fx.h"
#include "world/effects/Missile.h"

#include <gtest/gtest.h>

namespace EventsTesting
{
namespace
{
using Brannock::Game::Components::Fx;
using Brannock::Game::Components::Missile;

// A skill whose effect lists start with one the registry lacks, then "Fx_Hit" after 500 ms.
void ReadSkillWithAMissingEffect()
{
    const std::string skill =
        R"(<Skills><Skill ID="1099" CooldownGroup="9" Name="Thử" ShortDescription="" Description="" Icon="" )"
        R"(Type="Active" Style="None" ActionID="12" PrecastActionID="-1" FinishActionID="14" FactionID="1" )"
        R"(BookID="1" CanDirectlyStudy="false" RequireLevel="1" RequireWeapon="false" IsDamageSkill="true" )"
        R"(CastRange="6" AttackRadius="2" AnimationDuration="800" TargetType="Enemy" ProgressTime="0" )"
        R"(MissileSpeed="0" MissileCount="0" FixedHitRate="0" FixedCritRate="0" ShowSkillNameWhenUse="false" )"
        R"(Property="" ChainingSourceFx="" ChainingTargetFx="" ChainingFx="" PrecastFx="" CastFx="" )"
        R"(FlyFx="" ExplodeFx="0,Fx_Nowhere;500,Fx_Hit" BuffFx="" /></Skills>)";
    // The other three tables are empty roots, so 1099 is the only skill this bundle defines.
    Stage::Testing::BundleBuilder config("Config");
    config.Text("Config/Skills/SkillProperties.xml", "<Skills/>");
    config.Text("Config/Skills/AutoSkills.xml", "<Skills/>");
    config.Text("Config/Skills/Fxs.xml", "<Fxs/>");
    config.Text("Config/Skills/Skills.xml", skill);
    Brannock::Engine::Managers::SkillManager::ReadData(config.Load());
}

TEST_F(CombatTest, AMissileFliesFromTheCasterToTheTargetWithItsSound)
{
    // The second fighter takes the helper's default name, which is why the target check below
    // expects "Wolf".
    Fighter(2001, "Mage");
    Fighter(2002);
    // Skill 1003 flies "Fx_Bolt" (sound "thunder", no delay) at speed 20.
    Text(Cmd::CMD_NEW_MISSILE, "0:2001:1003:2002");
    EXPECT_EQ(m_CombatView->Log, (std::vector<std::string>{"load Fx_Bolt", "sound thunder after 0"}));
    ASSERT_EQ(m_CombatView->Made.size(), 1u);
    Stage::SceneObject* bolt = m_CombatView->Made[0].Get();
    ASSERT_NE(bolt, nullptr);
    Missile* missile = bolt->GetComponent<Missile>();
    ASSERT_NE(missile, nullptr);
    EXPECT_EQ(missile->MoveSpeed, 20);
    EXPECT_EQ(missile->Caster->Name(), "Mage (ID: 2001)");
    EXPECT_EQ(missile->Target->Name(), "Wolf (ID: 2002)");
    EXPECT_EQ(missile->RotationEachFrame, Stage::Vector3(0, 10, 0));

    // Absent ends or skills, and unknown kinds, show nothing.
    m_CombatView->Log.clear();
    // In order: absent target, absent caster, unknown skill, then kinds 2 and 3. Even a started
    // load would show up in the log.
    for (const char* text : {"0:2001:1003:9999", "0:9999:1003:2002", "0:2001:4242:2002", "2:9999:1003", "3:1:2:3"})
    {
        Text(Cmd::CMD_NEW_MISSILE, text);
    }
    EXPECT_TRUE(m_CombatView->Log.empty());
}

TEST_F(CombatTest, AMissileWhoseCasterLeftBeforeItLoadedLeavesNothingBehind)
{
    auto caster = Fighter(2001, "Mage");
    Fighter(2002);
    // Deferred holds the load back until Deliver, which opens the gap in which the caster can
    // leave.
    m_CombatView->Deferred = true;
    Text(Cmd::CMD_NEW_MISSILE, "0:2001:1003:2002");
    // The caster goes both as a world object and as a scene object, and a frame passes before the
    // load arrives.
    caster->Destroy();
    Stage::Destroy(*caster->Object3D());
    Stepper().Frame();
    m_CombatView->Deliver();
    Stepper().Frame();
    ASSERT_EQ(m_CombatView->Made.size(), 1u);
    EXPECT_TRUE(m_CombatView->Made[0] == nullptr);
    EXPECT_EQ(m_CombatView->Log, (std::vector<std::string>{"load Fx_Bolt"})) << "no sound either";
}

TEST_F(CombatTest, AGroundMissileStandsAtTheGroundPointScaled)
{
    // Kind 1 carries a point and then the skill: 120 and 240 become x and z of StaticPosition, and
    // no target is set.
    Text(Cmd::CMD_NEW_MISSILE, "1:120:240:1003");
    ASSERT_EQ(m_CombatView->Made.size(), 1u);
    Stage::SceneObject* bolt = m_CombatView->Made[0].Get();
    ASSERT_NE(bolt, nullptr);
    Missile* missile = bolt->GetComponent<Missile>();
    ASSERT_NE(missile, nullptr);
    EXPECT_EQ(missile->StaticPosition.x, 120.0f);
    EXPECT_EQ(missile->StaticPosition.z, 240.0f);
    EXPECT_EQ(missile->Target, nullptr);
}

TEST_F(CombatTest, AnExplosionOrTrapLogsItsMissingEffectsAndPlaysTheRest)
{
    ReadSkillWithAMissingEffect();
    auto wolf = Fighter(2001);
    wolf->SetPosition({150.0f, 250.0f});
    Text(Cmd::CMD_NEW_SKILL_EXPLODE, "2001:1099");
    // The explosion's message has no colon after "found" and the trap's has one, so each count of
    // 1 below belongs to one command only.
    EXPECT_EQ(CountContaining(Stage::LogType::Error, "Fx not found Fx_Nowhere"), 1u);
    ASSERT_EQ(m_CombatView->Made.size(), 1u);
    Stage::SceneObject* hit = m_CombatView->Made[0].Get();
    ASSERT_NE(hit, nullptr);
    Fx* fx = hit->GetComponent<Fx>();
    ASSERT_NE(fx, nullptr);
    EXPECT_EQ(fx->DelayTicks, 500);
    EXPECT_FALSE(fx->Loop);
    // Not following its target, it stands where the target stood.
    EXPECT_EQ(hit->GetTransform().Position().x, 150.0f);
    EXPECT_EQ(hit->GetTransform().Position().z, 250.0f);

    // The trap names its skill first and then its point, while the explosion names the target
    // first. Made still holds the explosion's effect, so the trap is entry 1.
    Text(Cmd::CMD_ACTIVATE_TRAP, "1099:120:240");
    EXPECT_EQ(CountContaining(Stage::LogType::Error, "Fx not found: Fx_Nowhere"), 1u);
    ASSERT_EQ(m_CombatView->Made.size(), 2u);
    Missile* trap = m_CombatView->Made[1]->GetComponent<Missile>();
    ASSERT_NE(trap, nullptr);
    EXPECT_EQ(trap->DelayTicks, 500);
    EXPECT_EQ(trap->StaticPosition.x, 120.0f);
    EXPECT_EQ(trap->StaticPosition.z, 240.0f);
}

TEST_F(CombatTest, AMarkDrawsLinesToTheObjectsInViewAndSoundsPlayWhole)
{
    Text(Cmd::CMD_ACTIVATE_MARK, "5001:3000:");
    EXPECT_EQ(ErrorsNaming("CMD_ACTIVATE_MARK"), 1u) << "an empty id list fails";
    // The text is not split at its colon: "bell:long" arrives as one sound name.
    Text(Cmd::CMD_PLAY_SOUND, "bell:long");
    Fighter(2001);
    Text(Cmd::CMD_PLAY_TEMPORARY_FX, "2001:Effect_Level");
    // No object 9999 exists, so only the first of the two commands leaves a log entry.
    Text(Cmd::CMD_PLAY_TEMPORARY_FX, "9999:Effect_Level");
    EXPECT_EQ(m_CombatView->Log, (std::vector<std::string>{"sound bell:long after 0", "fx Effect_Level -1 on 2001"}));
}

} // namespace
} // namespace EventsTesting
