/*
 * Checks how curve clips pose a small Model/Hip/Arm tree, first by sampling a clip directly, then
 * through a reusable binding, then through a player component stepped frame by frame. The
 * fixture's clip moves the arm's x by 2 units per second, so an expected x is twice the time
 * inside the clip. Direct sampling also feeds a log per root once that root, or every root, has
 * been asked for. The binding test counts how often bones are looked up, while the player tests
 * tie play calls, wrap modes, speed and time scale to the state's time and the resulting pose.
 */
#include "stage/anim/AnimationClip.h"
#include "stage/anim/ClipBinding.h"
#include "stage/anim/ClipPlayer.h"
#include "stage/anim/SampleAnimation.h"
#include "stage/asset/Asset.h"
#include "stage/scene/Scene.h"
#include "stage/time/Time.h"
#include "testsupport/stage/WorldFixture.h"

#include <functional>

using namespace Stage;

namespace
{
class ClipTest : public Testing::WorldFixture
{
protected:
    // Root "Model" with a child "Hip/Arm"; the clip moves the arm's x from 0 to 4 over 2 s.
    SceneObject& MakeModel()
    {
        SceneObject& root = Scene::CreateObject("Model");
        SceneObject& hip = Scene::CreateObject("Hip");
        hip.GetTransform().SetParent(&root.GetTransform(), false);
        SceneObject& arm = Scene::CreateObject("Arm");
        arm.GetTransform().SetParent(&hip.GetTransform(), false);
        // The y of 7 is a marker that no curve here drives. The first test checks it after each
        // sample, so a curve that wrote the whole vector instead of one axis would show.
        arm.GetTransform().SetLocalPosition({0, 7, 0});
        return root;
    }
    AssetPtr<AnimationClip> MakeClip(WrapMode mode)
    {
        auto clip = AnimationClip::Create("Walk", 2.0f);
        clip->SetWrapMode(mode);
        clip->SetCurve("Hip/Arm", "localPosition.x", {{0, 0}, {2, 4}});
        return clip;
    }
    // The result of Find is used without a check, so Hip/Arm must exist below the object passed
    // in.
    static float ArmX(SceneObject& root) { return root.GetTransform().Find("Hip/Arm")->LocalPosition().x; }
    // A new "Arm" made at the top of the scene and then moved in as the last child of `hip`.
    static Transform& AddArm(Transform& hip)
    {
        SceneObject& arm = Scene::CreateObject("Arm");
        arm.GetTransform().SetParent(&hip, false);
        return arm.GetTransform();
    }
};

TEST_F(ClipTest, SampleAnimationAppliesCurvesAtTheClampedTime)
{
    SceneObject& root = MakeModel();
    // Must come before the sampling, because a root that was not asked for records nothing.
    SampleLog::Keep(root);
    auto clip = AnimationClip::Create("Wave", 3.0f);
    // The first key lies at 1 s, so 0.5 s gives the held 10, and 1.5 s lies half way from 10 to 50
    // and gives 30. The two equal keys keep the angle at 50 from 2 s on.
    clip->SetCurve("Hip/Arm", "localEulerAngles.z", {{1, 10}, {2, 50}, {3, 50}});
    // Rises by 1 per second from 1, so 1.5 s gives 2.5.
    clip->SetCurve("Hip/Arm", "localScale.y", {{0, 1}, {3, 4}});
    clip->SetCurve("", "localPosition.z", {{0, 0}, {3, -3}});
    // No object of the model has this path. Setting the curve logs no error, and the clip's other
    // curves still apply when it is sampled.
    clip->SetCurve("Missing/Bone", "localPosition.x", {{0, 5}});
    clip->SetCurve("Hip", "colour.r", {{0, 1}}); // refused
    EXPECT_EQ(CountOf(LogType::Error), 1u);
    Transform& arm = *root.GetTransform().Find("Hip/Arm");
    struct Case
    {
        float Time;
        float AngleZ;
        float ScaleY;
        float RootZ;
    };
    // Keys are held outside their range and linear between; times clamp to 0..length.
    const Case cases[] = {{0.0f, 10, 1, 0},        {0.5f, 10, 1.5f, -0.5f}, {1.5f, 30, 2.5f, -1.5f},
                          {2.5f, 50, 3.5f, -2.5f}, {9.0f, 50, 4, -3},       {-1.0f, 10, 1, 0}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.Time);
        // All cases pose the same model, so each sample must overwrite the pose before it: the
        // last case has to bring the angle from 50 back to 10.
        SampleAnimation(*clip, root, c.Time);
        EXPECT_NEAR(arm.LocalEulerAngles().z, c.AngleZ, 1e-3f);
        EXPECT_NEAR(arm.LocalScale().y, c.ScaleY, 1e-5f);
        EXPECT_NEAR(arm.LocalPosition().y, 7.0f, 1e-6f); // untouched axes keep their values
        EXPECT_NEAR(root.GetTransform().LocalPosition().z, c.RootZ, 1e-5f);
    }
    const SampleLog& log = SampleLog::Of(root);
    EXPECT_EQ(log.TotalCount(), 6);
    ASSERT_EQ(log.Size(), 6u);
    EXPECT_EQ(log.Last().ClipName, "Wave");
    // The log stores the clamped time, not the one asked for: the fifth sample asked for 9 s and
    // is kept as 3, the sixth asked for -1 s and is kept as 0.
    EXPECT_FLOAT_EQ(log.At(4).Time, 3.0f);
    EXPECT_FLOAT_EQ(log.At(5).Time, 0.0f);
    // With the 6 samples above these make 76, so the oldest 12 drop out: those 6 and i = 0 to 5.
    // The times cycle through 0, 1, 2, 3, which puts 2 at i = 6, 3 at i = 7 and 1 at i = 69.
    for (int i = 0; i < 70; ++i)
    {
        clip->SampleAnimation(root, static_cast<float>(i % 4));
    }
    EXPECT_EQ(log.TotalCount(), 76);
    ASSERT_EQ(log.Size(), SampleLog::Capacity);
    // Oldest first once full: the last 64 of the 76, from the 13th (i = 6) to the last (i = 69).
    EXPECT_FLOAT_EQ(log.At(0).Time, 2.0f);
    EXPECT_FLOAT_EQ(log.At(1).Time, 3.0f);
    EXPECT_FLOAT_EQ(log.Last().Time, 1.0f);
    // The samples belong to the root they were asked on, not to the bones the curves moved.
    EXPECT_EQ(SampleLog::Of(arm.GetSceneObject()).TotalCount(), 0);
}

TEST_F(ClipTest, OnlyTheRootsAskedForKeepASampleLog)
{
    auto clip = MakeClip(WrapMode::Once);
    SceneObject& watched = MakeModel();
    SceneObject& other = MakeModel();
    SampleLog::Keep(watched);
    clip->SampleAnimation(watched, 1.0f);
    clip->SampleAnimation(other, 1.0f);
    EXPECT_EQ(SampleLog::Of(watched).TotalCount(), 1);
    EXPECT_EQ(SampleLog::Of(other).TotalCount(), 0) << "a root nobody asked for keeps no log";
    EXPECT_FLOAT_EQ(ArmX(other), 2.0f) << "but is sampled all the same";

    // A viewer asks for every root.
    SampleLog::KeepAll(true);
    clip->SampleAnimation(other, 2.0f);
    EXPECT_EQ(SampleLog::Of(other).TotalCount(), 1);
    // No frame is stepped between the sample and this check, so the logged frame must equal the
    // current one.
    EXPECT_EQ(SampleLog::Of(other).Last().Frame, Time::FrameCount());
    // The switch covers every root, so it has to be off again before the next model is sampled, or
    // that one would get a log too.
    SampleLog::KeepAll(false);
    SceneObject& later = MakeModel();
    clip->SampleAnimation(later, 2.0f);
    clip->SampleAnimation(other, 2.0f);
    EXPECT_EQ(SampleLog::Of(later).TotalCount(), 0);
    EXPECT_EQ(SampleLog::Of(other).TotalCount(), 2) << "a root once kept stays kept";
}

TEST_F(ClipTest, ABindingFindsItsBonesOnceAndAgainOnlyWhenTheirPathsMayHaveChanged)
{
    SceneObject& root = MakeModel();
    auto clip = MakeClip(WrapMode::Once);
    ClipBinding binding;
    // The first sample looks the bones up, which is bind number one. The second must reuse them.
    binding.Sample(*clip, root, 1.0f);
    binding.Sample(*clip, root, 2.0f);
    EXPECT_FLOAT_EQ(ArmX(root), 4.0f);
    EXPECT_EQ(binding.Binds(), 1);
    // A change elsewhere in the scene, or a move of the bone, leaves the binding alone.
    SceneObject& elsewhere = MakeModel();
    Scene::CreateObject("Stray").GetTransform().SetParent(&elsewhere.GetTransform(), false);
    // A new position changes neither a name nor a parent nor the sibling order, so the path still
    // leads to the same bone.
    root.GetTransform().Find("Hip")->SetLocalPosition({1, 2, 3});
    binding.Sample(*clip, root, 0.5f);
    EXPECT_FLOAT_EQ(ArmX(root), 1.0f);
    EXPECT_EQ(binding.Binds(), 1);

    struct Case
    {
        const char* Change;
        // The cases run on one shared model and build on each other: the OldArm of the first case
        // is still under Hip in the later ones.
        std::function<Transform*(SceneObject&)> Apply; // gives the object the clip must move now
    };
    const Case cases[] = {
        {"the bone renamed and another one given its name",
         [](SceneObject& model)
         {
             Transform& hip = *model.GetTransform().Find("Hip");
             // The renamed bone stays alive, so a binding that kept its old target would move
             // OldArm and leave the new Arm where it was.
             hip.Find("Arm")->GetSceneObject().SetName("OldArm");
             return &AddArm(hip);
         }},
        {"the bone destroyed and a new one made under another parent, then moved in",
         [](SceneObject& model)
         {
             Transform& hip = *model.GetTransform().Find("Hip");
             DestroyImmediate(hip.Find("Arm")->GetSceneObject());
             return &AddArm(hip);
         }},
        {"an earlier sibling of the same name put first",
         [](SceneObject& model)
         {
             Transform& hip = *model.GetTransform().Find("Hip");
             Transform& twin = AddArm(hip);
             // AddArm appends, so the twin starts behind the existing Arm. Only as first sibling
             // does it become the one that the path finds.
             twin.SetAsFirstSibling();
             return &twin;
         }},
    };
    std::int64_t binds = binding.Binds();
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.Change);
        Transform* target = c.Apply(root);
        // At 1.5 s the clip gives x = 3, a value no earlier sample produced, so the check cannot
        // pass on a leftover pose.
        binding.Sample(*clip, root, 1.5f);
        EXPECT_FLOAT_EQ(target->LocalPosition().x, 3.0f);
        // Exactly one new bind per change: the count goes from 1 to 4 over the three cases.
        EXPECT_EQ(binding.Binds(), ++binds);
    }

    // Another clip, or new curves of the same clip, are bound anew.
    auto other = AnimationClip::Create("Bow", 1.0f);
    other->SetCurve("Hip", "localEulerAngles.x", {{0, 0}, {1, 30}});
    binding.Sample(*other, root, 1.0f);
    EXPECT_NEAR(root.GetTransform().Find("Hip")->LocalEulerAngles().x, 30.0f, 1e-3f);
    EXPECT_EQ(binding.Binds(), ++binds);
    // The clip object is the same as in the last sample, so the binding must notice the changed
    // curves and not just compare clips. The single key holds its value of 2 at 1 s.
    other->SetCurve("", "localScale.y", {{0, 2}});
    binding.Sample(*other, root, 1.0f);
    EXPECT_FLOAT_EQ(root.GetTransform().LocalScale().y, 2.0f);
    EXPECT_EQ(binding.Binds(), ++binds);
    binding.Sample(*other, root, 0.0f);
    EXPECT_EQ(binding.Binds(), binds);
}

TEST_F(ClipTest, ThePlayerMovesTheBonesOfTheClipItPlaysNow)
{
    SceneObject& root = MakeModel();
    SceneObject& leg = Scene::CreateObject("Leg");
    leg.GetTransform().SetParent(&root.GetTransform(), false);
    auto walk = MakeClip(WrapMode::Loop);
    auto kick = AnimationClip::Create("Kick", 1.0f);
    kick->SetWrapMode(WrapMode::Loop);
    kick->SetCurve("Leg", "localPosition.z", {{0, 0}, {1, 10}});
    auto& player = root.AddComponent<ClipPlayer>();
    // The test starts each clip itself, so the state's time counts from the Play call.
    player.SetPlayAutomatically(false);
    player.AddClip(walk, "Walk");
    player.AddClip(kick, "Kick");
    ASSERT_TRUE(player.Play("Walk"));
    StepFrames(5, 0.1); // 0.5 s of walk
    EXPECT_NEAR(ArmX(root), 1.0f, 1e-4f);
    ASSERT_TRUE(player.Play("Kick"));
    StepFrames(3, 0.1); // 0.3 s of kick
    // Kick covers 10 units in 1 s, so 0.3 s gives 3.
    EXPECT_NEAR(leg.GetTransform().LocalPosition().z, 3.0f, 1e-4f);
    EXPECT_NEAR(ArmX(root), 1.0f, 1e-4f) << "the walk's bone keeps its last pose";
    // The clip of a state replaced: the state moves the new clip's bones.
    player.AddClip(walk, "Kick");
    ASSERT_TRUE(player.Play("Kick"));
    StepFrames(10, 0.1);
    // One second from the start of walk gives x = 2. Had the state gone on from its earlier 0.3 s,
    // x would be 2.6.
    EXPECT_NEAR(ArmX(root), 2.0f, 1e-4f);
    EXPECT_NEAR(leg.GetTransform().LocalPosition().z, 3.0f, 1e-4f);
}

TEST_F(ClipTest, ThePlayerFollowsEachWrapMode)
{
    struct Case
    {
        WrapMode Mode;
        float Speed;
        int Frames; // of 0.1 s
        bool Playing;
        // The state's time counts on past the clip's length of 2 s, and only the pose is wrapped.
        // At 2.5 s Loop samples 0.5 s and gives x = 1, while PingPong is on its way back at 1.5 s
        // and gives 3. At 4.5 s PingPong is 0.5 s into its next round and gives 1 again.
        float StateTime;
        float ArmX;
    };
    const Case cases[] = {
        {WrapMode::Once, 1, 5, true, 0.5f, 1.0f},
        {WrapMode::Once, 1, 25, false, 0.0f, 4.0f}, // stopped at the end, last pose kept
        {WrapMode::Default, 2, 12, false, 0.0f, 4.0f},
        {WrapMode::Loop, 1, 25, true, 2.5f, 1.0f},
        {WrapMode::Loop, 0.5f, 50, true, 2.5f, 1.0f},
        {WrapMode::PingPong, 1, 25, true, 2.5f, 3.0f},
        {WrapMode::PingPong, 1, 45, true, 4.5f, 1.0f},
        {WrapMode::ClampForever, 1, 30, true, 3.0f, 4.0f},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << static_cast<int>(c.Mode) << " speed " << c.Speed << " frames " << c.Frames);
        SceneObject& root = MakeModel();
        ClipPlayer& player = root.AddComponent<ClipPlayer>();
        player.AddClip(MakeClip(c.Mode), "walk");
        ASSERT_NE(player["walk"], nullptr);
        player["walk"]->SetSpeed(c.Speed);
        EXPECT_TRUE(player.Play("walk"));
        StepFrames(c.Frames, 0.1);
        EXPECT_EQ(player.IsPlaying("walk"), c.Playing);
        EXPECT_NEAR(player["walk"]->Time(), c.StateTime, 1e-4f);
        EXPECT_NEAR(ArmX(root), c.ArmX, 1e-3f);
        // Takes this round's player out of the scene before the next round steps its frames.
        DestroyImmediate(root);
    }
}

TEST_F(ClipTest, PlayerStatesNamesAndDefaultClip)
{
    SceneObject& root = MakeModel();
    // Inactive before the player is added, so the default clip cannot start until the clips are
    // set up.
    root.SetActive(false);
    ClipPlayer& player = root.AddComponent<ClipPlayer>();
    auto walk = MakeClip(WrapMode::Loop);
    auto run = AnimationClip::Create("Run", 1.0f);
    player.SetClip(walk);
    player.AddClip(run, "run");
    EXPECT_EQ(player.ClipCount(), 2);
    EXPECT_FALSE(player.Play("fly"));
    // Plays the default clip once enabled on an active object.
    root.SetActive(true);
    EXPECT_TRUE(player.IsPlaying("Walk"));
    ASSERT_TRUE(player.Play("run"));
    EXPECT_FALSE(player.IsPlaying("Walk"));
    player.AddClip(walk, "run"); // replaces the clip of that name
    EXPECT_EQ(player.GetClip("run"), walk);
    EXPECT_EQ(player.ClipCount(), 2);

    // Time scale slows the player; a disabled player does not advance.
    Time::SetTimeScale(0.5f);
    StepFrames(4, 0.1);
    // Four frames of 0.1 s at half speed make 0.2 s.
    EXPECT_NEAR(player["run"]->Time(), 0.2f, 1e-5f);
    player.SetEnabled(false);
    StepFrames(4, 0.1);
    EXPECT_NEAR(player["run"]->Time(), 0.2f, 1e-5f);
    player.SetEnabled(true);

    // A clip that dies stops its state.
    DestroyImmediate(AssetPtr<Asset>(walk), true);
    Step(0.1);
    EXPECT_FALSE(player.IsPlaying());
    // The state outlives its clip: it can still be looked up, and stopping puts its time back to
    // 0.
    player.Stop();
    EXPECT_FLOAT_EQ(player["run"]->Time(), 0.0f);
}
} // namespace
