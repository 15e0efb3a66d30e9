// A broken install: a content bundle damaged on disk (a write cut short, one flipped byte), in the data
// folder (a download) or packaged with the client. The whole client starts against the local world with
// the sample's headless player, who answers every box with its fingers.
#include "app/downloader/UpdateFiles.h"
#include "foundation/crypto/BKCrypto.h"
#include "stage/app/Application.h"
#include "stage/bundle/BundleReader.h"
#include "stage/scene/Component.h"
#include "stage/scene/Scene.h"
#include "tests/integration/support/LocalWorldFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace IntegrationTesting
{
namespace
{
using Brannock::Engine::Downloader::UpdateFiles;
using Brannock::Engine::Utilities::BKCrypto;
namespace fs = std::filesystem;

using Bytes = std::vector<std::uint8_t>;

enum class Damage
{
    Truncated,
    FlippedByte,
};

struct BundleFile
{
    const char* Name;
    bool Scrambled;
};

constexpr BundleFile Config{"Config.native3d", true};
constexpr BundleFile Interface{"Interface.native3d", true};
constexpr BundleFile Resources{"Resources.bundle", false};
// One of the bundles the configuration load keeps open for the run.
constexpr BundleFile Sounds{"Sounds.native3d", true};

Bytes ReadBytes(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void WriteBytes(const fs::path& path, const Bytes& bytes)
{
    fs::create_directories(path.parent_path());
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// The file as a damaged write leaves it: cut to two thirds, or one byte flipped in the middle of its
// largest entry's payload (the container's table still reads; the payload no longer matches its CRC).
Bytes Damaged(Bytes bytes, const BundleFile& file, Damage damage)
{
    if (damage == Damage::Truncated)
    {
        bytes.resize(bytes.size() * 2 / 3);
        return bytes;
    }
    if (file.Scrambled)
    {
        BKCrypto::ByteArrayCryptoFast::Decrypt(bytes);
    }
    const auto entries = Stage::BundleReader::ReadTable(bytes).Entries;
    const auto largest = std::max_element(entries.begin(), entries.end(),
                                          [](const auto& a, const auto& b) { return a.StoredSize < b.StoredSize; });
    bytes.at(largest->Offset + largest->StoredSize / 2) ^= 0x01;
    if (file.Scrambled)
    {
        BKCrypto::ByteArrayCryptoFast::Encrypt(bytes);
    }
    return bytes;
}

struct Case
{
    BundleFile File;
    Damage Kind;
};

// Reads why the start stopped when the client quits: the quit sequence then takes the flow down with
// everything else, after every component's last word.
class StopWatcher : public Stage::Component
{
public:
    std::optional<Brannock::Game::Logic::Pregame::StopReason>* Seen = nullptr;

    void OnApplicationQuit() override
    {
        if (const auto* pregame = Brannock::Game::Logic::Pregame::Instance(); pregame != nullptr && Seen != nullptr)
        {
            *Seen = pregame->Stopped();
        }
    }
};

void PrintTo(const Case& c, std::ostream* out)
{
    *out << c.File.Name << (c.Kind == Damage::Truncated ? ", truncated" : ", one flipped byte");
}

std::string CaseName(const ::testing::TestParamInfo<Case>& info)
{
    std::string name =
        std::string(info.param.File.Name) + (info.param.Kind == Damage::Truncated ? "Truncated" : "Flipped");
    name.erase(std::remove_if(name.begin(), name.end(),
                              [](char ch) { return std::isalnum(static_cast<unsigned char>(ch)) == 0; }),
               name.end());
    return name;
}

const Case Cases[] = {
    {Config, Damage::Truncated},      {Config, Damage::FlippedByte},  {Interface, Damage::Truncated},
    {Interface, Damage::FlippedByte}, {Resources, Damage::Truncated}, {Resources, Damage::FlippedByte},
    {Sounds, Damage::FlippedByte},
};

// The bundles the local world's patch service can serve broken.
const Case ServedCases[] = {
    {Config, Damage::Truncated},      {Config, Damage::FlippedByte},  {Interface, Damage::Truncated},
    {Interface, Damage::FlippedByte}, {Resources, Damage::Truncated}, {Resources, Damage::FlippedByte},
};

class BrokenBundleTests : public LocalWorldFixture, public ::testing::WithParamInterface<Case>
{
protected:
    // Starts the client with the headless player and plays until the login screen opens or the client
    // quits; true for the login screen.
    bool StartToLogin()
    {
        StartPlayer();
        (void)Play([this] { return LoginOpen() || Stage::Application::IsQuitRequested() || !m_Failure.empty(); });
        return LoginOpen();
    }
    // False too once the client has quit (the quit takes the flow down).
    bool LoginOpen() const
    {
        const Brannock::Game::Logic::Pregame* flow = m_Scene.Flow.Get();
        return flow != nullptr && flow->ScreenID("Login") >= 0;
    }

    // The client stops and starts again over the same data folder (the packaged folder is a fresh copy):
    // a new World and start scene, the same local world.
    void Restart()
    {
        std::map<fs::path, Bytes> kept;
        for (const auto& entry : fs::recursive_directory_iterator(PersistentFolder().Path()))
        {
            if (entry.is_regular_file())
            {
                kept[fs::relative(entry.path(), PersistentFolder().Path())] = ReadBytes(entry.path());
            }
        }
        TearDown();
        SetUp();
        for (const auto& [relative, bytes] : kept)
        {
            WriteBytes(fs::path(PersistentFolder().Path()) / relative, bytes);
        }
        m_Said.clear();
        m_Failure.clear();
        m_Reports.clear();
    }

    std::size_t Downloads(const std::string& name) const
    {
        const auto requests = m_Local.Patch.Requests();
        return static_cast<std::size_t>(std::count(requests.begin(), requests.end(), "/android/Zip/" + name));
    }

    // The MD5 of the file in the local update list saved in the data folder.
    std::string SavedMD5(const std::string& name) const
    {
        const UpdateFiles saved = UpdateFiles::ParseText(PersistentFolder().Read("UpdateList.xml"));
        for (const auto& file : saved.Files.value_or(std::vector<Brannock::Engine::Downloader::UpdateFile>{}))
        {
            if (file.FileName == name)
            {
                return file.MD5;
            }
        }
        return "<not listed>";
    }

    bool SawBox(const std::string& title, const std::string& text) const
    {
        return std::find(m_Said.begin(), m_Said.end(), "sees box '" + title + "': " + text) != m_Said.end();
    }
    bool SawBrokenFileBox() const
    {
        return std::any_of(m_Said.begin(), m_Said.end(),
                           [](const std::string& line)
                           { return line.rfind("sees box", 0) == 0 && line.find("bị hỏng") != std::string::npos; });
    }
};

using ARefusedDownload = BrokenBundleTests;
using ABrokenBundleServed = BrokenBundleTests;
using ARefusedPackagedBundle = BrokenBundleTests;

TEST_P(ARefusedDownload, GivesWayToThePackagedCopyAndIsFetchedAgain)
{
    const BundleFile file = GetParam().File;
    const std::string name = file.Name;
    // The patch service offers the good copy; a first start downloads it into the data folder.
    const Bytes good = ReadBytes(StreamingFolder() / name);
    m_Local.Patch.AddFile(1, name, good);
    ASSERT_TRUE(StartToLogin()) << Said() << ConsoleText();
    ASSERT_EQ(ReadBytes(PersistentFolder() / name), good);
    ASSERT_EQ(Downloads(name), 1u);

    // The download is damaged on disk. The next start falls back to the packaged copy and tells the player.
    Restart();
    WriteBytes(PersistentFolder() / name, Damaged(good, file, GetParam().Kind));
    ASSERT_TRUE(StartToLogin()) << Said() << ConsoleText();
    EXPECT_FALSE(Flow().Stopped().has_value());
    EXPECT_TRUE(SawBox("Thông báo", "Tệp dữ liệu " + name + " bị hỏng, trò chơi sẽ tải lại tệp này.")) << Said();
    EXPECT_TRUE(Reported("bundle " + name + " refused: set aside, marked for download again"));
    EXPECT_EQ(ReadBytes(PersistentFolder() / (name + ".broken")), Damaged(good, file, GetParam().Kind));
    if (name == Config.Name || name == Sounds.Name)
    {
        // The configuration load comes after the version check: the next one fetches it.
        EXPECT_EQ(Downloads(name), 1u);
        EXPECT_FALSE(PersistentFolder().Exists(name));
        EXPECT_EQ(SavedMD5(name), UpdateFiles::PendingMD5) << "a mark no server lists";
    }
    else
    {
        // The scripts and the resources are read before it: this start's check fetches them.
        EXPECT_EQ(Downloads(name), 2u);
        EXPECT_EQ(ReadBytes(PersistentFolder() / name), good);
    }

    // The start after it reaches the login screen without a box, the good copy in the data folder.
    Restart();
    ASSERT_TRUE(StartToLogin()) << Said() << ConsoleText();
    EXPECT_EQ(Downloads(name), 2u);
    EXPECT_EQ(ReadBytes(PersistentFolder() / name), good);
    EXPECT_NE(SavedMD5(name), UpdateFiles::PendingMD5);
    EXPECT_FALSE(ReportedStart("bundle " + name + " refused"));
    EXPECT_FALSE(SawBrokenFileBox()) << Said();
}

TEST_P(ARefusedPackagedBundle, StopsTheStartSayingWhich)
{
    const BundleFile file = GetParam().File;
    const std::string name = file.Name;
    const std::map<std::string, std::string> texts = {
        {Config.Name, "Không tải được cấu hình trò chơi (Config.native3d). Hãy thử thoát Game và vào lại!"},
        {Resources.Name, "Không tải được tài nguyên trò chơi (Resources.bundle). Hãy thử thoát Game và vào lại!"},
        {Interface.Name, "Không tải được giao diện trò chơi (Interface.native3d). Hãy thử thoát Game và vào lại!"},
        {Sounds.Name, "Tải cấu hình thất bại ở bước 32 (Sound). Hãy thử thoát Game và vào lại!"},
    };
    const std::string text = texts.at(name);
    WriteBytes(StreamingFolder() / name, Damaged(ReadBytes(StreamingFolder() / name), file, GetParam().Kind));
    StartPlayer();
    std::optional<Brannock::Game::Logic::Pregame::StopReason> stopped;
    Stage::Scene::CreateObject("Stop watcher").AddComponent<StopWatcher>().Seen = &stopped;
    EXPECT_TRUE(Play([this] { return Stage::Application::IsQuitRequested() || !m_Failure.empty(); }))
        << Said() << ConsoleText();
    EXPECT_TRUE(Stage::Application::IsQuitRequested());
    EXPECT_FALSE(Reported("screen Login"));
    ASSERT_TRUE(stopped.has_value());
    EXPECT_EQ(stopped->Title, "Lỗi");
    EXPECT_EQ(stopped->Text, text);
    if (name == Interface.Name)
    {
        // The boxes are the Interface's screens: the start stops with an error line naming it.
        EXPECT_TRUE(m_Said.empty()) << Said();
        EXPECT_GE(CountContaining(Stage::LogType::Error, "Lỗi: " + text), 1u) << ConsoleText();
    }
    else
    {
        EXPECT_TRUE(SawBox("Lỗi", text)) << Said();
    }
    EXPECT_FALSE(SawBrokenFileBox()) << "a packaged copy is not fetched again";
}

// A patch service that holds a broken file and lists it as it is: every download passes its check and every
// start still reaches the login screen on the packaged copy, fetching the file again each time.
TEST_P(ABrokenBundleServed, NeverStopsTheClient)
{
    const BundleFile file = GetParam().File;
    const std::string name = file.Name;
    const std::string bundle = name.substr(0, name.find('.'));
    std::string error;
    ASSERT_TRUE(m_Local.Patch.OfferBrokenBundle(1, StreamingFolder().Path(), bundle,
                                                GetParam().Kind == Damage::Truncated
                                                    ? LocalWorld::LocalPatchService::Breakage::Truncated
                                                    : LocalWorld::LocalPatchService::Breakage::FlippedByte,
                                                LocalWorld::LocalPatchService::Listing::Served, error))
        << error;
    const std::string box = "Tệp dữ liệu " + name + " bị hỏng, trò chơi sẽ tải lại tệp này.";
    ASSERT_TRUE(StartToLogin()) << Said() << ConsoleText();
    EXPECT_EQ(Downloads(name), 1u);
    // The scripts are reloaded from the download and the configuration is read after it, in this start;
    // the resources are mounted before the version check, so their download is read by the next start.
    EXPECT_EQ(SawBox("Thông báo", box), name != Resources.Name) << Said();
    for (int start = 2; start <= 3; ++start)
    {
        SCOPED_TRACE("start " + std::to_string(start));
        Restart();
        ASSERT_TRUE(StartToLogin()) << Said() << ConsoleText();
        EXPECT_TRUE(SawBox("Thông báo", box)) << Said();
        EXPECT_EQ(Downloads(name), static_cast<std::size_t>(start));
        EXPECT_TRUE(PersistentFolder().Exists(name + ".broken"));
    }
}

INSTANTIATE_TEST_SUITE_P(Bundles, ABrokenBundleServed, ::testing::ValuesIn(ServedCases), CaseName);
INSTANTIATE_TEST_SUITE_P(Bundles, ARefusedDownload, ::testing::ValuesIn(Cases), CaseName);
INSTANTIATE_TEST_SUITE_P(Bundles, ARefusedPackagedBundle, ::testing::ValuesIn(Cases), CaseName);

} // namespace
} // namespace IntegrationTesting
