/*
 * Holds the fuzz entry functions, the archive seeds made in code and the mutator that edits
 * archives entry by entry. An entry function feeds one input to the code under test and states its
 * invariants through Check; a refusal the code is allowed to make is a normal return of 0. The
 * archive entry works in folders below the fuzz World's persistent path, which are emptied before
 * use, while the mutator stays in memory: ReadEntries turns bytes into a list, MutateZip changes
 * it and WriteEntries builds the bytes again. The attribute definitions live in static state, so
 * that entry resets them around its work.
 */
#include "foundation/tests/fuzz/FuzzEntries.h"

#include "foundation/attributes/PropertyDefine.h"
#include "foundation/http/HttpRequest.h"
#include "foundation/math/AlgebraicExpression.h"
#include "foundation/math/LuaAlgebraicExpression.h"
#include "foundation/zip/ZipFileManager.h"

#include <pugixml.hpp>
#include <zip.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <random>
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
    // Calling this again with the same name deletes what the earlier call's folder held, so a
    // caller must be done with those files first.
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

// One entry of a seed archive: a name ending in '/' is a folder.
struct SeedEntry
{
    SeedEntry(std::string name, std::string content, zip_int32_t method = ZIP_CM_DEFLATE, std::uint32_t unixMode = 0,
              std::string comment = {}, bool encrypt = false)
        : Name(std::move(name)), Content(std::move(content)), Method(method), UnixMode(unixMode),
          Comment(std::move(comment)), Encrypt(encrypt)
    {
    }

    std::string Name;
    std::string Content;
    zip_int32_t Method;
    // Unix mode bits for the entry's external attributes (a link, a folder or file mode); 0 leaves
    // libzip's.
    std::uint32_t UnixMode;
    std::string Comment;
    bool Encrypt;
};

// A zip archive made with libzip from the entries, with a fixed time stamp so the seeds are the same on
// every build.
std::vector<std::uint8_t> MakeZip(const std::vector<SeedEntry>& entries, const std::string& archiveComment = {})
{
    // Every seed uses this one path. That works because the bytes are read back into memory before
    // the function returns, and the next call starts by clearing the folder.
    const fs::path path = FreshFolder("zip-seed") / "seed.zip";
    int code = 0;
    zip_t* archive = zip_open(path.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &code);
    Check(archive != nullptr, "a seed archive opens");
    for (const SeedEntry& entry : entries)
    {
        zip_int64_t index = -1;
        if (!entry.Name.empty() && entry.Name.back() == '/')
        {
            index = zip_dir_add(archive, entry.Name.c_str(), ZIP_FL_ENC_UTF_8);
        }
        else
        {
            // The last argument of zip_source_buffer is 0, so libzip neither copies nor frees the
            // content and reads it only in zip_close. The entries must therefore stay alive and
            // unchanged until then. ZIP_FL_OVERWRITE makes a repeated name replace the earlier
            // entry instead of failing.
            index = zip_file_add(archive, entry.Name.c_str(),
                                 zip_source_buffer(archive, entry.Content.data(), entry.Content.size(), 0),
                                 ZIP_FL_ENC_UTF_8 | ZIP_FL_OVERWRITE);
        }
        Check(index >= 0, "a seed entry is added", entry.Name);
        const auto at = static_cast<zip_uint64_t>(index);
        // A libzip built without bzip2 or xz keeps its default compression for the entry, so the
        // seed is still made, only with another method.
        if (zip_compression_method_supported(entry.Method, 1) != 0)
        {
            zip_set_file_compression(archive, at, entry.Method, 0);
        }
        zip_file_set_mtime(archive, at, 1700000000, 0);
        if (entry.UnixMode != 0)
        {
            // Unix keeps the mode in the upper 16 bits of the external attributes: 040755 is
            // 0x41ED and is stored as 0x41ED0000.
            zip_file_set_external_attributes(archive, at, 0, ZIP_OPSYS_UNIX, entry.UnixMode << 16);
        }
        if (!entry.Comment.empty())
        {
            zip_file_set_comment(archive, at, entry.Comment.data(), static_cast<zip_uint16_t>(entry.Comment.size()),
                                 ZIP_FL_ENC_UTF_8);
        }
        if (entry.Encrypt && zip_encryption_method_supported(ZIP_EM_TRAD_PKWARE, 1) != 0)
        {
            zip_file_set_encryption(archive, at, ZIP_EM_TRAD_PKWARE, "mật khẩu");
        }
    }
    if (!archiveComment.empty())
    {
        zip_set_archive_comment(archive, archiveComment.data(), static_cast<zip_uint16_t>(archiveComment.size()));
    }
    // libzip writes the file during zip_close, so the read below must come after it.
    Check(zip_close(archive) == 0, "a seed archive is written");
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Real small archives of every shape an update may take and of the ones the unpacker must refuse: stored
// and deflated entries (bzip2 and xz where libzip has them), folders, comments, names that climb out,
// that hold a backslash or Vietnamese letters, links, Unix modes, encryption, an empty archive, many
// entries and one entry that inflates far past its packed size.
Seeds ZipSeeds()
{
    const std::string repeated(600, 'x');
    constexpr std::uint32_t Link = 0120777;
    constexpr std::uint32_t Folder = 040755;
    constexpr std::uint32_t Executable = 0100755;
    std::vector<SeedEntry> many;
    // Spreads the files over eight folders: i = 13 gives "Maps/5/13.txt" with the content "13".
    for (int i = 0; i < 64; ++i)
    {
        many.push_back({"Maps/" + std::to_string(i % 8) + "/" + std::to_string(i) + ".txt", std::to_string(i)});
    }
    return {
        {"bundles", MakeZip({{"Maps/", ""}, {"Maps/7/Data.native3d", repeated}, {"Config.native3d", "STGB"}})},
        {"backslashes_stored",
         MakeZip({{"Maps\\a.txt", "small", ZIP_CM_STORE}, {"b/./c/../d.txt", "d", ZIP_CM_STORE}})},
        {"climbs_out", MakeZip({{"../outside.txt", "no", ZIP_CM_STORE}})},
        {"absolute", MakeZip({{"/etc/outside.txt", "no"}, {"C:/outside.txt", "no"}})},
        {"file_then_folder", MakeZip({{"a", "file", ZIP_CM_STORE}, {"a/b", "under a file", ZIP_CM_STORE}})},
        {"folder_then_file", MakeZip({{"a/", ""}, {"a", "a folder's name"}})},
        {"empty", MakeZip({})},
        {"empty_file", MakeZip({{"Empty.txt", "", ZIP_CM_STORE}, {"Sub/Empty.txt", ""}})},
        {"vietnamese_names", MakeZip({{"Bản đồ/Làng Đá.txt", "Xin chào"}, {"Âm thanh/", ""}})},
        {"comments", MakeZip({{"a.txt", "a", ZIP_CM_DEFLATE, 0, "ghi chú"}}, "bản cập nhật 1.0.2")},
        {"link", MakeZip({{"target.txt", "t"}, {"link", "target.txt", ZIP_CM_STORE, Link}})},
        {"link_out", MakeZip({{"link", "../../outside", ZIP_CM_STORE, Link}, {"link/through.txt", "x"}})},
        {"unix_modes", MakeZip({{"run.sh", "#!/bin/sh\n", ZIP_CM_DEFLATE, Executable}, {"d/", "", 0, Folder}})},
        {"encrypted", MakeZip({{"secret.txt", "bí mật", ZIP_CM_DEFLATE, 0, {}, true}})},
        {"bzip2", MakeZip({{"b.txt", repeated, ZIP_CM_BZIP2}})},
        {"xz", MakeZip({{"x.txt", repeated, ZIP_CM_XZ}})},
        {"many_entries", MakeZip(many)},
        {"inflates", MakeZip({{"zeros.bin", std::string(256 * 1024, '\0')}})},
        {"same_folder_twice", MakeZip({{"d/", ""}, {"d/a.txt", "a"}, {"D/b.txt", "b"}})},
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
    // A NaN fails both comparisons, so this also catches a progress worked out as 0 / 0.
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
    // A folder's name keeps one trailing '/', which would otherwise count as an empty last
    // segment. Only one is taken off, so "a//" would still fail the segment check.
    if (!rest.empty() && rest.back() == '/')
    {
        rest.remove_suffix(1);
    }
    // For "a/b" the first round takes [0, 1) and moves start to 2; the second finds no '/', takes
    // [2, 3) and moves start to 4, past the size of 3, which ends the loop. Using <= lets a
    // separator at the very end show up as an empty segment.
    for (std::size_t start = 0; !rest.empty() && start <= rest.size();)
    {
        const std::size_t end = std::min(rest.find('/', start), rest.size());
        const std::string_view segment = rest.substr(start, end - start);
        Check(!segment.empty() && segment != "." && segment != "..", "a resolved name has plain segments", name);
        start = end + 1;
    }
    // A second pass must change nothing, so code that resolves a name twice reaches the same path
    // as code that does it once.
    Check(ZipFileManager::ResolveEntryName(*resolved) == resolved, "a resolved name resolves to itself", name);
    // Works on the path text alone, without touching the disk. The / operator drops its left side
    // when the right one is absolute, so a rooted name would lose "/target" here and fail the
    // check.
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
    // The archive lies in root and not in this folder, so whatever is found in parent was put
    // there by the unpacker. Neither parent nor target is created here.
    const fs::path parent = root / "out";
    const fs::path target = parent / "target";
    std::string error;
    const bool unpacked = ZipFileManager::TryUnZipFile(archive.string(), target.string(), error);
    Check(unpacked || !error.empty(), "a refused archive says why");
    // The target did not exist before the call, so leaving it as it was means that it still does
    // not exist.
    Check(unpacked || !fs::exists(target), "a refused archive leaves the target as it was", error);
    if (fs::exists(parent))
    {
        for (const auto& item : fs::directory_iterator(parent))
        {
            Check(item.path() == target, "nothing is left beside the target", item.path().string());
        }
    }
    // Success alone does not require a target folder, so its existence is tested before the walk;
    // the iterator would throw on a missing path.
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
    // The address only serves to build the requests: nothing is sent, and the header lines and
    // body are handed to them directly. One request keeps its body in memory and the other passes
    // it to the sink, so both paths see the same input.
    auto inMemory = Http::HttpRequest::Get("http://127.0.0.1/fuzz");
    auto sink = std::make_shared<RecordingSink>();
    auto download = Http::HttpRequest::Download("http://127.0.0.1/fuzz", sink);
    std::size_t at = 0;
    while (at < text.size())
    {
        // Takes the line with its '\n', or the rest of the text when there is none: npos is cut to
        // size - 1 and the + 1 makes it size. For "A:1\nxy" the ends are 4 and then 6. The loop
        // condition keeps the text non-empty, so size - 1 cannot wrap.
        const std::size_t end = std::min(text.find('\n', at), text.size() - 1) + 1;
        const std::string_view line = text.substr(at, end - at);
        at = end;
        // at has already moved past the empty line, so the body starts right after it, and the
        // empty line itself is not given to the requests. Without an empty line the loop runs to
        // the end and the body is empty.
        if (line == "\n" || line == "\r\n")
        {
            break;
        }
        inMemory->OnHeaderLine(line);
        download->OnHeaderLine(line);
        // Checked after every line, because a header that announces a length can change what the
        // progress is measured against before any data has arrived.
        CheckProgress(*inMemory, text);
    }
    const std::string_view body = text.substr(at);
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(body.data());
    inMemory->OnData(bytes, body.size());
    download->OnData(bytes, body.size());
    CheckProgress(*inMemory, text);
    // The body must arrive in full whatever length the headers announced, since that number comes
    // from the fuzz input and need not match.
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
    // The definitions are static and would otherwise carry over from one input to the next, so
    // that a failure could not be repeated from its input alone. The second reset leaves nothing
    // behind for the next user.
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
    // Also runs after a refusal, so definitions stored before Parse threw must satisfy the same
    // rules.
    for (const auto& [attribute, definition] : PropertyDefine::Properties())
    {
        Check(definition.Attribute == attribute, "a definition carries its symbol");
        // Compares addresses and not values: the lookup has to return the stored object itself.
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
        // Construction, Postfix and Result all stand inside the try, so the text may be refused at
        // whichever of these steps first finds it wrong.
        const Algorithms::AlgebraicExpression expression(text);
        (void)expression.Postfix();
        direct = expression.Result();
    }
    catch (const Algorithms::AlgebraicExpressionError&)
    {
        return 0;
    }
    // Outside the try on purpose of the rule: once the direct form has accepted a text, an
    // exception from this one is not taken as a refusal but leaves the function.
    const LuaSystem::Math::LuaAlgebraicExpression scripted(text);
    // NaN is unequal to itself, so two NaN results need their own comparison to count as the same
    // value.
    Check(std::isnan(direct) ? std::isnan(scripted.Result()) : scripted.Result() == direct,
          "the script-visible form gives the same value", text);
    return 0;
}

namespace
{

// One entry as the mutator reads and writes it.
struct MutableEntry
{
    // Carries only what WriteEntries puts back. Comments and encryption have no field, so an
    // archive that passes through the mutator loses both.
    std::string Name;
    std::vector<std::uint8_t> Content;
    zip_int32_t Method = ZIP_CM_STORE;
    std::uint8_t System = ZIP_OPSYS_UNIX;
    std::uint32_t Attributes = 0;
};

// Entries kept small, so a rewritten archive stays within the fuzzer's length.
constexpr std::size_t MaxMutableContent = 16 * 1024;
// Equal to the entry count of the "many_entries" seed, which is therefore read whole. The limit
// applies to reading only: MutateZip can add one entry and then repeat one, which gives up to 66.
constexpr std::size_t MaxMutableEntries = 64;

// An archive opened with `flags` over the bytes in memory (none: an empty one to write into), its source in
// `source`; null, with the source freed, when libzip refuses them.
zip_t* OpenInMemory(const std::uint8_t* data, std::size_t size, int flags, zip_source_t*& source)
{
    zip_error_t error;
    zip_error_init(&error);
    // The bytes are not copied, so data must outlive the archive opened over it.
    source = zip_source_buffer_create(data, size, 0, &error);
    zip_error_fini(&error);
    if (source == nullptr)
    {
        return nullptr;
    }
    // On success the archive owns the source, and closing or discarding the archive releases it. A
    // caller that needs the source afterwards must take its own reference first, as WriteEntries
    // does.
    zip_t* archive = zip_open_from_source(source, flags, nullptr);
    if (archive == nullptr)
    {
        zip_source_free(source);
        source = nullptr;
    }
    return archive;
}

// The entries of an archive in memory; nothing when the bytes do not open as one.
std::optional<std::vector<MutableEntry>> ReadEntries(const std::uint8_t* data, std::size_t size)
{
    zip_source_t* source = nullptr;
    zip_t* archive = OpenInMemory(data, size, ZIP_RDONLY, source);
    if (archive == nullptr)
    {
        return std::nullopt;
    }
    std::vector<MutableEntry> entries;
    const zip_int64_t count = zip_get_num_entries(archive, 0);
    // The limit counts kept entries and not indices, so entries skipped for lacking a name do not
    // use it up.
    for (zip_int64_t i = 0; i < count && entries.size() < MaxMutableEntries; ++i)
    {
        const auto at = static_cast<zip_uint64_t>(i);
        zip_stat_t stat;
        if (zip_stat_index(archive, at, 0, &stat) != 0 || (stat.valid & ZIP_STAT_NAME) == 0)
        {
            continue;
        }
        MutableEntry entry;
        entry.Name = stat.name;
        entry.Method =
            (stat.valid & ZIP_STAT_COMP_METHOD) != 0 ? static_cast<zip_int32_t>(stat.comp_method) : ZIP_CM_DEFLATE;
        zip_file_get_external_attributes(archive, at, 0, &entry.System, &entry.Attributes);
        // An entry that cannot be opened, such as an encrypted one without its password, stays in
        // the list with empty content, so its name and mode can still be mutated.
        if (zip_file_t* file = zip_fopen_index(archive, at, 0))
        {
            std::uint8_t buffer[4096];
            zip_int64_t read = 0;
            // Stops at the end of the data, at a read error (a negative count) or once the limit
            // is reached, and keeps what was read so far. Of the 256 KiB in the "inflates" seed,
            // four full reads of 4096 bytes give the 16 KiB that are kept.
            while (entry.Content.size() < MaxMutableContent && (read = zip_fread(file, buffer, sizeof buffer)) > 0)
            {
                entry.Content.insert(entry.Content.end(), buffer, buffer + read);
            }
            zip_fclose(file);
        }
        // The loop tests the size before each read, so after a short read the last chunk can pass
        // the limit; the excess is cut here.
        entry.Content.resize(std::min(entry.Content.size(), MaxMutableContent));
        entries.push_back(std::move(entry));
    }
    zip_discard(archive);
    return entries;
}

// The entries written as an archive in memory, with a fixed time stamp; nothing when libzip refuses them.
std::optional<std::vector<std::uint8_t>> WriteEntries(const std::vector<MutableEntry>& entries)
{
    zip_source_t* source = nullptr;
    zip_t* archive = OpenInMemory(nullptr, 0, ZIP_TRUNCATE, source);
    if (archive == nullptr)
    {
        return std::nullopt;
    }
    // zip_close gives up the archive's reference to the source. This extra one keeps the written
    // bytes reachable for the read below, and it must be released on every path from here on.
    zip_source_keep(source);
    bool written = true;
    for (const MutableEntry& entry : entries)
    {
        zip_source_t* content = zip_source_buffer(archive, entry.Content.data(), entry.Content.size(), 0);
        // Without ZIP_FL_OVERWRITE a name already in the archive makes the add fail, so a mutation
        // that produces a duplicate ends in nullopt. The name goes in as a C string and is cut at
        // its first zero byte.
        const zip_int64_t index = content == nullptr ? -1 : zip_file_add(archive, entry.Name.c_str(), content, 0);
        if (index < 0)
        {
            // The archive takes over the content source only when the add succeeds, so after a
            // failure it is still ours to free.
            zip_source_free(content);
            written = false;
            break;
        }
        const auto at = static_cast<zip_uint64_t>(index);
        if (zip_compression_method_supported(entry.Method, 1) != 0)
        {
            zip_set_file_compression(archive, at, entry.Method, 0);
        }
        zip_file_set_mtime(archive, at, 1700000000, 0);
        zip_file_set_external_attributes(archive, at, 0, entry.System, entry.Attributes);
    }
    // A failed zip_close leaves the archive open, so both kinds of failure need the discard. The
    // discard drops the archive's reference to the source and the next line drops the one taken
    // above.
    if (!written || zip_close(archive) != 0)
    {
        zip_discard(archive);
        zip_source_free(source);
        return std::nullopt;
    }
    std::vector<std::uint8_t> bytes;
    if (zip_source_open(source) == 0)
    {
        std::uint8_t buffer[4096];
        zip_int64_t read = 0;
        while ((read = zip_source_read(source, buffer, sizeof buffer)) > 0)
        {
            bytes.insert(bytes.end(), buffer, buffer + read);
        }
        zip_source_close(source);
    }
    zip_source_free(source);
    return bytes;
}

// Mutates `bytes` with the raw mutator, growing them by up to `room` bytes.
void MutateBytes(std::vector<std::uint8_t>& bytes, std::size_t room, RawMutator raw)
{
    const std::size_t size = bytes.size();
    // The room has to exist before the call because the mutator writes in place. A name of 5 bytes
    // with room 16 becomes a 21-byte buffer, passed with size 5 and limit 21, and is then cut to
    // the size returned.
    bytes.resize(size + room);
    bytes.resize(raw(bytes.data(), size, bytes.size()));
}

// Names and modes an update's archive may hold, and the ones the unpacker must refuse.
constexpr std::array<std::string_view, 8> NameParts{"Maps/", "../", "./", "/", "a", "Bản đồ", "\\", "link"};
// The leading octal digits give the type: 0100000 is a regular file, 040000 a folder and 0120000 a
// symbolic link. The last value, 0, sets no type and no permissions.
constexpr std::array<std::uint32_t, 5> Modes{0100644U, 0100755U, 040755U, 0120777U, 0};

} // namespace

std::size_t MutateZip(std::uint8_t* data, std::size_t size, std::size_t maxSize, unsigned seed, RawMutator raw)
{
    // All choices come from this generator, so the same input and seed make the same choices
    // again.
    std::minstd_rand random(seed);
    // count must not be 0, as it is the divisor; the calls below pick from fixed sizes or from a
    // list that holds at least one entry.
    const auto pick = [&random](std::size_t count) { return static_cast<std::size_t>(random() % count); };
    auto entries = pick(10) == 0 ? std::nullopt : ReadEntries(data, size);
    if (!entries)
    {
        return raw(data, size, maxSize);
    }
    // An empty archive must gain an entry here, since the pick below would otherwise divide by
    // zero. An archive with entries gains one in about one of eight calls, and the new entry may
    // then be mutated as well.
    if (entries->empty() || pick(8) == 0)
    {
        MutableEntry added;
        added.Name = std::string(NameParts[pick(NameParts.size())]) + std::to_string(pick(100));
        added.Content = {'x'};
        added.Method = ZIP_CM_DEFLATE;
        entries->push_back(std::move(added));
    }
    // Taken only after the possible push_back above, which can move the vector's storage and would
    // leave an earlier reference dangling.
    MutableEntry& entry = (*entries)[pick(entries->size())];
    // Nine equally likely values: name and content get two each, while mode, compression, repeat,
    // swap and removal get one each.
    switch (pick(9))
    {
    case 0:
    case 1:
    {
        std::vector<std::uint8_t> name(entry.Name.begin(), entry.Name.end());
        MutateBytes(name, 16, raw);
        entry.Name.assign(name.begin(), name.end());
        break;
    }
    case 2:
    case 3:
        MutateBytes(entry.Content, 256, raw);
        // Restores the limit that ReadEntries set: content already at 16 KiB could otherwise grow
        // by 256 bytes with each mutation.
        entry.Content.resize(std::min(entry.Content.size(), MaxMutableContent));
        break;
    case 4:
        entry.Attributes = Modes[pick(Modes.size())] << 16;
        // In one of four cases the Unix mode is labelled as coming from DOS, so the unpacker meets
        // mode bits whose stated system does not use them.
        entry.System = pick(4) == 0 ? ZIP_OPSYS_DOS : ZIP_OPSYS_UNIX;
        break;
    case 5:
        // The choice may be a method this libzip cannot write; WriteEntries then leaves the
        // default in place.
        entry.Method = std::array<zip_int32_t, 4>{ZIP_CM_STORE, ZIP_CM_DEFLATE, ZIP_CM_BZIP2, ZIP_CM_XZ}[pick(4)];
        break;
    case 6:
    {
        // Another entry inside this one, or under its name in another case (an archive cannot hold one name
        // twice).
        MutableEntry other = entry;
        if (pick(2) == 0)
        {
            // Turns the first entry's name into a folder of the second: "a" is joined by a name
            // such as "a/link", so one path is wanted both as a file and as a folder.
            other.Name += "/" + std::string(NameParts[pick(NameParts.size())]);
        }
        else
        {
            std::transform(other.Name.begin(), other.Name.end(), other.Name.begin(),
                           [](char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; });
            // "Maps/1.txt" becomes "MAPS/1.TXT", but a name without lowercase ASCII letters, such
            // as "123", would stay the same and be refused as a duplicate, so it becomes "123_".
            other.Name += other.Name == entry.Name ? "_" : "";
        }
        other.Attributes = Modes[pick(Modes.size())] << 16;
        // May move the vector's storage, after which entry no longer refers to a live element;
        // nothing below uses it.
        entries->push_back(std::move(other));
        break;
    }
    case 7:
        // Changes the order only, which matters when one entry is a link or file that another
        // entry's path runs through. Picking the same entry twice leaves the order as it was.
        std::swap(entry, (*entries)[pick(entries->size())]);
        break;
    default:
        // The last entry is never removed, so WriteEntries gets at least one.
        if (entries->size() > 1)
        {
            entries->erase(entries->begin() + static_cast<std::ptrdiff_t>(pick(entries->size())));
        }
        break;
    }
    const auto bytes = WriteEntries(*entries);
    // data still holds the original input at this point, so a list that cannot be written, or that
    // comes out too large, falls back to mutating those bytes.
    if (!bytes || bytes->size() > maxSize)
    {
        return raw(data, size, maxSize);
    }
    std::copy(bytes->begin(), bytes->end(), data);
    return bytes->size();
}

Stage::Testing::Fuzz::Seeds MadeSeeds(std::string_view target)
{
    // Any other target name gets an empty list and relies on its committed corpus.
    return target == "zip_unpack" ? ZipSeeds() : Seeds{};
}

} // namespace Brannock::Engine::Utilities::Fuzz
