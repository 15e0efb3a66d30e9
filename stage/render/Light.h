/*
 * Holds a light's type, colour and intensity as plain values, filled by setters, Deserialize or
 * CloneFrom.
 */
#pragma once

#include "stage/math/Color.h"
#include "stage/scene/Component.h"

namespace Stage
{

enum class LightType
{
    Spot,
    Directional,
    Point,
};

// Recorded light settings; nothing is lit.
class Light : public Component
{
public:
    LightType Type() const { return m_Type; }
    void SetType(LightType type) { m_Type = type; }
    // The type is written Stage::Color because this method hides the name Color inside the class.
    Stage::Color Color() const { return m_Color; }
    void SetColor(Stage::Color color) { m_Color = color; }
    float Intensity() const { return m_Intensity; }
    void SetIntensity(float intensity) { m_Intensity = intensity; }

    void Deserialize(const FieldReader& reader);
    void CloneFrom(const Light& original, CloneContext& context);

private:
    // A light whose fields give no type stays directional.
    LightType m_Type = LightType::Directional;
    Stage::Color m_Color = Stage::Color::White();
    float m_Intensity = 1.0f;
};

} // namespace Stage
