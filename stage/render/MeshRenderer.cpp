/*
 * Supplies the base renderer's local box from the mesh filter's shared mesh, or a default box
 * without a filter or mesh.
 */
#include "stage/render/MeshRenderer.h"

#include "stage/render/Mesh.h"
#include "stage/render/MeshFilter.h"

namespace Stage
{

Bounds MeshRenderer::LocalBounds() const
{
    const MeshFilter* filter = GetComponent<MeshFilter>();
    return filter != nullptr && filter->SharedMesh() != nullptr ? filter->SharedMesh()->Bounds() : Stage::Bounds{};
}

} // namespace Stage
