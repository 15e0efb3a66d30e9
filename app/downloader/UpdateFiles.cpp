/*
 * Converts an update list between XML and typed entries, and answers questions about it. ParseText
 * cleans and loads the text, Parse hands each File and Zip child to its entry type, and
 * ToXMLString takes the reverse path through the ToXML methods. Reading is strict: the attribute
 * helpers throw at the first bad value, and the exception leaves ParseText with no list returned.
 * Attribute names are repeated in the readers and writers, so the two sides must change together.
 */
#include "app/downloader/UpdateFiles.h"

#include "app/downloader/GameInfo.h"

#include <pugixml.hpp>

#include <algorithm>
#include <charconv>
#include <set>
#include <sstream>
#include <stdexcept>

namespace Brannock::Engine::Downloader
{
namespace
{
// Only a missing attribute throws. One that is present but empty, such as Name="", comes back as
// an empty string.
std::string Required(const pugi::xml_node& element, const char* name)
{
    const pugi::xml_attribute attribute = element.attribute(name);
    if (!attribute)
    {
        throw std::runtime_error(std::string("The update list's ") + element.name() + " has no attribute " + name);
    }
    return attribute.value();
}

int ReadInt(const pugi::xml_node& element, const char* name)
{
    const std::string text = Required(element, name);
    int value = 0;
    const char* begin = text.data();
    const char* end = begin + text.size();
    const auto [stop, error] = std::from_chars(begin, end, value);
    // The number must fill the whole attribute. "12" and "-5" pass; "12a" stops before the end, "
    // 12" and "+12" do not start a number for from_chars, and a value too large for int sets the
    // error, so these all throw.
    if (text.empty() || error != std::errc() || stop != end)
    {
        throw std::runtime_error(std::string("The update list's ") + element.name() + " attribute " + name + " \"" +
                                 text + "\" is no integer");
    }
    return value;
}

bool ReadBool(const pugi::xml_node& element, const char* name)
{
    std::string text = Required(element, name);
    // Lowers ASCII letters only, independent of the locale, so "True" and "FALSE" are accepted
    // while "1" or "yes" throws below.
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c); });
    if (text == "true")
    {
        return true;
    }
    if (text == "false")
    {
        return false;
    }
    throw std::runtime_error(std::string("The update list's ") + element.name() + " attribute " + name + " \"" + text +
                             "\" is no boolean");
}

// Entries with the IDs 3, 1, 3 become 1, 3, and the 3 that stays is the one listed first.
// Duplicates have to go before the sort, since list order decides which entry wins.
template <class T> void KeepFirstByID(std::vector<T>& entries)
{
    std::set<int> seen;
    std::vector<T> kept;
    for (T& entry : entries)
    {
        if (seen.insert(entry.ID).second)
        {
            kept.push_back(std::move(entry));
        }
    }
    std::stable_sort(kept.begin(), kept.end(), [](const T& a, const T& b) { return a.ID < b.ID; });
    entries = std::move(kept);
}
} // namespace

UpdateFile UpdateFile::Parse(const pugi::xml_node& element)
{
    UpdateFile file;
    file.ID = ReadInt(element, "ID");
    file.FileSize = ReadInt(element, "FileSize");
    file.FileName = Required(element, "Name");
    file.IsEncryption = ReadBool(element, "IsEncryption");
    file.MD5 = Required(element, "MD5");
    return file;
}

void UpdateFile::ToXML(pugi::xml_node& parent) const
{
    pugi::xml_node node = parent.append_child("File");
    node.append_attribute("ID") = ID;
    node.append_attribute("FileSize") = FileSize;
    node.append_attribute("Name") = FileName.c_str();
    node.append_attribute("IsEncryption") = IsEncryption ? "true" : "false";
    node.append_attribute("MD5") = MD5.c_str();
}

UpdateZipFile UpdateZipFile::Parse(const pugi::xml_node& element)
{
    UpdateZipFile zip;
    zip.ID = ReadInt(element, "ID");
    zip.FileSize = ReadInt(element, "FileSize");
    zip.FileName = Required(element, "Name");
    zip.Flag = ReadInt(element, "Flag");
    zip.IsMap = ReadBool(element, "IsMap");
    // The attribute is spelled IsFistDownload here and in ToXML. Changing it on one side alone
    // would make Required throw on the lists this program writes.
    zip.IsFirstDownload = ReadBool(element, "IsFistDownload");
    zip.MD5 = Required(element, "MD5");
    return zip;
}

void UpdateZipFile::ToXML(pugi::xml_node& parent) const
{
    pugi::xml_node node = parent.append_child("Zip");
    node.append_attribute("ID") = ID;
    node.append_attribute("FileSize") = FileSize;
    node.append_attribute("Name") = FileName.c_str();
    node.append_attribute("Flag") = Flag;
    node.append_attribute("IsMap") = IsMap ? "true" : "false";
    node.append_attribute("IsFistDownload") = IsFirstDownload ? "true" : "false";
    node.append_attribute("MD5") = MD5.c_str();
}

std::int64_t UpdateFiles::TotalBytes() const
{
    // Sizes are int but the sum is 64 bits wide: two entries of 1500000000 bytes already give
    // 3000000000, more than a 32-bit int holds.
    std::int64_t total = 0;
    for (const UpdateFile& file : Files.value_or(std::vector<UpdateFile>{}))
    {
        total += file.FileSize;
    }
    if (ZipFiles)
    {
        for (const UpdateZipFile& zip : *ZipFiles)
        {
            total += zip.IsFirstDownload ? zip.FileSize : 0;
        }
    }
    return total;
}

// Selects zips by the same flag as TotalBytes, so the count and the byte total describe the same
// set of items. An absent list counts as zero.
int UpdateFiles::Count() const
{
    int count = Files ? static_cast<int>(Files->size()) : 0;
    if (ZipFiles)
    {
        count += static_cast<int>(std::count_if(ZipFiles->begin(), ZipFiles->end(),
                                                [](const UpdateZipFile& z) { return z.IsFirstDownload; }));
    }
    return count;
}

UpdateFiles UpdateFiles::Parse(const pugi::xml_node& element)
{
    UpdateFiles list;
    // Both lists exist after parsing, even when the element has no such children, so a parsed list
    // is empty rather than absent.
    list.Files.emplace();
    list.ZipFiles.emplace();
    for (const pugi::xml_node file : element.children("File"))
    {
        list.Files->push_back(UpdateFile::Parse(file));
    }
    for (const pugi::xml_node zip : element.children("Zip"))
    {
        list.ZipFiles->push_back(UpdateZipFile::Parse(zip));
    }
    return list;
}

UpdateFiles UpdateFiles::ParseText(const std::string& text)
{
    const std::string clean = StripByteOrderMarks(text);
    pugi::xml_document document;
    const pugi::xml_parse_result parsed = document.load_buffer(clean.data(), clean.size());
    // Malformed text and a document without a root element both throw. The root's name is not
    // checked; Parse takes whichever element stands there.
    if (!parsed || !document.document_element())
    {
        throw std::runtime_error(std::string("The update list is no XML document: ") + parsed.description());
    }
    return Parse(document.document_element());
}

void UpdateFiles::ToXML(pugi::xml_node& parent) const
{
    pugi::xml_node root = parent.append_child("UpdateList");
    if (Files)
    {
        for (const UpdateFile& file : *Files)
        {
            file.ToXML(root);
        }
    }
    if (ZipFiles)
    {
        for (const UpdateZipFile& zip : *ZipFiles)
        {
            zip.ToXML(root);
        }
    }
}

std::string UpdateFiles::ToXMLString() const
{
    pugi::xml_document document;
    ToXML(document);
    std::ostringstream out;
    // Prints from the root element, so the text holds that element alone, indented by two spaces,
    // with no XML declaration before it.
    document.document_element().print(out, "  ");
    return out.str();
}

int UpdateFiles::MarkForDownloadAgain(std::string_view fileName)
{
    // Both sides of the comparison are normalised, so "ui\a.bin" matches "ui/a.bin" whichever of
    // them is in the list. Upper and lower case still count as different, and the stored FileName
    // is left unchanged.
    const auto slashed = [](std::string_view path)
    {
        std::string out(path);
        std::replace(out.begin(), out.end(), '\\', '/');
        return out;
    };
    const std::string wanted = slashed(fileName);
    int marked = 0;
    if (!Files)
    {
        return marked;
    }
    for (UpdateFile& file : *Files)
    {
        if (slashed(file.FileName) == wanted)
        {
            file.MD5 = PendingMD5;
            ++marked;
        }
    }
    return marked;
}

void UpdateFiles::Tidy()
{
    if (Files)
    {
        KeepFirstByID(*Files);
    }
    if (ZipFiles)
    {
        KeepFirstByID(*ZipFiles);
    }
}

} // namespace Brannock::Engine::Downloader
