/*
 * Checks the update list and version documents as plain text and values, with no server, scene or
 * files. Text is parsed, written back and parsed again to show that nothing is lost, and the two
 * comparisons, of versions and of lists, are called directly on parsed or hand-built objects. The
 * comparison of lists changes its local argument, so the tests look at that list as well as at the
 * result.
 */
#include "app/downloader/GameInfo.h"
#include "app/downloader/LoadVersion.h"
#include "app/downloader/UpdateFiles.h"
#include "app/downloader/UpdateListLoader.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace Brannock::Engine::Downloader
{
namespace
{
// Starts with a UTF-8 byte order mark, which the parser must skip. The IDs are out of order so
// that sorting shows, the booleans vary in case, and the zip is not marked for the first download.
const char* const List = "\xEF\xBB\xBF<UpdateList>"
                         "<File ID=\"2\" FileSize=\"10\" Name=\"Interface.native3d\" IsEncryption=\"TRUE\" MD5=\"ab\"/>"
                         "<File ID=\"1\" FileSize=\"5\" Name=\"Config.native3d\" IsEncryption=\"false\" MD5=\"cd\"/>"
                         "<Zip ID=\"7\" FileSize=\"100\" Name=\"Maps.zip\" Flag=\"3\" IsMap=\"True\" "
                         "IsFistDownload=\"false\" MD5=\"ef\"/>"
                         "</UpdateList>";

TEST(UpdateDocumentsTests, AnUpdateListReadsWritesAndCountsWhatIsFetched)
{
    UpdateFiles list = UpdateFiles::ParseText(List);
    ASSERT_EQ(list.Files->size(), 2u);
    EXPECT_TRUE((*list.Files)[0].IsEncryption) << "booleans read without regard to case";
    EXPECT_EQ((*list.ZipFiles)[0].Flag, 3);
    EXPECT_EQ(list.Count(), 2) << "a zip not marked for the first download is not counted";
    // 10 + 5 from the two files; the 100 bytes of Maps.zip are left out, as the zip is in Count().
    EXPECT_EQ(list.TotalBytes(), 15);
    // The last flag before the tag marks this zip for the first download, so its 40 bytes are
    // added: 15 + 40 = 55.
    list.ZipFiles->push_back(UpdateZipFile{8, 40, "Sky.zip", 0, false, true, "00"});
    EXPECT_EQ(list.TotalBytes(), 55) << "the total follows the list";

    const UpdateFiles again = UpdateFiles::ParseText(list.ToXMLString());
    EXPECT_EQ(again.ToXMLString(), list.ToXMLString());
    EXPECT_NE(list.ToXMLString().find("IsFistDownload=\"true\""), std::string::npos);

    // Shares ID 1 with Config.native3d and comes later. Tidy sorts by ID and keeps one entry for
    // each, so 2, 1, 1 becomes 1, 2 and Old.native3d is dropped.
    list.Files->push_back(UpdateFile{1, 9, "Old.native3d", false, "zz"});
    list.Tidy();
    ASSERT_EQ(list.Files->size(), 2u);
    EXPECT_EQ((*list.Files)[0].ID, 1);
    EXPECT_EQ((*list.Files)[0].FileName, "Config.native3d") << "the first entry of an ID survives";
}

TEST(UpdateDocumentsTests, ABadEntryFailsTheWholeList)
{
    // In turn: an ID that is not a number, a boolean other than true or false, a zip without
    // IsFistDownload, and text that is not XML. Each throws, so a caller never gets a partly read
    // list.
    for (const char* bad : {"<UpdateList><File ID=\"x\" FileSize=\"1\" Name=\"a\" IsEncryption=\"false\" MD5=\"m\"/>"
                            "</UpdateList>",
                            "<UpdateList><File ID=\"1\" FileSize=\"1\" Name=\"a\" IsEncryption=\"no\" MD5=\"m\"/>"
                            "</UpdateList>",
                            "<UpdateList><Zip ID=\"1\" FileSize=\"1\" Name=\"a\" Flag=\"0\" IsMap=\"false\" MD5=\"m\"/>"
                            "</UpdateList>",
                            "not xml"})
    {
        EXPECT_THROW((void)UpdateFiles::ParseText(bad), std::runtime_error) << bad;
    }
}

TEST(UpdateDocumentsTests, VersionInformationReadsUntilTheFirstGapAndWritesEveryProperty)
{
    GameInfo partial = GameInfo::ParseText("<Config URL=\"http://p/\"><CdnUrl Url=\"http://c/\"/>"
                                           "<Application VerText=\"một\" VerCode=\"95\"/></Config>");
    EXPECT_EQ(partial.URL, "http://p/");
    EXPECT_EQ(partial.Version, "95");
    // A missing resource version stays unset, while a missing FileUpdateURL is an empty string.
    // Writing turns the unset one into an empty attribute, so after a round trip the two can no
    // longer be told apart.
    EXPECT_FALSE(partial.ResourceVersion.has_value());
    EXPECT_EQ(partial.FileUpdateURL, "");

    partial.FileUpdateURL = "UpdateList.xml";
    const GameInfo again = GameInfo::ParseText("\xEF\xBB\xBF" + partial.ToXMLString());
    EXPECT_EQ(again.Name, "một");
    EXPECT_EQ(again.ResourceVersion, "") << "an absent property is written empty";
    EXPECT_EQ(again.FileUpdateURL, "UpdateList.xml");
}

TEST(UpdateDocumentsTests, VersionsCompareAsWholeIntegers)
{
    struct Case
    {
        const char* Server;
        const char* LocalResource;
        const char* ServerResource;
        std::optional<LoadVersionResult> Expected;
    };
    // The application version is decided first: 96 asks for a new application though the resources
    // are equal. Older server numbers never cause a download, as with 94 and with resource 12
    // against 11. An unreadable server version gives no result, but an unreadable local resource
    // version only means fetching the resources.
    const Case cases[] = {
        {"96", "1", "1", LoadVersionResult::RequireReDownloadApp},
        {"95", "10", "11", LoadVersionResult::RequireDownloadResource},
        {"95", "11", "11", LoadVersionResult::PlayGame},
        {"94", "12", "11", LoadVersionResult::PlayGame},
        {"95a", "1", "1", std::nullopt},
        {"", "1", "1", std::nullopt},
        {"95", "x", "1", LoadVersionResult::RequireDownloadResource},
    };
    for (const Case& c : cases)
    {
        GameInfo local;
        GameInfo server;
        server.Version = c.Server;
        local.ResourceVersion = c.LocalResource;
        server.ResourceVersion = c.ServerResource;
        EXPECT_EQ(LoadVersion::Compare(local, server), c.Expected) << c.Server << " " << c.LocalResource;
    }
}

TEST(UpdateDocumentsTests, TheComparisonOffersWhatIsNewOrChangedAndNotesNewZipsAsPending)
{
    // ID 1 is listed twice locally, and its first tag differs from the server's only in case. ID 2
    // is unchanged, and ID 9 is unknown to the server.
    UpdateFiles local = UpdateFiles::ParseText(
        "<UpdateList><File ID=\"1\" FileSize=\"1\" Name=\"a.native3d\" IsEncryption=\"false\" MD5=\"abc\"/>"
        "<File ID=\"1\" FileSize=\"1\" Name=\"a.native3d\" IsEncryption=\"false\" MD5=\"zzz\"/>"
        "<File ID=\"2\" FileSize=\"1\" Name=\"b.native3d\" IsEncryption=\"false\" MD5=\"same\"/>"
        "<File ID=\"9\" FileSize=\"1\" Name=\"gone.native3d\" IsEncryption=\"false\" MD5=\"x\"/></UpdateList>");
    const UpdateFiles server = UpdateFiles::ParseText(
        "<UpdateList><File ID=\"1\" FileSize=\"1\" Name=\"a.native3d\" IsEncryption=\"false\" MD5=\"ABC\"/>"
        "<File ID=\"2\" FileSize=\"1\" Name=\"b.native3d\" IsEncryption=\"false\" MD5=\"same\"/>"
        "<File ID=\"3\" FileSize=\"1\" Name=\"c.native3d\" IsEncryption=\"false\" MD5=\"c\"/>"
        "<Zip ID=\"5\" FileSize=\"1\" Name=\"m.zip\" Flag=\"0\" IsMap=\"true\" IsFistDownload=\"false\" MD5=\"q\"/>"
        "</UpdateList>");
    const UpdateFiles toDownload = UpdateListLoader::Compare(local, server);
    ASSERT_EQ(toDownload.Files->size(), 2u);
    EXPECT_EQ((*toDownload.Files)[0].ID, 1) << "the first local entry is compared, case-sensitively";
    EXPECT_EQ((*toDownload.Files)[1].ID, 3);
    ASSERT_EQ(toDownload.ZipFiles->size(), 1u);
    // The zip is in the list but not marked for the first download, so only the two files count.
    EXPECT_EQ(toDownload.Count(), 2);
    ASSERT_EQ(local.ZipFiles->size(), 1u);
    EXPECT_EQ((*local.ZipFiles)[0].MD5, "PENDING");
    // Nothing is added either: the new file 3 is not in the local list after a mere comparison.
    EXPECT_EQ(local.Files->size(), 4u) << "nothing is removed from the local list";

    UpdateFiles empty;
    // A climb at the start, an absolute path, and a climb hidden inside: in "a/../../b" the first
    // step back cancels "a" and the second leaves the folder. One such name makes the whole
    // comparison throw.
    for (const char* name : {"../escape.native3d", "/etc/passwd", "a/../../b"})
    {
        UpdateFiles unsafe;
        unsafe.Files = std::vector<UpdateFile>{UpdateFile{1, 1, name, false, "m"}};
        EXPECT_THROW((void)UpdateListLoader::Compare(empty, unsafe), std::runtime_error) << name;
    }
}
} // namespace
} // namespace Brannock::Engine::Downloader
