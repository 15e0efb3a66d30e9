/*
 * Plays walks as routines on the component, one entry per role id in a shared map. The Add
 * variants all end in the one that takes a waypoint list, which stores the entry and starts
 * RunStoryBoard; the routine then moves the sprite each frame until the list is used up, the
 * sprite dies or Remove stops it. The map and the routine share one data object, and its identity
 * tells a routine whether the entry is still its own. For the leader, the move destination in
 * LeaderMovingManager is kept in step with the walk.
 */
#include "world/movement/StoryBoardManager.h"

#include "foundation/math/Math2DUtils.h"
#include "foundation/runtime/BKDebug.h"
#include "foundation/runtime/ClientState.h"
#include "foundation/runtime/DateTimeUtils.h"
#include "stage/routine/Awaitables.h"
#include "stage/time/Time.h"
#include "world/movement/LeaderMovingManager.h"
#include "world/nav/PathFinder.h"
#include "world/objects/GSprite.h"
#include "world/scene/GScene.h"

#include <cmath>
#include <exception>

namespace Brannock::Game::Logic
{
using Engine::Utilities::BKDebug;
using Engine::Utilities::ClientState;
using Engine::Utilities::DateTimeUtils;
using Engine::Utilities::Math2DUtils;

namespace
{
struct StoryBoards
{
    // Keyed by role id. The routine holds the same data object, so erasing an entry does not
    // destroy data the routine still reads.
    std::map<std::int32_t, std::shared_ptr<StoryBoardManager::StoryBoardData>> Entries;
    StoryBoardManager* Instance = nullptr;
};

StoryBoards& Store()
{
    return ClientState::Store<StoryBoards>();
}

Stage::Vector2Int Truncated(Stage::Vector2 position)
{
    return {static_cast<int>(position.x), static_cast<int>(position.y)};
}

Stage::Vector2 ToFloat(Stage::Vector2Int point)
{
    return {static_cast<float>(point.x), static_cast<float>(point.y)};
}

float Distance(Stage::Vector2 a, Stage::Vector2 b)
{
    return std::hypot(a.x - b.x, a.y - b.y);
}
} // namespace

StoryBoardManager* StoryBoardManager::Instance()
{
    return Store().Instance;
}

void StoryBoardManager::Awake()
{
    Store().Instance = this;
}

void StoryBoardManager::OnDestroy()
{
    // Only the registered component may clear the pointer. If a newer one has awoken before the
    // older is destroyed, the newer stays registered.
    if (Store().Instance == this)
    {
        Store().Instance = nullptr;
    }
}

bool StoryBoardManager::HasStoryBoard(const GSprite& owner)
{
    return Store().Entries.contains(owner.RoleID());
}

bool StoryBoardManager::IsLeader(const GSprite& owner)
{
    const auto scene = Objects::GScene::Current();
    return scene != nullptr && scene->Leader.get() == &owner;
}

// The angle from (0, 1) to the direction, with its fraction dropped. A zero direction has no angle
// and gives 0; callers pass the result on negated.
std::int32_t StoryBoardManager::FacingAngle(Stage::Vector2Int direction)
{
    if (direction.x == 0 && direction.y == 0)
    {
        return 0;
    }
    const float angle = Math2DUtils::GetAngle360BetweenVectors({0.0f, 1.0f}, ToFloat(direction), {0.0f, 0.0f});
    return static_cast<std::int32_t>(angle);
}

bool StoryBoardManager::RemoveOwn(std::int32_t id, const std::shared_ptr<StoryBoardData>& data)
{
    auto& entries = Store().Entries;
    const auto found = entries.find(id);
    // Compares the data object and not just the id: when a new walk has taken over the id, the old
    // routine must not erase the new entry.
    if (found == entries.end() || found->second != data)
    {
        return false;
    }
    entries.erase(found);
    return true;
}

void StoryBoardManager::Add(GSprite& owner, const Paths* paths, Action onMoveCompleted, Action onMoveCancelled)
{
    // The replaced walk's cancel action does not run and the sprite does not idle, so one walk can
    // pass straight into the next.
    Remove(owner, false, false);
    if (paths == nullptr)
    {
        return;
    }
    auto data = std::make_shared<StoryBoardData>();
    data->Owner = std::static_pointer_cast<GSprite>(owner.shared_from_this());
    data->Paths.assign(paths->begin(), paths->end());
    data->OnCompleted = std::move(onMoveCompleted);
    data->OnCancelled = std::move(onMoveCancelled);
    if (IsLeader(owner))
    {
        // Set before the routine starts, because a walk that finishes in its first step clears the
        // destination, and a later write would bring it back.
        LeaderMovingManager::SetMoveDestination(paths->empty() ? Stage::Vector2Int{0, 0} : paths->back());
    }
    StoryBoardManager* host = Instance();
    if (host == nullptr)
    {
        BKDebug::LogError("StoryBoardManager: no instance to run the movement on");
        return;
    }
    const std::int32_t id = owner.RoleID();
    // Stored before the start for the same reason: a walk that ends in its first step has to find
    // its entry to remove it.
    Store().Entries[id] = data;
    Stage::RoutineHandle handle = host->StartRoutine(host->RunStoryBoard(id, data), "StoryBoard");
    // Written to the data object and not through the map, where the entry may already be gone or
    // replaced by now.
    data->LogicRoutine = handle;
}

void StoryBoardManager::Add(GSprite& owner, Stage::Vector2Int toPos, Action onMoveCompleted, Action onMoveCancelled)
{
    // The old walk ends even if the search below finds no path.
    Remove(owner, false, false);
    const std::optional<Paths> path = PathFinder::FindPath(Truncated(owner.Position()), toPos);
    if (path)
    {
        Add(owner, &*path, std::move(onMoveCompleted), std::move(onMoveCancelled));
    }
    else if (onMoveCancelled)
    {
        onMoveCancelled();
    }
}

void StoryBoardManager::AddWithoutPathFinding(GSprite& owner, Stage::Vector2Int toPos, Action onMoveCompleted,
                                              Action onMoveCancelled)
{
    Remove(owner, false, false);
    // A path of one waypoint; obstacles are not looked at.
    const Paths paths{toPos};
    Add(owner, &paths, std::move(onMoveCompleted), std::move(onMoveCancelled));
}

void StoryBoardManager::Remove(GSprite& owner, bool doIdle, bool executeCallback)
{
    auto& entries = Store().Entries;
    const auto found = entries.find(owner.RoleID());
    if (found == entries.end())
    {
        return;
    }
    // This copy keeps the data alive past the erase, since the handle and the cancel action are
    // still needed. With the entry gone first, DoIdle and the action already see a sprite without
    // a walk.
    const std::shared_ptr<StoryBoardData> data = found->second;
    entries.erase(found);
    if (StoryBoardManager* host = Instance())
    {
        host->StopRoutine(data->LogicRoutine);
    }
    if (doIdle)
    {
        owner.DoIdle(false);
    }
    if (executeCallback)
    {
        ExecuteAction(data->OnCancelled);
    }
    if (IsLeader(owner))
    {
        LeaderMovingManager::SetMoveDestination({0, 0});
    }
}

void StoryBoardManager::Clear()
{
    if (StoryBoardManager* host = Instance())
    {
        host->StopAllRoutines();
    }
    Store().Entries.clear();
}

// An action that throws a std::exception does not end the walk routine calling it, so the idle
// check after a completion still takes place.
void StoryBoardManager::ExecuteAction(const Action& action)
{
    if (!action)
    {
        return;
    }
    try
    {
        action();
    }
    catch (const std::exception& exception)
    {
        BKDebug::LogException(exception);
    }
}

// Each pass does one frame: check the owner, switch to the next waypoint if this one is reached,
// take one step, then wait. The position is carried in a local variable, so a position set from
// elsewhere during the walk is overwritten by the next step.
Stage::Routine StoryBoardManager::RunStoryBoard(std::int32_t id, std::shared_ptr<StoryBoardData> data)
{
    std::shared_ptr<GSprite> owner = data->Owner.lock();
    if (owner == nullptr || data->Paths.empty())
    {
        RemoveOwn(id, data);
        co_return;
    }
    owner->DoRun();
    const Stage::Vector2 startPosition = owner->Position();
    // Only the segment's start is cut to whole numbers; movement begins from the exact position.
    // From (10.7, 5.2) the segment starts at (10, 5).
    Stage::Vector2Int start = Truncated(startPosition);
    Stage::Vector2Int next = data->Paths.front();
    data->Paths.pop_front();
    Stage::Vector2Int direction{next.x - start.x, next.y - start.y};
    Stage::Vector2 current = startPosition;
    std::int32_t facing = FacingAngle(direction);
    owner->SetDirection(-facing);
    for (;;)
    {
        // The owner may have been destroyed or died since the last frame. The walk then ends
        // without running either action.
        if (owner == nullptr || owner->IsDeath())
        {
            RemoveOwn(id, data);
            co_return;
        }
        owner->LastStoryBoardTicks = DateTimeUtils::NowTicks();
        float a = Distance(current, ToFloat(next));
        // Within one unit the waypoint counts as reached.
        if (a <= 1.0f)
        {
            if (data->Paths.empty())
            {
                owner->SetPosition(ToFloat(next));
                if (RemoveOwn(id, data) && IsLeader(*owner))
                {
                    LeaderMovingManager::SetMoveDestination({0, 0});
                }
                ExecuteAction(data->OnCompleted);
                // A completion that started a new walk keeps the sprite walking.
                if (!HasStoryBoard(*owner) && !(owner->IsPlayerRole() && owner->IsBusy()))
                {
                    // A player role that is busy is not idled, so the action it is in is left to
                    // go on.
                    owner->DoIdle(false);
                }
                co_return;
            }
            start = next;
            next = data->Paths.front();
            data->Paths.pop_front();
            direction = {next.x - start.x, next.y - start.y};
            facing = FacingAngle(direction);
            owner->SetDirection(-facing);
            // Measured again, because the step below is compared with the distance to the new
            // waypoint.
            a = Distance(current, ToFloat(next));
        }
        // With a speed of 200 and a frame of 0.02 seconds the step is 4. Over a segment of 10 the
        // sprite gets to 4, then 8; only 2 remain, less than a step, so it is put on the waypoint
        // itself.
        const float s = static_cast<float>(owner->MoveSpeed()) * Stage::Time::DeltaTime();
        Stage::Vector2 position = ToFloat(next);
        if (s <= a && (direction.x != 0 || direction.y != 0))
        {
            const Stage::Vector2 p = Math2DUtils::FindPointInVectorWithDistance(current, ToFloat(direction), s);
            // A point farther from the segment's start than the segment is long would lie past the
            // waypoint, and the waypoint is used instead.
            if (Distance(ToFloat(start), p) <=
                std::hypot(static_cast<float>(direction.x), static_cast<float>(direction.y)))
            {
                position = p;
            }
        }
        current = position;
        owner->SetPosition(position);
        owner->SetDirection(-facing);
        // Released before the wait so that the suspended routine does not keep the sprite alive;
        // the weak pointer is locked again afterwards.
        owner.reset();
        Stage::NextFrame frame;
        co_await frame;
        owner = data->Owner.lock();
    }
}

} // namespace Brannock::Game::Logic
