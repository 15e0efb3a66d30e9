#pragma once

#include "stage/scene/Component.h"

#include <atomic>
#include <deque>
#include <functional>
#include <mutex>

namespace Brannock::Engine::Utilities
{

// The queue of actions that worker threads hand to the main thread, drained every frame until empty,
// and the host of routines of objects that are not components (StartRoutine / StopRoutine). It also
// moves the HTTP transfers on each frame, before the drain. A start-scene component.
class MainThread : public Stage::Component
{
public:
    static constexpr Stage::FrameHooks WantedHooks = Stage::FrameHooks::Update;

    static MainThread* Instance() { return s_Instance.load(); }

    // Queues the action; any thread, also while no MainThread exists (the queue outlives the
    // component, and the next drain runs it). Actions left when the component goes are dropped.
    static void Execute(std::function<void()> action);

    // Runs every queued action, oldest first, including those queued meanwhile. A throwing action is
    // logged and the drain goes on.
    void Drain();

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    // Fed from any thread, so it is shared state of the client (ClientState::Shared).
    struct Pending
    {
        std::mutex Mutex;
        std::deque<std::function<void()>> WaitToBeProcess;

        // Drops every queued action (outside the lock: an action's captures may queue again).
        void Reset();
    };
    static Pending& Queue();

    static std::atomic<MainThread*> s_Instance;
};

} // namespace Brannock::Engine::Utilities
