/*
 * Unpacks zip archives into a folder and packs model files into a new archive, using libzip.
 * Unpacking goes through Unpacker, which writes the entries one by one into a staging folder
 * beside the target and moves them in only when Commit is called after the last entry. The
 * blocking and the per-frame variants run that same sequence and differ in when they pause and how
 * failures reach the caller. ResolveEntryName decides where an entry may land, and its trailing
 * slash tells folders from files. CompressDirectory works separately and reports the MD5 and size
 * of the finished archive.
 */
#include "foundation/zip/ZipFileManager.h"

#include "foundation/crypto/BKCrypto.h"
#include "foundation/runtime/BKDebug.h"

#include <fmt/format.h>
#include <openssl/rand.h>
#include <zip.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <stdexcept>
#include <system_error>
#include <vector>

namespace Brannock::Engine::Utilities
{
namespace
{

namespace fs = std::filesystem;

constexpr std::size_t UnzipChunk = 2048;
constexpr std::size_t ZipChunk = 4096;
// Bytes of one file copied in the frame the file starts in; later chunks wait a frame each.
constexpr std::uint64_t FrameCopyBudget = 0xFFFFF;

class ZipError : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

struct ArchiveCloser
{
    // zip_discard closes without writing changes, which suits both an archive opened for reading
    // and a new one given up halfway.
    void operator()(zip_t* archive) const { zip_discard(archive); }
};
struct EntryCloser
{
    void operator()(zip_file_t* file) const { zip_fclose(file); }
};

std::string_view Trim(std::string_view text)
{
    constexpr std::string_view Space = " \t\r\n\f\v";
    const auto first = text.find_first_not_of(Space);
    if (first == std::string_view::npos)
    {
        return {};
    }
    // When a non-blank character exists both searches succeed. In " a.zip" plus a line feed they
    // give 1 and 5, so five characters are kept.
    return text.substr(first, text.find_last_not_of(Space) - first + 1);
}

std::string PathText(const fs::path& path)
{
    return path.string();
}

// A folder beside the target, on the same file system, so the unpacked files can be moved in.
fs::path StagingFolder(const fs::path& target)
{
    std::array<unsigned char, 8> random{};
    if (RAND_bytes(random.data(), static_cast<int>(random.size())) != 1)
    {
        throw ZipError("No random bytes for the unpack folder name");
    }
    const std::string suffix = BKCrypto::HexConvert::Bytes2HexString(random);
    // For the target "data/maps" the folder is "data/.maps.unzip-" plus the random bytes as text,
    // so two unpackings into one target don't meet in the same staging folder.
    return target.parent_path() / fmt::format(".{}.unzip-{}", target.filename().string(), suffix);
}

// The copy of one entry's data into its file, one chunk at a time.
class EntryCopy
{
public:
    // The entry is read through the open archive, so the archive must stay open for as long as
    // chunks are copied.
    EntryCopy(zip_t* archive, zip_uint64_t index, std::string name, fs::path file)
        : m_Entry(zip_fopen_index(archive, index, 0)), m_Name(std::move(name)), m_File(std::move(file))
    {
        if (!m_Entry)
        {
            throw ZipError(fmt::format("Cannot read entry \"{}\": {}", m_Name, zip_strerror(archive)));
        }
        // Truncating means that when two entries resolve to the same path, the later one replaces
        // the earlier.
        m_Out.open(m_File, std::ios::binary | std::ios::trunc);
        if (!m_Out)
        {
            throw ZipError(fmt::format("Cannot create \"{}\"", PathText(m_File)));
        }
    }

    // Copies the next chunk; false once the entry's data has all been copied (the file is closed).
    bool Chunk()
    {
        const zip_int64_t read = zip_fread(m_Entry.get(), m_Buffer.data(), m_Buffer.size());
        if (read < 0)
        {
            throw ZipError(fmt::format("Cannot read entry \"{}\": {}", m_Name, zip_file_strerror(m_Entry.get())));
        }
        if (read == 0)
        {
            // The stream buffers its output, so a full disk may show only when close flushes it;
            // hence the check after closing.
            m_Out.close();
            if (!m_Out)
            {
                throw ZipError(fmt::format("Cannot write \"{}\"", PathText(m_File)));
            }
            return false;
        }
        m_Out.write(m_Buffer.data(), static_cast<std::streamsize>(read));
        if (!m_Out)
        {
            throw ZipError(fmt::format("Cannot write \"{}\"", PathText(m_File)));
        }
        m_Copied += static_cast<std::uint64_t>(read);
        return true;
    }

    std::uint64_t Copied() const { return m_Copied; }

private:
    std::unique_ptr<zip_file_t, EntryCloser> m_Entry;
    std::string m_Name;
    fs::path m_File;
    std::ofstream m_Out;
    std::array<char, UnzipChunk> m_Buffer{};
    std::uint64_t m_Copied = 0;
};

// Declared ahead because Commit calls it before its definition.
void MoveInto(const fs::path& staging, const fs::path& target);

// One unpacking: the archive open for reading and a folder beside the target that receives the
// entries. Commit moves them into the target; until then (and after any failure) the target is
// untouched, and the folder beside it goes when the unpacker does.
class Unpacker
{
public:
    Unpacker(const std::string& archivePath, std::string_view fileDir) : m_ArchivePath(archivePath)
    {
        fs::path target = fs::path(std::string(fileDir)).lexically_normal();
        // A trailing slash leaves no file name: "data/maps/" is cut to "data/maps". Without this
        // the staging folder would be created inside the target and not beside it.
        if (!target.has_filename())
        {
            target = target.parent_path();
        }
        if (target.empty())
        {
            throw ZipError(fmt::format("No target folder for \"{}\"", archivePath));
        }
        if (!fs::is_regular_file(archivePath))
        {
            throw ZipError(fmt::format("Cannot find zip archive \"{}\"", archivePath));
        }
        int code = 0;
        // ZIP_CHECKCONS adds stricter consistency checks on opening, so a damaged archive can be
        // refused before a folder is made.
        m_Archive.reset(zip_open(archivePath.c_str(), ZIP_RDONLY | ZIP_CHECKCONS, &code));
        if (!m_Archive)
        {
            // zip_open gives only a code when it fails, so an error object is built from it to get
            // the text, which is copied before the object is released.
            zip_error_t error;
            zip_error_init_with_code(&error, code);
            const std::string reason = zip_error_strerror(&error);
            zip_error_fini(&error);
            throw ZipError(fmt::format("Cannot open zip archive \"{}\": {}", archivePath, reason));
        }
        // Made absolute so that a change of the working directory between frames can't redirect
        // the later writes and moves.
        m_Target = fs::absolute(target);
        fs::create_directories(m_Target.parent_path());
        m_Staging = StagingFolder(m_Target);
        // Creating the staging folder comes last because the destructor doesn't run when a
        // constructor throws; a failure in the checks above leaves no staging folder behind.
        fs::create_directories(m_Staging);
    }
    ~Unpacker()
    {
        // The error code overload keeps a failed removal from throwing out of the destructor.
        // After a successful Commit the folder is already gone and nothing is removed.
        std::error_code ignored;
        fs::remove_all(m_Staging, ignored);
    }
    Unpacker(const Unpacker&) = delete;
    Unpacker& operator=(const Unpacker&) = delete;

    // Count and Begin need the open archive, so neither may be called after Commit.
    zip_uint64_t Count() const { return static_cast<zip_uint64_t>(zip_get_num_entries(m_Archive.get(), 0)); }

    // Creates the entry's folders. A folder entry gives none; a file entry gives its copy.
    std::unique_ptr<EntryCopy> Begin(zip_uint64_t index)
    {
        // Names not stored as UTF-8 have their encoding guessed and are returned converted to
        // UTF-8.
        const char* raw = zip_get_name(m_Archive.get(), index, ZIP_FL_ENC_GUESS);
        if (raw == nullptr)
        {
            throw ZipError(fmt::format("Cannot read the name of entry {} of \"{}\"", index, m_ArchivePath));
        }
        const std::string name = raw;
        const auto relative = ZipFileManager::ResolveEntryName(name);
        if (!relative)
        {
            throw ZipError(
                fmt::format("Zip entry \"{}\" of \"{}\" lies outside the target folder", name, m_ArchivePath));
        }
        // An empty result, as for "./", stands for the staging folder itself and is treated as a
        // folder.
        const bool folderEntry = relative->empty() || relative->back() == '/';
        const fs::path destination = m_Staging / fs::path(*relative);
        // Archives may list files without entries for their folders, so a file's parent folders
        // are created here too.
        fs::create_directories(folderEntry ? destination : destination.parent_path());
        if (folderEntry)
        {
            return nullptr;
        }
        return std::make_unique<EntryCopy>(m_Archive.get(), index, name, destination);
    }

    void Commit()
    {
        // Closed before the move, so the archive is no longer being read if an unpacked file lands
        // on its path.
        m_Archive.reset();
        MoveInto(m_Staging, m_Target);
    }

private:
    std::string m_ArchivePath;
    std::unique_ptr<zip_t, ArchiveCloser> m_Archive;
    fs::path m_Target;
    fs::path m_Staging;
};

// Moves the unpacked tree into the target, replacing files of the same names. Kinds are checked
// first, so a file that would land on a folder (or the reverse) fails before anything moves.
void MoveInto(const fs::path& staging, const fs::path& target)
{
    // With no target yet, the whole tree goes in with a single rename, empty folders included.
    if (!fs::exists(target))
    {
        fs::create_directories(target.parent_path());
        fs::rename(staging, target);
        return;
    }
    if (!fs::is_directory(target))
    {
        throw ZipError(fmt::format("Target \"{}\" is not a folder", PathText(target)));
    }
    // Paths are collected first and moved afterwards, because renaming files during the walk would
    // change the very folders being iterated.
    std::vector<fs::path> files;
    for (const auto& item : fs::recursive_directory_iterator(staging))
    {
        const fs::path destination = target / fs::relative(item.path(), staging);
        const bool folder = item.is_directory();
        if (fs::exists(destination) && fs::is_directory(destination) != folder)
        {
            throw ZipError(fmt::format("\"{}\" is in the way of an unpacked {}", PathText(destination),
                                       folder ? "folder" : "file"));
        }
        if (!folder)
        {
            files.push_back(item.path());
        }
    }
    for (const auto& file : files)
    {
        const fs::path destination = target / fs::relative(file, staging);
        fs::create_directories(destination.parent_path());
        // The rename replaces an existing file, and works only because the staging folder is on
        // the target's file system.
        fs::rename(file, destination);
    }
    // Folders that were empty in the archive.
    for (const auto& item : fs::recursive_directory_iterator(staging))
    {
        // The files have left by now but their folders remain, so this visits every unpacked
        // folder; those already in the target are left as they are.
        if (item.is_directory())
        {
            fs::create_directories(target / fs::relative(item.path(), staging));
        }
    }
    fs::remove_all(staging);
}

std::string Md5OfFile(const fs::path& file)
{
    auto md5 = BKCrypto::MD5Crypto::MakeFileMD5Hash(file.string());
    if (!md5)
    {
        throw ZipError(fmt::format("Cannot read \"{}\"", PathText(file)));
    }
    return *md5;
}

} // namespace

namespace
{
// Matches a drive prefix such as "C:" on every platform. On Windows, joining a path with a drive
// to the staging folder could discard the staging part.
bool StartsWithDrive(std::string_view text)
{
    return text.size() >= 2 && text[1] == ':' &&
           ((text[0] >= 'A' && text[0] <= 'Z') || (text[0] >= 'a' && text[0] <= 'z'));
}
} // namespace

// Turns an entry name into a clean relative path with forward slashes, or nothing when it would
// leave the target. "a\b/../c.txt" becomes "a/c.txt", while "a/../../b" is refused because the
// second ".." finds no segment left to remove.
std::optional<std::string> ZipFileManager::ResolveEntryName(std::string_view name)
{
    std::string text(name);
    for (char& c : text)
    {
        // Backslashes are converted before the checks, so "..\x" and "\x" are judged like "../x"
        // and "/x".
        if (c == '\\')
        {
            c = '/';
        }
    }
    const bool absolute = !text.empty() && text.front() == '/';
    if (absolute || StartsWithDrive(text) || text.find('\0') != std::string::npos)
    {
        return std::nullopt;
    }
    std::vector<std::string> segments;
    std::size_t start = 0;
    // The bound includes the size itself, so the part after a last slash is also visited; it is
    // empty there and is dropped, as in "a//b".
    while (start <= text.size())
    {
        const std::size_t end = std::min(text.find('/', start), text.size());
        const std::string segment = text.substr(start, end - start);
        if (segment == "..")
        {
            if (segments.empty())
            {
                return std::nullopt;
            }
            segments.pop_back();
        }
        else if (!segment.empty() && segment != ".")
        {
            segments.push_back(segment);
        }
        start = end + 1;
    }
    std::string resolved;
    for (const auto& segment : segments)
    {
        if (!resolved.empty())
        {
            resolved += '/';
        }
        resolved += segment;
    }
    // "./C:/x" resolves to a drive path too.
    if (StartsWithDrive(resolved))
    {
        return std::nullopt;
    }
    // The split loses the trailing slash, so it is put back: Begin would otherwise create "docs/"
    // as a file.
    if (!resolved.empty() && !text.empty() && text.back() == '/')
    {
        resolved += '/';
    }
    return resolved;
}

// Unpacks in one go. Exceptions derived from std::exception, file system errors among them, end as
// false with their text in `error`, which is left unchanged on success.
bool ZipFileManager::TryUnZipFile(std::string_view targetFile, std::string_view fileDir, std::string& error)
{
    try
    {
        Unpacker unpacker(std::string(Trim(targetFile)), fileDir);
        for (zip_uint64_t i = 0; i < unpacker.Count(); ++i)
        {
            if (auto copy = unpacker.Begin(i))
            {
                // Chunk does the work itself, so the body is empty. The copy is destroyed before
                // the next entry begins.
                while (copy->Chunk())
                {
                }
            }
        }
        unpacker.Commit();
        return true;
    }
    catch (const std::exception& e)
    {
        error = e.what();
        return false;
    }
}

// The parameters are strings held by value, since the coroutine outlives the call and views could
// dangle after the first pause.
Stage::Routine ZipFileManager::UnZipFileAsync(std::string targetFile, std::string fileDir)
{
    const std::string archivePath(Trim(targetFile));
    // A missing archive ends the routine quietly, unlike in TryUnZipFile, where it is an error.
    // Later failures leave this body as exceptions.
    if (!fs::exists(archivePath))
    {
        co_return;
    }
    // Lives in the coroutine's frame, so destroying a suspended routine also removes the staging
    // folder.
    Unpacker unpacker(archivePath, fileDir);
    for (zip_uint64_t i = 0; i < unpacker.Count(); ++i)
    {
        std::unique_ptr<EntryCopy> copy = unpacker.Begin(i);
        while (copy && copy->Chunk())
        {
            if (copy->Copied() > FrameCopyBudget)
            {
                co_await Stage::NextFrame{};
            }
        }
        // Pauses after each entry, folders included, so an archive of many small files takes at
        // least one frame per entry.
        co_await Stage::NextFrame{};
    }
    unpacker.Commit();
}

bool ZipFileManager::UnZipFile(std::string_view targetFile, std::string_view fileDir)
{
    std::string error;
    if (TryUnZipFile(targetFile, fileDir, error))
    {
        return true;
    }
    // The original exception is gone by now, so its text is wrapped in a new one for the log.
    BKDebug::LogException(ZipError(error));
    return false;
}

// Packs the ".native3d" files found at any depth of `folder`, named relative to `root`: with root
// "data", "data/maps/a.native3d" is stored as "maps/a.native3d". The folder should lie under the
// root, or names would begin with "..", which ResolveEntryName refuses on unpacking.
bool ZipFileManager::CompressDirectory(std::string_view root, std::string_view folder, std::string_view path,
                                       std::string& md5, std::int64_t& fileLeng)
{
    try
    {
        const fs::path rootPath(std::string{root});
        const fs::path archivePath(std::string{path});
        std::vector<fs::path> files;
        for (const auto& item : fs::recursive_directory_iterator(fs::path(std::string{folder})))
        {
            if (item.is_regular_file() && item.path().extension() == ".native3d")
            {
                files.push_back(item.path());
            }
        }
        // Directory iteration has no fixed order, so sorting gives the entries a repeatable one.
        std::sort(files.begin(), files.end());

        int code = 0;
        zip_t* archive = zip_open(archivePath.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &code);
        if (archive == nullptr)
        {
            throw ZipError(fmt::format("Cannot create zip archive \"{}\"", PathText(archivePath)));
        }
        std::unique_ptr<zip_t, ArchiveCloser> guard(archive);
        // One time for all entries. It becomes part of the archive, so packing unchanged files
        // later can give another MD5.
        const auto now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
        for (const auto& file : files)
        {
            const std::string name = fs::relative(file, rootPath).generic_string();
            // Start 0 and length -1 mean the whole file. The data is read only in zip_close, so
            // the files must still exist then.
            zip_source_t* source = zip_source_file(archive, file.c_str(), 0, -1);
            if (source == nullptr)
            {
                throw ZipError(fmt::format("Cannot read \"{}\": {}", PathText(file), zip_strerror(archive)));
            }
            const zip_int64_t index = zip_file_add(archive, name.c_str(), source, ZIP_FL_OVERWRITE | ZIP_FL_ENC_UTF_8);
            if (index < 0)
            {
                // The archive takes over the source only when adding succeeds; after a failure it
                // must be freed here.
                zip_source_free(source);
                throw ZipError(fmt::format("Cannot add \"{}\": {}", name, zip_strerror(archive)));
            }
            const auto at = static_cast<zip_uint64_t>(index);
            if (zip_set_file_compression(archive, at, ZIP_CM_DEFLATE, 9) != 0 ||
                zip_file_set_mtime(archive, at, now, 0) != 0)
            {
                throw ZipError(fmt::format("Cannot set up entry \"{}\": {}", name, zip_strerror(archive)));
            }
        }
        // This call compresses and writes the archive. If it fails the handle stays valid, so its
        // error text can be read and the guard discards it.
        if (zip_close(archive) != 0)
        {
            throw ZipError(
                fmt::format("Cannot write zip archive \"{}\": {}", PathText(archivePath), zip_strerror(archive)));
        }
        // A successful zip_close has already freed the handle, so the guard must let go of it or
        // it would be freed twice. Only now is the file complete enough to hash and measure.
        guard.release();
        md5 = Md5OfFile(archivePath);
        fileLeng = static_cast<std::int64_t>(fs::file_size(archivePath));
        return true;
    }
    catch (const std::exception& e)
    {
        BKDebug::LogException(e);
        return false;
    }
}

} // namespace Brannock::Engine::Utilities
