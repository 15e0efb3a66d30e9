/*
 * Keeps a line's points, computes bounds from them, and loads or copies the line's settings.
 * Access to single points is checked against the current count, so the list must be sized before
 * points are written one by one. LocalBounds walks the points afresh on each call, so there is no
 * stored box to keep up to date.
 */
#include "stage/render/LineRenderer.h"

#include "stage/scene/FieldReader.h"

namespace Stage
{

void LineRenderer::SetPositionCount(int count)
{
    // A negative count becomes 0, since casting -1 straight to size_t would ask for an enormous
    // vector.
    m_Positions.resize(static_cast<std::size_t>(count < 0 ? 0 : count), Vector3::Zero());
}

void LineRenderer::SetPosition(int index, Vector3 position)
{
    if (index >= 0 && index < PositionCount())
    {
        m_Positions[static_cast<std::size_t>(index)] = position;
    }
}

Vector3 LineRenderer::GetPosition(int index) const
{
    return index >= 0 && index < PositionCount() ? m_Positions[static_cast<std::size_t>(index)] : Vector3::Zero();
}

Bounds LineRenderer::LocalBounds() const
{
    if (m_Positions.empty())
    {
        return {};
    }
    // Seeding with the first point keeps the origin out: points at x 2 and 4 give a box from 2 to
    // 4, not from 0.
    Stage::Bounds box(m_Positions.front(), Vector3::Zero());
    for (const Vector3& p : m_Positions)
    {
        box.Encapsulate(p);
    }
    return box;
}

Bounds LineRenderer::WorldBounds() const
{
    // In world-space mode the points are already world coordinates, so their box is used as it is.
    return m_UseWorldSpace ? LocalBounds() : Renderer::WorldBounds();
}

void LineRenderer::Deserialize(const FieldReader& reader)
{
    Renderer::Deserialize(reader);
    reader.ReadInto(reader.Bool("useWorldSpace"), m_UseWorldSpace);
    reader.ReadInto(reader.Float("widthMultiplier"), m_WidthMultiplier);
    reader.ReadInto(reader.Float("startWidth"), m_StartWidth);
    reader.ReadInto(reader.Float("endWidth"), m_EndWidth);
    reader.ReadInto(reader.ColorField("startColor"), m_StartColor);
    reader.ReadInto(reader.ColorField("endColor"), m_EndColor);
    reader.ReadInto(reader.Bool("loop"), m_Loop);
    // An absent or empty list keeps the points already held.
    if (const std::size_t count = reader.ListSize("positions"); count > 0)
    {
        m_Positions.clear();
        for (std::size_t i = 0; i < count; ++i)
        {
            auto item = reader.ListItem("positions", i);
            // An unreadable item still takes a slot, so later points keep their indices.
            m_Positions.push_back(item != nullptr
                                      ? item->Vector3Field(FieldReader::ValueField).value_or(Vector3::Zero())
                                      : Vector3::Zero());
        }
    }
}

void LineRenderer::CloneFrom(const LineRenderer& original, CloneContext& context)
{
    Renderer::CloneFrom(original, context);
    m_Positions = original.m_Positions;
    m_UseWorldSpace = original.m_UseWorldSpace;
    m_WidthMultiplier = original.m_WidthMultiplier;
    m_StartWidth = original.m_StartWidth;
    m_EndWidth = original.m_EndWidth;
    m_StartColor = original.m_StartColor;
    m_EndColor = original.m_EndColor;
    m_Loop = original.m_Loop;
}

} // namespace Stage
