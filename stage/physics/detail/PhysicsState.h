/*
 * Holds the list of colliders that ray queries go through, ordered by instance id.
 * Collider::OnEnable calls Join and Collider::OnDisable calls Leave, while Physics reads the list
 * and prunes dead entries.
 */
#pragma once

// The colliders that queries see: enabled on active objects, in creation order. Not API.

#include "stage/core/Ref.h"
#include "stage/physics/Collider.h"
#include "stage/render/detail/WorldExtension.h"

#include <algorithm>
#include <vector>

namespace Stage::detail
{
struct PhysicsState
{
    std::vector<Ref<Collider>> Colliders;

    static void Join(Collider& collider)
    {
        auto& colliders = WorldExtension<PhysicsState>::Get().Colliders;
        const int id = collider.InstanceId();
        // Finds the first live entry whose id is not smaller: with ids 3, 7, 9, joining 8 goes
        // before 9. Joining 7 again finds itself and changes nothing.
        auto at = std::find_if(colliders.begin(), colliders.end(),
                               [id](const Ref<Collider>& ref)
                               {
                                   const Collider* other = ref.Get();
                                   return other != nullptr && other->InstanceId() >= id;
                               });
        if (at != colliders.end() && at->Get() == &collider)
        {
            return;
        }
        colliders.insert(at, Ref<Collider>::From(collider));
    }

    static void Leave(Collider& collider)
    {
        // Uses Find, which may give null, because without a state there is nothing to remove.
        if (auto* state = WorldExtension<PhysicsState>::Find())
        {
            const Collider* self = &collider;
            std::erase_if(state->Colliders, [self](const Ref<Collider>& ref) { return ref.Get() == self; });
        }
    }
};
} // namespace Stage::detail
