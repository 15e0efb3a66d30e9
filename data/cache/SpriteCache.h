#pragma once

#include "stage/render/Sprite.h"

#include <string_view>

namespace Brannock::Engine::Managers
{

// The sprite look-up by name of the widgets and the script data: a small table the scene fills by hand
// (the minimap) in front of the icon sheets of SpriteCacheManager. Names compare in lower case; an empty
// name finds nothing and is never stored. Main thread only.
class SpriteCache
{
public:
    SpriteCache() = delete;

    [[nodiscard]] static bool HasSprite(std::string_view name);
    [[nodiscard]] static Stage::AssetPtr<Stage::Sprite> GetSprite(std::string_view name);
    static void Add(std::string_view name, Stage::AssetPtr<Stage::Sprite> sprite);
    static void Remove(std::string_view name);
};

} // namespace Brannock::Engine::Managers
