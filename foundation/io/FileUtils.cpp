/*
 * Reads, writes and deletes files by full path, and refuses a path under a content root that
 * symbolic links lead out of it. Relative paths are first checked as text, then joined to the
 * persistent or the streaming root. LeadsInside checks the real location before the file is
 * touched. Reads try the file system first and fall back to a blocking HTTP fetch when the
 * streaming root is a URL. A failed read gives null and a failed write gives false.
 */
#include "foundation/io/FileUtils.h"

#include "foundation/http/HttpClient.h"
#include "stage/app/Application.h"

#include <utf8.h>

#include <cctype>
#include <filesystem>
#include <fstream>
#include <system_error>

namespace Brannock::Engine::Utilities
{

namespace fs = std::filesystem;

namespace
{

bool IsSeparator(char c)
{
    return c == '/' || c == '\\';
}

bool IsUrl(std::string_view path)
{
    const auto scheme = path.find("://");
    if (scheme == std::string_view::npos || scheme == 0)
    {
        return false;
    }
    for (size_t i = 0; i < scheme; ++i)
    {
        const char c = path[i];
        if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '+' || c == '-' || c == '.'))
        {
            return false;
        }
    }
    return true;
}

// True when the path lies under the root at a segment boundary.
bool IsUnder(std::string_view path, std::string_view root)
{
    while (!root.empty() && IsSeparator(root.back()))
    {
        root.remove_suffix(1);
    }
    // The separator test stops a mere name prefix from matching: "/data/app" holds "/data/app/x"
    // but not "/data/application/x". The root itself is not under the root.
    return !root.empty() && path.size() > root.size() && path.substr(0, root.size()) == root &&
           IsSeparator(path[root.size()]);
}

// Where the path really leads: symbolic links followed, also one whose target does not exist yet
// (writing through it would create that target). Empty when it cannot be told (a loop of links).
fs::path RealLocation(const fs::path& path)
{
    std::error_code error;
    fs::path current = fs::absolute(path, error);
    // The hop limit ends a chain of links that never settles. The empty result then counts as
    // outside in IsInside.
    for (int hops = 0; !error && hops < 40; ++hops)
    {
        const fs::path resolved = fs::weakly_canonical(current, error);
        if (error)
        {
            return {};
        }
        // weakly_canonical stops at the first part that does not exist; a dangling link there still
        // leads somewhere.
        fs::path prefix;
        fs::path link;
        fs::path rest;
        // Splits the path at its first remaining link. If /data/out points to a missing /tmp/new,
        // then /data/out/a.txt gives the link /data/out and the rest a.txt, and the next round
        // looks at /tmp/new/a.txt.
        for (const fs::path& part : resolved)
        {
            if (!link.empty())
            {
                rest /= part;
                continue;
            }
            prefix /= part;
            if (fs::is_symlink(fs::symlink_status(prefix, error)))
            {
                link = prefix;
            }
        }
        if (link.empty())
        {
            return resolved;
        }
        // A failed read sets the error, which ends the loop with an empty path. A relative target
        // counts from the link's own folder.
        fs::path target = fs::read_symlink(link, error);
        current = (target.is_absolute() ? target : link.parent_path() / target) / rest;
    }
    return {};
}

bool IsInside(const fs::path& real, const fs::path& realRoot)
{
    if (real.empty() || realRoot.empty())
    {
        return false;
    }
    // Against the root /data/app, /data/app/a/b gives "a/b" and is inside, while /data/other gives
    // "../other" and is not. The root itself gives "." and counts as inside.
    const fs::path relative = real.lexically_relative(realRoot);
    return !relative.empty() && *relative.begin() != "..";
}

// The content roots that are folders on this machine.
std::vector<std::string> FolderRoots()
{
    std::vector<std::string> roots = {Stage::Application::PersistentDataPath()};
    std::string streaming = Stage::Application::StreamingAssetsPath();
    // A URL root has no place on disk to resolve, so it is left to FetchStreamingAsset.
    if (!IsUrl(streaming))
    {
        roots.push_back(std::move(streaming));
    }
    return roots;
}

// A path written under a content root must lead to a place inside that root's real folder, whatever
// symbolic links inside it say. `followLast` false judges the last part itself (a link to be deleted)
// rather than where it points.
bool LeadsInside(std::string_view path, bool followLast)
{
    for (const std::string& root : FolderRoots())
    {
        std::string_view trimmed = root;
        while (trimmed.size() > 1 && IsSeparator(trimmed.back()))
        {
            trimmed.remove_suffix(1);
        }
        if (path != trimmed && !IsUnder(path, trimmed))
        {
            continue;
        }
        const fs::path realRoot = RealLocation(fs::path(trimmed));
        // The first root that holds the path decides. With the last part followed, a link root/out
        // to /tmp is judged as /tmp and refused.
        if (followLast || path == trimmed)
        {
            return IsInside(RealLocation(fs::path(path)), realRoot);
        }
        const fs::path entry(path);
        // Only the parent is resolved, so a link root/out to /tmp is judged as root/out and may be
        // deleted. The names "." and ".." are refused because they mean another folder than the
        // entry.
        const fs::path parent = RealLocation(entry.parent_path());
        return IsInside(parent, realRoot) && IsInside(parent / entry.filename(), realRoot) &&
               entry.filename() != ".." && entry.filename() != ".";
    }
    // The path is under no folder root, so there is no root to hold it to.
    return true;
}

std::optional<std::vector<std::uint8_t>> ReadFile(const std::string& path)
{
    if (!LeadsInside(path, true))
    {
        return std::nullopt;
    }
    std::error_code error;
    if (!fs::is_regular_file(path, error))
    {
        return std::nullopt;
    }
    std::ifstream in(path, std::ios::binary);
    if (!in)
    {
        return std::nullopt;
    }
    std::vector<std::uint8_t> bytes;
    in.seekg(0, std::ios::end);
    const auto size = in.tellg();
    // An empty file gives an empty vector, which differs from the null of a failed read.
    if (size > 0)
    {
        bytes.resize(static_cast<size_t>(size));
        in.seekg(0, std::ios::beg);
        in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        if (!in)
        {
            return std::nullopt;
        }
    }
    return bytes;
}

// A fetch is allowed only for a path inside a streaming-assets root that is itself a URL (on
// platforms whose packaged content is not a plain folder). Never for an arbitrary address.
std::optional<std::vector<std::uint8_t>> FetchStreamingAsset(const std::string& path)
{
    const std::string rootText = Stage::Application::StreamingAssetsPath();
    // This view points into rootText, so that string must live as long as the view is used.
    std::string_view root = rootText;
    if (!IsUrl(root) || !IsUnder(path, root))
    {
        return std::nullopt;
    }
    // What follows the root must itself stay inside it: "root/../x" names another address.
    while (!root.empty() && IsSeparator(root.back()))
    {
        root.remove_suffix(1);
    }
    // Skipping one character past the root is valid because IsUnder has shown that a separator
    // stands there.
    if (!FileUtils::IsConfinedRelativePath(std::string_view(path).substr(root.size() + 1)))
    {
        return std::nullopt;
    }
    auto request = Http::HttpRequest::Get(path);
    // Blocks until the transfer ends. HttpClient belongs to the main thread, so a read that may
    // get this far belongs there too.
    Http::HttpClient::Instance().SendBlocking(request);
    if (request->HasTransportError() || (request->ResponseCode() != 0 && request->ResponseCode() / 100 != 2))
    {
        return std::nullopt;
    }
    return request->TakeResponseBody();
}

std::string DecodeFileText(const std::vector<std::uint8_t>& bytes)
{
    const size_t size = bytes.size();
    if (size >= 3 && bytes[0] == 0xEF && bytes[1] == 0xBB && bytes[2] == 0xBF)
    {
        return std::string(bytes.begin() + 3, bytes.end());
    }
    if (size >= 2 && ((bytes[0] == 0xFF && bytes[1] == 0xFE) || (bytes[0] == 0xFE && bytes[1] == 0xFF)))
    {
        const bool little = bytes[0] == 0xFF;
        std::u16string units;
        // Joins two bytes into one unit, in the order the mark gives: FF FE 41 00 is "A". An odd
        // last byte is dropped.
        for (size_t i = 2; i + 1 < size; i += 2)
        {
            const auto lo = little ? bytes[i] : bytes[i + 1];
            const auto hi = little ? bytes[i + 1] : bytes[i];
            units.push_back(static_cast<char16_t>(lo | (hi << 8)));
        }
        // Lone surrogates become U+FFFD rather than failing the read.
        std::string text;
        for (size_t i = 0; i < units.size(); ++i)
        {
            char32_t code = units[i];
            if (code >= 0xD800 && code <= 0xDBFF && i + 1 < units.size() && units[i + 1] >= 0xDC00 &&
                units[i + 1] <= 0xDFFF)
            {
                // Joins a surrogate pair: D83D DE00 gives 0x10000 + 0xF400 + 0x200 = 0x1F600. The
                // extra step skips the second half.
                code = 0x10000 + ((code - 0xD800) << 10) + (units[i + 1] - 0xDC00);
                ++i;
            }
            else if (code >= 0xD800 && code <= 0xDFFF)
            {
                code = 0xFFFD;
            }
            utf8::append(static_cast<std::uint32_t>(code), std::back_inserter(text));
        }
        return text;
    }
    return std::string(bytes.begin(), bytes.end());
}

std::string DecodeFetchedText(const std::vector<std::uint8_t>& bytes)
{
    std::string text(bytes.begin(), bytes.end());
    static constexpr std::string_view Bom = "\xEF\xBB\xBF";
    // Unlike DecodeFileText, this knows only the UTF-8 mark. Text that starts with one loses every
    // such mark, also those further in; other text stays as it is.
    if (text.compare(0, Bom.size(), Bom) != 0)
    {
        return text;
    }
    std::string cleaned;
    cleaned.reserve(text.size());
    for (size_t i = 0; i < text.size();)
    {
        if (text.compare(i, Bom.size(), Bom) == 0)
        {
            i += Bom.size();
            continue;
        }
        cleaned.push_back(text[i++]);
    }
    return cleaned;
}

bool EnsureParent(const std::string& filePath)
{
    const fs::path parent = fs::path(filePath).parent_path();
    // A bare file name has no parent part and needs no folder made.
    if (parent.empty())
    {
        return true;
    }
    std::error_code error;
    fs::create_directories(parent, error);
    return !error && fs::is_directory(parent, error);
}

bool WriteFile(const std::string& filePath, const void* data, size_t size, std::ios::openmode mode)
{
    // The order matters: the link check must come before EnsureParent, or folders could be created
    // outside the root. IsFile goes by the name, so a name without an extension is refused.
    if (!FileUtils::IsFile(filePath) || !LeadsInside(filePath, true) || !EnsureParent(filePath))
    {
        return false;
    }
    std::ofstream out(filePath, std::ios::binary | mode);
    if (!out)
    {
        return false;
    }
    out.write(static_cast<const char*>(data), static_cast<std::streamsize>(size));
    // Flushing before the test lets a write error still held in the buffer show in the result.
    out.flush();
    return static_cast<bool>(out);
}

} // namespace

bool FileUtils::IsConfinedRelativePath(std::string_view relativePath)
{
    // The system reads a path only up to a null character, so the name opened would differ from
    // the text checked here.
    if (relativePath.find('\0') != std::string_view::npos)
    {
        return false;
    }
    if (!relativePath.empty() && IsSeparator(relativePath.front()))
    {
        return false;
    }
    // "C:..." names a drive, "scheme://" an address.
    if (relativePath.size() >= 2 && relativePath[1] == ':')
    {
        return false;
    }
    if (IsUrl(relativePath))
    {
        return false;
    }
    size_t start = 0;
    // Compares whole segments, so "a/../b" is refused and "a..b/c" passes. An empty path has one
    // empty segment and passes too, so callers that need a file must test for it.
    while (start <= relativePath.size())
    {
        size_t end = start;
        while (end < relativePath.size() && !IsSeparator(relativePath[end]))
        {
            ++end;
        }
        if (relativePath.substr(start, end - start) == "..")
        {
            return false;
        }
        start = end + 1;
    }
    return true;
}

std::string FileUtils::Join(std::string_view root, std::string_view relativePath)
{
    std::string result(root);
    // Avoids a double slash: "/data/" and "a.txt" give "/data/a.txt". The relative path is not
    // checked here; callers do that first.
    if (!result.empty() && result.back() == '/')
    {
        result.pop_back();
    }
    result += '/';
    result += relativePath;
    return result;
}

std::string FileUtils::GetPersistancePath(const std::string& relativePath)
{
    if (!IsConfinedRelativePath(relativePath))
    {
        return {};
    }
    std::string path = Join(Stage::Application::PersistentDataPath(), relativePath);
    std::error_code error;
    // Refused and missing paths both come back empty, which GetFullPath takes as the sign to use
    // the streaming root.
    return fs::exists(path, error) && LeadsInside(path, true) ? path : std::string();
}

std::string FileUtils::GetStreamingAssetsPath(const std::string& relativePath)
{
    if (!IsConfinedRelativePath(relativePath))
    {
        return {};
    }
    // Existence is not tested, so a path returned here may name nothing.
    return Join(Stage::Application::StreamingAssetsPath(), relativePath);
}

std::string FileUtils::GetFullPath(const std::string& relativePath)
{
    std::string persistent = GetPersistancePath(relativePath);
    // A file in the persistent folder takes precedence over the streaming one of the same relative
    // path.
    return persistent.empty() ? GetStreamingAssetsPath(relativePath) : persistent;
}

std::optional<std::vector<std::uint8_t>> FileUtils::ReadAllBytes(const std::string& filePath)
{
    if (filePath.empty())
    {
        return std::nullopt;
    }
    if (auto bytes = ReadFile(filePath))
    {
        return bytes;
    }
    return FetchStreamingAsset(filePath);
}

std::optional<std::string> FileUtils::ReadAllText(const std::string& filePath)
{
    if (filePath.empty())
    {
        return std::nullopt;
    }
    if (auto bytes = ReadFile(filePath))
    {
        return DecodeFileText(*bytes);
    }
    if (auto fetched = FetchStreamingAsset(filePath))
    {
        return DecodeFetchedText(*fetched);
    }
    return std::nullopt;
}

bool FileUtils::WriteAllText(const std::string& filePath, std::string_view content)
{
    return WriteFile(filePath, content.data(), content.size(), std::ios::trunc);
}

bool FileUtils::WriteAllBytes(const std::string& filePath, const std::vector<std::uint8_t>& data)
{
    return WriteFile(filePath, data.data(), data.size(), std::ios::trunc);
}

bool FileUtils::AppendAllText(const std::string& filePath, std::string_view content)
{
    return WriteFile(filePath, content.data(), content.size(), std::ios::app);
}

void FileUtils::Delete(const std::string& fullPath)
{
    // "folder/link/" names the link itself, as "folder/link" does: never what it points to.
    std::string path = fullPath;
    while (path.size() > 1 && IsSeparator(path.back()))
    {
        path.pop_back();
    }
    // The last part is not followed, so a link that points outside can still be removed.
    if (!LeadsInside(path, false))
    {
        return;
    }
    std::error_code error;
    // Reads the entry's own type without following it, so a link to a folder is removed as a link
    // and its target's contents stay.
    const fs::file_status status = fs::symlink_status(path, error);
    if (fs::is_regular_file(status) || fs::is_symlink(status))
    {
        fs::remove(path, error);
    }
    else if (fs::is_directory(status))
    {
        fs::remove_all(path, error);
    }
}

bool FileUtils::LeadsInsideItsRoot(const std::string& fullPath)
{
    // Also true for a path under no folder root, so this alone does not show that a path is within
    // one.
    return LeadsInside(fullPath, true);
}

bool FileUtils::CreateDirectory(const std::string& fullPath)
{
    if (!IsDirectory(fullPath))
    {
        return false;
    }
    if (!LeadsInside(fullPath, true))
    {
        return false;
    }
    std::error_code error;
    if (fs::is_directory(fullPath, error))
    {
        return true;
    }
    fs::create_directories(fullPath, error);
    return !error;
}

bool FileUtils::IsFile(const std::string& path)
{
    size_t start = path.size();
    while (start > 0 && !IsSeparator(path[start - 1]))
    {
        --start;
    }
    const std::string_view segment = std::string_view(path).substr(start);
    const auto dot = segment.rfind('.');
    // Judges the name alone, not the disk: "a/b.txt" and ".cfg" are files, while "a.d/b" and "x."
    // are not.
    return dot != std::string_view::npos && dot + 1 < segment.size();
}

} // namespace Brannock::Engine::Utilities
