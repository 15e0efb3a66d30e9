#pragma once

#include <cstdint>

namespace Brannock::Game::Entities
{

// The actions a creature model has clips for.
enum class MonsterAction : std::int32_t
{
    Stand = 0,
    Stand2 = 1,
    Run = 2,
    Die = 3,
    Wound = 4,
    Attack = 5,
    Attack2 = 6,
    Magic = 7,
};

} // namespace Brannock::Game::Entities
