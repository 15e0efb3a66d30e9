/*
 * Steps a simulated clock frame by frame and checks how often AnimationPlayer samples a clip, when
 * it calls back and what ends a playback. The evidence is the model's sample log, the ticks of the
 * callback given to Play, the completion handler and the poses of bones. The fixture supplies one
 * camera, one model with a player and one 2 s clip. Tests then steer the step cadence through the
 * leader position in SessionData, the GameSetting option and the camera's culling mask. The last
 * test uses the same clock on FPSCounter.
 */
#include "data/session/GSceneBase.h"
#include "data/session/SessionData.h"
#include "data/settings/GameSetting.h"
#include "render/AnimationPlayer.h"
#include "render/FPSCounter.h"
#include "render/tests/support/RenderFixture.h"
#include "stage/anim/AnimationClip.h"
#include "stage/render/Camera.h"
#include "stage/scene/Layers.h"
#include "stage/scene/Scene.h"
#include "stage/scene/SceneObject.h"
#include "stage/scene/Transform.h"
#include "stage/time/Time.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

namespace
{

using Brannock::Engine::Logic::GameSetting;
using Brannock::Engine::Logic::SessionData;
using Brannock::Game::Components::AnimationPlayer;

// A scene that knows only where the leader is; an empty Leader means that there is none.
class LeaderScene final : public Brannock::Game::Objects::GSceneBase
{
public:
    std::optional<Stage::Vector2> LeaderPosition() const override { return Leader; }
    const Brannock::Game::Objects::AreaSoundsData* AreaSounds() const override { return nullptr; }
    Brannock::Game::Components::Map* Map3DObject() const override { return nullptr; }

    std::optional<Stage::Vector2> Leader;
};

// Divides the half-second wait of an unseen playback evenly: 20 frames to the wait, 40 to a
// second, so the expected counts come out whole.
constexpr double FrameStep = 0.025;

class AnimationPlayerTest : public RenderTests::RenderFixture
{
protected:
    void SetUp() override
    {
        // The base set-up has to run first: it installs the layer table from which NameToLayer
        // below finds "Game Objects".
        RenderFixture::SetUp();
        Stage::SceneObject& cameraObject = Stage::Scene::CreateObject("Game Camera");
        m_Camera = &cameraObject.AddComponent<Stage::Camera>();
        // The lookup reads m_Camera at the time of the call, so a test can change the mask on that
        // camera in the middle of a playback.
        AnimationPlayer::SetCameraLookup([this] { return m_Camera; });
        m_Model = &Stage::Scene::CreateObject("Model");
        m_Model->SetLayer(Stage::Layers::NameToLayer("Game Objects"));
        m_Player = &m_Model->AddComponent<AnimationPlayer>();
        m_Clip = Stage::AnimationClip::Create("Action_Run", 2.0f);
        // The tests count the samples in the model's log, which a root keeps only when asked.
        Stage::SampleLog::Keep(*m_Model);
    }
    void TearDown() override
    {
        // The scene given to PlaceLeader is held by the session and not by this fixture, so it is
        // dropped here.
        SessionData::Reset();
        RenderFixture::TearDown();
    }

    void PlaceLeader(float x, float y)
    {
        auto scene = std::make_shared<LeaderScene>();
        scene->Leader = Stage::Vector2(x, y);
        SessionData::SetScene(scene);
    }
    // A running total over the whole test; a test with several playbacks compares it with an
    // earlier reading.
    std::int64_t Samples() const { return Stage::SampleLog::Of(*m_Model).TotalCount(); }

    Stage::Camera* m_Camera = nullptr;
    Stage::SceneObject* m_Model = nullptr;
    AnimationPlayer* m_Player = nullptr;
    Stage::AssetPtr<Stage::AnimationClip> m_Clip;
};

// Steps over one second of 40 frames: the first sample is taken inside Play, then one per step.
TEST_F(AnimationPlayerTest, StepCadenceFollowsTheLeaderDistanceAndTheCamera)
{
    struct Case
    {
        const char* Name;
        // Split into 0.6 along x and 0.8 along z, so the planar distance equals this number: 400
        // becomes 240 and 320. The model also stands at height 300; if height counted, the 399.9
        // of the first case would be about 500 and land in the slower band.
        float Distance;
        bool Option;
        bool Scene;
        bool Culled;
        const char* Layer;
        std::int64_t ExpectedSamples;
        // Calls of the Play callback. They match the samples while the model is seen, but go on
        // without them while it is culled.
        int ExpectedTicks;
    };
    // The counts are one step inside Play plus those that fit in 40 frames. A step on every 2nd
    // frame gives 1 + 20 = 21, on every 3rd 1 + 13 = 14, on every 5th 1 + 8 = 9. A culled model
    // ticks in Play, at 0.5 s and at 1.0 s, which makes 3. The last row is culled as well, yet
    // keeps the full rate because of its layer.
    const Case cases[] = {
        {"near", 399.9f, true, true, false, "Game Objects", 41, 41},
        {"400 and more", 400.0f, true, true, false, "Game Objects", 21, 21},
        {"650", 650.0f, true, true, false, "Game Objects", 14, 14},
        {"1000 and more", 1500.0f, true, true, false, "Game Objects", 9, 9},
        {"option off", 1500.0f, false, true, false, "Game Objects", 41, 41},
        {"no scene", 1500.0f, true, false, false, "Game Objects", 41, 41},
        {"culled", 0.0f, true, true, true, "Game Objects", 0, 3},
        {"preview layer is always seen", 0.0f, true, true, true, "Model Previews", 41, 41},
    };
    for (const Case& each : cases)
    {
        // Clears the leader scene of the previous case; the "no scene" row depends on it.
        SessionData::Reset();
        if (each.Scene)
        {
            PlaceLeader(10.0f, 20.0f);
        }
        GameSetting::SetOptimizeFarAwayObjects(each.Option);
        const int layer = Stage::Layers::NameToLayer(each.Layer);
        m_Model->SetLayer(layer);
        // Clears just the model's bit, so the other layers stay drawn: for layer 9 the mask is ~(1
        // << 9). With -1 all bits are set.
        m_Camera->SetCullingMask(each.Culled ? ~(1 << layer) : -1);
        // The distance is planar: the leader's map (x, y) against the model's world (x, z).
        m_Model->GetTransform().SetPosition({10.0f + each.Distance * 0.6f, 300.0f, 20.0f + each.Distance * 0.8f});
        const std::int64_t before = Samples();
        int ticks = 0;
        // The 10 s duration keeps the playback from completing within the stepped second, so
        // completion can't disturb the counts.
        m_Player->Play(m_Clip, 10.0f, false, [&ticks] { ++ticks; });
        StepFrames(40, FrameStep);
        EXPECT_EQ(Samples() - before, each.ExpectedSamples) << each.Name;
        EXPECT_EQ(ticks, each.ExpectedTicks) << each.Name;
        // The callback holds a reference to this pass's ticks, so the playback must end before the
        // variable goes out of scope.
        m_Player->Stop();
    }
}

TEST_F(AnimationPlayerTest, WhetherTheModelIsSeenIsDecidedAtEveryStep)
{
    const int layer = m_Model->Layer();
    m_Camera->SetCullingMask(~(1 << layer));
    int ticks = 0;
    m_Player->Play(m_Clip, 10.0f, true, [&ticks] { ++ticks; });
    // 10 frames are 0.25 s, half of the wait, so the one tick expected is the one made inside
    // Play.
    StepFrames(10, FrameStep);
    EXPECT_EQ(Samples(), 0) << "culled at the start: a tick without a sample";
    EXPECT_EQ(ticks, 1);

    // The camera turns to draw the layer: once the half-second wait is over (frame 20) the playback
    // samples at every frame.
    m_Camera->SetCullingMask(-1);
    // These are frames 11 to 40. Sampling from frame 20 through 40 gives 21; the bounds leave room
    // for the wait to end up to two frames later.
    StepFrames(30, FrameStep);
    EXPECT_GE(Samples(), 19);
    EXPECT_LE(Samples(), 21);

    // And leaves it again: back to half-second steps without sampling.
    m_Camera->SetCullingMask(~(1 << layer));
    // Two frames let the player take notice of the mask before the count is read. The 40 frames
    // after that span two half-second waits, and neither may add a sample.
    StepFrames(2, FrameStep);
    const std::int64_t left = Samples();
    StepFrames(40, FrameStep);
    EXPECT_EQ(Samples(), left);
}

TEST_F(AnimationPlayerTest, CompletesOnceWhenTheSummedFrameTimesReachTheDuration)
{
    int completed = 0;
    std::int64_t completedFrame = 0;
    m_Player->SetOnCompleted(
        [&]
        {
            ++completed;
            completedFrame = Stage::Time::FrameCount();
        });
    m_Player->Play(m_Clip, 1.0f, false, nullptr);
    EXPECT_TRUE(m_Player->IsPlaying());
    // Two frames more than the duration needs, so a second completion call would show up in the
    // count.
    StepFrames(12, 0.1);
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(completedFrame, 10);
    EXPECT_FALSE(m_Player->IsPlaying());
    // The 2 s clip is stretched over the duration: the last step, at 0.9 s, shows 1.8 s of it.
    EXPECT_NEAR(Stage::SampleLog::Of(*m_Model).Last().Time, 1.8f, 1e-4f);
    // One sample in Play at 0 s and nine at 0.1 to 0.9 s; the step that reaches 1.0 s completes
    // without sampling.
    EXPECT_EQ(Stage::SampleLog::Of(*m_Model).TotalCount(), 10);

    // A looping playback never completes; Stop does not call back.
    completed = 0;
    m_Player->Play(m_Clip, 1.0f, true, nullptr);
    // Three times the duration, so a loop that completed at its end would be caught.
    StepFrames(30, 0.1);
    m_Player->Stop();
    StepFrames(5, 0.1);
    EXPECT_EQ(completed, 0);
    EXPECT_FALSE(m_Player->IsPlaying());
}

TEST_F(AnimationPlayerTest, PauseDelaysCompletionAndAZeroDurationShowsTheEndPose)
{
    int completed = 0;
    m_Player->SetOnCompleted([&] { ++completed; });
    m_Player->Play(m_Clip, 2.0f, false, nullptr);
    StepFrames(10, 0.1);
    m_Player->Pause();
    // 3 s of pause is longer than the whole 2 s duration; if paused time counted, the playback
    // would end here.
    StepFrames(30, 0.1);
    m_Player->Resume();
    // 1.0 s before the pause and 0.9 s after it make 1.9 s, just short of the end. The next two
    // frames cross 2.0 s.
    StepFrames(9, 0.1);
    EXPECT_EQ(completed, 0);
    StepFrames(2, 0.1);
    EXPECT_EQ(completed, 1);

    // No division by a zero duration: the end pose, then completion.
    completed = 0;
    // A negative duration is held to the same result as zero. The handler set above stays in place
    // for both plays, hence the total of 2.
    for (float duration : {0.0f, -1.0f})
    {
        m_Player->Play(m_Clip, duration, false, nullptr);
        const float time = Stage::SampleLog::Of(*m_Model).Last().Time;
        EXPECT_FALSE(std::isnan(time));
        EXPECT_FLOAT_EQ(time, 2.0f);
        Step(0.1);
    }
    EXPECT_EQ(completed, 2);
}

TEST_F(AnimationPlayerTest, PreparedParametersAndALostClip)
{
    // Without prepared parameters, Play() logs one error and starts nothing.
    m_Player->Play();
    EXPECT_EQ(Errors("Animation can not be played because the prepared parameters is empty!"), 1u);
    EXPECT_FALSE(m_Player->IsPlaying());

    int completed = 0;
    m_Player->SetOnCompleted([&] { ++completed; });
    m_Player->PrepareParameters(m_Clip, 5.0f, true, nullptr);
    m_Player->Play();
    EXPECT_TRUE(m_Player->IsPlaying());
    Step(0.1);
    // The clip goes away under a looping playback. A loop has no end of its own, so the one
    // completion below comes from the loss of the clip.
    Stage::DestroyImmediate(m_Clip, true);
    Step(0.1);
    EXPECT_EQ(completed, 1);
    EXPECT_FALSE(m_Player->IsPlaying());
}

TEST_F(AnimationPlayerTest, AnotherClipMovesItsOwnBonesAndNoLogIsKeptUnlessAsked)
{
    // A model of its own, whose log nobody asked for, with two bones.
    Stage::SceneObject& model = Stage::Scene::CreateObject("Wolf");
    model.SetLayer(m_Model->Layer());
    Stage::SceneObject& head = Stage::Scene::CreateObject("Head");
    // The parent chain has to match the curve paths, which start below the model: "Head" and
    // "Head/Tail".
    head.GetTransform().SetParent(&model.GetTransform(), false);
    Stage::SceneObject& tail = Stage::Scene::CreateObject("Tail");
    tail.GetTransform().SetParent(&head.GetTransform(), false);
    auto& player = model.AddComponent<AnimationPlayer>();
    auto run = Stage::AnimationClip::Create("Action_Run", 1.0f);
    run->SetCurve("Head", "localPosition.y", {{0, 0}, {1, 10}});
    auto wag = Stage::AnimationClip::Create("Action_Wag", 1.0f);
    wag->SetCurve("Head/Tail", "localEulerAngles.y", {{0, 0}, {1, 90}});

    player.Play(run, 1.0f, true, nullptr);
    // 0.4 s of a 1 s curve from 0 to 10 puts the head at 4.
    StepFrames(4, 0.1);
    EXPECT_NEAR(head.GetTransform().LocalPosition().y, 4.0f, 1e-4f);
    player.Play(wag, 1.0f, true, nullptr);
    // Half of the curve from 0 to 90 degrees gives 45.
    StepFrames(5, 0.1);
    EXPECT_NEAR(tail.GetTransform().LocalEulerAngles().y, 45.0f, 1e-3f);
    EXPECT_NEAR(head.GetTransform().LocalPosition().y, 4.0f, 1e-4f) << "the run's bone keeps its last pose";
    // Back to the first clip, its bone moves again.
    player.Play(run, 1.0f, true, nullptr);
    // The clip starts over instead of going on from 0.4 s: 0.2 s of the curve gives 2.
    StepFrames(2, 0.1);
    EXPECT_NEAR(head.GetTransform().LocalPosition().y, 2.0f, 1e-4f);
    EXPECT_EQ(Stage::SampleLog::Of(model).TotalCount(), 0);
    EXPECT_EQ(Stage::SampleLog::Of(model).Size(), 0u);
}

TEST_F(AnimationPlayerTest, FrameRateKeepsItsLastValueOnAnUnchangedTime)
{
    auto& counter = Stage::Scene::CreateObject("FPS").AddComponent<Brannock::Game::Renderers::FPSCounter>();
    StepFrames(10, 0.02);
    EXPECT_EQ(counter.FPS(), 50);
    // Frames of zero length would mean a division by zero; the counter has to keep 50 until time
    // moves again.
    StepFrames(3, 0.0);
    EXPECT_EQ(counter.FPS(), 50);
    StepFrames(2, 0.04);
    EXPECT_EQ(counter.FPS(), 25);
}

} // namespace
