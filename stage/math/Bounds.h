/*
 * Keeps a box as centre and full size and derives its min and max corners each time a query needs
 * them. Containment, overlap, closest point and ray tests all read those corners, and both
 * Encapsulate overloads write the merged corners back through SetMinMax. The tests rely on a size
 * with no negative component, since nothing here reorders the corners.
 */
#pragma once

#include "stage/math/Ray.h"

namespace Stage
{

// Axis-aligned box by centre and full size.
struct Bounds
{
    // NOLINTBEGIN(readability-identifier-naming): the engine's documented field names
    Vector3 center;
    Vector3 size;
    // NOLINTEND(readability-identifier-naming)

    constexpr Bounds() = default;
    constexpr Bounds(Vector3 c, Vector3 s) : center(c), size(s) {}

    constexpr Vector3 Extents() const { return size * 0.5f; }
    constexpr Vector3 Min() const { return center - Extents(); }
    constexpr Vector3 Max() const { return center + Extents(); }
    // Expects min <= max on each axis. Size comes first because the centre is derived from it:
    // corners 2 and 6 give size 4, centre 4.
    constexpr void SetMinMax(Vector3 min, Vector3 max)
    {
        size = max - min;
        center = min + size * 0.5f;
    }
    constexpr void Encapsulate(Vector3 p) { SetMinMax(Vector3::Min(Min(), p), Vector3::Max(Max(), p)); }
    constexpr void Encapsulate(const Bounds& b)
    {
        SetMinMax(Vector3::Min(Min(), b.Min()), Vector3::Max(Max(), b.Max()));
    }
    // Adds to the full size, so each face moves by half the amount.
    constexpr void Expand(float amount) { size += Vector3{amount, amount, amount}; }
    // Inclusive on every face.
    constexpr bool Contains(Vector3 p) const
    {
        Vector3 lo = Min();
        Vector3 hi = Max();
        return p.x >= lo.x && p.x <= hi.x && p.y >= lo.y && p.y <= hi.y && p.z >= lo.z && p.z <= hi.z;
    }
    constexpr bool Intersects(const Bounds& b) const
    {
        Vector3 lo = Min(), hi = Max(), blo = b.Min(), bhi = b.Max();
        return lo.x <= bhi.x && hi.x >= blo.x && lo.y <= bhi.y && hi.y >= blo.y && lo.z <= bhi.z && hi.z >= blo.z;
    }
    constexpr Vector3 ClosestPoint(Vector3 p) const
    {
        Vector3 lo = Min(), hi = Max();
        return {Mathf::Clamp(p.x, lo.x, hi.x), Mathf::Clamp(p.y, lo.y, hi.y), Mathf::Clamp(p.z, lo.z, hi.z)};
    }
    // Zero for a point inside, where ClosestPoint returns the point itself.
    constexpr float SqrDistance(Vector3 p) const { return (ClosestPoint(p) - p).SqrMagnitude(); }

    // Slab test. A ray starting inside hits at distance 0; a hit behind the origin is no hit.
    bool IntersectRay(const Ray& ray, float& distance) const
    {
        Vector3 lo = Min();
        Vector3 hi = Max();
        float tMin = 0.0f;
        float tMax = Mathf::Infinity;
        for (int axis = 0; axis < 3; ++axis)
        {
            float o = ray.origin[axis];
            float d = ray.direction[axis];
            // Dividing by a near-zero component could give infinity or NaN. A parallel ray either
            // misses its slab outright or leaves the range unchanged.
            if (Mathf::Abs(d) < 1e-12f)
            {
                if (o < lo[axis] || o > hi[axis])
                {
                    distance = 0.0f;
                    return false;
                }
                continue;
            }
            float t1 = (lo[axis] - o) / d;
            float t2 = (hi[axis] - o) / d;
            if (t1 > t2)
            {
                float t = t1;
                t1 = t2;
                t2 = t;
            }
            tMin = Mathf::Max(tMin, t1);
            tMax = Mathf::Min(tMax, t2);
            // Latest entry must not pass earliest exit. A slab spanning t -4 to -2 pulls tMax
            // below the starting tMin of 0: a miss.
            if (tMin > tMax)
            {
                distance = 0.0f;
                return false;
            }
        }
        // Measured in multiples of the direction's length.
        distance = tMin;
        return true;
    }
    bool IntersectRay(const Ray& ray) const
    {
        float distance = 0.0f;
        return IntersectRay(ray, distance);
    }

    friend constexpr bool operator==(const Bounds& a, const Bounds& b)
    {
        return a.center == b.center && a.size == b.size;
    }
};

} // namespace Stage
