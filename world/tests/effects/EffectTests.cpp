/*
 * Times effects, missiles and self-removing objects by attaching their component to a holder and
 * stepping frames by hand. The holder's first child is the effect proper, which starts inactive,
 * so a test can tell an effect that still waits for its delay from one that shows. A test sets the
 * component's fields, starts it with Play, Fly or Static, and then waits to just before and just
 * after the moment it expects a change. Since the components destroy their own holder, survival is
 * asked of a Stage::Ref and not of the holder's reference.
 */
#include "render/AnimationPlayer.h"
#include "stage/anim/AnimationClip.h"
#include "stage/core/Ref.h"
#include "stage/scene/Scene.h"
#include "stage/scene/SceneObject.h"
#include "stage/scene/Transform.h"
#include "world/effects/Fx.h"
#include "world/effects/Missile.h"
#include "world/effects/SpecialObject.h"
#include "world/tests/WorldTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace
{

using Brannock::Game::Components::AnimationPlayer;
using Brannock::Game::Components::Fx;
using Brannock::Game::Components::Missile;
using Brannock::Game::Components::SpecialObject;

// Frames of 0.05 s, on the sample scene (ground at height 0 outside its terrain).
class EffectTest : public WorldTesting::WorldTest
{
protected:
    static constexpr double Frame = 0.05;

    // A holder with its effect proper, hidden, as the creating code leaves it.
    Stage::SceneObject& NewHolder(const std::string& name = "Effect")
    {
        // The effect proper has to stay the first child, because ShowsEffect and AddPlayer reach
        // it with GetChild(0).
        Stage::SceneObject& holder = Stage::Scene::CreateObject(name);
        Stage::SceneObject& effect = Stage::Scene::CreateObject(name + " Proper");
        effect.GetTransform().SetParent(&holder.GetTransform(), false);
        effect.SetActive(false);
        return holder;
    }

    static bool ShowsEffect(Stage::SceneObject& holder)
    {
        // Reads the child's own flag, so this must not be called once the holder has been
        // destroyed.
        return holder.GetTransform().GetChild(0).GetSceneObject().ActiveSelf();
    }

    // Adds a player with prepared parameters (a clip stretched over `seconds`) under the effect proper.
    static AnimationPlayer& AddPlayer(Stage::SceneObject& holder, float seconds)
    {
        Stage::SceneObject& part = Stage::Scene::CreateObject("Part");
        part.GetTransform().SetParent(&holder.GetTransform().GetChild(0), false);
        auto& player = part.AddComponent<AnimationPlayer>();
        // The clip is 1 s long and is stretched to the wanted length. Without prepared parameters
        // a player does not start, and an Fx then leaves it out when it works out its lifetime.
        player.PrepareParameters(Stage::AnimationClip::Create("Glow", 1.0f), seconds, false, {});
        return player;
    }

    // Rounds to the nearest whole frame. A plain cast would lose one where the division falls just
    // short: 0.15 / 0.05 gives slightly less than 3 in floating point and would step 2 frames.
    void Wait(double seconds) { StepFrames(static_cast<int>(std::lround(seconds / Frame)), Frame); }
};

// The lifetime counts from the end of the delay: 500 ms of waiting and 2000 ms of showing end at
// 2.5 s. The waits add up to 2.4 s, still alive, and 2.7 s, gone.
TEST_F(EffectTest, AnFxShowsAfterItsDelayAndLivesItsDefaultLifeTimeWithoutPlayers)
{
    Stage::SceneObject& holder = NewHolder();
    const auto ref = Stage::Ref<Stage::SceneObject>::From(holder);
    auto& fx = holder.AddComponent<Fx>();
    fx.DelayTicks = 500;
    int destroyed = 0;
    fx.OnDestroyed = [&destroyed] { ++destroyed; };
    fx.Play();
    Wait(0.4);
    EXPECT_FALSE(ShowsEffect(holder));
    Wait(0.2);
    EXPECT_TRUE(ShowsEffect(holder));
    Wait(1.8);
    EXPECT_TRUE(Stage::IsAlive(ref));
    Wait(0.3);
    EXPECT_FALSE(Stage::IsAlive(ref));
    EXPECT_EQ(destroyed, 1);
}

TEST_F(EffectTest, AnFxLivesAsLongAsItsLastPlayerThatStarts)
{
    Stage::SceneObject& holder = NewHolder();
    const auto ref = Stage::Ref<Stage::SceneObject>::From(holder);
    AddPlayer(holder, 0.5f);
    AddPlayer(holder, 1.0f);
    // A player without parameters does not start and does not count.
    Stage::SceneObject& bare = Stage::Scene::CreateObject("Bare");
    bare.GetTransform().SetParent(&holder.GetTransform().GetChild(0), false);
    bare.AddComponent<AnimationPlayer>();
    auto& fx = holder.AddComponent<Fx>();
    // The longer lifetime given here must not win: with players that start, the Fx goes with the
    // longest of them at 1.0 s, between the checks at 0.9 s and 1.1 s.
    fx.SetMaxLifeTime(9000.0f);
    fx.Play();
    Wait(0.9);
    EXPECT_TRUE(Stage::IsAlive(ref));
    Wait(0.2);
    EXPECT_FALSE(Stage::IsAlive(ref));
}

TEST_F(EffectTest, ALoopingFxStaysUnlessSomeoneGaveItALifeTime)
{
    struct Case
    {
        const char* Name;
        // Kept apart from the value because the two cases that end at 2 s or would do so differ
        // only in whether a lifetime was given: unset, a looping Fx stays, while a given 2000 ends
        // it.
        bool SetLifeTime;
        float LifeTime;
        bool StaysAfterFiveSeconds;
    };
    const Case cases[] = {
        {"default", false, 0.0f, true},
        {"3000 given", true, 3000.0f, false},
        // The value of the default, given on purpose, is a lifetime like any other.
        {"2000 given", true, 2000.0f, false},
    };
    for (const Case& c : cases)
    {
        Stage::SceneObject& holder = NewHolder(c.Name);
        const auto ref = Stage::Ref<Stage::SceneObject>::From(holder);
        auto& fx = holder.AddComponent<Fx>();
        fx.Loop = true;
        if (c.SetLifeTime)
        {
            fx.SetMaxLifeTime(c.LifeTime);
        }
        fx.Play();
        Wait(5.0);
        EXPECT_EQ(Stage::IsAlive(ref), c.StaysAfterFiveSeconds) << c.Name;
        if (Stage::SceneObject* left = ref.Get())
        {
            // The case that stays would otherwise still be running during the cases after it.
            Stage::Destroy(*left);
        }
    }
}

TEST_F(EffectTest, AFollowingFxTakesItsBonePositionEveryFrameAndAThrowingCallbackIsLogged)
{
    Stage::SceneObject& owner = Stage::Scene::CreateObject("Owner");
    Stage::SceneObject& hand = Stage::Scene::CreateObject("Hand");
    // The bone is a sibling of the holder, so the Fx has to search from the owner they share. The
    // owner stands at the origin, which makes the hand's local position equal to its world
    // position in the checks.
    hand.GetTransform().SetParent(&owner.GetTransform(), false);
    hand.GetTransform().SetLocalPosition({1, 2, 3});
    Stage::SceneObject& holder = NewHolder();
    holder.GetTransform().SetParent(&owner.GetTransform(), false);
    auto& fx = holder.AddComponent<Fx>();
    fx.BoneName = "Hand";
    fx.Loop = true;
    fx.OnDestroyed = [] { throw std::runtime_error("owner gone"); };
    fx.Play();
    Wait(Frame);
    EXPECT_EQ(holder.GetTransform().Position(), Stage::Vector3(1, 2, 3));
    hand.GetTransform().SetLocalPosition({4, 5, 6});
    Wait(Frame);
    EXPECT_EQ(holder.GetTransform().Position(), Stage::Vector3(4, 5, 6));
    // A bone that is not there: it stays.
    fx.BoneName = "Tail";
    // Playing again makes the running Fx take up the new bone name; the holder must then keep its
    // last position.
    fx.Play();
    Wait(Frame * 2);
    EXPECT_EQ(holder.GetTransform().Position(), Stage::Vector3(4, 5, 6));
    fx.Destroy();
    Wait(Frame);
    // The exception must end up in exactly one log entry. Adding the two counts leaves open which
    // of the two log types is used.
    EXPECT_EQ(CountContaining(Stage::LogType::Exception, "owner gone") +
                  CountContaining(Stage::LogType::Error, "owner gone"),
              1u);
}

class MissileTest : public EffectTest
{
protected:
    // Builds the missile without launching it, so a test can still change fields before Fly or
    // Static. The members are overwritten on each call, so after a second call they refer to the
    // newest missile and its ends only.
    Missile& NewMissile(Stage::Vector3 from, Stage::Vector3 to, int speed)
    {
        m_Caster = &Stage::Scene::CreateObject("Caster");
        m_Caster->GetTransform().SetPosition(from);
        m_Target = &Stage::Scene::CreateObject("Target");
        m_Target->GetTransform().SetPosition(to);
        Stage::SceneObject& holder = NewHolder("Missile");
        m_Missile = Stage::Ref<Stage::SceneObject>::From(holder);
        auto& missile = holder.AddComponent<Missile>();
        missile.Caster = Stage::Ref<Stage::SceneObject>::From(*m_Caster);
        missile.Target = Stage::Ref<Stage::SceneObject>::From(*m_Target);
        missile.MoveSpeed = speed;
        missile.LocalPosition = {0, 10, 0};
        return missile;
    }
    [[nodiscard]] bool Flying() const { return Stage::IsAlive(m_Missile); }
    // Has no check of its own, so it may be called only while Flying() holds.
    [[nodiscard]] Stage::Vector3 Where() const { return m_Missile.Get()->GetTransform().Position(); }

    Stage::SceneObject* m_Caster = nullptr;
    Stage::SceneObject* m_Target = nullptr;
    Stage::Ref<Stage::SceneObject> m_Missile;
};

TEST_F(MissileTest, AMissileFliesFlatOverTheGroundAtItsSpeedAndEndsOnArrival)
{
    Missile& missile = NewMissile({0, 40, 0}, {100, 80, 0}, 100);
    missile.Fly();
    Step(Frame);
    ASSERT_TRUE(Flying());
    EXPECT_TRUE(ShowsEffect(*m_Missile.Get()));
    // With the single step above this makes 11 frames, or 0.55 s: 55 units at speed 100. One frame
    // covers 5 units, which explains the tolerance of 5.01.
    Wait(0.5);
    // 100 units a second along x (a frame either way), at the given height over the ground whatever the
    // ends' heights.
    EXPECT_NEAR(Where().x, 55.0f, 5.01f);
    EXPECT_NEAR(Where().y, 10.0f, 0.01f);
    EXPECT_NEAR(Where().z, 0.0f, 0.01f);
    // It goes once 5 units or less are left: after 95 units.
    int frames = 11;
    while (Flying() && frames < 100)
    {
        Step(Frame);
        ++frames;
    }
    EXPECT_NEAR(frames * Frame, 0.95, 0.051);
}

TEST_F(MissileTest, AMissileNearItsTargetOrLosingAnEndGoesAtOnce)
{
    // The ends are 3 and 4 apart on x and z, so 5 units in all: exactly the arrival distance,
    // which counts as arrived.
    NewMissile({0, 0, 0}, {3, 0, 4}, 100).Fly();
    Step(Frame);
    EXPECT_FALSE(Flying());

    for (const bool loseCaster : {true, false})
    {
        // With 1000 units to go, the missile has covered about 20 when an end is removed, so its
        // disappearance cannot be an arrival.
        NewMissile({0, 0, 0}, {1000, 0, 0}, 100).Fly();
        Wait(0.2);
        ASSERT_TRUE(Flying());
        Stage::Destroy(loseCaster ? *m_Caster : *m_Target);
        Step(Frame);
        EXPECT_FALSE(Flying()) << (loseCaster ? "caster" : "target");
        if (!loseCaster)
        {
            Stage::Destroy(*m_Caster);
        }
        else
        {
            Stage::Destroy(*m_Target);
        }
    }
}

TEST_F(MissileTest, AMissileThatNeverArrivesGoesAfter5000Ms)
{
    // A speed of 0 keeps it at the caster, so only the time limit can end it. The checks stand at
    // 4.9 s and 5.05 s.
    NewMissile({0, 0, 0}, {100, 0, 0}, 0).Fly();
    Wait(4.9);
    EXPECT_TRUE(Flying());
    EXPECT_NEAR(Where().x, 0.0f, 0.01f);
    Wait(0.15);
    EXPECT_FALSE(Flying());
}

TEST_F(MissileTest, AStaticMissileStandsWhereItWasPlacedForFiveSeconds)
{
    Missile& missile = NewMissile({0, 0, 0}, {50, 0, 20}, 100);
    // The five seconds run from the end of this delay, to 5.2 s in all: the missile is still there
    // at 5.15 s and gone at 5.3 s.
    missile.DelayTicks = 200;
    missile.Static();
    Wait(0.25);
    ASSERT_TRUE(Flying());
    EXPECT_EQ(Where(), Stage::Vector3(50, 10, 20));
    // The target's position was taken when the missile was placed, so moving the target now must
    // not drag it along. It stays at the target's old place plus the local offset of 10 upwards.
    m_Target->GetTransform().SetPosition({80, 0, 80});
    Wait(1.0);
    EXPECT_EQ(Where(), Stage::Vector3(50, 10, 20));
    Wait(3.9);
    EXPECT_TRUE(Flying());
    Wait(0.15);
    EXPECT_FALSE(Flying());

    // Without a target: at its point.
    Stage::SceneObject& holder = NewHolder("Point");
    const auto ref = Stage::Ref<Stage::SceneObject>::From(holder);
    auto& atPoint = holder.AddComponent<Missile>();
    atPoint.StaticPosition = {7, 0, 9};
    atPoint.LocalPosition = {0, 1, 0};
    atPoint.Static();
    Step(Frame);
    EXPECT_EQ(holder.GetTransform().Position(), Stage::Vector3(7, 1, 9));
    Wait(5.0);
    EXPECT_FALSE(Stage::IsAlive(ref));
}

TEST_F(EffectTest, ASpecialObjectRemovesItselfAfterItsLifeTime)
{
    Stage::SceneObject& holder = NewHolder();
    const auto ref = Stage::Ref<Stage::SceneObject>::From(holder);
    AnimationPlayer& player = AddPlayer(holder, 10.0f);
    auto& special = holder.AddComponent<SpecialObject>();
    // Counted in seconds, unlike the milliseconds of an Fx. It also overrides the 10 s player: the
    // object is there at 1.95 s and gone at 2.1 s.
    special.LifeTime = 2;
    special.Play();
    Step(Frame);
    EXPECT_TRUE(player.IsPlaying());
    Wait(1.9);
    EXPECT_TRUE(Stage::IsAlive(ref));
    Wait(0.15);
    EXPECT_FALSE(Stage::IsAlive(ref));
}

} // namespace
