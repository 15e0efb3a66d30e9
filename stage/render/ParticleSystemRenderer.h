/*
 * Adds a trail material and a GPU instancing flag to the state kept by Renderer; both are stored,
 * read from fields and copied to clones.
 */
#pragma once

#include "stage/render/Renderer.h"

namespace Stage
{
class Material;

// How a particle system would be drawn.
class ParticleSystemRenderer : public Renderer
{
public:
    const AssetPtr<Stage::Material>& TrailMaterial() const { return m_TrailMaterial; }
    void SetTrailMaterial(AssetPtr<Stage::Material> material) { m_TrailMaterial = std::move(material); }
    bool EnableGpuInstancing() const { return m_EnableGpuInstancing; }
    void SetEnableGpuInstancing(bool value) { m_EnableGpuInstancing = value; }

    void Deserialize(const FieldReader& reader);
    void CloneFrom(const ParticleSystemRenderer& original, CloneContext& context);

private:
    // A clone points to the same material asset, not to a copy.
    AssetPtr<Stage::Material> m_TrailMaterial;
    bool m_EnableGpuInstancing = false;
};

} // namespace Stage
