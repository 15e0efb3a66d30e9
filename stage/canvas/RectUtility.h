#pragma once

#include "stage/math/Ray.h"
#include "stage/math/Vector2.h"

namespace Stage
{
class Camera;
class RectTransform;

// Screen-space questions about rects. A null camera means an overlay canvas: the screen point is a ray
// along +Z from z = -infinity; otherwise the camera's ray through the pixel is used.
class RectUtility
{
public:
    // The point where the ray meets the rect's plane, in the rect's local space (origin at the pivot).
    // False when the plane is parallel to the ray (or behind the camera).
    static bool ScreenPointToLocalPointInRectangle(const RectTransform& rect, Vector2 screenPoint, const Camera* camera,
                                                   Vector2* local);
    // The same, with the distance along the camera ray (0 for an overlay ray) and the world point.
    static bool ScreenPointToWorldPointInRectangle(const RectTransform& rect, Vector2 screenPoint, const Camera* camera,
                                                   Vector3* world, float* distance = nullptr);
    // The local point lies inside `Rect()` (minimum inclusive, maximum exclusive).
    static bool RectangleContainsScreenPoint(const RectTransform& rect, Vector2 screenPoint, const Camera* camera);
};
} // namespace Stage
