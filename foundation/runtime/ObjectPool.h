#pragma once

#include "stage/core/Ref.h"
#include "stage/scene/SceneObject.h"
#include "stage/scene/Transform.h"

#include <deque>

namespace Brannock::Engine::Utilities
{

// A first-in first-out pool of copies of one template scene object. Parked objects wait inactive,
// at local position zero, under the pool holder (the start scene's "ObjectPools" node).
class ObjectPool
{
public:
    explicit ObjectPool(Stage::Ref<Stage::SceneObject> model) : m_Model(model) {}

    // The oldest parked object exactly as it was parked (inactive, under the holder), or a new copy
    // of the model under the holder with the model's local placement and active state. Parked
    // objects destroyed meanwhile are passed over. Null when nothing is parked and the model is gone.
    Stage::SceneObject* Take();
    // Parks the object: under the holder (local placement kept), local position zero, no local
    // rotation, inactive, last in the queue. Returning an object twice parks it twice.
    void Return(Stage::SceneObject& obj);

    const Stage::Ref<Stage::SceneObject>& Model() const { return m_Model; }
    std::size_t Count() const { return m_Queue.size(); }

    // The node pooled objects are parked under, set by the start-up component once the start scene
    // exists. While it is unset (or gone), parked objects are roots.
    static Stage::Ref<Stage::Transform> PoolHolder();
    static void SetPoolHolder(Stage::Ref<Stage::Transform> holder);

private:
    Stage::Ref<Stage::SceneObject> m_Model;
    std::deque<Stage::Ref<Stage::SceneObject>> m_Queue;
};

} // namespace Brannock::Engine::Utilities
