/*
 * Copies object subtrees, either at once or when a queued operation executes. Both ways end in
 * InstantiateCopy, which builds the copy completely and then wakes the created objects.
 */
#include "stage/scene/Instantiate.h"

#include "stage/core/World.h"
#include "stage/detail/SceneRuntime.h"

namespace Stage
{
namespace detail
{
SceneObject& InstantiateCopy(const SceneObject& original, Transform* parent, bool keepWorldPlacement)
{
    WorldState& state = CurrentState();
    CallGuard guard(state);
    if (parent != nullptr && parent->GetSceneObject().IsAsset())
    {
        // An asset cannot be the parent: the copy becomes a root instead, with the caller's
        // placement flag unchanged.
        parent = nullptr;
    }
    std::vector<SceneObject*> created;
    SceneObject& copy = *SceneRuntime::CopyTrees({&original}, parent, keepWorldPlacement, "(Clone)", created).front();
    SceneRuntime::WakeCopies(created);
    return copy;
}
} // namespace detail

SceneObject& Instantiate(const SceneObject& original, Vector3 position, Quaternion rotation)
{
    SceneObject& copy = detail::InstantiateCopy(original, nullptr, false);
    // Applied after the copy was woken, so its Awake and OnEnable still see the original's local
    // placement.
    copy.GetTransform().SetPosition(position);
    copy.GetTransform().SetRotation(rotation);
    return copy;
}

InstantiateOperation::InstantiateOperation(Ref<SceneObject> original, int count, Ref<Transform> parent, bool hasParent)
    : m_Original(original), m_Count(count), m_Parent(parent), m_HasParent(hasParent)
{
}

void InstantiateOperation::Execute()
{
    const SceneObject* original = m_Original.Get();
    Transform* parent = m_Parent.Get();
    // The flag tells "no parent wanted" from "parent destroyed since the request"; the latter
    // makes no copies rather than roots.
    if (original == nullptr || (m_HasParent && parent == nullptr))
    {
        return;
    }
    for (int i = 0; i < m_Count; ++i)
    {
        // Fetched anew each round, because hooks of the previous copy may destroy the original.
        // Copies made so far stay in the result.
        original = m_Original.Get();
        if (original == nullptr)
        {
            break;
        }
        SceneObject& copy = m_HasParent ? Instantiate(*original, m_Parent.Get()) : Instantiate(*original);
        m_Result.emplace_back(&copy);
    }
}

std::shared_ptr<InstantiateOperation> InstantiateAsync(const SceneObject& original, int count, Transform* parent)
{
    // A negative count such as -3 becomes 0, and the operation completes with an empty result.
    auto operation = std::make_shared<InstantiateOperation>(Ref<SceneObject>(&original), count < 0 ? 0 : count,
                                                            Ref<Transform>(parent), parent != nullptr);
    World::Current().AddAsyncOperation(operation);
    return operation;
}
} // namespace Stage
