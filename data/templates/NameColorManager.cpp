/*
 * Reads the colours of the name plates into a map keyed by type and looks them up with a fallback.
 * Both getters go through Resolve, which tries the requested type and then DefaultType, while Get
 * reports only exact matches. The map lives in ClientState and keeps its entries across reads
 * until Reset.
 */
#include "data/templates/NameColorManager.h"

#include "data/templates/TemplateReader.h"
#include "foundation/runtime/ClientState.h"

#include <pugixml.hpp>

namespace Brannock::Engine::Managers
{
namespace
{

using Utilities::TemplateReader;

struct NameColorStore
{
    // The transparent comparison lets Get search with a string_view without building a string.
    std::map<std::string, NameColorData, std::less<>> Colors;
};

std::map<std::string, NameColorData, std::less<>>& Store()
{
    return Utilities::ClientState::Store<NameColorStore>().Colors;
}

const NameColorData* Resolve(std::string_view type)
{
    if (const NameColorData* data = NameColorManager::Get(type))
    {
        return data;
    }
    return NameColorManager::Get(NameColorManager::DefaultType);
}

} // namespace

void NameColorManager::ReadData(const Utilities::AssetBundlePtr& assetBundle)
{
    // The local pointer keeps the document alive while the overload below walks its nodes.
    const Utilities::XmlDocumentPtr document = TemplateReader::ReadDocument(assetBundle, std::string(DocumentName));
    ReadData(document->document_element());
}

void NameColorManager::ReadData(const pugi::xml_node& root)
{
    TemplateReader::RequireDocument(root, DocumentName);
    for (const pugi::xml_node& element : root.children("Data"))
    {
        NameColorData data;
        data.Type = TemplateReader::Text(element, "Type");
        data.HexColor = TemplateReader::Text(element, "Color");
        data.Color = TemplateReader::ParseColor(data.HexColor);
        // The key is a separate copy because the record keeps its own Type. A repeated type
        // overwrites the earlier entry.
        std::string key = data.Type;
        Store()[std::move(key)] = std::move(data);
    }
}

// White is used only when neither the type nor DefaultType is stored; GetHexColor returns an empty
// string in that case.
Stage::Color NameColorManager::GetColor(std::string_view type)
{
    const NameColorData* data = Resolve(type);
    return data != nullptr ? data->Color : Stage::Color::White();
}

std::string NameColorManager::GetHexColor(std::string_view type)
{
    const NameColorData* data = Resolve(type);
    return data != nullptr ? data->HexColor : std::string();
}

const NameColorData* NameColorManager::Get(std::string_view type)
{
    const auto found = Store().find(type);
    return found == Store().end() ? nullptr : &found->second;
}

void NameColorManager::Reset()
{
    // Destroys the stored records, so pointers obtained from Get must not be used afterwards.
    Utilities::ClientState::Store<NameColorStore>() = {};
}

} // namespace Brannock::Engine::Managers
