/*
 * Reads an NPC's task state from its session record, giving 0 when there is none, and writes it
 * there before the view shows it.
 */
#include "world/npcs/GNPC.h"

#include "data/session/SessionData.h"

namespace Brannock::Game::Objects
{

std::int32_t GNPC::TaskState() const
{
    const auto* record = FindRecord();
    return record == nullptr ? 0 : record->TaskState;
}

void GNPC::SetTaskState(std::int32_t state)
{
    auto* record = FindRecord();
    if (record == nullptr)
    {
        return;
    }
    record->TaskState = state;
    if (RoleObject3D() != nullptr)
    {
        RoleObject3D()->SetTaskState(state);
    }
}

} // namespace Brannock::Game::Objects
