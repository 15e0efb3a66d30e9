#pragma once

#include "stage/asset/Asset.h"
#include "stage/math/Vector4.h"

#include <string>
#include <string_view>
#include <vector>

namespace Stage
{
class Texture;

enum class ShaderPropertyType
{
    Color,
    Vector,
    Float,
    Range,
    Int,
    Texture,
};

struct ShaderProperty
{
    std::string Name;
    ShaderPropertyType Type = ShaderPropertyType::Float;
    // Colours and vectors; a float or int is in x. Textures have no default.
    Vector4 Default;
};

// A shader is its name and the properties it declares; nothing is compiled.
class Shader : public Asset
{
public:
    static constexpr AssetType StaticType = AssetType::Shader;
    static constexpr bool MatchesType(AssetType type) { return type == StaticType; }

    static AssetPtr<Shader> Create(std::string name, std::vector<ShaderProperty> properties = {});
    // The shader of that declared name among the built-in resources' shaders; null when unknown.
    static AssetPtr<Shader> Find(std::string_view name);

    AssetType Type() const override { return StaticType; }

    const std::vector<ShaderProperty>& Properties() const { return m_Properties; }
    const ShaderProperty* FindProperty(std::string_view name) const;
    void SetProperties(std::vector<ShaderProperty> properties) { m_Properties = std::move(properties); }
    // True for a stand-in made for a name no shader had.
    bool IsPlaceholder() const { return m_Placeholder; }
    void SetPlaceholder(bool placeholder) { m_Placeholder = placeholder; }

protected:
    bool HasReleasablePayload() const override { return false; }

private:
    std::vector<ShaderProperty> m_Properties;
    bool m_Placeholder = false;
};

} // namespace Stage
