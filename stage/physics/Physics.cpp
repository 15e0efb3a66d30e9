/*
 * Answers scene-wide ray queries by asking each eligible collider in turn. Candidates filters the
 * registered colliders by state and layer, then Raycast keeps the nearest hit and RaycastAll
 * collects one hit per collider and sorts them. The Ray overloads forward to the versions that
 * take an origin and a direction. Registration order matters, as it settles ties in both queries.
 */
#include "stage/physics/Physics.h"

#include "stage/physics/Collider.h"
#include "stage/physics/detail/PhysicsState.h"

#include <algorithm>

namespace Stage
{

namespace
{
bool InMask(const Collider& collider, int layerMask)
{
    // Unsigned arithmetic lets the mask -1 stand for all 32 bits and makes bit 31 usable. Layer 8
    // tests the bit 256; the layer must lie within 0 to 31.
    return (static_cast<unsigned>(layerMask) & (1u << static_cast<unsigned>(collider.GetSceneObject().Layer()))) != 0;
}

std::vector<Collider*> Candidates(int layerMask)
{
    std::vector<Collider*> out;
    auto* state = detail::WorldExtension<detail::PhysicsState>::Find();
    // No state exists in this world, so there is nothing to test.
    if (state == nullptr)
    {
        return out;
    }
    // Drops dead references here, so the list does not keep growing with them.
    std::erase_if(state->Colliders, [](const Ref<Collider>& ref) { return !IsAlive(ref); });
    for (const Ref<Collider>& ref : state->Colliders)
    {
        Collider* collider = ref.Get();
        // A collider marked for destruction still answers until the frame's flush removes it.
        if (collider != nullptr && collider->IsActiveAndEnabled() && InMask(*collider, layerMask))
        {
            out.push_back(collider);
        }
    }
    return out;
}
} // namespace

bool Physics::Raycast(Vector3 origin, Vector3 direction, float maxDistance, int layerMask, RaycastHit* hit)
{
    // A zero vector has no direction to normalise, so it is answered before the Ray is made.
    if (direction.SqrMagnitude() == 0.0f)
    {
        return false;
    }
    const Ray ray(origin, direction);
    bool found = false;
    RaycastHit best;
    for (Collider* collider : Candidates(layerMask))
    {
        RaycastHit candidate;
        // After the first hit, its distance becomes the limit, so farther colliders can be
        // rejected early by their world box. That limit is inclusive, so the strict comparison is
        // what keeps the earlier collider on a tie.
        if (collider->Raycast(ray, found ? best.Distance : maxDistance, &candidate) &&
            (!found || candidate.Distance < best.Distance))
        {
            // Collected in a local first, so the caller's hit is left untouched on a miss.
            best = candidate;
            found = true;
        }
    }
    if (found && hit != nullptr)
    {
        *hit = best;
    }
    return found;
}

bool Physics::Raycast(const Ray& ray, RaycastHit* hit, float maxDistance, int layerMask)
{
    return Raycast(ray.origin, ray.direction, maxDistance, layerMask, hit);
}

std::vector<RaycastHit> Physics::RaycastAll(Vector3 origin, Vector3 direction, float maxDistance, int layerMask)
{
    std::vector<RaycastHit> hits;
    if (direction.SqrMagnitude() == 0.0f)
    {
        return hits;
    }
    const Ray ray(origin, direction);
    for (Collider* collider : Candidates(layerMask))
    {
        RaycastHit candidate;
        if (collider->Raycast(ray, maxDistance, &candidate))
        {
            hits.push_back(candidate);
        }
    }
    // Stable, so hits at equal distance stay in the order of the candidates.
    std::stable_sort(hits.begin(), hits.end(),
                     [](const RaycastHit& a, const RaycastHit& b) { return a.Distance < b.Distance; });
    return hits;
}

std::vector<RaycastHit> Physics::RaycastAll(const Ray& ray, float maxDistance, int layerMask)
{
    return RaycastAll(ray.origin, ray.direction, maxDistance, layerMask);
}

} // namespace Stage
