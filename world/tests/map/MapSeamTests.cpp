#include "foundation/bundles/AssetBundleUtils.h"
#include "render/FXRenderer.h"
#include "render/map/MapRenderer.h"
#include "stage/render/Mesh.h"
#include "stage/render/MeshFilter.h"
#include "stage/scene/Scene.h"
#include "world/map/MapRendererSeam.h"
#include "world/tests/WorldTestSupport.h"

#include <gtest/gtest.h>

namespace
{

using Brannock::Engine::Utilities::AssetBundleUtils;
using Brannock::Game::Objects::MapRendererSeam;
using Brannock::Game::Renderers::MapRenderer;
using WorldTesting::GScene;
using WorldTesting::WorldSeams;

// The sample map built by the real builder through the world's seam.
class MapSeamTest : public WorldTesting::WorldTest
{
protected:
    void SetUp() override
    {
        WorldTest::SetUp();
        AssetBundleUtils::AddToCache("MapObjects", AssetBundleUtils::LoadWithCrypto("MapObjects.native3d"));
        m_Maps = &Stage::Scene::CreateObject("MapRenderer").AddComponent<MapRenderer>();
        MapRenderer::ReadData(AssetBundleUtils::LoadWithCrypto("Config.native3d"));
        MapRendererSeam::Install();
    }

    MapRenderer* m_Maps = nullptr;
};

TEST_F(MapSeamTest, TheGroundHeightComesFromTheTerrainMeshAndThePlanes)
{
    auto scene = GScene::Create(1);
    const auto bundle = AssetBundleUtils::LoadWithCrypto("Maps/XiangYang/Data.native3d");
    ASSERT_NE(bundle, nullptr);
    const auto loaded = WorldSeams::Get().MapRenderer->Load(1, bundle);
    ASSERT_NE(loaded.MapObject.Get(), nullptr);
    ASSERT_NE(loaded.TerrainCollider.Get(), nullptr);
    Brannock::Engine::Logic::SessionData::SetScene(scene);

    // The terrain mesh: 10 in the west, rising to 40 at the east edge.
    EXPECT_FLOAT_EQ(scene->GetGroundHeight({100, 0, 100}), 10.0f);
    EXPECT_FLOAT_EQ(scene->GetGroundHeight({950, 0, 100}), 25.0f);
    // Over the first plane (height 12) the plane wins; outside every plane (-9990) the mesh does.
    EXPECT_FLOAT_EQ(scene->GetGroundHeight({610, 0, 610}), 12.0f);
    EXPECT_FLOAT_EQ(WorldSeams::Get().MapRenderer->GetMinHeight(5, 5), -9990.0f);
    EXPECT_EQ(WorldSeams::Get().MapRenderer->SceneAnimatedObjects().size(), 2u);

    // The ring asks the current scene for its heights.
    m_Maps->DrawCicleAutoFight(64, 50, 45, 100.0f, 5.0f, 100.0f);
    ASSERT_NE(m_Maps->AutoCircle(), nullptr);
    EXPECT_FLOAT_EQ(m_Maps->AutoCircle()->GetComponent<Stage::MeshFilter>()->SharedMesh()->Vertices()[0].y, 10.0f);
    WorldSeams::Get().MapRenderer->CollectGarbages();
    EXPECT_TRUE(WorldSeams::Get().MapRenderer->SceneAnimatedObjects().empty());
}

} // namespace
