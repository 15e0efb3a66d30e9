#pragma once

#include "stage/Fwd.h"
#include "stage/physics/Collider.h"
#include "stage/physics/MeshBvh.h"

#include <cstdint>

namespace Stage
{
class Mesh;

// A mesh tested two-sided, so mirrored content still hits. Its triangle tree (in local space) is
// built on the first query and rebuilt when the mesh or its geometry changes.
class MeshCollider : public Collider
{
public:
    const AssetPtr<Mesh>& SharedMesh() const { return m_SharedMesh; }
    void SetSharedMesh(AssetPtr<Mesh> mesh) { m_SharedMesh = std::move(mesh); }

    Stage::Bounds Bounds() const override;

    // Without a mesh of its own, it takes the object's mesh filter's.
    void Awake() override;
    // Fields "mesh", "enabled".
    void Deserialize(const FieldReader& reader);
    void CloneFrom(const MeshCollider& original, CloneContext& context);

protected:
    bool RaycastLocal(Vector3 origin, Vector3 direction, float maxDistance, float& t, Vector3& normal,
                      int& triangle) const override;

private:
    const MeshBvh& Tree() const;

    AssetPtr<Mesh> m_SharedMesh;
    mutable MeshBvh m_Tree;
    mutable const Mesh* m_TreeMesh = nullptr;
    mutable std::uint64_t m_TreeVersion = 0;
};

} // namespace Stage
