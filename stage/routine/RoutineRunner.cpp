/*
 * Runs routines as chains of coroutine frames hosted by components. Starting one stores an entry
 * in the world state, notes its id on the owner and drives the body at once; ResumePass later
 * drives the entries whose wait is over. Drive moves up and down the chain until it suspends on a
 * wait or ends. A stop that arrives while the routine's own code runs only sets a flag, and Drive
 * tears the chain down once control is back. Finish drops the entry and the owner's note of it
 * together.
 */
#include "stage/detail/RoutineRunner.h"

#include "stage/core/Console.h"
#include "stage/detail/SceneRuntime.h"

#include <algorithm>
#include <fmt/format.h>

namespace Stage
{
namespace detail
{
std::int64_t RoutineFrameNow()
{
    World* world = World::CurrentOrNull();
    return world == nullptr ? 0 : world->State().FrameCount;
}

std::int64_t RoutineGameTimeNow()
{
    World* world = World::CurrentOrNull();
    return world == nullptr ? 0 : world->State().GameTimeMicros;
}

void WarnRoutineNeverStarted()
{
    if (World::CurrentOrNull() != nullptr)
    {
        Console::LogWarning("A routine was destroyed without being started or awaited");
    }
}

namespace
{
// Destroys the frames of a chain, innermost first. Never called for a chain on the stack.
void DestroyChain(RoutineEntry& entry)
{
    Routine::Handle frame = entry.Innermost ? entry.Innermost : entry.Top;
    while (frame)
    {
        // Read before the destroy, because the promise lives inside the frame.
        Routine::Handle parent = frame.promise().Parent;
        frame.destroy();
        frame = parent;
    }
    entry.Top = {};
    entry.Innermost = {};
}

std::string RoutineContext(const RoutineEntry& entry)
{
    const Component* owner = entry.Owner.Get();
    if (owner == nullptr)
    {
        return fmt::format("routine {}", entry.Name);
    }
    return fmt::format("routine {} of {} on {}", entry.Name, owner->TypeName(), owner->GetSceneObject().Path());
}

// Removes a finished or stopped entry. The entry is gone afterwards.
void Finish(WorldState& state, RoutineEntry& entry)
{
    // Copied first, since the erase at the end destroys `entry`. A destroyed owner has no id list
    // left to clean.
    const std::uint64_t id = entry.Id;
    if (Component* owner = entry.Owner.Get())
    {
        auto& ids = SceneRuntime::RoutineIds(*owner);
        ids.erase(std::remove(ids.begin(), ids.end(), id), ids.end());
    }
    state.Routines.erase(id);
}

bool IsReady(WorldState& state, const RoutineWait& wait)
{
    switch (wait.Kind)
    {
    case WaitKind::None:
        return true;
    case WaitKind::NextFrame:
        // Here Frame is the frame to get past, while for Frames it is the frame to reach: with
        // Frame 10, NextFrame is ready at 11 and Frames at 10.
        return state.FrameCount > wait.Frame;
    case WaitKind::Seconds:
        // Both conditions must hold, so even a zero duration waits for a later frame. Started at
        // 2000000 with a duration of 500000, it is ready from 2500000 on.
        return state.FrameCount > wait.Frame && state.GameTimeMicros - wait.StartGameTimeMicros >= wait.DurationMicros;
    case WaitKind::Frames:
        return state.FrameCount >= wait.Frame;
    case WaitKind::Until:
        // A missing predicate counts as ready. One that throws is caught in ResumePass.
        return !wait.Predicate || wait.Predicate();
    case WaitKind::For:
        return !wait.Handle.IsRunning();
    case WaitKind::Operation:
        return !wait.Operation || wait.Operation->IsDone();
    }
    return true;
}

// Resumes `frame` and keeps going down into nested routines that start and up into parents whose
// child ended, until the chain suspends on a wait, ends, or was asked to stop.
void Drive(WorldState& state, RoutineEntry& entry, Routine::Handle frame)
{
    // While this is set, StopRoutine leaves the frames alone, as one of them is on the stack.
    entry.Running = true;
    for (;;)
    {
        // Drops the condition just met. If the body suspends without setting a new one, the kind
        // is None and the next pass resumes it.
        frame.promise().Wait = RoutineWait{};
        {
            CallGuard guard(state);
            frame.resume();
        }
        if (entry.StopRequested)
        {
            entry.Running = false;
            // The frame may have begun awaiting a child in the same resume that asked for the
            // stop. Destruction walks from the innermost frame up through Parent, so it has to
            // start at that child or the child would leak.
            Routine::Handle deepest = frame;
            while (!deepest.done() && deepest.promise().Child)
            {
                deepest = deepest.promise().Child;
            }
            entry.Innermost = deepest;
            DestroyChain(entry);
            Finish(state, entry);
            return;
        }
        if (frame.done())
        {
            // Taken out before the frame and its promise are destroyed.
            std::exception_ptr exception = frame.promise().Exception;
            Routine::Handle parent = frame.promise().Parent;
            if (parent)
            {
                // Unlinks the ended child. A link left in place could send the Child check below
                // into a destroyed frame. The parent then resumes in this same loop, without
                // waiting for a pass.
                parent.promise().Child = {};
                parent.promise().ChildException = exception;
                frame.destroy();
                entry.Innermost = parent;
                frame = parent;
                continue;
            }
            frame.destroy();
            entry.Top = {};
            entry.Innermost = {};
            entry.Running = false;
            if (exception)
            {
                // Must come before Finish, because the context text reads the entry.
                Console::LogException(exception, RoutineContext(entry));
            }
            Finish(state, entry);
            return;
        }
        // The frame suspended on a nested routine, which starts at once in the same frame.
        if (Routine::Handle child = frame.promise().Child)
        {
            entry.Innermost = child;
            frame = child;
            continue;
        }
        entry.Innermost = frame;
        entry.Running = false;
        return;
    }
}
} // namespace

RoutineHandle StartRoutineOn(Component& owner, Routine routine, std::string name)
{
    if (routine.IsEmpty())
    {
        return {};
    }
    WorldState& state = CurrentState();
    CheckMainThread(state);
    if (name.empty())
    {
        name = "(unnamed)";
    }
    SceneObject& object = owner.GetSceneObject();
    // Only the object's state counts: a disabled component on an active object can still host a
    // routine.
    if (object.IsAsset() || !object.ActiveInHierarchy())
    {
        Console::LogWarning(fmt::format("Routine {} was not started: {} is not active", name, object.Path()));
        Routine::Handle frame = routine.Release();
        frame.destroy();
        return {};
    }
    auto entry = std::make_unique<RoutineEntry>();
    entry->Id = ++state.NextRoutineId;
    entry->Owner = Ref<Component>(&owner);
    entry->Top = routine.Release();
    entry->Innermost = entry->Top;
    entry->Name = std::move(name);
    // The entry lives on the heap, so this reference survives the move into the map and later
    // changes to the map.
    RoutineEntry& started = *entry;
    const std::uint64_t id = entry->Id;
    state.Routines.emplace(id, std::move(entry));
    SceneRuntime::RoutineIds(owner).push_back(id);
    // Registered before the first run, so the body can already be stopped by id. Drive may erase
    // the entry, so `started` must not be used afterwards; a body that never suspends yields a
    // handle that is no longer running.
    Drive(state, started, started.Top);
    return RoutineHandle(id);
}

void StopRoutine(WorldState& state, std::uint64_t id)
{
    auto it = state.Routines.find(id);
    if (it == state.Routines.end())
    {
        return;
    }
    RoutineEntry& entry = *it->second;
    if (entry.Running)
    {
        entry.StopRequested = true;
        return;
    }
    DestroyChain(entry);
    Finish(state, entry);
}

void StopRoutinesOf(Component& owner)
{
    WorldState& state = CurrentState();
    // A copy, because each stop may remove its id from the owner's list.
    const std::vector<std::uint64_t> ids = SceneRuntime::RoutineIds(owner);
    for (std::uint64_t id : ids)
    {
        StopRoutine(state, id);
    }
}

void ResumePass(WorldState& state)
{
    // Bodies can start and stop routines while the pass runs, so it walks a snapshot of ids and
    // looks each one up again. A routine started during the pass is not in the snapshot and waits
    // for the next one.
    std::vector<std::uint64_t> ids;
    ids.reserve(state.Routines.size());
    for (const auto& [id, entry] : state.Routines)
    {
        ids.push_back(id);
    }
    for (std::uint64_t id : ids)
    {
        auto it = state.Routines.find(id);
        if (it == state.Routines.end())
        {
            continue;
        }
        RoutineEntry& entry = *it->second;
        if (entry.Running || entry.StopRequested || !entry.Innermost)
        {
            continue;
        }
        // A routine does not outlive its owner: the first pass that finds the owner gone destroys
        // the chain.
        if (!entry.Owner)
        {
            StopRoutine(state, id);
            continue;
        }
        bool ready = false;
        try
        {
            ready = IsReady(state, entry.Innermost.promise().Wait);
        }
        catch (...)
        {
            Console::LogException(std::current_exception(), RoutineContext(entry) + " (wait condition)");
            // A throwing condition ends the routine; otherwise it would throw again on each pass.
            StopRoutine(state, id);
            continue;
        }
        if (ready)
        {
            Drive(state, entry, entry.Innermost);
        }
    }
}

// Ignores the Running flag, so it must not be called from inside a routine. Owners keep their old
// ids, which StopRoutine then fails to find and ignores.
void DestroyAllRoutines(WorldState& state)
{
    for (auto& [id, entry] : state.Routines)
    {
        DestroyChain(*entry);
    }
    state.Routines.clear();
}
} // namespace detail

bool RoutineHandle::IsRunning() const
{
    World* world = World::CurrentOrNull();
    if (world == nullptr || m_Id == 0)
    {
        return false;
    }
    const auto& routines = world->State().Routines;
    auto it = routines.find(m_Id);
    // A routine asked to stop counts as ended, even while its frame is still on the stack.
    return it != routines.end() && !it->second->StopRequested;
}
} // namespace Stage
