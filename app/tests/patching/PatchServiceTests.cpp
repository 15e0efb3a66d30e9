/*
 * Runs the version check, the update list loader and the resource downloader against a patch
 * service that the fixture starts locally, with real files in the packaged and persisted folders.
 * In a typical test the service is given files, its update list is compared with an empty local
 * list, and a downloader fetches the result while its callbacks append to m_Reports and m_Exports.
 * Tests step frames until the last report is final, then look at the disk, the reports and the
 * recorded boxes. Files must be added before the list is taken, and the reports cleared before a
 * second download in the same test.
 */
#include "app/downloader/LoadVersion.h"
#include "app/downloader/ResourcesDownloader.h"
#include "app/downloader/UpdateListLoader.h"
#include "app/tests/AppFixture.h"
#include "foundation/crypto/BKCrypto.h"
#include "tools/localworld/LocalPatchService.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>

namespace Brannock::Engine::Downloader
{
namespace
{
using Utilities::BKCrypto;

std::vector<std::uint8_t> Bytes(const std::string& text)
{
    return {text.begin(), text.end()};
}

class PatchServiceTests : public App::Testing::AppFixture
{
protected:
    // The order matters: the service must be running before its version document is parsed into
    // m_Info. ASSERT_TRUE leaves SetUp on failure, so nothing after it runs when the service does
    // not start.
    void SetUp() override
    {
        AppFixture::SetUp();
        ASSERT_TRUE(m_Patch.Start()) << m_Patch.StartError();
        LoadWithBoxes({});
        m_Info = GameInfo::ParseText(m_Patch.VersionDocument());
        m_Local = std::make_shared<UpdateFiles>();
    }
    void TearDown() override
    {
        m_Patch.Stop();
        AppFixture::TearDown();
    }

    // Only Version is replaced, so the packaged copy agrees with the server on all other
    // properties and a test's outcome depends on the version number it passes.
    void WritePackagedVersion(const std::string& version)
    {
        GameInfo packaged = m_Info;
        packaged.Version = version;
        StreamingFolder().Write("Version.xml", packaged.ToXMLString());
    }

    // The update list of the patch service, compared against an empty local list.
    UpdateFiles Offered()
    {
        // Compare also notes new zips in the local list it is given. That list is dropped here, so
        // a pending entry found later in m_Local was put there by the downloader.
        UpdateFiles local;
        return UpdateListLoader::Compare(local, UpdateFiles::ParseText(m_Patch.UpdateListDocument()));
    }

    // Runs a downloader over the list; its reports are collected.
    ResourcesDownloader& StartDownloader(const UpdateFiles& list)
    {
        // The component does its work in later frames, not inside AddComponent, so its fields and
        // callbacks can be filled in here and a test may still replace one before it steps the
        // next frame.
        auto& downloader = Stage::Scene::CreateObject("Downloader").AddComponent<ResourcesDownloader>();
        downloader.ToDownloadFiles = list;
        downloader.CdnUrl = m_Info.CdnUrl.value_or("");
        // Shared, not copied: what the downloader records is visible through m_Local. A test that
        // wants a fresh local list assigns a new object before it calls this method.
        downloader.LocalUpdateFiles = m_Local;
        // Stores the text of the list at the moment of the call, so m_Exports holds one snapshot
        // per export and shows what was recorded by then.
        downloader.ExportUpdateList = [this] { m_Exports.push_back(m_Local->ToXMLString()); };
        downloader.Completed = [this] { m_Reports.push_back("Completed"); };
        downloader.Faild = [this](const std::string& reason) { m_Reports.push_back("Faild:" + reason); };
        downloader.UpdateTotalDownloadFiles = [this](int done, int total)
        { m_Reports.push_back("Total:" + std::to_string(done) + "/" + std::to_string(total)); };
        downloader.UpdateDownloadInfo = [this](const std::string& text) { m_Reports.push_back(text); };
        // Kept as a Ref because the downloader is destroyed after completing; Get() then gives
        // nullptr, where a plain pointer would dangle.
        m_Downloader = Stage::Ref<ResourcesDownloader>(&downloader);
        return downloader;
    }
    // Only the last report counts. After {"Total:1/1", "Completed"} this is true, and it stays
    // true until m_Reports is cleared, so a second run without clearing would appear finished
    // before it began. A failure is recognised by its "Faild:" prefix, whatever the reason.
    bool Finished()
    {
        return !m_Reports.empty() && (m_Reports.back() == "Completed" || m_Reports.back().rfind("Faild:", 0) == 0);
    }
    // Compares whole reports, not substrings: "Total:1/2" does not count a report "Total:1/20".
    int Count(const std::string& part) const
    {
        return static_cast<int>(
            std::count_if(m_Reports.begin(), m_Reports.end(), [&](const std::string& r) { return r == part; }));
    }

    LocalWorld::LocalPatchService m_Patch;
    // StartDownloader takes the CDN address from here, so a test that starts its own service must
    // replace this with that service's version information first.
    GameInfo m_Info;
    std::shared_ptr<UpdateFiles> m_Local;
    Stage::Ref<ResourcesDownloader> m_Downloader;
    std::vector<std::string> m_Reports;
    std::vector<std::string> m_Exports;
};

TEST_F(PatchServiceTests, TheVersionCheckPrefersTheNewerLocalCopyAndReportsANewerApplication)
{
    // The persisted copy carries an older content version, so the result tells which copy was the local one.
    struct Case
    {
        const char* Packaged;
        const char* Persisted;
        bool Newer;
        LoadVersionResult Expected;
    };
    // Equal versions favour the persisted copy: with 95 against 95 its resource version "0" is
    // behind the server's, hence a resource download. With 96 against 95 the packaged copy wins,
    // and its resource version equals the server's, hence PlayGame.
    for (const Case& c : {Case{"95", nullptr, false, LoadVersionResult::PlayGame},
                          Case{"95", nullptr, true, LoadVersionResult::RequireReDownloadApp},
                          Case{"95", "95", false, LoadVersionResult::RequireDownloadResource},
                          Case{"96", "95", false, LoadVersionResult::PlayGame}})
    {
        WritePackagedVersion(c.Packaged);
        // A row without a persisted copy needs the file gone, whatever an earlier row left behind.
        // Removing a file that does not exist is not an error.
        std::filesystem::remove(PersistentFolder() / "Version.xml");
        if (c.Persisted != nullptr)
        {
            GameInfo persisted = m_Info;
            persisted.Version = c.Persisted;
            persisted.ResourceVersion = "0";
            PersistentFolder().Write("Version.xml", persisted.ToXMLString());
        }
        m_Patch.SetNewerApplication(c.Newer);
        std::optional<LoadVersionResult> result;
        auto& check = Stage::Scene::CreateObject("LoadVersion").AddComponent<LoadVersion>();
        check.Done = [&](const GameInfo&, LoadVersionResult r) { result = r; };
        // A failure does not set result, so the wait below cannot succeed after one; the reason is
        // already in the test output by then.
        check.Faild = [&](const std::string& reason) { ADD_FAILURE() << reason; };
        ASSERT_TRUE(Settle([&] { return result.has_value(); })) << c.Packaged;
        EXPECT_EQ(*result, c.Expected) << c.Packaged;
    }
    EXPECT_TRUE(Stage::Scene::FindObject("LoadVersion") == nullptr) << "the check destroys its object after Done";
}

// Three causes in turn, each adding one entry to failures: no local copy, an error status from the
// server, and a version that is not a number. The entries accumulate, so each wait names the size
// it expects.
TEST_F(PatchServiceTests, TheVersionCheckFailsWithoutACopyOrAnAnswer)
{
    std::vector<std::string> failures;
    auto start = [&]
    {
        auto& check = Stage::Scene::CreateObject("LoadVersion").AddComponent<LoadVersion>();
        check.Done = [&](const GameInfo&, LoadVersionResult) { failures.push_back("done"); };
        check.Faild = [&](const std::string& reason) { failures.push_back(reason); };
    };
    start();
    // A single frame is enough here, because without any local copy the check fails without
    // waiting for an answer.
    Stepper().Frame();
    ASSERT_EQ(failures.size(), 1u) << "no packaged and no persisted copy";

    // From here on a local copy exists, so the remaining failures come from the server's answer.
    WritePackagedVersion("95");
    // Spoils one request only, so the third check gets a normal answer again and fails on its
    // content.
    m_Patch.FailNext("Version.xml", 1);
    start();
    ASSERT_TRUE(Settle([&] { return failures.size() == 2; }));
    EXPECT_NE(failures[1].find("500"), std::string::npos);

    // Not an integer, so there is nothing to compare; the check must report a failure instead of
    // choosing a result.
    m_Patch.SetApplicationVersion("chín lăm");
    start();
    ASSERT_TRUE(Settle([&] { return failures.size() == 3; }));
    EXPECT_EQ(failures[2].find("done"), std::string::npos);
}

// Neither folder holds an update list, yet the loader calls Done, not Faild, and offers everything
// the server lists.
TEST_F(PatchServiceTests, AMissingLocalListCountsAsEmpty)
{
    m_Patch.AddFile(1, "Interface.native3d", Bytes("interface"));
    m_Patch.AddZip(2, "Later.zip", LocalWorld::LocalPatchService::MakeZip({{"later.txt", "x"}}), false);
    std::vector<std::string> calls;
    std::optional<UpdateFiles> toDownload;
    std::optional<UpdateFiles> local;
    auto& loader = Stage::Scene::CreateObject("UpdateList").AddComponent<UpdateListLoader>();
    loader.Info = m_Info;
    loader.Done = [&](const UpdateFiles& l, const UpdateFiles& d)
    {
        calls.push_back("done");
        // Done hands over two lists: the local one first, as changed by the comparison, then the
        // one to download.
        local = l;
        toDownload = d;
    };
    loader.Faild = [&](const std::string& reason) { calls.push_back("faild:" + reason); };
    ASSERT_TRUE(Settle([&] { return !calls.empty(); }));
    EXPECT_EQ(calls, std::vector<std::string>{"done"});
    EXPECT_EQ(toDownload->Count(), 1) << "the zip for later is listed but not counted";
    // The local list started empty, so its single zip entry was added by the comparison.
    ASSERT_EQ(local->ZipFiles->size(), 1u);
    EXPECT_EQ((*local->ZipFiles)[0].MD5, "PENDING");
}

TEST_F(PatchServiceTests, ARefusedDownloadIsMarkedInTheListTheNextComparisonReads)
{
    const std::string list =
        "<UpdateList>"
        "<File ID=\"1\" FileSize=\"5\" Name=\"Config.native3d\" IsEncryption=\"false\" MD5=\"AB\"/>"
        "<File ID=\"2\" FileSize=\"5\" Name=\"Roles/Actions/ActionConfig.native3d\" "
        "IsEncryption=\"false\" MD5=\"CD\"/>"
        "</UpdateList>";
    // Flattens a list to "name=tag " per file, in list order and with a trailing space, so that
    // one string comparison covers names, order and tags.
    const auto md5s = [](const std::string& text)
    {
        std::string all;
        const UpdateFiles parsed = UpdateFiles::ParseText(text);
        for (const UpdateFile& file : *parsed.Files)
        {
            all += file.FileName + "=" + file.MD5 + " ";
        }
        return all;
    };
    GameInfo saved = m_Info;
    // A path different from the one in m_Info, so the first half passes only if the list's
    // location is taken from the persisted version information.
    saved.FileUpdateURL = "Lists/Saved.xml";

    // Before the version check: the list the saved version information names, in the data folder.
    WritePackagedVersion("95");
    PersistentFolder().Write("Version.xml", saved.ToXMLString());
    PersistentFolder().Write("Lists/Saved.xml", list);
    // The name is given with backslashes while the list has forward slashes; the two must match as
    // the same file.
    EXPECT_TRUE(UpdateListLoader::MarkSavedListForDownloadAgain("Roles\\Actions\\ActionConfig.native3d"));
    EXPECT_EQ(md5s(PersistentFolder().Read("Lists/Saved.xml")),
              "Config.native3d=AB Roles/Actions/ActionConfig.native3d=PENDING ");
    EXPECT_FALSE(UpdateListLoader::MarkSavedListForDownloadAgain("Interface.native3d")) << "not listed";

    // No saved version information nor list: the packaged list, marked into the data folder.
    std::filesystem::remove(PersistentFolder() / "Version.xml");
    // With both gone, the location comes from the packaged version information and the list from
    // the packaged folder.
    std::filesystem::remove_all(PersistentFolder() / "Lists");
    StreamingFolder().Write(m_Info.FileUpdateURL, list);
    EXPECT_TRUE(UpdateListLoader::MarkSavedListForDownloadAgain("Config.native3d"));
    // The whole list is copied to the data folder, not just the marked entry, so the next
    // comparison still knows the tag of the other file.
    EXPECT_EQ(md5s(PersistentFolder().Read(m_Info.FileUpdateURL)),
              "Config.native3d=PENDING Roles/Actions/ActionConfig.native3d=CD ");
    EXPECT_EQ(md5s(StreamingFolder().Read(m_Info.FileUpdateURL)),
              "Config.native3d=AB Roles/Actions/ActionConfig.native3d=CD ")
        << "the packaged list stays as shipped";

    // A list that does not read is left alone: the comparison counts it as empty and fetches everything.
    PersistentFolder().Write(m_Info.FileUpdateURL, "<UpdateList><File ID=\"x\"/></UpdateList>");
    // The packaged list still names Config.native3d, so false also shows that an unreadable list
    // in the data folder is not replaced by the packaged one.
    EXPECT_FALSE(UpdateListLoader::MarkSavedListForDownloadAgain("Config.native3d"));
}

TEST_F(PatchServiceTests, FilesAreWrittenAndRecordedOneAfterAnother)
{
    m_Patch.AddFile(1, "Interface.native3d", Bytes("interface bytes"));
    m_Patch.AddFile(2, "Interface/Icons/Items.native3d", Bytes("icons"));
    // An older copy is already in place, so the download has to replace a file as well as create
    // one in new folders.
    PersistentFolder().Write("Interface.native3d", "old interface");
    StartDownloader(Offered());
    ASSERT_TRUE(Settle([&] { return Finished(); }));
    EXPECT_EQ(m_Reports.back(), "Completed");
    EXPECT_EQ(PersistentFile("Interface.native3d"), "interface bytes");
    EXPECT_EQ(PersistentFile("Interface/Icons/Items.native3d"), "icons");
    EXPECT_EQ(Count("Total:1/2") + Count("Total:2/2"), 2);
    ASSERT_EQ(m_Exports.size(), 2u) << "the local list is written after each item";
    // Items are handled in list order: the first export is written when only Interface.native3d is
    // done, so a run cut short there would keep that progress.
    EXPECT_EQ(m_Exports[0].find("Items.native3d"), std::string::npos);
    EXPECT_NE(m_Exports[1].find("Items.native3d"), std::string::npos);
    EXPECT_FALSE(std::filesystem::exists(PersistentFolder() / "Temp/Interface.native3d"));

    // At 60 frames a second, 70 frames make about 1.17 seconds, just past the delay.
    StepFrames(70);
    EXPECT_EQ(m_Downloader.Get(), nullptr) << "the downloader goes a second after Completed";
}

TEST_F(PatchServiceTests, ServerErrorsAreRetriedWithTheirBoxesAndGiveUpAfterTheSixthAttempt)
{
    m_Patch.AddFile(1, "Config.native3d", Bytes("config"));
    // Five failures are the most that still succeed: one first attempt plus five retries makes
    // six. With FailNext set to 6 below, the last attempt fails too.
    m_Patch.FailNext("Zip/Config.native3d", 5);
    StartDownloader(Offered());
    ASSERT_TRUE(Settle([&] { return Finished(); }));
    EXPECT_EQ(m_Reports.back(), "Completed") << "five failures and a sixth attempt that works";
    const std::string calls = Calls();
    for (int attempt = 1; attempt <= 5; ++attempt)
    {
        // The number in the box is that of the retry about to start, so five failures show 1/5 to
        // 5/5.
        const std::string box =
            "Wait(Có lỗi khi tải xuống File Config.native3d, đang thử lại " + std::to_string(attempt) + "/5 lần.)";
        EXPECT_NE(calls.find(box), std::string::npos) << box;
    }
    EXPECT_EQ(PersistentFile("Config.native3d"), "config");

    m_Reports.clear();
    m_Patch.FailNext("Zip/Config.native3d", 6);
    // The file is already on disk and in m_Local, but Offered compares with an empty list and so
    // offers it again.
    StartDownloader(Offered());
    ASSERT_TRUE(Settle([&] { return Finished(); }));
    EXPECT_EQ(m_Reports.back(), "Faild:Có lỗi khi tải xuống File Config.native3d, đã thử 6 lần nhưng không có tác "
                                "dụng. Hãy liên hệ với Admin hoặc hỗ trợ để được trợ giúp!");
}

TEST_F(PatchServiceTests, AMissingFileFailsAtOnceAndAnAlteredOneIsNeverAccepted)
{
    m_Patch.AddFile(1, "Sounds.native3d", Bytes("sounds"));
    PersistentFolder().Write("Sounds.native3d", "kept");
    // All six attempts get altered bytes, so the download ends in the same message as repeated
    // server errors. CorruptNext takes the bare file name, while FailNext and SetMissing take the
    // path with "Zip/".
    m_Patch.CorruptNext("Sounds.native3d", 6);
    StartDownloader(Offered());
    ASSERT_TRUE(Settle([&] { return Finished(); }));
    EXPECT_EQ(m_Reports.back().rfind("Faild:Có lỗi khi tải xuống File Sounds.native3d, đã thử 6 lần", 0), 0u);
    EXPECT_EQ(PersistentFile("Sounds.native3d"), "kept") << "bytes that do not match the list replace nothing";
    EXPECT_TRUE(m_Exports.empty());

    m_Reports.clear();
    // Empties the script's record of calls; otherwise the retry boxes of the first half would be
    // found by the last check.
    Run("calls = {}");
    m_Patch.SetMissing("Zip/Sounds.native3d", true);
    StartDownloader(Offered());
    ASSERT_TRUE(Settle([&] { return Finished(); }));
    EXPECT_EQ(m_Reports.back(), "Faild:Có lỗi khi tải xuống File Sounds.native3d, hãy liên hệ với Admin hoặc hỗ trợ "
                                "để được xử lý");
    EXPECT_EQ(Calls().find("Wait("), std::string::npos) << "no retry box for a 404";
}

// A tag counts as a digest when it is 32 hexadecimal digits in either case. Any other tag cannot
// be checked against the bytes, so the download is accepted as it comes, even altered.
TEST_F(PatchServiceTests, OnlyATagOfTheFormOfADigestIsCheckedAgainstTheDownload)
{
    struct Case
    {
        const char* Name;
        bool VersionTags;
        // Replaces the listed tag when set; "lower" lower-cases the served digest.
        const char* Tag;
        // Retry boxes, and the bytes kept: the first download is altered.
        int Retries;
        const char* Kept;
    };
    // Each string misses the form by one detail: the first has 32 characters but ends in G, the
    // second is one digit short. Both must outlive the table, which keeps only their c_str()
    // pointers.
    const std::string notHex = std::string(31, 'A') + "G";
    const std::string shortHex = std::string(31, 'A');
    for (const Case& c :
         {Case{"a digest", false, nullptr, 1, "sounds"}, Case{"a digest in lower case", false, "lower", 1, "sounds"},
          Case{"a version tag", true, nullptr, 0, "soundsaltered"},
          Case{"32 characters that are not all hexadecimal", false, notHex.c_str(), 0, "soundsaltered"},
          Case{"31 hexadecimal digits", false, shortHex.c_str(), 0, "soundsaltered"}})
    {
        // A service of its own for each row, so tag style, listed files and pending corruption do
        // not carry over to the next.
        LocalWorld::LocalPatchService patch;
        ASSERT_TRUE(patch.Start());
        patch.AddFile(1, "Sounds.native3d", Bytes("sounds"));
        patch.SetVersionTags(c.VersionTags);
        // One altered answer tells the rows apart: a checked tag rejects it and the second attempt
        // delivers "sounds" after one box, while an unchecked tag keeps "soundsaltered" with no
        // box.
        patch.CorruptNext("Sounds.native3d", 1);
        m_Info = GameInfo::ParseText(patch.VersionDocument());
        UpdateFiles none;
        UpdateFiles list = UpdateListLoader::Compare(none, UpdateFiles::ParseText(patch.UpdateListDocument()));
        // A reference into the list, so the changes below reach the list handed to the downloader.
        std::string& tag = (*list.Files)[0].MD5;
        if (c.VersionTags)
        {
            EXPECT_EQ(tag, LocalWorld::LocalPatchService::VersionTagOf(Bytes("sounds"))) << c.Name;
        }
        if (c.Tag != nullptr && std::string(c.Tag) == "lower")
        {
            // The lambda takes unsigned char because std::tolower is undefined for negative values
            // other than EOF.
            std::transform(tag.begin(), tag.end(), tag.begin(), [](unsigned char ch) { return std::tolower(ch); });
        }
        else if (c.Tag != nullptr)
        {
            tag = c.Tag;
        }
        // Copied after the changes above, so the last check of the row compares with the tag the
        // downloader really received.
        const std::string listed = tag;
        m_Reports.clear();
        m_Local = std::make_shared<UpdateFiles>();
        Run("calls = {}");
        StartDownloader(list);
        ASSERT_TRUE(Settle([&] { return Finished(); })) << c.Name;
        EXPECT_EQ(m_Reports.back(), "Completed") << c.Name;
        EXPECT_EQ(PersistentFile("Sounds.native3d"), c.Kept) << c.Name;
        std::size_t boxes = 0;
        // Searching on from one past each hit counts every box once.
        for (std::size_t at = Calls().find("Wait("); at != std::string::npos; at = Calls().find("Wait(", at + 1))
        {
            ++boxes;
        }
        EXPECT_EQ(boxes, static_cast<std::size_t>(c.Retries)) << c.Name;
        ASSERT_EQ(m_Local->Files->size(), 1u);
        EXPECT_EQ((*m_Local->Files)[0].MD5, listed) << c.Name << ": the tag is recorded as listed";
        patch.Stop();
    }
}

TEST_F(PatchServiceTests, ZipsAreUnpackedDeletedAndABrokenOneIsFetchedAgainCountedOnce)
{
    m_Patch.AddZip(4, "Maps.zip", LocalWorld::LocalPatchService::MakeZip({{"Maps/One/Data.native3d", "map"}}));
    m_Patch.AddZip(5, "Later.zip", LocalWorld::LocalPatchService::MakeZip({{"later.native3d", "x"}}), false);
    StartDownloader(Offered());
    ASSERT_TRUE(Settle([&] { return Finished(); }));
    EXPECT_EQ(m_Reports.back(), "Completed");
    EXPECT_EQ(PersistentFile("Maps/One/Data.native3d"), "map");
    EXPECT_FALSE(std::filesystem::exists(PersistentFolder() / "Temp/Maps.zip"));
    EXPECT_FALSE(std::filesystem::exists(PersistentFolder() / "later.native3d"));
    ASSERT_EQ(m_Local->ZipFiles->size(), 2u);
    EXPECT_EQ((*m_Local->ZipFiles)[1].MD5, "PENDING") << "the zip for later is recorded as pending";
    // Building the archive a second time gives the expected digest only as long as MakeZip
    // produces identical bytes for identical entries.
    EXPECT_EQ((*m_Local->ZipFiles)[0].MD5, BKCrypto::MD5Crypto::MakeBytesMD5Hash(LocalWorld::LocalPatchService::MakeZip(
                                               {{"Maps/One/Data.native3d", "map"}})));

    // A broken archive (its bytes as listed) fails to unpack on every attempt.
    m_Reports.clear();
    m_Local = std::make_shared<UpdateFiles>();
    LocalWorld::LocalPatchService broken;
    ASSERT_TRUE(broken.Start());
    // The listed tag belongs to exactly these bytes, so the download check passes and the failure
    // comes from unpacking.
    broken.AddZip(6, "Broken.zip", Bytes("PK not really a zip"));
    m_Info = GameInfo::ParseText(broken.VersionDocument());
    UpdateFiles none;
    auto& downloader =
        StartDownloader(UpdateListLoader::Compare(none, UpdateFiles::ParseText(broken.UpdateListDocument())));
    std::vector<int> totals;
    // Replaces the callback set by StartDownloader before the first frame, so the totals of this
    // run go to the vector and not to m_Reports.
    downloader.UpdateTotalDownloadFiles = [&](int done, int) { totals.push_back(done); };
    ASSERT_TRUE(Settle([&] { return Finished(); }));
    EXPECT_EQ(m_Reports.back(), "Faild:Có lỗi giải nén File Broken.zip, đã thử tải lại 6 lần nhưng không có tác dụng. "
                                "Hãy liên hệ với Admin hoặc hỗ trợ để được trợ giúp!");
    // Parentheses, not braces: six elements of value 1, one for each fetch.
    EXPECT_EQ(totals, std::vector<int>(6, 1)) << "each fetch of the same zip counts it once";
    // The archive has 19 bytes; adding it on each of the six fetches would give 114.
    EXPECT_EQ(m_Downloader->TotalDownloadedBytes, 19);
    EXPECT_NE(Calls().find("Wait(Giải nén Broken.zip bị lỗi. Đang thử tải lại 5/5 lượt.)"), std::string::npos);
    broken.Stop();
}

// The entry would land beside the persisted folder, in its parent. The archive is refused with the
// same unpacking message as a broken one, and the file must not appear there.
TEST_F(PatchServiceTests, AZipEntryThatClimbsOutUnpacksNothing)
{
    m_Patch.AddZip(4, "Evil.zip", LocalWorld::LocalPatchService::MakeZip({{"../outside.native3d", "x"}}));
    StartDownloader(Offered());
    ASSERT_TRUE(Settle([&] { return Finished(); }));
    EXPECT_EQ(m_Reports.back().rfind("Faild:Có lỗi giải nén File Evil.zip", 0), 0u);
    EXPECT_FALSE(
        std::filesystem::exists(std::filesystem::path(PersistentFolder().Path()).parent_path() / "outside.native3d"));
}

TEST_F(PatchServiceTests, AnEmptyListCompletesAtOnce)
{
    std::vector<std::string> hints;
    auto& downloader = StartDownloader(UpdateFiles{});
    downloader.UpdateHint = [&](const std::string& hint) { hints.push_back(hint); };
    // One frame is enough, and the exact match of m_Reports shows that no total is reported for an
    // empty list.
    Stepper().Frame();
    EXPECT_EQ(m_Reports, std::vector<std::string>{"Completed"});
    EXPECT_EQ(hints.back(), "Tải tài nguyên hoàn tất!");
}
} // namespace
} // namespace Brannock::Engine::Downloader
