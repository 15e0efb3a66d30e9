#pragma once

#include "stage/asset/Asset.h"

#include <memory>
#include <string_view>
#include <vector>

namespace Stage
{
class Bundle;

// Bundles whose assets are reachable by path ("Components/UI/UICircleImage"), plus the asset
// lifetime calls. Mounts belong to the current World.
class BuiltinResources
{
public:
    static void Mount(std::shared_ptr<Bundle> bundle);
    static void UnmountAll();
    static std::vector<std::shared_ptr<Bundle>> Mounts();

    // The path without its extension, ignoring case; mounts searched in mount order; null when missing.
    template <class T> static AssetPtr<T> Load(std::string_view path)
    {
        return std::dynamic_pointer_cast<T>(LoadMatching(path, &T::MatchesType));
    }
    static AssetPtr<Asset> Load(std::string_view path, AssetType type);

    // Releases the asset's payload; a later load of the same entry from a loaded bundle restores it.
    static void UnloadAsset(const AssetPtr<Asset>& asset);
    // Releases the payloads of assets nothing holds besides Stage's own tables; returns the count.
    static int UnloadUnusedAssets();

private:
    static AssetPtr<Asset> LoadMatching(std::string_view path, bool (*matches)(AssetType));
};

} // namespace Stage
