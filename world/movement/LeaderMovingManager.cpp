/*
 * Drives the leader's walking: a single walk to a point, and a chase that keeps finding new paths
 * towards a moving target. Both ask PathFinder for waypoints, hand them to StoryBoardManager to
 * play, and tell the server about the path or the stop through the world sender. A chase is a
 * routine on MainThread that shares its bookkeeping with the public methods through one state
 * object, where a serial tells the current chase from a replaced one. Whether a walk was under way
 * has to be read before it is dropped, because that decides if a stop is sent when no new path
 * exists.
 */
#include "world/movement/LeaderMovingManager.h"

#include "foundation/runtime/ClientState.h"
#include "foundation/runtime/MainThread.h"
#include "gui/UIFactory.h"
#include "gui/native/UISpriteImage.h"
#include "gui/widgets/PlayZoneJoyStick.h"
#include "gui/widgets/UIJoyStick.h"
#include "stage/routine/Awaitables.h"
#include "stage/routine/Routine.h"
#include "stage/routine/RoutineHandle.h"
#include "world/movement/StoryBoardManager.h"
#include "world/nav/PathFinder.h"
#include "world/objects/GSprite.h"
#include "world/objects/ObjectManager.h"
#include "world/roles/GRole.h"
#include "world/scene/GScene.h"
#include "world/scene/WorldSeams.h"

#include <optional>

namespace Brannock::Game::Logic
{
using Engine::Utilities::MainThread;
using Objects::GSprite;
using Objects::WorldSeams;

namespace
{
constexpr std::int32_t LeapAction = static_cast<std::int32_t>(Objects::RoleAction::Leap);
constexpr std::int32_t JumpAction = static_cast<std::int32_t>(Objects::RoleAction::Jump);

// The running flag, target id, serial and handle belong together: StartChase fills them, and the
// end of a chase or StopChaseTarget resets them. The serial is only ever raised, on a start and on
// a stop, so a number held by an old chase never matches again.
struct LeaderMovingState
{
    Stage::Vector2Int MoveDestination{0, 0};
    Stage::RoutineHandle ChaseTargetRoutine;
    bool ChaseRunning = false;
    // -1 stands for no target. StartChase compares this with the new target to spot a repeated
    // request.
    std::int32_t CurrentChaseTargetID = -1;
    // Tells a chase routine whether it is still the current one.
    std::uint64_t ChaseSerial = 0;
};

LeaderMovingState& State()
{
    return Engine::Utilities::ClientState::Store<LeaderMovingState>();
}

std::shared_ptr<GSprite> Leader()
{
    const auto scene = Objects::GScene::Current();
    return scene == nullptr ? nullptr : scene->Leader;
}

// The casts drop the fraction towards zero, so (103.9, 57.2) becomes (103, 57) and -0.5 becomes 0.
Stage::Vector2Int Truncated(Stage::Vector2 position)
{
    return {static_cast<std::int32_t>(position.x), static_cast<std::int32_t>(position.y)};
}

// Calling an empty std::function throws, so an action the caller left out is skipped here.
void Run(const LeaderMovingManager::Action& action)
{
    if (action)
    {
        action();
    }
}

Objects::IWorldSender* Sender()
{
    return WorldSeams::Get().Sender.get();
}

void SendMove(const std::vector<Stage::Vector2Int>& path)
{
    if (Objects::IWorldSender* sender = Sender(); sender != nullptr && !path.empty())
    {
        sender->SendLeaderMove(path);
    }
}

// A missing play zone or joystick counts as at rest. The squared length is compared, so the limit
// of 1e-10 stands for a direction shorter than 0.00001.
bool JoyStickAtRest()
{
    const auto* playZone = LuaSystem::GUI::PlayZoneJoyStick::PlayZone();
    const auto* joystick = playZone == nullptr ? nullptr : playZone->JoyStick();
    if (joystick == nullptr)
    {
        return true;
    }
    const Stage::Vector2 direction = joystick->Direction();
    return direction.x * direction.x + direction.y * direction.y < 1e-10f;
}

bool IsMovingWithJoyStick()
{
    const auto scene = Objects::GScene::Current();
    return scene != nullptr && scene->IsMovingWithJoyStick;
}

bool InStall(const GSprite& leader)
{
    const auto* role = dynamic_cast<const Objects::GRole*>(&leader);
    return role != nullptr && !role->StallName().empty();
}

// The lookup by role id must give back this very object. A sprite that has left ObjectManager, or
// whose id now belongs to another object, fails the test even while a shared pointer still keeps
// it in memory.
bool Alive(const std::shared_ptr<GSprite>& target, bool allowDeathTarget)
{
    return target != nullptr && (allowDeathTarget || !target->IsDeath()) &&
           ObjectManager::FindSprite(target->RoleID()) == target;
}

float Distance(Stage::Vector2 a, Stage::Vector2 b)
{
    return (Stage::Vector2{a.x - b.x, a.y - b.y}).Magnitude();
}

// What a chase does at its end.
struct ChaseEnd
{
    std::int32_t SkillID = -1;
    // Picks the ending: true sends SkillID at the target, false runs one of the two actions.
    bool UseSkill = false;
    LeaderMovingManager::Action OnCompleted = nullptr;
    LeaderMovingManager::Action OnCancelled = nullptr;
};

void SendSkill(const ChaseEnd& end, std::int32_t targetID)
{
    if (Objects::IWorldSender* sender = Sender())
    {
        sender->SendUseSkill(end.SkillID, targetID);
    }
}

// Checks the chase once per ChaseCheckSeconds until the leader is in range or can't go on. The
// walking itself is done by a storyboard, so the chase can end in two places: in this loop, or in
// the actions given to that storyboard. The target is held weakly, so a chase does not keep a
// removed sprite alive between checks.
Stage::Routine Chase(std::uint64_t serial, std::weak_ptr<GSprite> weakTarget, std::int32_t radius,
                     bool allowDeathTarget, ChaseEnd end)
{
    const std::shared_ptr<GSprite> startLeader = Leader();
    // Set once the chase has reported its end (the skill sent, the completion or the cancel run): the walk
    // still under way finishes without reporting it a second time.
    const auto ended = std::make_shared<bool>(false);
    // Where the target stood when the last path was made; the distance from here decides whether a
    // new path is due.
    std::optional<Stage::Vector2> reference;
    if (const auto target = weakTarget.lock())
    {
        reference = target->Position();
    }
    while (true)
    {
        const auto target = weakTarget.lock();
        const auto leader = Leader();
        // Tested again at each check, because the leader may die, become busy or be held, and the
        // target may die or vanish, during the wait.
        const bool canGoOn = startLeader != nullptr && Alive(target, allowDeathTarget) && leader != nullptr &&
                             !leader->IsDeath() && !leader->IsBusy() && leader->CanPositiveMove();
        if (!canGoOn)
        {
            // A skill chase that can't go on ends without a report; the cancel action belongs to
            // the other kind.
            if (!end.UseSkill)
            {
                *ended = true;
                Run(end.OnCancelled);
            }
            break;
        }
        const std::int32_t targetID = target->RoleID();
        // The straight-line distance counts and the limit is included: with a radius of 100, a
        // leader at (0, 0) and a target at (60, 80) are exactly 100 apart, so the chase ends here.
        if (Distance(leader->Position(), target->Position()) <= static_cast<float>(radius))
        {
            *ended = true;
            if (end.UseSkill)
            {
                SendSkill(end, targetID);
            }
            else
            {
                Run(end.OnCompleted);
            }
            break;
        }
        // A new path is due when the target has strayed more than ChaseRepathDistance from the
        // reference point, or when the leader has no walk under way.
        if (!reference || Distance(target->Position(), *reference) > LeaderMovingManager::ChaseRepathDistance ||
            !StoryBoardManager::HasStoryBoard(*leader))
        {
            // Follow the target from where it stands now, so a target that moved once is not re-pathed
            // at every check.
            reference = target->Position();
            const auto path = PathFinder::FindPath(Truncated(leader->Position()), Truncated(target->Position()));
            // Read before Add, which drops the old walk even when it gets no new path.
            const bool wasMoving = StoryBoardManager::HasStoryBoard(*leader);
            if (path)
            {
                SendMove(*path);
            }
            std::weak_ptr<GSprite> arrivingAt = weakTarget;
            // Runs when the walk reaches its last waypoint before a check has found the leader in
            // range. StopChaseTarget comes before the end action, so a chase started by that
            // action is not stopped again by this one.
            StoryBoardManager::Action completed = [end, arrivingAt, allowDeathTarget, targetID, ended]
            {
                if (*ended)
                {
                    return;
                }
                *ended = true;
                LeaderMovingManager::StopChaseTarget();
                if (!end.UseSkill)
                {
                    Run(end.OnCompleted);
                }
                else if (Alive(arrivingAt.lock(), allowDeathTarget))
                {
                    // A target that died on the way is not attacked on arrival.
                    SendSkill(end, targetID);
                }
            };
            // Runs when someone else removes the walk and asks for its cancel action, as StopMove
            // does. The chase must stop with it, or the next check would find no walk and set the
            // leader moving again.
            StoryBoardManager::Action cancelled = [end, ended]
            {
                if (*ended)
                {
                    return;
                }
                *ended = true;
                LeaderMovingManager::StopChaseTarget();
                if (!end.UseSkill)
                {
                    Run(end.OnCancelled);
                }
            };
            // Add drops the previous walk without running its actions, so swapping one path for
            // another does not count as an end of the chase.
            StoryBoardManager::Add(*leader, path ? &*path : nullptr, std::move(completed), std::move(cancelled));
            if (!path && wasMoving)
            {
                // The walk was dropped without a new one: the server hears the leader stop.
                LeaderMovingManager::OnMoveInterupted();
            }
        }
        co_await Stage::WaitForSeconds{LeaderMovingManager::ChaseCheckSeconds};
    }
    LeaderMovingState& state = State();
    // An end action may already have started another chase, and the state then carries a higher
    // serial and must be left alone.
    if (state.ChaseSerial == serial)
    {
        state.ChaseRunning = false;
        state.ChaseTargetRoutine = {};
        state.CurrentChaseTargetID = -1;
    }
}

// Shared start of both kinds of chase. None of the early returns runs an end action, so a caller
// can't count on hearing back from a request that was turned down.
void StartChase(const std::shared_ptr<GSprite>& target, std::int32_t radius, bool allowDeathTarget, ChaseEnd end)
{
    const auto leader = Leader();
    if (leader == nullptr || target == nullptr || leader->IsDeath() || leader->IsBusy())
    {
        return;
    }
    if (!leader->CanPositiveMove())
    {
        LuaSystem::UIFactory::ShowNotification(LeaderMovingManager::HeldMessage);
        return;
    }
    LeaderMovingState& state = State();
    // A repeated request for the same target leaves the running chase as it is, with the radius
    // and end actions it was started with.
    if (state.ChaseRunning && state.CurrentChaseTargetID == target->RoleID())
    {
        return;
    }
    LeaderMovingManager::StopChaseTarget();
    MainThread* host = MainThread::Instance();
    if (host == nullptr)
    {
        return;
    }
    // Taken after StopChaseTarget, which raises the serial itself. The state is filled before the
    // routine starts, so a chase that ends inside StartRoutine finds its own serial there and can
    // clear it.
    const std::uint64_t serial = ++state.ChaseSerial;
    state.CurrentChaseTargetID = target->RoleID();
    state.ChaseRunning = true;
    Stage::RoutineHandle handle = host->StartRoutine(Chase(serial, target, radius, allowDeathTarget, std::move(end)));
    // Three outcomes: the chase still runs and its handle is kept for StopChaseTarget; it has
    // ended under the same serial and the fields are reset; or the serial has moved on and the
    // state is no longer this call's to change.
    if (state.ChaseSerial == serial && state.ChaseRunning && handle.IsRunning())
    {
        state.ChaseTargetRoutine = handle;
    }
    else if (state.ChaseSerial == serial)
    {
        state.ChaseRunning = false;
        state.CurrentChaseTargetID = -1;
    }
}
} // namespace

Stage::Vector2Int LeaderMovingManager::MoveDestination()
{
    return State().MoveDestination;
}

void LeaderMovingManager::SetMoveDestination(Stage::Vector2Int destination)
{
    State().MoveDestination = destination;
}

std::int32_t LeaderMovingManager::CurrentChaseTargetID()
{
    return State().CurrentChaseTargetID;
}

// Changes only the recorded id. A running chase keeps following its own target, while StartChase
// uses this value to detect a repeat.
void LeaderMovingManager::SetCurrentChaseTargetID(std::int32_t id)
{
    State().CurrentChaseTargetID = id;
}

// Replaces the current walk with a path to the point; executeOldCallback says whether the replaced
// walk's cancel action runs. The new cancel action runs at once when the leader is dead, busy or
// unable to move. Without a leader, in a stall or without a path, neither new action runs.
void LeaderMovingManager::MoveTo(Stage::Vector2Int toPos, Action onMoveCompleted, Action onMoveCancelled,
                                 bool executeOldCallback)
{
    const auto leader = Leader();
    if (leader == nullptr)
    {
        return;
    }
    // Being busy normally refuses the move. The exception is a jump while the joystick is
    // steering, which lets the request through.
    if (leader->IsDeath() || (leader->IsBusy() && !(leader->CurrentAction == JumpAction && IsMovingWithJoyStick())))
    {
        Run(onMoveCancelled);
        return;
    }
    if (!leader->CanPositiveMove())
    {
        Run(onMoveCancelled);
        LuaSystem::UIFactory::ShowNotification(HeldMessage);
        return;
    }
    if (InStall(*leader))
    {
        return;
    }
    const bool wasMoving = StoryBoardManager::HasStoryBoard(*leader);
    // No idle here, since a new walk normally follows at once; the branch without a path idles the
    // leader itself.
    StoryBoardManager::Remove(*leader, false, executeOldCallback);
    const auto path = PathFinder::FindPath(Truncated(leader->Position()), toPos);
    if (!path)
    {
        // While the joystick is being pushed, a failed path stays without a message.
        if (JoyStickAtRest())
        {
            LuaSystem::UIFactory::ShowNotification(UnreachableMessage);
        }
        if (wasMoving)
        {
            // The old walk is gone with no new one: tell the server the leader stopped.
            OnMoveInterupted();
        }
        leader->DoIdle(false);
        return;
    }
    StoryBoardManager::Add(
        *leader, &*path,
        [onMoveCompleted]
        {
            // The stop is sent before the caller's action, so if that action starts another walk,
            // its move reaches the sender after the stop and not before it.
            OnMoveInterupted();
            Run(onMoveCompleted);
        },
        [onMoveCancelled]
        {
            OnMoveInterupted();
            Run(onMoveCancelled);
        });
    SendMove(*path);
}

void LeaderMovingManager::ChaseTarget(const std::shared_ptr<GSprite>& target, std::int32_t radius,
                                      bool allowDeathTarget, std::int32_t skillID)
{
    StartChase(target, radius, allowDeathTarget, ChaseEnd{.SkillID = skillID, .UseSkill = true});
}

void LeaderMovingManager::ChaseTarget(const std::shared_ptr<GSprite>& target, std::int32_t radius,
                                      bool allowDeathTarget, Action onMoveCompleted, Action onMoveCancelled)
{
    StartChase(target, radius, allowDeathTarget,
               ChaseEnd{.OnCompleted = std::move(onMoveCompleted), .OnCancelled = std::move(onMoveCancelled)});
}

// Ends the chase from outside its loop; without a running chase it does nothing, not even to a
// plain walk. The storyboard is removed without its cancel action, so the caller's OnCancelled
// does not run from here.
void LeaderMovingManager::StopChaseTarget()
{
    LeaderMovingState& state = State();
    if (!state.ChaseRunning)
    {
        return;
    }
    if (const auto leader = Leader())
    {
        StoryBoardManager::Remove(*leader, true, false);
    }
    OnMoveInterupted();
    // Copied out because the state is cleared before the routine is stopped. The raised serial
    // keeps the old chase from touching whatever is stored afterwards.
    const Stage::RoutineHandle handle = state.ChaseTargetRoutine;
    ++state.ChaseSerial;
    state.ChaseRunning = false;
    state.ChaseTargetRoutine = {};
    state.CurrentChaseTargetID = -1;
    if (MainThread* host = MainThread::Instance(); host != nullptr && handle.IsRunning())
    {
        host->StopRoutine(handle);
    }
}

void LeaderMovingManager::StopMove()
{
    if (const auto leader = Leader())
    {
        // The walk's cancel action does run here, and for a walk that belongs to a chase that
        // action also stops the chase.
        StoryBoardManager::Remove(*leader, true, true);
    }
    if (Objects::IWorldSender* sender = Sender())
    {
        sender->SendLeaderStopMove();
    }
}

void LeaderMovingManager::OnMoveInterupted()
{
    const auto leader = Leader();
    // No stop is sent while the leader is in a leap. Without a leader the message still goes out.
    if (leader != nullptr && leader->CurrentAction == LeapAction)
    {
        return;
    }
    if (Objects::IWorldSender* sender = Sender())
    {
        sender->SendLeaderStopMove();
    }
}

} // namespace Brannock::Game::Logic
