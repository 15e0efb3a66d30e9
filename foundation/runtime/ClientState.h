#pragma once

#include <atomic>
#include <cstddef>
#include <functional>
#include <memory>
#include <string>

namespace Brannock::Engine::Utilities
{

// The one owner of the client's process-wide state: registries, caches, hook tables, id counters.
//
// A registry keeps its static call surface and reaches its data through `ClientState::Store<T>()`,
// a store of its own type created on first use. State that cannot live in a store (a singleton's
// pointer, another layer's table) registers a reset action instead. `ResetAll()` destroys every
// store (newest first) and runs every reset action, so a test fixture makes one call and the next
// test starts from a fresh client. Stores are created and reset on the main thread; looking up an
// existing store is one atomic load. State that other threads reach lives in a `Shared<T>()` instead,
// which is never destroyed and resets itself under its own lock.
class ClientState
{
public:
    template <class T> static T& Store()
    {
        auto* store = static_cast<T*>(Slot<T>::s_Store.load(std::memory_order_acquire));
        if (store == nullptr)
        {
            store = static_cast<T*>(Create(
                &Slot<T>::s_Store, [] { return static_cast<void*>(new T()); },
                [](void* p) { delete static_cast<T*>(p); }));
        }
        return *store;
    }

    // State that other threads reach (log sinks, queues fed by workers, id counters): made on first use
    // and never destroyed, so a reference another thread holds stays good. ResetAll calls its
    // `Reset()`, which must take the state's own lock.
    template <class T> static T& Shared()
    {
        static T* const s_Shared = []
        {
            auto* made = new T();
            AddSharedReset([made] { made->Reset(); });
            return made;
        }();
        return *s_Shared;
    }

    // Runs `reset` on every ResetAll, after the stores are gone (once per name: a later call with the
    // same name replaces the action).
    static void OnReset(const std::string& name, std::function<void()> reset);

    // Destroys every store, then resets every shared state and runs every reset action (the engine's
    // own process-wide state among them).
    static void ResetAll();

    // How many stores exist now (tests).
    static std::size_t StoreCount();

private:
    template <class T> struct Slot
    {
        static inline std::atomic<void*> s_Store{nullptr};
    };
    static void* Create(std::atomic<void*>* slot, void* (*make)(), void (*destroy)(void*));
    static void AddSharedReset(std::function<void()> reset);
};

} // namespace Brannock::Engine::Utilities
