/*
 * Steps a test world in 0.1 s frames and checks when a particle system emits, when it still has
 * live particles and where its clock stands. Each test builds its systems through one helper,
 * whose default 1 s duration and 0.5 s lifetime are the basis of the expected times. The tests
 * cover running out, looping, time scaling, pausing, stopping and deactivation.
 */
#include "stage/render/ParticleSystem.h"
#include "stage/render/ParticleSystemRenderer.h"
#include "stage/scene/Scene.h"
#include "stage/time/Time.h"
#include "testsupport/stage/WorldFixture.h"

using namespace Stage;

namespace
{
class ParticleSystemTest : public Testing::WorldFixture
{
protected:
    ParticleSystem& Make(bool loop, float duration = 1.0f, float lifetime = 0.5f)
    {
        ParticleSystem& system = Scene::CreateObject("Fx").AddComponent<ParticleSystem>();
        // The system is already playing when these settings arrive, but no frame has run yet, so
        // they hold from time zero.
        system.SetLoop(loop);
        system.SetDuration(duration);
        system.SetStartLifetime(lifetime);
        return system;
    }
};

TEST_F(ParticleSystemTest, ANonLoopingSystemStopsAfterItsDurationAndLifetime)
{
    ParticleSystem& system = Make(false);
    EXPECT_NE(system.GetComponent<ParticleSystemRenderer>(), nullptr);
    EXPECT_TRUE(system.IsPlaying()); // plays on enable
    struct Case
    {
        int Frame;
        bool Emitting;
        bool Alive;
    };
    // 0.1 s steps: emission ends at 1.0 s, the last particles die at 1.5 s.
    const Case cases[] = {
        {5, true, true}, {10, false, true}, {14, false, true}, {15, false, false}, {20, false, false}};
    // Carried over from case to case, so each Frame is a total count and the table must be in
    // ascending order.
    int frame = 0;
    for (const Case& c : cases)
    {
        for (; frame < c.Frame; ++frame)
        {
            GetWorld().Step(0.1);
        }
        SCOPED_TRACE(c.Frame);
        EXPECT_EQ(system.IsEmitting(), c.Emitting);
        EXPECT_EQ(system.IsAlive(), c.Alive);
        EXPECT_EQ(system.IsPlaying(), c.Alive);
    }
    // Twenty frames make 2.0 s, but the clock stops with the last particle.
    EXPECT_NEAR(system.SystemTime(), 1.5f, 1e-4f);
}

TEST_F(ParticleSystemTest, LoopingRunsOnSpeedAndPauseHoldTheClock)
{
    ParticleSystem& looping = Make(true);
    ParticleSystem& fast = Make(false);
    fast.SetSimulationSpeed(2.0f);
    Time::SetTimeScale(0.5f);
    StepFrames(60, 0.1); // 3 s of scaled time, well past the duration and the lifetime
    EXPECT_TRUE(looping.IsAlive());
    EXPECT_TRUE(looping.IsEmitting());
    EXPECT_TRUE(looping.IsPlaying());
    EXPECT_NEAR(looping.SystemTime(), 3.0f, 1e-3f);
    EXPECT_NEAR(fast.SystemTime(), 1.5f, 1e-3f); // stopped when its last particles died
    EXPECT_FALSE(fast.IsPlaying());

    looping.Pause();
    StepFrames(5, 0.1);
    EXPECT_TRUE(looping.IsPaused());
    EXPECT_NEAR(looping.SystemTime(), 3.0f, 1e-3f);
    looping.Play();
    looping.Stop();
    EXPECT_FALSE(looping.IsEmitting());
    EXPECT_TRUE(looping.IsAlive()); // existing particles age out
    StepFrames(11, 0.1);            // 0.55 s scaled
    EXPECT_FALSE(looping.IsAlive());
}

TEST_F(ParticleSystemTest, DeactivationStopsAndClearsAndActivationPlaysAgain)
{
    ParticleSystem& system = Make(true);
    StepFrames(3, 0.1);
    system.GetSceneObject().SetActive(false);
    EXPECT_FALSE(system.IsPlaying());
    EXPECT_FALSE(system.IsAlive());
    StepFrames(3, 0.1);
    // The clock went back to zero and the three inactive frames added nothing.
    EXPECT_FLOAT_EQ(system.SystemTime(), 0.0f);
    system.GetSceneObject().SetActive(true);
    EXPECT_TRUE(system.IsPlaying());
    Step(0.1);
    EXPECT_NEAR(system.SystemTime(), 0.1f, 1e-5f);

    // The flag matters at activation, so it takes a deactivate and activate pair to see its
    // effect.
    system.SetPlayOnEnable(false);
    system.GetSceneObject().SetActive(false);
    system.GetSceneObject().SetActive(true);
    EXPECT_FALSE(system.IsPlaying());
    system.Play();
    system.Stop(true);
    EXPECT_FALSE(system.IsAlive());
}
} // namespace
