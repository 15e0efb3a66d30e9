#include "stage/canvas/detail/CanvasState.h"

#include "stage/canvas/CanvasLayout.h"
#include "stage/canvas/EventSystem.h"
#include "stage/core/World.h"

#include <memory>

namespace Stage::detail
{
namespace
{
// Kept alive by the phase callbacks of the World it belongs to, so the next World gets a fresh one.
std::weak_ptr<CanvasState> s_State;
World* s_StateWorld = nullptr;
} // namespace

CanvasState& CurrentCanvasState()
{
    World& world = World::Current();
    std::shared_ptr<CanvasState> state = s_State.lock();
    if (state && s_StateWorld == &world)
    {
        return *state;
    }
    state = std::make_shared<CanvasState>();
    world.AddPhaseCallback(FramePhase::PointerEvents, [state] { EventSystem::ProcessPointers(); });
    world.AddPhaseCallback(FramePhase::CanvasLayout, [state] { CanvasLayout::RunFramePass(); });
    s_State = state;
    s_StateWorld = &world;
    return *state;
}
} // namespace Stage::detail
