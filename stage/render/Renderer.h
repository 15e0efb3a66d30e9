#pragma once

#include "stage/Fwd.h"
#include "stage/math/Bounds.h"
#include "stage/math/Color.h"
#include "stage/math/Vector4.h"
#include "stage/render/MaterialPropertyBlock.h"
#include "stage/scene/Component.h"

#include <string_view>
#include <vector>

namespace Stage
{
class Camera;
class Material;
class Texture;

// Base of the drawing components: materials, a property block and the world box. Nothing is drawn;
// the effective values are what would be.
class Renderer : public Component
{
public:
    const AssetPtr<Stage::Material>& SharedMaterial() const;
    void SetSharedMaterial(AssetPtr<Stage::Material> material);
    const std::vector<AssetPtr<Stage::Material>>& SharedMaterials() const { return m_Materials; }
    void SetSharedMaterials(std::vector<AssetPtr<Stage::Material>> materials);
    // A copy of the first shared material made on the first call (and put in its place), the same
    // copy afterwards. Null without a material.
    AssetPtr<Stage::Material> Material();
    void SetMaterial(AssetPtr<Stage::Material> material);
    bool HasInstanceMaterial() const { return m_InstanceMaterial != nullptr; }

    // Stores a copy; an empty block removes it.
    void SetPropertyBlock(const MaterialPropertyBlock& block);
    // Copies the stored block out (cleared when there is none).
    void GetPropertyBlock(MaterialPropertyBlock& block) const;
    bool HasPropertyBlock() const { return m_HasBlock; }

    // The block's value when set, else the first material's.
    Color EffectiveColor(std::string_view name) const;
    float EffectiveFloat(std::string_view name) const;
    Vector4 EffectiveVector(std::string_view name) const;
    AssetPtr<Texture> EffectiveTexture(std::string_view name) const;

    // The world box of what would be drawn.
    Stage::Bounds Bounds() const;
    // Layer test only: enabled, on an active object whose layer bit is in the camera's culling mask.
    bool IsSeenBy(const Camera& camera) const;

    const Ref<Transform>& StaticBatchRoot() const { return m_StaticBatchRoot; }
    void SetStaticBatchRoot(Ref<Transform> root) { m_StaticBatchRoot = std::move(root); }

    // Fields "material" (an asset) or "materials" (a list of assets).
    void Deserialize(const FieldReader& reader);
    void CloneFrom(const Renderer& original, CloneContext& context);

protected:
    // The box in the space of `BoundsSpace()`.
    virtual Stage::Bounds LocalBounds() const { return {}; }
    virtual const Transform& BoundsSpace() const { return GetTransform(); }
    // The local box placed by `BoundsSpace()`; kinds with world-space content override it.
    virtual Stage::Bounds WorldBounds() const;

private:
    std::vector<AssetPtr<Stage::Material>> m_Materials;
    AssetPtr<Stage::Material> m_InstanceMaterial;
    MaterialPropertyBlock m_Block;
    bool m_HasBlock = false;
    Ref<Transform> m_StaticBatchRoot;
};

} // namespace Stage
