#pragma once

#include "stage/math/Vector2.h"

namespace Stage
{
enum class TouchPhase
{
    Began,
    Moved,
    Stationary,
    Ended,
    Canceled,
};

// One finger in this frame. Positions in pixels, origin bottom-left, y up.
struct Touch
{
    int FingerId = 0;
    Vector2 Position;
    Vector2 DeltaPosition;
    TouchPhase Phase = TouchPhase::Began;
};
} // namespace Stage
