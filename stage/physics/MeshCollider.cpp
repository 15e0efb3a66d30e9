/*
 * Answers ray queries against a shared mesh through a cached triangle tree. RaycastLocal asks Tree
 * for the current tree, which is rebuilt when the mesh pointer or the mesh's version differs from
 * what it was built from. Awake, Deserialize and CloneFrom only choose the mesh and leave the tree
 * to the next query.
 */
#include "stage/physics/MeshCollider.h"

#include "stage/render/Mesh.h"
#include "stage/render/MeshFilter.h"
#include "stage/scene/FieldReader.h"

namespace Stage
{

Bounds MeshCollider::Bounds() const
{
    // Without a mesh this is a box of zero size at the object's position.
    return m_SharedMesh != nullptr ? WorldBoxOf(m_SharedMesh->Bounds()) : Stage::Bounds{GetTransform().Position(), {}};
}

const MeshBvh& MeshCollider::Tree() const
{
    const Mesh* mesh = m_SharedMesh.get();
    if (mesh != m_TreeMesh || (mesh != nullptr && mesh->Version() != m_TreeVersion))
    {
        // Runs inside const queries, which is why the cache members are mutable. The pointer and
        // version must be stored with the tree, or each query would build it again.
        m_Tree = mesh != nullptr ? MeshBvh(mesh->Vertices(), mesh->Triangles()) : MeshBvh();
        m_TreeMesh = mesh;
        m_TreeVersion = mesh != nullptr ? mesh->Version() : 0;
    }
    return m_Tree;
}

bool MeshCollider::RaycastLocal(Vector3 origin, Vector3 direction, float maxDistance, float& t, Vector3& normal,
                                int& triangle) const
{
    if (m_SharedMesh == nullptr)
    {
        return false;
    }
    return Tree().Raycast(origin, direction, maxDistance, t, triangle, normal);
}

void MeshCollider::Awake()
{
    if (m_SharedMesh == nullptr)
    {
        if (const MeshFilter* filter = GetComponent<MeshFilter>())
        {
            // Copied once: a later change of the filter's mesh does not reach this collider.
            m_SharedMesh = filter->SharedMesh();
        }
    }
}

void MeshCollider::Deserialize(const FieldReader& reader)
{
    // A missing asset or one that is not a Mesh gives null here and keeps the current mesh.
    if (auto mesh = std::dynamic_pointer_cast<Mesh>(reader.AssetField("mesh")))
    {
        m_SharedMesh = mesh;
    }
    if (auto enabled = reader.Bool("enabled"))
    {
        SetEnabled(*enabled);
    }
}

void MeshCollider::CloneFrom(const MeshCollider& original, CloneContext& context)
{
    (void)context;
    // Both colliders share one mesh, but the clone builds its own tree.
    m_SharedMesh = original.m_SharedMesh;
}

} // namespace Stage
