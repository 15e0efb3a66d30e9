/*
 * Writes small bundles into a downloaded (persistent) and a packaged (streaming) folder, opens
 * them through AssetBundleUtils and checks the bundle, the state of the request and the lines
 * written to the log. One builder makes the contents, and its Origin text carries a label that
 * tells which copy was opened. The tests for opening run tables of cases, where each row gives the
 * stored bytes, the expected origin and the expected starts of the log lines. TakeLog empties the
 * shared console, so it has to be called between cases or the lines of one case count against the
 * next. Asynchronous requests do their work only while the world is stepped, either through
 * RunToEnd or by waiting for a callback.
 */
#include "foundation/bundles/AssetBundleUtils.h"
#include "foundation/crypto/BKCrypto.h"
#include "foundation/tests/FoundationFixture.h"
#include "stage/bundle/BundleReader.h"
#include "testsupport/stage/BundleBuilder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

using Brannock::Engine::Utilities::AssetBundlePtr;
using Brannock::Engine::Utilities::AssetBundleUtils;
using Brannock::Engine::Utilities::BKCrypto;
using Brannock::Engine::Utilities::BKDebug;
using Brannock::Engine::Utilities::XmlDocumentPtr;

namespace
{

// The shortest content the tests scramble. A stored file of N - 1 bytes cannot be unscrambled and
// is reported as a length_error.
constexpr std::size_t N = BKCrypto::ByteArrayCryptoFast::TotalEncryptedBytes;

// Takes the bytes by value because Encrypt works in place: the caller's plain bytes stay usable
// for other cases.
std::vector<std::uint8_t> Scrambled(std::vector<std::uint8_t> bytes)
{
    BKCrypto::ByteArrayCryptoFast::Encrypt(bytes);
    return bytes;
}

// Builds the same entries for every test, with only the origin text differing. Other tests count
// on the exact set: six text assets (Origin, Items, Empty, Broken, SafeArea, Padding) and one
// texture with two sprites. Adding an entry here changes the counts 6 and 3 they expect.
Stage::Testing::BundleBuilder ConfigBundle(const std::string& origin)
{
    Stage::Testing::BundleBuilder builder("Config");
    // Empty.xml and Broken.xml are there to fail, the first without a log line and the second with
    // a parse exception. SafeArea is given its length of 4 because it holds a zero byte: built
    // from the bare literal, the string would end after two bytes.
    builder.Text("Config/Origin.txt", origin)
        .Text("Config/Items.xml", "<Items>\n  <Item ID=\"1\" Name=\"Kiếm\"/>\n  <Item ID=\"2\"/>\n</Items>\n")
        .Text("Config/Empty.xml", "")
        .Text("Config/Broken.xml", "<Items><Item></Items>")
        .Text("Maps/1/SafeArea.bytes", std::string("\x01\x02\x00\x03", 4))
        .Texture("Icons/Atlas.png", 64, 64,
                 {{"Sword", Stage::Rect(0, 0, 32, 32)}, {"Shield", Stage::Rect(32, 0, 32, 32)}})
        // Padding, so the scramble's two ends do not meet.
        .Text("Padding.txt", std::string(3 * N, 'p'));
    return builder;
}

// The bundle with one byte flipped in the middle of the payload of the entry at that path: the table still
// reads, the payload's CRC no longer matches.
std::vector<std::uint8_t> FlippedIn(std::vector<std::uint8_t> bytes, const std::string& path)
{
    for (const Stage::BundleEntry& entry : Stage::BundleReader::ReadTable(bytes).Entries)
    {
        if (entry.Path == path)
        {
            // Flipping one bit with XOR is sure to change the byte, whatever it was, and keeps the
            // length and all offsets. With an offset of 100 and a stored size of 60, byte 130
            // changes. A path that matches no entry leaves the bytes as they were.
            bytes[entry.Offset + entry.StoredSize / 2] ^= 0x20;
        }
    }
    return bytes;
}

} // namespace

// Fixture for all the bundle tests. It adds a component that can run routines to the folders and
// the world of the base fixture, along with helpers to write files and to read back the log.
class Bundles : public FoundationFixture
{
protected:
    void SetUp() override
    {
        // The base goes first, so that the host object is created in the environment it prepares.
        FoundationFixture::SetUp();
        m_Host = &Stage::Scene::CreateObject("Host").AddComponent<Brannock::Engine::Utilities::MainThread>();
    }

    static void WriteBytes(const Stage::Testing::TempFolder& folder, const std::string& path,
                           const std::vector<std::uint8_t>& bytes)
    {
        // The string is built from a range, not from a C string, so zero bytes inside a bundle
        // reach the file.
        folder.Write(path, std::string(bytes.begin(), bytes.end()));
    }

    // The lines BKDebug wrote, as "E: text" (errors) or "X: text" (exceptions).
    std::vector<std::string> TakeLog()
    {
        std::vector<std::string> lines;
        for (const auto& message : m_World->Console().Messages())
        {
            // Messages from other origins are skipped here, so the engine's own output does not
            // disturb the expected line counts.
            if (message.Origin == BKDebug::ConsoleOrigin)
            {
                // Every type other than Exception gets the E prefix, so a line starting with E
                // does not prove that its type was Error.
                lines.push_back((message.Type == Stage::LogType::Exception ? "X: " : "E: ") + message.Message);
            }
        }
        // Clears the whole console, skipped messages included. Each call therefore returns only
        // what was written since the last one, and a call whose result is ignored serves to start
        // a case with an empty log.
        m_World->Console().ClearMessages();
        return lines;
    }

    // Starts the routine on the host and steps the world until it has ended. It returns void
    // because ASSERT_TRUE needs that. A failed assertion leaves only this helper, so the calling
    // test still runs on.
    void RunToEnd(Stage::Routine routine)
    {
        auto handle = m_Host->StartRoutine(std::move(routine));
        ASSERT_TRUE(m_World->StepUntil([&] { return !handle.IsRunning(); }, 1000, 0.1));
    }

    // Points at the component made in SetUp and does not own it. RunToEnd needs it to be set.
    Stage::Component* m_Host = nullptr;
};

// Opens each file in three ways: synchronously, as a routine and with a callback. All three must
// agree on whether there is a bundle, while the wording of the errors may differ between the
// synchronous and the asynchronous ways.
TEST_F(Bundles, ScrambledOpensFromTheDownloadedCopyFirstAndReportsEachFailure)
{
    const auto persistent = Scrambled(ConfigBundle("persistent").Build());
    const auto streaming = Scrambled(ConfigBundle("streaming").Build());
    // Present in both folders with different origins, so the text read back shows that the
    // downloaded copy wins.
    WriteBytes(m_Persistent, "Both.native3d", persistent);
    WriteBytes(m_Streaming, "Both.native3d", streaming);
    WriteBytes(m_Streaming, "Packaged.native3d", streaming);
    // One byte too few to unscramble, which fails before the engine sees any data.
    WriteBytes(m_Streaming, "Short.native3d", std::vector<std::uint8_t>(N - 1, 7));
    // Cut first and scrambled afterwards: unscrambling works and gives back the first half of a
    // bundle, so it is the engine's open that refuses it. Cutting the scrambled bytes would mix
    // the two kinds of failure.
    WriteBytes(m_Streaming, "Cut.native3d",
               Scrambled(std::vector<std::uint8_t>(streaming.begin(), streaming.begin() + streaming.size() / 2)));
    // Stored without the scramble, so unscrambling spoils a good bundle and the engine refuses the
    // result.
    WriteBytes(m_Streaming, "Plain.native3d", ConfigBundle("plain").Build());
    // A file with no bytes is reported as not found, although it exists.
    WriteBytes(m_Streaming, "Empty.native3d", {});

    const std::string sa = m_Streaming.Path();
    struct Case
    {
        std::string File;
        std::string Origin; // "" for a failure
        std::vector<std::string> Sync;
        std::vector<std::string> Routine;
    };
    const Case cases[] = {
        {"Both.native3d", "persistent", {}, {}},
        {"Packaged.native3d", "streaming", {}, {}},
        {"Missing.native3d",
         "",
         {"E: Can not find AssetBundle at " + sa + "/Missing.native3d"},
         {"E: Load AssetBundle at file://" + sa + "/Missing.native3d failed with error: "}},
        {"Empty.native3d",
         "",
         {"E: Can not find AssetBundle at " + sa + "/Empty.native3d"},
         {"E: Can not find AssetBundle at file://" + sa + "/Empty.native3d"}},
        {"Short.native3d",
         "",
         {"X: length_error: "},
         {"E: Load AssetBundle at file://" + sa + "/Short.native3d failed with exception: length_error: "}},
        {"Cut.native3d",
         "",
         {"E: Load AssetBundle at " + sa + "/Cut.native3d failed with unknown exception."},
         {"E: Load AssetBundle at file://" + sa + "/Cut.native3d failed with unknown exception."}},
        {"Plain.native3d",
         "",
         {"E: Load AssetBundle at " + sa + "/Plain.native3d failed with unknown exception."},
         {"E: Load AssetBundle at file://" + sa + "/Plain.native3d failed with unknown exception."}},
    };
    // Demands the exact number of lines but compares only their beginnings, so "X: length_error: "
    // accepts any detail after it. The count is asserted first because the loop indexes both
    // lists. A failure there leaves the lambda, not the test.
    auto expectLog =
        [](const std::vector<std::string>& got, const std::vector<std::string>& expected, const std::string& label)
    {
        ASSERT_EQ(got.size(), expected.size()) << label << (got.empty() ? "" : ": " + got[0]);
        for (std::size_t i = 0; i < got.size(); ++i)
        {
            EXPECT_EQ(got[i].substr(0, expected[i].size()), expected[i]) << label;
        }
    };
    for (const Case& c : cases)
    {
        // Drops whatever the previous case left behind.
        TakeLog();
        AssetBundlePtr bundle = AssetBundleUtils::LoadWithCrypto(c.File);
        // Comparing two booleans lets one line cover the rows that succeed and the rows that fail.
        EXPECT_EQ(bundle != nullptr, !c.Origin.empty()) << c.File;
        if (bundle)
        {
            EXPECT_EQ(AssetBundleUtils::ReadText(bundle, "Origin"), c.Origin) << c.File;
        }
        expectLog(TakeLog(), c.Sync, "sync " + c.File);

        auto request = AssetBundleUtils::LoadWithCryptoAsync(c.File);
        RunToEnd(request->Load());
        EXPECT_EQ(request->AssetBundle != nullptr, !c.Origin.empty()) << c.File;
        // Completed tells that the engine's open ran, whatever it gave.
        const bool reachedEngine = !c.Origin.empty() || c.File == "Cut.native3d" || c.File == "Plain.native3d";
        // Cut and Plain end as completed without a bundle, because the engine was asked and
        // refused. Missing, Empty and Short stop before that point and stay uncompleted. Callers
        // therefore have to look at AssetBundle, not at Completed, to learn whether the open
        // worked.
        EXPECT_EQ(request->Completed, reachedEngine) << c.File;
        // Only a file found among the downloads keeps the persistent path. In every other row,
        // failures included, the request names the packaged path.
        const std::string root = c.Origin == "persistent" ? m_Persistent.Path() : sa;
        EXPECT_EQ(request->FileDir, "file://" + root + "/" + c.File);
        if (request->AssetBundle)
        {
            EXPECT_EQ(AssetBundleUtils::ReadText(request->AssetBundle, "Origin"), c.Origin) << c.File;
        }
        expectLog(TakeLog(), c.Routine, "routine " + c.File);

        bool called = false;
        AssetBundlePtr fromCallback;
        // The callback form needs no Load call, only a world that is stepped. The flag is separate
        // from the pointer because a null bundle is a valid answer and could not be told from no
        // answer yet.
        AssetBundleUtils::LoadWithCryptoAsync(c.File,
                                              [&](AssetBundlePtr b)
                                              {
                                                  called = true;
                                                  fromCallback = std::move(b);
                                              });
        ASSERT_TRUE(m_World->StepUntil([&] { return called; }, 1000, 0.1)) << c.File;
        EXPECT_EQ(fromCallback != nullptr, !c.Origin.empty()) << c.File;
        expectLog(TakeLog(), c.Routine, "callback " + c.File);
    }
}

// Checks the opens that verify a bundle before handing it out. A download that fails is renamed
// with the ending .broken, reported through DownloadRefused and replaced by the packaged copy if
// that one is good. Each row runs scrambled and plain with the same expectations.
TEST_F(Bundles, CheckedOpensSetARefusedDownloadAsideAndFallBackToThePackagedCopy)
{
    const auto good = ConfigBundle("persistent").Build();
    const auto packaged = ConfigBundle("streaming").Build();
    // Damage of two kinds. Without its last 40 bytes the bundle does not open at all, while the
    // flipped one opens and is refused only when its entries are read. The flipped entry is
    // Items.xml, not the Origin text the test reads, so a check of the requested asset alone would
    // miss it.
    const auto truncated = std::vector<std::uint8_t>(good.begin(), good.begin() + static_cast<long>(good.size() - 40));
    const auto flipped = FlippedIn(good, "Config/Items.xml");
    const std::vector<std::uint8_t> nothing;
    const std::string pa = m_Persistent.Path();
    const std::string sa = m_Streaming.Path();
    struct Case
    {
        const char* Label;
        const std::vector<std::uint8_t>* Downloaded; // null: no downloaded copy
        const std::vector<std::uint8_t>* Packaged;   // null: none packaged
        const char* Origin;                          // "" for no bundle
        // True when a downloaded copy existed and was turned down, even if the packaged one fails
        // too. With a bad packaged copy and no download it stays false.
        bool Refused;
        std::string Line; // the start of the first error line
    };
    // In the row "both refused" the download has a flipped byte and the packaged copy is
    // truncated: no bundle comes out, Refused is true and the first line names the persistent
    // path, since the download is tried first.
    const Case cases[] = {
        {"good download", &good, &packaged, "persistent", false, ""},
        {"packaged only", nullptr, &packaged, "streaming", false, ""},
        {"truncated download", &truncated, &packaged, "streaming", true,
         "E: Load AssetBundle at " + pa + "/Config.native3d failed with unknown exception."},
        {"download with a flipped byte", &flipped, &packaged, "streaming", true,
         "E: Load AssetBundle at " + pa +
             "/Config.native3d failed: its entry Config/Items.xml does not read (payload "
             "CRC mismatch"},
        {"empty download", &nothing, &packaged, "streaming", true, "E: Can not find AssetBundle at " + pa},
        {"both refused", &flipped, &truncated, "", true, "E: Load AssetBundle at " + pa},
        {"packaged with a flipped byte", nullptr, &flipped, "", false,
         "E: Load AssetBundle at " + sa + "/Config.native3d failed: its entry Config/Items.xml does not read"},
        {"nothing at all", nullptr, nullptr, "", false, "E: Can not find AssetBundle at " + sa + "/Config.native3d"},
    };
    for (const bool scrambled : {true, false})
    {
        for (const Case& c : cases)
        {
            const std::string label = std::string(c.Label) + (scrambled ? ", scrambled" : ", plain");
            // Both names have to go from both folders. A .broken file left by the previous row
            // would satisfy the check for a refused download without any refusal. Removing a file
            // that does not exist is no error.
            for (const auto& file : {"Config.native3d", "Config.native3d.broken"})
            {
                std::filesystem::remove(m_Persistent.Path() + "/" + file);
                std::filesystem::remove(m_Streaming.Path() + "/" + file);
            }
            // Contents shorter than N are stored as they are. This concerns the empty download,
            // which has to stay empty in the scrambled round as well.
            const auto stored = [&](const std::vector<std::uint8_t>& bytes)
            { return scrambled && bytes.size() >= N ? Scrambled(bytes) : bytes; };
            if (c.Downloaded != nullptr)
            {
                WriteBytes(m_Persistent, "Config.native3d", stored(*c.Downloaded));
            }
            if (c.Packaged != nullptr)
            {
                WriteBytes(m_Streaming, "Config.native3d", stored(*c.Packaged));
            }
            TakeLog();
            const auto opened = scrambled ? AssetBundleUtils::LoadCheckedWithCrypto("Config.native3d")
                                          : AssetBundleUtils::LoadChecked("Config.native3d");
            EXPECT_EQ(opened.Bundle != nullptr, *c.Origin != '\0') << label;
            if (opened.Bundle)
            {
                EXPECT_EQ(AssetBundleUtils::ReadText(opened.Bundle, "Origin"), c.Origin) << label;
            }
            EXPECT_EQ(opened.DownloadRefused, c.Refused) << label;
            // The file keeps its name only if it was there and was accepted. After a refusal the
            // old name must be free, or the next open would meet the same bad download again.
            EXPECT_EQ(m_Persistent.Exists("Config.native3d"), c.Downloaded != nullptr && !c.Refused) << label;
            EXPECT_EQ(m_Persistent.Exists("Config.native3d.broken"), c.Refused) << label;
            const auto log = TakeLog();
            if (c.Line.empty())
            {
                // The first line is read only if the expectation fails, and then the log has at
                // least one.
                EXPECT_TRUE(log.empty()) << label << ": " << log[0];
            }
            else
            {
                // Stops the test on an empty log, since the next check reads its first line.
                ASSERT_FALSE(log.empty()) << label;
                EXPECT_EQ(log[0].substr(0, c.Line.size()), c.Line) << label;
            }
            if (c.Refused)
            {
                // Searched for in the whole log, because the table fixes only the first line and a
                // failing packaged copy adds lines of its own.
                EXPECT_NE(std::find(log.begin(), log.end(),
                                    "E: The downloaded AssetBundle at " + pa +
                                        "/Config.native3d is refused and set "
                                        "aside as " +
                                        pa + "/Config.native3d.broken"),
                          log.end())
                    << label;
                // Opens again without the check, to show that the bad download is out of the way.
                // This works only for a scrambled, intact packaged copy: in the plain round
                // LoadWithCrypto cannot read the file, and in "both refused" the packaged copy is
                // truncated. The pointer comparison tells which contents the row used.
                EXPECT_EQ(AssetBundleUtils::LoadWithCrypto("Config.native3d") != nullptr,
                          scrambled && c.Packaged == &packaged)
                    << label << ": later opens find the packaged copy";
                // That extra open may have logged errors, which are not part of this case.
                TakeLog();
            }
        }
    }
}

// Runs the three ways of opening for bundles stored without the scramble, and a missing file for
// the synchronous one.
TEST_F(Bundles, PlainBundlesOpenUnscrambled)
{
    WriteBytes(m_Streaming, "Plain.native3d", ConfigBundle("plain").Build());
    AssetBundlePtr bundle = AssetBundleUtils::Load("Plain.native3d");
    ASSERT_NE(bundle, nullptr);
    EXPECT_EQ(AssetBundleUtils::ReadText(bundle, "Origin"), "plain");
    EXPECT_EQ(AssetBundleUtils::Load("None.native3d"), nullptr);
    EXPECT_EQ(TakeLog(),
              std::vector<std::string>{"E: Can not find AssetBundle at " + m_Streaming.Path() + "/None.native3d"});

    auto request = AssetBundleUtils::LoadAsync("Plain.native3d");
    RunToEnd(request->Load());
    EXPECT_TRUE(request->Completed);
    EXPECT_EQ(request->FileDir, m_Streaming.Path() + "/Plain.native3d");
    ASSERT_NE(request->AssetBundle, nullptr);

    AssetBundlePtr fromCallback;
    bool called = false;
    AssetBundleUtils::LoadAsync("Plain.native3d",
                                [&](AssetBundlePtr b)
                                {
                                    called = true;
                                    fromCallback = std::move(b);
                                });
    ASSERT_TRUE(m_World->StepUntil([&] { return called; }, 100, 0.1));
    EXPECT_NE(fromCallback, nullptr);
    // Covers both asynchronous opens, as the log was last emptied after the missing file.
    EXPECT_TRUE(TakeLog().empty());
}

// Reads assets from an open bundle and pins down, for each kind of read, what a failure returns
// and whether it is logged.
TEST_F(Bundles, SynchronousReadsAndTheirMessages)
{
    AssetBundlePtr bundle = ConfigBundle("x").Load();
    ASSERT_NE(bundle, nullptr);
    const AssetBundlePtr none;

    XmlDocumentPtr items = AssetBundleUtils::ReadXML(bundle, "Items");
    ASSERT_NE(items, nullptr);
    auto root = items->document_element();
    EXPECT_STREQ(root.name(), "Items");
    EXPECT_STREQ(root.first_child().attribute("Name").value(), "Kiếm");
    // With whitespace kept, the root would have five children: the two items and the three line
    // breaks around them. Code that walks the children relies on getting only elements here.
    EXPECT_EQ(std::distance(root.children().begin(), root.children().end()), 2) << "whitespace is dropped";
    EXPECT_TRUE(TakeLog().empty());

    struct Case
    {
        std::string Name;
        std::function<bool()> Read; // true when the result is the expected empty one
        std::vector<std::string> Log;
    };
    // Failures differ in shape: XML and assets give null, text an empty string, and bytes and
    // lists an empty optional for a null bundle. Three rows expect no log line: an empty document,
    // sub-assets of a missing name, which give an empty list and not an empty optional, and
    // HasAsset on a null bundle.
    const Case cases[] = {
        {"xml, missing document",
         [&] { return AssetBundleUtils::ReadXML(bundle, "Skills") == nullptr; },
         {"E: Can not find asset Skills inside AssetBundle."}},
        {"xml, null bundle",
         [&] { return AssetBundleUtils::ReadXML(none, "Items") == nullptr; },
         {"E: Read asset Items failed because AssetBundle is NULL."}},
        {"xml, empty document", [&] { return AssetBundleUtils::ReadXML(bundle, "Empty") == nullptr; }, {}},
        {"xml, malformed",
         [&] { return AssetBundleUtils::ReadXML(bundle, "Broken") == nullptr; },
         {"X: XmlParseError: XML document Broken does not parse"}},
        {"text, missing",
         [&] { return AssetBundleUtils::ReadText(bundle, "Nope").empty(); },
         {"E: Can not find asset Nope inside AssetBundle."}},
        {"text, null bundle",
         [&] { return AssetBundleUtils::ReadText(none, "Nope").empty(); },
         {"E: Read asset Nope failed because AssetBundle is NULL."}},
        {"bytes, missing",
         [&] { return !AssetBundleUtils::ReadBytes(bundle, "Nope").has_value(); },
         {"E: Can not find asset Nope inside AssetBundle."}},
        {"bytes, null bundle",
         [&] { return !AssetBundleUtils::ReadBytes(none, "Obs").has_value(); },
         {"E: Read asset Obs failed because AssetBundle is NULL."}},
        {"asset of another type",
         [&] { return AssetBundleUtils::ReadAsset<Stage::TextAsset>(bundle, "Atlas") == nullptr; },
         {"E: Can not find asset Atlas inside AssetBundle."}},
        {"all assets, null bundle",
         [&] { return !AssetBundleUtils::ReadAllAssets<Stage::TextAsset>(none).has_value(); },
         {"E: Read all assets failed because AssetBundle is NULL."}},
        {"sub-assets, null bundle",
         [&] { return !AssetBundleUtils::ReadAllSubAssets<Stage::Asset>(none, "Atlas").has_value(); },
         {"E: Read all subassets failed because AssetBundle is NULL."}},
        {"sub-assets, missing",
         [&] { return AssetBundleUtils::ReadAllSubAssets<Stage::Asset>(bundle, "Nope")->empty(); },
         {}},
        {"has asset, null bundle", [&] { return !AssetBundleUtils::HasAsset(none, "Items"); }, {}},
    };
    for (const Case& c : cases)
    {
        // The read runs here and not when the table is built, so its messages fall between two
        // calls of TakeLog.
        EXPECT_TRUE(c.Read()) << c.Name;
        const auto log = TakeLog();
        ASSERT_EQ(log.size(), c.Log.size()) << c.Name << (log.empty() ? "" : ": " + log[0]);
        for (std::size_t i = 0; i < log.size(); ++i)
        {
            EXPECT_EQ(log[i].substr(0, c.Log[i].size()), c.Log[i]) << c.Name;
        }
    }

    const auto bytes = AssetBundleUtils::ReadBytes(bundle, "SafeArea");
    ASSERT_TRUE(bytes.has_value());
    EXPECT_EQ(*bytes, (std::vector<std::uint8_t>{1, 2, 0, 3}));
    EXPECT_TRUE(AssetBundleUtils::HasAsset(bundle, "SafeArea"));
    // Assets are found by file name without folder or extension, and case matters. The full path
    // does not work as a name.
    EXPECT_FALSE(AssetBundleUtils::HasAsset(bundle, "safearea"));
    EXPECT_FALSE(AssetBundleUtils::HasAsset(bundle, "Maps/1/SafeArea.bytes"));
    // All six text entries, the empty and the malformed document included, since nothing is parsed
    // here. The atlas is not a text asset.
    EXPECT_EQ(AssetBundleUtils::ReadAllAssets<Stage::TextAsset>(bundle)->size(), 6u);
    EXPECT_EQ(AssetBundleUtils::ReadAllSubAssets<Stage::Asset>(bundle, "Atlas")->size(), 3u) << "texture, two sprites";
    EXPECT_TRUE(TakeLog().empty());
}

// Covers both asynchronous forms: request objects, whose routine fills in the result, and
// overloads that pass the result to a callback.
TEST_F(Bundles, AsynchronousReadsInBothShapes)
{
    AssetBundlePtr bundle = ConfigBundle("async").Load();
    const AssetBundlePtr none;

    auto text = AssetBundleUtils::ReadTextAsync(bundle, "Origin");
    RunToEnd(text->Read());
    EXPECT_EQ(text->Text, "async");
    EXPECT_TRUE(text->Completed);

    auto xml = AssetBundleUtils::ReadXMLAsync(bundle, "Items");
    RunToEnd(xml->Read());
    ASSERT_NE(xml->Node, nullptr);
    EXPECT_STREQ(xml->Node->document_element().name(), "Items");

    auto bytes = AssetBundleUtils::ReadBytesAsync(bundle, "SafeArea");
    RunToEnd(bytes->Read());
    EXPECT_EQ(bytes->Bytes, (std::vector<std::uint8_t>{1, 2, 0, 3}));

    auto all = AssetBundleUtils::ReadAllAssetsAsync<Stage::TextAsset>(bundle);
    RunToEnd(all->Read());
    EXPECT_EQ(all->Assets.size(), 6u);
    auto subs = AssetBundleUtils::ReadAllSubAssetsAsync<Stage::Asset>(bundle, "Atlas");
    RunToEnd(subs->Read());
    EXPECT_EQ(subs->SubAssets.size(), 3u);
    EXPECT_TRUE(TakeLog().empty());

    struct Case
    {
        std::string Name;
        std::function<Stage::Routine()> Start;
        std::function<bool()> Check;
        std::vector<std::string> Log;
    };
    // The requests are made ahead of the table because its lambdas refer to them: Start runs the
    // routine and Check then looks at the result in the same object. Creating them logs nothing,
    // or the first row would find more than its single line.
    auto missing = AssetBundleUtils::ReadAssetAsync<Stage::TextAsset>(bundle, "Nope");
    auto nullRead = AssetBundleUtils::ReadAssetAsync<Stage::TextAsset>(none, "Nope");
    auto emptyXml = AssetBundleUtils::ReadXMLAsync(bundle, "Empty");
    auto brokenXml = AssetBundleUtils::ReadXMLAsync(bundle, "Broken");
    auto nullText = AssetBundleUtils::ReadTextAsync(none, "Origin");
    auto nullAll = AssetBundleUtils::ReadAllAssetsAsync<Stage::TextAsset>(none);
    auto nullSubs = AssetBundleUtils::ReadAllSubAssetsAsync<Stage::Asset>(none, "Atlas");
    // Completed does not mean success. It is true for a missing asset, for malformed XML and for
    // text from a null bundle, and false for an empty document and for the other reads from a null
    // bundle. For sub-assets the message names the asset, unlike the synchronous read, which
    // speaks of all subassets.
    const Case cases[] = {
        {"missing asset",
         [&] { return missing->Read(); },
         [&] { return !missing->Asset && missing->Completed; },
         {"E: Can not find asset Nope inside AssetBundle."}},
        {"null bundle",
         [&] { return nullRead->Read(); },
         [&] { return !nullRead->Asset && !nullRead->Completed; },
         {"E: Read asset Nope failed because AssetBundle is NULL."}},
        {"empty xml", [&] { return emptyXml->Read(); }, [&] { return !emptyXml->Node && !emptyXml->Completed; }, {}},
        {"broken xml",
         [&] { return brokenXml->Read(); },
         [&] { return !brokenXml->Node && brokenXml->Completed; },
         {"X: XmlParseError: "}},
        {"text, null bundle",
         [&] { return nullText->Read(); },
         [&] { return nullText->Text.empty() && nullText->Completed; },
         {"E: Read asset Origin failed because AssetBundle is NULL."}},
        {"all, null bundle",
         [&] { return nullAll->Read(); },
         [&] { return nullAll->Assets.empty() && !nullAll->Completed; },
         {"E: Read all assets failed because AssetBundle is NULL."}},
        {"subs, null bundle",
         [&] { return nullSubs->Read(); },
         [&] { return nullSubs->SubAssets.empty() && !nullSubs->Completed; },
         {"E: Read asset Atlas failed because AssetBundle is NULL."}},
    };
    for (const Case& c : cases)
    {
        RunToEnd(c.Start());
        EXPECT_TRUE(c.Check()) << c.Name;
        const auto log = TakeLog();
        ASSERT_EQ(log.size(), c.Log.size()) << c.Name << (log.empty() ? "" : ": " + log[0]);
        for (std::size_t i = 0; i < log.size(); ++i)
        {
            EXPECT_EQ(log[i].substr(0, c.Log[i].size()), c.Log[i]) << c.Name;
        }
    }

    // Callback shape: a null bundle answers at once, the rest once the engine is done.
    std::vector<std::string> answers;
    AssetBundleUtils::ReadAssetAsync<Stage::TextAsset>(
        none, "Origin", [&](auto asset) { answers.push_back(asset ? "asset" : "null"); });
    AssetBundleUtils::ReadAllSubAssetsAsync<Stage::Asset>(
        none, "Atlas", [&](auto list) { answers.push_back("subs " + std::to_string(list.size())); });
    // No step of the world lies between the calls and this check, so both callbacks ran inside the
    // calls themselves.
    EXPECT_EQ(answers, (std::vector<std::string>{"null", "subs 0"}));
    EXPECT_EQ(TakeLog(), (std::vector<std::string>{"E: Read asset Origin failed because AssetBundle is NULL.",
                                                   "E: Read asset Atlas failed because AssetBundle is NULL."}));
    answers.clear();
    AssetBundleUtils::ReadAssetAsync<Stage::TextAsset>(
        bundle, "Nope", [&](auto asset) { answers.push_back(asset ? "asset" : "null"); });
    AssetBundleUtils::ReadTextAsync(bundle, "Origin", [&](std::string t) { answers.push_back("text " + t); });
    AssetBundleUtils::ReadXMLAsync(bundle, "Empty", [&](XmlDocumentPtr d) { answers.push_back(d ? "xml" : "no xml"); });
    AssetBundleUtils::ReadXMLAsync(bundle, "Items", [&](XmlDocumentPtr d) { answers.push_back(d ? "xml" : "no xml"); });
    AssetBundleUtils::ReadBytesAsync(bundle, "SafeArea",
                                     [&](auto b) { answers.push_back("bytes " + std::to_string(b ? b->size() : 0)); });
    AssetBundleUtils::ReadAllAssetsAsync<Stage::TextAsset>(
        bundle, [&](auto list) { answers.push_back("all " + std::to_string(list.size())); });
    // With a real bundle nothing is answered before the world is stepped. The callbacks write to
    // the local list by reference, so the test has to wait for all six before it ends.
    EXPECT_TRUE(answers.empty());
    ASSERT_TRUE(m_World->StepUntil([&] { return answers.size() == 6; }, 100, 0.1));
    // The answers arrive in the order of the calls. The empty document gives a null result without
    // a log line, so the missing asset accounts for the only error.
    EXPECT_EQ(answers, (std::vector<std::string>{"null", "text async", "no xml", "xml", "bytes 4", "all 6"}));
    EXPECT_EQ(TakeLog(), std::vector<std::string>{"E: Can not find asset Nope inside AssetBundle."});
}

// Shows that the cache holds one bundle per name and that replacing or removing an entry does not
// by itself unload a bundle.
TEST_F(Bundles, CacheKeepsTheLastBundleOfAName)
{
    AssetBundlePtr first = ConfigBundle("first").Load();
    AssetBundlePtr second = ConfigBundle("second").Load();
    EXPECT_EQ(AssetBundleUtils::GetFromCache("Fx"), nullptr);
    AssetBundleUtils::AddToCache("Fx", first);
    AssetBundleUtils::AddToCache("Fx", second);
    EXPECT_EQ(AssetBundleUtils::GetFromCache("Fx"), second);

    // Removing a name that was not added is accepted, even with both flags set.
    AssetBundleUtils::RemoveFromCache("Missing", true, true);
    // With the first flag false only the entry goes and the bundle stays loaded. The same call
    // with true, further down, unloads it.
    AssetBundleUtils::RemoveFromCache("Fx", false, false);
    EXPECT_EQ(AssetBundleUtils::GetFromCache("Fx"), nullptr);
    EXPECT_TRUE(second->IsLoaded());

    AssetBundleUtils::AddToCache("Sound", second);
    AssetBundleUtils::RemoveFromCache("Sound", true, false);
    EXPECT_EQ(AssetBundleUtils::GetFromCache("Sound"), nullptr);
    // The pointer is still valid after the unload, so holders of a bundle have to ask IsLoaded.
    // The first bundle, pushed out by the second under the same name, was left loaded.
    EXPECT_FALSE(second->IsLoaded());
    EXPECT_TRUE(first->IsLoaded());
}
