/*
 * Reads the default looks from a bundle and keeps them in a store obtained from ClientState, from
 * which DefaultChar hands out shared pointers.
 */
#include "data/appearance/GameData.h"

#include "data/templates/TemplateReader.h"
#include "foundation/runtime/ClientState.h"

#include <pugixml.hpp>

namespace Brannock::Game::Logic
{
namespace
{

struct GameDataStore
{
    std::shared_ptr<const Engine::Templates::DefaultCharData> DefaultChar;
};

} // namespace

void GameData::LoadDefaultChar(const Engine::Utilities::AssetBundlePtr& assetBundle)
{
    const Engine::Utilities::XmlDocumentPtr document =
        Engine::Utilities::TemplateReader::ReadDocument(assetBundle, std::string(DefaultCharDocument));
    // Parsing finishes before the store is touched, so an exception cannot replace the held data.
    auto parsed = std::make_shared<const Engine::Templates::DefaultCharData>(
        Engine::Templates::DefaultCharData::Parse(document->document_element()));
    // Only the pointer is replaced: callers still holding the earlier data keep it alive.
    Engine::Utilities::ClientState::Store<GameDataStore>().DefaultChar = std::move(parsed);
}

std::shared_ptr<const Engine::Templates::DefaultCharData> GameData::DefaultChar()
{
    return Engine::Utilities::ClientState::Store<GameDataStore>().DefaultChar;
}

} // namespace Brannock::Game::Logic
