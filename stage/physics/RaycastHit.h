#pragma once

#include "stage/core/Ref.h"
#include "stage/math/Vector3.h"

namespace Stage
{
class Collider;
class Transform;

// Where a ray met a collider.
struct RaycastHit
{
    Vector3 Point;
    // Facing the ray's origin.
    Vector3 Normal;
    float Distance = 0.0f;
    Ref<Stage::Collider> Collider;
    // The collider's object.
    Ref<Stage::Transform> Transform;
    // The mesh triangle hit, else -1.
    int TriangleIndex = -1;
};

} // namespace Stage
