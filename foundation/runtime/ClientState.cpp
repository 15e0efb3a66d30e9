/*
 * Keeps one locked registry of created stores, shared-state resets and named reset actions. The
 * header's templates add to it through Create and AddSharedReset, other code through OnReset.
 * ResetAll takes the lists out under the lock and works through them after releasing it.
 */
#include "foundation/runtime/ClientState.h"

#include "stage/core/ProcessState.h"

#include <mutex>
#include <utility>
#include <vector>

namespace Brannock::Engine::Utilities
{

namespace
{

struct Entry
{
    std::atomic<void*>* Slot;
    void (*Destroy)(void*);
};

struct Registry
{
    std::mutex Lock;
    std::vector<Entry> Stores;                                         // in creation order
    std::vector<std::function<void()>> SharedResets;                   // in creation order
    std::vector<std::pair<std::string, std::function<void()>>> Resets; // in registration order
};

Registry& TheRegistry()
{
    // Never destroyed: stores may be reached from static destructors of other units.
    static auto* s_Registry = []
    {
        auto* made = new Registry();
        // The engine's own process-wide state lies below this layer and cannot register itself.
        made->Resets.emplace_back("Stage::ProcessState", &Stage::ProcessState::Reset);
        return made;
    }();
    return *s_Registry;
}

} // namespace

// Slow path of Store<T>(). `make` runs with the registry lock held and the mutex is not recursive,
// so a store's constructor must not create another store or register a reset.
void* ClientState::Create(std::atomic<void*>* slot, void* (*make)(), void (*destroy)(void*))
{
    Registry& registry = TheRegistry();
    std::lock_guard lock(registry.Lock);
    // Another caller may have filled the slot between the unlocked load in Store<T>() and this
    // lock; without the second look two stores would be made.
    if (void* existing = slot->load(std::memory_order_acquire))
    {
        return existing;
    }
    void* created = make();
    registry.Stores.push_back({slot, destroy});
    // The release pairs with the acquire load in Store<T>(), so whoever sees the pointer also sees
    // the finished object.
    slot->store(created, std::memory_order_release);
    return created;
}

void ClientState::AddSharedReset(std::function<void()> reset)
{
    Registry& registry = TheRegistry();
    std::lock_guard lock(registry.Lock);
    registry.SharedResets.push_back(std::move(reset));
}

void ClientState::OnReset(const std::string& name, std::function<void()> reset)
{
    Registry& registry = TheRegistry();
    std::lock_guard lock(registry.Lock);
    for (auto& [existing, action] : registry.Resets)
    {
        if (existing == name)
        {
            // Replaced in place, so the action keeps its original position in the reset order.
            action = std::move(reset);
            return;
        }
    }
    registry.Resets.emplace_back(name, std::move(reset));
}

void ClientState::ResetAll()
{
    Registry& registry = TheRegistry();
    std::vector<Entry> stores;
    std::vector<std::function<void()>> resets;
    {
        std::lock_guard lock(registry.Lock);
        // The swap leaves the list empty, so a store made again during or after the reset is
        // entered afresh.
        stores.swap(registry.Stores);
        resets = registry.SharedResets;
        for (const auto& [name, action] : registry.Resets)
        {
            resets.push_back(action);
        }
    }
    // Newest first: a store created while another was being filled may refer to it.
    for (auto it = stores.rbegin(); it != stores.rend(); ++it)
    {
        // The slot is cleared before the store is destroyed, so a lookup from its destructor does
        // not get the dying object.
        void* store = it->Slot->exchange(nullptr, std::memory_order_acq_rel);
        if (store != nullptr)
        {
            it->Destroy(store);
        }
    }
    for (const auto& action : resets)
    {
        if (action)
        {
            action();
        }
    }
}

std::size_t ClientState::StoreCount()
{
    Registry& registry = TheRegistry();
    std::lock_guard lock(registry.Lock);
    return registry.Stores.size();
}

} // namespace Brannock::Engine::Utilities
