/*
 * Resolves a sprite name in two stages: first the hand-filled table in the client-state store,
 * then the sheets of SpriteCacheManager. Add and Remove touch the first stage only, so an added
 * sprite hides a sheet sprite of the same name until it is removed.
 */
#include "data/cache/SpriteCache.h"

#include "data/cache/CacheNames.h"
#include "data/cache/SpriteCacheManager.h"
#include "foundation/runtime/ClientState.h"

#include <map>
#include <string>

namespace Brannock::Engine::Managers
{
namespace
{

struct SpriteCacheStore
{
    std::map<std::string, Stage::AssetPtr<Stage::Sprite>, std::less<>> TemporaryCachedSprites;
};

std::map<std::string, Stage::AssetPtr<Stage::Sprite>, std::less<>>& Sprites()
{
    return Utilities::ClientState::Store<SpriteCacheStore>().TemporaryCachedSprites;
}

} // namespace

bool SpriteCache::HasSprite(std::string_view name)
{
    if (name.empty())
    {
        return false;
    }
    const std::string lower = detail::ToLowerName(name);
    // Asking does not load a sheet; GetSprite may.
    return Sprites().contains(lower) || SpriteCacheManager::HasSprite(lower);
}

Stage::AssetPtr<Stage::Sprite> SpriteCache::GetSprite(std::string_view name)
{
    if (name.empty())
    {
        return nullptr;
    }
    const std::string lower = detail::ToLowerName(name);
    if (const auto found = Sprites().find(lower); found != Sprites().end())
    {
        // A stored null is returned as it is, without trying the sheets.
        return found->second;
    }
    return SpriteCacheManager::GetSprite(lower);
}

void SpriteCache::Add(std::string_view name, Stage::AssetPtr<Stage::Sprite> sprite)
{
    if (!name.empty())
    {
        // Adding under a known name replaces the sprite: "Map" and "map" share one entry.
        Sprites()[detail::ToLowerName(name)] = std::move(sprite);
    }
}

void SpriteCache::Remove(std::string_view name)
{
    if (!name.empty())
    {
        const auto found = Sprites().find(detail::ToLowerName(name));
        if (found != Sprites().end())
        {
            Sprites().erase(found);
        }
    }
}

} // namespace Brannock::Engine::Managers
