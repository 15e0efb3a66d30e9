#pragma once

#include "data/templates/NameColorData.h"
#include "data/templates/NameColorTypes.h"
#include "foundation/bundles/AssetBundleUtils.h"

#include <map>
#include <string>
#include <string_view>

namespace Brannock::Engine::Managers
{

// Colour type text -> colour of names, titles and HP bars on the name plates, read from "NameColors".
class NameColorManager
{
public:
    static constexpr std::string_view DocumentName = "NameColors";
    static constexpr std::string_view DefaultType = NameColorTypes::Default;

    NameColorManager() = delete;

    // Reads "NameColors" of the Config bundle (see the form below).
    static void ReadData(const Utilities::AssetBundlePtr& assetBundle);

    // Reads every "Data" child of the document's root into the map, without emptying it first; a type
    // read again replaces the earlier colour. A missing document or a "Data" element without Type or
    // Color throws TemplateException; colours stored before it stay.
    static void ReadData(const pugi::xml_node& root);

    // The colour of `type`, or of "Default" when the type is not known. With no "Default" either, white.
    [[nodiscard]] static Stage::Color GetColor(std::string_view type);
    // The same look-up, giving the colour's text; "" with no "Default" either.
    [[nodiscard]] static std::string GetHexColor(std::string_view type);

    // The record of exactly that type, or null.
    [[nodiscard]] static const NameColorData* Get(std::string_view type);

    // Empties the map (tests start from a clean registry).
    static void Reset();
};

} // namespace Brannock::Engine::Managers
