/*
 * These tests check a camera's conversions between world, screen and viewport positions, and the
 * rules that pick the main camera. The grid test sends screen points out as rays and world points
 * and projects them back, for both projections, partial viewports and render targets. Since a
 * round trip could hide two errors that cancel, a second test compares projections with values
 * computed by hand. The last test changes tags, depth and enabled state step by step, so its
 * checks depend on their order.
 */
#include "stage/render/Camera.h"
#include "stage/render/RenderTexture.h"
#include "stage/scene/Scene.h"
#include "testsupport/stage/WorldFixture.h"

#include <cmath>

using namespace Stage;

namespace
{
void ExpectNear(Vector3 actual, Vector3 expected, float tolerance = 1e-3f)
{
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

class CameraTest : public Testing::WorldFixture
{
protected:
    // Position and rotation are deliberately uneven, so that a mistake in the order of transforms
    // or in a sign cannot cancel out as it might for a camera at the origin.
    Camera& MakeCamera(const char* name = "Camera")
    {
        SceneObject& object = Scene::CreateObject(name);
        object.GetTransform().SetPosition({2, 5, -10});
        object.GetTransform().SetEulerAngles({20, 30, 0});
        // A scale on the camera must not change the projection.
        object.GetTransform().SetLocalScale({3, 3, 3});
        return object.AddComponent<Camera>();
    }
};

struct ProjectionCase
{
    const char* Name;
    bool Orthographic;
    Rect Viewport;
    // A width of 0 selects the screen for both dimensions; the height is read only when the width
    // is positive.
    int TargetWidth; // 0: the screen
    int TargetHeight;
};

TEST_F(CameraTest, ScreenToRayAndWorldToScreenAreInversesOverAGrid)
{
    const ProjectionCase cases[] = {
        {"perspective", false, {0, 0, 1, 1}, 0, 0},
        {"orthographic", true, {0, 0, 1, 1}, 0, 0},
        {"viewport rect", false, {0.25f, 0.5f, 0.5f, 0.5f}, 0, 0},
        {"orthographic viewport", true, {0.1f, 0.0f, 0.3f, 0.6f}, 0, 0},
        {"target texture", false, {0, 0, 1, 1}, 256, 128},
        {"target and rect", true, {0.5f, 0.5f, 0.5f, 0.5f}, 300, 200},
    };
    for (const ProjectionCase& c : cases)
    {
        SCOPED_TRACE(c.Name);
        Camera& camera = MakeCamera();
        camera.SetOrthographic(c.Orthographic);
        camera.SetOrthographicSize(7);
        camera.SetFieldOfView(50);
        camera.SetRect(c.Viewport);
        if (c.TargetWidth > 0)
        {
            camera.SetTargetTexture(std::make_shared<RenderTexture>(c.TargetWidth, c.TargetHeight));
        }
        // Without a target the expected sizes are those of a 1280 x 720 screen. The viewport is a
        // fraction of that: 0.3 by 0.6 gives 384 x 432 pixels and an aspect of about 0.89, not the
        // screen's 1.78.
        const float width = c.TargetWidth > 0 ? static_cast<float>(c.TargetWidth) : 1280.0f;
        const float height = c.TargetWidth > 0 ? static_cast<float>(c.TargetHeight) : 720.0f;
        EXPECT_EQ(camera.PixelWidth(), static_cast<int>(std::lround(c.Viewport.width * width)));
        EXPECT_EQ(camera.PixelHeight(), static_cast<int>(std::lround(c.Viewport.height * height)));
        EXPECT_FLOAT_EQ(camera.Aspect(), (c.Viewport.width * width) / (c.Viewport.height * height));

        const Rect pixels = camera.PixelRect();
        for (int i = 0; i <= 4; ++i)
        {
            for (int j = 0; j <= 4; ++j)
            {
                // Points are offset by the pixel rectangle's corner because screen positions count
                // from the whole target's origin, not from the viewport's. The 5 x 5 grid includes
                // the edges and corners.
                const Vector3 screen{pixels.x + pixels.width * static_cast<float>(i) / 4.0f,
                                     pixels.y + pixels.height * static_cast<float>(j) / 4.0f, 0.0f};
                const Ray ray = camera.ScreenPointToRay(screen);
                EXPECT_NEAR(ray.direction.Magnitude(), 1.0f, 1e-5f);
                // The ray starts on the near plane.
                EXPECT_NEAR(camera.WorldToScreenPoint(ray.origin).z, camera.NearClipPlane(), 1e-3f);
                for (float along : {0.0f, 3.0f, 40.0f})
                {
                    // Only x and y are compared, since on a slanted perspective ray the distance
                    // along it is not the depth that the projection returns in z.
                    const Vector3 back = camera.WorldToScreenPoint(ray.GetPoint(along));
                    EXPECT_NEAR(back.x, screen.x, 0.01f) << i << "," << j << " at " << along;
                    EXPECT_NEAR(back.y, screen.y, 0.01f) << i << "," << j << " at " << along;
                }
                // A screen point with a depth comes back from the world.
                const Vector3 deep{screen.x, screen.y, 25.0f};
                const Vector3 world = camera.ScreenToWorldPoint(deep);
                const Vector3 again = camera.WorldToScreenPoint(world);
                EXPECT_NEAR(again.x, deep.x, 1e-2f);
                EXPECT_NEAR(again.y, deep.y, 1e-2f);
                EXPECT_NEAR(again.z, deep.z, 1e-3f);
                const Vector3 viewport = camera.ScreenToViewportPoint(screen);
                EXPECT_TRUE(Vector3::Approximately(camera.ViewportPointToRay(viewport).direction, ray.direction));
            }
        }
        // Each case gets a new camera, so a target texture or viewport from one case does not
        // carry over to the next. The reference is invalid from here on.
        DestroyImmediate(camera.GetSceneObject());
    }
}

TEST_F(CameraTest, ProjectsByTheStatedFormulas)
{
    SceneObject& object = Scene::CreateObject("Eye");
    Camera& camera = object.AddComponent<Camera>();
    // Perspective, 60 degrees: a point at depth z on the top edge has y = z * tan(30).
    const float z = 10.0f;
    // With the default 60 degree field of view the top edge at depth 10 is at 10 * 0.577 = 5.77,
    // which must land on y = 720. Screen y therefore grows upwards from the bottom edge.
    const float top = z * std::tan(30.0f * Mathf::Deg2Rad);
    ExpectNear(camera.WorldToScreenPoint({0, top, z}), {640, 720, z});
    ExpectNear(camera.WorldToScreenPoint({0, 0, z}), {640, 360, z});
    camera.SetOrthographic(true);
    // The default orthographic size of 5 is half the view's height, and half its width is 5 * 1280
    // / 720, about 8.89. That corner maps to (0, 0), and the depth of 3 passes through unchanged.
    ExpectNear(camera.WorldToScreenPoint({-5.0f * 1280 / 720, -5, 3}), {0, 0, 3});
    const Ray ray = camera.ScreenPointToRay(Vector2{0, 0});
    EXPECT_TRUE(Vector3::Approximately(ray.direction, Vector3::Forward()));
    // The ray begins on the default near plane, 0.3 in front of the camera, and not at the
    // camera's own position.
    EXPECT_NEAR(ray.origin.z, 0.3f, 1e-6f);
}

TEST_F(CameraTest, MainIsTheFirstEnabledTaggedCameraOnAnActiveObject)
{
    Camera& untagged = MakeCamera("Untagged");
    Camera& first = MakeCamera("First");
    Camera& second = MakeCamera("Second");
    first.GetSceneObject().SetTag("MainCamera");
    second.GetSceneObject().SetTag("MainCamera");
    untagged.SetDepth(5);
    // Depth orders AllCameras from low to high but does not decide Main: the second camera leads
    // the list, while the first one created stays the main camera.
    second.SetDepth(-1);
    EXPECT_EQ(Camera::Main(), &first);
    EXPECT_EQ(Camera::AllCameras(), (std::vector<Camera*>{&second, &first, &untagged}));

    first.SetEnabled(false);
    EXPECT_EQ(Camera::Main(), &second);
    second.GetSceneObject().SetActive(false);
    // The untagged camera is still enabled, but it is not used as a fallback, so callers of Main
    // must be ready for null.
    EXPECT_EQ(Camera::Main(), nullptr);
    first.SetEnabled(true);
    EXPECT_EQ(Camera::Main(), &first);
    EXPECT_EQ(Camera::AllCameras(), (std::vector<Camera*>{&first, &untagged}));
    DestroyImmediate(first.GetSceneObject());
    EXPECT_EQ(Camera::Main(), nullptr);
}
} // namespace
