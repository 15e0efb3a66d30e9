#pragma once

// The World's data, shared by the engine's own sources. Not part of the API.

#include "stage/app/Device.h"
#include "stage/core/Console.h"
#include "stage/core/Dispatcher.h"
#include "stage/core/FrameObserver.h"
#include "stage/core/Ref.h"
#include "stage/core/World.h"
#include "stage/core/WorldOptions.h"
#include "stage/input/InputDriver.h"
#include "stage/routine/Routine.h"
#include "stage/scene/Layers.h"
#include "stage/time/WallClock.h"

#include <cassert>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <thread>
#include <unordered_map>
#include <vector>

namespace Stage::detail
{
struct ObjectSlot
{
    Object* Ptr = nullptr;
    std::uint64_t Serial = 0;
};

struct RoutineEntry
{
    std::uint64_t Id = 0;
    Ref<Component> Owner;
    Routine::Handle Top;
    Routine::Handle Innermost;
    std::string Name;
    bool Running = false;
    bool StopRequested = false;
};

struct PendingOperation
{
    std::shared_ptr<AsyncOperation> Operation;
    std::int64_t DueFrame = 0;
};

struct DestroyRequest
{
    Ref<SceneObject> Object;
    Ref<Component> Target;
};

struct PhaseCallback
{
    int Token = 0;
    FramePhase Phase = FramePhase::None;
    std::function<void()> Callback;
};

struct WorldState
{
    explicit WorldState(WorldOptions options);

    WorldOptions Options;
    std::shared_ptr<FrameClock> Clock;
    std::thread::id MainThread;

    // Handles.
    std::vector<ObjectSlot> Slots;
    std::vector<std::uint32_t> FreeSlots;
    int NextInstanceId = 0;

    // The scene.
    std::unordered_map<const SceneObject*, std::unique_ptr<SceneObject>> OwnedObjects;
    std::vector<SceneObject*> Roots;
    std::vector<SceneObject*> TemplateRoots;
    std::vector<Ref<Component>> AllComponents;
    std::vector<Ref<Component>> PendingStart;
    std::vector<Ref<Component>> UpdateList;
    std::vector<Ref<Component>> LateUpdateList;
    std::vector<DestroyRequest> DestroyQueue;

    // Memory of objects destroyed while a hook or routine may still be on the stack.
    int CallDepth = 0;
    std::vector<std::unique_ptr<SceneObject>> GraveObjects;
    std::vector<std::unique_ptr<Component>> GraveComponents;

    // Routines, by start order (ids grow).
    std::map<std::uint64_t, std::unique_ptr<RoutineEntry>> Routines;
    std::uint64_t NextRoutineId = 0;

    std::vector<PendingOperation> Operations;

    // Time, in microseconds.
    std::int64_t FrameCount = 0;
    std::int64_t StepMicros = 0;
    std::int64_t DeltaMicros = 0;
    std::int64_t GameTimeMicros = 0;
    std::int64_t UnscaledTimeMicros = 0;
    double TimeScale = 1.0;
    double PendingTimeScale = 1.0;

    FramePhase Phase = FramePhase::None;
    bool InFrame = false;
    bool QuitRequested = false;
    bool QuitDone = false;

    std::vector<PhaseCallback> PhaseCallbacks;
    std::vector<std::pair<int, FrameObserver>> FrameObservers;
    int NextCallbackToken = 0;

    Stage::Console ConsoleInstance;
    Stage::Dispatcher DispatcherInstance;
    Stage::Device DeviceInstance;
    Stage::InputDriver InputInstance;
    Stage::WallClockSource WallClock;
    LayerTable Layers;
};

WorldState& CurrentState();

// Scene, frame and routine operations belong to the main thread (checked in debug builds).
inline void CheckMainThread(const WorldState& state)
{
    assert(std::this_thread::get_id() == state.MainThread && "Stage operations run on the main thread");
    (void)state;
}

// Keeps freed scene memory alive while hooks or routines are on the stack.
class CallGuard
{
public:
    explicit CallGuard(WorldState& state);
    ~CallGuard();
    CallGuard(const CallGuard&) = delete;
    CallGuard& operator=(const CallGuard&) = delete;

private:
    WorldState& m_State;
};
} // namespace Stage::detail
