/*
 * Maps the "Config" XML document to a GameInfo and back through one table, Fields, whose row
 * numbers are also the case numbers in Assign and Value. Reading goes from ParseText, which drops
 * byte-order marks and loads the XML, to Parse, which walks the table and stops at the first gap.
 * Writing goes from ToXMLString through ToXML over the same table. The root's URL attribute stands
 * outside the table and is handled by hand on both paths.
 */
#include "app/downloader/GameInfo.h"

#include "foundation/runtime/BKDebug.h"

#include <pugixml.hpp>

#include <charconv>
#include <sstream>
#include <stdexcept>

namespace Brannock::Engine::Downloader
{
using Utilities::BKDebug;

namespace
{
constexpr std::string_view ByteOrderMark = "\xEF\xBB\xBF";

// One row of the table: an attribute and the child of the root that carries it. Rows of the same
// element must stay adjacent, because ToXML opens a new element whenever the name changes and
// Parse looks only at the first child of a name.
struct Field
{
    const char* Element;
    const char* Attribute;
};

// The document's attributes in reading and writing order.
constexpr Field Fields[] = {
    {"CdnUrl", "Url"},
    {"Application", "VerText"},
    {"Application", "VerCode"},
    {"Resource", "VerText"},
    {"Resource", "VerCode"},
    {"Store", "AppsIosUrl"},
    {"Store", "AppsAndroidUrl"},
    {"Store", "Msg"},
    {"UpdateInfo", "UpdateSelectServerUrl"},
    {"UpdateInfo", "ServerListUrl"},
    {"UpdateInfo", "VerifyAccountSDK"},
    {"UpdateInfo", "LoginAccountSDK"},
    {"UpdateInfo", "RegisterAccountSDK"},
    {"UpdateInfo", "DeleteAccountSDK"},
    {"UpdateInfo", "FileUpdateUrl"},
    {"UpdateInfo", "LogServicesURL"},
};

// Setters and getters of the sixteen child attributes, in the order of Fields.
void Assign(GameInfo& info, std::size_t index, std::string value)
{
    // The case numbers are row numbers of Fields, so a row inserted or moved there must be moved
    // here and in Value too. The default takes the last row, 15; a new row 16 would also land
    // there until it gets its own case.
    switch (index)
    {
    case 0:
        info.CdnUrl = std::move(value);
        break;
    case 1:
        info.Name = std::move(value);
        break;
    case 2:
        info.Version = std::move(value);
        break;
    case 3:
        info.ResourceName = std::move(value);
        break;
    case 4:
        info.ResourceVersion = std::move(value);
        break;
    case 5:
        info.GameIoSURL = std::move(value);
        break;
    case 6:
        info.GameAndroidURL = std::move(value);
        break;
    case 7:
        info.NewVersionHint = std::move(value);
        break;
    case 8:
        info.UpdateSelectServerUrl = std::move(value);
        break;
    case 9:
        info.ServerListURL = std::move(value);
        break;
    case 10:
        info.VerifyAccountSDK = std::move(value);
        break;
    case 11:
        info.LoginAccountSDK = std::move(value);
        break;
    case 12:
        info.RegisterAccountSDK = std::move(value);
        break;
    case 13:
        info.DeleteAccountSDK = std::move(value);
        break;
    case 14:
        info.FileUpdateURL = std::move(value);
        break;
    default:
        info.LogServicesURL = std::move(value);
        break;
    }
}

// Absent optional properties come out as empty text, so a document written from a partly read
// GameInfo has every attribute and reads back with those properties present but empty.
std::string Value(const GameInfo& info, std::size_t index)
{
    switch (index)
    {
    case 0:
        return info.CdnUrl.value_or("");
    case 1:
        return info.Name.value_or("");
    case 2:
        return info.Version.value_or("");
    case 3:
        return info.ResourceName.value_or("");
    case 4:
        return info.ResourceVersion.value_or("");
    case 5:
        return info.GameIoSURL.value_or("");
    case 6:
        return info.GameAndroidURL.value_or("");
    case 7:
        return info.NewVersionHint.value_or("");
    case 8:
        return info.UpdateSelectServerUrl;
    case 9:
        return info.ServerListURL;
    case 10:
        return info.VerifyAccountSDK;
    case 11:
        return info.LoginAccountSDK;
    case 12:
        return info.RegisterAccountSDK;
    case 13:
        return info.DeleteAccountSDK;
    case 14:
        return info.FileUpdateURL;
    default:
        return info.LogServicesURL;
    }
}
} // namespace

std::string StripByteOrderMarks(std::string text)
{
    // Text shorter than the mark, empty text included, compares unequal and is returned as it
    // came.
    if (text.compare(0, ByteOrderMark.size(), ByteOrderMark) != 0)
    {
        return text;
    }
    std::string out;
    out.reserve(text.size());
    for (std::size_t at = 0; at < text.size();)
    {
        // The position stays below the size, which compare needs to avoid throwing. Near the end
        // it compares only the bytes that are left, so a cut-off mark is kept as text.
        if (text.compare(at, ByteOrderMark.size(), ByteOrderMark) == 0)
        {
            at += ByteOrderMark.size();
            continue;
        }
        out += text[at++];
    }
    return out;
}

std::optional<long long> ParseVersionNumber(const std::optional<std::string>& text)
{
    if (!text || text->empty())
    {
        return std::nullopt;
    }
    long long value = 0;
    const char* begin = text->data();
    const char* end = begin + text->size();
    // std::from_chars takes a minus sign but no plus sign, so the plus is skipped by hand: "+12"
    // gives 12. A lone "+" leaves an empty range, which from_chars reports as an error.
    if (*begin == '+')
    {
        ++begin;
    }
    const auto [stop, error] = std::from_chars(begin, end, value);
    // Overflow sets the error, and trailing characters leave stop short of end: "12a" stops at the
    // "a" and gives nothing rather than 12.
    if (error != std::errc() || stop != end)
    {
        return std::nullopt;
    }
    return value;
}

GameInfo GameInfo::Parse(const pugi::xml_node& element)
{
    GameInfo info;
    const pugi::xml_attribute url = element.attribute("URL");
    if (!url)
    {
        BKDebug::LogError("The version information has no attribute {0} of {1}", "URL", "Config");
        return info;
    }
    info.URL = url.value();
    for (std::size_t i = 0; i < std::size(Fields); ++i)
    {
        const pugi::xml_node child = element.child(Fields[i].Element);
        const pugi::xml_attribute attribute = child.attribute(Fields[i].Attribute);
        // A missing child yields a null node, and asking that for an attribute is harmless in
        // pugixml. Stopping here keeps what was read before: with no "Store" element, rows 0 to 4
        // are set and everything from GameIoSURL on keeps its starting value.
        if (!child || !attribute)
        {
            BKDebug::LogError("The version information has no attribute {0} of {1}", Fields[i].Attribute,
                              Fields[i].Element);
            return info;
        }
        Assign(info, i, attribute.value());
    }
    return info;
}

GameInfo GameInfo::ParseText(const std::string& text)
{
    const std::string clean = StripByteOrderMarks(text);
    pugi::xml_document document;
    const pugi::xml_parse_result parsed = document.load_buffer(clean.data(), clean.size());
    // Only malformed or rootless text throws. A well-formed document with missing attributes still
    // returns a partly filled GameInfo, so callers must check the properties they need.
    if (!parsed || !document.document_element())
    {
        throw std::runtime_error(std::string("The version information is no XML document: ") + parsed.description());
    }
    return Parse(document.document_element());
}

void GameInfo::ToXML(pugi::xml_node& parent) const
{
    pugi::xml_node root = parent.append_child("Config");
    root.append_attribute("URL") = URL.value_or("").c_str();
    pugi::xml_node current;
    for (std::size_t i = 0; i < std::size(Fields); ++i)
    {
        // Neighbouring rows share an element: the two "Application" rows add VerText and VerCode
        // to one node, and the "Resource" row after them opens the next.
        if (!current || std::string_view(current.name()) != Fields[i].Element)
        {
            current = root.append_child(Fields[i].Element);
        }
        current.append_attribute(Fields[i].Attribute) = Value(*this, i).c_str();
    }
}

std::string GameInfo::ToXMLString() const
{
    pugi::xml_document document;
    ToXML(document);
    std::ostringstream out;
    // Printing the root element instead of saving the document leaves out the XML declaration; the
    // indent is two spaces.
    document.document_element().print(out, "  ");
    return out.str();
}

} // namespace Brannock::Engine::Downloader
