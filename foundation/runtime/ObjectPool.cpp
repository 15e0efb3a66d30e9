/*
 * Recycles scene objects through a queue of weak-style references, so an object destroyed while
 * parked only leaves a dead entry behind. Return hides an object under the shared holder and
 * queues it; Take hands out the oldest live one or instantiates the model. The holder lives in
 * ClientState, so every pool parks under the same node.
 */
#include "foundation/runtime/ObjectPool.h"

#include "foundation/runtime/ClientState.h"

#include "stage/scene/Instantiate.h"

namespace Brannock::Engine::Utilities
{
namespace
{

struct PoolHolderStore
{
    Stage::Ref<Stage::Transform> PoolHolder;
};

Stage::Ref<Stage::Transform>& Holder()
{
    return ClientState::Store<PoolHolderStore>().PoolHolder;
}

} // namespace

Stage::Ref<Stage::Transform> ObjectPool::PoolHolder()
{
    return Holder();
}

void ObjectPool::SetPoolHolder(Stage::Ref<Stage::Transform> holder)
{
    Holder() = holder;
}

Stage::SceneObject* ObjectPool::Take()
{
    while (!m_Queue.empty())
    {
        Stage::SceneObject* parked = m_Queue.front().Get();
        // Popped before the check, so a dead entry is dropped for good. Until then Count still
        // includes it.
        m_Queue.pop_front();
        if (parked != nullptr && !parked->IsPendingDestroy())
        {
            return parked;
        }
    }
    const Stage::SceneObject* model = m_Model.Get();
    if (model == nullptr)
    {
        return nullptr;
    }
    return &Stage::Instantiate(*model, Holder().Get());
}

void ObjectPool::Return(Stage::SceneObject& obj)
{
    Stage::Transform& transform = obj.GetTransform();
    transform.SetParent(Holder().Get(), false);
    transform.SetLocalPosition(Stage::Vector3::Zero());
    // Only position and rotation are reset here; the local scale stays as the last user left it.
    transform.SetLocalRotation(Stage::Quaternion::Identity());
    obj.SetActive(false);
    m_Queue.push_back(Stage::Ref<Stage::SceneObject>::From(obj));
}

} // namespace Brannock::Engine::Utilities
