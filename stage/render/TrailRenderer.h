/*
 * Records how a trail should look and whether it is being emitted. The setters store values
 * unchecked, and the defaults describe an emitting trail of constant width.
 */
#pragma once

#include "stage/render/Renderer.h"

namespace Stage
{

// Settings of a trail left behind a moving object; no trail points are kept.
class TrailRenderer : public Renderer
{
public:
    float Time() const { return m_Time; }
    void SetTime(float seconds) { m_Time = seconds; }
    float StartWidth() const { return m_StartWidth; }
    void SetStartWidth(float value) { m_StartWidth = value; }
    float EndWidth() const { return m_EndWidth; }
    void SetEndWidth(float value) { m_EndWidth = value; }
    bool Emitting() const { return m_Emitting; }
    void SetEmitting(bool value) { m_Emitting = value; }
    // With no points to drop, clearing only raises a counter, through which callers can observe
    // that it happened.
    void Clear() { ++m_ClearCount; }
    int ClearCount() const { return m_ClearCount; }

    void Deserialize(const FieldReader& reader);
    void CloneFrom(const TrailRenderer& original, CloneContext& context);

private:
    // In seconds, as SetTime takes it.
    float m_Time = 5.0f;
    float m_StartWidth = 1.0f;
    float m_EndWidth = 1.0f;
    bool m_Emitting = true;
    int m_ClearCount = 0;
};

} // namespace Stage
