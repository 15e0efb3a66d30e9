/*
 * Resolves material values by name, looking first at what was set on the material and then at the
 * shader's declared property. Colours go through the vector lookup and ints through the float
 * lookup, so these pairs share storage and fallback. Textures have no declared fallback and read
 * as null. Instances are made through the asset registry, by Create or CopyOf.
 */
#include "stage/render/Material.h"

#include "stage/asset/AssetRegistry.h"
#include "stage/math/Mathf.h"
#include "stage/render/Shader.h"
#include "stage/render/Texture.h"

namespace Stage
{

Material::Material(AssetPtr<Stage::Shader> shader) : m_Shader(std::move(shader))
{
    // Tests m_Shader, not the parameter, which has just been moved from.
    SetName(m_Shader != nullptr ? m_Shader->Name() : std::string("Material"));
}

Material::Material(const Material& original) : Asset(), m_Shader(original.m_Shader), m_Values(original.m_Values)
{
    // The base is default-constructed, not copied, so the name has to be carried over by hand.
    SetName(original.Name());
}

AssetPtr<Material> Material::Create(AssetPtr<Stage::Shader> shader)
{
    return AssetRegistry::Create<Material>(std::move(shader));
}

AssetPtr<Material> Material::CopyOf(const Material& original)
{
    return AssetRegistry::Create<Material>(original);
}

Stage::Color Material::GetColor(std::string_view name) const
{
    return Color::FromVector4(GetVector(name));
}

Vector4 Material::GetVector(std::string_view name) const
{
    if (auto value = m_Values.FindVector(name))
    {
        return *value;
    }
    const ShaderProperty* declared = m_Shader != nullptr ? m_Shader->FindProperty(name) : nullptr;
    return declared != nullptr ? declared->Default : Vector4{};
}

float Material::GetFloat(std::string_view name) const
{
    if (auto value = m_Values.FindFloat(name))
    {
        return *value;
    }
    const ShaderProperty* declared = m_Shader != nullptr ? m_Shader->FindProperty(name) : nullptr;
    // Defaults are declared as vectors and a float takes x: a default of (0.5, 0, 0, 0) reads as
    // 0.5.
    return declared != nullptr ? declared->Default.x : 0.0f;
}

int Material::GetInt(std::string_view name) const
{
    return Mathf::RoundToInt(GetFloat(name));
}

AssetPtr<Texture> Material::GetTexture(std::string_view name) const
{
    return m_Values.FindTexture(name).value_or(nullptr);
}

bool Material::HasProperty(std::string_view name) const
{
    // A texture set to null still counts as set here, though GetTexture returns null for it.
    return m_Values.Has(name) || (m_Shader != nullptr && m_Shader->FindProperty(name) != nullptr);
}

void Material::ForEachReference(const std::function<void(const Asset&)>& visit) const
{
    if (m_Shader != nullptr)
    {
        visit(*m_Shader);
    }
    for (const auto& [name, texture] : m_Values.Textures())
    {
        // Null entries are legal in the map, and visit takes a reference, so they must be skipped.
        if (texture != nullptr)
        {
            visit(*texture);
        }
    }
}

} // namespace Stage
