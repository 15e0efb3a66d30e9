#pragma once

#include "data/appearance/DefaultCharData.h"
#include "foundation/bundles/AssetBundleUtils.h"

#include <memory>
#include <string_view>

namespace Brannock::Game::Logic
{

// The default looks of character creation, read once by the configuration load.
class GameData
{
public:
    static constexpr std::string_view DefaultCharDocument = "DefaultChar";

    GameData() = delete;

    // Reads "DefaultChar" of the Config bundle and keeps it as DefaultChar; a failure throws
    // TemplateException and leaves the earlier value.
    static void LoadDefaultChar(const Engine::Utilities::AssetBundlePtr& assetBundle);

    // Null until LoadDefaultChar has run.
    [[nodiscard]] static std::shared_ptr<const Engine::Templates::DefaultCharData> DefaultChar();
};

} // namespace Brannock::Game::Logic
