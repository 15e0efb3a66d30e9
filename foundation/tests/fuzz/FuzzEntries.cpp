#include "foundation/tests/fuzz/FuzzEntries.h"

#include "foundation/attributes/PropertyDefine.h"
#include "foundation/http/HttpRequest.h"
#include "foundation/math/AlgebraicExpression.h"
#include "foundation/math/LuaAlgebraicExpression.h"
#include "foundation/zip/ZipFileManager.h"

#include <pugixml.hpp>
#include <zip.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace Brannock::Engine::Utilities::Fuzz
{
namespace
{

namespace fs = std::filesystem;
using Stage::Testing::Fuzz::Check;
using Stage::Testing::Fuzz::FuzzWorld;
using Stage::Testing::Fuzz::Seeds;
using Stage::Testing::Fuzz::Text;

// A folder of the fuzz World's persistent folder, emptied for each input.
fs::path FreshFolder(const char* name)
{
    const fs::path folder = FuzzWorld::Instance().PersistentPath() / name;
    fs::remove_all(folder);
    fs::create_directories(folder);
    return folder;
}

void WriteFile(const fs::path& path, std::span<const std::uint8_t> bytes)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// A zip archive of (name, content) entries, made with libzip; a name ending in '/' is a folder.
std::vector<std::uint8_t> MakeZip(const std::vector<std::pair<std::string, std::string>>& entries, bool store)
{
    const fs::path path = FreshFolder("zip-seed") / "seed.zip";
    int code = 0;
    zip_t* archive = zip_open(path.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &code);
    Check(archive != nullptr, "a seed archive opens");
    for (const auto& [name, content] : entries)
    {
        if (!name.empty() && name.back() == '/')
        {
            zip_dir_add(archive, name.c_str(), ZIP_FL_ENC_UTF_8);
            continue;
        }
        const zip_int64_t index = zip_file_add(
            archive, name.c_str(), zip_source_buffer(archive, content.data(), content.size(), 0), ZIP_FL_ENC_UTF_8);
        if (store && index >= 0)
        {
            zip_set_file_compression(archive, static_cast<zip_uint64_t>(index), ZIP_CM_STORE, 0);
        }
    }
    Check(zip_close(archive) == 0, "a seed archive is written");
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

Seeds ZipSeeds()
{
    const std::string repeated(600, 'x');
    return {
        {"bundles", MakeZip({{"Maps/", ""}, {"Maps/7/Data.native3d", repeated}, {"Config.native3d", "STGB"}}, false)},
        {"backslashes_stored", MakeZip({{"Maps\\a.txt", "small"}, {"b/./c/../d.txt", "d"}}, true)},
        {"climbs_out", MakeZip({{"../outside.txt", "no"}}, true)},
        {"file_then_folder", MakeZip({{"a", "file"}, {"a/b", "under a file"}}, true)},
        {"empty", MakeZip({}, true)},
    };
}

// Collects what the transfer reports to a download's sink.
class RecordingSink final : public Http::IHttpBodySink
{
public:
    void ReceiveContentLength(std::uint64_t length) override { Announced = length; }
    void ReceiveData(const std::uint8_t*, std::size_t size) override { Received += size; }
    void CompleteContent() override { Completed = true; }
    float GetProgress() const override { return 0.0f; }

    std::uint64_t Announced = 0;
    std::uint64_t Received = 0;
    bool Completed = false;
};

void CheckProgress(const Http::HttpRequest& request, std::string_view text)
{
    const float progress = request.DownloadProgress();
    Check(progress >= 0.0f && progress <= 1.0f, "download progress stays within 0 to 1", text);
}

} // namespace

// Any name: refused, or a relative '/'-separated path without empty, "." or ".." segments that resolves
// to itself.
int ZipEntryNames(const std::uint8_t* data, std::size_t size)
{
    const std::string_view name = Text(data, size);
    const auto resolved = ZipFileManager::ResolveEntryName(name);
    if (!resolved)
    {
        return 0;
    }
    Check(resolved->empty() || resolved->front() != '/', "a resolved name is relative", name);
    Check(resolved->find('\\') == std::string::npos && resolved->find('\0') == std::string::npos,
          "a resolved name has only '/' separators", name);
    std::string_view rest = *resolved;
    if (!rest.empty() && rest.back() == '/')
    {
        rest.remove_suffix(1);
    }
    for (std::size_t start = 0; !rest.empty() && start <= rest.size();)
    {
        const std::size_t end = std::min(rest.find('/', start), rest.size());
        const std::string_view segment = rest.substr(start, end - start);
        Check(!segment.empty() && segment != "." && segment != "..", "a resolved name has plain segments", name);
        start = end + 1;
    }
    Check(ZipFileManager::ResolveEntryName(*resolved) == resolved, "a resolved name resolves to itself", name);
    const fs::path inside = (fs::path("/target") / *resolved).lexically_normal();
    Check(inside.string().rfind("/target", 0) == 0, "a resolved name stays inside the target", name);
    return 0;
}

// Any bytes as an archive: unpacked whole, or refused with a reason and the target untouched; nothing is
// left beside the target either way.
int ZipUnpack(const std::uint8_t* data, std::size_t size)
{
    const auto input = FuzzWorld::Instance().Input();
    const fs::path root = FreshFolder("unzip");
    const fs::path archive = root / "input.zip";
    WriteFile(archive, Stage::Testing::Fuzz::View(data, size));
    const fs::path parent = root / "out";
    const fs::path target = parent / "target";
    std::string error;
    const bool unpacked = ZipFileManager::TryUnZipFile(archive.string(), target.string(), error);
    Check(unpacked || !error.empty(), "a refused archive says why");
    Check(unpacked || !fs::exists(target), "a refused archive leaves the target as it was", error);
    if (fs::exists(parent))
    {
        for (const auto& item : fs::directory_iterator(parent))
        {
            Check(item.path() == target, "nothing is left beside the target", item.path().string());
        }
    }
    if (unpacked && fs::exists(target))
    {
        for (const auto& item : fs::recursive_directory_iterator(target))
        {
            Check(item.is_directory() || item.is_regular_file(), "only files and folders come out",
                  item.path().string());
        }
    }
    return 0;
}

// Header lines up to the first empty one, then the body.
int HttpHeaders(const std::uint8_t* data, std::size_t size)
{
    const std::string_view text = Text(data, size);
    auto inMemory = Http::HttpRequest::Get("http://127.0.0.1/fuzz");
    auto sink = std::make_shared<RecordingSink>();
    auto download = Http::HttpRequest::Download("http://127.0.0.1/fuzz", sink);
    std::size_t at = 0;
    while (at < text.size())
    {
        const std::size_t end = std::min(text.find('\n', at), text.size() - 1) + 1;
        const std::string_view line = text.substr(at, end - at);
        at = end;
        if (line == "\n" || line == "\r\n")
        {
            break;
        }
        inMemory->OnHeaderLine(line);
        download->OnHeaderLine(line);
        CheckProgress(*inMemory, text);
    }
    const std::string_view body = text.substr(at);
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(body.data());
    inMemory->OnData(bytes, body.size());
    download->OnData(bytes, body.size());
    CheckProgress(*inMemory, text);
    Check(inMemory->ResponseBody().size() == body.size() && sink->Received == body.size(), "the whole body arrives",
          text);
    inMemory->Finish(200, {});
    download->Finish(200, {});
    CheckProgress(*inMemory, text);
    Check(sink->Completed, "the sink hears the end", text);
    return 0;
}

// Any text as the document: read or refused with PropertyDefineError; what is stored is looked up by its
// symbol and has the symbol it is stored under.
int AttributeDefinitions(const std::uint8_t* data, std::size_t size)
{
    const auto input = FuzzWorld::Instance().Input();
    PropertyDefine::Reset();
    pugi::xml_document document;
    if (!document.load_buffer(data, size))
    {
        return 0;
    }
    try
    {
        PropertyDefine::Parse(document.document_element());
    }
    catch (const PropertyDefineError&)
    {
    }
    for (const auto& [attribute, definition] : PropertyDefine::Properties())
    {
        Check(definition.Attribute == attribute, "a definition carries its symbol");
        Check(PropertyDefine::Get(attribute) == &definition, "a definition is found by its symbol");
    }
    PropertyDefine::Reset();
    return 0;
}

// Any text: refused with AlgebraicExpressionError, or a value that the script-visible form gives too.
int AlgebraicExpression(const std::uint8_t* data, std::size_t size)
{
    const std::string_view text = Text(data, size);
    float direct = 0.0f;
    try
    {
        const Algorithms::AlgebraicExpression expression(text);
        (void)expression.Postfix();
        direct = expression.Result();
    }
    catch (const Algorithms::AlgebraicExpressionError&)
    {
        return 0;
    }
    const LuaSystem::Math::LuaAlgebraicExpression scripted(text);
    Check(std::isnan(direct) ? std::isnan(scripted.Result()) : scripted.Result() == direct,
          "the script-visible form gives the same value", text);
    return 0;
}

Stage::Testing::Fuzz::Seeds MadeSeeds(std::string_view target)
{
    return target == "zip_unpack" ? ZipSeeds() : Seeds{};
}

} // namespace Brannock::Engine::Utilities::Fuzz
