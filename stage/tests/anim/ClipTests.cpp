#include "stage/anim/AnimationClip.h"
#include "stage/anim/ClipPlayer.h"
#include "stage/anim/SampleAnimation.h"
#include "stage/asset/Asset.h"
#include "stage/scene/Scene.h"
#include "stage/time/Time.h"
#include "testsupport/stage/WorldFixture.h"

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
    static float ArmX(SceneObject& root) { return root.GetTransform().Find("Hip/Arm")->LocalPosition().x; }
};

TEST_F(ClipTest, SampleAnimationAppliesCurvesAtTheClampedTime)
{
    SceneObject& root = MakeModel();
    auto clip = AnimationClip::Create("Wave", 3.0f);
    clip->SetCurve("Hip/Arm", "localEulerAngles.z", {{1, 10}, {2, 50}, {3, 50}});
    clip->SetCurve("Hip/Arm", "localScale.y", {{0, 1}, {3, 4}});
    clip->SetCurve("", "localPosition.z", {{0, 0}, {3, -3}});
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
        SampleAnimation(*clip, root, c.Time);
        EXPECT_NEAR(arm.LocalEulerAngles().z, c.AngleZ, 1e-3f);
        EXPECT_NEAR(arm.LocalScale().y, c.ScaleY, 1e-5f);
        EXPECT_NEAR(arm.LocalPosition().y, 7.0f, 1e-6f); // untouched axes keep their values
        EXPECT_NEAR(root.GetTransform().LocalPosition().z, c.RootZ, 1e-5f);
    }
    const SampleLog& log = SampleLog::Of(root);
    EXPECT_EQ(log.TotalCount, 6);
    ASSERT_EQ(log.Entries.size(), 6u);
    EXPECT_EQ(log.Entries.back().ClipName, "Wave");
    EXPECT_FLOAT_EQ(log.Entries[4].Time, 3.0f);
    EXPECT_FLOAT_EQ(log.Entries[5].Time, 0.0f);
    for (int i = 0; i < 70; ++i)
    {
        clip->SampleAnimation(root, 1.0f);
    }
    EXPECT_EQ(SampleLog::Of(root).TotalCount, 76);
    EXPECT_EQ(SampleLog::Of(root).Entries.size(), SampleLog::Capacity);
    EXPECT_EQ(SampleLog::Of(arm.GetSceneObject()).TotalCount, 0);
}

TEST_F(ClipTest, ThePlayerFollowsEachWrapMode)
{
    struct Case
    {
        WrapMode Mode;
        float Speed;
        int Frames; // of 0.1 s
        bool Playing;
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
        DestroyImmediate(root);
    }
}

TEST_F(ClipTest, PlayerStatesNamesAndDefaultClip)
{
    SceneObject& root = MakeModel();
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
    EXPECT_NEAR(player["run"]->Time(), 0.2f, 1e-5f);
    player.SetEnabled(false);
    StepFrames(4, 0.1);
    EXPECT_NEAR(player["run"]->Time(), 0.2f, 1e-5f);
    player.SetEnabled(true);

    // A clip that dies stops its state.
    DestroyImmediate(AssetPtr<Asset>(walk), true);
    Step(0.1);
    EXPECT_FALSE(player.IsPlaying());
    player.Stop();
    EXPECT_FLOAT_EQ(player["run"]->Time(), 0.0f);
}
} // namespace
