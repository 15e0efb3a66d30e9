#pragma once

namespace Stage
{
// The engine's state that belongs to no World: readers registered beyond the engine's own, and the
// asset bookkeeping of tools that run without a World. Everything else lives and dies with its World.
// The client resets it with the rest of its process-wide state; the engine's own tests call it directly.
// Type tables filled once per process by code (component types) are not state and stay.
class ProcessState
{
public:
    static void Reset();
};
} // namespace Stage
