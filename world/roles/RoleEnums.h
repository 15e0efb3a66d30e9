#pragma once

#include <cstdint>

namespace Brannock::Game::Objects
{

// Action numbers of a player role; the role renderer's action sets use the same numbers.
enum class RoleAction : std::int32_t
{
    Invalid = -1,
    Stand = 0,
    Stand2 = 1,
    Run = 4,
    Sit = 5,
    Sit2 = 6,
    Sit3 = 7,
    Leap = 8,
    Jump = 9,
    Jump2 = 10,
    StandAttack = 14,
    Wound = 23,
    Die = 24,
    InvisibleWalk = 53,
    Count = 54,
};

enum class TeamRank : std::int32_t
{
    None = 0,
    Member = 1,
    Leader = 2,
};

enum class PKMode : std::int32_t
{
    Peace = 0,
    Team = 1,
    Guild = 2,
    All = 3,
    Moral = 4,
    Custom = 5,
    Server = 6,
    Count = 7,
};

enum class CombatRelationship : std::int32_t
{
    Peace = 0,
    Dangerous = 1,
    Enemy = 2,
};

} // namespace Brannock::Game::Objects
