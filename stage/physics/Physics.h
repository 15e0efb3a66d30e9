#pragma once

#include "stage/math/Mathf.h"
#include "stage/math/Ray.h"
#include "stage/physics/RaycastHit.h"

#include <vector>

namespace Stage
{

// Ray queries against the enabled colliders on active objects whose layer bit is in the mask.
class Physics
{
public:
    static constexpr int AllLayers = -1;

    // The nearest hit within `maxDistance` (inclusive) along the normalised direction; `hit` may be
    // null. A ray that starts inside a box does not hit that box; a zero direction hits nothing.
    static bool Raycast(Vector3 origin, Vector3 direction, float maxDistance = Mathf::Infinity,
                        int layerMask = AllLayers, RaycastHit* hit = nullptr);
    static bool Raycast(const Ray& ray, RaycastHit* hit, float maxDistance = Mathf::Infinity,
                        int layerMask = AllLayers);
    // One hit per collider, nearest first (ties in creation order).
    static std::vector<RaycastHit> RaycastAll(Vector3 origin, Vector3 direction, float maxDistance = Mathf::Infinity,
                                              int layerMask = AllLayers);
    static std::vector<RaycastHit> RaycastAll(const Ray& ray, float maxDistance = Mathf::Infinity,
                                              int layerMask = AllLayers);
};

} // namespace Stage
