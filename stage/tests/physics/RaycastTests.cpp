/*
 * These tests build small worlds of boxes and meshes and check what rays report about them: which
 * collider, how far, where and with what normal. One test sends camera rays at a sloping terrain
 * and checks layer masks; the other runs a table of single rays past boxes and a mirrored quad,
 * then changes the scene and casts again. Expected values are worked out from the geometry, not
 * recorded from a run. Both tests rely on the fixture having named layers 8 and 9 and on its
 * helpers placing the terrain on 8 and boxes on 9.
 */
#include "stage/physics/BoxCollider.h"
#include "stage/physics/MeshCollider.h"
#include "stage/physics/Physics.h"
#include "stage/render/Camera.h"
#include "stage/render/Mesh.h"
#include "stage/scene/Layers.h"
#include "stage/scene/Scene.h"
#include "testsupport/stage/WorldFixture.h"

#include <cmath>

using namespace Stage;

namespace
{
// Ground height of the terrain below: a gentle slope in x and z.
float Height(float x, float z)
{
    // The height is linear in x and z, so the flat triangles match it between grid vertices too.
    // That lets the tests compare off-grid points: at (12.5, 33) it gives 1.25 + 1.65 + 2 = 4.9.
    return 0.1f * x + 0.05f * z + 2.0f;
}

class RaycastTest : public Testing::WorldFixture
{
protected:
    void SetUp() override
    {
        // The base set-up runs first, then the names are registered, because LayerMask::GetMask
        // looks layers up by name. The numbers must agree with those the two helpers pass to
        // SetLayer.
        WorldFixture::SetUp();
        Layers::SetLayerName(8, "Terrain Objects");
        Layers::SetLayerName(9, "Game Objects");
    }

    // A grid of 20 x 20 cells of 10 units over (0..200, 0..200), triangles wound both ways.
    MeshCollider& MakeTerrain()
    {
        auto mesh = std::make_shared<Mesh>();
        std::vector<Vector3> vertices;
        std::vector<int> triangles;
        constexpr int Cells = 20;
        for (int j = 0; j <= Cells; ++j)
        {
            for (int i = 0; i <= Cells; ++i)
            {
                const float x = static_cast<float>(i) * 10.0f;
                const float z = static_cast<float>(j) * 10.0f;
                vertices.push_back({x, Height(x, z), z});
            }
        }
        for (int j = 0; j < Cells; ++j)
        {
            for (int i = 0; i < Cells; ++i)
            {
                // Vertices are stored row by row with Cells + 1 = 21 in a row, so b is the
                // neighbour in x, c the neighbour in z and d the opposite corner. For i = 2, j = 1
                // they are 23, 24, 44 and 45.
                const int a = j * (Cells + 1) + i;
                const int b = a + 1;
                const int c = a + Cells + 1;
                const int d = c + 1;
                // Even cells list their corners so that the cross product of the edges points up,
                // and odd cells so that it points down. A ray from above therefore meets both
                // windings, and the tests fail if one side of a triangle is skipped or if a normal
                // is reported without being turned towards the ray.
                if ((i + j) % 2 == 0)
                {
                    triangles.insert(triangles.end(), {a, c, b, b, c, d});
                }
                else
                {
                    triangles.insert(triangles.end(), {a, b, c, b, d, c});
                }
            }
        }
        mesh->SetVertices(std::move(vertices));
        mesh->SetTriangles(std::move(triangles));
        SceneObject& terrain = Scene::CreateObject("Terrain");
        terrain.SetLayer(8);
        MeshCollider& collider = terrain.AddComponent<MeshCollider>();
        collider.SetSharedMesh(mesh);
        return collider;
    }

    // The collider keeps its default size, a unit cube, so the scale is also the box's size in
    // world units and each face lies half of it from the position.
    BoxCollider& MakeBox(const char* name, Vector3 position, Vector3 euler = {}, Vector3 scale = Vector3::One())
    {
        SceneObject& object = Scene::CreateObject(name);
        object.SetLayer(9);
        object.GetTransform().SetPosition(position);
        object.GetTransform().SetEulerAngles(euler);
        object.GetTransform().SetLocalScale(scale);
        return object.AddComponent<BoxCollider>();
    }
};

TEST_F(RaycastTest, ACameraRayThroughAScreenPointFindsTheGroundAndHonoursTheMask)
{
    MeshCollider& terrain = MakeTerrain();
    // The ground at (100, 100) is at 17, so a box 2 high centred at 18 rests on it and spans y 17
    // to 19. The ray from the camera to that ground point enters the side at z = 98, at a height
    // of about 18.6, before it reaches the terrain.
    BoxCollider& crate = MakeBox("Crate", {100, Height(100, 100) + 1, 100}, {}, {4, 2, 4});
    SceneObject& eye = Scene::CreateObject("Main Camera");
    eye.SetTag("MainCamera");
    eye.GetTransform().SetPosition({100, 80, 20});
    eye.GetTransform().LookAt({100, Height(100, 100), 100});
    Camera& camera = eye.AddComponent<Camera>();
    ASSERT_EQ(Camera::Main(), &camera);
    const int terrainMask = LayerMask::GetMask("Terrain Objects");
    // A name that no layer has adds no bit and does not spoil the rest of the mask, so the result
    // is 256 + 512 = 768.
    const int everything = LayerMask::GetMask("Terrain Objects", "Game Objects", "No Such Layer");
    EXPECT_EQ(everything, (1 << 8) | (1 << 9));

    // Ground points seen through the camera come back from their screen positions.
    for (Vector3 ground : {Vector3{100, 0, 100}, Vector3{60, 0, 140}, Vector3{150, 0, 70}, Vector3{30, 0, 180}})
    {
        // The listed y values are placeholders; the loop works on a copy and puts the point on the
        // slope before projecting it.
        ground.y = Height(ground.x, ground.z);
        SCOPED_TRACE(testing::Message() << ground.x << "," << ground.z);
        const Vector3 screen = camera.WorldToScreenPoint(ground);
        RaycastHit hit;
        ASSERT_TRUE(Physics::Raycast(camera.ScreenPointToRay(screen), &hit, 2147483648.0f, terrainMask));
        EXPECT_EQ(hit.Collider.Get(), &terrain);
        EXPECT_EQ(hit.Transform.Get(), &terrain.GetTransform());
        EXPECT_NEAR(hit.Point.x, ground.x, 1e-2f);
        EXPECT_NEAR(hit.Point.y, ground.y, 1e-2f);
        EXPECT_NEAR(hit.Point.z, ground.z, 1e-2f);
        EXPECT_GE(hit.TriangleIndex, 0);
        // The slope's normal has y = 1 / sqrt(1 + 0.01 + 0.0025), about 0.994. A normal left
        // pointing down by an odd cell would give the same size with a minus sign.
        EXPECT_GT(hit.Normal.y, 0.9f);
        // Terrain alone, whatever the mask.
        RaycastHit direct;
        EXPECT_TRUE(terrain.Raycast(camera.ScreenPointToRay(screen), Mathf::Infinity, &direct));
        EXPECT_NEAR(direct.Distance, hit.Distance, 1e-4f);
    }
    // The crate stands in the way of the centre point unless the mask leaves it out.
    const Vector3 centre = camera.WorldToScreenPoint({100, Height(100, 100), 100});
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(camera.ScreenPointToRay(centre), &hit, Mathf::Infinity, everything));
    EXPECT_EQ(hit.Collider.Get(), &crate);
    EXPECT_EQ(Physics::RaycastAll(camera.ScreenPointToRay(centre), Mathf::Infinity, everything).size(), 2u);
    // Layer 3 holds neither object, so the same ray that just found two colliders finds none.
    EXPECT_FALSE(Physics::Raycast(camera.ScreenPointToRay(centre), &hit, Mathf::Infinity, 1 << 3));

    // Ground height: straight down from 5000 on the terrain layer.
    for (auto [x, z] : {std::pair{12.5f, 33.0f}, std::pair{199.0f, 1.0f}, std::pair{77.7f, 145.2f}})
    {
        // Near 5000 neighbouring floats are about 0.0005 apart, so the tolerance of 0.001 leaves
        // room for roughly two steps of rounding in the hit height.
        ASSERT_TRUE(Physics::Raycast({x, 5000, z}, Vector3::Down(), 2147483648.0f, terrainMask, &hit));
        EXPECT_NEAR(hit.Point.y, Height(x, z), 1e-3f);
    }
    // The terrain starts at x = 0, so a vertical ray at x = -5 passes beside it.
    EXPECT_FALSE(Physics::Raycast({-5, 5000, 10}, Vector3::Down(), Mathf::Infinity, terrainMask, &hit));
}

TEST_F(RaycastTest, RayTable)
{
    // A box turned 45 degrees about y and stretched 2x along its own x, centred at z = 10.
    BoxCollider& turned = MakeBox("Turned", {0, 0, 10}, {0, 45, 0}, {2, 1, 1});
    BoxCollider& far = MakeBox("Far", {0, 0, 30});
    // This box and the hidden one stand between the origin of the first case and the turned box.
    // If a disabled collider or an inactive object were still hit, the nearest result would
    // change.
    BoxCollider& disabled = MakeBox("Disabled", {0, 0, 5});
    disabled.SetEnabled(false);
    BoxCollider& hidden = MakeBox("Hidden", {0, 0, 6});
    hidden.GetSceneObject().SetActive(false);

    // Mirrored mesh: a quad facing -z, scaled by -1 in x, at z = 40.
    auto quad = std::make_shared<Mesh>();
    quad->SetVertices({{-1, -1, 0}, {1, -1, 0}, {1, 1, 0}, {-1, 1, 0}});
    quad->SetTriangles({0, 1, 2, 0, 2, 3});
    SceneObject& wall = Scene::CreateObject("Wall");
    wall.GetTransform().SetPosition({0, 0, 40});
    wall.GetTransform().SetLocalScale({-1, 1, 1});
    MeshCollider& mirrored = wall.AddComponent<MeshCollider>();
    mirrored.SetSharedMesh(quad);

    // Along x = 0 the turned 2 x 1 footprint is entered through its long side, half a unit out from the
    // centre across the side: at z = 10 - 0.5 / cos(45).
    const float turnedNear = 10.0f - std::sqrt(0.5f);
    struct Case
    {
        const char* Name;
        Vector3 Origin;
        Vector3 Direction;
        float MaxDistance;
        const Collider* Expected;
        float Distance;
        Vector3 Normal;
    };
    // Each row has one ray and its expected hit, with a null collider meaning a miss. The far
    // box's front face is at 29.5, so from z = 20 a limit of 9.5 just reaches it and 9.49 does
    // not, which makes the limit inclusive. A direction of length 7 still reports 9.5, because
    // distance is in world units and not in multiples of the direction. The two mesh rows expect a
    // hit from either side, with the normal facing the ray's origin.
    const Case cases[] = {
        {"nearest of all",
         {0, 0, -10},
         {0, 0, 1},
         1000,
         &turned,
         turnedNear + 10.0f,
         {-std::sqrt(0.5f), 0, -std::sqrt(0.5f)}},
        {"inside a box misses it", {0, 0, 10}, {0, 0, 1}, 1000, &far, 19.5f, {0, 0, -1}},
        {"max distance reaches the face", {0, 0, 20}, {0, 0, 1}, 9.5f, &far, 9.5f, {0, 0, -1}},
        {"max distance just short", {0, 0, 20}, {0, 0, 1}, 9.49f, nullptr, 0, {}},
        {"mesh from the front", {0.5f, 0.5f, 35}, {0, 0, 1}, 1000, &mirrored, 5.0f, {0, 0, -1}},
        {"mesh from behind", {0.5f, 0.5f, 45}, {0, 0, -1}, 1000, &mirrored, 5.0f, {0, 0, 1}},
        {"direction is normalised", {0, 0, 20}, {0, 0, 7}, 1000, &far, 9.5f, {0, 0, -1}},
        {"zero direction", {0, 0, 20}, {0, 0, 0}, 1000, nullptr, 0, {}},
        {"parallel outside", {5, 0, -10}, {0, 0, 1}, 1000, nullptr, 0, {}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.Name);
        RaycastHit hit;
        const bool found = Physics::Raycast(c.Origin, c.Direction, c.MaxDistance, Physics::AllLayers, &hit);
        ASSERT_EQ(found, c.Expected != nullptr);
        if (found)
        {
            EXPECT_EQ(hit.Collider.Get(), c.Expected);
            EXPECT_NEAR(hit.Distance, c.Distance, 1e-4f);
            EXPECT_TRUE(Vector3::Approximately(hit.Normal, c.Normal))
                << hit.Normal.x << "," << hit.Normal.y << "," << hit.Normal.z;
            EXPECT_TRUE(Vector3::Approximately(hit.Point, c.Origin + c.Direction.Normalized() * c.Distance));
        }
    }

    // Every hit, nearest first, one per collider; the disabled and inactive boxes are never among them.
    const auto all = Physics::RaycastAll({0, 0, -10}, Vector3::Forward());
    // The ray at x = 0, y = 0 crosses the quad on the diagonal shared by its two triangles, and it
    // also enters and leaves each box, yet each collider is counted once.
    ASSERT_EQ(all.size(), 3u);
    EXPECT_EQ(all[0].Collider.Get(), &turned);
    EXPECT_EQ(all[1].Collider.Get(), &far);
    EXPECT_EQ(all[2].Collider.Get(), &mirrored);
    EXPECT_EQ(all[2].TriangleIndex >= 0, true);
    // Boxes have no triangles and report -1, so the index must not be used on a mesh without
    // checking it first.
    EXPECT_EQ(all[0].TriangleIndex, -1);
    // The collider's own query ignores its state and layer.
    EXPECT_TRUE(disabled.Raycast(Ray({0, 0, 0}, Vector3::Forward()), 100, nullptr));

    // Enabling, activating, destroying and changing the mesh all show at once.
    disabled.SetEnabled(true);
    hidden.GetSceneObject().SetActive(true);
    EXPECT_EQ(Physics::RaycastAll({0, 0, -10}, Vector3::Forward()).size(), 5u);
    // The reference is dead after this call and must not be used again. The nearest collider is
    // then the reactivated box at z = 6.
    DestroyImmediate(disabled);
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0, 0, -10}, Vector3::Forward(), 1000, Physics::AllLayers, &hit));
    EXPECT_EQ(hit.Collider.Get(), &hidden);
    hidden.GetSceneObject().SetActive(false);
    // The collider shares this mesh, so moving the vertices by 2 in z is enough without assigning
    // the mesh again. The wall is now hit at 40 + 2 = 42, which is 7 from z = 35.
    quad->SetVertices({{-1, -1, 2}, {1, -1, 2}, {1, 1, 2}, {-1, 1, 2}});
    ASSERT_TRUE(Physics::Raycast({0.5f, 0.5f, 35}, Vector3::Forward(), 1000, Physics::AllLayers, &hit));
    EXPECT_NEAR(hit.Distance, 7.0f, 1e-4f);
}
} // namespace
