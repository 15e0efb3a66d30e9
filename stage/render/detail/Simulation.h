#pragma once

// The simulation phase: clip players, audio sources and particle systems that are enabled on active
// objects advance once per frame, in the order they became enabled. Not API.

#include "stage/core/Ref.h"
#include "stage/render/detail/WorldExtension.h"
#include "stage/scene/Component.h"

#include <vector>

namespace Stage::detail
{
// A component that the simulation phase advances.
class Simulated
{
public:
    virtual ~Simulated() = default;
    virtual void Simulate() = 0;
};

struct SimulationState
{
    std::vector<Ref<Component>> Members;

    static void Attach(World& world, SimulationState& state)
    {
        SimulationState* self = &state;
        world.AddPhaseCallback(FramePhase::Simulation, [self] { self->Run(); });
    }

    static void Join(Component& component)
    {
        auto& members = WorldExtension<SimulationState>::Get().Members;
        const Ref<Component> ref = Ref<Component>::From(component);
        for (const Ref<Component>& member : members)
        {
            if (member == ref)
            {
                return;
            }
        }
        members.push_back(ref);
    }

    static void Leave(Component& component)
    {
        if (auto* state = WorldExtension<SimulationState>::Find())
        {
            const Component* self = &component;
            std::erase_if(state->Members, [self](const Ref<Component>& ref) { return ref.Get() == self; });
        }
    }

    void Run()
    {
        std::erase_if(Members, [](const Ref<Component>& ref) { return !IsAlive(ref); });
        const std::vector<Ref<Component>> snapshot = Members;
        for (const Ref<Component>& ref : snapshot)
        {
            Component* component = ref.Get();
            if (component == nullptr || !component->IsActiveAndEnabled())
            {
                continue;
            }
            if (auto* simulated = dynamic_cast<Simulated*>(component))
            {
                simulated->Simulate();
            }
        }
    }
};
} // namespace Stage::detail
