/*
 * Loads interface sprite bundles into a table by path and counts their users. LoadBundle adds a
 * user and UnloadAssetBundle takes one away, stamping the time; neither frees sprites. That is
 * left to CollectUnused, which the component's Collector routine runs at intervals, so a bundle
 * wanted again soon is still loaded. Static methods work on the client-state store and need no
 * component, but without a started one no periodic pass runs.
 */
#include "data/cache/UIResourcesManager.h"

#include "data/cache/CacheNames.h"
#include "foundation/bundles/AssetBundleUtils.h"
#include "foundation/runtime/BKDebug.h"
#include "foundation/runtime/ClientState.h"
#include "foundation/runtime/DateTimeUtils.h"
#include "stage/asset/BuiltinResources.h"
#include "stage/routine/Awaitables.h"
#include "stage/scene/ComponentRegistry.h"

#include <set>

namespace Brannock::Engine::Managers
{
namespace
{

using Utilities::BKDebug;
using SpritePtr = Stage::AssetPtr<Stage::Sprite>;

struct UIResourcesStore
{
    std::map<std::string, UIResourcesManager::SpriteBundle, std::less<>> ListBundles;
};

std::map<std::string, UIResourcesManager::SpriteBundle, std::less<>>& Bundles()
{
    return Utilities::ClientState::Store<UIResourcesStore>().ListBundles;
}

UIResourcesManager*& InstanceSlot()
{
    static UIResourcesManager* s_Instance = nullptr;
    // Initialised on the first call, so the reset handler is registered once. The handler clears
    // the pointer so that it does not outlive a client-state reset.
    static const bool s_Registered = []
    {
        Utilities::ClientState::OnReset("UIResourcesManager.Instance", [] { InstanceSlot() = nullptr; });
        return true;
    }();
    (void)s_Registered;
    return s_Instance;
}

void LogMissingBundle(const std::string& bundleDir)
{
    BKDebug::LogError("Can not find AssetBundle at " + bundleDir);
}

// Frees the bundle's sprites and textures, except what something outside the cache (a widget showing
// it) still holds: those are only forgotten, and go when their last holder lets go.
void Release(UIResourcesManager::SpriteBundle& bundle)
{
    // The first pass must finish before anything is freed: a free sprite may share its texture
    // with a held one. If A is held and B is free, both on texture T, B is destroyed but T stays.
    std::set<const Stage::Asset*> texturesInUse;
    for (const auto& [key, sprite] : bundle.Sprites)
    {
        // The table itself accounts for one holder, so a count above 1 means somebody else has the
        // sprite. The loops bind by reference and do not raise the count.
        if (sprite && sprite.use_count() > 1 && sprite->Texture())
        {
            texturesInUse.insert(sprite->Texture().get());
        }
    }
    std::set<const Stage::Asset*> texturesFreed;
    for (const auto& [key, sprite] : bundle.Sprites)
    {
        if (!sprite || sprite.use_count() > 1)
        {
            continue;
        }
        const Stage::AssetPtr<Stage::Asset> texture = sprite->Texture();
        if (texture && !texturesInUse.contains(texture.get()) && texturesFreed.insert(texture.get()).second)
        {
            Stage::BuiltinResources::UnloadAsset(texture);
            Stage::DestroyImmediate(texture, true);
        }
        Stage::DestroyImmediate(sprite, true);
    }
    bundle.Sprites.clear();
}

} // namespace

UIResourcesManager* UIResourcesManager::Instance()
{
    return InstanceSlot();
}

void UIResourcesManager::LoadBundle(const std::string& bundleDir)
{
    auto& bundles = Bundles();
    if (const auto found = bundles.find(bundleDir); found != bundles.end())
    {
        // Also revives a bundle whose count is 0 but which no pass has collected yet.
        ++found->second.ReferenceCount;
        return;
    }
    const Utilities::AssetBundlePtr bundle = Utilities::AssetBundleUtils::LoadWithCrypto(bundleDir);
    if (!bundle)
    {
        LogMissingBundle(bundleDir);
        // No entry is made on failure, so the next LoadBundle tries the file again.
        return;
    }
    SpriteBundle entry;
    entry.Name = bundleDir;
    entry.ReferenceCount = 1;
    // The listing gives lower-case full paths; the atlas key is the file name without extension.
    for (const std::string& listed : bundle->GetAllAssetNames())
    {
        const std::string atlas(detail::FileNameWithoutExtension(listed));
        const auto sprites = Utilities::AssetBundleUtils::ReadAllSubAssets<Stage::Sprite>(bundle, listed);
        if (!sprites)
        {
            continue;
        }
        for (const SpritePtr& sprite : *sprites)
        {
            if (sprite)
            {
                // An asset "main.png" with sprite "Close" is stored as "main_Close". Assets with
                // equal file names in different folders share a prefix, and on equal keys the
                // later sprite wins.
                entry.Sprites[atlas + "_" + sprite->Name()] = sprite;
            }
        }
    }
    // Passing false closes the bundle but keeps the sprites just stored in the entry.
    bundle->Unload(false);
    bundles.emplace(bundleDir, std::move(entry));
}

SpritePtr UIResourcesManager::GetSprite(const std::string& bundleDir, std::string_view atlasName,
                                        std::string_view spriteName)
{
    const auto& bundles = Bundles();
    const auto found = bundles.find(bundleDir);
    if (found == bundles.end())
    {
        LogMissingBundle(bundleDir);
        return nullptr;
    }
    // Only the atlas name is lowered; the sprite name must match in case. "Main" and "Close" find
    // "main_Close", while "close" finds nothing.
    const std::string key = detail::ToLowerName(atlasName) + "_" + std::string(spriteName);
    const auto sprite = found->second.Sprites.find(key);
    if (sprite == found->second.Sprites.end())
    {
        BKDebug::LogError("Can not find sprite " + key + ".");
        return nullptr;
    }
    // While the caller keeps this pointer, Release will not destroy the sprite.
    return sprite->second;
}

void UIResourcesManager::UnloadAssetBundle(const std::string& bundleDir)
{
    auto& bundles = Bundles();
    const auto found = bundles.find(bundleDir);
    if (found == bundles.end())
    {
        LogMissingBundle(bundleDir);
        return;
    }
    SpriteBundle& bundle = found->second;
    if (bundle.ReferenceCount <= 0)
    {
        BKDebug::LogWarning("AssetBundle at {0} released more often than it was loaded", bundleDir);
    }
    else
    {
        --bundle.ReferenceCount;
    }
    // Stamped on each release, even with users left; CollectUnused looks at it only once the count
    // is 0.
    bundle.LastUsedTicks = Utilities::DateTimeUtils::NowTicks();
}

void UIResourcesManager::CollectUnused()
{
    const std::int64_t now = Utilities::DateTimeUtils::NowTicks();
    // Walks a copy of the paths because the loop erases entries from the table.
    for (const std::string& path : LoadedBundles())
    {
        auto& bundles = Bundles();
        const auto found = bundles.find(path);
        // A bundle last released at 50000 is kept at 59999 and released at 60000. As passes are 10
        // seconds apart, it can stay for nearly 20.
        if (found == bundles.end() || found->second.ReferenceCount > 0 ||
            now - found->second.LastUsedTicks < ReleaseAfterTicks)
        {
            continue;
        }
        Release(found->second);
        bundles.erase(found);
    }
}

const UIResourcesManager::SpriteBundle* UIResourcesManager::GetBundle(std::string_view bundleDir)
{
    const auto found = Bundles().find(bundleDir);
    // The pointer stays valid while other bundles come and go, but not after this one is
    // collected.
    return found == Bundles().end() ? nullptr : &found->second;
}

std::vector<std::string> UIResourcesManager::LoadedBundles()
{
    std::vector<std::string> paths;
    for (const auto& [path, bundle] : Bundles())
    {
        paths.push_back(path);
    }
    return paths;
}

void UIResourcesManager::RegisterType()
{
    Stage::ComponentRegistry::Register<UIResourcesManager>("UIResourcesManager");
}

void UIResourcesManager::Awake()
{
    InstanceSlot() = this;
}

void UIResourcesManager::Start()
{
    StartRoutine(Collector(), "Collector");
}

void UIResourcesManager::OnDestroy()
{
    // Only the current instance clears the slot, so destroying an older component leaves a newer
    // one in place.
    if (InstanceSlot() == this)
    {
        InstanceSlot() = nullptr;
    }
}

Stage::Routine UIResourcesManager::Collector()
{
    for (;;)
    {
        // Waiting comes first, so no pass runs at start. The loop has no exit of its own.
        Stage::WaitForSeconds wait{CollectInterval};
        co_await wait;
        CollectUnused();
    }
}

} // namespace Brannock::Engine::Managers
