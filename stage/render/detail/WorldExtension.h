#pragma once

// Per-World state of the rendering, animation, audio and physics holders (camera lists, the
// simulation lists, the audio log). The state lives as long as the current World: it is kept alive by
// a callback registered with that World, so a later World starts with a fresh one.

#include "stage/core/World.h"

#include <memory>

namespace Stage::detail
{
template <class T> class WorldExtension
{
public:
    // The current World's instance, made (and `T::Attach(world, instance)` called, when T has it) on
    // first use. Throws std::logic_error when no World exists.
    static T& Get()
    {
        World& world = World::Current();
        if (std::shared_ptr<T> held = s_Held.lock(); held && s_World == &world)
        {
            return *held;
        }
        auto made = std::make_shared<T>();
        s_Held = made;
        s_World = &world;
        // A callback of a phase that never runs keeps the state alive exactly as long as the World.
        world.AddPhaseCallback(FramePhase::None, [made] { (void)made; });
        if constexpr (requires(T & t, World & w) { T::Attach(w, t); })
        {
            T::Attach(world, *made);
        }
        return *made;
    }

    // The instance when one exists for the current World, else null (no World, or never used).
    static T* Find()
    {
        World* world = World::CurrentOrNull();
        if (world == nullptr || s_World != world)
        {
            return nullptr;
        }
        return s_Held.lock().get();
    }

private:
    static inline std::weak_ptr<T> s_Held;
    static inline World* s_World = nullptr;
};
} // namespace Stage::detail
