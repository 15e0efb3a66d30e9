#include "app/StartScene.h"

#include "app/MainGame.h"
#include "app/NativeLibrary.h"
#include "app/Pregame.h"
#include "data/cache/UIResourcesManager.h"
#include "data/session/CanvasManager.h"
#include "data/session/SessionData.h"
#include "data/sound/Map.h"
#include "events/CombatView.h"
#include "events/EventSeams.h"
#include "events/TCPGameEventProcessor.h"
#include "foundation/io/DownloadManager.h"
#include "foundation/runtime/BKDebug.h"
#include "foundation/runtime/LogServiceManager.h"
#include "foundation/runtime/MainThread.h"
#include "foundation/runtime/ObjectPool.h"
#include "foundation/runtime/StartupServices.h"
#include "gui/UIFactory.h"
#include "gui/api/LuaSystemAPI_GUI.h"
#include "gui/native/NativeComponents.h"
#include "net/ConnectionHooks.h"
#include "net/iap/IAPManager.h"
#include "render/AnimationPlayer.h"
#include "render/FPSCounter.h"
#include "render/FXRenderer.h"
#include "render/MapTextRenderer.h"
#include "render/RenderComponents.h"
#include "render/audio/AudioPlayer.h"
#include "render/creatures/GrowPointRenderer.h"
#include "render/creatures/MonsterRenderer.h"
#include "render/input/SwipeHandler.h"
#include "render/input/ViewSeams.h"
#include "render/map/MapRenderer.h"
#include "render/roles/RoleRenderer.h"
#include "script/coroutine/LuaCoroutineExecutor.h"
#include "script/executor/BehaviourExecutor.h"
#include "script_api/api/LuaSystemAPI_Data.h"
#include "script_api/api/LuaSystemAPI_Game.h"
#include "stage/app/Application.h"
#include "stage/asset/BuiltinResources.h"
#include "stage/bundle/Bundle.h"
#include "stage/canvas/Canvas.h"
#include "stage/canvas/CanvasRaycaster.h"
#include "stage/canvas/RectTransform.h"
#include "stage/render/Camera.h"
#include "stage/render/Light.h"
#include "stage/render/Material.h"
#include "stage/render/TextLabel3D.h"
#include "stage/scene/Scene.h"
#include "world/WorldComponents.h"
#include "world/camera/MainCamera.h"
#include "world/creatures/CreatureKinds.h"
#include "world/fixed/FixedObjects.h"
#include "world/login/LoginMap.h"
#include "world/map/MapRendererSeam.h"
#include "world/movement/StoryBoardManager.h"
#include "world/npcs/NPCKinds.h"
#include "world/objects/ObjectManager.h"
#include "world/plates/UIHeader.h"
#include "world/previews/ModelPreview.h"
#include "world/scene/GScene.h"
#include "world/seams/RenderSeams.h"
#include "world/sky/SkyBoxManager.h"
#include "world/spawn/SpawnQueue.h"
#include "world/spawn/Spawner.h"
#include "world/views/NPC.h"
#include "world/zone/PlayZone.h"

#include <filesystem>
#include <variant>
#include <vector>

namespace Brannock::Game::Logic
{
namespace
{
Stage::RectTransform& Root(const char* name, Stage::SceneObject& canvas)
{
    Stage::SceneObject& object = Stage::Scene::CreateObject(name);
    auto& rect = object.AddComponent<Stage::RectTransform>();
    rect.SetParent(&canvas.GetTransform(), false);
    rect.SetAnchors(Stage::Vector2(0, 0), Stage::Vector2(1, 1));
    rect.SetSizeDelta(Stage::Vector2(0, 0));
    return rect;
}

// The floating combat texts' styles, one label template each.
constexpr const char* TextStyles[] = {"SkillName",
                                      "DamageDealt",
                                      "CritDamageDealt",
                                      "PetDamageDealt",
                                      "PetCritDamageDealt",
                                      "StrikeThroughDamageDealt",
                                      "DamageTaken",
                                      "CritDamageTaken",
                                      "StrikeThroughDamageTaken",
                                      "Miss",
                                      "HPHeal",
                                      "ManaHeal"};

// The engine's built-in resources, reachable by path: the materials, shaders, font and the effect and
// selection templates. The content's own ("Resources.bundle", the name-plate templates, which a download
// may replace) are mounted by the pre-game flow's first step.
void MountBuiltinResources()
{
    const std::filesystem::path bundle =
        std::filesystem::path(Stage::Application::StreamingAssetsPath()) / "Builtin.bundle";
    if (auto loaded = Stage::Bundle::LoadFromFile(bundle.string()))
    {
        Stage::BuiltinResources::Mount(std::move(loaded));
    }
    else
    {
        Engine::Utilities::BKDebug::LogError("The built-in resources \"" + bundle.string() + "\" cannot be loaded");
    }
}

// The map scene and the play zone go (the way back to login, a reconnect).
void DestroyWorld()
{
    if (auto current = std::dynamic_pointer_cast<Objects::GScene>(Engine::Logic::SessionData::Scene()))
    {
        current->Destroy();
    }
    if (PlayZone* zone = PlayZone::Instance())
    {
        zone->Destroy();
    }
}

// The queued short records of other players and deco bots as the role records the spawners take.
Network::Data::RoleData QueuedRole(const Objects::SpawnQueue::Record& record)
{
    if (const auto* mini = std::get_if<std::shared_ptr<Network::Data::RoleDataMini>>(&record); mini && *mini)
    {
        return Network::TCPGameEventProcessor::ToRoleData(**mini);
    }
    if (const auto* bot = std::get_if<std::shared_ptr<Network::Data::GC_DecoBotData>>(&record); bot && *bot)
    {
        return Network::TCPGameEventProcessor::ToRoleData(**bot);
    }
    return {};
}
} // namespace

StartScene StartScene::Build()
{
    StartScene scene;
    // Layers are named before anything of the scene exists, so every lookup by name finds them.
    Stage::Layers::Install(ProjectLayers);
    Renderers::RenderComponents::Register();
    Engine::Utilities::Native::UI::NativeComponents::Register();
    WorldComponents::Register();
    MountBuiltinResources();
    // The sound pool is made of the renderers' player (before the configuration load makes the pool).
    Components::AudioPlayer::UseForSoundManager();
    // The long-lived objects sit under "Game Scripts", one of the roots a map change keeps.
    Stage::SceneObject& scripts = Stage::Scene::CreateObject("Game Scripts");
    const auto child = [&scripts](const char* name) -> Stage::SceneObject&
    {
        Stage::SceneObject& object = Stage::Scene::CreateObject(name);
        object.GetTransform().SetParent(&scripts.GetTransform(), false);
        return object;
    };
    Stage::SceneObject& services = child("MainThread");
    services.AddComponent<Engine::Utilities::MainThread>();
    services.AddComponent<Engine::Utilities::DownloadManager>();
    services.AddComponent<Engine::Utilities::LogServiceManager>();
    services.AddComponent<ObjectManager>();
    services.AddComponent<StoryBoardManager>();
    services.AddComponent<Renderers::MapRenderer>();
    services.AddComponent<Engine::Managers::UIResourcesManager>();
    services.AddComponent<Engine::Network::IAP::IAPManager>();
    // The renderers the world draws with. The effect factory finds "Temporary Templates" by name among
    // the active objects when it wakes, so the holder stays active.
    child("Temporary Templates");
    Stage::SceneObject& renderers = child("Renderers");
    renderers.AddComponent<Renderers::FXRenderer>();
    renderers.AddComponent<Renderers::RoleRenderer>();
    renderers.AddComponent<Renderers::MonsterRenderer>();
    renderers.AddComponent<Renderers::GrowPointRenderer>();
    renderers.AddComponent<Renderers::FPSCounter>();
    renderers.AddComponent<Renderers::SwipeHandler>();
    Stage::SceneObject& labels = child("Text Templates");
    labels.SetActive(false);
    std::vector<Renderers::MapTextRenderer::TextPool> styles;
    for (const char* style : TextStyles)
    {
        Stage::SceneObject& model = Stage::Scene::CreateObject(style);
        model.GetTransform().SetParent(&labels.GetTransform(), false);
        model.AddComponent<Stage::TextLabel3D>();
        styles.push_back({style, Stage::Ref<Stage::SceneObject>(&model)});
    }
    Stage::SceneObject& texts = child("MapTextRenderer");
    texts.SetActive(false);
    texts.AddComponent<Renderers::MapTextRenderer>().SetPoolModels(std::move(styles));
    texts.SetActive(true);
    // The game camera rig with its camera, and the day and night light.
    Stage::SceneObject& rig = child("Main Camera");
    Stage::SceneObject& camera = Stage::Scene::CreateObject("Camera");
    camera.GetTransform().SetParent(&rig.GetTransform(), false);
    camera.AddComponent<Stage::Camera>();
    // The world finds its camera by this tag (taps, ray casts, culling).
    camera.SetTag("MainCamera");
    auto& mainCamera = rig.AddComponent<Components::MainCamera>();
    // Tilted no lower than -30 degrees, the camera stays about 35 to 41 units above the leader at every point of
    // its pinch segments, phone and tablet; at the component's -45 it would go under the ground.
    mainCamera.VerticalRotateRange = {-30.0f, 45.0f};
    Components::MainCamera::InstallLeaderCamera();
    Components::AnimationPlayer::SetCameraLookup(&Renderers::ViewSeams::GameCamera);
    Stage::SceneObject& sky = child("SkyBoxManager");
    sky.SetActive(false);
    auto& skyBox = sky.AddComponent<Components::SkyBoxManager>();
    skyBox.Light = Stage::Ref<Stage::Light>(&sky.AddComponent<Stage::Light>());
    skyBox.SkyBoxMaterial = Stage::Material::Create(nullptr);
    sky.SetActive(true);
    Components::SkyBoxManager::InstallMapColors();
    Stage::SceneObject& pools = child("ObjectPools");
    Stage::SceneObject& previewCamera = child("PreviewCamera");
    Components::ModelPreview::SetPreviewCamera(&previewCamera.AddComponent<Stage::Camera>());

    // The entry's fields are set before it wakes, as the start scene's would be.
    Stage::SceneObject& main = child("MainGame");
    main.SetActive(false);
    auto& mainGame = main.AddComponent<MainGame>();
    mainGame.SetObjectPools(Stage::Ref<Stage::Transform>(&pools.GetTransform()));
    mainGame.SetPreviewCamera(Stage::Ref<Stage::SceneObject>(&previewCamera));
    main.SetActive(true);
    main.AddComponent<NativeLibrary>();
    scene.Main = Stage::Ref<MainGame>(&mainGame);

    // What the earlier layers left for the start-up to fill.
    Engine::Utilities::ObjectPool::SetPoolHolder(mainGame.ObjectPools());
    LuaSystem::API::LuaSystemAPI_GUI::Install();
    LuaSystem::API::LuaSystemAPI_Data::Install();
    LuaSystem::API::LuaSystemAPI_Game::Install();
    LuaSystem::UIFactory::ConnectNetworkPrompts();
    // The world's seams into the renderers, spawners and previewers.
    Objects::RenderSeams::Install();
    Objects::MapRendererSeam::Install();
    Objects::Spawner::Install();
    Objects::CreatureKinds::Install();
    Objects::NPCKinds::Install();
    Components::NPC::InstallCreators();
    Objects::FixedObjects::Install();
    Components::ModelPreviewBuilders::Install();
    Components::UIHeader::InstallStallSelection();
    Components::Map::SetMusicSource(&Renderers::MapRenderer::GetMapMusic);
    Objects::SpawnQueue::SetRoleConversion(&QueuedRole);
    Renderers::ViewSeams::SetJoystick(&PlayZone::GestureJoystick);
    Engine::Utilities::StartupServices::SetLeaderRoleNameSource(
        []() -> std::optional<std::string>
        {
            const auto& role = Engine::Logic::SessionData::RoleData();
            return role ? role->RoleName : std::nullopt;
        });
    auto& hooks = Engine::Network::ConnectionHooks::Current();
    hooks.NewTCPGame = [](const std::string& ip, int port, Engine::Network::TCPGameConnectType type)
    {
        if (Pregame* pregame = Pregame::Instance())
        {
            pregame->NewTCPGame(ip, port, type);
        }
    };
    hooks.BackToLogin = []
    {
        if (Pregame* pregame = Pregame::Instance())
        {
            pregame->BackToLogin();
        }
    };

    Stage::SceneObject& canvas = Stage::Scene::CreateObject("Canvas");
    canvas.AddComponent<Stage::Canvas>();
    canvas.AddComponent<Stage::CanvasRaycaster>();
    Stage::RectTransform& underLayRoot = Root("UnderLayUIRoot", canvas);
    Stage::RectTransform& mainRoot = Root("MainUIRoot", canvas);
    Stage::RectTransform& topRoot = Root("AlwaysOnTopUIRoot", canvas);
    canvas.AddComponent<Engine::Managers::CanvasManager>().SetRoots(underLayRoot, mainRoot, topRoot);
    Stage::SceneObject& executors = child("BehaviourExecutor");
    executors.AddComponent<LuaSystem::BehaviourExecutor>().SetUIRoots(&mainRoot, &topRoot);
    executors.AddComponent<LuaSystem::LuaCoroutineExecutor>();

    Stage::SceneObject& flow = child("Pregame");
    Pregame& pregame = flow.AddComponent<Pregame>();
    scene.Flow = Stage::Ref<Pregame>(&pregame);

    // The world's parts the flow reaches, and the server events' seams into the play zone and the flow.
    child("LoginMap").AddComponent<Components::LoginMap>();
    const auto scenery = [](void (Components::LoginMap::*load)())
    {
        return [load]
        {
            if (Components::LoginMap* map = Components::LoginMap::Instance())
            {
                (map->*load)();
            }
        };
    };
    pregame.Seams.LoadLoginMap = scenery(&Components::LoginMap::LoadLoginMap);
    pregame.Seams.LoadSelectRoleMap = scenery(&Components::LoginMap::LoadSelectRoleMap);
    pregame.Seams.LoadCreateRoleMap = scenery(&Components::LoginMap::LoadCreateRoleMap);
    pregame.Seams.DestroyCurrentMap = scenery(&Components::LoginMap::DestroyCurrentMap);
    pregame.Seams.PlayZoneExists = [] { return PlayZone::Instance() != nullptr; };
    pregame.Seams.DestroyWorld = &DestroyWorld;
    // A reconnect after a lost connection tears the map and the play zone down first, as the way back does.
    hooks.DestroyWorld = &DestroyWorld;
    Network::TCPGameEventProcessor::Register();
    // The world's spawners and the renderers' combat texts, in place before the first server event.
    (void)Network::EventSeams::SpawnersInUse();
    (void)Network::CombatSeams::ViewInUse();
    auto& events = Network::EventSeams::Get();
    events.InstantiatePlayZone = [] { PlayZone::Instantiate(); };
    events.ShowUILoadingMap = [](std::int32_t mapID)
    {
        if (PlayZone* zone = PlayZone::Instance())
        {
            zone->ShowUILoadingMap(mapID);
        }
    };
    events.ShowSelectServer = []
    {
        if (Pregame* flowNow = Pregame::Instance())
        {
            flowNow->ShowSelectServer();
        }
    };
    events.LoadLoginMap = []
    {
        if (Pregame* flowNow = Pregame::Instance(); flowNow != nullptr && flowNow->Seams.LoadLoginMap)
        {
            flowNow->Seams.LoadLoginMap();
        }
    };
    events.DoSwitchServer = [](const Network::Data::SwitchServerData& record)
    { SwitchServer::DoSwitchServer(&record); };
    return scene;
}

} // namespace Brannock::Game::Logic
