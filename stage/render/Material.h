/*
 * Pairs a shader with a set of named values that override the shader's declared defaults. Setters
 * write only to the material's own values and leave the shader untouched, so materials sharing a
 * shader do not affect each other. Getters fall back to the shader, which may be null, and so
 * follow a later SetShader for names that were not set.
 */
#pragma once

#include "stage/asset/Asset.h"
#include "stage/math/Color.h"
#include "stage/math/Vector4.h"
#include "stage/render/MaterialPropertyBlock.h"

#include <string_view>

namespace Stage
{
class Shader;
class Texture;

// A shader with values by name. An unset value reads as the shader's declared default, else 0,
// (0, 0, 0, 0) or null.
class Material : public Asset
{
public:
    static constexpr AssetType StaticType = AssetType::Material;
    // Compares against this exact asset type.
    static constexpr bool MatchesType(AssetType type) { return type == StaticType; }

    explicit Material(AssetPtr<Stage::Shader> shader = nullptr);
    // Name, shader and every value.
    Material(const Material& original);
    // Assignment is disabled; a duplicate is made by copy construction, normally through CopyOf.
    Material& operator=(const Material&) = delete;

    static AssetPtr<Material> Create(AssetPtr<Stage::Shader> shader);
    static AssetPtr<Material> CopyOf(const Material& original);

    AssetType Type() const override { return StaticType; }

    const AssetPtr<Stage::Shader>& Shader() const { return m_Shader; }
    // Values already set are kept, even those the new shader does not declare.
    void SetShader(AssetPtr<Stage::Shader> shader) { m_Shader = std::move(shader); }

    // "_MainTex" and "_Color".
    AssetPtr<Texture> MainTexture() const { return GetTexture("_MainTex"); }
    void SetMainTexture(AssetPtr<Texture> texture) { SetTexture("_MainTex", std::move(texture)); }
    // Without a set or declared "_Color" this is built from (0, 0, 0, 0), not white.
    Stage::Color Color() const { return GetColor("_Color"); }
    void SetColor(Stage::Color color) { SetColor("_Color", color); }

    void SetColor(std::string_view name, Stage::Color value) { m_Values.SetColor(name, value); }
    Stage::Color GetColor(std::string_view name) const;
    void SetVector(std::string_view name, Vector4 value) { m_Values.SetVector(name, value); }
    Vector4 GetVector(std::string_view name) const;
    void SetFloat(std::string_view name, float value) { m_Values.SetFloat(name, value); }
    float GetFloat(std::string_view name) const;
    // Stored as a float, so it shares a slot with SetFloat of the same name.
    void SetInt(std::string_view name, int value) { m_Values.SetInt(name, value); }
    int GetInt(std::string_view name) const;
    void SetTexture(std::string_view name, AssetPtr<Texture> value) { m_Values.SetTexture(name, std::move(value)); }
    AssetPtr<Texture> GetTexture(std::string_view name) const;
    // Set on the material or declared by its shader.
    bool HasProperty(std::string_view name) const;

    const MaterialValues& Values() const { return m_Values; }
    void ForEachReference(const std::function<void(const Asset&)>& visit) const override;

protected:
    bool HasReleasablePayload() const override { return false; }
    // Drops the references to textures; the shader reference stays.
    void OnKilled() override { m_Values.Clear(); }

private:
    AssetPtr<Stage::Shader> m_Shader;
    MaterialValues m_Values;
};

} // namespace Stage
