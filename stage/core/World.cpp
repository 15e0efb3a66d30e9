/*
 * Runs the one World of the process: construction publishes a global pointer, each step takes the
 * scene through a fixed row of phases, and destruction runs the quit sequence before the pointer
 * is withdrawn. Objects are found through a slot table whose serials tell the present occupant of
 * a slot from earlier ones, so a handle can be checked again after any hook has run. CallGuard
 * counts nested entries into scene code and holds back the freeing of destroyed objects until the
 * outermost entry ends. Lists that callbacks may change are copied or walked by index, and
 * exceptions from callbacks are logged so that the frame goes on.
 */
#include "stage/core/World.h"

#include "stage/detail/RoutineRunner.h"
#include "stage/detail/SceneRuntime.h"
#include "stage/detail/WorldState.h"
#include "stage/routine/AsyncOperation.h"
#include "stage/time/ManualClock.h"

#include <atomic>
#include <fmt/format.h>
#include <mutex>
#include <stdexcept>

namespace Stage
{
namespace
{
std::atomic<World*> s_Current{nullptr};
// Held while the pointer changes and while PostToCurrent uses the World, so a post from another
// thread cannot meet a World that is being torn down. Plain lookups read the atomic without it.
std::mutex s_CurrentMutex;
// Counts across all Worlds of the process, so a handle left from an earlier World matches no
// object of a later one. The first serial given is 1, which leaves 0 to mean an empty handle.
std::atomic<std::uint64_t> s_NextSerial{0};
// Bounds the start loop, which a Start hook that keeps adding components could otherwise hold in
// one frame forever.
constexpr int MaxStartsPerFrame = 10000;
} // namespace

// A Ref stores no World, so it resolves against whichever one is current at the time of the call.
Object* ResolveObjectSlot(std::uint32_t slot, std::uint64_t serial)
{
    World* world = s_Current.load(std::memory_order_acquire);
    return world == nullptr ? nullptr : world->Resolve(slot, serial);
}

namespace detail
{
WorldState::WorldState(WorldOptions options)
    : Options(std::move(options)), MainThread(std::this_thread::get_id()), ConsoleInstance(MainThread),
      DeviceInstance(Options.Device),
      WallClock(Options.RealWallClock
                    ? WallClockSource::Real()
                    : WallClockSource::Fake(Options.WallClockStartUtcMicros, Options.UtcOffsetMinutes))
{
    Clock = Options.Clock ? Options.Clock : std::make_shared<ManualClock>();
    ConsoleInstance.SetEcho(Options.EchoConsole);
    // Occupies slot 0, so the first registered object gets slot 1.
    Slots.emplace_back();
}

WorldState& CurrentState()
{
    return World::Current().State();
}

CallGuard::CallGuard(WorldState& state) : m_State(state)
{
    ++m_State.CallDepth;
}

CallGuard::~CallGuard()
{
    // Only the outermost guard frees. When a hook destroys something, the inner guard takes the
    // depth from 2 to 1 and the memory stays; it goes once the frame's own guard reaches 0.
    if (--m_State.CallDepth == 0)
    {
        // Nothing of the scene is on the stack any more: freed memory can go. Destructors of freed
        // components must not touch the scene, so the lists are moved out first.
        while (!m_State.GraveObjects.empty() || !m_State.GraveComponents.empty())
        {
            auto objects = std::move(m_State.GraveObjects);
            auto components = std::move(m_State.GraveComponents);
            // Makes the emptiness test of the next pass certain, whatever the move left behind.
            m_State.GraveObjects.clear();
            m_State.GraveComponents.clear();
            components.clear();
            objects.clear();
        }
    }
}
} // namespace detail

World::World(WorldOptions options)
{
    // Covers both the check and the store below, so two threads cannot both find the pointer null
    // and create a World.
    std::lock_guard lock(s_CurrentMutex);
    if (s_Current.load() != nullptr)
    {
        throw std::logic_error("a Stage World already exists");
    }
    m_State = std::make_unique<detail::WorldState>(std::move(options));
    // Published last and with release order, so a thread that loads the pointer with acquire sees
    // a fully built state.
    s_Current.store(this, std::memory_order_release);
}

World::~World()
{
    {
        // This scope ends before the lock is taken, so what the quit sequence buried is freed
        // while the World is still current.
        detail::CallGuard guard(*m_State);
        if (!m_State->QuitDone)
        {
            try
            {
                RunQuitSequence();
            }
            catch (...)
            {
                // A destructor must not throw; the sequence logs its own failures.
            }
        }
        while (!m_State->TemplateRoots.empty())
        {
            // Detaching the root takes it out of TemplateRoots, which is what brings this loop to
            // its end.
            detail::SceneRuntime::DestroyTemplateNow(*m_State->TemplateRoots.back());
        }
        detail::DestroyAllRoutines(*m_State);
    }
    {
        std::lock_guard lock(s_CurrentMutex);
        // Leftover objects are destroyed while the pointer is still set, so a destructor that asks
        // for the current World gets one. It must not call PostToCurrent, because this thread
        // already holds that mutex.
        m_State->OwnedObjects.clear();
        s_Current.store(nullptr, std::memory_order_release);
    }
    m_State.reset();
}

World& World::Current()
{
    World* world = s_Current.load(std::memory_order_acquire);
    if (world == nullptr)
    {
        throw std::logic_error("no Stage World exists");
    }
    return *world;
}

World* World::CurrentOrNull()
{
    return s_Current.load(std::memory_order_acquire);
}

bool World::PostToCurrent(std::function<void()> action)
{
    // Kept through Enqueue, so the World cannot disappear between the null check and the use of
    // its dispatcher.
    std::lock_guard lock(s_CurrentMutex);
    World* world = s_Current.load();
    if (world == nullptr)
    {
        return false;
    }
    world->m_State->DispatcherInstance.Enqueue(std::move(action));
    return true;
}

WorldOptions& World::Options()
{
    return m_State->Options;
}

bool World::IsManualClock() const
{
    return m_State->Clock->IsManual();
}

Object* World::Resolve(std::uint32_t slot, std::uint64_t serial) const
{
    const auto& slots = m_State->Slots;
    // A handle made with slot 5 and serial 12 stops resolving once slot 5 is given to an object
    // with serial 40, although the slot itself is in use again.
    if (slot >= slots.size() || slots[slot].Serial != serial)
    {
        return nullptr;
    }
    return slots[slot].Ptr;
}

void World::RegisterObject(Object& object)
{
    auto& state = *m_State;
    std::uint32_t slot = 0;
    if (!state.FreeSlots.empty())
    {
        // The most recently freed slot is reused first, and the table grows only when none is
        // free. The fresh serial below is what keeps old handles from finding the new occupant.
        slot = state.FreeSlots.back();
        state.FreeSlots.pop_back();
    }
    else
    {
        slot = static_cast<std::uint32_t>(state.Slots.size());
        state.Slots.emplace_back();
    }
    const std::uint64_t serial = ++s_NextSerial;
    state.Slots[slot] = detail::ObjectSlot{&object, serial};
    object.m_Slot = slot;
    object.m_Serial = serial;
    object.m_InstanceId = ++state.NextInstanceId;
}

void World::ReleaseObject(Object& object)
{
    auto& state = *m_State;
    // The address test makes a second release of the same object do nothing. Without it the slot
    // would enter FreeSlots twice and be handed to two objects.
    if (object.m_Slot < state.Slots.size() && state.Slots[object.m_Slot].Ptr == &object)
    {
        state.Slots[object.m_Slot] = detail::ObjectSlot{};
        state.FreeSlots.push_back(object.m_Slot);
    }
}

void World::Step()
{
    Step(MicrosToSeconds(m_State->Clock->NextStepMicros()));
}

void World::Step(double dt)
{
    auto& state = *m_State;
    // A hook that calls Step during a frame returns here, so frames do not nest.
    if (state.QuitDone || state.InFrame)
    {
        return;
    }
    detail::CheckMainThread(state);
    state.InFrame = true;
    // Lasts for the whole frame, so an object destroyed in any phase stays in memory until Step
    // returns, even if its own method is still on the stack.
    detail::CallGuard guard(state);

    // 1. Begin.
    state.Phase = FramePhase::Begin;
    ++state.FrameCount;
    // Taken over once per frame, so every phase works with the same scale even if the pending one
    // changes midway.
    state.TimeScale = state.PendingTimeScale;
    // A negative step counts as 0. With dt 0.02 and a time scale of 0.5, StepMicros is 20000 and
    // DeltaMicros 10000, so unscaled time moves by 20 ms and game time by 10 ms.
    state.StepMicros = SecondsToMicros(dt < 0.0 ? 0.0 : dt);
    state.DeltaMicros = SecondsToMicros(MicrosToSeconds(state.StepMicros) * state.TimeScale);
    state.GameTimeMicros += state.DeltaMicros;
    state.UnscaledTimeMicros += state.StepMicros;
    state.WallClock.OnFrameStep(state.StepMicros);
    state.InputInstance.Latch();
    RunPhase(FramePhase::Begin);

    // 2. Dispatcher drain.
    state.Phase = FramePhase::DispatcherDrain;
    state.DispatcherInstance.Drain();
    RunPhase(FramePhase::DispatcherDrain);

    // 3. Pointer events (the canvas event system registers here).
    state.Phase = FramePhase::PointerEvents;
    RunPhase(FramePhase::PointerEvents);

    // 4. Async completions due this frame, in creation order.
    state.Phase = FramePhase::AsyncCompletions;
    {
        // Due operations leave the list before any of them runs, so Execute may add new ones
        // without disturbing the loop. One added from here with latency 0 waits for the next
        // frame.
        std::vector<std::shared_ptr<AsyncOperation>> due;
        std::erase_if(state.Operations,
                      [&](const detail::PendingOperation& pending)
                      {
                          if (pending.DueFrame <= state.FrameCount)
                          {
                              due.push_back(pending.Operation);
                              return true;
                          }
                          return false;
                      });
        for (const auto& operation : due)
        {
            try
            {
                operation->Execute();
            }
            catch (...)
            {
                Stage::Console::LogException(std::current_exception(), "async operation");
            }
            // Reached after a thrown exception too, so a failed operation still counts as done.
            operation->MarkDone();
        }
    }
    RunPhase(FramePhase::AsyncCompletions);

    // 5. Start, looping over components that become pending meanwhile.
    state.Phase = FramePhase::Start;
    {
        int started = 0;
        bool progress = true;
        bool capped = false;
        // A pass goes by index because a Start hook may append to PendingStart and reallocate it.
        // Another pass follows whenever something started, so a component that a later entry's
        // Start switched on still starts in this frame.
        while (progress && !capped)
        {
            progress = false;
            for (std::size_t i = 0; i < state.PendingStart.size(); ++i)
            {
                Ref<Component> ref = state.PendingStart[i];
                Component* component = ref.Get();
                if (component == nullptr || component->IsStarted())
                {
                    // Settled entries are blanked, not erased, so the indices hold until the sweep
                    // after the pass.
                    state.PendingStart[i] = {};
                    continue;
                }
                // Not ready yet: the entry stays and is tried again in later passes and frames
                // until the component is awake, enabled and active.
                if (!component->IsAwake() || !component->Enabled() || !component->GetSceneObject().ActiveInHierarchy())
                {
                    continue;
                }
                // The first 10000 components start; the next candidate logs the error, keeps its
                // entry and ends the phase.
                if (started >= MaxStartsPerFrame)
                {
                    Stage::Console::LogError(fmt::format("More than {} components started in one frame; the rest start "
                                                         "next frame",
                                                         MaxStartsPerFrame));
                    capped = true;
                    break;
                }
                state.PendingStart[i] = {};
                ++started;
                progress = true;
                detail::SceneRuntime::MarkStarted(*component);
                detail::SceneRuntime::CallHook(*component, detail::Hook::Start);
            }
            std::erase_if(state.PendingStart, [](const Ref<Component>& ref) { return ref.IsEmpty(); });
        }
    }
    RunPhase(FramePhase::Start);

    // 6. Update over a snapshot.
    auto runUpdates = [&state](std::vector<Ref<Component>>& list, detail::Hook hook)
    {
        // Each list is cleared of dead entries just before it is used. The copy below lets hooks
        // add or destroy components freely; one added during the pass is not in the copy and waits
        // for a later one.
        std::erase_if(list, [](const Ref<Component>& ref) { return !IsAlive(ref); });
        const std::vector<Ref<Component>> snapshot = list;
        for (const Ref<Component>& ref : snapshot)
        {
            Component* component = ref.Get();
            // Checked per component and not when the copy is made, since an earlier hook of the
            // same pass may have destroyed, disabled or deactivated this one.
            if (component == nullptr || !component->IsStarted() || !component->Enabled() ||
                !component->GetSceneObject().ActiveInHierarchy())
            {
                continue;
            }
            detail::SceneRuntime::CallHook(*component, hook);
        }
        (void)state;
    };
    state.Phase = FramePhase::Update;
    // A component started in phase 5 gets its first Update in the same frame.
    runUpdates(state.UpdateList, detail::Hook::Update);
    RunPhase(FramePhase::Update);

    // 7. Routine resumes.
    state.Phase = FramePhase::RoutineResumes;
    detail::ResumePass(state);
    RunPhase(FramePhase::RoutineResumes);

    // 8. Simulation (clip players, audio, particles register here).
    state.Phase = FramePhase::Simulation;
    RunPhase(FramePhase::Simulation);

    // 9. LateUpdate.
    state.Phase = FramePhase::LateUpdate;
    runUpdates(state.LateUpdateList, detail::Hook::LateUpdate);
    RunPhase(FramePhase::LateUpdate);

    // 10. Canvas layout (the canvas registers here).
    state.Phase = FramePhase::CanvasLayout;
    RunPhase(FramePhase::CanvasLayout);

    // 11. Destroy flush.
    state.Phase = FramePhase::DestroyFlush;
    // Objects queued by Destroy in the phases above stay usable for the other hooks of the frame
    // and are taken down here.
    detail::SceneRuntime::Flush(state);
    RunPhase(FramePhase::DestroyFlush);
    std::erase_if(state.AllComponents, [](const Ref<Component>& ref) { return !IsAlive(ref); });

    // 12. End.
    state.Phase = FramePhase::End;
    RunPhase(FramePhase::End);
    if (!state.FrameObservers.empty())
    {
        FrameView view{this, state.FrameCount, MicrosToSeconds(state.GameTimeMicros),
                       MicrosToSeconds(state.UnscaledTimeMicros)};
        // The copy lets an observer add or remove observers. One removed by another during this
        // loop is still called for this frame.
        auto observers = state.FrameObservers;
        for (auto& [token, observer] : observers)
        {
            try
            {
                observer(view);
            }
            catch (...)
            {
                Stage::Console::LogException(std::current_exception(), "frame observer");
            }
        }
    }
    // A request made anywhere in the frame waits until here, so the remaining phases and the
    // observers still run.
    if (state.QuitRequested)
    {
        RunQuitSequence();
    }
    state.Phase = FramePhase::None;
    state.InFrame = false;
}

void World::RunPhase(FramePhase phase)
{
    auto& state = *m_State;
    if (state.PhaseCallbacks.empty())
    {
        return;
    }
    // Matching callbacks are copied, so one may add others or remove itself while it runs. The
    // change counts from the next run of the phase.
    std::vector<detail::PhaseCallback> callbacks;
    for (const auto& callback : state.PhaseCallbacks)
    {
        if (callback.Phase == phase)
        {
            callbacks.push_back(callback);
        }
    }
    for (auto& callback : callbacks)
    {
        try
        {
            callback.Callback();
        }
        catch (...)
        {
            Stage::Console::LogException(std::current_exception(), "frame phase callback");
        }
    }
}

void World::StepFrames(int count, double dt)
{
    for (int i = 0; i < count && !m_State->QuitDone; ++i)
    {
        Step(dt);
    }
}

void World::StepFor(double seconds, double dt)
{
    // Overshoots by less than one step: 0.05 s with dt 0.02 takes three frames and ends 0.06 s on.
    const std::int64_t end = m_State->UnscaledTimeMicros + SecondsToMicros(seconds);
    // A dt of zero or less would never reach the end, so no frame runs.
    while (m_State->UnscaledTimeMicros < end && !m_State->QuitDone && dt > 0.0)
    {
        Step(dt);
    }
}

bool World::StepUntil(const std::function<bool()>& predicate, int maxFrames, double dt)
{
    for (int i = 0; i < maxFrames && !m_State->QuitDone; ++i)
    {
        Step(dt);
        // Asked only after a frame, so one frame runs even if the condition held beforehand. With
        // maxFrames 3 it is asked at most three times.
        if (predicate())
        {
            return true;
        }
    }
    return false;
}

void World::Run(std::int64_t maxFrames)
{
    std::int64_t frames = 0;
    while (!m_State->QuitDone && (maxFrames <= 0 || frames < maxFrames))
    {
        Step(MicrosToSeconds(m_State->Clock->NextStepMicros()));
        ++frames;
        // The target rate is read after each frame, so a changed profile acts on the next wait.
        m_State->Clock->Pace(m_State->DeviceInstance.Profile().TargetFrameRate);
    }
}

FramePhase World::CurrentPhase() const
{
    return m_State->Phase;
}

bool World::IsQuitRequested() const
{
    return m_State->QuitRequested;
}

bool World::HasQuit() const
{
    return m_State->QuitDone;
}

void World::RequestQuit()
{
    // Only sets the flag; the hooks run at the end of a frame, or in the destructor if no further
    // frame comes.
    m_State->QuitRequested = true;
}

void World::RunQuitSequence()
{
    auto& state = *m_State;
    if (state.QuitDone)
    {
        return;
    }
    // Set before the first hook, so a nested call returns at once and a hook that calls Step gets
    // no new frame.
    state.QuitDone = true;
    detail::CallGuard guard(state);
    const std::vector<Ref<Component>> components = state.AllComponents;
    for (const Ref<Component>& ref : components)
    {
        Component* component = ref.Get();
        if (component != nullptr && component->IsAwake())
        {
            detail::SceneRuntime::CallHook(*component, detail::Hook::OnApplicationQuit);
        }
    }
    // Destroying a root removes it from state.Roots, and its hooks may destroy others, so the walk
    // uses Refs and passes over those already gone.
    std::vector<Ref<SceneObject>> roots;
    for (SceneObject* root : state.Roots)
    {
        roots.emplace_back(root);
    }
    for (const Ref<SceneObject>& root : roots)
    {
        if (SceneObject* object = root.Get())
        {
            detail::SceneRuntime::DestroyObjectNow(*object);
        }
    }
    // Carries out the destroy requests that the hooks above have queued.
    detail::SceneRuntime::Flush(state);
}

Stage::Console& World::Console()
{
    return m_State->ConsoleInstance;
}

Stage::Dispatcher& World::Dispatcher()
{
    return m_State->DispatcherInstance;
}

Stage::Device& World::Device()
{
    return m_State->DeviceInstance;
}

Stage::InputDriver& World::InputDriver()
{
    return m_State->InputInstance;
}

Stage::WallClockSource& World::WallClockSource()
{
    return m_State->WallClock;
}

int World::AddPhaseCallback(FramePhase phase, std::function<void()> callback)
{
    // Phase callbacks and observers share one counter, so a token given to the wrong remove
    // function matches nothing.
    const int token = ++m_State->NextCallbackToken;
    m_State->PhaseCallbacks.push_back(detail::PhaseCallback{token, phase, std::move(callback)});
    return token;
}

void World::RemovePhaseCallback(int token)
{
    std::erase_if(m_State->PhaseCallbacks,
                  [token](const detail::PhaseCallback& callback) { return callback.Token == token; });
}

int World::AddFrameObserver(FrameObserver observer)
{
    const int token = ++m_State->NextCallbackToken;
    m_State->FrameObservers.emplace_back(token, std::move(observer));
    return token;
}

void World::RemoveFrameObserver(int token)
{
    std::erase_if(m_State->FrameObservers, [token](const auto& entry) { return entry.first == token; });
}

void World::LoadStartScene(const SceneObject& templateRoot)
{
    auto& state = *m_State;
    detail::CallGuard guard(state);
    std::vector<SceneObject*> created;
    std::vector<const SceneObject*> tops;
    for (std::size_t i = 0; i < templateRoot.ChildObjectCount(); ++i)
    {
        tops.push_back(&templateRoot.ChildObject(i));
    }
    // The template root serves only as a container and is not copied itself. All its children go
    // through one call, so references between them lead to the copies, and waking waits until
    // every tree exists.
    detail::SceneRuntime::CopyTrees(tops, nullptr, false, "", created);
    detail::SceneRuntime::WakeCopies(created);
}

void World::AddAsyncOperation(std::shared_ptr<AsyncOperation> operation, int latencyFrames)
{
    if (!operation)
    {
        return;
    }
    // With FrameCount 10 and latency 1 the operation runs in frame 11. With latency 0 it still
    // runs in the current frame if phase 4 has not yet collected its operations.
    const int latency = latencyFrames < 0 ? m_State->Options.AsyncLatencyFrames : latencyFrames;
    operation->m_DueFrame = m_State->FrameCount + latency;
    m_State->Operations.push_back(detail::PendingOperation{std::move(operation), 0});
    // Read back through the stored pointer, because the parameter is empty after the move.
    m_State->Operations.back().DueFrame = m_State->Operations.back().Operation->m_DueFrame;
}
} // namespace Stage
