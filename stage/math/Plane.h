#pragma once

#include "stage/math/Ray.h"

namespace Stage
{

// Points p with Dot(normal, p) + distance = 0.
struct Plane
{
    // NOLINTBEGIN(readability-identifier-naming): the engine's documented field names
    Vector3 normal = Vector3::Up();
    float distance = 0.0f;
    // NOLINTEND(readability-identifier-naming)

    constexpr Plane() = default;
    Plane(Vector3 inNormal, float d) : normal(inNormal.Normalized()), distance(d) {}
    Plane(Vector3 inNormal, Vector3 point) : normal(inNormal.Normalized()), distance(-Vector3::Dot(normal, point)) {}
    Plane(Vector3 a, Vector3 b, Vector3 c)
        : normal(Vector3::Cross(b - a, c - a).Normalized()), distance(-Vector3::Dot(normal, a))
    {
    }

    float GetDistanceToPoint(Vector3 p) const { return Vector3::Dot(normal, p) + distance; }
    bool GetSide(Vector3 p) const { return GetDistanceToPoint(p) > 0.0f; }
    Vector3 ClosestPointOnPlane(Vector3 p) const { return p - normal * GetDistanceToPoint(p); }

    // True when the ray meets the plane in front of its origin; `enter` is the distance along the
    // ray (negative when the plane is behind, 0 when the ray is parallel).
    bool Raycast(const Ray& ray, float& enter) const
    {
        float denom = Vector3::Dot(ray.direction, normal);
        float num = -Vector3::Dot(ray.origin, normal) - distance;
        if (Mathf::Approximately(denom, 0.0f))
        {
            enter = 0.0f;
            return false;
        }
        enter = num / denom;
        return enter > 0.0f;
    }
};

} // namespace Stage
