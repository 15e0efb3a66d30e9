/*
 * Creates shaders and looks things up by linear search: a shader by name through the loaded
 * mounted bundles, a property by name through the declared list.
 */
#include "stage/render/Shader.h"

#include "stage/asset/AssetRegistry.h"
#include "stage/asset/BuiltinResources.h"
#include "stage/bundle/Bundle.h"

namespace Stage
{

AssetPtr<Shader> Shader::Create(std::string name, std::vector<ShaderProperty> properties)
{
    auto shader = AssetRegistry::Create<Shader>();
    shader->SetName(std::move(name));
    shader->m_Properties = std::move(properties);
    return shader;
}

AssetPtr<Shader> Shader::Find(std::string_view name)
{
    for (const std::shared_ptr<Bundle>& bundle : BuiltinResources::Mounts())
    {
        if (bundle == nullptr || !bundle->IsLoaded())
        {
            continue;
        }
        for (const AssetPtr<Shader>& shader : bundle->LoadAllAssets<Shader>())
        {
            if (shader != nullptr && shader->IsAlive() && shader->Name() == name)
            {
                // The first match in mount order wins.
                return shader;
            }
        }
    }
    return nullptr;
}

const ShaderProperty* Shader::FindProperty(std::string_view name) const
{
    for (const ShaderProperty& property : m_Properties)
    {
        if (property.Name == name)
        {
            // Points into m_Properties, so it is valid only until SetProperties replaces the list.
            return &property;
        }
    }
    return nullptr;
}

} // namespace Stage
