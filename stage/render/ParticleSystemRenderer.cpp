#include "stage/render/ParticleSystemRenderer.h"

#include "stage/render/Material.h"
#include "stage/scene/FieldReader.h"

namespace Stage
{

void ParticleSystemRenderer::Deserialize(const FieldReader& reader)
{
    // A particle system brings its renderer along, so a template that lists the renderer as well
    // gets a second one: its fields go to the companion that `GetComponent` finds, and the extra one
    // stays disabled.
    if (auto* companion = GetComponent<ParticleSystemRenderer>(); companion != nullptr && companion != this)
    {
        companion->Deserialize(reader);
        SetEnabled(false);
        return;
    }
    Renderer::Deserialize(reader);
    if (auto material = std::dynamic_pointer_cast<Stage::Material>(reader.AssetField("trailMaterial")))
    {
        m_TrailMaterial = material;
    }
    reader.ReadInto(reader.Bool("enableGpuInstancing"), m_EnableGpuInstancing);
}

void ParticleSystemRenderer::CloneFrom(const ParticleSystemRenderer& original, CloneContext& context)
{
    Renderer::CloneFrom(original, context);
    m_TrailMaterial = original.m_TrailMaterial;
    m_EnableGpuInstancing = original.m_EnableGpuInstancing;
}

} // namespace Stage
