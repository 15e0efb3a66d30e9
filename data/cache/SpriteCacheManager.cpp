/*
 * Serves icon sprites from sheets that are read on demand. Load records which names a bundle holds
 * and lets the sheet go again; GetSprite later uses those names to pick a bundle and reads its
 * whole sheet into the table of loaded sprites. CollectGarbages empties that table but keeps the
 * names, so the next request reads the sheet anew.
 */
#include "data/cache/SpriteCacheManager.h"

#include "data/cache/CacheNames.h"
#include "foundation/runtime/BKDebug.h"
#include "foundation/runtime/ClientState.h"
#include "stage/asset/BuiltinResources.h"
#include "stage/bundle/Bundle.h"

#include <algorithm>
#include <map>
#include <set>
#include <utility>
#include <vector>

namespace Brannock::Engine::Managers
{
namespace
{

using Utilities::AssetBundlePtr;
using Utilities::BKDebug;
using SpritePtr = Stage::AssetPtr<Stage::Sprite>;

struct SpriteCacheManagerStore
{
    // Registered icon bundles in registration order, each with its lower-case sprite names.
    std::vector<std::pair<AssetBundlePtr, std::set<std::string, std::less<>>>> SpriteBundles;
    // Loaded sprites by lower-case name.
    std::map<std::string, SpritePtr, std::less<>> Sprites;
};

SpriteCacheManagerStore& Store()
{
    return Utilities::ClientState::Store<SpriteCacheManagerStore>();
}

// The bundle's own name serves as the asset name. The bundle must not be null, since it is
// dereferenced here; a failed read becomes an empty list.
std::vector<SpritePtr> SpritesOf(const AssetBundlePtr& bundle)
{
    auto sprites = Utilities::AssetBundleUtils::ReadAllSubAssets<Stage::Sprite>(bundle, bundle->Name());
    return sprites ? std::move(*sprites) : std::vector<SpritePtr>();
}

} // namespace

void SpriteCacheManager::Load(const AssetBundlePtr& assetBundle)
{
    if (!assetBundle)
    {
        BKDebug::LogWarning("Icon bundle skipped: the bundle does not exist");
        return;
    }
    const std::vector<SpritePtr> sprites = SpritesOf(assetBundle);
    // The first sprite must exist because its texture is the one unloaded below.
    if (sprites.empty() || !sprites.front())
    {
        BKDebug::LogWarning("Icon bundle {0} skipped: it holds no sprite in its asset {0}", assetBundle->Name());
        return;
    }
    std::set<std::string, std::less<>> names;
    for (const SpritePtr& sprite : sprites)
    {
        if (sprite)
        {
            names.insert(detail::ToLowerName(sprite->Name()));
        }
    }
    // The sheet was loaded only to learn the names.
    Stage::BuiltinResources::UnloadAsset(sprites.front()->Texture());

    auto& bundles = Store().SpriteBundles;
    const auto found = std::find_if(bundles.begin(), bundles.end(),
                                    [&assetBundle](const auto& entry) { return entry.first == assetBundle; });
    if (found != bundles.end())
    {
        // Replacing the names in place keeps the bundle's position, which decides who wins when
        // two bundles hold the same name.
        found->second = std::move(names);
    }
    else
    {
        bundles.emplace_back(assetBundle, std::move(names));
    }
}

bool SpriteCacheManager::HasSprite(std::string_view spriteName)
{
    const std::string name = detail::ToLowerName(spriteName);
    // The registered names suffice for an answer, so no sheet is read, even after CollectGarbages.
    return Store().Sprites.contains(name) || FindAssetBundle(name) != nullptr;
}

SpritePtr SpriteCacheManager::GetSprite(std::string_view spriteName)
{
    const std::string name = detail::ToLowerName(spriteName);
    // A reference to the shared table, so the second search below sees what LoadFromAssetBundle
    // adds.
    auto& sprites = Store().Sprites;
    if (const auto loaded = sprites.find(name); loaded != sprites.end())
    {
        return loaded->second;
    }
    const AssetBundlePtr bundle = FindAssetBundle(name);
    if (!bundle)
    {
        return nullptr;
    }
    // Reads every sprite of the sheet, so later requests for its other sprites end at the first
    // search.
    LoadFromAssetBundle(bundle);
    const auto found = sprites.find(name);
    // The name was recorded at registration, but this fresh read may fail or lack it; the result
    // is then null.
    return found == sprites.end() ? nullptr : found->second;
}

AssetBundlePtr SpriteCacheManager::FindAssetBundle(std::string_view spriteName)
{
    const std::string name = detail::ToLowerName(spriteName);
    for (const auto& [bundle, names] : Store().SpriteBundles)
    {
        if (names.contains(name))
        {
            return bundle;
        }
    }
    return nullptr;
}

void SpriteCacheManager::LoadFromAssetBundle(const AssetBundlePtr& assetBundle)
{
    if (!assetBundle)
    {
        return;
    }
    auto& sprites = Store().Sprites;
    for (const SpritePtr& sprite : SpritesOf(assetBundle))
    {
        if (sprite)
        {
            // With "sword" in bundles A and B, A registered first, a request for it reads A.
            // Reading B later for another sprite puts B's "sword" in its place.
            sprites[detail::ToLowerName(sprite->Name())] = sprite;
        }
    }
}

void SpriteCacheManager::CollectGarbages()
{
    std::set<const Stage::Asset*> unloaded;
    for (const auto& [name, sprite] : Store().Sprites)
    {
        // Sprites of one sheet share a texture, and insert reports true only the first time. Three
        // sprites on textures T, T and U give two unloads.
        if (sprite && sprite->Texture() && unloaded.insert(sprite->Texture().get()).second)
        {
            Stage::BuiltinResources::UnloadAsset(sprite->Texture());
        }
    }
    Store().Sprites.clear();
}

} // namespace Brannock::Engine::Managers
