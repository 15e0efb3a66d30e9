#pragma once

#include "stage/asset/Asset.h"

#include <memory>
#include <vector>

namespace Stage
{
class Bundle;

namespace detail
{
// Asset bookkeeping of the current World: the weak registry and the mounted built-in bundles. It lives
// as long as the World that was current when it was made, so a fresh World starts with none of it.
struct AssetState
{
    std::vector<std::weak_ptr<Asset>> Registry;
    std::vector<std::shared_ptr<Bundle>> Mounts;
    // Frames until asynchronous bundle and asset requests complete; negative: the World's option.
    int BundleLatencyFrames = -1;
};

AssetState& CurrentAssetState();
// Empties the state of tools that run without a World (ProcessState::Reset).
void ResetWorldlessAssetState();
} // namespace detail
} // namespace Stage
