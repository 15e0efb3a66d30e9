/*
 * Looks up named values in three separate maps and supplies zero or null for names that are
 * missing. MaterialValues reports absence through an empty optional, which lets Material try its
 * shader instead; MaterialPropertyBlock turns absence into a fixed default at once.
 */
#include "stage/render/MaterialPropertyBlock.h"

#include "stage/math/Mathf.h"
#include "stage/render/Texture.h"

namespace Stage
{

std::optional<Vector4> MaterialValues::FindVector(std::string_view name) const
{
    auto it = m_Vectors.find(name);
    return it == m_Vectors.end() ? std::nullopt : std::optional<Vector4>(it->second);
}

std::optional<float> MaterialValues::FindFloat(std::string_view name) const
{
    auto it = m_Floats.find(name);
    return it == m_Floats.end() ? std::nullopt : std::optional<float>(it->second);
}

std::optional<AssetPtr<Texture>> MaterialValues::FindTexture(std::string_view name) const
{
    auto it = m_Textures.find(name);
    // The pointer is wrapped explicitly so that a stored null gives a filled optional, distinct
    // from a name that was not set.
    return it == m_Textures.end() ? std::nullopt : std::optional<AssetPtr<Texture>>(it->second);
}

bool MaterialValues::Has(std::string_view name) const
{
    // One kind is enough; a name may also be present in several.
    return m_Vectors.count(name) != 0 || m_Floats.count(name) != 0 || m_Textures.count(name) != 0;
}

void MaterialValues::Clear()
{
    m_Vectors.clear();
    m_Floats.clear();
    m_Textures.clear();
}

Color MaterialPropertyBlock::GetColor(std::string_view name) const
{
    return Color::FromVector4(m_Values.FindVector(name).value_or(Vector4{}));
}

Vector4 MaterialPropertyBlock::GetVector(std::string_view name) const
{
    return m_Values.FindVector(name).value_or(Vector4{});
}

float MaterialPropertyBlock::GetFloat(std::string_view name) const
{
    return m_Values.FindFloat(name).value_or(0.0f);
}

int MaterialPropertyBlock::GetInt(std::string_view name) const
{
    // Ints are stored as floats, so reading one back means rounding.
    return Mathf::RoundToInt(GetFloat(name));
}

AssetPtr<Texture> MaterialPropertyBlock::GetTexture(std::string_view name) const
{
    // Unset and set to null become the same result here.
    return m_Values.FindTexture(name).value_or(nullptr);
}

} // namespace Stage
