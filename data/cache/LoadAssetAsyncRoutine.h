/*
 * Loads one asset or all assets of a bundle as a coroutine and adds the results to the
 * ResourcesManager cache. A loader object carries both the request and its outcome: Load() opens
 * the bundle if needed, reads from it, unloads it, stores the result and then caches it. A missing
 * bundle or asset is logged and leaves Completed false, so callers check that flag or the result
 * after awaiting. The ResourcesManager functions at the end create these loaders or wrap them with
 * a callback.
 */
#pragma once

#include "data/cache/ResourcesManager.h"
#include "foundation/bundles/AssetBundleUtils.h"
#include "foundation/runtime/BKDebug.h"
#include "stage/routine/Routine.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace Brannock::Engine::Managers
{
namespace detail
{
// Opens the request's scrambled bundle from its path when it was made with a path.
template <class Request> Stage::Routine OpenBundleOf(std::shared_ptr<Request> self)
{
    // A bundle that is already set wins over the path. With neither, this does nothing and
    // AssetBundle stays null, which the caller tests after awaiting.
    if (!self->AssetBundle && !self->AssetBundleDir.empty())
    {
        // The opener is a local of the coroutine, so it lives across the wait and its bundle can
        // be taken afterwards.
        auto opener = Utilities::AssetBundleUtils::LoadWithCryptoAsync(self->AssetBundleDir);
        Stage::Routine open = opener->Load();
        co_await open;
        self->AssetBundle = opener->AssetBundle;
    }
}
} // namespace detail

// The asynchronous twin of ResourcesManager::LoadAsset: made with ResourcesManager::LoadAssetAsync
// (from an opened bundle, or from a bundle path that Load() opens first), run Load() as a routine,
// then take Asset. Completed is set once an asset was read and cached.
template <class T> class LoadAssetAsyncRoutine : public std::enable_shared_from_this<LoadAssetAsyncRoutine<T>>
{
public:
    // Leaves AssetBundleDir empty, so the opening step has nothing to do and a null bundle ends in
    // the logged failure.
    LoadAssetAsyncRoutine(Utilities::AssetBundlePtr assetBundle, std::string assetName,
                          ResourcesManager::CacheType cacheType)
        : AssetBundle(std::move(assetBundle)), AssetName(std::move(assetName)), CacheType(cacheType)
    {
    }
    LoadAssetAsyncRoutine(std::string assetBundleDir, std::string assetName, ResourcesManager::CacheType cacheType)
        : AssetName(std::move(assetName)), AssetBundleDir(std::move(assetBundleDir)), CacheType(cacheType)
    {
    }

    Utilities::AssetBundlePtr AssetBundle;
    std::string AssetName;
    std::string AssetBundleDir;
    ResourcesManager::CacheType CacheType;
    bool Completed = false;
    // Null until a read succeeds.
    Stage::AssetPtr<T> Asset;

    // The loader must be owned by a shared_ptr, as the factory functions arrange; on a stack
    // object shared_from_this throws std::bad_weak_ptr.
    Stage::Routine Load() { return Run(this->shared_from_this()); }

private:
    // Static, with the owner passed by value: the coroutine frame holds a reference of its own, so
    // the loader survives each suspension even if the caller drops its pointer.
    static Stage::Routine Run(std::shared_ptr<LoadAssetAsyncRoutine> self)
    {
        // Cleared first, so that a failed run cannot show the success of an earlier one.
        self->Completed = false;
        Stage::Routine open = detail::OpenBundleOf(self);
        co_await open;
        if (!self->AssetBundle)
        {
            Utilities::BKDebug::LogError("Load asset {0} failed, AssetBundle does not exist!", self->AssetName);
            co_return;
        }
        auto read = Utilities::AssetBundleUtils::ReadAssetAsync<T>(self->AssetBundle, self->AssetName);
        Stage::Routine reading = read->Read();
        co_await reading;
        // Comes before the null test so that the bundle is unloaded whether or not the asset was
        // found.
        self->AssetBundle->Unload(false);
        self->Asset = read->Asset;
        if (!self->Asset)
        {
            Utilities::BKDebug::LogError("Load asset {0} failed, Asset does not exist!", self->AssetName);
            co_return;
        }
        self->Completed = true;
        ResourcesManager::Add(self->Asset, self->CacheType);
    }
};

// The asynchronous twin of ResourcesManager::LoadAllAssets, used the same way; Completed is set once
// at least one asset was read and cached.
template <class T> class LoadAllAssetsAsyncRoutine : public std::enable_shared_from_this<LoadAllAssetsAsyncRoutine<T>>
{
public:
    LoadAllAssetsAsyncRoutine(Utilities::AssetBundlePtr assetBundle, ResourcesManager::CacheType cacheType)
        : AssetBundle(std::move(assetBundle)), CacheType(cacheType)
    {
    }
    LoadAllAssetsAsyncRoutine(std::string assetBundleDir, ResourcesManager::CacheType cacheType)
        : AssetBundleDir(std::move(assetBundleDir)), CacheType(cacheType)
    {
    }

    Utilities::AssetBundlePtr AssetBundle;
    std::string AssetBundleDir;
    ResourcesManager::CacheType CacheType;
    bool Completed = false;
    std::vector<Stage::AssetPtr<T>> Assets;

    Stage::Routine Load() { return Run(this->shared_from_this()); }

private:
    // Follows the same steps and ownership rule as the single-asset loader, but an empty list
    // takes the place of a null asset as the sign of failure.
    static Stage::Routine Run(std::shared_ptr<LoadAllAssetsAsyncRoutine> self)
    {
        self->Completed = false;
        Stage::Routine open = detail::OpenBundleOf(self);
        co_await open;
        if (!self->AssetBundle)
        {
            Utilities::BKDebug::LogError("Load all assets failed, AssetBundle does not exist!");
            co_return;
        }
        auto read = Utilities::AssetBundleUtils::ReadAllAssetsAsync<T>(self->AssetBundle);
        Stage::Routine reading = read->Read();
        co_await reading;
        // Unloaded before the empty test, so the early return below does not skip it.
        self->AssetBundle->Unload(false);
        self->Assets = read->Assets;
        if (self->Assets.empty())
        {
            Utilities::BKDebug::LogError("Load all assets failed, Assets does not exist!");
            co_return;
        }
        self->Completed = true;
        for (const auto& asset : self->Assets)
        {
            ResourcesManager::Add(asset, self->CacheType);
        }
    }
};

// Only builds the loader; no reading begins until the caller uses Load().
template <class T>
std::shared_ptr<LoadAssetAsyncRoutine<T>> ResourcesManager::LoadAssetAsync(Utilities::AssetBundlePtr assetBundle,
                                                                           std::string assetName, CacheType cacheType)
{
    return std::make_shared<LoadAssetAsyncRoutine<T>>(std::move(assetBundle), std::move(assetName), cacheType);
}

template <class T>
std::shared_ptr<LoadAllAssetsAsyncRoutine<T>>
ResourcesManager::LoadAllAssetsAsync(Utilities::AssetBundlePtr assetBundle, CacheType cacheType)
{
    return std::make_shared<LoadAllAssetsAsyncRoutine<T>>(std::move(assetBundle), cacheType);
}

// Callback form of the loader above. The callback also runs after a failed load and then receives
// a null asset, so it has to test its argument.
template <class T>
Stage::Routine ResourcesManager::LoadAssetAsync(Utilities::AssetBundlePtr assetBundle, std::string assetName,
                                                std::function<void(Stage::AssetPtr<T>)> onCompleted,
                                                CacheType cacheType)
{
    // Without a callback argument this call picks the overload that returns a loader. Holding it
    // in a local lets the result be read after the wait.
    auto load = LoadAssetAsync<T>(std::move(assetBundle), std::move(assetName), cacheType);
    Stage::Routine loading = load->Load();
    co_await loading;
    if (onCompleted)
    {
        onCompleted(load->Asset);
    }
}

// Despite its name, this overload loads all assets of type T in the bundle. After a failure the
// callback receives an empty vector.
template <class T>
Stage::Routine ResourcesManager::LoadAssetAsync(Utilities::AssetBundlePtr assetBundle,
                                                std::function<void(std::vector<Stage::AssetPtr<T>>)> onCompleted,
                                                CacheType cacheType)
{
    auto load = LoadAllAssetsAsync<T>(std::move(assetBundle), cacheType);
    Stage::Routine loading = load->Load();
    co_await loading;
    // An empty std::function is allowed and means that the caller only wants the assets cached;
    // calling it would throw std::bad_function_call.
    if (onCompleted)
    {
        onCompleted(load->Assets);
    }
}

} // namespace Brannock::Engine::Managers
