/*
 * Loads maps through MapRenderer and inspects the object tree that comes out: its groups, scales,
 * colliders, water and terrain materials, and height planes. The fixture reads the configuration
 * and caches the object bundle before a test loads anything. Loading returns the root object and
 * hands the terrain back through a reference parameter, and the tests then walk down from the root
 * by child name or index. Broken scenes come from small bundles built in memory, and the login and
 * auto-fight tests replace the world hooks with lambdas to supply heights or record calls.
 */
#include "data/session/Global.h"
#include "foundation/bundles/AssetBundleUtils.h"
#include "render/map/MapRenderer.h"
#include "render/tests/support/RenderFixture.h"
#include "stage/physics/MeshCollider.h"
#include "stage/physics/Physics.h"
#include "stage/render/MaterialPropertyBlock.h"
#include "stage/render/Mesh.h"
#include "stage/render/MeshFilter.h"
#include "stage/render/MeshRenderer.h"
#include "stage/scene/Scene.h"
#include "stage/scene/Transform.h"
#include "testsupport/stage/BundleBuilder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{

using Brannock::Engine::Utilities::AssetBundleUtils;
using Brannock::Game::Renderers::LoginMapType;
using Brannock::Game::Renderers::MapRenderer;

class MapSceneTest : public RenderTests::RenderFixture
{
protected:
    // The order matters: the model configuration, the effect bundles and the cached object bundle
    // must be there before a test calls Load, because placed objects take their templates and
    // effects from them.
    void SetUp() override
    {
        RenderFixture::SetUp();
        ReadModelConfig();
        KeepEffectBundles();
        AssetBundleUtils::AddToCache("MapObjects", AssetBundleUtils::LoadWithCrypto("MapObjects.native3d"));
        Stage::Scene::CreateObject("Temporary Templates");
        Stage::Scene::CreateObject("FXRenderer").AddComponent<Brannock::Game::Renderers::FXRenderer>();
        m_Maps = &Stage::Scene::CreateObject("MapRenderer").AddComponent<MapRenderer>();
        MapRenderer::ReadData(Config());
    }

    // The path is relative to parent and must exist. The expectation puts the path into the
    // failure text, so a renamed part is easy to spot.
    Stage::SceneObject& Child(Stage::SceneObject& parent, const std::string& path)
    {
        Stage::Transform* found = parent.GetTransform().Find(path);
        EXPECT_NE(found, nullptr) << path;
        return found->GetSceneObject();
    }

    static bool HasCollider(Stage::SceneObject& object)
    {
        return object.GetComponent<Stage::MeshCollider>() != nullptr;
    }

    // Makes a bundle in memory whose scene text is the given string. Handing it to Load replaces
    // the sample scene, which the tests get by passing nullptr.
    static Brannock::Engine::Utilities::AssetBundlePtr DataBundle(const std::string& scene)
    {
        return Stage::Testing::BundleBuilder("Data").Text("Data/Scene.xml", scene).Load();
    }

    MapRenderer* m_Maps = nullptr;
};

TEST_F(MapSceneTest, TheSampleSceneBuildsItsGroupsInOrder)
{
    Stage::SceneObject* terrain = nullptr;
    Stage::SceneObject* root = m_Maps->Load(1, nullptr, terrain);
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->Name(), "XiangYang");
    std::vector<std::string> children;
    // The names are collected in child order and compared as a list, so a group built too early or
    // too late fails the test as surely as a missing one.
    for (std::size_t i = 0; i < root->ChildObjectCount(); ++i)
    {
        children.push_back(root->ChildObject(i).Name());
    }
    EXPECT_EQ(children, (std::vector<std::string>{"Static Objects", "Dynamic Objects", "FXs", "Waters", "Terrain"}));
    // The terrain handed out must be the very object under the root, not a second copy.
    EXPECT_EQ(terrain, &Child(*root, "Terrain"));
    // Five of six static records: the missing template is logged and skipped.
    EXPECT_EQ(Child(*root, "Static Objects").ChildObjectCount(), 5u);
    EXPECT_EQ(Errors("Missing object: Pagoda_Missing"), 1u);
    EXPECT_EQ(Child(*root, "Dynamic Objects").ChildObjectCount(), 1u);
    // The effect that the effect bundle lacks is skipped.
    EXPECT_EQ(Child(*root, "FXs").ChildObjectCount(), 1u);
}

TEST_F(MapSceneTest, SceneryIsScaledMirroredAndGetsCollidersOnlyOnItsReachableParts)
{
    Stage::SceneObject* terrain = nullptr;
    Stage::SceneObject* root = m_Maps->Load(1, nullptr, terrain);
    ASSERT_NE(root, nullptr);
    Stage::SceneObject& statics = Child(*root, "Static Objects");
    // Statics are addressed by their place in the group, which follows the order of building. A
    // new record in the middle of the sample scene shifts these indices here and in the animation
    // test.
    Stage::SceneObject& house = statics.ChildObject(0);
    Stage::SceneObject& bigHouse = statics.ChildObject(1);
    Stage::SceneObject& shrine = statics.ChildObject(2);

    // Scenery is mirrored by a negative Y scale. The mirror is combined with the object's own
    // scale: 1 gives -1, and the bigger house at 1.5 gives -1.5.
    const Stage::Vector3 scale = house.GetTransform().LocalScale();
    EXPECT_FLOAT_EQ(scale.x, 1.0f);
    EXPECT_FLOAT_EQ(scale.y, -1.0f);
    EXPECT_FLOAT_EQ(scale.z, 1.0f);
    EXPECT_FLOAT_EQ(bigHouse.GetTransform().LocalScale().y, -1.5f);
    EXPECT_TRUE(house.IsStatic());
    const Stage::Vector3 position = house.GetTransform().LocalPosition();
    EXPECT_FLOAT_EQ(position.x, 200.0f);
    EXPECT_FLOAT_EQ(position.z, 300.0f);

    // ReachableParts "Wall;Roof": those two only.
    EXPECT_TRUE(HasCollider(Child(house, "Wall")));
    EXPECT_TRUE(HasCollider(Child(house, "Roof")));
    EXPECT_FALSE(HasCollider(Child(house, "Fence")));
    // Not reachable: none.
    EXPECT_FALSE(HasCollider(Child(bigHouse, "Wall")));
    // An empty list: every part with a mesh, a skinned one included.
    EXPECT_TRUE(HasCollider(Child(shrine, "Base")));
    EXPECT_TRUE(HasCollider(Child(shrine, "Banner")));
    // A collider without a mesh would pass the check above but could not be hit, so the skinned
    // part must also have received a mesh.
    EXPECT_NE(Child(shrine, "Banner").GetComponent<Stage::MeshCollider>()->SharedMesh(), nullptr);
    // Here the collider sits on the placed object itself, not on a named part below it.
    EXPECT_TRUE(HasCollider(Child(*root, "Dynamic Objects").ChildObject(0)));
}

TEST_F(MapSceneTest, BothInstancesOfAnAnimatedTemplateAreListed)
{
    Stage::SceneObject* terrain = nullptr;
    Stage::SceneObject* root = m_Maps->Load(1, nullptr, terrain);
    ASSERT_NE(root, nullptr);
    const auto& animated = m_Maps->SceneAnimatedObjects();
    ASSERT_EQ(animated.size(), 2u);
    Stage::SceneObject& statics = Child(*root, "Static Objects");
    // Comparing addresses shows that the entries are the placed instances, not the template they
    // were made from, and that they are listed in building order.
    EXPECT_EQ(animated[0].Object.Get(), &statics.ChildObject(3));
    EXPECT_EQ(animated[1].Object.Get(), &statics.ChildObject(4));
    for (const auto& entry : animated)
    {
        // The animation is dereferenced on the next line, so a null one has to end the test here.
        ASSERT_NE(entry.Animation.Get(), nullptr);
        EXPECT_EQ(entry.Animation->GetSceneObject().Name(), "Tower");
    }
}

TEST_F(MapSceneTest, WatersTakeTheirDefaultsAndColours)
{
    Stage::SceneObject* terrain = nullptr;
    Stage::SceneObject* root = m_Maps->Load(1, nullptr, terrain);
    ASSERT_NE(root, nullptr);
    Stage::SceneObject& waters = Child(*root, "Waters");
    ASSERT_EQ(waters.ChildObjectCount(), 2u);

    Stage::MaterialPropertyBlock plain;
    // Water settings are read from the renderer's property block, not from its material, so two
    // waters can differ even if they share one material.
    waters.ChildObject(0).GetComponent<Stage::Renderer>()->GetPropertyBlock(plain);
    EXPECT_FLOAT_EQ(plain.GetFloat("_WaveColorMultiple"), 2.5f);
    EXPECT_FLOAT_EQ(plain.GetFloat("_WaveAffectedByLight"), 1.0f);
    // A water without colours gets zero in all four channels, alpha included, and not opaque
    // black.
    EXPECT_EQ(plain.GetColor("_WaterColor"), Stage::Color(0, 0, 0, 0));
    EXPECT_EQ(plain.GetColor("_WaveColor"), Stage::Color(0, 0, 0, 0));
    // The size of the water goes into X and Y, and Z stays 1: the surface is a flat shape scaled
    // to 200 x 150.
    const Stage::Vector3 scale = waters.ChildObject(0).GetTransform().LocalScale();
    EXPECT_FLOAT_EQ(scale.x, 200.0f);
    EXPECT_FLOAT_EQ(scale.y, 150.0f);
    EXPECT_FLOAT_EQ(scale.z, 1.0f);

    Stage::MaterialPropertyBlock coloured;
    waters.ChildObject(1).GetComponent<Stage::Renderer>()->GetPropertyBlock(coloured);
    EXPECT_FLOAT_EQ(coloured.GetFloat("_WaveColorMultiple"), 1.5f);
    EXPECT_FLOAT_EQ(coloured.GetFloat("_WaveAffectedByLight"), 0.0f);
    // Colour channels arrive as 0-1 values, so a byte of 160 is expected as about 0.627 and an
    // alpha of 128 as about 0.502.
    EXPECT_NEAR(coloured.GetColor("_WaterColor").b, 160.0f / 255.0f, 1e-5);
    EXPECT_NEAR(coloured.GetColor("_WaveColor").a, 128.0f / 255.0f, 1e-5);
}

TEST_F(MapSceneTest, TheTerrainCarriesItsMeshColliderOnTheTerrainLayer)
{
    Stage::SceneObject* terrain = nullptr;
    ASSERT_NE(m_Maps->Load(1, nullptr, terrain), nullptr);
    ASSERT_NE(terrain, nullptr);
    EXPECT_EQ(terrain->Layer(), Brannock::Engine::Logic::Global::TerrainObjectsLayer());
    ASSERT_NE(terrain->GetComponent<Stage::MeshCollider>(), nullptr);
    auto* renderer = terrain->GetComponent<Stage::MeshRenderer>();
    ASSERT_NE(renderer, nullptr);
    Stage::MaterialPropertyBlock block;
    renderer->GetPropertyBlock(block);
    EXPECT_FLOAT_EQ(block.GetFloat("_UseUVScaling"), 0.0f);
    ASSERT_NE(renderer->SharedMaterial(), nullptr);
    EXPECT_NE(renderer->SharedMaterial()->MainTexture(), nullptr);

    Stage::RaycastHit hit;
    // Raycast takes a bit mask, not a layer number, hence the shift; colliders on other layers
    // cannot answer for the terrain.
    const int mask = 1 << Brannock::Engine::Logic::Global::TerrainObjectsLayer();
    // The ray starts at height 5000 and runs 10000 straight down, so it covers heights from 5000
    // to -5000 and meets the ground at 10.
    ASSERT_TRUE(Stage::Physics::Raycast({500, 5000, 500}, {0, -1, 0}, 10000.0f, mask, &hit));
    EXPECT_NEAR(hit.Point.y, 10.0f, 1e-3);
}

TEST_F(MapSceneTest, MinHeightIsTheFirstPlaneHoldingThePoint)
{
    Stage::SceneObject* terrain = nullptr;
    ASSERT_NE(m_Maps->Load(1, nullptr, terrain), nullptr);
    struct Case
    {
        int X;
        int Y;
        int Height;
    };
    // The first plane runs from (600, 600) to (800, 700) with height 12, the second has height 30.
    // The order of the planes decides where they overlap, not which is lower or higher. A point in
    // neither gives -9990, so callers must be ready for that value.
    const Case cases[] = {
        {600, 600, 12},    // a corner
        {800, 700, 12},    // the far corner, bounds included
        {700, 700, 12},    // both planes: the first wins
        {700, 740, 30},    // the second only
        {801, 650, -9990}, // just outside
        {0, 0, -9990},
    };
    for (const Case& c : cases)
    {
        EXPECT_EQ(m_Maps->GetMinHeight(c.X, c.Y), c.Height) << c.X << "," << c.Y;
    }
    // Clearing drops the planes and the animation list: (600, 600) gave 12 a moment ago and now
    // counts as outside.
    m_Maps->CollectGarbages();
    EXPECT_EQ(m_Maps->GetMinHeight(600, 600), -9990);
    EXPECT_TRUE(m_Maps->SceneAnimatedObjects().empty());
}

// A broken or incomplete scene never keeps the data bundle open, and skips only what is missing.
TEST_F(MapSceneTest, ABrokenSceneUnloadsTheBundleAndKeepsWhatWasBuilt)
{
    struct Case
    {
        const char* Name;
        std::string Scene;
        std::vector<std::string> Groups;
        const char* Error;
    };
    // The cases fail at different depths. A bad attribute ends the building at that element, so
    // even the terrain, which comes last, is absent. A missing Waters element costs just that
    // group, and the empty groups before it are still made. Text that cannot be parsed leaves the
    // terrain alone.
    const Case cases[] = {
        {"malformed element",
         R"(<Scene><StaticObject Name="Well" Reachable="false" Position="1,2,3" Rotation="" ScaleP=""/>
                   <DynamicObject Name="Well" Reachable="maybe" Position="" Rotation="" ScaleP=""/><Waters/></Scene>)",
         {"Static Objects"},
         "Load map XiangYang failed"},
        {"no waters",
         R"(<Scene><StaticObject Name="Well" Reachable="false" Position="" Rotation="" ScaleP=""/></Scene>)",
         {"Static Objects", "Dynamic Objects", "FXs", "Terrain"},
         "has no Waters element"},
        {"not a document", "<Scene", {"Terrain"}, "has no Scene document"},
    };
    for (const Case& c : cases)
    {
        const auto bundle = DataBundle(c.Scene);
        Stage::SceneObject* terrain = nullptr;
        Stage::SceneObject* root = m_Maps->Load(1, bundle, terrain);
        ASSERT_NE(root, nullptr) << c.Name;
        // The test's own pointer keeps the bundle object alive, so its state can still be asked
        // after Load has unloaded it.
        EXPECT_FALSE(bundle->IsLoaded()) << c.Name;
        std::vector<std::string> groups;
        for (std::size_t i = 0; i < root->ChildObjectCount(); ++i)
        {
            groups.push_back(root->ChildObject(i).Name());
        }
        EXPECT_EQ(groups, c.Groups) << c.Name;
        EXPECT_GE(Errors(c.Error), 1u) << c.Name;
        // Removes the finished map at once, so that the next case does not load beside a root left
        // from this one.
        Stage::DestroyImmediate(*root);
    }
}

TEST_F(MapSceneTest, AMissingTerrainBundleSkipsTheTerrain)
{
    const auto bundle = DataBundle("<Scene><Waters/></Scene>");
    Stage::SceneObject* terrain = nullptr;
    // LoadMap takes the name directly, without the look-up by number that Load does, so a map that
    // is in no table can be tried.
    Stage::SceneObject* root = m_Maps->LoadMap("NoSuchMap", bundle, terrain);
    ASSERT_NE(root, nullptr);
    // The root is still returned, so a caller has to test the terrain separately from the root.
    EXPECT_EQ(terrain, nullptr);
    EXPECT_EQ(root->GetTransform().Find("Terrain"), nullptr);
    EXPECT_EQ(Errors("NoSuchMap has no terrain bundle"), 1u);
    EXPECT_FALSE(bundle->IsLoaded());
}

TEST_F(MapSceneTest, UnknownMapsAndLoginKinds)
{
    Stage::SceneObject* terrain = nullptr;
    EXPECT_EQ(MapRenderer::GetMapName(99), "Bản đồ không xác định");
    EXPECT_EQ(MapRenderer::GetMapName(1), "Thành Tương Dương");
    EXPECT_EQ(MapRenderer::GetMapMusic(99), "");
    EXPECT_EQ(MapRenderer::GetLoginMapMusic(), "Login");
    EXPECT_EQ(m_Maps->Load(99, nullptr, terrain), nullptr);
    // Counted just before the refused call: an unknown login kind must return null without leaving
    // a half-built root in the scene.
    const std::size_t roots = Stage::Scene::GetRootObjects().size();
    EXPECT_EQ(m_Maps->LoadLoginMap(static_cast<LoginMapType>(3), terrain), nullptr);
    EXPECT_EQ(Stage::Scene::GetRootObjects().size(), roots);
}

TEST_F(MapSceneTest, TheLoginSceneryPlacesItselfTheCameraAndTheSky)
{
    std::vector<std::string> calls;
    // The hooks stand in a fixed order: ground height, camera, sky. The height hook is left null
    // here; the other two write what they receive into one list, which also shows the order of the
    // calls.
    MapRenderer::SetWorldHooks(
        {nullptr,
         [&calls](Stage::Vector3 position, Stage::Vector3 rotation)
         { calls.push_back("camera " + std::to_string(int(position.y)) + " " + std::to_string(int(rotation.x))); },
         [&calls](Stage::Color day, Stage::Color night)
         { calls.push_back("sky " + std::to_string(day.r) + " " + std::to_string(night.b)); }});
    Stage::SceneObject* terrain = nullptr;
    Stage::SceneObject* root = m_Maps->LoadLoginMap(LoginMapType::SelectRole, terrain);
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->Name(), "SelectRoleScene");
    EXPECT_NE(terrain, nullptr);
    EXPECT_FLOAT_EQ(root->GetTransform().LocalPosition().x, 10.0f);
    EXPECT_NEAR(root->GetTransform().LocalEulerAngles().y, 90.0f, 1e-3);
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[0], "camera 3 5");
    // std::to_string writes six decimals, so "sky 1.000000" is exactly 12 characters. The
    // comparison covers the day colour's red and leaves the night value open.
    EXPECT_EQ(calls[1].substr(0, 12), "sky 1.000000");
}

TEST_F(MapSceneTest, TheAutoFightRingFollowsTheGroundAndReplacesTheLastOne)
{
    // The made-up ground is 7 high where x is positive and 3 elsewhere, so a vertex's height tells
    // which side it was sampled on. The centre's own height of 5 must not show up.
    MapRenderer::SetWorldHooks({[](Stage::Vector3 point) { return point.x > 0 ? 7.0f : 3.0f; }, nullptr, nullptr});
    m_Maps->DrawCicleAutoFight(64, 300, 295, 0.0f, 5.0f, 0.0f);
    Stage::SceneObject* first = m_Maps->AutoCircle();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->Name(), "Auto Circle");
    EXPECT_EQ(first->Layer(), Brannock::Engine::Logic::Global::MapFxLayer());
    const auto& mesh = first->GetComponent<Stage::MeshFilter>()->SharedMesh();
    ASSERT_NE(mesh, nullptr);
    // 64 steps give 64 outer vertices followed by 64 inner ones, so vertex i has its inner twin at
    // i + 64. Each step is a quad of two triangles: 64 * 6 = 384 indices.
    EXPECT_EQ(mesh->VertexCount(), 128);
    EXPECT_EQ(mesh->Triangles().size(), 384u);
    // Vertex 0 lies east (height 7); its inner twin takes the same height.
    EXPECT_FLOAT_EQ(mesh->Vertices()[0].y, 7.0f);
    EXPECT_FLOAT_EQ(mesh->Vertices()[64].y, 7.0f);
    EXPECT_FLOAT_EQ(mesh->Vertices()[64].x, 295.0f);
    // Vertex 32 is half way round, on the west side, where the ground is 3 high.
    EXPECT_FLOAT_EQ(mesh->Vertices()[32].y, 3.0f);
    // The last quad closes on vertex 0.
    const std::vector<int> last(mesh->Triangles().end() - 6, mesh->Triangles().end());
    // The quad joins outer 63 and 0 with inner 127 and 64. Without the wrap-around the indices
    // would run on to 64 and 128, the second of which is past the end.
    EXPECT_EQ(last, (std::vector<int>{63, 0, 127, 0, 64, 127}));
    // (255, 47, 0, 255) reaches the material as 0-1 channels.
    const Stage::Color color = first->GetComponent<Stage::MeshRenderer>()->SharedMaterial()->GetColor("_BlendColor");
    EXPECT_FLOAT_EQ(color.r, 1.0f);
    EXPECT_NEAR(color.g, 47.0f / 255.0f, 1e-6);
    EXPECT_FLOAT_EQ(color.b, 0.0f);
    EXPECT_FLOAT_EQ(color.a, 1.0f);

    // A plain pointer cannot tell that its object is gone; a Ref answers null once the object has
    // been destroyed.
    const Stage::Ref<Stage::SceneObject> firstRef(first);
    m_Maps->DrawCicleAutoFight(64, 100, 95, 10.0f, 5.0f, 10.0f);
    // One frame has to pass before the check, so that a destruction put off to the end of the
    // frame has happened.
    StepFrames(1, 0.02);
    EXPECT_EQ(firstRef.Get(), nullptr);
    ASSERT_NE(m_Maps->AutoCircle(), nullptr);
    m_Maps->CollectGarbages();
    EXPECT_EQ(m_Maps->AutoCircle(), nullptr);
}

} // namespace
