#pragma once

#include "stage/routine/RoutineHandle.h"

#include <functional>

namespace Stage
{
// Resumes in the routine pass of the next frame.
struct NextFrame
{
};

// Resumes in the first frame whose scaled game time is at least `Seconds` past the time of the frame
// it was awaited in (always a later frame; time scale 0 freezes it).
struct WaitForSeconds
{
    double Seconds = 0.0;
};

// Resumes in the routine pass `Frames` frames later; 0 or less continues at once.
struct WaitFrames
{
    int Frames = 0;
};

// Tested at once, then once per routine pass at the routine's turn. Capture by value.
struct WaitUntil
{
    std::function<bool()> Predicate;
};

// Resumes once the routine behind the handle has ended for any reason (tested at the routine's turn).
struct WaitFor
{
    RoutineHandle Handle;
};
} // namespace Stage
