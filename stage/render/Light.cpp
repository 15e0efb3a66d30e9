/*
 * Loads a light's type, colour and intensity from recorded fields and copies them from one light
 * to another.
 */
#include "stage/render/Light.h"

#include "stage/scene/FieldReader.h"

namespace Stage
{

void Light::Deserialize(const FieldReader& reader)
{
    if (auto type = reader.Text("type"))
    {
        // Matching is exact: "Spot" and "Point" select those types, while "spot" or other text
        // gives Directional.
        m_Type = *type == "Spot" ? LightType::Spot : (*type == "Point" ? LightType::Point : LightType::Directional);
    }
    reader.ReadInto(reader.ColorField("color"), m_Color);
    reader.ReadInto(reader.Float("intensity"), m_Intensity);
}

void Light::CloneFrom(const Light& original, CloneContext& context)
{
    (void)context;
    m_Type = original.m_Type;
    m_Color = original.m_Color;
    m_Intensity = original.m_Intensity;
}

} // namespace Stage
