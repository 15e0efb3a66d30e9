#pragma once

#include <cstdint>
#include <string_view>

namespace Stage
{

// Kinds of assets. Codes 1-10 are the type codes stored in bundles; `Sprite` exists only as a
// sub-asset of a texture and never appears in a bundle's table. `None` asks for any kind.
enum class AssetType : std::uint8_t
{
    None = 0,
    TextAsset = 1,
    Texture2D = 2,
    Cubemap = 3,
    AudioClip = 4,
    AnimationClip = 5,
    Material = 6,
    Shader = 7,
    Mesh = 8,
    Font = 9,
    Prefab = 10,
    Sprite = 11,
};

// True for the codes a bundle entry may carry.
constexpr bool IsStoredAssetType(std::uint8_t code)
{
    return code >= static_cast<std::uint8_t>(AssetType::TextAsset) &&
           code <= static_cast<std::uint8_t>(AssetType::Prefab);
}

std::string_view AssetTypeName(AssetType type);

} // namespace Stage
