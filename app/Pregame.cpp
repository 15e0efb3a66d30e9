/*
 * Runs the client's start as a chain of coroutines, from opening the packaged content to showing
 * the login screen. BeginFlow awaits the steps in order: scripts and resources, network check,
 * version and update list with downloads, then the configuration. The order matters, because
 * screens need the scripts and the configuration should come from bundles the update has already
 * replaced. Loader components answer through callbacks that set shared flags, and the coroutines
 * poll those flags each frame. GameInfo and UpdateFiles carry the version information and the
 * local file list between the steps. A fatal box sets m_Halted, which the flow tests before going
 * on.
 */
#include "app/Pregame.h"

#include "app/MainGame.h"
#include "app/downloader/LoadVersion.h"
#include "app/downloader/ResourcesDownloader.h"
#include "app/downloader/UpdateListLoader.h"
#include "data/cache/ResourcesManager.h"
#include "data/cache/SpriteCacheManager.h"
#include "data/config/ConfigurationLoad.h"
#include "data/session/Global.h"
#include "foundation/bundles/AssetBundleUtils.h"
#include "foundation/io/FileUtils.h"
#include "foundation/runtime/BKDebug.h"
#include "foundation/runtime/StartupServices.h"
#include "gui/UIFactory.h"
#include "gui/api/LuaSystemAPI_GUI.h"
#include "gui/base/UIObject.h"
#include "net/sdk/SDKRequestProcessor.h"
#include "render/FXRenderer.h"
#include "render/ObjectLocations.h"
#include "render/ObjectRenderer.h"
#include "render/creatures/GrowPointRenderer.h"
#include "render/creatures/MonsterRenderer.h"
#include "render/map/MapRenderer.h"
#include "render/roles/RoleRenderer.h"
#include "script/LuaSystemManager.h"
#include "script/api/LuaAssetBundle.h"
#include "script/executor/BehaviourExecutor.h"
#include "stage/app/Application.h"
#include "stage/app/Device.h"
#include "stage/core/Console.h"
#include "stage/render/Cubemap.h"
#include "stage/scene/Scene.h"
#include "world/nav/PathFinder.h"
#include "world/sky/SkyBoxManager.h"

#include <fmt/format.h>

#include <algorithm>
#include <filesystem>
#include <set>
#include <system_error>

namespace Brannock::Game::Logic
{
using Engine::Downloader::GameInfo;
using Engine::Downloader::LoadVersion;
using Engine::Downloader::LoadVersionResult;
using Engine::Downloader::ResourcesDownloader;
using Engine::Downloader::UpdateFiles;
using Engine::Downloader::UpdateListLoader;
using Engine::Managers::ResourcesManager;
using Engine::Managers::SpriteCacheManager;
using Engine::Utilities::AssetBundlePtr;
using Engine::Utilities::AssetBundleUtils;
using Engine::Utilities::BKDebug;
using Engine::Utilities::ConfigLoadBundles;
using Engine::Utilities::ConfigLoadStep;
using Engine::Utilities::ConfigurationLoad;
using Engine::Utilities::FileUtils;
using Engine::Utilities::StartupServices;
using LuaSystem::BehaviourExecutor;
using LuaSystem::LuaSystemManager;
using LuaSystem::UIFactory;
using LuaSystem::API::LuaSystemAPI_GUI;
namespace fs = std::filesystem;

namespace
{
// Used both to open the scripts and to recognise this file in the download list, which triggers a
// reload of the scripts.
constexpr const char* InterfaceBundle = "Interface.native3d";

// The configuration load's bundles kept open for the whole run, with their cache names.
constexpr std::pair<std::string_view, const char*> KeptBundles[] = {
    {ConfigurationLoad::CacheMapObjects, "MapObjects.native3d"},
    {ConfigurationLoad::CacheFx, "Fx.native3d"},
    {ConfigurationLoad::CacheSkillFx, "Skills.native3d"},
    {ConfigurationLoad::CacheObjectFx, "ObjectFX.native3d"},
    {ConfigurationLoad::CacheMonsterFx, "MonsterFx.native3d"},
    {ConfigurationLoad::CacheWeaponVisualGemFx, "WeaponVisualGemFx.native3d"},
    {ConfigurationLoad::CacheFashionGemFx, "FashionGemFx.native3d"},
    {ConfigurationLoad::CacheSound, "Sounds.native3d"},
};

void Quit()
{
    Stage::Application::Quit();
}

// Waits, a frame at a time, until the flag is set.
Stage::Routine WaitFor(std::shared_ptr<bool> flag)
{
    // The condition owns a share of the flag, so the flag exists for as long as the wait does. If
    // nobody sets it, the wait does not end.
    Stage::WaitUntil until{[flag] { return *flag; }};
    co_await until;
}

// The configuration load with the slots this layer fills.
ConfigurationLoad MakeConfigurationLoad(Pregame& pregame)
{
    using namespace Game::Renderers;
    // Inject only fills named slots here; the readers run later, when LoadConfig calls
    // RunNextStep.
    ConfigurationLoad load;
    // Adapts a plain reader of one bundle to the slot's signature and passes it the Config bundle.
    // The function pointer is captured by value, since the adapter's parameter is gone by the time
    // the step runs.
    const auto config = [](void (*read)(const AssetBundlePtr&))
    { return [read](const ConfigLoadBundles& bundles) { read(bundles.Config); }; };
    load.Inject(ConfigurationLoad::ObjectLocations, config(&ObjectLocations::ReadData));
    load.Inject(ConfigurationLoad::RoleRenderer, config(&RoleRenderer::ReadData));
    // The action sets are in the ActionConfig bundle, so this reader does not go through the
    // adapter.
    load.Inject(ConfigurationLoad::RoleActionSets,
                [](const ConfigLoadBundles& bundles) { RoleRenderer::ReadActionSets(bundles.ActionConfig); });
    load.Inject(ConfigurationLoad::MonsterRenderer, config(&MonsterRenderer::ReadData));
    load.Inject(ConfigurationLoad::ObjectRenderer, config(&ObjectRenderer::ReadData));
    load.Inject(ConfigurationLoad::MapRenderer, config(&MapRenderer::ReadData));
    load.Inject(ConfigurationLoad::GrowPointRenderer, config(&GrowPointRenderer::ReadData));
    load.Inject(ConfigurationLoad::PathFinder, config(&PathFinder::ReadData));
    load.Inject(ConfigurationLoad::FXRenderer, config(&FXRenderer::ReadData));
    for (const auto& [name, file] : KeptBundles)
    {
        // Name and file are copied into strings owned by the step. The Pregame is held by
        // reference, so the load must not run a step after that object is gone.
        load.Inject(name,
                    [&pregame, name = std::string(name), file = std::string(file)](const ConfigLoadBundles&)
                    {
                        // If the downloaded copy is refused, OpenContentBundle notes the file in
                        // m_BrokenFiles, and LoadConfig tells the user after this step.
                        AssetBundlePtr bundle = pregame.OpenContentBundle(file);
                        if (!bundle)
                        {
                            // A missing bundle fails the step here; otherwise a null entry would
                            // go into the cache and surface much later.
                            throw std::runtime_error("The bundle \"" + file + "\" cannot be opened");
                        }
                        AssetBundleUtils::AddToCache(name, bundle);
                    });
    }
    load.Inject(ConfigurationLoad::ScriptLoadData,
                [](const ConfigLoadBundles& bundles)
                {
                    // The script side reads its shared data through this wrapper around the Config
                    // bundle, which is why LoadConfig unloads that bundle after the last step.
                    auto shared = std::make_shared<LuaSystem::API::LuaAssetBundle>(bundles.Config, "Config/LuaShared");
                    (void)LuaSystemManager::ExecuteFunction("LoadData", shared);
                });
    load.Inject(ConfigurationLoad::LoadIcons, [&pregame](const ConfigLoadBundles&) { pregame.LoadIcons(); });
    load.Inject(ConfigurationLoad::SkyBox,
                [](const ConfigLoadBundles&)
                {
                    auto sky = ResourcesManager::LoadAsset<Stage::Cubemap>("Interface/SkyBox.native3d", "SkyBox",
                                                                           ResourcesManager::CacheType::Permenantly);
                    if (!sky)
                    {
                        // The login scenery then shows without a sky; nothing else depends on it.
                        BKDebug::LogError("The sky box \"Interface/SkyBox.native3d\" cannot be loaded");
                        // A plain return, not an exception, so the step counts as done and the
                        // load goes on.
                        return;
                    }
                    if (Components::SkyBoxManager* manager = Components::SkyBoxManager::Instance())
                    {
                        manager->SetSkyBoxTexture(sky);
                    }
                });
    return load;
}
} // namespace

// Prepares what has to exist before Start launches the flow: the instance pointer, an empty update
// list and the source of the log address.
void Pregame::Awake()
{
    s_Instance = this;
    // Created once and later filled by assignment through the pointer, so a holder of the shared
    // pointer, such as the downloader, sees the same list.
    UpdateFiles = std::make_shared<Engine::Downloader::UpdateFiles>();
    // The log service and the log entries read the version information and the session from here on.
    StartupServices::SetLogServicesURLSource(
        []() -> std::optional<std::string>
        {
            // The instance is looked up at each call instead of being captured, so the source may
            // be asked after this component is destroyed. Until the version information has
            // arrived, or when its address is empty, the answer is nullopt.
            const Pregame* pregame = Instance();
            if (pregame == nullptr || !pregame->GameInfo || pregame->GameInfo->LogServicesURL.empty())
            {
                return std::nullopt;
            }
            return pregame->GameInfo->LogServicesURL;
        });
}

void Pregame::Start()
{
    // The flow gets a Ref instead of the raw pointer, so after a wait it can find out whether the
    // component still exists.
    StartRoutine(BeginFlow(Stage::Ref<Pregame>(this)), "BeginFlow");
}

void Pregame::OnDestroy()
{
    // Only the current instance clears the pointer; the destruction of an older one leaves its
    // successor registered.
    if (s_Instance == this)
    {
        s_Instance = nullptr;
    }
}

void Pregame::Say(const std::string& line) const
{
    if (Report)
    {
        Report(line);
    }
}

// Opens a script screen and returns its widget id, or -1 when it did not open. Callers keep the id
// and resolve it through Widget at each use, so they hold no pointer to a widget that may be
// destroyed.
int Pregame::OpenScreen(const std::string& uiName, std::vector<LuaSystem::Binding::LuaRef> args, bool alwaysOnTop)
{
    LuaSystem::GUI::UIRectTransform* root = LuaSystemAPI_GUI::MainCallUI(uiName, alwaysOnTop, std::move(args));
    Say(root != nullptr ? "screen " + uiName : "screen " + uiName + " did not open");
    return root != nullptr ? root->ID() : -1;
}

LuaSystem::GUI::UIRectTransform* Pregame::Widget(int id)
{
    // A negative id, an id that is no longer registered and an object of another type all give
    // null.
    return id < 0 ? nullptr : dynamic_cast<LuaSystem::GUI::UIRectTransform*>(LuaSystem::Base::UIObject::Find(id));
}

// Takes the id by reference and resets it to -1, so closing twice, or closing a screen that did
// not open, does nothing.
void Pregame::CloseScreen(int& widgetID)
{
    if (LuaSystem::GUI::UIRectTransform* widget = Widget(widgetID))
    {
        widget->Destroy();
    }
    widgetID = -1;
}

int Pregame::ScreenID(const std::string& uiName) const
{
    const std::pair<const char*, int> screens[] = {{"Login", m_UILogin},
                                                   {"SelectServer", m_UISelectServer},
                                                   {"PlayNow", m_UIPlayNow},
                                                   {"SelectRole", m_UISelectRole},
                                                   {"CreateRole", m_UICreateRole}};
    for (const auto& [name, id] : screens)
    {
        if (uiName == name)
        {
            // The member can still hold the id of a widget that was destroyed without CloseScreen,
            // so the widget itself decides. An unknown name gives -1 too.
            return Widget(id) != nullptr ? id : -1;
        }
    }
    return -1;
}

// Marks the start as stopped and shows a box whose button quits. It returns to the caller at once,
// so callers have to stop by themselves, either by testing m_Halted or by waiting on a condition
// that stays false.
void Pregame::ShowFatalBox(const std::string& title, const std::string& text)
{
    m_Halted = true;
    m_Stopped = StopReason{title, text};
    Say("box " + title + ": " + text);
    BKDebug::LogError("{0}: {1}", title, text);
    // Without the box's screen (the scripts did not load) there is nothing to show: quit at once.
    if (UIFactory::ShowMessageBox(title, text, &Quit, UIFactory::Action()) == nullptr)
    {
        Quit();
    }
}

// Runs at the start and once more when the update has replaced the interface bundle. The second
// run opens the bundle anew and so picks up the downloaded copy.
void Pregame::LoadScript()
{
    AssetBundlePtr bundle = OpenContentBundle(InterfaceBundle);
    if (!bundle)
    {
        const std::string text =
            "Không tải được giao diện trò chơi (Interface.native3d). Hãy thử thoát Game và vào lại!";
        // The boxes are this bundle's screens and nothing is logged before the first load: on the first load
        // this console line is all that says why the client stops.
        Stage::Console::LogError("Lỗi: " + text);
        ShowFatalBox("Lỗi", text);
        return;
    }
    LuaSystemManager::LoadFromAssetBundle(bundle);
    // The interpreter has taken the scripts by now, so the bundle is released; a reload opens it
    // again.
    bundle->Unload(true);
    Say("scripts loaded");
    // Called after each load, the reload included, so whoever sets it has to cope with a second
    // call.
    if (ScriptsLoaded)
    {
        ScriptsLoaded();
    }
}

void Pregame::ApplyServiceAddresses()
{
    // Needs GameInfo to be set: the optional is dereferenced without a test, and the version
    // callback assigns it just before calling here.
    const Engine::Downloader::GameInfo& info = *GameInfo;
    // The addresses are matched by position, so a change of order sends a request to another
    // service.
    Engine::Network::SDK::SDKRequestProcessor::SetAddresses({info.LoginAccountSDK, info.RegisterAccountSDK,
                                                             info.VerifyAccountSDK, info.DeleteAccountSDK,
                                                             info.ServerListURL, info.UpdateSelectServerUrl});
}

void Pregame::ExportUpdateList()
{
    // The file name comes from the version information and is joined to the data folder. It is
    // therefore accepted only as a relative path that stays inside that folder, and an empty one
    // would name the folder itself.
    if (!GameInfo || !UpdateFiles || !FileUtils::IsConfinedRelativePath(GameInfo->FileUpdateURL) ||
        GameInfo->FileUpdateURL.empty())
    {
        return;
    }
    const std::string path = FileUtils::Join(Stage::Application::PersistentDataPath(), GameInfo->FileUpdateURL);
    // A failed write is logged and nothing more; the list in memory stays in force for this run.
    if (!FileUtils::WriteAllText(path, UpdateFiles->ToXMLString()))
    {
        BKDebug::LogError("Cannot write the update list \"{0}\"", path);
    }
}

// Creates the downloader, shows its progress on a screen kept on top and calls onCompleted once
// everything has arrived. The method returns at once; the rest happens in the downloader's
// callbacks.
void Pregame::DownloadResources(const Engine::Downloader::UpdateFiles& needUpdateFiles,
                                std::function<void()> onCompleted)
{
    m_UIDownload = OpenScreen("DownloadResources", {}, true);
    auto& downloader = Stage::Scene::CreateObject(ResourcesDownloader::ObjectName).AddComponent<ResourcesDownloader>();
    downloader.ToDownloadFiles = needUpdateFiles;
    downloader.CdnUrl = GameInfo ? GameInfo->CdnUrl.value_or("") : std::string();
    // The same list object, not a copy, so entries changed on either side are included when
    // ExportUpdateList writes it.
    downloader.LocalUpdateFiles = UpdateFiles;
    downloader.ExportUpdateList = [this] { ExportUpdateList(); };
    // Adds the finished items to the local list, then closes the screen, then releases the waiting
    // flow. The callback keeps its own copy of the items because the parameter is gone when the
    // downloads end.
    downloader.Completed = [this, needUpdateFiles, onCompleted = std::move(onCompleted)]
    {
        for (const auto& file : needUpdateFiles.Files.value_or(std::vector<Engine::Downloader::UpdateFile>{}))
        {
            // The vector is optional and may be absent in a fresh list, so it is created before
            // the first push.
            if (!UpdateFiles->Files)
            {
                UpdateFiles->Files.emplace();
            }
            UpdateFiles->Files->push_back(file);
        }
        for (const auto& zip : needUpdateFiles.ZipFiles.value_or(std::vector<Engine::Downloader::UpdateZipFile>{}))
        {
            if (!UpdateFiles->ZipFiles)
            {
                UpdateFiles->ZipFiles.emplace();
            }
            UpdateFiles->ZipFiles->push_back(zip);
        }
        CloseScreen(m_UIDownload);
        Say("downloads done");
        if (onCompleted)
        {
            onCompleted();
        }
    };
    // onCompleted is not called, so the flow stays at its wait while the box is up. The box's
    // button closes the download screen and quits.
    downloader.Faild = [this](const std::string& reason)
    {
        m_Stopped = StopReason{"Lỗi", reason};
        Say("box Lỗi: " + reason);
        (void)UIFactory::ShowMessageBox(
            "Lỗi", reason,
            [this]
            {
                CloseScreen(m_UIDownload);
                Quit();
            },
            UIFactory::Action());
    };
    downloader.UpdateHint = [this](const std::string& text)
    {
        Say("download " + text);
        CallScreen(m_UIDownload, "UpdateHint", text);
    };
    downloader.UpdateDownloadInfo = [this](const std::string& text)
    {
        Say("download " + text);
        CallScreen(m_UIDownload, "UpdateDownloadInfo", text);
    };
    downloader.UpdateTotalDownloadFiles = [this](int done, int total)
    {
        Say(fmt::format("download {}/{} items", done, total));
        CallScreen(m_UIDownload, "UpdateTotalProgress", done, total);
    };
    // The speed is turned into text here, so the script receives a string it can show as it is.
    downloader.UpdateProgress = [this](int percent, std::int64_t speed) {
        CallScreen(m_UIDownload, "UpdateCurrentProgress", percent,
                   Brannock::Engine::Logic::Global::BytesToString(speed));
    };
}

void Pregame::LoadIcons()
{
    // Every icon bundle of the downloaded folder and of the packaged one, once per relative path: the loader
    // opens the downloaded copy of a file first, so a download replaces its packaged file and adds to the rest.
    std::set<std::string> files;
    for (const std::string& root :
         {Stage::Application::PersistentDataPath(), Stage::Application::StreamingAssetsPath()})
    {
        std::error_code error;
        const fs::path folder = fs::path(root) / "Interface/Icons";
        // The overload with an error code does not throw: a root without an icon folder is simply
        // skipped.
        if (!fs::is_directory(folder, error))
        {
            continue;
        }
        // Advancing through increment with an error code ends the walk of this root on a failure
        // instead of throwing; the names found up to then are kept.
        for (auto it = fs::recursive_directory_iterator(folder, error);
             !error && it != fs::recursive_directory_iterator(); it.increment(error))
        {
            if (it->is_regular_file(error) && it->path().extension() == ".native3d")
            {
                // The path is stored relative to the icon folder and with forward slashes, so
                // "npc/boss.native3d" found under both roots becomes one entry of the set.
                files.insert(fs::relative(it->path(), folder, error).generic_string());
            }
        }
    }
    for (const std::string& relative : files)
    {
        // Opened by its path under the icons folder, so a bundle in a subfolder is found.
        const std::string path = "Interface/Icons/" + relative;
        AssetBundlePtr bundle = AssetBundleUtils::LoadWithCrypto(path);
        if (!bundle)
        {
            BKDebug::LogError("AssetBundle '{0}' can not be loaded due to internal error.", path);
            // One unreadable bundle costs its own icons; the rest still load.
            continue;
        }
        // The name is the file name without folder and extension: "npc/boss.native3d" becomes
        // "boss". It is set before SpriteCacheManager receives the bundle.
        bundle->SetName(fs::path(relative).stem().string());
        SpriteCacheManager::Load(bundle);
        Say("icons " + relative);
    }
}

// Lets the flow pass when a network is reachable. Without one it stops at a fatal box, and on
// mobile data it waits for the user's consent.
Stage::Routine Pregame::CheckNetwork(Stage::Ref<Pregame> self)
{
    const Stage::NetworkReachability reachability = Stage::Application::Reachability();
    if (reachability == Stage::NetworkReachability::NotReachable)
    {
        self->ShowFatalBox("Lỗi", "Trò chơi yêu cầu có kết nối mạng, vui lòng kiểm tra!");
        // This condition stays false, so the caller is held here until the box's button quits the
        // application.
        Stage::WaitUntil never{[] { return false; }};
        co_await never;
    }
    if (reachability == Stage::NetworkReachability::ViaCarrierData)
    {
        auto answered = std::make_shared<bool>(false);
        self->Say("box Chú ý: mobile data");
        // The first action sets the flag and lets the flow go on; the second quits, which leaves
        // the flag unset.
        const std::string text = "Bạn đang sử dụng kết nối di động. Hệ thống khuyên bạn nên sử dụng kết nối WiFi để "
                                 "trải nghiệm trò chơi tốt hơn.";
        (void)UIFactory::ShowMessageBox("Chú ý", text, UIFactory::Action([answered] { *answered = true; }),
                                        UIFactory::Action(&Quit));
        Stage::Routine wait = WaitFor(answered);
        co_await wait;
    }
}

// Fetches the version information, then the update list, downloads what is needed and saves the
// new version. Each half creates a loader component and waits for its Done callback; a failure
// shows a fatal box and leaves the wait unfinished.
Stage::Routine Pregame::LoadVersionAndUpdateList(Stage::Ref<Pregame> self)
{
    self->m_UIFirstScreen = self->OpenScreen("FirstScreen");
    // One flag serves both halves. It is put back to false between them, because the second wait
    // would otherwise end at once.
    auto halfDone = std::make_shared<bool>(false);
    auto& version = Stage::Scene::CreateObject("LoadVersion").AddComponent<LoadVersion>();
    version.ServiceURL = self->PatchServiceURL;
    // The loader lives on its own scene object and may answer after this component is gone, so its
    // callbacks hold a Ref and test it.
    version.Faild = [self](const std::string&)
    {
        if (Pregame* pregame = self.Get())
        {
            pregame->ShowFatalBox("Lỗi", "Không tìm thấy phiên bản trò chơi. Hãy thử thoát Game và vào lại!");
        }
    };
    version.Done = [self, halfDone](const Engine::Downloader::GameInfo& info, LoadVersionResult result)
    {
        Pregame* pregame = self.Get();
        if (pregame == nullptr)
        {
            return;
        }
        // Has to be assigned before ApplyServiceAddresses, which reads it.
        pregame->GameInfo = info;
        pregame->ApplyServiceAddresses();
        pregame->Say("version " + info.Version.value_or("") + ", content " + info.ResourceVersion.value_or(""));
        // An outdated application does not set the flag, so the flow stays at the first wait while
        // the box offers the store.
        if (result == LoadVersionResult::RequireReDownloadApp)
        {
            pregame->m_Halted = true;
            pregame->m_Stopped = StopReason{"Cập nhật ứng dụng", info.NewVersionHint.value_or("")};
            pregame->Say("box Cập nhật ứng dụng: " + info.NewVersionHint.value_or(""));
            const std::string platform = Stage::Device::OsFamily();
            // On a platform other than these two the address is empty, and the box's button then
            // just quits.
            const std::string store = platform == "ios"       ? info.GameIoSURL.value_or("")
                                      : platform == "android" ? info.GameAndroidURL.value_or("")
                                                              : std::string();
            (void)UIFactory::ShowMessageBox(
                "Cập nhật ứng dụng", info.NewVersionHint.value_or(""),
                [store]
                {
                    if (!store.empty())
                    {
                        Stage::Application::OpenUrl(store);
                    }
                    Quit();
                },
                UIFactory::Action());
            return;
        }
        *halfDone = true;
    };
    Stage::Routine versionDone = WaitFor(halfDone);
    co_await versionDone;

    *halfDone = false;
    // Set in the list callback but read after the downloads, when the new interface bundle is in
    // place.
    auto reloadScripts = std::make_shared<bool>(false);
    auto& list = Stage::Scene::CreateObject("UpdateListLoader").AddComponent<UpdateListLoader>();
    // The first wait has ended, so the version callback has filled GameInfo and it can be
    // dereferenced.
    list.Info = *self->GameInfo;
    list.Faild = [self](const std::string&)
    {
        if (Pregame* pregame = self.Get())
        {
            pregame->ShowFatalBox("Lỗi", "Không tìm thấy thông tin tài nguyên trò chơi. Hãy thử lại sau!");
        }
    };
    list.Done = [self, halfDone, reloadScripts](const Engine::Downloader::UpdateFiles& local,
                                                const Engine::Downloader::UpdateFiles& toDownload)
    {
        Pregame* pregame = self.Get();
        if (pregame == nullptr)
        {
            return;
        }
        for (const auto& file : toDownload.Files.value_or(std::vector<Engine::Downloader::UpdateFile>{}))
        {
            // Compares the last path component, so an entry with a folder in front of the file
            // name matches as well.
            if (fs::path(file.FileName).filename() == InterfaceBundle)
            {
                *reloadScripts = true;
            }
        }
        *pregame->UpdateFiles = local;
        // Rebuilt from empty: it collects the zip packages that are not flagged for the first
        // download. The list given to DownloadResources below is not reduced by this.
        pregame->ListUpdateLaterFiles = Engine::Downloader::UpdateFiles();
        pregame->ListUpdateLaterFiles.ZipFiles.emplace();
        for (const auto& zip : toDownload.ZipFiles.value_or(std::vector<Engine::Downloader::UpdateZipFile>{}))
        {
            if (!zip.IsFirstDownload)
            {
                pregame->ListUpdateLaterFiles.ZipFiles->push_back(zip);
            }
        }
        // Nothing to fetch: the flag is set directly and no box is shown.
        if (toDownload.Count() <= 0)
        {
            *halfDone = true;
            return;
        }
        pregame->Say(
            fmt::format("box Thông báo: {} items to download, {} bytes", toDownload.Count(), toDownload.TotalBytes()));
        (void)UIFactory::ShowMessageBox(
            "Thông báo", "Có tài nguyên cần tải xuống. Ấn OK để bắt đầu tải!",
            [self, halfDone, toDownload]
            {
                // The user may press the button much later, so the component is tested again. The
                // callback carries its own copy of the list, as the parameter ends with the Done
                // call.
                if (Pregame* alive = self.Get())
                {
                    alive->DownloadResources(toDownload, [halfDone] { *halfDone = true; });
                }
            },
            UIFactory::Action(&Quit));
    };
    Stage::Routine listDone = WaitFor(halfDone);
    co_await listDone;

    // The object may have been destroyed during the wait, so it is looked up again before its
    // members are used.
    Pregame* pregame = self.Get();
    if (pregame == nullptr)
    {
        co_return;
    }
    // Runs after the downloaded entries were appended to the local list in the Completed callback.
    pregame->UpdateFiles->Tidy();
    const std::string versionPath = FileUtils::Join(Stage::Application::PersistentDataPath(), LoadVersion::VersionFile);
    // The version is written after the download wait, so a run that ends during the downloads does
    // not reach this write.
    if (!FileUtils::WriteAllText(versionPath, pregame->GameInfo->ToXMLString()))
    {
        BKDebug::LogError("Cannot write the version information \"{0}\"", versionPath);
    }
    pregame->Say("saved Version.xml");
    if (*reloadScripts)
    {
        pregame->Say("Interface.native3d changed: reloading the scripts");
        pregame->LoadScript();
        // Reopening the bundle may have refused the downloaded copy, so the user is told before
        // the flow goes on.
        Stage::Routine told = TellBrokenFiles(self);
        co_await told;
        // The earlier pointer dates from before the wait and cannot be relied on after it.
        pregame = self.Get();
        if (pregame == nullptr)
        {
            co_return;
        }
    }
    pregame->CloseScreen(pregame->m_UIFirstScreen);
}

// Opens the two configuration bundles and runs the load one step per frame, reporting progress to
// its own screen. A bundle or a step that fails ends in a fatal box and a wait that does not
// finish.
Stage::Routine Pregame::LoadConfig(Stage::Ref<Pregame> self)
{
    self->m_UILoadConfig = self->OpenScreen("LoadConfig");
    ConfigLoadBundles bundles{self->OpenContentBundle("Config.native3d"),
                              self->OpenContentBundle("Roles/Actions/ActionConfig.native3d")};
    if (!bundles.Config || !bundles.ActionConfig)
    {
        self->ShowFatalBox("Lỗi", fmt::format("Không tải được cấu hình trò chơi ({}). Hãy thử thoát Game và vào lại!",
                                              !bundles.Config ? "Config.native3d" : "ActionConfig.native3d"));
        Stage::WaitUntil never{[] { return false; }};
        co_await never;
    }
    // Both bundles opened, but perhaps from the packaged copy. The user hears about refused
    // downloads before the steps begin, and TellBrokenFiles empties the list.
    if (!self->m_BrokenFiles.empty())
    {
        Stage::Routine told = TellBrokenFiles(self);
        co_await told;
        if (self.Get() == nullptr)
        {
            co_return;
        }
    }
    const auto progress = [self](int percent)
    {
        if (Pregame* pregame = self.Get())
        {
            pregame->Say(fmt::format("loading configuration {}%", percent));
            pregame->CallScreen(pregame->m_UILoadConfig, "UpdateProgress", percent);
        }
    };
    progress(5);
    // The steps refer to this Pregame, which is why the loop tests the Ref after each wait and
    // before it runs the next step.
    auto load = std::make_shared<ConfigurationLoad>(MakeConfigurationLoad(*self));
    for (;;)
    {
        // Giving up a frame before each step lets the screen draw the progress between them.
        Stage::NextFrame frame;
        co_await frame;
        if (self.Get() == nullptr)
        {
            co_return;
        }
        load->RunNextStep(bundles,
                          [&progress](const ConfigLoadStep& step)
                          {
                              // A negative percentage marks a step without a progress value of its
                              // own; the bar then stays where it was.
                              if (step.Percent >= 0)
                              {
                                  progress(step.Percent);
                              }
                          });
        const auto& report = load->Report();
        // A failed step is tested before Finished, so the loop cannot leave as though the load had
        // succeeded.
        if (!report.Succeeded)
        {
            self->ShowFatalBox("Lỗi", fmt::format("Tải cấu hình thất bại ở bước {} ({}). Hãy thử thoát Game và vào "
                                                  "lại!",
                                                  report.StepsDone + 2, report.FailedStep));
            Stage::WaitUntil never{[] { return false; }};
            co_await never;
        }
        if (!self->m_BrokenFiles.empty())
        {
            // A kept bundle's download was refused and its packaged copy kept instead.
            Stage::Routine told = TellBrokenFiles(self);
            co_await told;
            if (self.Get() == nullptr)
            {
                co_return;
            }
        }
        if (load->Finished())
        {
            break;
        }
    }
    // The steps read from both bundles, so these are unloaded after the last one has run.
    bundles.Config->Unload(true);
    bundles.ActionConfig->Unload(true);
    // The report line is written when both bundles confirm that they are unloaded.
    if (!bundles.Config->IsLoaded() && !bundles.ActionConfig->IsLoaded())
    {
        self->Say("unloaded Config.native3d and Roles/Actions/ActionConfig.native3d");
    }
    self->CloseScreen(self->m_UILoadConfig);
}

Stage::Routine Pregame::Test()
{
    // Opens the Friends screen without script arguments; the routine ends one frame later.
    LuaSystemAPI_GUI::MainCallUI("Friends", false);
    Stage::NextFrame frame;
    co_await frame;
}

// Awaits the steps of the start one after another. Between them it tests that the component still
// exists and that no fatal box has stopped the start, and returns early if either fails.
Stage::Routine Pregame::BeginFlow(Stage::Ref<Pregame> self)
{
    Stage::Routine preload = Preload(self);
    co_await preload;
    // The Ref is tested first, because m_Halted can be read only while the component exists.
    if (self.Get() == nullptr || self->m_Halted)
    {
        co_return;
    }
    Stage::Routine network = CheckNetwork(self);
    co_await network;
    Stage::Routine version = LoadVersionAndUpdateList(self);
    co_await version;
    if (self.Get() == nullptr || self->m_Halted)
    {
        co_return;
    }
    Stage::Routine config = LoadConfig(self);
    co_await config;
    if (self.Get() == nullptr || self->m_Halted)
    {
        co_return;
    }
    // The login map is loaded before the screen opens; without this hook the screen opens alone.
    if (self->Seams.LoadLoginMap)
    {
        self->Seams.LoadLoginMap();
    }
    self->ShowUILogin();
    // Set after the login screen was requested; the early returns above leave it false.
    self->m_FlowEnded = true;
}

} // namespace Brannock::Game::Logic
