#include "IoFixture.h"

#include "foundation/io/FileUtils.h"
#include "stage/app/Application.h"
#include "testsupport/http/LoopbackHttpServer.h"

#include <filesystem>

using Brannock::Engine::Utilities::FileUtils;

using Files = IoFixture;

TEST_F(Files, DownloadedCopyWinsOverThePackagedOne)
{
    m_Streaming.Write("Config.native3d", "packaged");
    EXPECT_EQ(FileUtils::GetPersistancePath("Config.native3d"), "");
    EXPECT_EQ(FileUtils::GetFullPath("Config.native3d"), m_Streaming / "Config.native3d");
    // Nothing anywhere: still the packaged path.
    EXPECT_EQ(FileUtils::GetFullPath("Maps/7/Data.native3d"), m_Streaming / "Maps/7/Data.native3d");

    m_Persistent.Write("Config.native3d", "downloaded");
    m_Persistent.Write("Maps/7/x.txt", "");
    EXPECT_EQ(FileUtils::GetFullPath("Config.native3d"), m_Persistent / "Config.native3d");
    EXPECT_EQ(*FileUtils::ReadAllText(FileUtils::GetFullPath("Config.native3d")), "downloaded");
    // A folder counts as present too.
    EXPECT_EQ(FileUtils::GetFullPath("Maps/7"), m_Persistent / "Maps/7");
}

TEST_F(Files, RelativePathsStayInsideTheirRoot)
{
    m_Persistent.Write("inside.txt", "x");
    const std::string refused[] = {"../outside.txt",   "a/../../outside.txt",    "Maps/..",
                                   "/etc/passwd",      "\\server\\x.txt",        "a\\..\\..\\x.txt",
                                   "C:/Windows/x.ini", "http://127.0.0.1/x.txt", std::string("in\0side.txt", 11)};
    for (const std::string& path : refused)
    {
        EXPECT_FALSE(FileUtils::IsConfinedRelativePath(path)) << path;
        EXPECT_EQ(FileUtils::GetPersistancePath(path), "") << path;
        EXPECT_EQ(FileUtils::GetStreamingAssetsPath(path), "") << path;
        EXPECT_EQ(FileUtils::GetFullPath(path), "") << path;
    }
    const std::string accepted[] = {"inside.txt", "Maps/7/Data.native3d", "a/./b.txt", "..a/b..txt", "Logs"};
    for (const std::string& path : accepted)
    {
        EXPECT_TRUE(FileUtils::IsConfinedRelativePath(path)) << path;
        EXPECT_EQ(FileUtils::GetStreamingAssetsPath(path), m_Streaming / path) << path;
    }
}

TEST_F(Files, WritesReportWhatTheyDid)
{
    struct Case
    {
        std::string Path;
        bool IsFile;
    };
    for (const Case& c : {Case{"Logs", false}, Case{"a.b/Logs", false}, Case{"name.", false}, Case{"x.txt", true},
                          Case{".hidden", true}, Case{"deep/er/file.xml", true}})
    {
        EXPECT_EQ(FileUtils::IsFile(c.Path), c.IsFile) << c.Path;
        EXPECT_EQ(FileUtils::IsDirectory(c.Path), !c.IsFile) << c.Path;
        EXPECT_EQ(FileUtils::WriteAllText(m_Persistent / c.Path, "tiếng Việt"), c.IsFile) << c.Path;
        EXPECT_EQ(m_Persistent.Exists(c.Path), c.IsFile) << c.Path;
    }
    EXPECT_EQ(m_Persistent.Read("deep/er/file.xml"), "tiếng Việt");

    ASSERT_TRUE(FileUtils::AppendAllText(m_Persistent / "new/log.txt", "a"));
    ASSERT_TRUE(FileUtils::AppendAllText(m_Persistent / "new/log.txt", "b"));
    EXPECT_EQ(m_Persistent.Read("new/log.txt"), "ab");
    ASSERT_TRUE(FileUtils::WriteAllBytes(m_Persistent / "new/log.txt", {0x41}));
    EXPECT_EQ(m_Persistent.Read("new/log.txt"), "A");

    // A file cannot be written where a folder stands.
    EXPECT_FALSE(FileUtils::WriteAllText(m_Persistent / "deep/er", "x"));
    m_Persistent.Write("blocked.dir/keep.txt", "");
    EXPECT_FALSE(FileUtils::WriteAllText(m_Persistent / "blocked.dir", "x"));

    EXPECT_TRUE(FileUtils::CreateDirectory(m_Persistent / "made/here"));
    EXPECT_FALSE(FileUtils::CreateDirectory(m_Persistent / "made/file.txt"));
    EXPECT_FALSE(m_Persistent.Exists("made/file.txt"));
    FileUtils::Delete(m_Persistent / "deep");
    FileUtils::Delete(m_Persistent / "x.txt");
    FileUtils::Delete(m_Persistent / "missing.txt");
    EXPECT_FALSE(m_Persistent.Exists("deep"));
    EXPECT_FALSE(m_Persistent.Exists("x.txt"));
}

TEST_F(Files, TextReadsDropByteOrderMarks)
{
    struct Case
    {
        std::string Bytes;
        std::string Text;
    };
    const Case cases[] = {
        {"plain", "plain"},
        {"\xEF\xBB\xBFwith mark", "with mark"},
        {std::string("\xFF\xFE"
                     "A\0\xBF\x1E",
                     6),
         "A\xE1\xBA\xBF"},
        {std::string("\xFE\xFF\0A\x1E\xBF", 6), "A\xE1\xBA\xBF"},
        // A pair gives one character; a lone surrogate gives U+FFFD.
        {std::string("\xFF\xFE\x3D\xD8\x00\xDE\x00\xD8", 8), "\xF0\x9F\x98\x80\xEF\xBF\xBD"},
        {"", ""},
    };
    for (const Case& c : cases)
    {
        m_Persistent.Write("t.txt", c.Bytes);
        auto text = FileUtils::ReadAllText(m_Persistent / "t.txt");
        ASSERT_TRUE(text.has_value());
        EXPECT_EQ(*text, c.Text);
        EXPECT_EQ(FileUtils::ReadAllBytes(m_Persistent / "t.txt")->size(), c.Bytes.size());
    }
    EXPECT_FALSE(FileUtils::ReadAllText(m_Persistent / "none.txt").has_value());
    EXPECT_FALSE(FileUtils::ReadAllBytes(m_Persistent / "none.txt").has_value());
    EXPECT_FALSE(FileUtils::ReadAllBytes("").has_value());
}

TEST_F(Files, OnlyAStreamingAssetsAddressIsFetched)
{
    TestSupport::LoopbackHttpServer server;
    server.Route("GET", "/sa/Config.native3d", {200, "packaged bytes"});
    server.Route("GET", "/sa/list.txt",
                 {200, "\xEF\xBB\xBF"
                       "a\xEF\xBB\xBF"
                       "b"});
    server.Route("GET", "/elsewhere.txt", {200, "should not be read"});
    m_World->Device().Profile().StreamingAssetsPath = server.Url("/sa");

    const std::string path = FileUtils::GetFullPath("Config.native3d");
    EXPECT_EQ(path, server.Url("/sa/Config.native3d"));
    auto bytes = FileUtils::ReadAllBytes(path);
    ASSERT_TRUE(bytes.has_value());
    EXPECT_EQ(std::string(bytes->begin(), bytes->end()), "packaged bytes");
    EXPECT_EQ(FileUtils::ReadAllText(FileUtils::GetFullPath("list.txt")), "ab");
    EXPECT_FALSE(FileUtils::ReadAllBytes(FileUtils::GetFullPath("missing.native3d")).has_value()) << "404";
    EXPECT_EQ(server.RequestCount(), 3u);

    // Any other address is not a file and is never fetched.
    EXPECT_FALSE(FileUtils::ReadAllText(server.Url("/elsewhere.txt")).has_value());
    EXPECT_FALSE(FileUtils::ReadAllBytes(server.Url("/sa2/Config.native3d")).has_value());
    // Nor one that climbs out of the root after naming it.
    EXPECT_FALSE(FileUtils::ReadAllText(server.Url("/sa/../elsewhere.txt")).has_value());
    EXPECT_FALSE(FileUtils::ReadAllBytes(server.Url("/sa/x/..\\..\\elsewhere.txt")).has_value());
    EXPECT_EQ(server.RequestCount(), 3u);
}

TEST_F(Files, SymbolicLinksLeadingOutsideTheRootAreRefused)
{
    namespace fs = std::filesystem;
    Stage::Testing::TempFolder outside;
    outside.Write("keep.txt", "outside");
    m_Persistent.Write("real/inside.txt", "inside");
    fs::create_directory_symlink(outside.Path(), m_Persistent / "link");
    fs::create_symlink(outside / "keep.txt", m_Persistent / "file.txt");
    fs::create_symlink(outside / "new.txt", m_Persistent / "dangling.txt");
    fs::create_directory_symlink(m_Persistent / "real", m_Persistent / "alias");
    const std::string escapes = m_Persistent / "../" + fs::path(outside.Path()).filename().string() + "/keep.txt";

    for (const std::string& path : {m_Persistent / "link/x.txt", m_Persistent / "file.txt",
                                    m_Persistent / "dangling.txt", m_Persistent / "link/deep/y.txt"})
    {
        EXPECT_FALSE(FileUtils::LeadsInsideItsRoot(path)) << path;
        EXPECT_FALSE(FileUtils::WriteAllText(path, "written")) << path;
        EXPECT_FALSE(FileUtils::AppendAllText(path, "written")) << path;
    }
    for (const std::string& path : {m_Persistent / "link/keep.txt", m_Persistent / "file.txt", escapes})
    {
        EXPECT_FALSE(FileUtils::ReadAllBytes(path).has_value()) << path;
        EXPECT_FALSE(FileUtils::ReadAllText(path).has_value()) << path;
    }
    EXPECT_EQ(FileUtils::GetPersistancePath("link/keep.txt"), "");
    EXPECT_EQ(FileUtils::GetFullPath("file.txt"), m_Streaming / "file.txt");
    EXPECT_FALSE(FileUtils::CreateDirectory(m_Persistent / "link/made"));

    // Deleting through the link, with or without a trailing separator, removes at most the link.
    FileUtils::Delete(m_Persistent / "link/keep.txt");
    FileUtils::Delete(escapes);
    FileUtils::Delete(m_Persistent / "link/");
    EXPECT_FALSE(fs::exists(fs::symlink_status(m_Persistent / "link")));
    FileUtils::Delete(m_Persistent / "file.txt");
    EXPECT_FALSE(fs::exists(fs::symlink_status(m_Persistent / "file.txt")));

    const std::vector<std::string> outsideNow = {fs::directory_iterator(outside.Path())->path().filename().string()};
    EXPECT_EQ(outsideNow, std::vector<std::string>{"keep.txt"});
    EXPECT_EQ(outside.Read("keep.txt"), "outside");

    // A link that stays inside the root works as the folder it names.
    ASSERT_TRUE(FileUtils::WriteAllText(m_Persistent / "alias/more.txt", "more"));
    EXPECT_EQ(m_Persistent.Read("real/more.txt"), "more");
    EXPECT_EQ(*FileUtils::ReadAllText(m_Persistent / "alias/inside.txt"), "inside");
    FileUtils::Delete(m_Persistent / "alias/");
    EXPECT_TRUE(m_Persistent.Exists("real/inside.txt"));
}
