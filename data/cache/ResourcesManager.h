#pragma once

#include "foundation/bundles/AssetBundleUtils.h"
#include "foundation/runtime/BKDebug.h"
#include "stage/asset/Asset.h"
#include "stage/bundle/Bundle.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace Stage
{
class Routine;
}

namespace Brannock::Engine::Managers
{
template <class T> class LoadAssetAsyncRoutine;
template <class T> class LoadAllAssetsAsyncRoutine;

// Loads single assets (the sky box, a minimap, sound clips) out of bundles and remembers each in the
// permanent or the temporary list; the temporary ones are released on every map change. Bundles are
// unloaded right after reading, keeping the loaded assets. Nothing throws; failures are logged and give
// null or an empty list. Main thread only.
class ResourcesManager
{
public:
    enum class CacheType : std::int32_t
    {
        Permenantly = 0,
        Temporary = 1,
    };

    ResourcesManager() = delete;

    template <class T>
    static Stage::AssetPtr<T> LoadAsset(const Utilities::AssetBundlePtr& assetBundle, const std::string& assetName,
                                        CacheType cacheType)
    {
        if (!assetBundle)
        {
            LogMissingBundle(assetName);
            return nullptr;
        }
        Stage::AssetPtr<T> asset = Utilities::AssetBundleUtils::ReadAsset<T>(assetBundle, assetName);
        if (asset)
        {
            Add(asset, cacheType);
        }
        assetBundle->Unload(false);
        return asset;
    }
    // Opens the scrambled bundle at the path first.
    template <class T>
    static Stage::AssetPtr<T> LoadAsset(const std::string& assetBundleDir, const std::string& assetName,
                                        CacheType cacheType)
    {
        return LoadAsset<T>(Utilities::AssetBundleUtils::LoadWithCrypto(assetBundleDir), assetName, cacheType);
    }

    // Every asset of type T in the bundle, added to the list of the cache type.
    template <class T>
    static std::vector<Stage::AssetPtr<T>> LoadAllAssets(const Utilities::AssetBundlePtr& assetBundle,
                                                         CacheType cacheType)
    {
        if (!assetBundle)
        {
            LogMissingBundleForAll();
            return {};
        }
        std::vector<Stage::AssetPtr<T>> assets;
        if (auto loaded = Utilities::AssetBundleUtils::ReadAllAssets<T>(assetBundle))
        {
            assets = std::move(*loaded);
        }
        for (const auto& asset : assets)
        {
            Add(asset, cacheType);
        }
        assetBundle->Unload(false);
        return assets;
    }
    template <class T>
    static std::vector<Stage::AssetPtr<T>> LoadAllAssets(const std::string& assetBundleDir, CacheType cacheType)
    {
        return LoadAllAssets<T>(Utilities::AssetBundleUtils::LoadWithCrypto(assetBundleDir), cacheType);
    }

    // Asynchronous forms (data/cache/LoadAssetAsyncRoutine.h defines them): routine objects to run, or
    // routines that run one and then hand the result to `onCompleted`.
    template <class T>
    static std::shared_ptr<LoadAssetAsyncRoutine<T>> LoadAssetAsync(Utilities::AssetBundlePtr assetBundle,
                                                                    std::string assetName, CacheType cacheType);
    template <class T>
    static std::shared_ptr<LoadAllAssetsAsyncRoutine<T>> LoadAllAssetsAsync(Utilities::AssetBundlePtr assetBundle,
                                                                            CacheType cacheType);
    template <class T>
    static Stage::Routine LoadAssetAsync(Utilities::AssetBundlePtr assetBundle, std::string assetName,
                                         std::function<void(Stage::AssetPtr<T>)> onCompleted, CacheType cacheType);
    template <class T>
    static Stage::Routine LoadAssetAsync(Utilities::AssetBundlePtr assetBundle,
                                         std::function<void(std::vector<Stage::AssetPtr<T>>)> onCompleted,
                                         CacheType cacheType);

    // Appends an asset to a list.
    static void Add(const Stage::AssetPtr<Stage::Asset>& asset, CacheType cacheType);
    // In the temporary list, then the permanent one: unloads and removes the first entry of that asset.
    static void RemoveAsset(const Stage::AssetPtr<Stage::Asset>& toRemoveAsset);
    // Unloads every temporary asset that is not a scene-object template, then empties the list.
    static void ClearTemporary();
    // The same for both lists.
    static void ClearAll();
    // The engine's sweep of assets nothing uses any more.
    static void CollectGarbages();

    [[nodiscard]] static const std::vector<Stage::AssetPtr<Stage::Asset>>& CachedAssets(CacheType cacheType);

private:
    static void LogMissingBundle(const std::string& assetName);
    static void LogMissingBundleForAll();
};

} // namespace Brannock::Engine::Managers
