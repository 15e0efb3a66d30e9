/*
 * Reads and copies the settings of a trail, with the base Renderer's part run first in both cases.
 */
#include "stage/render/TrailRenderer.h"

#include "stage/scene/FieldReader.h"

namespace Stage
{

void TrailRenderer::Deserialize(const FieldReader& reader)
{
    Renderer::Deserialize(reader);
    reader.ReadInto(reader.Float("time"), m_Time);
    reader.ReadInto(reader.Float("startWidth"), m_StartWidth);
    reader.ReadInto(reader.Float("endWidth"), m_EndWidth);
    reader.ReadInto(reader.Bool("emitting"), m_Emitting);
}

void TrailRenderer::CloneFrom(const TrailRenderer& original, CloneContext& context)
{
    Renderer::CloneFrom(original, context);
    m_Time = original.m_Time;
    m_StartWidth = original.m_StartWidth;
    m_EndWidth = original.m_EndWidth;
    // The clear count is not carried over, since it counts the calls made on one particular
    // renderer.
    m_Emitting = original.m_Emitting;
}

} // namespace Stage
