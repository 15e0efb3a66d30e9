/*
 * Holds the wording of the bundle error lines in one place and turns XML text into a document. The
 * message functions fill an address, asset name or reason into a fixed text and pass it to
 * BKDebug, leaving control flow to the caller. ParseXml also decides the result: it returns a
 * document with a root element, or logs and returns null.
 */
#include "foundation/bundles/BundleLog.h"

#include "foundation/runtime/BKDebug.h"

#include <fmt/format.h>

namespace Brannock::Engine::Utilities::BundleLog
{

void CanNotFindBundle(const std::string& address)
{
    BKDebug::LogError("Can not find AssetBundle at {0}", address);
}

void UnknownLoadFailure(const std::string& address)
{
    BKDebug::LogError("Load AssetBundle at {0} failed with unknown exception.", address);
}

void LoadFailedWithError(const std::string& address, const std::string& error)
{
    BKDebug::LogError("Load AssetBundle at {0} failed with error: {1}", address, error);
}

// Takes an exception_ptr so that a catch-all handler can report an exception whose type it does
// not know.
void LoadFailedWithException(const std::string& address, const std::exception_ptr& exception)
{
    BKDebug::LogError("Load AssetBundle at {0} failed with exception: {1}", address,
                      Stage::Console::DescribeException(exception));
}

void ReadAssetWithoutBundle(const std::string& assetName)
{
    BKDebug::LogError("Read asset {0} failed because AssetBundle is NULL.", assetName);
}

void ReadAllAssetsWithoutBundle()
{
    BKDebug::LogError("Read all assets failed because AssetBundle is NULL.");
}

void ReadAllSubAssetsWithoutBundle()
{
    BKDebug::LogError("Read all subassets failed because AssetBundle is NULL.");
}

void AssetNotFound(const std::string& assetName)
{
    BKDebug::LogError("Can not find asset {0} inside AssetBundle.", assetName);
}

void EntryRefused(const std::string& address, const std::string& entry, const std::string& reason)
{
    BKDebug::LogError("Load AssetBundle at {0} failed: its entry {1} does not read ({2})", address, entry, reason);
}

void SetAside(const std::string& address, const std::string& setAsideAs)
{
    BKDebug::LogError("The downloaded AssetBundle at {0} is refused and set aside as {1}", address, setAsideAs);
}

XmlDocumentPtr ParseXml(std::string_view text, const std::string& assetName)
{
    auto document = std::make_shared<pugi::xml_document>();
    const pugi::xml_parse_result result = document->load_buffer(text.data(), text.size(), pugi::parse_default);
    // The second test covers text that parses but holds no element, so a non-null result has a
    // root element.
    if (!result || !document->document_element())
    {
        // The parser's description is used only when the parse itself failed; after a successful
        // parse it would not explain the refusal.
        const std::string reason = result ? "no root element" : result.description();
        // The exception is built only to be logged and is not thrown, so callers see nothing but
        // null.
        BKDebug::LogException(XmlParseError(fmt::format("XML document {} does not parse: {} at offset {}", assetName,
                                                        reason, static_cast<long long>(result.offset))));
        return nullptr;
    }
    return document;
}

} // namespace Brannock::Engine::Utilities::BundleLog
