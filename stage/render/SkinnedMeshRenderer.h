#pragma once

#include "stage/render/Renderer.h"

#include <vector>

namespace Stage
{
class Mesh;

enum class SkinQuality
{
    Auto,
    Bone1,
    Bone2,
    Bone4,
};

// A mesh bound to a skeleton. The bones are recorded; no skinning is computed.
class SkinnedMeshRenderer : public Renderer
{
public:
    const AssetPtr<Mesh>& SharedMesh() const { return m_SharedMesh; }
    void SetSharedMesh(AssetPtr<Mesh> mesh) { m_SharedMesh = std::move(mesh); }
    const std::vector<Ref<Transform>>& Bones() const { return m_Bones; }
    void SetBones(std::vector<Ref<Transform>> bones) { m_Bones = std::move(bones); }
    const Ref<Transform>& RootBone() const { return m_RootBone; }
    void SetRootBone(Ref<Transform> bone) { m_RootBone = std::move(bone); }
    SkinQuality Quality() const { return m_Quality; }
    void SetQuality(SkinQuality quality) { m_Quality = quality; }
    bool UpdateWhenOffscreen() const { return m_UpdateWhenOffscreen; }
    void SetUpdateWhenOffscreen(bool value) { m_UpdateWhenOffscreen = value; }
    // In the root bone's space (the object's without one); the mesh's bounds until set.
    Stage::Bounds LocalBounds() const override;
    void SetLocalBounds(Stage::Bounds bounds);

    // Fields "mesh", "bones" (a list of object references), "rootBone", "quality", "updateWhenOffscreen",
    // and the renderer's.
    void Deserialize(const FieldReader& reader);
    void CloneFrom(const SkinnedMeshRenderer& original, CloneContext& context);

protected:
    const Transform& BoundsSpace() const override;

private:
    AssetPtr<Mesh> m_SharedMesh;
    std::vector<Ref<Transform>> m_Bones;
    Ref<Transform> m_RootBone;
    SkinQuality m_Quality = SkinQuality::Auto;
    bool m_UpdateWhenOffscreen = false;
    Stage::Bounds m_LocalBounds;
    bool m_HasLocalBounds = false;
};

} // namespace Stage
