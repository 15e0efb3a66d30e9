#pragma once

#include "foundation/bundles/AssetBundleUtils.h"
#include "stage/render/Sprite.h"

#include <string>
#include <string_view>

namespace Brannock::Engine::Managers
{

// The icon sprite sheets. Each icon bundle is registered once with the lower-case names of the sprites
// of its same-named asset; a sheet is loaded only when one of its sprites is first asked for. Sprite
// names compare in lower case. Main thread only.
class SpriteCacheManager
{
public:
    SpriteCacheManager() = delete;

    // Registers an opened icon bundle (named after its file without extension), replacing an earlier
    // registration of the same bundle. A bundle without sprites in its same-named asset is skipped with
    // a warning.
    static void Load(const Utilities::AssetBundlePtr& assetBundle);
    [[nodiscard]] static bool HasSprite(std::string_view spriteName);
    // The sprite, loading its sheet from the first registered bundle that holds it; null when none does.
    [[nodiscard]] static Stage::AssetPtr<Stage::Sprite> GetSprite(std::string_view spriteName);
    // The first registered bundle, in registration order, whose names hold the sprite.
    [[nodiscard]] static Utilities::AssetBundlePtr FindAssetBundle(std::string_view spriteName);
    // Loads every sprite of the bundle's same-named asset, replacing older entries.
    static void LoadFromAssetBundle(const Utilities::AssetBundlePtr& assetBundle);
    // Unloads each loaded sheet once and forgets the loaded sprites; bundles stay registered.
    static void CollectGarbages();
};

} // namespace Brannock::Engine::Managers
