// The world and session handlers: entering the game, pings, map changes, server switches, movement,
// speed, leaps, server-ordered travel, emotes, dynamic obstructions, gather and make points, monster
// types; and the senders of the leader's movement and simple interactions.
#include "data/session/SessionData.h"
#include "data/settings/GameSetting.h"
#include "events/EventSeams.h"
#include "events/PlayHelpers.h"
#include "events/TCPGameEventProcessor.h"
#include "foundation/runtime/BKDebug.h"
#include "foundation/runtime/BehaviourExtensions.h"
#include "foundation/runtime/DateTimeUtils.h"
#include "foundation/runtime/MainThread.h"
#include "gui/UIFactory.h"
#include "net/LoginData.h"
#include "net/TCPGame.h"
#include "net/TCPPing.h"
#include "world/movement/LeaderMovingManager.h"
#include "world/movement/StoryBoardManager.h"
#include "world/objects/GSprite.h"
#include "world/objects/ObjectManager.h"
#include "world/roles/GRole.h"
#include "world/roles/RoleEnums.h"
#include "world/scene/GScene.h"
#include "world/travel/AutoPathManager.h"
#include "world/zone/PlayZone.h"

#include <fmt/format.h>

#include <cmath>
#include <stdexcept>

namespace Brannock::Game::Network
{
namespace
{
using Engine::Logic::SessionData;
using Engine::Network::PayloadError;
using Engine::Network::TCPGame;
using Engine::Utilities::BKDebug;
using Logic::ObjectManager;
using Logic::StoryBoardManager;
using Objects::GRole;
using Objects::GScene;
using Objects::GSprite;

// For the handlers without the scene guard that need the leader: fails the command before any change.
std::shared_ptr<GSprite> RequireLeader(const char* handler)
{
    // Callers read their payload fields before this check, so a malformed payload is reported
    // ahead of a missing leader, and both failures come before any move is stopped or map loaded.
    std::shared_ptr<GSprite> leader = Play::SceneLeader();
    if (!leader)
    {
        throw std::runtime_error(fmt::format("{0} needs the scene's leader, and there is none", handler));
    }
    return leader;
}

// Widens a pair of payload integers to the scene's float vector. A float holds every whole number
// up to 16777216 exactly; beyond that, coordinates would be rounded.
Stage::Vector2 At(std::int32_t x, std::int32_t y)
{
    return {static_cast<float>(x), static_cast<float>(y)};
}

// Runs the step one frame later on the main-thread host.
void NextFrame(std::function<void()> step)
{
    // The step outlives the handler that made it, so it must own or copy what it uses. The callers
    // here capture plain integers by value and read the session again when the step runs.
    Engine::Utilities::MainThread* host = Engine::Utilities::MainThread::Instance();
    if (host == nullptr)
    {
        BKDebug::LogError("No main-thread host for a deferred step; it is dropped");
        return;
    }
    Engine::Utilities::Extensions::BehaviourExtensions::ExecuteSkipFrames(*host, 1, std::move(step));
}

// Replaces the current scene by a new one of the map.
void NewScene(std::int32_t mapID)
{
    // The old scene goes before GScene::Create runs, so the two are not built up side by side. The
    // local pointer keeps the old object alive until Destroy has returned. When a role first
    // enters the game there may be no old scene, and only the creation happens.
    if (const std::shared_ptr<GScene> old = GScene::Current())
    {
        old->Destroy();
    }
    SessionData::SetScene(GScene::Create(mapID));
}

// Handed to the message box of ProcessInitGame as its callback after a refused login. The
// connection is destroyed first, then the login map is loaded, and the stored role id goes back to
// -1 before the server list is shown. An unset hook is skipped and the rest still runs.
void BackToServerList()
{
    if (TCPGame* game = TCPGame::Instance())
    {
        game->Destroy(true);
    }
    if (const auto& load = EventSeams::Get().LoadLoginMap)
    {
        load();
    }
    Engine::Network::LoginData::SetRoleID(-1);
    if (const auto& show = EventSeams::Get().ShowSelectServer)
    {
        show();
    }
}

// The hook wins over the play zone. With neither in place nothing is shown, and the caller's map
// change goes on regardless.
void ShowLoadingMap(std::int32_t mapID)
{
    if (const auto& show = EventSeams::Get().ShowUILoadingMap)
    {
        show(mapID);
    }
    else if (Logic::PlayZone* zone = Logic::PlayZone::Instance())
    {
        zone->ShowUILoadingMap(mapID);
    }
}

// The position and direction are set before the idle action starts, so the sprite idles in its
// final place and facing.
void PlaceAndIdle(GSprite& sprite, Stage::Vector2 point, std::int32_t direction)
{
    sprite.SetPosition(point);
    sprite.SetDirection(direction);
    sprite.DoIdle(true);
}
} // namespace

// A negative Key is a refusal; any other value, 0 included, is the session key. Entering the game
// takes two steps: the role, play zone and settings are put in place at once, and the scene
// follows one frame later.
void TCPGameEventProcessor::ProcessInitGame(const Data::KeyValue<std::shared_ptr<Data::RoleData>>& reply)
{
    if (reply.Key < 0)
    {
        // A refusal that carries a role says why in its name, whatever that text is.
        const std::string message = reply.Value ? reply.Value->RoleName.value_or("") : std::string(RefusedLoginMessage);
        LuaSystem::UIFactory::ShowMessageBox(message, &BackToServerList, false);
        return;
    }
    // Thrown before the session is touched, so an accepted reply without a role leaves the earlier
    // session state as it was.
    if (!reply.Value)
    {
        throw std::invalid_argument(fmt::format("the reply with session key {0} carries no role", reply.Key));
    }
    SessionData::SetTotalReconnectedTimes(0);
    LuaSystem::UIFactory::CloseWaitingBox();
    SessionData::SetFirstInit(true);
    SessionData::SetRandomKey(reply.Key);
    const std::shared_ptr<Data::RoleData>& role = reply.Value;
    // These calls come before SetRoleData publishes the record, so code that reads the role from
    // the session does not meet a list that has not been through Filled.
    Play::Filled(role->Items);
    Play::Filled(role->Books);
    Play::Filled(role->SkillIDs);
    Play::Filled(role->GroupSkillCDs);
    Play::Filled(role->Buffs);
    Play::Filled(role->Tasks);
    Play::Filled(role->CompletedTasks);
    Play::Filled(role->Pets);
    Play::Filled(role->Abilities);
    Play::Filled(role->Reputes);
    Play::Filled(role->Titles);
    Play::Filled(role->Wings);
    SessionData::SetRoleData(role);
    const EventSeams& seams = EventSeams::Get();
    // The zone must exist before ShowLoadingMap below, which falls back to PlayZone::Instance when
    // its own hook is not set.
    if (seams.InstantiatePlayZone)
    {
        seams.InstantiatePlayZone();
    }
    else
    {
        Logic::PlayZone::Instantiate();
    }
    Engine::Logic::GameSetting::ReloadGameSettings();
    // Copied out of the role, so the deferred step needs neither the reply nor the role to be
    // alive.
    const std::int32_t mapID = role->MapID;
    ShowLoadingMap(mapID);
    // Set ahead of the deferred step, so during the frame in between the session already counts as
    // waiting for a map.
    SessionData::SetWaitingChangeMap(true);
    NextFrame([mapID] { NewScene(mapID); });
}

void TCPGameEventProcessor::ProcessPingCheck()
{
    TCPGame* game = TCPGame::Instance();
    if (game == nullptr)
    {
        return;
    }
    // The arrival is recorded before the answer goes out. Without a connection object neither
    // happens.
    Engine::Network::TCPPing::RecordReceivePingCheck();
    game->ResponsePingCheck();
}

// Field 0 is the object's id and the path starts at field 1. Both are read before the sprite is
// looked up, so a bad path fails even for an object that is not in view.
void TCPGameEventProcessor::ProcessObjectStartMove(const PayloadReader& payload)
{
    const std::int32_t id = payload.Int(0);
    std::vector<Stage::Vector2Int> path = ReadPath(payload, 1);
    // The code below takes path.front(), so an empty path has to stop here.
    if (path.empty())
    {
        throw PayloadError("field 1: the path has no point", 1, 0);
    }
    const std::shared_ptr<GSprite> sprite = ObjectManager::FindSprite(id);
    if (!sprite || !sprite->LoadAlready || sprite->IsBusy() || sprite->IsDeath())
    {
        return;
    }
    const Stage::Vector2 first = At(path.front().x, path.front().y);
    // Drops a starting point the sprite has practically reached, so it does not first step back to
    // it. With the sprite at (100, 200) and the path (100, 200), (150, 200), the distance is 0
    // and, for any limit above 0, only (150, 200) is left. A single point is kept however near it
    // is, so the path never becomes empty.
    if (path.size() > 1 && Stage::Vector2::Distance(first, sprite->Position()) < DropFirstPointDistance)
    {
        path.erase(path.begin());
    }
    // The leader gets no DoRun here. Both ends of its move report to LeaderMovingManager, while
    // other sprites run and then idle by themselves.
    if (Play::IsLeaderID(id))
    {
        StoryBoardManager::Add(
            *sprite, path, [] { Logic::LeaderMovingManager::OnMoveInterupted(); },
            [] { Logic::LeaderMovingManager::OnMoveInterupted(); });
        return;
    }
    sprite->DoRun();
    // The story board keeps the callbacks while the move lasts. A weak pointer lets the sprite be
    // removed meanwhile; the callback then does nothing.
    const std::weak_ptr<GSprite> weak = sprite;
    const auto idle = [weak]
    {
        if (const auto mover = weak.lock())
        {
            mover->DoIdle(false);
        }
    };
    StoryBoardManager::Add(*sprite, path, idle, idle);
}

// Chooses between three ways to stop: a sprite too far from the point is put there, a near but
// busy one is put there as well, and any other walks the last stretch and then turns and idles.
void TCPGameEventProcessor::ProcessObjectStopMove(const PayloadReader& payload)
{
    const std::int32_t id = payload.Int(0);
    const Stage::Vector2 point = At(payload.Int(1), payload.Int(2));
    const std::int32_t direction = payload.Int(3);
    const std::shared_ptr<GSprite> sprite = ObjectManager::FindSprite(id);
    if (!sprite || sprite->IsDeath())
    {
        return;
    }
    // The comparison is strict, so a sprite at exactly PlaceStopDistance is not placed here but
    // goes on to the checks below.
    if (Stage::Vector2::Distance(point, sprite->Position()) > PlaceStopDistance)
    {
        sprite->SetPosition(point);
        sprite->SetDirection(direction);
        StoryBoardManager::Remove(*sprite, true, true);
        sprite->DoIdle(true);
        return;
    }
    if (sprite->IsBusy())
    {
        PlaceAndIdle(*sprite, point, direction);
        return;
    }
    const std::weak_ptr<GSprite> weak = sprite;
    // The first callback leaves the position as the walk left it and only turns and idles the
    // sprite; the second also sets the exact point. Point and direction are captured by value
    // because the payload is only borrowed for this call.
    StoryBoardManager::Add(
        *sprite, Stage::Vector2Int{payload.Int(1), payload.Int(2)},
        [weak, direction]
        {
            if (const auto mover = weak.lock())
            {
                mover->SetDirection(direction);
                mover->DoIdle(true);
            }
        },
        [weak, point, direction]
        {
            if (const auto mover = weak.lock())
            {
                PlaceAndIdle(*mover, point, direction);
            }
        });
}

void TCPGameEventProcessor::ProcessObjectChangePosition(const PayloadReader& payload)
{
    const std::int32_t id = payload.Int(0);
    const Stage::Vector2 point = At(payload.Int(1), payload.Int(2));
    const std::shared_ptr<GSprite> sprite = ObjectManager::FindSprite(id);
    if (!sprite)
    {
        return;
    }
    // A role that stands and is busy is only set to idle; it keeps its position and its story
    // board. The cast gives null for sprites that are not roles, and those take the general way
    // below.
    if (dynamic_cast<GRole*>(sprite.get()) != nullptr &&
        sprite->CurrentAction == static_cast<std::int32_t>(Objects::RoleAction::Stand) && sprite->IsBusy())
    {
        sprite->DoIdle(true);
        return;
    }
    // The running move is removed before the new position is set; otherwise it could carry the
    // sprite off the point again.
    StoryBoardManager::Remove(*sprite, true, true);
    sprite->SetPosition(point);
}

void TCPGameEventProcessor::ProcessUpdateDynamicObstructionLabels(const PayloadReader& payload)
{
    // A payload of one empty field ends before the clear, so the labels that are open now stay
    // open.
    if (payload.Count() == 1 && payload.Text(0).empty())
    {
        return;
    }
    // All labels are read into a list before the grid is touched, so a field that fails to parse
    // leaves the grid unchanged.
    std::vector<std::uint8_t> labels;
    labels.reserve(payload.Count());
    for (std::size_t index = 0; index < payload.Count(); ++index)
    {
        labels.push_back(payload.Byte(index));
    }
    const std::shared_ptr<GScene> scene = GScene::Current();
    if (!scene || !scene->NodeGrid)
    {
        throw std::runtime_error("the obstruction labels need a scene with its walk grid, and there is none");
    }
    // The payload is the full set, not a change to it: with 1 and 2 open, the fields 2 and 5 leave
    // 2 and 5 open.
    scene->NodeGrid->ClearDynamicObsLabels();
    for (const std::uint8_t label : labels)
    {
        scene->NodeGrid->OpenDynamicObsLabel(label);
    }
}

void TCPGameEventProcessor::ProcessChangeMap(const PayloadReader& payload)
{
    const std::int32_t mapID = payload.Int(0);
    const std::int32_t posX = payload.Int(1);
    const std::int32_t posY = payload.Int(2);
    const std::shared_ptr<GSprite> leader = RequireLeader("The map change");
    // The leader's move ends here, on the old map, before the loading screen and the scene change.
    StoryBoardManager::Remove(*leader, true, true);
    ShowLoadingMap(mapID);
    SessionData::SetWaitingChangeMap(true);
    NextFrame(
        [mapID, posX, posY]
        {
            // The role is fetched when the step runs, not captured, because the session may end in
            // the frame between.
            const auto& role = SessionData::RoleData();
            if (role == nullptr)
            {
                BKDebug::LogError("The change to map {0} is dropped: the session has ended", mapID);
                return;
            }
            // The role gets its new map and point before NewScene, so code that reads them while
            // the scene is built finds the new values.
            role->MapID = mapID;
            role->PosX = posX;
            role->PosY = posY;
            NewScene(mapID);
        });
}

// The speed goes to the sprite alone; no session record is written here. An object that is not in
// view is ignored.
void TCPGameEventProcessor::ProcessMoveSpeedChanged(const PayloadReader& payload)
{
    const std::int32_t id = payload.Int(0);
    const std::int32_t speed = payload.Int(1);
    if (const std::shared_ptr<GSprite> sprite = ObjectManager::FindSprite(id))
    {
        sprite->SetMoveSpeed(speed);
    }
}

// Both fields are read before either is written, so a bad second field cannot leave one point new
// and the other old.
void TCPGameEventProcessor::ProcessUpdateGatherAndMakePoint(const PayloadReader& payload)
{
    const std::int32_t gatherPoint = payload.Int(0);
    const std::int32_t makePoint = payload.Int(1);
    const auto& role = SessionData::RoleData();
    if (role == nullptr)
    {
        throw std::runtime_error("the gather and make points need the leader's role, and there is none");
    }
    role->GatherPoint = gatherPoint;
    role->MakePoint = makePoint;
}

void TCPGameEventProcessor::ProcessDoAction(const PayloadReader& payload)
{
    // Any role may be the one that acts, yet without the scene's leader the command is ignored
    // before its fields are read.
    if (!Play::SceneLeader())
    {
        return;
    }
    const std::int32_t roleID = payload.Int(0);
    const std::int32_t actionID = payload.Int(1);
    const std::shared_ptr<GRole> role = ObjectManager::FindSprite<GRole>(roleID);
    if (!role)
    {
        return;
    }
    const EventSeams& seams = EventSeams::Get();
    // Jumps and sitting have methods of their own, and a jump can also be taken over by a hook.
    // Every other action id goes to Play::PlayAction.
    if (actionID == static_cast<std::int32_t>(Objects::RoleAction::Jump) ||
        actionID == static_cast<std::int32_t>(Objects::RoleAction::Jump2))
    {
        if (seams.DoJump)
        {
            seams.DoJump(*role, actionID);
        }
        else
        {
            role->DoJump(actionID);
        }
    }
    else if (actionID == static_cast<std::int32_t>(Objects::RoleAction::Sit))
    {
        role->DoSit();
    }
    else
    {
        Play::PlayAction(*role, actionID);
    }
}

void TCPGameEventProcessor::ProcessLeap(const PayloadReader& payload)
{
    if (!Play::SceneLeader())
    {
        return;
    }
    const std::int32_t roleID = payload.Int(0);
    const Stage::Vector2 point = At(payload.Int(1), payload.Int(2));
    const std::int32_t speed = payload.Int(3);
    // A negative speed is refused along with zero, since it would give a negative duration.
    if (speed <= 0)
    {
        // Its length would not be finite.
        BKDebug::LogError("CMD_DO_LEAP of role {0} with speed {1} is ignored", roleID, speed);
        return;
    }
    const std::shared_ptr<GRole> role = ObjectManager::FindSprite<GRole>(roleID);
    if (!role)
    {
        return;
    }
    role->SetMoveSpeed(speed);
    // The duration is distance over speed, in seconds. From (100, 200) to (400, 600) the distance
    // is 500, so a speed of 250 gives 2 seconds: the drag gets 2000 milliseconds and the leap 2.0.
    // The cast to an integer cuts off fractions of a millisecond.
    const double duration =
        static_cast<double>(Stage::Vector2::Distance(role->Position(), point)) / static_cast<double>(speed);
    role->DoDragToPosition(point.x, point.y, static_cast<std::int32_t>(duration * 1000.0));
    if (const auto& leap = EventSeams::Get().DoLeap)
    {
        leap(*role, static_cast<float>(duration));
    }
    else
    {
        role->DoLeap(static_cast<float>(duration));
    }
}

void TCPGameEventProcessor::ProcessMoveToLocation(const PayloadReader& payload)
{
    const std::int32_t mapID = payload.Int(0);
    const std::int32_t posX = payload.Int(1);
    const std::int32_t posY = payload.Int(2);
    const std::shared_ptr<GSprite> leader = RequireLeader("The server-ordered travel");
    // The journey under way and the leader's current move both end before the new journey starts,
    // so the two do not compete for the leader. With neither a hook nor a manager the leader
    // simply stays where it stopped.
    Play::StopAutoPath();
    StoryBoardManager::Remove(*leader, true, true);
    if (const auto& start = EventSeams::Get().StartAutoPath)
    {
        start(mapID, posX, posY);
    }
    else if (Logic::AutoPathManager* autoPath = Logic::AutoPathManager::Instance())
    {
        autoPath->StartAutoPath(mapID, posX, posY);
    }
}

void TCPGameEventProcessor::ProcessUpdateMonsterType(const PayloadReader& payload)
{
    const std::int32_t id = payload.Int(0);
    const std::int32_t type = payload.Int(1);
    auto& monsters = SessionData::Monsters();
    const auto record = monsters.find(id);
    // Both the session record and the sprite must exist. Only the record's type changes; the
    // sprite is just checked for.
    if (record == monsters.end() || !ObjectManager::FindSprite(id))
    {
        return;
    }
    record->second.MonsterType = type;
}

void TCPGameEventProcessor::ProcessSwitchServerData(const std::shared_ptr<Data::SwitchServerData>& record)
{
    // The hook replaces the switch entirely. The built-in way gets a bare pointer, and ownership
    // stays with the shared pointer of the caller.
    if (const auto& doSwitch = EventSeams::Get().DoSwitchServer)
    {
        doSwitch(*record);
        return;
    }
    Logic::SwitchServer::DoSwitchServer(record.get());
}

void TCPGameEventProcessor::SendEnterMap()
{
    SendCommand(Cmd::CMD_ENTER_MAP, {});
}

void TCPGameEventProcessor::SendLeaderMove(const std::vector<Stage::Vector2Int>& paths)
{
    const std::shared_ptr<GSprite> leader = Play::SceneLeader();
    if (!Connected() || !leader || paths.empty())
    {
        return;
    }
    std::string path;
    for (const Stage::Vector2Int& point : paths)
    {
        // The separator goes before every point but the first: (10, 20) and (30, 40) become
        // "10_20;30_40".
        path += fmt::format("{0}{1}_{2}", path.empty() ? "" : ";", point.x, point.y);
    }
    const Stage::Vector2 position = leader->Position();
    // The position is cut toward zero to whole units, so 100.9 is sent as 100. It goes ahead of
    // the path as the place where the leader is when the move is sent.
    SendCommand(Cmd::CMD_SPR_MOVE,
                {static_cast<std::int64_t>(std::trunc(position.x)), static_cast<std::int64_t>(std::trunc(position.y)),
                 path, leader->MoveSpeed(), Engine::Utilities::DateTimeUtils::NowTicks()});
}

void TCPGameEventProcessor::SendLeaderStopMove()
{
    const std::shared_ptr<GSprite> leader = Play::SceneLeader();
    if (!leader)
    {
        return;
    }
    const Stage::Vector2 position = leader->Position();
    // Laid out like the move command, but with the direction in the place of the path.
    SendCommand(Cmd::CMD_SPR_STOP_MOVE,
                {static_cast<std::int64_t>(std::trunc(position.x)), static_cast<std::int64_t>(std::trunc(position.y)),
                 leader->Direction(), leader->MoveSpeed(), Engine::Utilities::DateTimeUtils::NowTicks()});
}

void TCPGameEventProcessor::SendClickOnObject(std::int32_t objectID)
{
    SendCommand(Cmd::CMD_CLICK_OBJECT, {objectID});
}

void TCPGameEventProcessor::SendAutoPathRequestChangeMap(std::int32_t toMapID, std::int32_t toPosX, std::int32_t toPosY)
{
    SendCommand(Cmd::CMD_AUTO_PATH, {toMapID, toPosX, toPosY});
}

// Carries the action alone, whereas ProcessDoAction reads a role id ahead of it.
void TCPGameEventProcessor::SendDoAction(std::int32_t actionID)
{
    SendCommand(Cmd::CMD_DO_ACTION, {actionID});
}

// Sends only the target point; the role id and speed that ProcessLeap reads are not part of the
// request.
void TCPGameEventProcessor::SendDoLeap(std::int32_t posX, std::int32_t posY)
{
    SendCommand(Cmd::CMD_DO_LEAP, {posX, posY});
}

} // namespace Brannock::Game::Network
