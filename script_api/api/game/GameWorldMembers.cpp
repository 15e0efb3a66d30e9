// Game members that move the leader, pick and inspect world objects, read the current map and run the
// nearby queries.
#include "data/session/SessionData.h"
#include "events/CombatView.h"
#include "foundation/math/Vector2.h"
#include "foundation/math/Vector2Int.h"
#include "foundation/runtime/BKDebug.h"
#include "foundation/runtime/RandomUtils.h"
#include "gui/UIFactory.h"
#include "render/creatures/MonsterRenderer.h"
#include "render/map/MapRenderer.h"
#include "script_api/api/game/GameMembers.h"
#include "script_api/records/ViewRecords.h"
#include "script_api/shared/LuaSystemSharedData.h"
#include "world/combat/CombatManager.h"
#include "world/movement/LeaderMovingManager.h"
#include "world/movement/StoryBoardManager.h"
#include "world/nav/PathFinder.h"
#include "world/npcs/GNPC.h"
#include "world/objects/GSprite.h"
#include "world/objects/ObjectManager.h"
#include "world/scene/GScene.h"
#include "world/scene/WorldSeams.h"
#include "world/travel/AutoPathManager.h"

#include <cmath>
#include <limits>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace Brannock::LuaSystem::API::GameTable
{
namespace
{
using Engine::Utilities::BKDebug;
using Game::Logic::AutoPathManager;
using Game::Logic::LeaderMovingManager;
using Game::Logic::ObjectManager;
using Game::Logic::StoryBoardManager;
using Game::Objects::GScene;
using Game::Objects::GSprite;
using Math::Vector2;
using Math::Vector2Int;
using Records::LuaMapObjectData;
using Records::LuaMapSpriteData;
using Function = Binding::LuaFunction;
using Callback = std::optional<Binding::LuaFunction>;

// Shown to the player by ClickNPC when no NPC on the map has the asked id.
constexpr const char* NoNPCMessage = "Không tìm thấy NPC tương ứng!";
// A chase stops this far short of the range the script asks for.
constexpr std::int32_t ChaseShortfall = 20;
// The ring's band is drawn inwards from the asked range: AutoSetFlag subtracts the width to get
// the second radius.
constexpr int AutoFightRingVertices = 64;
constexpr int AutoFightRingWidth = 5;
constexpr float AutoFightRingHeight = 5.0f;

// Moving the leader.

// The two ends of one movement for the script: the first one reported runs its callback, later ones
// nothing (the mover may report the end of a chase and then the end of its last walk).
class Ends
{
public:
    // The flag lives on the heap and is shared with every action handed out. Callers keep Ends as
    // a local, so the actions must go on working after this object is gone.
    Ends(Callback arrived, Callback cancelled)
        : m_Over(std::make_shared<bool>(false)), m_Arrived(Later(std::move(arrived))),
          m_Cancelled(Later(std::move(cancelled)))
    {
    }
    [[nodiscard]] LeaderMovingManager::Action OnArrival() const { return Once(m_Arrived); }
    [[nodiscard]] LeaderMovingManager::Action OnCancel() const { return Once(m_Cancelled); }
    [[nodiscard]] bool Over() const { return *m_Over; }

private:
    // The action captures the flag and its callback by value and never touches this object.
    // Actions made from one Ends therefore exclude each other, while those of another movement
    // have their own flag.
    [[nodiscard]] LeaderMovingManager::Action Once(std::function<void()> callback) const
    {
        return [over = m_Over, callback = std::move(callback)]
        {
            // The flag is raised before the callback runs, so an end reported again from inside
            // the callback does nothing. It is raised even when the script gave no callback: an
            // arrival without one still silences a later cancel.
            if (!std::exchange(*over, true) && callback)
            {
                callback();
            }
        };
    }

    std::shared_ptr<bool> m_Over;
    std::function<void()> m_Arrived;
    std::function<void()> m_Cancelled;
};

// Passes silently when there is no travel manager, since nothing can be running then; GoTo needs
// the manager and throws instead.
void StopAutoTravel()
{
    if (AutoPathManager* travel = AutoPathManager::Instance())
    {
        travel->StopAutoPath();
    }
}

// Automatic travel and the leader's waypoint walk stop (idle, its cancel action run), and so does a chase.
void StopEverything()
{
    // The leader is fetched before anything is stopped, so a failure here leaves travel, walk and
    // chase as they were.
    Game::Objects::GSprite& leader = LeaderOrFail();
    StopAutoTravel();
    StoryBoardManager::Remove(leader, true, true);
    LeaderMovingManager::StopChaseTarget();
}

// Old movement ends first, so its cancel action runs before the new walk exists. The empty actions
// mean the script hears nothing of how this walk ends; MoveToEx is the form that reports it.
void MoveTo(std::int32_t posX, std::int32_t posY)
{
    StopEverything();
    LeaderMovingManager::MoveTo({posX, posY}, {}, {}, false);
}

void MoveToEx(std::int32_t posX, std::int32_t posY, Callback moveCompleted, Callback cancelCompleted)
{
    // Stopping comes before the new walk starts, so the cancel this sets off belongs to the
    // earlier movement and its own Ends, not to the callbacks passed in here.
    StopEverything();
    const Ends ends(std::move(moveCompleted), std::move(cancelCompleted));
    LeaderMovingManager::MoveTo({posX, posY}, ends.OnArrival(), ends.OnCancel(), true);
    // The mover drops some refusals silently (a stall kept, no path): the script hears them as a cancel.
    const auto leader = LeaderOrNull();
    // The leader is looked up again because callbacks may have run inside MoveTo. No waypoint walk
    // at this point means that the move was refused or has already ended, and a missing leader
    // counts the same.
    if (leader == nullptr || !StoryBoardManager::HasStoryBoard(*leader))
    {
        // The first pair of parentheses makes the action, the second runs it. If the mover already
        // reported an arrival during the call, the shared flag is up and this does nothing, so the
        // script never hears both.
        ends.OnCancel()();
    }
}

// Travel to a map by id, with a callback for the finish only. Running travel and the leader's walk
// are ended before the new callback is stored, so their cancel actions run ahead of it.
void GoTo(std::int32_t mapID, std::int32_t posX, std::int32_t posY, Callback moveCompleted)
{
    AutoPathManager* travel = AutoPathManager::Instance();
    if (travel == nullptr)
    {
        // An error rather than a silent return: the callback would never be stored, and a script
        // waiting for it would wait for ever.
        throw std::runtime_error("there is no automatic travel");
    }
    travel->StopAutoPath();
    StoryBoardManager::Remove(LeaderOrFail(), true, true);
    // Must be set before StartAutoPath, so that a travel finishing within that call already finds
    // it.
    travel->FinishMoveByPaths = Later(std::move(moveCompleted));
    travel->StartAutoPath(mapID, posX, posY);
}

// Wider than its name: besides automatic travel it also ends the leader's waypoint walk and a
// running chase.
void StopAutoPath()
{
    StopEverything();
}

std::optional<Vector2Int> GetCurrentMoveDestination()
{
    const Stage::Vector2Int destination = LeaderMovingManager::MoveDestination();
    // The point (0, 0) stands for no destination. Both coordinates must be zero, so (0, 5) is
    // still returned as a real one.
    if (destination.x == 0 && destination.y == 0)
    {
        return std::nullopt;
    }
    return Vector2Int::FromNative(destination);
}

bool ChaseTarget(std::int32_t roleID, std::int32_t rangerRequest, Callback luaCallback, Callback bugTarget,
                 bool isAllowDeadTarget)
{
    // The cast gives null both for an unknown id and for an object that is not a sprite. Either
    // way the result is false and neither callback runs.
    const auto sprite = std::dynamic_pointer_cast<GSprite>(ObjectManager::Find(roleID));
    if (sprite == nullptr)
    {
        return false;
    }
    // Has to be read before the chase is asked for: afterwards an equal id could not tell a new
    // chase from one already running. For a target that was already chased, the result is true
    // only if an end was reported during the call.
    const bool alreadyChased = LeaderMovingManager::CurrentChaseTargetID() == roleID;
    const Ends ends(std::move(luaCallback), std::move(bugTarget));
    // A range of 100 reaches the mover as 80. Both actions share one flag, which the return value
    // reads to notice a chase that ended inside this call.
    LeaderMovingManager::ChaseTarget(sprite, rangerRequest - ChaseShortfall, isAllowDeadTarget, ends.OnArrival(),
                                     ends.OnCancel());
    // A chase that started runs (or has already ended); a refused one never set the target.
    return ends.Over() || (!alreadyChased && LeaderMovingManager::CurrentChaseTargetID() == roleID);
}

std::int32_t CurrentChaseTargetID()
{
    return LeaderMovingManager::CurrentChaseTargetID();
}

// The id is the NPC's kind, which several NPCs on the map may share, so the one nearest to the
// leader in a straight line is taken. Travel and walk are stopped before the search and stay
// stopped when nothing matches.
void ClickNPC(std::int32_t npcID)
{
    Game::Objects::GSprite& leader = LeaderOrFail();
    StopAutoTravel();
    StoryBoardManager::Remove(leader, true, true);
    const Stage::Vector2 from = leader.Position();
    const auto npcs = ObjectManager::FindSprites<Game::Objects::GNPC>([npcID](const Game::Objects::GNPC& npc)
                                                                      { return npc.ResID() == npcID; });
    std::shared_ptr<Game::Objects::GNPC> nearest;
    float nearestDistance = std::numeric_limits<float>::max();
    for (const auto& npc : npcs)
    {
        const Stage::Vector2 at = npc->Position();
        const float distance = std::hypot(at.x - from.x, at.y - from.y);
        // The null test accepts the first NPC whatever its distance. The strict comparison keeps
        // the earlier one on a tie: distances 5, 3, 3 choose the second.
        if (nearest == nullptr || distance < nearestDistance)
        {
            nearest = npc;
            nearestDistance = distance;
        }
    }
    if (nearest == nullptr)
    {
        UIFactory::ShowNotification(NoNPCMessage);
        return;
    }
    SceneOrFail().SelectTarget(nearest);
}

// Targets and world objects.

std::shared_ptr<Records::SelectedTargetData> SelectedTarget()
{
    // A stateless view of the scene's selection: one serves for the whole run.
    static const auto s_Record = std::make_shared<Records::SelectedTargetData>();
    return s_Record;
}

// An unknown id leaves the present selection alone. The scene is asked for only once an object is
// found, so a missing scene matters only then.
void SelectTarget(std::int32_t roleID)
{
    if (const auto object = ObjectManager::Find(roleID))
    {
        SceneOrFail().SelectTarget(object);
    }
}

// The id is sent on without looking for a local object of that id. The sender is borrowed for this
// one call, and without one nothing is sent.
void ClickToObject(std::int32_t roleID)
{
    if (Game::Objects::IWorldSender* sender = Game::Objects::WorldSeams::Get().Sender.get())
    {
        sender->SendClickOnObject(roleID);
    }
}

// A sprite that is no longer found counts as dead, so a script waiting for its target to die also
// stops waiting when the target disappears.
bool IsSelectTargetDie(std::int32_t roleID)
{
    const auto sprite = ObjectManager::FindSprite(roleID);
    return sprite == nullptr || sprite->IsDeath();
}

// Missing sprites give -1, which keeps them apart from a sprite whose HP is 0.
std::int32_t GetCurrentHP(std::int32_t roleID)
{
    const auto sprite = ObjectManager::FindSprite(roleID);
    return sprite == nullptr ? -1 : sprite->HP();
}

// Builds a new record at every call. Level and name are as they were at that moment, so a script
// that keeps the record must call again to see changes. An id without a sprite gives null.
std::shared_ptr<LuaMapSpriteData> ReloadTarget(std::int32_t roleID)
{
    const auto sprite = ObjectManager::FindSprite(roleID);
    if (sprite == nullptr)
    {
        return nullptr;
    }
    auto record = std::make_shared<LuaMapSpriteData>();
    record->Position = Vector2::FromNative(sprite->Position());
    record->Level = sprite->Level();
    record->Name = sprite->Name();
    record->Type = "Enemy";
    record->RoleID = roleID;
    return record;
}

void ChangeName(std::int32_t roleID, const std::string& name)
{
    if (const auto sprite = ObjectManager::FindSprite(roleID))
    {
        sprite->SetTitle(name);
    }
}

// Looks among all world objects, not just sprites as ChangeName does, so an object that is no
// sprite can speak too.
void DisplayChat(std::int32_t roleID, const std::string& message)
{
    if (const auto object = ObjectManager::Find(roleID))
    {
        object->DisplayChat(message);
    }
}

// The effect for its own life time.
void DisplayTemporaryFx(std::int32_t roleID, const std::string& fxName)
{
    if (const auto sprite = ObjectManager::FindSprite(roleID))
    {
        Game::Network::CombatSeams::ViewInUse().DisplayTemporaryFx(*sprite, fxName, -1);
    }
}

bool AutoSetFlag(GameContext& context, std::int32_t rangerAuto)
{
    // The ring is centred on the leader's 3D model; while there is no model, the zero vector
    // stands in for its place.
    const auto& model = LeaderOrFail().Object3D();
    const Stage::Vector3 at = model ? model->GetTransform().LocalPosition() : Stage::Vector3::Zero();
    if (context.Hooks.DrawAutoFightRing)
    {
        // With rangerAuto 300 the hook receives 300 and 295, so the band is 5 wide at any range.
        // The height is the fixed constant, not the model's own y.
        context.Hooks.DrawAutoFightRing(AutoFightRingVertices, rangerAuto, rangerAuto - AutoFightRingWidth, at.x,
                                        AutoFightRingHeight, at.z);
    }
    // The result does not depend on the hook: it is true even when none is set and nothing was
    // drawn.
    return true;
}

void AutoRemoveFlag(GameContext& context)
{
    if (context.Hooks.RemoveAutoFightRing)
    {
        context.Hooks.RemoveAutoFightRing();
    }
}

// Geometry and map.

std::int32_t CellToDistance(std::int32_t cells)
{
    return Game::Logic::CombatManager::CellToDistance(cells);
}

float GetDistance(const Vector2& a, const Vector2& b)
{
    return std::hypot(b.X() - a.X(), b.Y() - a.Y());
}

// The result is measured from pointB, onwards in the direction from pointA. For A (0, 0), B (3, 4)
// and delta 5 the length is 5 and the result (6, 8); delta -5 goes back to (0, 0).
Vector2 CalculatePointOnLine(const Vector2& pointA, const Vector2& pointB, float delta)
{
    const float dx = pointB.X() - pointA.X();
    const float dy = pointB.Y() - pointA.Y();
    const float length = std::hypot(dx, dy);
    // Points that coincide have no direction, and dividing by their zero length would give no
    // usable number. In that case delta is ignored.
    if (length > 0.0f)
    {
        return {pointB.X() + dx / length * delta, pointB.Y() + dy / length * delta};
    }
    // A copy: the script's own vector is not handed back to be changed through the result.
    return {pointA.X(), pointA.Y()};
}

// Drops the fraction towards zero instead of rounding: (12.9, -3.7) becomes (12, -3). The values
// must fit 32-bit integers, since the cast is undefined outside that range.
Stage::Vector2Int Truncated(const Vector2& value)
{
    return {static_cast<std::int32_t>(value.X()), static_cast<std::int32_t>(value.Y())};
}

// The scene is fetched only so that the call fails without a current map; the path finder takes
// just the two truncated points.
bool HasPath(const Vector2& fromPos, const Vector2& toPos)
{
    // Both points on the current map's walk grid.
    (void)SceneOrFail();
    return Game::Logic::PathFinder::HasPath(Truncated(fromPos), Truncated(toPos));
}

// Can be polled while no scene exists: it answers false where the members that go through
// SceneOrFail would fail.
bool IsMapReady()
{
    const auto scene = GScene::Current();
    return scene != nullptr && scene->IsReady();
}

// A renderer installed in the seams comes first; otherwise the static lookup answers, so names can
// be had without one. The map is given by id and need not be the current one.
std::string GetMapNameOf(std::int32_t mapID)
{
    if (const auto& maps = Game::Objects::WorldSeams::Get().MapRenderer)
    {
        return maps->GetMapName(mapID);
    }
    return Game::Renderers::MapRenderer::GetMapName(mapID);
}

std::string GetMapName()
{
    return GetMapNameOf(SceneOrFail().MapID());
}

Vector2Int GetMapSize()
{
    const GScene& scene = SceneOrFail();
    return {scene.MapWidth, scene.MapHeight};
}

Vector2Int WorldToGridXY(std::int32_t posX, std::int32_t posY)
{
    return Vector2Int::FromNative(GScene::WorldToGridPosition(Stage::Vector2Int{posX, posY}));
}

Vector2Int WorldToGrid(const Vector2Int& position)
{
    return WorldToGridXY(position.X(), position.Y());
}

Vector2Int GridToWorld(const Vector2Int& gridPos)
{
    return Vector2Int::FromNative(GScene::GridToWorldPosition(gridPos.ToNative()));
}

// The two-number form returns a float Vector2, while GridToWorld returns a Vector2Int. Scripts see
// both under one name, so the form they call decides the type they get.
Vector2 GridToWorldXY(std::int32_t gridPosX, std::int32_t gridPosY)
{
    const Stage::Vector2Int world = GScene::GridToWorldPosition(Stage::Vector2Int{gridPosX, gridPosY});
    return {static_cast<float>(world.x), static_cast<float>(world.y)};
}

std::string GetMapNPCName(std::int32_t mapID, std::int32_t npcResID)
{
    return Game::Logic::PathFinder::GetNPCName(mapID, npcResID);
}

// Same order as GetMapNameOf: the installed renderer if there is one, else the static lookup.
std::string GetMonsterName(std::int32_t monsterResID)
{
    if (const auto& creatures = Game::Objects::WorldSeams::Get().CreatureRenderers)
    {
        return creatures->GetMonsterName(monsterResID);
    }
    return Game::Renderers::MonsterRenderer::GetMonsterName(monsterResID);
}

// The placement of the kind with the smallest random key (the earlier one on equal keys).
template <class Entry> const Entry* RandomOf(const std::vector<Entry>& entries, std::int32_t resID)
{
    // Each matching entry draws its own key and the lowest wins, which gives all matches the same
    // chance in one pass without collecting them. Keys 70, 20, 20 choose the second. The pointer
    // leads into the caller's vector and is valid only while that stays unchanged.
    const Entry* chosen = nullptr;
    int chosenKey = 0;
    for (const Entry& entry : entries)
    {
        if (entry.ResID != resID)
        {
            continue;
        }
        const int key = Engine::Utilities::RandomUtils::GetRandomNumber(0, std::numeric_limits<int>::max());
        if (chosen == nullptr || key < chosenKey)
        {
            chosen = &entry;
            chosenKey = key;
        }
    }
    return chosen;
}

// Turns a search result into the script's answer, so callers can pass a null pointer on without
// testing it.
template <class Entry> std::optional<Vector2Int> PositionOf(const Entry* entry)
{
    if (entry == nullptr)
    {
        return std::nullopt;
    }
    return Vector2Int(entry->PosX, entry->PosY);
}

// Without the random choice this takes the first placement in list order, not the nearest one as
// GetMonsterPosition does.
std::optional<Vector2Int> GetNPCPosition(std::int32_t npcID, bool isRandomSelect)
{
    const auto& npcs = SceneOrFail().LocalMapComponents.NPCs;
    if (isRandomSelect)
    {
        return PositionOf(RandomOf(npcs, npcID));
    }
    for (const auto& npc : npcs)
    {
        if (npc.ResID == npcID)
        {
            return PositionOf(&npc);
        }
    }
    return std::nullopt;
}

std::optional<Vector2Int> GetMonsterPosition(std::int32_t monsterID, bool isRandomSelect)
{
    const GScene& scene = SceneOrFail();
    // Fetched before the branch, so a leader is required for the random choice too, though only
    // the nearest search uses the position.
    const Stage::Vector2 from = LeaderOrFail().Position();
    const auto& monsters = scene.LocalMapComponents.Monsters;
    if (isRandomSelect)
    {
        return PositionOf(RandomOf(monsters, monsterID));
    }
    const Game::Objects::LocalMapComponentData::MonsterData* nearest = nullptr;
    float nearestDistance = 0.0f;
    for (const auto& monster : monsters)
    {
        if (monster.ResID != monsterID)
        {
            continue;
        }
        const float distance =
            std::hypot(static_cast<float>(monster.PosX) - from.x, static_cast<float>(monster.PosY) - from.y);
        // The null test is essential here: nearestDistance starts at 0, and no distance is below
        // that, so without it no monster would ever be chosen.
        if (nearest == nullptr || distance < nearestDistance)
        {
            nearest = &monster;
            nearestDistance = distance;
        }
    }
    return PositionOf(nearest);
}

// Nearby queries.

// Records keyed by id; a second record of an id is left out and logged, so one bad entry does not cost
// the script the whole answer.
template <class Record>
std::map<std::int32_t, std::shared_ptr<Record>> ByRoleID(const std::vector<std::shared_ptr<Record>>& records,
                                                         const char* query)
{
    // The map orders the answer by id, whatever order the query gave. Null records are skipped
    // without a log line.
    std::map<std::int32_t, std::shared_ptr<Record>> out;
    for (const auto& record : records)
    {
        if (record == nullptr)
        {
            continue;
        }
        // emplace never overwrites, so the first record of an id stays: ids 7, 3, 7 give 3 and the
        // first 7, with one warning.
        if (!out.emplace(record->RoleID, record).second)
        {
            BKDebug::LogWarning("Game.{0}: a second object with id {1} is left out", query, record->RoleID);
        }
    }
    return out;
}

std::map<std::int32_t, std::shared_ptr<LuaMapObjectData>> GetNearbyObjects()
{
    return ByRoleID(LuaSystemSharedData::GetNearbyObjects(std::nullopt), "GetNearbyObjects");
}

// The shared query's result is passed on as it is, so it is not keyed by id and repeated ids are
// not filtered here, unlike in the form without a predicate.
LuaSystemSharedData::Objects GetNearbyObjectsWhere(const Function& predicate)
{
    return LuaSystemSharedData::GetNearbyObjects(predicate);
}

std::map<std::int32_t, std::shared_ptr<LuaMapSpriteData>> GetNearbySprites()
{
    return ByRoleID(LuaSystemSharedData::GetNearbySprites(std::nullopt, std::nullopt), "GetNearbySprites");
}

LuaSystemSharedData::Sprites GetNearbySpritesWithPredicate(const Function& predicate, std::optional<Vector2> input)
{
    return LuaSystemSharedData::GetNearbySprites(predicate, input);
}

LuaSystemSharedData::Sprites GetNearbyItemPack(const Function& predicate, std::optional<Vector2> input)
{
    return LuaSystemSharedData::GetNearbyItemPack(predicate, input);
}

std::vector<std::int32_t> GetNearbyEnemyIDs(bool includeNonePlayers, bool lowHPPriority, std::int32_t maxTargets)
{
    return LuaSystemSharedData::GetNearByEnemyIDs(includeNonePlayers, lowHPPriority, maxTargets);
}

LuaSystemSharedData::Sprites GetNearByEnemies(bool includeNonePlayers, bool lowHPPriority, std::int32_t maxTargets)
{
    return LuaSystemSharedData::GetNearByEnemies(includeNonePlayers, lowHPPriority, maxTargets);
}

LuaSystemSharedData::Sprites GetNearByPeacePlayers(std::int32_t maxTargets)
{
    return LuaSystemSharedData::GetNearByPeacePlayers(maxTargets);
}

LuaSystemSharedData::Sprites GetNearbyTeam(std::optional<Vector2> pos)
{
    return LuaSystemSharedData::GetNearTeam(pos, false);
}

LuaSystemSharedData::Sprites GetNearTeammates(std::optional<Vector2> pos, bool includeDeath)
{
    return LuaSystemSharedData::GetNearTeammates(pos, includeDeath);
}

LuaSystemSharedData::Objects GetLocalMapObjects()
{
    return LuaSystemSharedData::GetLocalMapObjects();
}

std::shared_ptr<LuaMapObjectData> GetNearestNPCOf(std::int32_t npcID)
{
    return LuaSystemSharedData::GetNearestNPC(npcID);
}

// When the script names no NPC, -1 goes in place of the id, so both forms share one query.
std::shared_ptr<LuaMapObjectData> GetNearestNPC()
{
    return GetNearestNPCOf(-1);
}

std::shared_ptr<LuaMapObjectData> GetNearestItemPack()
{
    return LuaSystemSharedData::GetNearestItemPack();
}
} // namespace

// The strings are the names scripts call, so they must stay the same even when a C++ function is
// renamed. StopAutoPath, for example, is called by name from Lua.
void AddMovementMembers(Builder& table)
{
    table.Property<&CurrentChaseTargetID>("CurrentChaseTargetID")
        .Function<&MoveTo>("MoveTo")
        .Function<&MoveToEx>("MoveToEx")
        .Function<&GoTo>("GoTo")
        .Function<&StopAutoPath>("StopAutoPath")
        .Function<&GetCurrentMoveDestination>("GetCurrentMoveDestination")
        .Function<&ChaseTarget>("ChaseTarget")
        .Function<&ClickNPC>("ClickNPC");
}

// AutoSetFlag and AutoRemoveFlag take the GameContext as a parameter, because the ring hooks they
// call live there.
void AddTargetMembers(Builder& table)
{
    table.Property<&SelectedTarget>("SelectedTarget")
        .Function<&SelectTarget>("SelectTarget")
        .Function<&ClickToObject>("ClickToObject")
        .Function<&IsSelectTargetDie>("IsSelectTargetDie")
        .Function<&GetCurrentHP>("GetCurrentHP")
        .Function<&ReloadTarget>("ReloadTarget")
        .Function<&ChangeName>("ChangeName")
        .Function<&DisplayChat>("DisplayChat")
        .Function<&DisplayTemporaryFx>("DisplayTemporaryFx")
        .Function<&AutoSetFlag>("AutoSetFlag")
        .Function<&AutoRemoveFlag>("AutoRemoveFlag");
}

// Where two functions share a name, the forms differ in their number of arguments: GetMapName
// takes none or a map id, and the grid conversions take one vector or two numbers. A further form
// should keep that difference.
void AddMapMembers(Builder& table)
{
    table.Function<&CellToDistance>("CellToDistance")
        .Function<&GetDistance>("GetDistance")
        .Function<&CalculatePointOnLine>("CalculatePointOnLine")
        .Function<&HasPath>("HasPath")
        .Function<&IsMapReady>("IsMapReady")
        .Function<&GetMapName, &GetMapNameOf>("GetMapName")
        .Function<&GetMapSize>("GetMapSize")
        .Function<&WorldToGrid, &WorldToGridXY>("WorldToGridPosition")
        .Function<&GridToWorld, &GridToWorldXY>("GridToWorldPosition")
        .Function<&GetMapNPCName>("GetMapNPCName")
        .Function<&GetMonsterName>("GetMonsterName")
        .Function<&GetNPCPosition>("GetNPCPosition")
        .Function<&GetMonsterPosition>("GetMonsterPosition");
}

// GetNearbyObjects pairs a form without arguments with one taking a predicate. For sprites the
// predicate form has a name of its own instead, as it also takes an optional position.
void AddNearbyMembers(Builder& table)
{
    table.Function<&GetNearbyObjects, &GetNearbyObjectsWhere>("GetNearbyObjects")
        .Function<&GetNearbySprites>("GetNearbySprites")
        .Function<&GetNearbySpritesWithPredicate>("GetNearbySpritesWithPredicate")
        .Function<&GetNearbyItemPack>("GetNearbyItemPack")
        .Function<&GetNearbyEnemyIDs>("GetNearbyEnemyIDs")
        .Function<&GetNearByEnemies>("GetNearByEnemies")
        .Function<&GetNearByPeacePlayers>("GetNearByPeacePlayers")
        .Function<&GetNearbyTeam>("GetNearbyTeam")
        .Function<&GetNearTeammates>("GetNearTeammates")
        .Function<&GetLocalMapObjects>("GetLocalMapObjects")
        .Function<&GetNearestNPC, &GetNearestNPCOf>("GetNearestNPC")
        .Function<&GetNearestItemPack>("GetNearestItemPack");
}
} // namespace Brannock::LuaSystem::API::GameTable
