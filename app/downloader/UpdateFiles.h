#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace pugi
{
class xml_node;
}

namespace Brannock::Engine::Downloader
{

// One content file of the update list.
struct UpdateFile
{
    int ID = 0;
    int FileSize = 0;
    std::string FileName;
    bool IsEncryption = false;
    std::string MD5;

    // Throws std::runtime_error for a missing attribute or a value that does not parse.
    static UpdateFile Parse(const pugi::xml_node& element);
    void ToXML(pugi::xml_node& parent) const;
};

// One zip archive of the update list.
struct UpdateZipFile
{
    int ID = 0;
    int FileSize = 0;
    std::string FileName;
    int Flag = 0;
    bool IsMap = false;
    bool IsFirstDownload = false;
    std::string MD5;

    static UpdateZipFile Parse(const pugi::xml_node& element);
    void ToXML(pugi::xml_node& parent) const;
    [[nodiscard]] UpdateZipFile Clone() const { return *this; }
};

// One update list: its files and its zips.
class UpdateFiles
{
public:
    // The MD5 of an entry that is listed but not (or no longer) downloaded: no server lists it, so the next
    // comparison fetches the entry. A zip kept for later is listed so, and so is a file whose downloaded
    // copy the bundle loader refused.
    static constexpr const char* PendingMD5 = "PENDING";

    std::optional<std::vector<UpdateFile>> Files;
    std::optional<std::vector<UpdateZipFile>> ZipFiles;

    // The bytes of every file and of every zip marked for the first download, as the list stands now.
    [[nodiscard]] std::int64_t TotalBytes() const;
    // Files plus zips marked for the first download.
    [[nodiscard]] int Count() const;

    // The whole list or an error: throws std::runtime_error, nothing is read partially.
    static UpdateFiles Parse(const pugi::xml_node& element);
    // Parses the document text (the byte-order marks dropped).
    static UpdateFiles ParseText(const std::string& text);
    void ToXML(pugi::xml_node& parent) const;
    [[nodiscard]] std::string ToXMLString() const;

    // Keeps the first entry of each ID in both lists, sorted by ascending ID.
    void Tidy();
    // Gives every file of that name (a path relative to the data folder, '\\' read as '/') the pending
    // MD5; the number of entries marked.
    int MarkForDownloadAgain(std::string_view fileName);
};

} // namespace Brannock::Engine::Downloader
