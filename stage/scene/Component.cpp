/*
 * Forwards component calls to the scene object, the scene runtime and the routine runner, so the
 * component must be attached to an object first.
 */
#include "stage/scene/Component.h"

#include "stage/detail/RoutineRunner.h"
#include "stage/detail/SceneRuntime.h"

#include <algorithm>

namespace Stage
{
Transform& Component::GetTransform() const
{
    return m_Object->GetTransform();
}

const std::string& Component::Name() const
{
    return m_Object->Name();
}

void Component::SetEnabled(bool enabled)
{
    detail::SceneRuntime::SetEnabled(*this, enabled);
}

bool Component::IsActiveAndEnabled() const
{
    return m_Enabled && m_Object->ActiveInHierarchy();
}

RoutineHandle Component::StartRoutine(Routine routine, std::string name)
{
    return detail::StartRoutineOn(*this, std::move(routine), std::move(name));
}

void Component::StopRoutine(const RoutineHandle& handle)
{
    // The list holds the ids of routines hosted here. With 4 and 7 listed, a handle with id 5
    // returns here and cannot stop another component's routine.
    if (handle.IsEmpty() || std::find(m_Routines.begin(), m_Routines.end(), handle.Id()) == m_Routines.end())
    {
        return;
    }
    detail::StopRoutine(detail::CurrentState(), handle.Id());
}

void Component::StopAllRoutines()
{
    detail::StopRoutinesOf(*this);
}
} // namespace Stage
