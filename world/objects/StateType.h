#pragma once

#include <cstdint>

namespace Brannock::Game::Objects
{

// Control states that the server sets and clears per buff.
enum class StateType : std::int32_t
{
    Immobile = 0,
    Paralyse = 1,
    Blind = 2,
    Incapacitate = 3,
    Encircle = 4,
    Silence = 5,
    Weakness = 6,
    Slow = 7,
    HPLeak = 8,
    Sleep = 9,
};

} // namespace Brannock::Game::Objects
