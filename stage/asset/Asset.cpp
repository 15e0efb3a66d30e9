/*
 * Runs the payload life cycle common to assets: releasing can be undone by a later restore,
 * killing cannot. Both paths go through the OnReleasePayload hook and keep the flags here, so
 * derived classes only free their data.
 */
#include "stage/asset/Asset.h"

#include "stage/core/Console.h"

namespace Stage
{

std::string_view AssetTypeName(AssetType type)
{
    switch (type)
    {
    case AssetType::None:
        return "Asset";
    case AssetType::TextAsset:
        return "TextAsset";
    case AssetType::Texture2D:
        return "Texture2D";
    case AssetType::Cubemap:
        return "Cubemap";
    case AssetType::AudioClip:
        return "AudioClip";
    case AssetType::AnimationClip:
        return "AnimationClip";
    case AssetType::Material:
        return "Material";
    case AssetType::Shader:
        return "Shader";
    case AssetType::Mesh:
        return "Mesh";
    case AssetType::Font:
        return "Font";
    case AssetType::Prefab:
        return "Prefab";
    case AssetType::Sprite:
        return "Sprite";
    }
    // Reached only by a value outside the enum, such as a cast from 12.
    return "Unknown";
}

Asset::~Asset() = default;

bool Asset::ReleasePayload()
{
    if (!m_Alive || !m_PayloadLoaded || !HasReleasablePayload())
    {
        return false;
    }
    OnReleasePayload();
    m_PayloadLoaded = false;
    return true;
}

void Asset::Kill()
{
    if (!m_Alive)
    {
        return;
    }
    if (m_PayloadLoaded)
    {
        // HasReleasablePayload is not asked here, so the hook also runs for classes that refuse an
        // ordinary release.
        OnReleasePayload();
    }
    m_PayloadLoaded = false;
    m_Alive = false;
    // Runs after the flags change, so an override already sees IsAlive() as false.
    OnKilled();
}

// An override must visit each strong reference it holds; AssetRegistry::ReleaseUnused takes a
// missed one for an outside holder and keeps that payload.
void Asset::ForEachReference(const std::function<void(const Asset&)>&) const {}

void DestroyImmediate(const AssetPtr<Asset>& asset, bool allowDestroyingAssets)
{
    if (!asset)
    {
        return;
    }
    if (!allowDestroyingAssets)
    {
        Console::LogError("Destroying assets is not permitted to avoid data loss: pass allowDestroyingAssets to "
                          "destroy the asset \"" +
                          asset->Name() + "\"");
        return;
    }
    asset->Kill();
}

} // namespace Stage
