/*
 * Resolves what a renderer would draw with: the property block first, then the first material,
 * then a default value. Slot 0 of m_Materials is both the shared material and the place where
 * Material puts its private copy, with m_InstanceMaterial remembering that copy. Bounds passes
 * through the virtual WorldBounds, which places LocalBounds by BoundsSpace, so derived kinds
 * change the result by overriding those.
 */
#include "stage/render/Renderer.h"

#include "stage/render/Camera.h"
#include "stage/render/Material.h"
#include "stage/render/Texture.h"
#include "stage/scene/CloneContext.h"
#include "stage/scene/FieldReader.h"

namespace Stage
{

const AssetPtr<Material>& Renderer::SharedMaterial() const
{
    // A reference is returned, so the empty case needs a null pointer that outlives the call.
    static const AssetPtr<Stage::Material> s_None;
    return m_Materials.empty() ? s_None : m_Materials.front();
}

void Renderer::SetSharedMaterial(AssetPtr<Stage::Material> material)
{
    if (m_Materials.empty())
    {
        m_Materials.push_back(std::move(material));
    }
    else
    {
        m_Materials.front() = std::move(material);
    }
    // Forgetting the copy makes the next Material call duplicate the new material.
    m_InstanceMaterial = nullptr;
}

void Renderer::SetSharedMaterials(std::vector<AssetPtr<Stage::Material>> materials)
{
    m_Materials = std::move(materials);
    m_InstanceMaterial = nullptr;
}

AssetPtr<Material> Renderer::Material()
{
    if (m_InstanceMaterial != nullptr && !m_Materials.empty() && m_Materials.front() == m_InstanceMaterial)
    {
        return m_InstanceMaterial;
    }
    const AssetPtr<Stage::Material>& shared = SharedMaterial();
    if (shared == nullptr)
    {
        return nullptr;
    }
    m_InstanceMaterial = Material::CopyOf(*shared);
    // shared refers to slot 0 itself, so the name must be read before the slot is overwritten.
    m_InstanceMaterial->SetName(shared->Name() + " (Instance)");
    m_Materials.front() = m_InstanceMaterial;
    return m_InstanceMaterial;
}

void Renderer::SetMaterial(AssetPtr<Stage::Material> material)
{
    SetSharedMaterial(material);
    // Set after SetSharedMaterial, which clears it; Material then returns this very object without
    // copying it.
    m_InstanceMaterial = std::move(material);
}

void Renderer::SetPropertyBlock(const MaterialPropertyBlock& block)
{
    m_Block = block;
    m_HasBlock = !block.IsEmpty();
}

void Renderer::GetPropertyBlock(MaterialPropertyBlock& block) const
{
    block = m_HasBlock ? m_Block : MaterialPropertyBlock{};
}

Color Renderer::EffectiveColor(std::string_view name) const
{
    return Color::FromVector4(EffectiveVector(name));
}

Vector4 Renderer::EffectiveVector(std::string_view name) const
{
    if (m_HasBlock)
    {
        if (auto value = m_Block.Values().FindVector(name))
        {
            return *value;
        }
    }
    const AssetPtr<Stage::Material>& material = SharedMaterial();
    return material != nullptr ? material->GetVector(name) : Vector4{};
}

float Renderer::EffectiveFloat(std::string_view name) const
{
    if (m_HasBlock)
    {
        if (auto value = m_Block.Values().FindFloat(name))
        {
            return *value;
        }
    }
    const AssetPtr<Stage::Material>& material = SharedMaterial();
    return material != nullptr ? material->GetFloat(name) : 0.0f;
}

AssetPtr<Texture> Renderer::EffectiveTexture(std::string_view name) const
{
    if (m_HasBlock)
    {
        if (auto value = m_Block.Values().FindTexture(name))
        {
            return *value;
        }
    }
    const AssetPtr<Stage::Material>& material = SharedMaterial();
    return material != nullptr ? material->GetTexture(name) : nullptr;
}

Bounds Renderer::Bounds() const
{
    return WorldBounds();
}

Bounds Renderer::WorldBounds() const
{
    const Stage::Bounds local = LocalBounds();
    const Matrix4x4& toWorld = BoundsSpace().LocalToWorldMatrix();
    const Vector3 lo = local.Min();
    const Vector3 hi = local.Max();
    // Rotation can make any corner the extreme one, so all eight are transformed. The box starts
    // as a point at corner 0, and the loop adds corners 1 to 7, with bits 1, 2 and 4 choosing hi
    // for x, y and z: corner 5 is (hi.x, lo.y, hi.z).
    Stage::Bounds world(toWorld.MultiplyPoint3x4(lo), Vector3::Zero());
    for (int corner = 1; corner < 8; ++corner)
    {
        const Vector3 p{(corner & 1) != 0 ? hi.x : lo.x, (corner & 2) != 0 ? hi.y : lo.y,
                        (corner & 4) != 0 ? hi.z : lo.z};
        world.Encapsulate(toWorld.MultiplyPoint3x4(p));
    }
    return world;
}

bool Renderer::IsSeenBy(const Camera& camera) const
{
    const int layer = GetSceneObject().Layer();
    // Layer 3 tests the mask bit of value 8. The layer must be 0 to 31, the range for which the
    // shift is defined.
    return IsActiveAndEnabled() && (static_cast<unsigned>(camera.CullingMask()) & (1u << layer)) != 0;
}

void Renderer::Deserialize(const FieldReader& reader)
{
    if (auto enabled = reader.Bool("enabled"))
    {
        SetEnabled(*enabled);
    }
    if (auto material = std::dynamic_pointer_cast<Stage::Material>(reader.AssetField("material")))
    {
        SetSharedMaterial(material);
    }
    // Read after the single material, so a non-empty list replaces it.
    if (const std::size_t count = reader.ListSize("materials"); count > 0)
    {
        std::vector<AssetPtr<Stage::Material>> materials;
        for (std::size_t i = 0; i < count; ++i)
        {
            auto item = reader.ListItem("materials", i);
            // An item that is missing or not a material keeps a null slot, so later materials keep
            // their indexes.
            materials.push_back(
                item != nullptr ? std::dynamic_pointer_cast<Stage::Material>(item->AssetField(FieldReader::ValueField))
                                : nullptr);
        }
        SetSharedMaterials(std::move(materials));
    }
}

void Renderer::CloneFrom(const Renderer& original, CloneContext& context)
{
    // m_InstanceMaterial is left out: slot 0 may hold the original's private copy, and the clone's
    // first Material call then makes its own.
    m_Materials = original.m_Materials;
    m_Block = original.m_Block;
    m_HasBlock = original.m_HasBlock;
    m_StaticBatchRoot = context.Remap(original.m_StaticBatchRoot);
}

} // namespace Stage
