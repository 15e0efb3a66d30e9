#include "stage/asset/BuiltinResources.h"

#include "stage/asset/AssetRegistry.h"
#include "stage/asset/detail/AssetState.h"
#include "stage/bundle/Bundle.h"
#include "stage/bundle/BundleFormat.h"

namespace Stage
{

void BuiltinResources::Mount(std::shared_ptr<Bundle> bundle)
{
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
    return detail::CurrentAssetState().Mounts;
}

AssetPtr<Asset> BuiltinResources::LoadMatching(std::string_view path, bool (*matches)(AssetType))
{
    std::vector<std::shared_ptr<Bundle>> mounts = detail::CurrentAssetState().Mounts;
    for (const auto& bundle : mounts)
    {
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

AssetPtr<Asset> BuiltinResources::Load(std::string_view path, AssetType type)
{
    std::vector<std::shared_ptr<Bundle>> mounts = detail::CurrentAssetState().Mounts;
    Bundle::TypeMatcher matches = Bundle::MatcherFor(type);
    for (const auto& bundle : mounts)
    {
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

void BuiltinResources::UnloadAsset(const AssetPtr<Asset>& asset)
{
    if (asset)
    {
        asset->ReleasePayload();
    }
}

int BuiltinResources::UnloadUnusedAssets()
{
    return AssetRegistry::ReleaseUnused();
}

} // namespace Stage
