#pragma once

#include "foundation/reflection/DateTime.h"

#include <cstdint>

namespace Brannock::Game::Logic
{

// The clock of skill cooldowns: the client clock (milliseconds since year 1, local time) as it read at
// its first use, carried on by the frame clock's unscaled time. A change of the device's wall clock
// therefore moves no cooldown, while the dates stored in the cooldown records stay on the client clock's
// scale.
class CooldownClock
{
public:
    CooldownClock() = delete;

    [[nodiscard]] static std::int64_t NowTicks();
    [[nodiscard]] static Engine::Utilities::DateTime Now();
};

} // namespace Brannock::Game::Logic
