/*
 * Builds lines between scene objects through a real FXRenderer, steps frames and reads back what a
 * maintainer would see: the end points in the LineRenderer, the renderer's list of live lines and
 * the sound that goes with a line. A line leaves the list when its target is destroyed, when its
 * duration runs out or through a removal call. The tests step at least one frame between such an
 * event and reading the list. The fixture gives every test its own renderer, and the tests place
 * their own end objects.
 */
#include "data/sound/AudioPlayerBase.h"
#include "render/FXRenderer.h"
#include "render/RenderComponents.h"
#include "render/lines/ObjectChainingLine.h"
#include "render/tests/support/RenderFixture.h"
#include "stage/asset/BuiltinResources.h"
#include "stage/physics/BoxCollider.h"
#include "stage/render/LineRenderer.h"
#include "stage/scene/Scene.h"
#include "stage/scene/SceneObject.h"
#include "stage/scene/Transform.h"

#include <gtest/gtest.h>

namespace
{

using Brannock::Game::Renderers::FXRenderer;
using Brannock::Game::Renderers::ObjectChainingLine;

class ChainingLineTest : public RenderTests::RenderFixture
{
protected:
    void SetUp() override
    {
        // The base fixture comes first because the renderer is created in the scene right after
        // it.
        RenderFixture::SetUp();
        Brannock::Game::Renderers::RenderComponents::Register();
        m_Fx = &Stage::Scene::CreateObject("FXRenderer").AddComponent<FXRenderer>();
    }

    // The position is local, so under a parent it is an offset: a child at {10, 100, 0} of a
    // parent at the origin ends up at {10, 100, 0} in the world.
    static Stage::SceneObject& At(const std::string& name, Stage::Vector3 position,
                                  Stage::SceneObject* parent = nullptr)
    {
        Stage::SceneObject& object = Stage::Scene::CreateObject(name);
        if (parent != nullptr)
        {
            object.GetTransform().SetParent(&parent->GetTransform(), false);
        }
        object.GetTransform().SetLocalPosition(position);
        return object;
    }

    // With the default of -1 a line outlives all the time these tests step, so only a lost target
    // or a removal call ends it. A null line is reported with EXPECT and still returned, because
    // gtest's ASSERT macros cannot be used in a function that returns a value.
    ObjectChainingLine* Line(Stage::SceneObject& source, Stage::SceneObject& target, int durationTicks = -1,
                             const std::string& sourceBone = "", const std::string& targetBone = "")
    {
        ObjectChainingLine* line =
            m_Fx->MakeChainingLine(source, target, Stage::Color::Red(), "", sourceBone, targetBone, durationTicks);
        EXPECT_NE(line, nullptr);
        return line;
    }

    // Borrowed from the scene object that holds the component; SetUp assigns it anew for each
    // test.
    FXRenderer* m_Fx = nullptr;
};

TEST_F(ChainingLineTest, FollowsTheBonesOfBothEndsEveryFrame)
{
    Stage::SceneObject& caster = At("Caster", {0, 0, 0});
    // The bone sits two levels below the caster, so a search of direct children alone would miss
    // it.
    Stage::SceneObject& hand = At("Bip01 R Hand", {10, 100, 0}, &At("Bip01", {0, 0, 0}, &caster));
    Stage::SceneObject& mark = At("Mark", {300, 0, 0});
    Stage::SceneObject& model = At("Model", {0, 0, 0}, &mark);
    auto& box = model.AddComponent<Stage::BoxCollider>();
    // The centre is 50 above the model, which stands on the mark at x = 300; that gives the {300,
    // 50, 0} expected for the second end.
    box.SetCenter({0, 50, 0});
    box.SetSize({10, 100, 10});
    ObjectChainingLine* line = Line(caster, mark, -1, "Bip01 R Hand", "Missing Bone");
    StepFrames(1);
    auto* renderer = line->GetSceneObject().GetComponent<Stage::LineRenderer>();
    ASSERT_NE(renderer, nullptr);
    EXPECT_EQ(renderer->GetPosition(0), Stage::Vector3(10, 100, 0));
    // No such bone: the centre of the "Model" child's box.
    EXPECT_EQ(renderer->GetPosition(1), Stage::Vector3(300, 50, 0));
    EXPECT_FLOAT_EQ(renderer->WidthMultiplier(), 1.5f);

    hand.GetTransform().SetLocalPosition({20, 100, 0});
    // Only the mark moves, not the model below it. The box centre has to be worked out again from
    // the world transform to reach {400, 50, 0}.
    mark.GetTransform().SetLocalPosition({400, 0, 0});
    StepFrames(1);
    EXPECT_EQ(renderer->GetPosition(0), Stage::Vector3(20, 100, 0));
    EXPECT_EQ(renderer->GetPosition(1), Stage::Vector3(400, 50, 0));
    // The child line follows too.
    auto* glow = line->GetSceneObject().ChildObject(0).GetComponent<Stage::LineRenderer>();
    EXPECT_EQ(glow->GetPosition(1), Stage::Vector3(400, 50, 0));
}

TEST_F(ChainingLineTest, DiesWithinAFrameOfItsTargetAndAfterItsDuration)
{
    Stage::SceneObject& a = At("A", {0, 0, 0});
    Stage::SceneObject& b = At("B", {100, 0, 0});
    Line(a, b);
    // This line shares its source with the one above but has its own target, so destroying b must
    // leave it alone.
    Line(a, At("C", {0, 0, 100}), 1500);
    StepFrames(1);
    ASSERT_EQ(m_Fx->ChainingLines().size(), 2u);
    Stage::Destroy(b);
    StepFrames(2);
    ASSERT_EQ(m_Fx->ChainingLines().size(), 1u);
    // The duration tells which of the two lines survived.
    EXPECT_EQ(m_Fx->ChainingLines()[0]->DurationTicks, 1500);
    // Brackets the duration: 1500 ticks are 1.5 s, so the line is listed after 1.4 s and gone
    // after 1.6 s. The three frames stepped before count towards it too and have to stay short for
    // the first check to hold.
    StepFor(1.4, 0.1);
    EXPECT_EQ(m_Fx->ChainingLines().size(), 1u);
    StepFor(0.2, 0.1);
    EXPECT_TRUE(m_Fx->ChainingLines().empty());
}

TEST_F(ChainingLineTest, TheTemplateIsReadOnceAndItsAbsenceStillGivesALine)
{
    Stage::SceneObject& a = At("A", {0, 0, 0});
    Stage::SceneObject& b = At("B", {100, 0, 0});
    // The renderer reads the template with its first line: later lines come from it after the bundle is gone.
    ASSERT_NE(Line(a, b), nullptr);
    Stage::BuiltinResources::UnmountAll();
    ObjectChainingLine* fromTemplate = Line(a, b);
    ASSERT_NE(fromTemplate, nullptr);
    EXPECT_NE(fromTemplate->GetSceneObject().GetComponent<Stage::LineRenderer>(), nullptr);

    // Without the template a renderer still makes its lines: they draw nothing but live, are listed and go
    // after their duration as any other.
    auto& bare = Stage::Scene::CreateObject("Bare FXRenderer").AddComponent<FXRenderer>();
    // This renderer was created after the unmount and has read no template. The missing
    // LineRenderer below shows that the template is held per renderer, not shared with m_Fx.
    ObjectChainingLine* line = bare.MakeChainingLine(a, b, Stage::Color::Red(), "", "", "", 500);
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(line->GetSceneObject().GetComponent<Stage::LineRenderer>(), nullptr);
    EXPECT_EQ(line->Source.Get(), &a);
    EXPECT_EQ(line->Target.Get(), &b);
    StepFrames(1);
    ASSERT_EQ(bare.ChainingLines().size(), 1u);
    EXPECT_EQ(bare.ChainingLines()[0], line);
    // Together with the frame before, 0.6 s is past the 500 ticks of this line.
    StepFor(0.6, 0.1);
    EXPECT_TRUE(bare.ChainingLines().empty());
    // Lists are kept per renderer: the end of the bare line leaves the two lines of m_Fx in place.
    EXPECT_EQ(m_Fx->ChainingLines().size(), 2u);
}

TEST_F(ChainingLineTest, RemovalsTakeTheFirstMatchOrTheLinesWithoutTarget)
{
    Stage::SceneObject& s = At("S", {0, 0, 0});
    Stage::SceneObject& t = At("T", {100, 0, 0});
    Stage::SceneObject& u = At("U", {0, 0, 100});
    ObjectChainingLine* first = Line(s, t);
    ObjectChainingLine* second = Line(s, t);
    Line(s, u);
    StepFrames(1);
    // Two lines match this pair, and only the older one may go.
    m_Fx->DestroyChainingLine(s, t);
    StepFrames(1);
    auto lines = m_Fx->ChainingLines();
    ASSERT_EQ(lines.size(), 2u);
    // The removed line is compared by address only and is never read through this pointer.
    EXPECT_NE(lines[0], first);
    EXPECT_EQ(lines[0], second);

    // Only lines whose target is gone go; the others stay.
    m_Fx->DestroyChainingLine(s);
    StepFrames(1);
    EXPECT_EQ(m_Fx->ChainingLines().size(), 2u);
    // Here u is the target of one line. That line goes, and the remaining one from s to t stays.
    m_Fx->DestroyAllChainingLines(u);
    StepFrames(1);
    EXPECT_EQ(m_Fx->ChainingLines().size(), 1u);
}

TEST_F(ChainingLineTest, ALoopingSoundLastsAsLongAsTheLine)
{
    Stage::Testing::BundleBuilder sounds("Sound");
    // 2000 frames at 1000 per second make a clip of 2 s, so a sound still scheduled after 12 s
    // must be looping.
    sounds.Described("Sounds/Beam.wav", Stage::AssetType::AudioClip,
                     R"(<AudioClip frequency="1000" channels="1" frames="2000" encoding="silent"/>)");
    // The bundle has to be in the cache before the line is made, since the line asks for its sound
    // by name.
    Brannock::Engine::Utilities::AssetBundleUtils::AddToCache("Sound", sounds.Load());
    Stage::SceneObject& a = At("A", {0, 0, 0});
    Stage::SceneObject& b = At("B", {100, 0, 0});
    ObjectChainingLine* line = m_Fx->MakeChainingLine(a, b, Stage::Color::White(), "Beam", "", "", 15000);
    ASSERT_NE(line, nullptr);
    StepFrames(1);
    Brannock::Game::Components::AudioPlayerBase* sound = line->SoundPlayer();
    ASSERT_NE(sound, nullptr);
    // Kept because it is read after the line has ended: the sound's object is switched off then,
    // not destroyed.
    Stage::SceneObject* soundObject = &sound->GetSceneObject();
    // Past the cache's 10 s life of short sounds, the line still sounds.
    StepFor(12.0, 0.1);
    EXPECT_TRUE(sound->IsScheduled());
    EXPECT_TRUE(soundObject->ActiveSelf());
    // The line's end hands the sound back.
    StepFor(3.5, 0.1);
    EXPECT_TRUE(m_Fx->ChainingLines().empty());
    EXPECT_FALSE(soundObject->ActiveSelf());
}

} // namespace
