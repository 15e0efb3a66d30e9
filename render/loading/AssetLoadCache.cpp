/*
 * Loads bundles into the cache, at once or as a routine, and later unloads them all; the routine
 * gives its caller no result except through the cache.
 */
#include "render/loading/AssetLoadCache.h"

#include <vector>

namespace Brannock::Game::Renderers
{

using Engine::Utilities::AssetBundlePtr;
using Engine::Utilities::AssetBundleUtils;

AssetBundlePtr LoadBundleSync(BundleCache& bundles, const std::string& path)
{
    bundles.CountRead();
    AssetBundlePtr bundle = AssetBundleUtils::LoadWithCrypto(path);
    if (bundle)
    {
        bundle->SetName(path);
    }
    bundles.Set(path, bundle);
    return bundle;
}

Stage::Routine LoadBundleAsync(BundleCache::Accessor bundles, std::string path)
{
    if (!bundles().TryRequest(path))
    {
        Stage::Routine wait = WaitForReader<AssetBundlePtr>(bundles, path);
        co_await wait;
        co_return;
    }
    bundles().CountRead();
    auto request = AssetBundleUtils::LoadWithCryptoAsync(path);
    Stage::Routine load = request->Load();
    co_await load;
    // No wait separates ending the request from storing the value, so a routine polling in
    // WaitForReader cannot see the key as neither requested nor cached.
    bundles().EndRequest(path);
    AssetBundlePtr bundle = request->AssetBundle;
    if (bundle)
    {
        bundle->SetName(path);
    }
    bundles().Set(path, std::move(bundle));
}

void UnloadBundles(BundleCache& bundles)
{
    std::vector<AssetBundlePtr> loaded;
    for (const auto& [path, bundle] : bundles.Values())
    {
        loaded.push_back(bundle);
    }
    for (const AssetBundlePtr& bundle : loaded)
    {
        // Failed loads are cached as null, so the walk has to skip them.
        if (bundle)
        {
            bundle->Unload(true);
        }
    }
    bundles.Clear();
}

} // namespace Brannock::Game::Renderers
