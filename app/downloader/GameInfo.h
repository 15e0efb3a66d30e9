#pragma once

#include <optional>
#include <string>

namespace pugi
{
class xml_node;
}

namespace Brannock::Engine::Downloader
{

// The version information: where the patch service and the account and log services are, and the
// application's and the content's versions. Read from and written as the "Config" document
// ("Version.xml").
class GameInfo
{
public:
    std::optional<std::string> URL;
    std::optional<std::string> CdnUrl;
    std::optional<std::string> Name;
    std::optional<std::string> Version;
    std::optional<std::string> ResourceName;
    std::optional<std::string> ResourceVersion;
    std::optional<std::string> GameIoSURL;
    std::optional<std::string> GameAndroidURL;
    std::optional<std::string> NewVersionHint;
    std::string UpdateSelectServerUrl;
    std::string ServerListURL;
    std::string VerifyAccountSDK;
    std::string LoginAccountSDK;
    std::string RegisterAccountSDK;
    std::string DeleteAccountSDK;
    std::string FileUpdateURL;
    std::string LogServicesURL;

    // Reads the properties in document order; a missing element or attribute ends the reading (logged)
    // and the rest keep their starting values.
    static GameInfo Parse(const pugi::xml_node& element);
    // Parses the document text (the byte-order marks dropped); throws std::runtime_error when it is no XML.
    static GameInfo ParseText(const std::string& text);
    // Appends the "Config" element to the parent; an absent property is written as the empty text.
    void ToXML(pugi::xml_node& parent) const;
    [[nodiscard]] std::string ToXMLString() const;
};

// A version number as the documents carry it: the whole text an integer. Nothing for any other text.
[[nodiscard]] std::optional<long long> ParseVersionNumber(const std::optional<std::string>& text);

// Text fetched from the patch service: when it begins with the byte-order mark, every such mark in it is
// removed.
[[nodiscard]] std::string StripByteOrderMarks(std::string text);

} // namespace Brannock::Engine::Downloader
