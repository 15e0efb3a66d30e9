/*
 * Keeps the lists of single assets that the load templates fill through Add, and unloads what they
 * hold. Both lists sit in one client-state store reached through List, so all callers share the
 * same state. An asset stays listed until RemoveAsset or one of the clears drops it, and adding it
 * again gives a second entry.
 */
#include "data/cache/ResourcesManager.h"

#include "foundation/runtime/ClientState.h"
#include "stage/asset/BuiltinResources.h"
#include "stage/asset/Prefab.h"

#include <algorithm>

namespace Brannock::Engine::Managers
{
namespace
{

using Utilities::BKDebug;
using AssetList = std::vector<Stage::AssetPtr<Stage::Asset>>;

struct ResourcesStore
{
    AssetList Temporary;
    AssetList Permenantly;
};

AssetList& List(ResourcesManager::CacheType cacheType)
{
    ResourcesStore& store = Utilities::ClientState::Store<ResourcesStore>();
    return cacheType == ResourcesManager::CacheType::Temporary ? store.Temporary : store.Permenantly;
}

// Unloads every entry that is not a scene-object template (those are left to the unused-asset sweep).
void UnloadAllButTemplates(AssetList& list)
{
    for (const auto& asset : list)
    {
        // Null entries and templates are passed over here but still leave the list below.
        if (asset && !asset->Is<Stage::Prefab>())
        {
            Stage::BuiltinResources::UnloadAsset(asset);
        }
    }
    list.clear();
}

} // namespace

void ResourcesManager::Add(const Stage::AssetPtr<Stage::Asset>& asset, CacheType cacheType)
{
    List(cacheType).push_back(asset);
}

void ResourcesManager::RemoveAsset(const Stage::AssetPtr<Stage::Asset>& toRemoveAsset)
{
    for (const CacheType type : {CacheType::Temporary, CacheType::Permenantly})
    {
        AssetList& list = List(type);
        const auto found = std::find(list.begin(), list.end(), toRemoveAsset);
        // At most one entry goes per list: an asset added twice as Temporary is still listed once
        // after this call.
        if (found != list.end())
        {
            // Unlike the clears, this unloads templates too. It must come before the erase, which
            // invalidates the iterator.
            Stage::BuiltinResources::UnloadAsset(*found);
            list.erase(found);
        }
    }
}

void ResourcesManager::ClearTemporary()
{
    UnloadAllButTemplates(List(CacheType::Temporary));
}

void ResourcesManager::ClearAll()
{
    UnloadAllButTemplates(List(CacheType::Temporary));
    UnloadAllButTemplates(List(CacheType::Permenantly));
}

void ResourcesManager::CollectGarbages()
{
    (void)Stage::BuiltinResources::UnloadUnusedAssets();
}

const std::vector<Stage::AssetPtr<Stage::Asset>>& ResourcesManager::CachedAssets(CacheType cacheType)
{
    // This is the live list, not a snapshot, so a later Add or clear changes what the caller sees.
    return List(cacheType);
}

void ResourcesManager::LogMissingBundle(const std::string& assetName)
{
    BKDebug::LogError("Load asset {0} failed, AssetBundle does not exist!", assetName);
}

void ResourcesManager::LogMissingBundleForAll()
{
    BKDebug::LogError("Load all assets failed, AssetBundle does not exist!");
}

} // namespace Brannock::Engine::Managers
