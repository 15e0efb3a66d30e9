/*
 * Answers where a screen point falls on a rect by meeting the rect's plane in world space,
 * converting the hit to local space and testing it against the rect. Each step calls the one
 * before, so a ray that misses the plane makes all three return false, with the output pointers
 * left unwritten.
 */
#include "stage/canvas/RectUtility.h"

#include "stage/canvas/RectTransform.h"
#include "stage/math/Plane.h"

#include <cmath>

#include "stage/render/Camera.h"

namespace Stage
{
bool RectUtility::ScreenPointToWorldPointInRectangle(const RectTransform& rect, Vector2 screenPoint,
                                                     const Camera* camera, Vector3* world, float* distance)
{
    const Vector3 normal = rect.Rotation() * Vector3::Back();
    const Vector3 origin = rect.Position();
    Vector3 hit;
    float along = 0.0f;
    if (camera == nullptr)
    {
        // The ray x = sx, y = sy coming from z = -infinity: solve the plane for z.
        if (std::fabs(normal.z) < 1e-6f)
        {
            return false;
        }
        // For origin (0, 0, 5), normal (0.6, 0, -0.8) and screen point (4, 0), z = 5 - 2.4 / -0.8
        // = 8. The normal's sign cancels out.
        const float z =
            origin.z - (normal.x * (screenPoint.x - origin.x) + normal.y * (screenPoint.y - origin.y)) / normal.z;
        hit = {screenPoint.x, screenPoint.y, z};
    }
    else
    {
        const Ray ray = camera->ScreenPointToRay(Vector3(screenPoint.x, screenPoint.y, 0.0f));
        const Plane plane(normal, origin);
        if (!plane.Raycast(ray, along))
        {
            return false;
        }
        hit = ray.GetPoint(along);
    }
    // Either output may be null when the caller does not need it.
    if (world != nullptr)
    {
        *world = hit;
    }
    if (distance != nullptr)
    {
        *distance = along;
    }
    return true;
}

bool RectUtility::ScreenPointToLocalPointInRectangle(const RectTransform& rect, Vector2 screenPoint,
                                                     const Camera* camera, Vector2* local)
{
    Vector3 world;
    if (!ScreenPointToWorldPointInRectangle(rect, screenPoint, camera, &world))
    {
        return false;
    }
    const Vector3 point = rect.InverseTransformPoint(world);
    if (local != nullptr)
    {
        *local = {point.x, point.y};
    }
    return true;
}

bool RectUtility::RectangleContainsScreenPoint(const RectTransform& rect, Vector2 screenPoint, const Camera* camera)
{
    Vector2 local;
    if (!ScreenPointToLocalPointInRectangle(rect, screenPoint, camera, &local))
    {
        return false;
    }
    return rect.Rect().Contains(local);
}
} // namespace Stage
