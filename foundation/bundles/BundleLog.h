#pragma once

#include "stage/bundle/Bundle.h"

#include <pugixml.hpp>

#include <exception>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>

namespace Brannock::Engine::Utilities
{

using AssetBundlePtr = std::shared_ptr<Stage::Bundle>;
// A parsed XML document; its root element is `document_element()`. Null for no document.
using XmlDocumentPtr = std::shared_ptr<pugi::xml_document>;

// A text asset that is not well-formed XML.
class XmlParseError : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

// The bundle service's log lines, each at the error level of BKDebug.
namespace BundleLog
{
void CanNotFindBundle(const std::string& address);
void UnknownLoadFailure(const std::string& address);
void LoadFailedWithError(const std::string& address, const std::string& error);
void LoadFailedWithException(const std::string& address, const std::exception_ptr& exception);
void ReadAssetWithoutBundle(const std::string& assetName);
void ReadAllAssetsWithoutBundle();
void ReadAllSubAssetsWithoutBundle();
void AssetNotFound(const std::string& assetName);
void EntryRefused(const std::string& address, const std::string& entry, const std::string& reason);
void SetAside(const std::string& address, const std::string& setAsideAs);

// Parses a document, dropping insignificant whitespace. A parse error is logged as an exception and
// gives null.
XmlDocumentPtr ParseXml(std::string_view text, const std::string& assetName);
} // namespace BundleLog

} // namespace Brannock::Engine::Utilities
