/*
 * Records one shared batch root on the mesh renderers below an object; no geometry is merged here.
 */
#include "stage/render/StaticBatching.h"

#include "stage/render/MeshRenderer.h"
#include "stage/scene/SceneObject.h"

namespace Stage
{

void StaticBatching::Combine(SceneObject& root)
{
    if (!root.ActiveInHierarchy())
    {
        return;
    }
    const Ref<Transform> batchRoot = Ref<Transform>::From(root.GetTransform());
    // The true argument asks for renderers on inactive children too, although the root itself must
    // be active.
    for (MeshRenderer* renderer : root.GetComponentsInChildren<MeshRenderer>(true))
    {
        renderer->SetStaticBatchRoot(batchRoot);
    }
}

} // namespace Stage
