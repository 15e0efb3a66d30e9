#pragma once

// The routine list of the World and its resume pass. Not API.

#include "stage/detail/WorldState.h"

namespace Stage::detail
{
RoutineHandle StartRoutineOn(Component& owner, Routine routine, std::string name);
void StopRoutine(WorldState& state, std::uint64_t id);
void StopRoutinesOf(Component& owner);
void ResumePass(WorldState& state);
void DestroyAllRoutines(WorldState& state);
} // namespace Stage::detail
