#pragma once

#include "stage/core/World.h"
#include "stage/math/Vector2.h"

namespace Stage::Testing
{
// Scripted pointer gestures that inject input and step frames (pixels, origin bottom-left).
// Each gesture starts with the press latched in the next frame and ends with the release latched.
class PointerScript
{
public:
    explicit PointerScript(World& world, double step = 1.0 / 60.0) : m_World(world), m_Step(step) {}

    // Down in one frame, up in the next.
    void Tap(Vector2 position, int fingerId = 0);
    // Down at `from`, `moveFrames` frames of even moves ending at `to`, then up.
    void Drag(Vector2 from, Vector2 to, int moveFrames, int fingerId = 0);
    // Two fingers (ids 0 and 1) on a horizontal line through `center`, moving from `startDistance` apart
    // to `endDistance` apart over `moveFrames` frames, then both lifted.
    void Pinch(Vector2 center, float startDistance, float endDistance, int moveFrames);
    // Mouse press in one frame, release in the next.
    void Click(Vector2 position, int button = 0);

private:
    World& m_World;
    double m_Step;
};
} // namespace Stage::Testing
