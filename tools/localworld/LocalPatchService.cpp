/*
 * Serves an update service over HTTP: a version document, an update list built from the offers,
 * and the offered bytes themselves under "Zip/". Setters and the request handler share the state
 * in Impl under one mutex, so a change takes effect with the next request. Both documents are
 * built afresh each time rather than stored. Failures, missing paths and altered downloads are
 * scripted per path or name, and the handler applies them before or while it answers. OnBound has
 * to run before the version document can carry a usable base address.
 */
#include "tools/localworld/LocalPatchService.h"

#include "foundation/crypto/BKCrypto.h"

#include <httplib.h>
#include <zlib.h>

#include <fstream>
#include <iterator>
#include <sstream>

namespace LocalWorld
{
using Brannock::Engine::Utilities::BKCrypto;

namespace
{
constexpr const char* Platform = "android";

// Makes text fit for a double-quoted XML attribute. Each character is looked at once, so text
// already escaped is escaped again: "&lt;" becomes "&amp;lt;".
std::string Escape(const std::string& text)
{
    std::string out;
    for (const char c : text)
    {
        switch (c)
        {
        case '&':
            out += "&amp;";
            break;
        case '<':
            out += "&lt;";
            break;
        case '>':
            out += "&gt;";
            break;
        case '"':
            out += "&quot;";
            break;
        default:
            out += c;
        }
    }
    return out;
}

// Writes the low byte first, as the zip format requires: 0x0800 becomes 00 08. Bits above the
// lowest 16 are dropped.
void Put16(std::vector<std::uint8_t>& out, unsigned value)
{
    out.push_back(static_cast<std::uint8_t>(value & 0xFF));
    out.push_back(static_cast<std::uint8_t>((value >> 8) & 0xFF));
}

// Low half first, so 0x04034b50 comes out as 50 4B 03 04.
void Put32(std::vector<std::uint8_t>& out, std::uint32_t value)
{
    Put16(out, value & 0xFFFF);
    Put16(out, value >> 16);
}
} // namespace

struct LocalPatchService::Impl
{
    httplib::Server Server;
    mutable std::mutex Mutex;
    std::string AccountBase = "http://127.0.0.1:7400";
    int ResourceVersion = 1;
    std::string AppVersion = std::to_string(ApplicationVersion);
    std::vector<Offer> Offers;
    // How many more requests for a path get a 500, keyed by what follows the platform in the URL,
    // such as "Version.xml".
    std::map<std::string, int> Failures;
    std::map<std::string, bool> Missing;
    // How many more downloads are altered, keyed by the offer's name without "Zip/".
    std::map<std::string, int> Corruptions;
    std::vector<std::string> Requests;
    // Empty until OnBound gives the port.
    std::string Base;

    bool VersionTags = false;

    // The value for the list's MD5 attribute: a real hash, or the version tag while VersionTags is
    // set. It describes the listed bytes, which may differ from the served ones.
    std::string MD5(const Offer& offer) const
    {
        const auto& bytes = ListedBytes(offer);
        return VersionTags ? VersionTagOf(bytes) : BKCrypto::MD5Crypto::MakeBytesMD5Hash(bytes);
    }
    // Returns a reference into the offer, so the offer must outlive its use.
    static const std::vector<std::uint8_t>& ListedBytes(const Offer& offer)
    {
        return offer.Listed ? *offer.Listed : offer.Bytes;
    }
    // The documents; the caller holds the mutex.
    std::string VersionDocument() const;
    std::string UpdateListDocument() const;
};

LocalPatchService::LocalPatchService() : m_Impl(std::make_unique<Impl>())
{
    // The first path segment is the platform and all the rest, slashes included, is the path that
    // the scripted failures are keyed by.
    m_Impl->Server.Get(R"(/([^/]+)/(.+))",
                       [this](const httplib::Request& request, httplib::Response& response)
                       {
                           const std::string platform = request.matches[1];
                           const std::string path = request.matches[2];
                           // Held for the whole request: the server may run handlers on several
                           // threads, and this one also changes counters and the request record.
                           std::lock_guard<std::mutex> lock(m_Impl->Mutex);
                           // Recorded before any check, with the full path, so requests that end
                           // in 404 or 500 show up too.
                           m_Impl->Requests.push_back(request.path);
                           if (platform != Platform)
                           {
                               response.status = 404;
                               return;
                           }
                           // Comes before the missing check: a path that is set both to fail twice
                           // and to be missing answers 500, 500, then 404.
                           if (auto failing = m_Impl->Failures.find(path);
                               failing != m_Impl->Failures.end() && failing->second > 0)
                           {
                               --failing->second;
                               response.status = 500;
                               return;
                           }
                           // Indexing adds an unseen path with the value false, which means not
                           // missing.
                           if (m_Impl->Missing[path])
                           {
                               response.status = 404;
                               return;
                           }
                           if (path == "Version.xml")
                           {
                               response.set_content(m_Impl->VersionDocument(), "text/xml");
                               return;
                           }
                           if (path == UpdateListName)
                           {
                               // The service writes its lists with a byte-order mark, as a Windows tool would.
                               response.set_content("\xEF\xBB\xBF" + m_Impl->UpdateListDocument(), "text/xml");
                               return;
                           }
                           // Matches only at the start of the path. Plain files and zips are both
                           // fetched here, since the loop does not look at IsZip.
                           if (path.rfind("Zip/", 0) == 0)
                           {
                               const std::string name = path.substr(4);
                               for (const Offer& offer : m_Impl->Offers)
                               {
                                   if (offer.Name != name)
                                   {
                                       continue;
                                   }
                                   // A copy, so altering the body leaves the offer intact for
                                   // later downloads.
                                   std::string body(offer.Bytes.begin(), offer.Bytes.end());
                                   if (auto corrupt = m_Impl->Corruptions.find(name);
                                       corrupt != m_Impl->Corruptions.end() && corrupt->second > 0)
                                   {
                                       --corrupt->second;
                                       // Makes the body seven bytes longer, so its size no longer
                                       // matches the served offer's and neither does its hash.
                                       body += "altered";
                                   }
                                   response.set_content(body, "application/octet-stream");
                                   return;
                               }
                           }
                           response.status = 404;
                       });
}

LocalPatchService::~LocalPatchService()
{
    // Stopped here, while m_Impl still exists, because the handler reaches into it.
    Stop();
}

httplib::Server& LocalPatchService::HttpServer()
{
    return m_Impl->Server;
}

// The port is known only once the server is bound; a version document built earlier has empty URL
// attributes.
void LocalPatchService::OnBound(int port)
{
    std::lock_guard<std::mutex> lock(m_Impl->Mutex);
    m_Impl->Base = "http://127.0.0.1:" + std::to_string(port) + "/";
}

std::string LocalPatchService::BaseUrl() const
{
    std::lock_guard<std::mutex> lock(m_Impl->Mutex);
    return m_Impl->Base;
}

void LocalPatchService::SetAccountServiceBase(const std::string& base)
{
    std::lock_guard<std::mutex> lock(m_Impl->Mutex);
    m_Impl->AccountBase = base;
}

void LocalPatchService::SetResourceVersion(int version)
{
    std::lock_guard<std::mutex> lock(m_Impl->Mutex);
    m_Impl->ResourceVersion = version;
}

void LocalPatchService::SetNewerApplication(bool newer)
{
    std::lock_guard<std::mutex> lock(m_Impl->Mutex);
    // False goes back to the plain ApplicationVersion, also replacing a text given to
    // SetApplicationVersion.
    m_Impl->AppVersion = std::to_string(newer ? ApplicationVersion + 1 : ApplicationVersion);
}

void LocalPatchService::SetApplicationVersion(const std::string& version)
{
    std::lock_guard<std::mutex> lock(m_Impl->Mutex);
    m_Impl->AppVersion = version;
}

void LocalPatchService::AddFile(int id, const std::string& name, std::vector<std::uint8_t> bytes)
{
    std::lock_guard<std::mutex> lock(m_Impl->Mutex);
    // The flags in order are IsZip and IsFirstDownload; the empty last member makes the list
    // describe the very bytes served.
    m_Impl->Offers.push_back(Offer{id, name, std::move(bytes), false, true, std::nullopt});
}

void LocalPatchService::AddZip(int id, const std::string& name, std::vector<std::uint8_t> bytes, bool firstDownload)
{
    std::lock_guard<std::mutex> lock(m_Impl->Mutex);
    m_Impl->Offers.push_back(Offer{id, name, std::move(bytes), true, firstDownload, std::nullopt});
}

std::optional<std::string> LocalPatchService::BundleFile(const std::string& bundle)
{
    if (bundle == "Config" || bundle == "Interface")
    {
        return bundle + ".native3d";
    }
    if (bundle == "Resources")
    {
        return bundle + ".bundle";
    }
    return std::nullopt;
}

// Truncated keeps the first half, so 10 bytes become 5 and a single byte becomes none. The other
// way inverts the middle byte, index 5 of 10, and keeps the size, so only a look at the content
// can tell. Empty input comes back empty.
std::vector<std::uint8_t> LocalPatchService::Broken(std::vector<std::uint8_t> bytes, Breakage how)
{
    if (how == Breakage::Truncated)
    {
        bytes.resize(bytes.size() / 2);
    }
    else if (!bytes.empty())
    {
        bytes[bytes.size() / 2] ^= 0xFF;
    }
    return bytes;
}

// Reads a bundle from the content folder and offers a damaged copy under its usual file name; the
// file on disk is not touched. On failure it sets error, returns false and adds no offer.
bool LocalPatchService::OfferBrokenBundle(int id, const std::string& contentFolder, const std::string& bundle,
                                          Breakage how, Listing listing, std::string& error)
{
    const auto file = BundleFile(bundle);
    if (!file)
    {
        error = "no bundle \"" + bundle + "\" to break: Config, Interface or Resources";
        return false;
    }
    const std::string path = contentFolder + "/" + *file;
    std::ifstream in(path, std::ios::binary);
    const std::vector<std::uint8_t> intact((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // An empty file is an error too, as it holds nothing to damage.
    if (!in.is_open() || in.bad() || intact.empty())
    {
        error = "cannot read " + path;
        return false;
    }
    Offer offer{id, *file, Broken(intact, how), false, true, std::nullopt};
    // With the intact listing, size and hash describe the whole file, so the download disagrees
    // with the list. Otherwise the list describes the damaged bytes, and the download agrees with
    // it although its content is broken.
    if (listing == Listing::Intact)
    {
        offer.Listed = intact;
    }
    // Locked only after the file is read and damaged, so requests do not wait for the disk.
    std::lock_guard<std::mutex> lock(m_Impl->Mutex);
    m_Impl->Offers.push_back(std::move(offer));
    return true;
}

// The count replaces what was left of an earlier one, and 0 ends the failures. The path has no
// platform or leading slash, as in "Zip/Config.native3d".
void LocalPatchService::FailNext(const std::string& path, int count)
{
    std::lock_guard<std::mutex> lock(m_Impl->Mutex);
    m_Impl->Failures[path] = count;
}

void LocalPatchService::SetMissing(const std::string& path, bool missing)
{
    std::lock_guard<std::mutex> lock(m_Impl->Mutex);
    m_Impl->Missing[path] = missing;
}

// Takes the bare offer name, unlike FailNext and SetMissing, whose download paths begin with
// "Zip/".
void LocalPatchService::CorruptNext(const std::string& name, int count)
{
    std::lock_guard<std::mutex> lock(m_Impl->Mutex);
    m_Impl->Corruptions[name] = count;
}

void LocalPatchService::SetVersionTags(bool on)
{
    std::lock_guard<std::mutex> lock(m_Impl->Mutex);
    // Tags are worked out when a list is built, so this also changes how offers added earlier are
    // listed.
    m_Impl->VersionTags = on;
}

// A tag that depends only on the bytes, so equal content gets an equal tag. It is "rev-" and the
// first eight characters of the hash, too short to pass for a full one.
std::string LocalPatchService::VersionTagOf(const std::vector<std::uint8_t>& bytes)
{
    return "rev-" + BKCrypto::MD5Crypto::MakeBytesMD5Hash(bytes).substr(0, 8);
}

std::vector<std::string> LocalPatchService::Requests() const
{
    std::lock_guard<std::mutex> lock(m_Impl->Mutex);
    return m_Impl->Requests;
}

// Builds the text without locking; the texts that setters can change are escaped first because
// they land inside attributes.
std::string LocalPatchService::Impl::VersionDocument() const
{
    const std::string base = Escape(Base);
    const std::string account = Escape(AccountBase);
    const std::string version = Escape(AppVersion);
    std::ostringstream out;
    out << "<Config URL=\"" << base << "\">\n"
        << "  <CdnUrl Url=\"" << base << "\"/>\n"
        << "  <Application VerText=\"Phiên bản " << version << "\" VerCode=\"" << version << "\"/>\n"
        << "  <Resource VerText=\"Tài nguyên " << ResourceVersion << "\" VerCode=\"" << ResourceVersion << "\"/>\n"
        << "  <Store AppsIosUrl=\"https://store.example/ios/brannock\" AppsAndroidUrl=\"https://store.example/android/"
           "brannock\" Msg=\"Đã có phiên bản mới, vui lòng cập nhật!\"/>\n"
        << "  <UpdateInfo UpdateSelectServerUrl=\"" << account << "/account/selectserver\" ServerListUrl=\"" << account
        << "/account/servers\" VerifyAccountSDK=\"" << account << "/account/verify\" LoginAccountSDK=\"" << account
        << "/account/login\" RegisterAccountSDK=\"" << account << "/account/register\" DeleteAccountSDK=\"" << account
        << "/account/delete\" FileUpdateUrl=\"" << UpdateListName << "\" LogServicesURL=\"" << account << "/log\"/>\n"
        << "</Config>\n";
    return out.str();
}

// Goes through the offers twice so that all File entries precede the Zip entries; within each
// group the order of adding is kept.
std::string LocalPatchService::Impl::UpdateListDocument() const
{
    std::ostringstream out;
    out << "<UpdateList>\n";
    for (const Offer& offer : Offers)
    {
        if (!offer.IsZip)
        {
            // Size and hash both come from the listed bytes, so the entry agrees with itself even
            // when the served bytes are damaged.
            out << "  <File ID=\"" << offer.ID << "\" FileSize=\"" << ListedBytes(offer).size() << "\" Name=\""
                << Escape(offer.Name) << "\" IsEncryption=\"false\" MD5=\"" << MD5(offer) << "\"/>\n";
        }
    }
    for (const Offer& offer : Offers)
    {
        if (offer.IsZip)
        {
            out << "  <Zip ID=\"" << offer.ID << "\" FileSize=\"" << ListedBytes(offer).size() << "\" Name=\""
                << Escape(offer.Name) << "\" Flag=\"0\" IsMap=\"false\" IsFistDownload=\""
                << (offer.IsFirstDownload ? "true" : "false") << "\" MD5=\"" << MD5(offer) << "\"/>\n";
        }
    }
    out << "</UpdateList>\n";
    return out.str();
}

// Locks for outside callers. The handler calls the Impl version instead, since it already holds
// this mutex, which cannot be locked twice by one thread.
std::string LocalPatchService::VersionDocument() const
{
    std::lock_guard<std::mutex> lock(m_Impl->Mutex);
    return m_Impl->VersionDocument();
}

std::string LocalPatchService::UpdateListDocument() const
{
    std::lock_guard<std::mutex> lock(m_Impl->Mutex);
    return m_Impl->UpdateListDocument();
}

// Builds a zip archive in memory with uncompressed entries, in name order as the map gives them.
// Each entry's header and content go to the output while its directory record is gathered aside;
// the directory and the end record follow at the end. Apart from names and content the fields are
// fixed or derived, so equal input gives equal bytes.
std::vector<std::uint8_t> LocalPatchService::MakeZip(const std::map<std::string, std::string>& entries)
{
    std::vector<std::uint8_t> out;
    std::vector<std::uint8_t> directory;
    for (const auto& [name, content] : entries)
    {
        // Taken before the header is written, as the directory must point at its first byte. An
        // entry "a.txt" holding "hi" takes 30 + 5 + 2 = 37 bytes, so the next one starts at 37.
        const auto offset = static_cast<std::uint32_t>(out.size());
        const auto crc = static_cast<std::uint32_t>(
            crc32(0, reinterpret_cast<const Bytef*>(content.data()), static_cast<uInt>(content.size())));
        const auto size = static_cast<std::uint32_t>(content.size());
        Put32(out, 0x04034b50);
        Put16(out, 20);
        Put16(out, 0x0800); // UTF-8 names
        Put16(out, 0);      // stored
        Put16(out, 0);
        Put16(out, 0x21);
        Put32(out, crc);
        // Compressed and uncompressed size, equal because the content is stored as it is.
        Put32(out, size);
        Put32(out, size);
        Put16(out, static_cast<unsigned>(name.size()));
        Put16(out, 0);
        out.insert(out.end(), name.begin(), name.end());
        out.insert(out.end(), content.begin(), content.end());

        // The directory repeats the flags, checksum, sizes and name from the entry's own header; a
        // change to one must be made in the other.
        Put32(directory, 0x02014b50);
        Put16(directory, 20);
        Put16(directory, 20);
        Put16(directory, 0x0800);
        Put16(directory, 0);
        Put16(directory, 0);
        Put16(directory, 0x21);
        Put32(directory, crc);
        Put32(directory, size);
        Put32(directory, size);
        Put16(directory, static_cast<unsigned>(name.size()));
        Put16(directory, 0);
        Put16(directory, 0);
        Put16(directory, 0);
        Put16(directory, 0);
        Put32(directory, 0);
        // Where the entry's own header starts in the archive, which is how a reader gets from the
        // directory to the content.
        Put32(directory, offset);
        directory.insert(directory.end(), name.begin(), name.end());
    }
    // Read before the directory is appended, otherwise it would point past the directory's start.
    const auto directoryOffset = static_cast<std::uint32_t>(out.size());
    out.insert(out.end(), directory.begin(), directory.end());
    Put32(out, 0x06054b50);
    Put16(out, 0);
    Put16(out, 0);
    // Entries on this disk and in total, the same for a single-part archive. The fields are 16
    // bits wide, so they can count up to 65535 entries.
    Put16(out, static_cast<unsigned>(entries.size()));
    Put16(out, static_cast<unsigned>(entries.size()));
    Put32(out, static_cast<std::uint32_t>(directory.size()));
    Put32(out, directoryOffset);
    Put16(out, 0);
    return out;
}

} // namespace LocalWorld
