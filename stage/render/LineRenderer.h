/*
 * Stores a polyline's points together with its widths, colours and flags, on top of what Renderer
 * holds. The setters store values as given; only the access by index checks its input. The bounds
 * overrides read the points and the world-space flag, so both affect where the line is taken to
 * be.
 */
#pragma once

#include "stage/math/Color.h"
#include "stage/math/Vector3.h"
#include "stage/render/Renderer.h"

#include <vector>

namespace Stage
{

// A polyline with widths and colours from start to end.
class LineRenderer : public Renderer
{
public:
    int PositionCount() const { return static_cast<int>(m_Positions.size()); }
    // Growing adds points at the origin; shrinking drops the last ones.
    void SetPositionCount(int count);
    // Replaces the whole list, and with it the count; no earlier SetPositionCount call is needed.
    void SetPositions(const std::vector<Vector3>& positions) { m_Positions = positions; }
    const std::vector<Vector3>& Positions() const { return m_Positions; }
    // Out-of-range indices are ignored (set) or give zero (get).
    void SetPosition(int index, Vector3 position);
    Vector3 GetPosition(int index) const;
    bool UseWorldSpace() const { return m_UseWorldSpace; }
    // Changes only how the points are interpreted; the stored coordinates are not converted.
    void SetUseWorldSpace(bool value) { m_UseWorldSpace = value; }
    float WidthMultiplier() const { return m_WidthMultiplier; }
    void SetWidthMultiplier(float value) { m_WidthMultiplier = value; }
    float StartWidth() const { return m_StartWidth; }
    void SetStartWidth(float value) { m_StartWidth = value; }
    float EndWidth() const { return m_EndWidth; }
    void SetEndWidth(float value) { m_EndWidth = value; }
    Color StartColor() const { return m_StartColor; }
    void SetStartColor(Color value) { m_StartColor = value; }
    Color EndColor() const { return m_EndColor; }
    void SetEndColor(Color value) { m_EndColor = value; }
    bool Loop() const { return m_Loop; }
    void SetLoop(bool value) { m_Loop = value; }

    void Deserialize(const FieldReader& reader);
    void CloneFrom(const LineRenderer& original, CloneContext& context);

protected:
    // An empty line gives a default box, and a single point gives one of zero size.
    Stage::Bounds LocalBounds() const override;
    Stage::Bounds WorldBounds() const override;

private:
    std::vector<Vector3> m_Positions;
    // While true, WorldBounds bypasses the Renderer implementation.
    bool m_UseWorldSpace = true;
    float m_WidthMultiplier = 1.0f;
    float m_StartWidth = 1.0f;
    float m_EndWidth = 1.0f;
    Color m_StartColor = Color::White();
    Color m_EndColor = Color::White();
    bool m_Loop = false;
};

} // namespace Stage
