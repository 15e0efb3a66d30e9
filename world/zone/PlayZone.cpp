/*
 * Runs the in-game layer from one scene component: Awake registers the object and opens the main
 * screen, Update drives each frame, and OnDestroy takes the registrations back. A frame goes first
 * to the leader's action queue, then to the joystick, and reaches touch handling only while the
 * stick is at rest. Double touches arrive separately, through a callback wired when the object is
 * created. Ground points become whole-number x and z before they are used. The server switch at
 * the end tears down scene and zone, then hands over to the connection.
 */
#include "world/zone/PlayZone.h"

#include "data/progression/FactionManager.h"
#include "data/progression/ProgressionTemplates.h"
#include "data/records/RoleData.h"
#include "data/records/SwitchServerData.h"
#include "data/session/Global.h"
#include "data/session/SessionData.h"
#include "data/settings/GameSetting.h"
#include "data/skills/SkillData.h"
#include "data/skills/SkillManager.h"
#include "foundation/runtime/BKDebug.h"
#include "foundation/runtime/MainThread.h"
#include "gui/UIFactory.h"
#include "gui/api/LuaSystemAPI_GUI.h"
#include "gui/base/UIObject.h"
#include "gui/native/UISpriteImage.h"
#include "gui/widgets/UIJoyStick.h"
#include "net/LuaEventType.h"
#include "net/TCPGame.h"
#include "render/input/DoubleTouchHandler.h"
#include "script/LuaSystemManager.h"
#include "script/executor/BehaviourExecutor.h"
#include "stage/canvas/EventSystem.h"
#include "stage/input/Input.h"
#include "stage/physics/Physics.h"
#include "stage/render/Camera.h"
#include "stage/routine/Awaitables.h"
#include "stage/scene/Scene.h"
#include "stage/scene/SceneObject.h"
#include "world/combat/CombatManager.h"
#include "world/movement/StoryBoardManager.h"
#include "world/nav/PathFinder.h"
#include "world/roles/GRole.h"
#include "world/scene/GScene.h"
#include "world/scene/LayerMasks.h"
#include "world/travel/AutoPathManager.h"

#include <array>
#include <exception>

namespace Brannock::Game::Logic
{
using Engine::Logic::GameSetting;
using Engine::Logic::Global;
using Engine::Logic::SessionData;
using Engine::Utilities::BKDebug;
using LuaSystem::UIFactory;
using LuaSystem::API::LuaSystemAPI_GUI;
using Objects::GScene;

namespace
{
// Set in Awake and null again after OnDestroy, so callers must expect null outside play.
PlayZone* s_Instance = nullptr;

// Where no joystick finger is: far off every screen.
constexpr float NoFingerDistance = 1.0e7f;

// The cast drops the fraction toward zero: (12.9, -3.7) gives (12, -3). Values must fit in 32
// bits, since the cast is undefined beyond that.
Stage::Vector2Int Truncated(float x, float y)
{
    return {static_cast<std::int32_t>(x), static_cast<std::int32_t>(y)};
}

// An ID of -1 means no widget. An object of another type also gives null through the cast, so
// callers need a single null test.
LuaSystem::GUI::UIRectTransform* Widget(std::int32_t id)
{
    return id == -1 ? nullptr : dynamic_cast<LuaSystem::GUI::UIRectTransform*>(LuaSystem::Base::UIObject::Find(id));
}

// Does nothing when the screen is not open or there is no executor, so callers need not check
// first.
void CallScreen(const char* uiName, const char* function)
{
    LuaSystem::BehaviourExecutor* executor = LuaSystem::BehaviourExecutor::Instance();
    LuaSystem::GUI::UIRectTransform* root = LuaSystemAPI_GUI::MainFindUI(uiName);
    if (executor != nullptr && root != nullptr)
    {
        executor->ExecuteScriptFunction(*root, function);
    }
}

void RemoveAllScripts()
{
    if (LuaSystem::BehaviourExecutor* executor = LuaSystem::BehaviourExecutor::Instance())
    {
        executor->RemoveAllScripts();
    }
}

void NotifyWithName(const char* format, const std::string& name)
{
    const std::array<std::string, 1> args{name};
    UIFactory::ShowNotification(format, args);
}
} // namespace

PlayZone* PlayZone::Instance()
{
    return s_Instance;
}

PlayZone& PlayZone::Instantiate()
{
    Stage::SceneObject& object = Stage::Scene::CreateObject(ObjectName);
    PlayZone& zone = object.AddComponent<PlayZone>();
    auto& doubleTouch = object.AddComponent<Renderers::DoubleTouchHandler>();
    // The callback holds the zone by reference, which relies on both components sharing one scene
    // object and its lifetime.
    doubleTouch.OnDoubleTouch = [&zone](Stage::Vector3 worldPos) { zone.OnDoubleTouch(worldPos); };
    return zone;
}

std::optional<Renderers::JoystickState> PlayZone::GestureJoystick()
{
    const PlayZone* zone = Instance();
    if (zone == nullptr)
    {
        return std::nullopt;
    }
    Renderers::JoystickState state;
    const LuaSystem::GUI::UIJoyStick* joystick = zone->JoyStick();
    const Engine::Utilities::Native::UI::UISpriteImage* handle =
        joystick == nullptr ? nullptr : joystick->HandleImage();
    if (handle == nullptr)
    {
        // Distance tests against points on the screen come out huge with this position.
        state.FingerPosition = Stage::Vector2(-NoFingerDistance, -NoFingerDistance);
        return state;
    }
    const Stage::Vector2 direction = joystick->Direction();
    // This compares exactly with zero, while Update uses a threshold: a direction of (0.000001, 0)
    // is in use here but does not walk the leader.
    state.InUse = direction.x != 0.0f || direction.y != 0.0f;
    // The interface canvas draws over the screen: its world units are screen pixels.
    const Stage::Vector3 at = handle->GetTransform().Position();
    state.FingerPosition = Stage::Vector2(at.x, at.y);
    return state;
}

void PlayZone::Destroy()
{
    // Destroying the object rather than this component also takes the double-touch handler and
    // AutoPathManager attached to it.
    Stage::Destroy(GetSceneObject());
}

void PlayZone::Awake()
{
    // The registrations come before the main screen opens, so code that runs while it opens can
    // already reach the zone.
    s_Instance = this;
    LuaSystem::GUI::PlayZoneJoyStick::SetPlayZone(this);
    // The empty deleter makes this a non-owning pointer, because the scene object owns the
    // component. OnDestroy has to clear it or it would dangle.
    Objects::WorldSeams::Get().PlayZone = std::shared_ptr<Objects::IPlayZone>(this, [](Objects::IPlayZone*) {});
    // Automatic travel lives and dies with the play zone.
    GetSceneObject().AddComponent<AutoPathManager>();
    // Old scripts and interface go before ShowMainUI, so the clean-up cannot hit the new screen.
    RemoveAllScripts();
    UIFactory::Reset();
    ShowMainUI();
}

void PlayZone::OnDestroy()
{
    UIFactory::Reset();
    RemoveAllScripts();
    // Each registration is cleared only if it still names this object. If a newer zone has already
    // run Awake, its registrations survive the old one's end.
    if (s_Instance == this)
    {
        s_Instance = nullptr;
    }
    if (LuaSystem::GUI::PlayZoneJoyStick::PlayZone() == this)
    {
        LuaSystem::GUI::PlayZoneJoyStick::SetPlayZone(nullptr);
    }
    if (Objects::WorldSeams::Get().PlayZone.get() == this)
    {
        Objects::WorldSeams::Get().PlayZone = nullptr;
    }
    SessionData::SetRoleData(nullptr);
}

void PlayZone::ShowMainUI()
{
    LuaSystem::GUI::UIRectTransform* root = LuaSystemAPI_GUI::MainCallUI("MainUI", false);
    m_UIMain = root == nullptr ? -1 : root->ID();
}

void PlayZone::ShowUILoadingMap(std::int32_t mapID)
{
    // Only one ID is remembered. Without this close, a second call would overwrite it and the
    // first screen could no longer be closed from here.
    CloseUILoadingMap();
    const auto& renderer = Objects::WorldSeams::Get().MapRenderer;
    const std::string name = renderer == nullptr ? std::string() : renderer->GetMapName(mapID);
    std::vector<LuaSystem::Binding::LuaRef> args;
    // Without a Lua state the screen still opens, but gets no map name argument.
    if (lua_State* L = LuaSystem::LuaSystemManager::LuaEnv())
    {
        LuaSystem::Binding::Push(L, name);
        args.push_back(LuaSystem::Binding::LuaRef::FromStack(L, -1));
        // Takes the pushed name off again, leaving the stack at its former height.
        lua_pop(L, 1);
    }
    LuaSystem::GUI::UIRectTransform* root = LuaSystemAPI_GUI::MainCallUI("LoadingMap", false, std::move(args));
    m_UILoadingMap = root == nullptr ? -1 : root->ID();
}

void PlayZone::CloseUILoadingMap()
{
    if (LuaSystem::GUI::UIRectTransform* root = Widget(m_UILoadingMap))
    {
        root->Destroy();
    }
    m_UILoadingMap = -1;
}

void PlayZone::OnLoadMapCompleted()
{
    CallScreen("Minimap", "Refresh");
    CallScreen("MainUI", "OnLoadMapCompleted");
}

bool PlayZone::HasProgress()
{
    return LuaSystemAPI_GUI::MainFindUI("ProgressBar") != nullptr;
}

void PlayZone::StopProgress(bool sendToGS)
{
    LuaSystem::LuaSystemManager::OnReceiveEvent(Engine::Network::LuaEventType::InteruptProgress, "");
    if (sendToGS)
    {
        if (Objects::IWorldSender* sender = Objects::WorldSeams::Get().Sender.get())
        {
            sender->SendInteruptProgress();
        }
    }
}

void PlayZone::DelayExecute(float delaySec, std::function<void()> work)
{
    // The lambda captures nothing on purpose: captures would live in a temporary that is gone when
    // the routine resumes, whereas parameters are kept in the coroutine's own frame.
    StartRoutine(
        [](float delay, std::function<void()> action) -> Stage::Routine
        {
            co_await Stage::WaitForSeconds{delay};
            // Calling an empty std::function would throw.
            if (action)
            {
                action();
            }
        }(delaySec, std::move(work)));
}

void PlayZone::Update()
{
    const auto scene = GScene::Current();
    if (scene == nullptr || scene->Leader == nullptr)
    {
        return;
    }
    if (auto* leader = dynamic_cast<Objects::GRole*>(scene->Leader.get()))
    {
        // A standard exception from the queue is logged here, so joystick and touch handling still
        // run this frame.
        try
        {
            leader->QueueActionTick();
        }
        catch (const std::exception& exception)
        {
            BKDebug::LogException(exception);
        }
    }
    if (m_JoyStick == nullptr)
    {
        return;
    }
    const Stage::Vector2 direction = m_JoyStick->Direction();
    // Compares the squared length, so 1e-10 stands for a length of 1e-5. A direction of (0.3, 0.4)
    // gives 0.25 and walks.
    if (direction.x * direction.x + direction.y * direction.y >= 1e-10f)
    {
        scene->HandleJoyStickMove();
        return;
    }
    // Runs once after the stick is released: the flag is cleared first, so later idle frames skip
    // the storyboard removal.
    if (scene->IsMovingWithJoyStick)
    {
        scene->IsMovingWithJoyStick = false;
        StoryBoardManager::Remove(*scene->Leader, true, true);
    }
    HandleTouch();
}

void PlayZone::HandleTouch()
{
    if (Stage::Input::TouchCount() != 1)
    {
        return;
    }
    const Stage::Touch touch = Stage::Input::GetTouch(0);
    // Acting only on the first phase makes a held finger count once. Touches over the canvas
    // belong to the interface.
    if (touch.Phase != Stage::TouchPhase::Began || Stage::EventSystem::IsPointerOverCanvas(touch.FingerId))
    {
        return;
    }
    const auto scene = GScene::Current();
    if (scene == nullptr || scene->HandleClickOnObjects(touch.Position))
    {
        return;
    }
    Stage::Vector3 point;
    const std::int32_t armed = CombatManager::AwaitUsingDirectionalSkillID();
    if (GameSetting::ActivelyChoosePositionForDirectionalSkills() && armed != -1)
    {
        if (scene->HandleClickOnTerrainObjects(touch.Position, point))
        {
            CombatManager::UseSkill(armed, -1, Truncated(point.x, point.z));
        }
        // Returns even when the tap missed the terrain, so a tap meant for the armed skill never
        // turns into a walk.
        return;
    }
    if (GameSetting::EnableTouchMove() && scene->HandleClickOnTerrainObjects(touch.Position, point))
    {
        scene->HandleClickMove(Truncated(point.x, point.z));
    }
}

void PlayZone::OnDoubleTouch(Stage::Vector3 worldPos)
{
    const auto scene = GScene::Current();
    const auto& record = SessionData::RoleData();
    if (scene == nullptr || scene->Leader == nullptr || record == nullptr)
    {
        return;
    }
    if (scene->Leader->IsBusy() || !GameSetting::EnableDoubleTouchQuickBlink())
    {
        return;
    }
    const auto* faction = Engine::Managers::FactionManager::GetFactionData(record->FactionID);
    if (faction == nullptr)
    {
        UIFactory::ShowNotification(NoFactionMessage);
        return;
    }
    if (faction->BlinkSkill == -1)
    {
        return;
    }
    const auto* skill = Engine::Managers::SkillManager::GetSkillData(faction->BlinkSkill);
    if (skill == nullptr)
    {
        return;
    }
    // A missing skill list counts as not learnt.
    if (!record->SkillIDs.has_value() || !record->SkillIDs->contains(skill->ID))
    {
        NotifyWithName(NotLearntFormat, skill->Name);
        return;
    }
    if (!CombatManager::CheckCondition(skill->ID, false))
    {
        return;
    }
    const Stage::Vector2Int point = Truncated(worldPos.x, worldPos.z);
    const Stage::Vector2 leaderPosition = scene->Leader->Position();
    // The vector's y holds world z, matching the leader's ground position. From (100, 100), a
    // touch at (103.9, 104.9) becomes (103, 104), a distance of 5; a distance equal to the range
    // still passes.
    const Stage::Vector2 target{static_cast<float>(point.x), static_cast<float>(point.y)};
    if ((target - leaderPosition).Magnitude() > static_cast<float>(CombatManager::CellToDistance(skill->CastRange)))
    {
        NotifyWithName(TooFarFormat, skill->Name);
        return;
    }
    // Being in range is not enough: the point must also be reachable by a path from the leader.
    if (!PathFinder::HasPath(Truncated(leaderPosition.x, leaderPosition.y), point))
    {
        NotifyWithName(BadPlaceFormat, skill->Name);
        return;
    }
    if (Objects::IWorldSender* sender = Objects::WorldSeams::Get().Sender.get())
    {
        // Only sends the request; the leader is not moved here.
        sender->SendUseSkillAt(skill->ID, point.x, point.y);
    }
}

void SwitchServer::DoSwitchServer(const Network::Data::SwitchServerData* switchServerData)
{
    const auto scene = GScene::Current();
    PlayZone* zone = PlayZone::Instance();
    // Everything is checked before the teardown, so a refused call leaves the running game
    // untouched.
    if (scene == nullptr || zone == nullptr || switchServerData == nullptr)
    {
        return;
    }
    // The switch data is read after both teardowns, so it must not be owned by the scene or the
    // zone.
    scene->Destroy();
    zone->Destroy();
    // The connection's half: leaves the session, takes the new account and address, and reconnects in
    // the switch-server mode five frames later.
    Engine::Network::TCPGame::SwitchServer(*switchServerData);
}

} // namespace Brannock::Game::Logic
