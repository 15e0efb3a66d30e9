#include "stage/render/ParticleSystemRenderer.h"

#include "stage/render/Material.h"
#include "stage/scene/FieldReader.h"

namespace Stage
{

void ParticleSystemRenderer::Deserialize(const FieldReader& reader)
{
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
