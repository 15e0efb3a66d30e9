#pragma once

#include "data/entities/CombatRelationship.h"
#include "data/entities/PKMode.h"
#include "data/entities/RoleAction.h"

#include <cstdint>

namespace Brannock::Game::Objects
{
using Entities::CombatRelationship;
using Entities::PKMode;
using Entities::RoleAction;

// A role's place in its team.
enum class TeamRank : std::int32_t
{
    None = 0,
    Member = 1,
    Leader = 2,
};

} // namespace Brannock::Game::Objects
