/*
 * Holds the mesh to draw and hands out a private copy when a caller asks for one to edit. The two
 * pointers being equal and non-null marks the mesh as already private.
 */
#include "stage/render/MeshFilter.h"

#include "stage/asset/AssetRegistry.h"
#include "stage/render/Mesh.h"
#include "stage/scene/FieldReader.h"

namespace Stage
{

void MeshFilter::SetSharedMesh(AssetPtr<Stage::Mesh> mesh)
{
    m_SharedMesh = std::move(mesh);
    m_InstanceMesh = nullptr;
}

AssetPtr<Mesh> MeshFilter::Mesh()
{
    if (m_InstanceMesh != nullptr && m_InstanceMesh == m_SharedMesh)
    {
        return m_InstanceMesh;
    }
    // With no shared mesh, a new empty one is created, so the result can be filled directly.
    m_InstanceMesh = m_SharedMesh != nullptr ? Mesh::CopyOf(*m_SharedMesh) : AssetRegistry::Create<Stage::Mesh>();
    m_SharedMesh = m_InstanceMesh;
    return m_InstanceMesh;
}

void MeshFilter::SetMesh(AssetPtr<Stage::Mesh> mesh)
{
    m_SharedMesh = mesh;
    // Setting both pointers makes Mesh() return this mesh without copying it.
    m_InstanceMesh = std::move(mesh);
}

void MeshFilter::Deserialize(const FieldReader& reader)
{
    if (auto mesh = std::dynamic_pointer_cast<Stage::Mesh>(reader.AssetField("mesh")))
    {
        SetSharedMesh(mesh);
    }
}

void MeshFilter::CloneFrom(const MeshFilter& original, CloneContext& context)
{
    (void)context;
    m_SharedMesh = original.m_SharedMesh;
}

} // namespace Stage
