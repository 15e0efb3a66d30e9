#pragma once

#include "stage/Fwd.h"
#include "stage/core/FrameObserver.h"
#include "stage/core/WorldOptions.h"

#include <cstdint>
#include <functional>
#include <memory>

namespace Stage
{
namespace detail
{
struct WorldState;
}

enum class FramePhase
{
    None,
    Begin,
    DispatcherDrain,
    PointerEvents,
    AsyncCompletions,
    Start,
    Update,
    RoutineResumes,
    Simulation,
    LateUpdate,
    CanvasLayout,
    DestroyFlush,
    End,
};

// The whole state of the engine: the scene, the frame loop, time, input, routines and device facts.
// One World exists at a time; the static facades (Time, Input, Screen, Application, Device, Console,
// Dispatcher, Scene) resolve to it. Destroying it runs the quit sequence and resets everything.
class World
{
public:
    explicit World(WorldOptions options = {});
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    // Throws std::logic_error when no World exists.
    static World& Current();
    static World* CurrentOrNull();
    // Thread-safe: queues on the current World's dispatcher, false when there is none.
    static bool PostToCurrent(std::function<void()> action);

    WorldOptions& Options();
    bool IsManualClock() const;

    // Frames. `Step()` uses the clock's step; the others take the step in seconds.
    void Step();
    void Step(double dt);
    void StepFrames(int count, double dt);
    // Steps until at least `seconds` of unscaled time have passed from now.
    void StepFor(double seconds, double dt);
    // Steps until the predicate holds after a frame; false when `maxFrames` frames ran without it.
    bool StepUntil(const std::function<bool()>& predicate, int maxFrames, double dt);
    // Runs frames from the clock until the quit sequence has run (or `maxFrames`, when positive).
    void Run(std::int64_t maxFrames = 0);

    FramePhase CurrentPhase() const;
    // True once `Application::Quit` has been called; `Step` does nothing once the sequence has run.
    bool IsQuitRequested() const;
    bool HasQuit() const;
    void RequestQuit();

    Stage::Console& Console();
    Stage::Dispatcher& Dispatcher();
    Stage::Device& Device();
    Stage::InputDriver& InputDriver();
    Stage::WallClockSource& WallClockSource();

    // Work of other engine parts that runs in a phase (pointer events, simulation, canvas layout...),
    // in the order added, after the phase's own work.
    int AddPhaseCallback(FramePhase phase, std::function<void()> callback);
    void RemovePhaseCallback(int token);
    int AddFrameObserver(FrameObserver observer);
    void RemoveFrameObserver(int token);

    // Builds the start scene from a template root: its children become the scene's roots (names kept),
    // then every active component wakes in pre-order, so every Awake runs before the first Start.
    void LoadStartScene(const SceneObject& templateRoot);

    // Schedules an operation to complete in phase 4, `latencyFrames` frames from now (negative: the
    // option's latency). Operations due in the same frame complete in the order they were added.
    void AddAsyncOperation(std::shared_ptr<AsyncOperation> operation, int latencyFrames = -1);

    // Engine internals, for the scene and routine code only.
    detail::WorldState& State() { return *m_State; }
    const detail::WorldState& State() const { return *m_State; }
    Object* Resolve(std::uint32_t slot, std::uint64_t serial) const;
    void RegisterObject(Object& object);
    void ReleaseObject(Object& object);

private:
    void RunPhase(FramePhase phase);
    void RunQuitSequence();

    std::unique_ptr<detail::WorldState> m_State;
};
} // namespace Stage
