#pragma once

#include "stage/asset/Asset.h"

#include <cstddef>
#include <memory>
#include <utility>
#include <vector>

namespace Stage
{

// Weak references to every asset Stage made (and those registered by their makers), for counting,
// the unused-asset sweep and tests. The registry belongs to the current World.
class AssetRegistry
{
public:
    static void Register(const AssetPtr<Asset>& asset);

    // Makes and registers an asset.
    template <class T, class... Args> static AssetPtr<T> Create(Args&&... args)
    {
        auto asset = std::make_shared<T>(std::forward<Args>(args)...);
        Register(asset);
        return asset;
    }

    // Registered assets that still exist (alive or killed but still held), in registration order.
    static std::vector<AssetPtr<Asset>> Assets();
    // Registered assets that exist and are alive.
    static std::size_t LiveCount();

    // Releases the payload of every asset that nothing outside Stage's own tables holds, directly or
    // through other held assets; returns how many payloads were released.
    static int ReleaseUnused();
};

} // namespace Stage
