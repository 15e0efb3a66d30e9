/*
 * Runs the part of a ray query that colliders share and keeps the list of queryable colliders up
 * to date. Raycast rejects cheaply by world box, maps the ray to local space for the shape's own
 * RaycastLocal, and maps the result back. OnEnable and OnDisable enter and remove the collider in
 * PhysicsState, which Physics reads.
 */
#include "stage/physics/Collider.h"

#include "stage/physics/detail/PhysicsState.h"

namespace Stage
{

bool Collider::Raycast(const Ray& ray, float maxDistance, RaycastHit* hit) const
{
    // Written as a negated >= so that a NaN distance is rejected along with negative ones;
    // infinity passes.
    if (ray.direction.SqrMagnitude() == 0.0f || !(maxDistance >= 0.0f))
    {
        return false;
    }
    float boxDistance = 0.0f;
    if (!Bounds().IntersectRay(ray, boxDistance) || boxDistance > maxDistance)
    {
        return false;
    }
    const Matrix4x4& toLocal = GetTransform().WorldToLocalMatrix();
    const Vector3 origin = toLocal.MultiplyPoint3x4(ray.origin);
    // Left unnormalised on purpose: the mapping is linear, so the same t marks the same point on
    // the local and the world ray. Normalising here would turn t into a local distance.
    const Vector3 direction = toLocal.MultiplyVector(ray.direction);
    float t = 0.0f;
    Vector3 localNormal;
    int triangle = -1;
    if (!RaycastLocal(origin, direction, maxDistance, t, localNormal, triangle) || t > maxDistance)
    {
        return false;
    }
    if (hit != nullptr)
    {
        // Normals map with the inverse transpose of the world matrix, which is the transpose of `toLocal`.
        Vector3 normal{toLocal.m00 * localNormal.x + toLocal.m10 * localNormal.y + toLocal.m20 * localNormal.z,
                       toLocal.m01 * localNormal.x + toLocal.m11 * localNormal.y + toLocal.m21 * localNormal.z,
                       toLocal.m02 * localNormal.x + toLocal.m12 * localNormal.y + toLocal.m22 * localNormal.z};
        normal = normal.Normalized();
        // Shapes may report a normal for either side, so it is turned to face against the ray.
        if (Vector3::Dot(normal, ray.direction) > 0.0f)
        {
            normal = -normal;
        }
        hit->Point = ray.GetPoint(t);
        hit->Normal = normal;
        hit->Distance = t;
        hit->Collider = Ref<Stage::Collider>::From(*this);
        hit->Transform = Ref<Stage::Transform>::From(GetTransform());
        hit->TriangleIndex = triangle;
    }
    return true;
}

Bounds Collider::WorldBoxOf(const Stage::Bounds& local) const
{
    const Matrix4x4& toWorld = GetTransform().LocalToWorldMatrix();
    const Vector3 lo = local.Min();
    const Vector3 hi = local.Max();
    // Starts from corner 0 as an empty box; starting from a default box could pull the world
    // origin in.
    Stage::Bounds world(toWorld.MultiplyPoint3x4(lo), Vector3::Zero());
    for (int corner = 1; corner < 8; ++corner)
    {
        // Each bit of corner picks low or high on one axis: 5 is binary 101, which gives hi.x,
        // lo.y, hi.z.
        world.Encapsulate(toWorld.MultiplyPoint3x4(
            {(corner & 1) != 0 ? hi.x : lo.x, (corner & 2) != 0 ? hi.y : lo.y, (corner & 4) != 0 ? hi.z : lo.z}));
    }
    return world;
}

void Collider::OnEnable()
{
    detail::PhysicsState::Join(*this);
}

void Collider::OnDisable()
{
    detail::PhysicsState::Leave(*this);
}

} // namespace Stage
