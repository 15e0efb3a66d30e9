/*
 * Supplies the skinned kind's box, bones and skinning settings on top of Renderer. An explicit
 * local box takes precedence over the mesh's, and the root bone, when there is one, replaces the
 * object's own transform as the space that places it. Deserialize and CloneFrom run the base
 * version first, then fill these fields.
 */
#include "stage/render/SkinnedMeshRenderer.h"

#include "stage/render/Mesh.h"
#include "stage/scene/CloneContext.h"
#include "stage/scene/FieldReader.h"

namespace Stage
{

namespace
{
// An object reference that resolves to null gives an empty transform reference.
Ref<Transform> TransformOf(const Ref<SceneObject>& object)
{
    SceneObject* target = object.Get();
    return target != nullptr ? Ref<Transform>::From(target->GetTransform()) : Ref<Transform>{};
}
} // namespace

Bounds SkinnedMeshRenderer::LocalBounds() const
{
    if (m_HasLocalBounds)
    {
        return m_LocalBounds;
    }
    return m_SharedMesh != nullptr ? m_SharedMesh->Bounds() : Stage::Bounds{};
}

void SkinnedMeshRenderer::SetLocalBounds(Stage::Bounds bounds)
{
    m_LocalBounds = bounds;
    m_HasLocalBounds = true;
}

const Transform& SkinnedMeshRenderer::BoundsSpace() const
{
    const Transform* root = m_RootBone.Get();
    return root != nullptr ? *root : GetTransform();
}

void SkinnedMeshRenderer::Deserialize(const FieldReader& reader)
{
    Renderer::Deserialize(reader);
    if (auto mesh = std::dynamic_pointer_cast<Mesh>(reader.AssetField("mesh")))
    {
        m_SharedMesh = mesh;
    }
    if (const std::size_t count = reader.ListSize("bones"); count > 0)
    {
        m_Bones.clear();
        for (std::size_t i = 0; i < count; ++i)
        {
            auto item = reader.ListItem("bones", i);
            // Unresolved items still take a slot, so the other bones keep their indexes in the
            // list.
            m_Bones.push_back(item != nullptr ? TransformOf(item->ObjectField(FieldReader::ValueField))
                                              : Ref<Transform>{});
        }
    }
    // Tested by presence, so a rootBone field that resolves to nothing clears the root, after
    // which BoundsSpace falls back to the object's transform.
    if (reader.Has("rootBone"))
    {
        m_RootBone = TransformOf(reader.ObjectField("rootBone"));
    }
    if (auto quality = reader.Text("quality"))
    {
        if (*quality == "Bone1")
        {
            m_Quality = SkinQuality::Bone1;
        }
        else if (*quality == "Bone2")
        {
            m_Quality = SkinQuality::Bone2;
        }
        else if (*quality == "Bone4")
        {
            m_Quality = SkinQuality::Bone4;
        }
        else
        {
            m_Quality = SkinQuality::Auto;
        }
    }
    reader.ReadInto(reader.Bool("updateWhenOffscreen"), m_UpdateWhenOffscreen);
    // The centre decides: boundsSize alone is ignored, and a centre without a size sets a
    // zero-sized box that still overrides the mesh's.
    if (auto center = reader.Vector3Field("boundsCenter"))
    {
        SetLocalBounds({*center, reader.Vector3Field("boundsSize").value_or(Vector3::Zero())});
    }
}

void SkinnedMeshRenderer::CloneFrom(const SkinnedMeshRenderer& original, CloneContext& context)
{
    Renderer::CloneFrom(original, context);
    m_SharedMesh = original.m_SharedMesh;
    m_Bones.clear();
    for (const Ref<Transform>& bone : original.m_Bones)
    {
        // Bones go through Remap one by one, in order, while the mesh stays shared with the
        // original.
        m_Bones.push_back(context.Remap(bone));
    }
    m_RootBone = context.Remap(original.m_RootBone);
    m_Quality = original.m_Quality;
    m_UpdateWhenOffscreen = original.m_UpdateWhenOffscreen;
    m_LocalBounds = original.m_LocalBounds;
    m_HasLocalBounds = original.m_HasLocalBounds;
}

} // namespace Stage
