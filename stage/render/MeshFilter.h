#pragma once

#include "stage/Fwd.h"
#include "stage/scene/Component.h"

namespace Stage
{
class Mesh;

// The mesh a mesh renderer draws.
class MeshFilter : public Component
{
public:
    const AssetPtr<Stage::Mesh>& SharedMesh() const { return m_SharedMesh; }
    void SetSharedMesh(AssetPtr<Stage::Mesh> mesh);
    // A copy made on the first call (and put in place of the shared mesh), the same copy afterwards.
    AssetPtr<Stage::Mesh> Mesh();
    void SetMesh(AssetPtr<Stage::Mesh> mesh);

    void Deserialize(const FieldReader& reader);
    void CloneFrom(const MeshFilter& original, CloneContext& context);

private:
    AssetPtr<Stage::Mesh> m_SharedMesh;
    AssetPtr<Stage::Mesh> m_InstanceMesh;
};

} // namespace Stage
