#pragma once

#include "foundation/bundles/AssetBundleUtils.h"
#include "stage/routine/Awaitables.h"
#include "stage/routine/Routine.h"

#include <fmt/format.h>

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <utility>

namespace Brannock::Game::Renderers
{

// The loading pattern every model loader shares. Per kind of asset: a cache by key, where a failed load
// is kept as an empty (null) entry so that it is not tried again until the cache is emptied, and a table
// of the routine reads in flight. A synchronous load finishes inside the call; a routine load never reads
// one key twice at a time: the first routine for a key registers its request and reads, any other waits
// one frame at a time until the request is gone or the key is cached, and ends with no result of its own
// (its caller takes the value from the cache).
//
// Routines reach a cache through an accessor (a function returning the cache) and call it again after
// every wait, since the caches live in the client state and are never held across frames.

// Marks a load of that key in flight; it carries no result.
template <class T> struct AsyncLoadRequestData
{
    std::string Name;
};

template <class V> class AssetCache
{
public:
    using Accessor = AssetCache& (*)();

    [[nodiscard]] bool Has(std::string_view key) const { return m_Values.find(key) != m_Values.end(); }
    // The cached value; empty when absent or failed.
    [[nodiscard]] V Get(std::string_view key) const
    {
        const auto found = m_Values.find(key);
        return found == m_Values.end() ? V{} : found->second;
    }
    void Set(std::string key, V value) { m_Values.insert_or_assign(std::move(key), std::move(value)); }
    void Clear() { m_Values.clear(); }
    [[nodiscard]] const std::map<std::string, V, std::less<>>& Values() const { return m_Values; }

    [[nodiscard]] bool IsRequested(std::string_view key) const { return m_Requests.find(key) != m_Requests.end(); }
    // Registers a request for the key unless one is in flight: true when the caller became its reader.
    bool TryRequest(const std::string& key) { return m_Requests.try_emplace(key, AsyncLoadRequestData<V>{key}).second; }
    void EndRequest(std::string_view key)
    {
        if (const auto found = m_Requests.find(key); found != m_Requests.end())
        {
            m_Requests.erase(found);
        }
    }
    [[nodiscard]] std::size_t RequestCount() const { return m_Requests.size(); }

    // How many reads went to the engine (tests and benchmarks).
    void CountRead() { ++m_Reads; }
    [[nodiscard]] int Reads() const { return m_Reads; }

private:
    std::map<std::string, V, std::less<>> m_Values;
    std::map<std::string, AsyncLoadRequestData<V>, std::less<>> m_Requests;
    int m_Reads = 0;
};

// Waits one frame at a time while another routine reads the key and it is not cached yet.
template <class V> Stage::Routine WaitForReader(typename AssetCache<V>::Accessor cache, std::string key)
{
    while (cache().IsRequested(key) && !cache().Has(key))
    {
        co_await Stage::NextFrame{};
    }
}

// "{bundle name}_{asset name}": the key of an asset read out of a bundle named after its path.
inline std::string AssetKey(std::string_view bundleName, std::string_view assetName)
{
    return fmt::format("{0}_{1}", bundleName, assetName);
}

using BundleCache = AssetCache<Engine::Utilities::AssetBundlePtr>;

// Loads a scrambled bundle at once and caches it under its path (null included); the bundle is named
// after its path.
Engine::Utilities::AssetBundlePtr LoadBundleSync(BundleCache& bundles, const std::string& path);
// The same as a routine; a second routine for the path waits for the first.
Stage::Routine LoadBundleAsync(BundleCache::Accessor bundles, std::string path);

// Reads one asset out of a loaded bundle at once and caches it under its key, null included (the
// engine's read logs nothing for a missing asset); `process` sees a found asset.
template <class T>
void ReadAssetSync(AssetCache<Stage::AssetPtr<T>>& cache, const Engine::Utilities::AssetBundlePtr& bundle,
                   const std::string& assetName, const std::function<void(T&)>& process = {})
{
    cache.CountRead();
    Stage::AssetPtr<T> asset = bundle->template LoadAsset<T>(assetName);
    cache.Set(AssetKey(bundle->Name(), assetName), asset);
    if (asset && process)
    {
        process(*asset);
    }
}

// The routine read out of a bundle. It does not look at the cache first: started for a cached key, it
// reads again and replaces the entry. A missing asset is logged by the read.
template <class T>
Stage::Routine ReadAssetAsync(typename AssetCache<Stage::AssetPtr<T>>::Accessor cache,
                              Engine::Utilities::AssetBundlePtr bundle, std::string assetName,
                              std::function<void(T&)> process)
{
    const std::string key = AssetKey(bundle->Name(), assetName);
    if (!cache().TryRequest(key))
    {
        Stage::Routine wait = WaitForReader<Stage::AssetPtr<T>>(cache, key);
        co_await wait;
        co_return;
    }
    cache().CountRead();
    auto request = Engine::Utilities::AssetBundleUtils::ReadAssetAsync<T>(bundle, assetName);
    Stage::Routine read = request->Read();
    co_await read;
    cache().EndRequest(key);
    cache().Set(key, request->Asset);
    if (request->Asset && process)
    {
        process(*request->Asset);
    }
}

// By path: takes (or loads) the path's bundle; nothing more for a bundle that failed or a key already
// cached; otherwise the read above.
template <class T>
void ReadAssetByPathSync(BundleCache& bundles, AssetCache<Stage::AssetPtr<T>>& cache, const std::string& path,
                         const std::string& assetName, const std::function<void(T&)>& process = {})
{
    const Engine::Utilities::AssetBundlePtr bundle =
        bundles.Has(path) ? bundles.Get(path) : LoadBundleSync(bundles, path);
    if (!bundle || cache.Has(AssetKey(bundle->Name(), assetName)))
    {
        return;
    }
    ReadAssetSync<T>(cache, bundle, assetName, process);
}

template <class T>
Stage::Routine ReadAssetByPathAsync(BundleCache::Accessor bundles,
                                    typename AssetCache<Stage::AssetPtr<T>>::Accessor cache, std::string path,
                                    std::string assetName, std::function<void(T&)> process)
{
    if (!bundles().Has(path))
    {
        Stage::Routine load = LoadBundleAsync(bundles, path);
        co_await load;
    }
    const Engine::Utilities::AssetBundlePtr bundle = bundles().Get(path);
    if (!bundle || cache().Has(AssetKey(bundle->Name(), assetName)))
    {
        co_return;
    }
    Stage::Routine read = ReadAssetAsync<T>(cache, bundle, assetName, std::move(process));
    co_await read;
}

// Unloads every cached bundle with the assets loaded from it (a copy is walked) and empties the cache.
void UnloadBundles(BundleCache& bundles);

} // namespace Brannock::Game::Renderers
