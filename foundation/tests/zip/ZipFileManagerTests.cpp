/*
 * Exercises the blocking unzip, the entry name rules and CompressDirectory. The ZipTest cases work
 * on real files in a temporary folder and compare whole folder trees, so a stray file fails a test
 * just as a wrong one does. An unzip must either merge the whole archive into the target or leave
 * the target alone. The last test feeds the output of CompressDirectory back to UnZipFile to check
 * that names and contents survive.
 */
#include "foundation/zip/ZipFileManager.h"

#include <gtest/gtest.h>
#include <zip.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>

namespace
{

namespace fs = std::filesystem;
using Brannock::Engine::Utilities::ZipFileManager;

struct Entry
{
    std::string Name;
    std::string Data; // ignored for names ending in a separator
};

class ZipTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        std::random_device device;
        // The random suffix keeps test processes that run side by side out of each other's folder.
        m_Root = fs::temp_directory_path() / ("zip-test-" + std::to_string(device()));
        fs::create_directories(m_Root);
    }
    void TearDown() override { fs::remove_all(m_Root); }

    // Builds an archive with libzip, entry names exactly as given.
    fs::path MakeZip(const std::string& name, const std::vector<Entry>& entries)
    {
        const fs::path path = m_Root / name;
        int code = 0;
        zip_t* archive = zip_open(path.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &code);
        EXPECT_NE(archive, nullptr);
        for (const auto& entry : entries)
        {
            // back() needs a name of at least one character. A trailing separator of either kind
            // marks a folder entry.
            const char last = entry.Name.back();
            if (last == '/' || last == '\\')
            {
                EXPECT_GE(zip_dir_add(archive, entry.Name.c_str(), ZIP_FL_ENC_UTF_8), 0) << entry.Name;
                continue;
            }
            // libzip does not copy the buffer and reads it in zip_close, so entries has to outlive
            // that call.
            zip_source_t* source = zip_source_buffer(archive, entry.Data.data(), entry.Data.size(), 0);
            EXPECT_GE(zip_file_add(archive, entry.Name.c_str(), source, ZIP_FL_ENC_UTF_8), 0) << entry.Name;
        }
        EXPECT_EQ(zip_close(archive), 0);
        return path;
    }

    static std::string Read(const fs::path& path)
    {
        // A file that cannot be opened reads as empty text, so an absent file and an empty one
        // look the same here.
        std::ifstream in(path, std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }
    static void Write(const fs::path& path, const std::string& data)
    {
        fs::create_directories(path.parent_path());
        // The temporary stream closes at the end of the statement, so the data can be read back as
        // soon as Write returns. An existing file is replaced.
        std::ofstream(path, std::ios::binary) << data;
    }
    // Every path under a folder with its content ("/" for folders), to compare whole trees.
    static std::map<std::string, std::string> Tree(const fs::path& folder)
    {
        std::map<std::string, std::string> tree;
        for (const auto& item : fs::recursive_directory_iterator(folder))
        {
            // Paths are relative with forward slashes and the map sorts them, so the order in
            // which the folder is walked does not matter.
            tree[fs::relative(item.path(), folder).generic_string()] = item.is_directory() ? "/" : Read(item.path());
        }
        return tree;
    }

    fs::path m_Root;
};

TEST_F(ZipTest, UnpacksNestedFoldersAndBackslashNamesOverExistingFiles)
{
    const std::string payload(5000, 'x'); // more than one copy chunk
    const auto archive = MakeZip("patch.zip", {
                                                  {"Interface/", ""},
                                                  {"Interface/Main.lua", "print('xin chào')"},
                                                  {"Maps\\1\\Data.native3d", payload},
                                                  {"Maps\\2\\", ""},
                                                  {"Config.native3d", "new"},
                                                  {"Tiếng/Việt.txt", "ư"},
                                              });
    const fs::path target = m_Root / "data";
    Write(target / "Config.native3d", "old");
    Write(target / "keep.txt", "kept");

    // The archive path is padded with spaces and a line break, which must be ignored.
    // Config.native3d is overwritten, and keep.txt, absent from the archive, stays.
    EXPECT_TRUE(ZipFileManager::UnZipFile("  " + archive.string() + "\n", target.string()));
    const std::map<std::string, std::string> expected{
        {"Config.native3d", "new"},
        {"Interface", "/"},
        {"Interface/Main.lua", "print('xin chào')"},
        {"Maps", "/"},
        {"Maps/1", "/"},
        {"Maps/1/Data.native3d", payload},
        {"Maps/2", "/"},
        {"Tiếng", "/"},
        {"Tiếng/Việt.txt", "ư"},
        {"keep.txt", "kept"},
    };
    EXPECT_EQ(Tree(target), expected);
    // Nothing is left beside the target.
    EXPECT_EQ(Tree(m_Root).size(), expected.size() + 2); // the archive and the target folder itself

    // Into a folder that does not exist yet.
    EXPECT_TRUE(ZipFileManager::UnZipFile(archive.string(), (m_Root / "fresh" / "sub").string()));
    EXPECT_EQ(Read(m_Root / "fresh/sub/Maps/1/Data.native3d"), payload);
}

TEST_F(ZipTest, FailedUnzipLeavesTheTargetAsItWas)
{
    const fs::path target = m_Root / "data";
    Write(target / "Config.native3d", "old");
    Write(m_Root / "broken.zip", "PK\x03\x04 this is not an archive");
    // These names climb out, start at a root or name a drive. "a/../../evil.txt" enters one folder
    // and leaves two, so it ends one level above the target.
    const std::vector<std::string> climbing{"../evil.txt",  "..\\evil.txt",     "/tmp/evil.txt",      "\\evil.txt",
                                            "C:\\evil.txt", "a/../../evil.txt", "a\\..\\..\\evil.txt"};
    std::vector<fs::path> archives{m_Root / "missing.zip", m_Root / "broken.zip"};
    for (const auto& name : climbing)
    {
        // Good entries first: they must not reach the target either.
        archives.push_back(MakeZip("bad" + std::to_string(archives.size()) + ".zip",
                                   {{"Config.native3d", "new"}, {"Maps/1/Data.native3d", "map"}, {name, "evil"}}));
    }
    // Taken once the archives exist, so the final comparison would show working files or an
    // evil.txt written beside the target.
    const auto before = Tree(m_Root);
    for (const auto& archive : archives)
    {
        EXPECT_FALSE(ZipFileManager::UnZipFile(archive.string(), target.string())) << archive;
        EXPECT_EQ(Tree(target), (std::map<std::string, std::string>{{"Config.native3d", "old"}})) << archive;
    }
    EXPECT_EQ(Tree(m_Root), before);
    EXPECT_FALSE(fs::exists(m_Root.parent_path() / "evil.txt"));
}

TEST(ZipEntryNames, ResolveInsideTheTargetOrAreRefused)
{
    // An empty result differs from nullopt: "a/.." resolves to the target itself and is accepted,
    // while nullopt refuses the name. In "a/../../b" the depth goes 1, 0, -1, and dropping below
    // zero refuses it. A trailing backslash comes back as a trailing slash, so a folder name stays
    // recognisable.
    const std::vector<std::pair<std::string, std::optional<std::string>>> cases{
        {"a/b.txt", "a/b.txt"}, {"a\\b\\c.txt", "a/b/c.txt"}, {"./a/./b/../c", "a/c"}, {"dir\\", "dir/"},
        {"a/..", ""},           {"..", std::nullopt},         {"../a", std::nullopt},  {"a/../../b", std::nullopt},
        {"/a", std::nullopt},   {"\\a", std::nullopt},        {"c:/a", std::nullopt},  {"..\\..\\a", std::nullopt},
    };
    for (const auto& [name, expected] : cases)
    {
        EXPECT_EQ(ZipFileManager::ResolveEntryName(name), expected) << name;
    }
}

TEST_F(ZipTest, CompressDirectoryPacksTheBundlesThatUnpackAgain)
{
    Write(m_Root / "src/Config.native3d", "config");
    Write(m_Root / "src/Maps/1/Data.native3d", "map");
    Write(m_Root / "src/notes.txt", "skipped");
    std::string md5;
    std::int64_t length = 0;
    // notes.txt is left out, and the .native3d files are packed under names relative to the source
    // folder. The call fills in md5 and length.
    ASSERT_TRUE(ZipFileManager::CompressDirectory((m_Root / "src").string(), (m_Root / "src").string(),
                                                  (m_Root / "out.zip").string(), md5, length));
    // The length is that of the finished archive, not of the files in it.
    EXPECT_EQ(length, static_cast<std::int64_t>(fs::file_size(m_Root / "out.zip")));
    // An MD5 in hex has 32 digits; the digits themselves are not compared.
    EXPECT_EQ(md5.size(), 32u);
    ASSERT_TRUE(ZipFileManager::UnZipFile((m_Root / "out.zip").string(), (m_Root / "back").string()));
    EXPECT_EQ(Tree(m_Root / "back"),
              (std::map<std::string, std::string>{
                  {"Config.native3d", "config"}, {"Maps", "/"}, {"Maps/1", "/"}, {"Maps/1/Data.native3d", "map"}}));
}

} // namespace
