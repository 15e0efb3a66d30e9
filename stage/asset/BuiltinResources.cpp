/*
 * Finds assets by path across the bundles mounted in the current asset state, and passes release
 * calls on to the asset or the registry. Both lookups share one walk and differ only in their type
 * matcher. The first mount with a match wins, so mount order decides between duplicates.
 */
#include "stage/asset/BuiltinResources.h"

#include "stage/asset/AssetRegistry.h"
#include "stage/asset/detail/AssetState.h"
#include "stage/bundle/Bundle.h"
#include "stage/bundle/BundleFormat.h"

namespace Stage
{

namespace
{
// The first asset at the path the matcher accepts, over the loaded mounts in mount order (a copy of
// the mount list, which a load may change).
AssetPtr<Asset> LoadFromMounts(std::string_view path, const Bundle::TypeMatcher& matches)
{
    std::vector<std::shared_ptr<Bundle>> mounts = detail::CurrentAssetState().Mounts;
    for (const auto& bundle : mounts)
    {
        // An unloaded bundle keeps its place in the list and is passed over.
        if (!bundle->IsLoaded())
        {
            continue;
        }
        if (auto asset = bundle->LoadByPath(path, matches))
        {
            return asset;
        }
    }
    return nullptr;
}
} // namespace

void BuiltinResources::Mount(std::shared_ptr<Bundle> bundle)
{
    // Null must stay out of the list, because LoadFromMounts dereferences each entry unchecked.
    if (bundle)
    {
        detail::CurrentAssetState().Mounts.push_back(std::move(bundle));
    }
}

void BuiltinResources::UnmountAll()
{
    detail::CurrentAssetState().Mounts.clear();
}

std::vector<std::shared_ptr<Bundle>> BuiltinResources::Mounts()
{
    // Returns a copy, so editing the result mounts or unmounts nothing.
    return detail::CurrentAssetState().Mounts;
}

AssetPtr<Asset> BuiltinResources::LoadMatching(std::string_view path, bool (*matches)(AssetType))
{
    return LoadFromMounts(path, Bundle::TypeMatcher(matches));
}

AssetPtr<Asset> BuiltinResources::Load(std::string_view path, AssetType type)
{
    return LoadFromMounts(path, Bundle::MatcherFor(type));
}

void BuiltinResources::UnloadAsset(const AssetPtr<Asset>& asset)
{
    if (asset)
    {
        // The result is dropped: a prefab, which refuses release, is left as it was without
        // notice.
        asset->ReleasePayload();
    }
}

int BuiltinResources::UnloadUnusedAssets()
{
    return AssetRegistry::ReleaseUnused();
}

} // namespace Stage
