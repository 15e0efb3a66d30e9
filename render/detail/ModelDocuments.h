#pragma once

#include "foundation/bundles/AssetBundleUtils.h"
#include "stage/math/Vector2.h"

#include <pugixml.hpp>

#include <string>
#include <string_view>

namespace Brannock::Game::Renderers::detail
{

// The root of a Config document, or an empty node after one logged error when the bundle lacks it (or
// it is empty or not well-formed): the table stays empty and its look-ups answer the built-in defaults.
pugi::xml_node ReadModelDocument(const Engine::Utilities::AssetBundlePtr& bundle, std::string_view name,
                                 Engine::Utilities::XmlDocumentPtr& holder);

// "x,y" of 32-bit integers; further parts are ignored, fewer than two throw.
Stage::Vector2 ParseVector2(std::string_view text);

} // namespace Brannock::Game::Renderers::detail
