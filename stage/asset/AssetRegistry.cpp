#include "stage/asset/AssetRegistry.h"

#include "stage/asset/detail/AssetState.h"
#include "stage/bundle/Bundle.h"
#include "stage/core/World.h"

#include <unordered_map>

namespace Stage
{

namespace detail
{
namespace
{
// The state is kept alive by a phase callback of the World it belongs to: when that World goes, its
// callbacks go with it and the next World gets a fresh state.
std::weak_ptr<AssetState> s_State;
World* s_StateWorld = nullptr;

// Tools that run without a World (the packer, a verifier) use one process-wide state.
AssetState& WorldlessState()
{
    static AssetState s_Worldless;
    return s_Worldless;
}
} // namespace

void ResetWorldlessAssetState()
{
    WorldlessState() = AssetState();
}

AssetState& CurrentAssetState()
{
    World* world = World::CurrentOrNull();
    if (world == nullptr)
    {
        return WorldlessState();
    }
    std::shared_ptr<AssetState> state = s_State.lock();
    if (state && s_StateWorld == world)
    {
        return *state;
    }
    state = std::make_shared<AssetState>();
    world->AddPhaseCallback(FramePhase::End, [state] {});
    s_State = state;
    s_StateWorld = world;
    return *state;
}
} // namespace detail

void AssetRegistry::Register(const AssetPtr<Asset>& asset)
{
    if (!asset)
    {
        return;
    }
    auto& registry = detail::CurrentAssetState().Registry;
    // Drop expired entries now and then so the list stays proportional to the live assets.
    if (registry.size() >= 64 && registry.size() == registry.capacity())
    {
        std::erase_if(registry, [](const std::weak_ptr<Asset>& w) { return w.expired(); });
    }
    registry.push_back(asset);
}

std::vector<AssetPtr<Asset>> AssetRegistry::Assets()
{
    std::vector<AssetPtr<Asset>> out;
    for (const auto& weak : detail::CurrentAssetState().Registry)
    {
        if (auto asset = weak.lock())
        {
            out.push_back(std::move(asset));
        }
    }
    return out;
}

std::size_t AssetRegistry::LiveCount()
{
    std::size_t count = 0;
    for (const auto& weak : detail::CurrentAssetState().Registry)
    {
        if (auto asset = weak.lock(); asset && asset->IsAlive())
        {
            ++count;
        }
    }
    return count;
}

int AssetRegistry::ReleaseUnused()
{
    std::vector<AssetPtr<Asset>> assets = Assets();
    // Holders Stage knows about: its tables, references from other assets, and the snapshot above.
    std::unordered_map<const Asset*, long> internal;
    for (const auto& asset : assets)
    {
        internal[asset.get()] += asset->TableReferences() + 1;
        asset->ForEachReference([&internal](const Asset& held) { internal[&held] += 1; });
    }
    // Roots are assets held from outside; everything they reach is in use.
    std::unordered_map<const Asset*, bool> used;
    std::vector<const Asset*> pending;
    for (const auto& asset : assets)
    {
        if (asset.use_count() > internal[asset.get()])
        {
            used[asset.get()] = true;
            pending.push_back(asset.get());
        }
    }
    while (!pending.empty())
    {
        const Asset* current = pending.back();
        pending.pop_back();
        current->ForEachReference(
            [&](const Asset& held)
            {
                if (!used[&held])
                {
                    used[&held] = true;
                    pending.push_back(&held);
                }
            });
    }
    int released = 0;
    for (const auto& asset : assets)
    {
        if (!used[asset.get()] && asset->ReleasePayload())
        {
            ++released;
        }
    }
    return released;
}

} // namespace Stage
