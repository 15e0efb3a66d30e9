/*
 * Runs the client from its start scene towards the login screen and checks what it shows, reports
 * and saves on the way. A test first changes the device, the packaged folder or the patch service,
 * because Start just builds the scene and the flow begins with the next stepped frame. What
 * happened is then read from the frame-stamped m_Reports, from the Lua list `seen` and from files
 * in the persistent folder. Tests that look at boxes pass RecordingPlayer to Start and press the
 * buttons through `lastBox`, unless they set the global `answer`.
 */
#include "app/MainGame.h"
#include "app/tests/ClientFixture.h"
#include "data/cache/SpriteCacheManager.h"
#include "data/session/Global.h"
#include "foundation/bundles/AssetBundleUtils.h"
#include "foundation/io/FileUtils.h"
#include "gui/api/LuaSystemAPI_GUI.h"
#include "render/NativeHelper.h"
#include "stage/app/Application.h"
#include "stage/app/Device.h"
#include "stage/app/Screen.h"

#include <filesystem>
#include <fstream>

namespace Brannock::App::Testing
{
namespace
{
using Engine::Logic::Global;
using Engine::Utilities::AssetBundleUtils;
namespace fs = std::filesystem;

class PregameFlowTests : public ClientFixture
{
protected:
    bool LoginOpened()
    {
        return Settle([this] { return Flow().ScreenID("Login") >= 0; });
    }
    // Needs RecordingPlayer, whose chunk creates `seen`. When the expression fails, Lua returns
    // "<error>", so a comparison with the expected text fails instead of stopping the program.
    std::string Seen() { return Lua("table.concat(seen, ' ')"); }
};

TEST_F(PregameFlowTests, TheEntryPreparesTheProcessServices)
{
    Start();
    // No frame has been stepped yet: these values must be in place as soon as the scene is built,
    // before the flow itself runs.
    EXPECT_TRUE(Stage::Application::RunInBackground());
    EXPECT_EQ(Stage::Application::TargetFrameRate(), 60);
    EXPECT_EQ(Stage::Screen::SleepTimeout(), Stage::Screen::NeverSleep);
    EXPECT_EQ(Global::DeviceUniqueID(), GetWorld().Device().Profile().UniqueId);
    EXPECT_EQ(MainGame::Version(), "95");
    const std::string key = Global::RandomAppKey();
    EXPECT_EQ(key.size(), 32u);
    EXPECT_EQ(key.find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789"), std::string::npos);
    ASSERT_NE(MainGame::Instance(), nullptr);
    EXPECT_TRUE(MainGame::Instance()->ObjectPools());
    EXPECT_TRUE(MainGame::Instance()->IsTablet()) << "1280 x 720 at 160 dpi: a 9-inch screen";
    // 1280 x 720 pixels have a diagonal of about 1469 pixels: 9.2 inches at 160 dpi, 4.6 at 320.
    // NativeHelper is asked again after the change and must follow the new density.
    GetWorld().Device().Profile().Dpi = 320.0f;
    EXPECT_FALSE(Game::Renderers::NativeHelper::IsTablet()) << "the same pixels at 320 dpi: a phone";
}

TEST_F(PregameFlowTests, WithoutANetworkOnlyTheQuitBoxAppears)
{
    GetWorld().Device().Profile().Reachability = Stage::NetworkReachability::NotReachable;
    Start(RecordingPlayer);
    StepFrames(120);
    EXPECT_EQ(Seen(), "Box(Lỗi|Trò chơi yêu cầu có kết nối mạng, vui lòng kiểm tra!)");
    EXPECT_EQ(Lua("type(lastBox.cancel)"), "nil") << "one button";
    EXPECT_TRUE(m_Local.Patch.Requests().empty()) << "the version check never starts";
    Lua("lastBox.ok()");
    EXPECT_TRUE(Stage::Application::IsQuitRequested());
}

TEST_F(PregameFlowTests, OnMobileDataTheFlowWaitsForTheBox)
{
    for (const char* answer : {"cancel", "ok"})
    {
        // Both answers need a fresh world: the quit request left by the cancel case would
        // otherwise still stand when the ok case expects none.
        TearDown();
        SetUp();
        GetWorld().Device().Profile().Reachability = Stage::NetworkReachability::ViaCarrierData;
        Start(RecordingPlayer);
        StepFrames(30);
        EXPECT_EQ(Seen(), "Box(Chú ý|Bạn đang sử dụng kết nối di động. Hệ thống khuyên bạn nên sử dụng kết nối WiFi "
                          "để trải nghiệm trò chơi tốt hơn.)");
        Lua(std::string("lastBox.") + answer + "()");
        if (std::string(answer) == "cancel")
        {
            EXPECT_TRUE(Stage::Application::IsQuitRequested());
            continue;
        }
        EXPECT_TRUE(LoginOpened());
        EXPECT_FALSE(Stage::Application::IsQuitRequested());
    }
}

TEST_F(PregameFlowTests, TheConfigurationLoadReportsEveryStepOneFrameApartAndKeepsItsBundles)
{
    Start();
    ASSERT_TRUE(LoginOpened());
    std::vector<std::pair<std::int64_t, int>> progress;
    for (const auto& [frame, line] : m_Reports)
    {
        // The prefix is 22 characters long, so substr(22) starts at the number, and stoi stops at
        // the percent sign: "loading configuration 99%" gives 99.
        if (line.rfind("loading configuration ", 0) == 0)
        {
            progress.emplace_back(frame, std::stoi(line.substr(22)));
        }
    }
    const std::vector<int> expected{5,  10, 15, 20, 22, 23, 24, 25, 26, 28, 29, 30, 35, 36, 40, 41, 42,
                                    43, 44, 45, 46, 47, 48, 60, 65, 70, 75, 78, 79, 80, 85, 90, 99};
    ASSERT_EQ(progress.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i)
    {
        EXPECT_EQ(progress[i].second, expected[i]);
        if (i > 0)
        {
            // Neighbouring steps must lie exactly one frame apart, so the 33 values fill 33
            // successive frames. Two steps in one frame, or a frame skipped between them, break
            // this.
            EXPECT_EQ(progress[i].first, progress[i - 1].first + 1) << "at " << expected[i];
        }
    }
    for (const char* name :
         {"MapObjects", "Fx", "SkillFx", "ObjectFx", "MonsterFx", "WeaponVisualGemFx", "FashionGemFx", "Sound"})
    {
        EXPECT_NE(AssetBundleUtils::GetFromCache(name), nullptr) << name;
    }
    EXPECT_EQ(Lua("G_ConfigLoaded"), "true") << "the scripts' LoadData ran over the Config bundle";
    EXPECT_TRUE(Engine::Managers::SpriteCacheManager::HasSprite("Item_Sword")) << "the packaged icons";
    EXPECT_TRUE(Reported("screen Login"));
    EXPECT_TRUE(fs::exists(PersistentFolder() / "Version.xml"));
}

TEST_F(PregameFlowTests, TheConfigurationBundlesAreUnloadedOnTheLastStepBeforeTheLoginScreen)
{
    Start();
    ASSERT_TRUE(LoginOpened());
    const std::int64_t unloaded = FrameOf("unloaded Config.native3d and Roles/Actions/ActionConfig.native3d");
    // FrameOf gives -1 for a line that was not reported, so a missing unload is ruled out before
    // its frame is compared with others.
    ASSERT_GE(unloaded, 0);
    EXPECT_EQ(unloaded, FrameOf("loading configuration 99%") + 1);
    EXPECT_EQ(FrameOf("screen Login"), unloaded) << "the login screen opens in the same frame";
    EXPECT_EQ(AssetBundleUtils::GetFromCache("Config"), nullptr);
}

TEST_F(PregameFlowTests, AMissingBundleStopsTheFlowWithABoxNamingIt)
{
    struct Case
    {
        const char* Removed;
        const char* Box;
    };
    const Case cases[] = {
        {"Config.native3d",
         "Box(Lỗi|Không tải được cấu hình trò chơi (Config.native3d). Hãy thử thoát Game và vào lại!)"},
        {"Sounds.native3d", "Box(Lỗi|Tải cấu hình thất bại ở bước 32 (Sound). Hãy thử thoát Game và vào lại!)"},
    };
    for (const Case& c : cases)
    {
        // SetUp copies the sample content again, so the bundle removed for the previous case is
        // back and one bundle is missing at a time.
        TearDown();
        SetUp();
        fs::remove(StreamingFolder() / c.Removed);
        Start(RecordingPlayer);
        StepFrames(200);
        EXPECT_NE(Seen().find(c.Box), std::string::npos) << Seen();
        EXPECT_EQ(Flow().ScreenID("Login"), -1) << c.Removed;
        EXPECT_FALSE(Flow().FlowEnded());
        Lua("lastBox.ok()");
        EXPECT_TRUE(Stage::Application::IsQuitRequested());
    }
}

TEST_F(PregameFlowTests, WithoutTheInterfaceTheClientQuits)
{
    fs::remove(StreamingFolder() / "Interface.native3d");
    Start();
    StepFrames(5);
    EXPECT_TRUE(Stage::Application::IsQuitRequested());
    EXPECT_TRUE(m_Local.Patch.Requests().empty());
}

TEST_F(PregameFlowTests, ANewerApplicationSendsThePlayerToTheStore)
{
    m_Local.Patch.SetNewerApplication(true);
    Start(RecordingPlayer);
    ASSERT_TRUE(Settle([this] { return Seen().find("Box(") != std::string::npos; }));
    EXPECT_EQ(Seen(), "FirstScreen Box(Cập nhật ứng dụng|Đã có phiên bản mới, vui lòng cập nhật!)");
    Lua("lastBox.ok()");
    ASSERT_EQ(GetWorld().Device().OpenedUrls().size(), 1u);
    EXPECT_EQ(GetWorld().Device().OpenedUrls()[0], "https://store.example/android/brannock");
    EXPECT_TRUE(Stage::Application::IsQuitRequested());
    // Frames can still be stepped after the quit request; these show that the flow does not go on
    // to the configuration behind the box.
    StepFrames(30);
    EXPECT_FALSE(ReportedStart("loading configuration"));
}

TEST_F(PregameFlowTests, DownloadsAreOfferedFetchedAndTheScriptsReloadedForANewInterface)
{
    std::ifstream in(StreamingFolder() / "Interface.native3d", std::ios::binary);
    std::vector<std::uint8_t> interface((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // The offered bundle has the same bytes as the packaged one, so the download alone must cause
    // the script reload, and the screens work as before after it.
    m_Local.Patch.AddFile(1, "Interface.native3d", interface);
    m_Local.Patch.AddZip(2, "Extras.zip", LocalWorld::LocalPatchService::MakeZip({{"Extras/Readme.txt", "thêm"}}));
    // The last argument, false, keeps this zip out of the download offer: it ends up in
    // ListUpdateLaterFiles instead.
    m_Local.Patch.AddZip(3, "Later.zip", LocalWorld::LocalPatchService::MakeZip({{"Later/Readme.txt", "sau"}}), false);
    // The script runs after every load of the scripts, so `answer` is set again after the reload
    // and the player goes on pressing ok.
    Start(std::string(RecordingPlayer) + "answer = 'ok'");
    ASSERT_TRUE(LoginOpened());
    // Two items: the interface bundle and Extras.zip, whose size is found by building the same zip
    // again. Later.zip adds neither to the count nor to the bytes.
    EXPECT_TRUE(
        Reported("box Thông báo: 2 items to download, " +
                 std::to_string(interface.size() +
                                LocalWorld::LocalPatchService::MakeZip({{"Extras/Readme.txt", "thêm"}}).size()) +
                 " bytes"));
    EXPECT_TRUE(Reported("Interface.native3d changed: reloading the scripts"));
    EXPECT_TRUE(fs::exists(PersistentFolder() / "Interface.native3d"));
    EXPECT_EQ(PersistentFolder().Exists("Extras/Readme.txt"), true);
    EXPECT_FALSE(fs::exists(PersistentFolder() / "Temp/Extras.zip"));
    const auto saved = Engine::Downloader::UpdateFiles::ParseText(
        *Engine::Utilities::FileUtils::ReadAllText(PersistentFolder() / "UpdateList.xml"));
    for (const auto& zip : *saved.ZipFiles)
    {
        // Comparing two conditions checks both directions: for ID 2 false == false, since its
        // entry no longer reads PENDING after the download; for ID 3 true == true.
        EXPECT_EQ(zip.MD5 == "PENDING", zip.ID == 3) << "only the zip for later is pending on disk";
    }
    ASSERT_EQ(Flow().ListUpdateLaterFiles.ZipFiles->size(), 1u);
    EXPECT_EQ(Flow().UpdateFiles->Files->size(), 1u) << "tidied by ID";
    EXPECT_EQ(Flow().UpdateFiles->ZipFiles->size(), 2u) << "tidied by ID";
    const auto version = Engine::Downloader::GameInfo::ParseText(
        *Engine::Utilities::FileUtils::ReadAllText(PersistentFolder() / "Version.xml"));
    EXPECT_EQ(version.URL, m_Local.Patch.BaseUrl()) << "the patch service's copy is saved";
}

TEST_F(PregameFlowTests, IconsOfBothFoldersAreRegisteredOncePerFile)
{
    fs::create_directories(PersistentFolder() / "Interface/Icons/Shop");
    // The same bundle lies at two relative paths, Shop/Items.native3d and Items.native3d, and the
    // second also exists in the packaged folder. Three good files but two paths, so two reports
    // are expected.
    fs::copy_file(StreamingFolder() / "Interface/Icons/Items.native3d",
                  PersistentFolder() / "Interface/Icons/Shop/Items.native3d");
    fs::copy_file(StreamingFolder() / "Interface/Icons/Items.native3d",
                  PersistentFolder() / "Interface/Icons/Items.native3d");
    fs::create_directories(StreamingFolder() / "Interface/Icons/Broken");
    std::ofstream(StreamingFolder() / "Interface/Icons/Broken/Bad.native3d") << "not a bundle";
    Start();
    // LoadIcons is called directly, with no frame stepped; clearing the reports leaves just its
    // own lines for the comparison.
    m_Reports.clear();
    Engine::Utilities::BKDebug::SetEnable(true);
    Flow().LoadIcons();
    EXPECT_TRUE(Engine::Managers::SpriteCacheManager::HasSprite("Item_Potion"));
    std::vector<std::string> icons;
    for (const auto& report : m_Reports)
    {
        icons.push_back(report.second);
    }
    EXPECT_EQ(icons, (std::vector<std::string>{"icons Items.native3d", "icons Shop/Items.native3d"}))
        << "a bundle in a subfolder is opened by its path under the icons folder, each path once";
    EXPECT_EQ(
        CountContaining(Stage::LogType::Error,
                        "AssetBundle 'Interface/Icons/Broken/Bad.native3d' can not be loaded due to internal error."),
        1u)
        << "the packaged folder is searched too";
}
TEST_F(PregameFlowTests, TheTestRoutineOpensTheFriendsScreenAndEndsAFrameLater)
{
    Start(RecordingPlayer);
    ASSERT_TRUE(LoginOpened());
    const Stage::RoutineHandle test = Flow().StartRoutine(Pregame::Test(), "Test");
    // No frame has passed since StartRoutine, so the routine must open the screen in its first
    // stretch, before its one-frame wait.
    LuaSystem::GUI::UIRectTransform* friends = LuaSystem::API::LuaSystemAPI_GUI::MainFindUI("Friends");
    ASSERT_NE(friends, nullptr);
    EXPECT_TRUE(test.IsRunning()) << "it waits one frame";
    StepFrames(1);
    EXPECT_FALSE(test.IsRunning());
    EXPECT_EQ(LuaSystem::API::LuaSystemAPI_GUI::MainFindUI("Friends"), friends) << "the screen stays open";
    EXPECT_EQ(Lua("seen[#seen]"), "Friends");
    EXPECT_EQ(Lua("screens.Friends.Title.Text"), "Bạn bè");
    EXPECT_EQ(Lua("#screens.Friends.friends"), "2") << "the sample's two friends";
}
} // namespace
} // namespace Brannock::App::Testing
