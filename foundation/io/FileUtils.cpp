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
    return !root.empty() && path.size() > root.size() && path.substr(0, root.size()) == root &&
           IsSeparator(path[root.size()]);
}

std::optional<std::vector<std::uint8_t>> ReadFile(const std::string& path)
{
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
    if (!FileUtils::IsConfinedRelativePath(std::string_view(path).substr(root.size() + 1)))
    {
        return std::nullopt;
    }
    auto request = Http::HttpRequest::Get(path);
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
    if (!FileUtils::IsFile(filePath) || !EnsureParent(filePath))
    {
        return false;
    }
    std::ofstream out(filePath, std::ios::binary | mode);
    if (!out)
    {
        return false;
    }
    out.write(static_cast<const char*>(data), static_cast<std::streamsize>(size));
    out.flush();
    return static_cast<bool>(out);
}

} // namespace

bool FileUtils::IsConfinedRelativePath(std::string_view relativePath)
{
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
    return fs::exists(path, error) ? path : std::string();
}

std::string FileUtils::GetStreamingAssetsPath(const std::string& relativePath)
{
    if (!IsConfinedRelativePath(relativePath))
    {
        return {};
    }
    return Join(Stage::Application::StreamingAssetsPath(), relativePath);
}

std::string FileUtils::GetFullPath(const std::string& relativePath)
{
    std::string persistent = GetPersistancePath(relativePath);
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
    std::error_code error;
    if (fs::is_regular_file(fullPath, error) || fs::is_symlink(fullPath, error))
    {
        fs::remove(fullPath, error);
    }
    else if (fs::is_directory(fullPath, error))
    {
        fs::remove_all(fullPath, error);
    }
}

bool FileUtils::CreateDirectory(const std::string& fullPath)
{
    if (!IsDirectory(fullPath))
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
    return dot != std::string_view::npos && dot + 1 < segment.size();
}

} // namespace Brannock::Engine::Utilities
