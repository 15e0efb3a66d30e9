/*
 * Builds the reader that turns a bundle entry into a font: it creates the asset, names it after
 * the entry and fills both metrics from the XML descriptor. Any bad descriptor throws a
 * BundleError that names the entry, so no half-read font is returned.
 */
#include "stage/canvas/FontReader.h"

#include "stage/asset/AssetRegistry.h"
#include "stage/bundle/BundleError.h"
#include "stage/bundle/BundleFormat.h"
#include "stage/bundle/InvariantText.h"
#include "stage/canvas/CanvasComponents.h"
#include "stage/canvas/Font.h"

#include <pugixml.hpp>

namespace Stage
{
namespace
{
// A missing attribute gives the fallback, but one that is present and unusable throws instead of
// falling back.
float ReadMetric(const pugi::xml_node& root, const char* name, float fallback, std::string_view entry)
{
    pugi::xml_attribute attribute = root.attribute(name);
    if (!attribute)
    {
        return fallback;
    }
    auto value = InvariantText::ParseFloat(attribute.value());
    // Written as a negated comparison so that NaN is rejected as well. Zero fails, 100 still
    // passes and 100.5 fails.
    if (!value || !(*value > 0.0f) || *value > 100.0f)
    {
        throw BundleError("font \"" + std::string(entry) + "\": " + name + " must be a positive number");
    }
    return *value;
}

void Fill(Font& font, const AssetReadContext& context)
{
    const auto described = BundleFormat::SplitDescribedPayload(context.Payload);
    pugi::xml_document doc;
    if (!doc.load_buffer(described.Descriptor.data(), described.Descriptor.size()))
    {
        throw BundleError("font \"" + std::string(context.ShortName) + "\": descriptor does not parse");
    }
    pugi::xml_node root = doc.child("Font");
    // A document that parses but has another root element is refused here, rather than read as a
    // font with default metrics.
    if (!root)
    {
        throw BundleError("font \"" + std::string(context.ShortName) + "\": root element must be <Font>");
    }
    font.SetAdvance(ReadMetric(root, "advance", Font::DefaultAdvance, context.ShortName));
    font.SetLineHeight(ReadMetric(root, "lineHeight", Font::DefaultLineHeight, context.ShortName));
}
} // namespace

AssetReader FontReader::Make()
{
    CanvasComponents::Register();
    AssetReader reader;
    reader.Read = [](const AssetReadContext& context)
    {
        auto font = AssetRegistry::Create<Font>();
        font->SetName(std::string(context.ShortName));
        Fill(*font, context);
        return AssetReadResult{font, {}};
    };
    return reader;
}
} // namespace Stage
