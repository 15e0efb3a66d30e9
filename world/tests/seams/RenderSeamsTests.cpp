// The world's seams over the start scene's renderers: each call reaches the renderer that is there when
// it runs, and does nothing without one.
#include "foundation/runtime/ClientState.h"
#include "render/FPSCounter.h"
#include "stage/scene/Scene.h"
#include "testsupport/stage/WorldFixture.h"
#include "world/scene/WorldSeams.h"
#include "world/seams/RenderSeams.h"

#include <gtest/gtest.h>

namespace
{
using Brannock::Engine::Utilities::ClientState;
using Brannock::Game::Objects::RenderSeams;
using Brannock::Game::Objects::WorldSeams;

class RenderSeamsTest : public Stage::Testing::WorldFixture
{
protected:
    void SetUp() override
    {
        WorldFixture::SetUp();
        // Client state is reset before and after each test, so nothing a test leaves there reaches
        // the next one. The seams are installed after the reset, into a world that has no
        // renderers yet.
        ClientState::ResetAll();
        RenderSeams::Install();
    }
    void TearDown() override
    {
        ClientState::ResetAll();
        WorldFixture::TearDown();
    }
};

TEST_F(RenderSeamsTest, WithoutTheRenderersTheSeamsDoNothing)
{
    const WorldSeams& seams = WorldSeams::Get();
    // The seams themselves have to be present. It is the renderers behind them that are missing,
    // so the calls below must return an empty result and leave the object without children.
    ASSERT_TRUE(seams.Effects && seams.CreatureRenderers && seams.Views);
    Stage::SceneObject& object = Stage::Scene::CreateObject("Role");
    seams.Effects->MakeShadow(object);
    seams.Effects->DestroyAllChainingLines(object);
    EXPECT_EQ(object.GetTransform().ChildCount(), 0U);
    EXPECT_EQ(seams.Views->FPS(), 0);
    EXPECT_EQ(seams.CreatureRenderers->GetMonsterName(999), "");
    EXPECT_EQ(seams.CreatureRenderers->GetGrowPointName(999), "");
}

TEST_F(RenderSeamsTest, TheFrameRateComesFromTheStartScenesCounter)
{
    Stage::Scene::CreateObject("FPS").AddComponent<Brannock::Game::Renderers::FPSCounter>();
    // Ten frames of 0.02 s are 0.2 s of game time, and 10 / 0.2 gives the 50 expected.
    StepFrames(10, 0.02);
    EXPECT_EQ(WorldSeams::Get().Views->FPS(), 50);
}

} // namespace
