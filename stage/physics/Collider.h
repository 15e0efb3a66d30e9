#pragma once

#include "stage/math/Bounds.h"
#include "stage/math/Ray.h"
#include "stage/physics/RaycastHit.h"
#include "stage/scene/Component.h"

namespace Stage
{

// Base of the query-only colliders. Enabled colliders on active objects take part in `Physics`
// queries; `Raycast` tests this collider alone, whatever its layer or state.
class Collider : public Component
{
public:
    // The world box.
    virtual Stage::Bounds Bounds() const = 0;
    // The nearest hit within `maxDistance` (inclusive) along the ray; `hit` may be null.
    bool Raycast(const Ray& ray, float maxDistance, RaycastHit* hit) const;

    void OnEnable() override;
    void OnDisable() override;

protected:
    // Against the shape in local space: `origin` and `direction` are the world ray mapped by the
    // inverse world matrix (so `direction` is not normalised and t is the world distance). Gives t and
    // the local normal (any side), or false.
    virtual bool RaycastLocal(Vector3 origin, Vector3 direction, float maxDistance, float& t, Vector3& normal,
                              int& triangle) const = 0;
    // The world box of a local box under this object's transform.
    Stage::Bounds WorldBoxOf(const Stage::Bounds& local) const;
};

} // namespace Stage
