/*
 * Opens config documents for the model tables and reads number pairs from text, answering an
 * absent document with an empty node but too short a pair with an exception.
 */
#include "render/detail/ModelDocuments.h"

#include "data/templates/TemplateException.h"
#include "data/templates/TemplateReader.h"
#include "foundation/runtime/BKDebug.h"

#include <cstdint>

namespace Brannock::Game::Renderers::detail
{

using Engine::Utilities::BKDebug;
using Engine::Utilities::TemplateReader;

pugi::xml_node ReadModelDocument(const Engine::Utilities::AssetBundlePtr& bundle, std::string_view name,
                                 Engine::Utilities::XmlDocumentPtr& holder)
{
    holder = Engine::Utilities::AssetBundleUtils::ReadXML(bundle, std::string(name));
    if (!holder || !holder->document_element())
    {
        BKDebug::LogError("Config document {0} is missing; the built-in model defaults apply.", name);
        return {};
    }
    // The node only points into the document, so the caller must keep the holder alive as long as
    // it uses the node.
    return holder->document_element();
}

Stage::Vector2 ParseVector2(std::string_view text)
{
    const std::vector<std::string_view> parts = TemplateReader::Split(text, ',');
    // "3,4,5" gives (3, 4), while "3" has one part and throws.
    if (parts.size() < 2)
    {
        throw Engine::Utilities::TemplateException("a pair \"x,y\" needs two numbers: \"" + std::string(text) + "\"");
    }
    return {static_cast<float>(TemplateReader::ParseInteger<std::int32_t>(parts[0])),
            static_cast<float>(TemplateReader::ParseInteger<std::int32_t>(parts[1]))};
}

} // namespace Brannock::Game::Renderers::detail
