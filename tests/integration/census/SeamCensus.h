/*
 * Builds a table of named yes-or-no checks on the running client and reports which of them fail.
 * Rows makes the table, each row pairing a name and a phase with a check, and Empty runs the
 * checks of one phase in table order and gathers the names that answered false. The checks read
 * process-wide instances and hook sets, so the start scene must be built and have run a frame
 * before the first call. The sound pool and effect factory checks also act on the client: one
 * borrows a player, the other plants an object and runs a clean-up.
 */
#pragma once

// The census of the assembled client: every seam, hook, registry and start-scene component that the
// client's own code reads, with what the real start scene must have put there. A seam added later joins
// the table with one row.

#include "app/MainGame.h"
#include "app/Pregame.h"
#include "data/cache/UIResourcesManager.h"
#include "data/session/CanvasManager.h"
#include "data/sound/Map.h"
#include "data/sound/SoundManager.h"
#include "events/CombatView.h"
#include "events/EventSeams.h"
#include "events/WorldSpawners.h"
#include "foundation/io/DownloadManager.h"
#include "foundation/runtime/LogServiceManager.h"
#include "foundation/runtime/MainThread.h"
#include "foundation/runtime/ObjectPool.h"
#include "gui/widgets/ModelPreviews.h"
#include "gui/widgets/PlayZoneJoyStick.h"
#include "net/ConnectionHooks.h"
#include "net/iap/IAPManager.h"
#include "render/AnimationPlayer.h"
#include "render/FPSCounter.h"
#include "render/FXRenderer.h"
#include "render/MapTextRenderer.h"
#include "render/audio/AudioPlayer.h"
#include "render/creatures/GrowPointRenderer.h"
#include "render/creatures/MonsterRenderer.h"
#include "render/input/SwipeHandler.h"
#include "render/input/ViewSeams.h"
#include "render/map/MapRenderer.h"
#include "render/roles/RoleRenderer.h"
#include "script/coroutine/LuaCoroutineExecutor.h"
#include "script/executor/BehaviourExecutor.h"
#include "stage/asset/BuiltinResources.h"
#include "stage/asset/Prefab.h"
#include "stage/render/Camera.h"
#include "stage/scene/Scene.h"
#include "world/camera/MainCamera.h"
#include "world/login/LoginMap.h"
#include "world/movement/StoryBoardManager.h"
#include "world/objects/ObjectManager.h"
#include "world/scene/GScene.h"
#include "world/scene/WorldSeams.h"
#include "world/sky/SkyBoxManager.h"
#include "world/spawn/SpawnKinds.h"
#include "world/spawn/SpawnQueue.h"
#include "world/zone/PlayZone.h"

#include <functional>
#include <string>
#include <vector>

namespace Brannock::App::Testing
{

// When a row can be judged: as soon as the start scene has run a frame, or once the player is in a map.
enum class CensusPhase
{
    // SeamCensusTest judges these rows twice, after the first frame and again once the leader
    // stands in the map, so a check placed here has to stay true during play as well.
    Start,
    // For rows that depend on the play zone. The test asks for them only after the current scene
    // is ready and has a leader.
    InGame,
};

// Rows fills this by position, as name, phase, check, so a change in the order of the fields has
// to be made in the table too.
struct CensusRow
{
    // The only thing a failed test prints about the row, so it should be unique and say what was
    // expected, as in "EventSeams.DoJump left to the role".
    std::string Name;
    CensusPhase When;
    // Called when the census is taken, not when the table is built, so it sees the state of that
    // moment. It must be set, since calling an empty std::function throws, and it should answer
    // false on a missing instance instead of reading through it, so that the remaining rows are
    // still judged.
    std::function<bool()> Holds;
};

namespace Census
{
using Game::Objects::SpawnKinds;
using Game::Objects::WorldSeams;
using Game::Renderers::ViewSeams;

// Tells only that a seam has been set, not what it leads to. A default-made std::function or a
// null smart pointer gives false, one holding a lambda or an object gives true.
template <class T> bool Filled(const T& seam)
{
    // The cast is needed because std::function and the smart pointers convert to bool only
    // explicitly; a plain return of the seam would not compile for them.
    return static_cast<bool>(seam);
}

// A pooled sound player is the renderers' player, with its pause of 1 s between loops.
inline bool SoundPoolPlaysTheRenderersPlayer()
{
    // Borrowed from the pool the game itself uses, so a player obtained here has to be handed back
    // below.
    Game::Components::AudioPlayerBase* player = Engine::Managers::SoundManager::MakeAudioPlayer();
    if (player == nullptr)
    {
        return false;
    }
    // The cast gives null for a player of another type, and the pause is then not compared. The
    // pause is checked against the class's own constant, so a changed default needs no edit here.
    const bool renderers = dynamic_cast<Game::Components::AudioPlayer*>(player) != nullptr &&
                           player->LoopDelay() == Game::Components::AudioPlayer::DefaultLoopDelay;
    // Handed back whether or not it was the right type. The answer is worked out first, because
    // the player is no longer ours to read after this call.
    Engine::Managers::SoundManager::ReturnAudioPlayer(*player);
    return renderers;
}

// The effect factory's clean-up empties the start scene's "Temporary Templates".
inline bool EffectFactoryCleansTheTemporaryTemplates()
{
    Game::Renderers::FXRenderer* effects = Game::Renderers::FXRenderer::Instance();
    // Looked up by the name the factory itself declares, so the check follows a renamed constant,
    // and the scene must then carry the new name.
    Stage::SceneObject* holder = Stage::Scene::FindObject(Game::Renderers::FXRenderer::TemporaryTemplatesName);
    // Tested before the probe is made, so a failed lookup leaves no stray object in the scene.
    if (effects == nullptr || holder == nullptr)
    {
        return false;
    }
    Stage::SceneObject& probe = Stage::Scene::CreateObject("Census Probe");
    // The probe has to hang under the holder before the clean-up runs, or its fate would say
    // nothing about the holder.
    probe.GetTransform().SetParent(&holder->GetTransform(), false);
    // The factory's real clean-up, not one limited to the probe, and it runs each time the start
    // rows are judged.
    effects->CollectGarbages();
    // Asks for the mark of destruction at once, without stepping a frame in between, while the
    // reference can still be used.
    return probe.IsPendingDestroy();
}

// The game camera: the rig's camera, tagged as the main camera, and what the world's views use.
inline bool TheGameCameraIsTheMainCamera()
{
    const Game::Components::MainCamera* rig = Game::Components::MainCamera::Instance();
    // A missing rig becomes a missing camera, so the one null test below covers both.
    Stage::Camera* camera = rig == nullptr ? nullptr : rig->Camera();
    // Compares identity, not mere presence: the rig, the main camera lookup and the view seam must
    // all give the same object. The null test comes first because the tag is read through the
    // pointer.
    return camera != nullptr && Stage::Camera::Main() == camera && camera->GetSceneObject().Tag() == "MainCamera" &&
           ViewSeams::GameCamera() == camera;
}

// The preview camera must exist and hold a camera component, yet lack the main camera's tag, so
// that a lookup by that tag cannot settle on it in place of the game camera.
inline bool ThePreviewCameraIsNoMainCamera()
{
    const MainGame* main = MainGame::Instance();
    // Null both when there is no MainGame and when its preview camera refers to no object; either
    // fails the row.
    const Stage::SceneObject* object = main == nullptr ? nullptr : main->PreviewCamera().Get();
    return object != nullptr && object->GetComponent<Stage::Camera>() != nullptr && object->Tag() != "MainCamera";
}

// One row stands for the manager and its three roots together, so a failure does not tell which of
// the four is absent.
inline bool CanvasManagerHoldsItsRoots()
{
    const Engine::Managers::CanvasManager* canvas = Engine::Managers::CanvasManager::Instance();
    return canvas != nullptr && canvas->UnderLayUIRoot() != nullptr && canvas->MainUIRoot() != nullptr &&
           canvas->AlwaysOnTopUIRoot() != nullptr;
}

// A sky box manager that is present but lacks its light or its material fails too, which a plain
// instance check would let through.
inline bool TheSkyBoxHasItsLightAndMaterial()
{
    const Game::Components::SkyBoxManager* sky = Game::Components::SkyBoxManager::Instance();
    return sky != nullptr && sky->Light.Get() != nullptr && sky->SkyBoxMaterial != nullptr;
}

// Judges only that both handlers are set. That a swipe turns the rig and a pinch moves the camera
// is tested in ClientInputTests.
inline bool TheSwipesTurnTheGameCamera()
{
    const Game::Renderers::SwipeHandler* gestures = Game::Renderers::SwipeHandler::Instance();
    return gestures != nullptr && Filled(gestures->OnSwipeDetected) && Filled(gestures->OnPinchingDetected);
}

// Loads the mark by the path GScene holds, so path and built-in resource are checked against each
// other. A prefab without a root object counts as absent.
inline bool TheSelectionMarkIsBuiltIn()
{
    const auto prefab = Stage::BuiltinResources::Load<Stage::Prefab>(Game::Objects::GScene::SelectTargetDecorationPath);
    return prefab != nullptr && prefab->Root() != nullptr;
}

// Runs no check itself. The rows capture the small accessors below by value, so the table may
// outlive this call, and each accessor fetches its instance anew whenever a row is judged.
inline std::vector<CensusRow> Rows()
{
    using P = CensusPhase;
    // The written return type matters here and in the next three: without it the lambda would
    // return by value, and the reference to the shared instance would be lost.
    const auto world = []() -> WorldSeams& { return WorldSeams::Get(); };
    const auto kinds = []() -> SpawnKinds& { return SpawnKinds::Get(); };
    const auto events = []() -> Game::Network::EventSeams& { return Game::Network::EventSeams::Get(); };
    const auto hooks = []() -> Engine::Network::ConnectionHooks&
    { return Engine::Network::ConnectionHooks::Current(); };
    // Takes a pointer to a member, so one helper serves seams of different types:
    // flow(&Scenery::LoadLoginMap) tests pregame->Seams.LoadLoginMap. With no Pregame instance
    // every row that uses it fails.
    const auto flow = [](auto field)
    {
        const Game::Logic::Pregame* pregame = Game::Logic::Pregame::Instance();
        // The arrow binds tighter than the member pointer operator, so this reads the chosen field
        // of Seams and needs no brackets.
        return pregame != nullptr && Filled(pregame->Seams.*field);
    };
    using Scenery = Game::Logic::Pregame::Scenery;
    // Table order is also the order of the report. Rows named "left to" are turned round and hold
    // while their hook is empty, so StopAutoPath must be filled in WorldSeams but empty in
    // EventSeams. Rows that need the play zone carry the in-game phase; under the start phase they
    // would be judged before the player is in a map.
    return {
        // The world's seams.
        {"WorldSeams.MapRenderer", P::Start, [=] { return Filled(world().MapRenderer); }},
        {"WorldSeams.CreatureRenderers", P::Start, [=] { return Filled(world().CreatureRenderers); }},
        {"WorldSeams.Effects", P::Start, [=] { return Filled(world().Effects); }},
        {"WorldSeams.Views", P::Start, [=] { return Filled(world().Views); }},
        {"WorldSeams.SkyBox", P::Start, [=] { return Filled(world().SkyBox); }},
        {"WorldSeams.Leader", P::Start, [=] { return Filled(world().Leader); }},
        {"WorldSeams.Sender", P::Start, [=] { return Filled(world().Sender); }},
        {"WorldSeams.Roles", P::Start, [=] { return Filled(world().Roles); }},
        {"WorldSeams.StopChaseTarget", P::Start, [=] { return Filled(world().StopChaseTarget); }},
        {"WorldSeams.ResetCombat", P::Start, [=] { return Filled(world().ResetCombat); }},
        {"WorldSeams.StopAutoPath", P::Start, [=] { return Filled(world().StopAutoPath); }},
        {"WorldSeams.PlayZone", P::InGame, [=] { return Filled(world().PlayZone); }},
        // The spawners' kinds and the leader's camera.
        {"SpawnKinds.Monster", P::Start, [=] { return Filled(kinds().Monster); }},
        {"SpawnKinds.NPC", P::Start, [=] { return Filled(kinds().NPC); }},
        {"SpawnKinds.MovingNPC", P::Start, [=] { return Filled(kinds().MovingNPC); }},
        {"SpawnKinds.Pet", P::Start, [=] { return Filled(kinds().Pet); }},
        {"SpawnKinds.WildPet", P::Start, [=] { return Filled(kinds().WildPet); }},
        {"SpawnKinds.Mark", P::Start, [=] { return Filled(kinds().Mark); }},
        {"SpawnKinds.Puppet", P::Start, [=] { return Filled(kinds().Puppet); }},
        {"SpawnKinds.DecoBot.Create", P::Start, [=] { return Filled(kinds().DecoBot.Create); }},
        {"SpawnKinds.DecoBot.AfterPlaced", P::Start, [=] { return Filled(kinds().DecoBot.AfterPlaced); }},
        {"SpawnKinds.GrowPoint", P::Start, [=] { return Filled(kinds().GrowPoint); }},
        {"SpawnKinds.ItemPack", P::Start, [=] { return Filled(kinds().ItemPack); }},
        {"SpawnKinds.Portal", P::Start, [=] { return Filled(kinds().Portal); }},
        {"SpawnKinds.Trap", P::Start, [=] { return Filled(kinds().Trap); }},
        {"SpawnKinds.Camera", P::Start, [=] { return Filled(kinds().Camera); }},
        {"SpawnQueue role conversion", P::Start, [] { return Game::Objects::SpawnQueue::HasRoleConversion(); }},
        {"Map music source", P::Start, [] { return Game::Components::Map::HasMusicSource(); }},
        {"AnimationPlayer camera lookup", P::Start,
         [] { return Game::Components::AnimationPlayer::HasCameraLookup(); }},
        // The server events' seams; an empty hook means the world's own, so the real scene leaves it so.
        {"EventSeams.Spawners (the world's)", P::Start,
         [=] { return dynamic_cast<Game::Network::WorldSpawners*>(events().Spawners.get()) != nullptr; }},
        {"EventSeams.InstantiatePlayZone", P::Start, [=] { return Filled(events().InstantiatePlayZone); }},
        {"EventSeams.ShowUILoadingMap", P::Start, [=] { return Filled(events().ShowUILoadingMap); }},
        {"EventSeams.LoadLoginMap", P::Start, [=] { return Filled(events().LoadLoginMap); }},
        {"EventSeams.ShowSelectServer", P::Start, [=] { return Filled(events().ShowSelectServer); }},
        {"EventSeams.DoSwitchServer", P::Start, [=] { return Filled(events().DoSwitchServer); }},
        {"EventSeams.StopAutoPath left to the play zone", P::Start, [=] { return !Filled(events().StopAutoPath); }},
        {"EventSeams.StartAutoPath left to the play zone", P::Start, [=] { return !Filled(events().StartAutoPath); }},
        {"EventSeams.DoJump left to the role", P::Start, [=] { return !Filled(events().DoJump); }},
        {"EventSeams.DoCustomAction left to the role", P::Start, [=] { return !Filled(events().DoCustomAction); }},
        {"EventSeams.DoLeap left to the role", P::Start, [=] { return !Filled(events().DoLeap); }},
        {"EventSeams.DisplayBuff left to the sprite", P::Start, [=] { return !Filled(events().DisplayBuff); }},
        {"EventSeams.CommandSent left to the connection", P::Start, [=] { return !Filled(events().CommandSent); }},
        {"CombatSeams.View", P::Start, [] { return Filled(Game::Network::CombatSeams::Get().View); }},
        // The pre-game flow's seams into the login scenery and the world.
        {"Pregame.Seams.LoadLoginMap", P::Start, [=] { return flow(&Scenery::LoadLoginMap); }},
        {"Pregame.Seams.LoadSelectRoleMap", P::Start, [=] { return flow(&Scenery::LoadSelectRoleMap); }},
        {"Pregame.Seams.LoadCreateRoleMap", P::Start, [=] { return flow(&Scenery::LoadCreateRoleMap); }},
        {"Pregame.Seams.DestroyCurrentMap", P::Start, [=] { return flow(&Scenery::DestroyCurrentMap); }},
        {"Pregame.Seams.PlayZoneExists", P::Start, [=] { return flow(&Scenery::PlayZoneExists); }},
        {"Pregame.Seams.DestroyWorld", P::Start, [=] { return flow(&Scenery::DestroyWorld); }},
        // The connections' hooks.
        {"ConnectionHooks.ShowWaitingBox", P::Start, [=] { return Filled(hooks().ShowWaitingBox); }},
        {"ConnectionHooks.CloseWaitingBox", P::Start, [=] { return Filled(hooks().CloseWaitingBox); }},
        {"ConnectionHooks.ShowMessageBox", P::Start, [=] { return Filled(hooks().ShowMessageBox); }},
        {"ConnectionHooks.ShowTitledMessageBox", P::Start, [=] { return Filled(hooks().ShowTitledMessageBox); }},
        {"ConnectionHooks.NewTCPGame", P::Start, [=] { return Filled(hooks().NewTCPGame); }},
        {"ConnectionHooks.DestroyWorld", P::Start, [=] { return Filled(hooks().DestroyWorld); }},
        {"ConnectionHooks.QuitApplication", P::Start, [=] { return Filled(hooks().QuitApplication); }},
        {"ConnectionHooks.BackToLogin", P::Start, [=] { return Filled(hooks().BackToLogin); }},
        // The gesture readers' and view helpers' seams.
        {"ViewSeams.Joystick", P::Start, [] { return ViewSeams::HasJoystick(); }},
        {"ViewSeams.ScreenToGround", P::Start, [] { return ViewSeams::HasScreenToGround(); }},
        {"ViewSeams.GameCamera", P::Start, [] { return ViewSeams::HasGameCamera(); }},
        {"ViewSeams.Joystick reads the play zone", P::InGame, [] { return ViewSeams::Joystick().has_value(); }},
        {"SwipeHandler handlers (the game camera's)", P::Start, &TheSwipesTurnTheGameCamera},
        // The previewers' builders, the sound pool, the effect factory, the object pools.
        {"ModelPreviews.Builders", P::Start, [] { return LuaSystem::GUI::ModelPreviews::Builders() != nullptr; }},
        {"SoundManager player type (the renderers' AudioPlayer)", P::Start, &SoundPoolPlaysTheRenderersPlayer},
        {"FXRenderer finds \"Temporary Templates\"", P::Start, &EffectFactoryCleansTheTemporaryTemplates},
        {"ObjectPool holder", P::Start, [] { return Engine::Utilities::ObjectPool::PoolHolder().Get() != nullptr; }},
        {"Built-in \"Templates/Component/Select Target Decoration\"", P::Start, &TheSelectionMarkIsBuiltIn},
        {"PlayZoneJoyStick.PlayZone", P::InGame,
         [] { return LuaSystem::GUI::PlayZoneJoyStick::PlayZone() != nullptr; }},
        // The cameras and their tags.
        {"game camera tagged \"MainCamera\"", P::Start, &TheGameCameraIsTheMainCamera},
        {"preview camera (untagged)", P::Start, &ThePreviewCameraIsNoMainCamera},
        // The start-scene components.
        {"component MainGame", P::Start, [] { return MainGame::Instance() != nullptr; }},
        {"component Pregame", P::Start, [] { return Game::Logic::Pregame::Instance() != nullptr; }},
        {"component MainThread", P::Start, [] { return Engine::Utilities::MainThread::Instance() != nullptr; }},
        {"component BehaviourExecutor", P::Start, [] { return LuaSystem::BehaviourExecutor::Instance() != nullptr; }},
        {"component LuaCoroutineExecutor", P::Start,
         [] { return LuaSystem::LuaCoroutineExecutor::Instance() != nullptr; }},
        {"component ObjectManager", P::Start, [] { return Game::Logic::ObjectManager::Instance() != nullptr; }},
        {"component StoryBoardManager", P::Start, [] { return Game::Logic::StoryBoardManager::Instance() != nullptr; }},
        {"component UIResourcesManager", P::Start,
         [] { return Engine::Managers::UIResourcesManager::Instance() != nullptr; }},
        {"component CanvasManager with its three roots", P::Start, &CanvasManagerHoldsItsRoots},
        {"component LoginMap", P::Start, [] { return Game::Components::LoginMap::Instance() != nullptr; }},
        {"component MainCamera", P::Start, [] { return Game::Components::MainCamera::Instance() != nullptr; }},
        {"component SkyBoxManager with its light and material", P::Start, &TheSkyBoxHasItsLightAndMaterial},
        {"component LogServiceManager", P::Start,
         [] { return Engine::Utilities::LogServiceManager::Instance() != nullptr; }},
        {"component DownloadManager", P::Start,
         [] { return Engine::Utilities::DownloadManager::Instance() != nullptr; }},
        {"component RoleRenderer", P::Start, [] { return Game::Renderers::RoleRenderer::Instance() != nullptr; }},
        {"component MonsterRenderer", P::Start, [] { return Game::Renderers::MonsterRenderer::Instance() != nullptr; }},
        {"component MapRenderer", P::Start, [] { return Game::Renderers::MapRenderer::Instance() != nullptr; }},
        {"component GrowPointRenderer", P::Start,
         [] { return Game::Renderers::GrowPointRenderer::Instance() != nullptr; }},
        {"component FXRenderer", P::Start, [] { return Game::Renderers::FXRenderer::Instance() != nullptr; }},
        {"component MapTextRenderer", P::Start, [] { return Game::Renderers::MapTextRenderer::Instance() != nullptr; }},
        {"component SwipeHandler", P::Start, [] { return Game::Renderers::SwipeHandler::Instance() != nullptr; }},
        {"component FPSCounter", P::Start, [] { return Game::Renderers::FPSCounter::Instance() != nullptr; }},
        {"component IAPManager", P::Start, [] { return Engine::Network::IAP::IAPManager::Instance() != nullptr; }},
        {"component PlayZone", P::InGame, [] { return Game::Logic::PlayZone::Instance() != nullptr; }},
    };
}

// The names of the rows of that phase that do not hold.
inline std::vector<std::string> Empty(CensusPhase when)
{
    std::vector<std::string> empty;
    // The table is built afresh for each call and lives until the loop ends.
    for (const CensusRow& row : Rows())
    {
        // The phase is compared first, so the checks of the other phase are not run at all. An
        // in-game census, for example, plants no probe and borrows no sound player.
        if (row.When == when && !row.Holds())
        {
            // The name is copied because the table is gone once the loop ends. For a "left to"
            // row, being listed means that its hook was filled.
            empty.push_back(row.Name);
        }
    }
    // No names means that the phase holds. The tests compare this with an empty list, so one
    // failure prints all the missing rows together and not just the first.
    return empty;
}
} // namespace Census

} // namespace Brannock::App::Testing
