#pragma once

#include <cstdint>

namespace Brannock::Game::Components
{

// The once-a-second checks of world objects (the views' ticks, the plates' settings checks) run their first
// pass at once; the delay to the second pass is spread over one period by the order in which the checks
// were made, so that the checks of a crowd that came into view together fall in different frames. The
// passes after the second follow every period. Deterministic: the same order gives the same frames.
class CheckSpread
{
public:
    // The number of the next check made: 1, 2, ... within one client session.
    [[nodiscard]] static std::uint32_t Next();
    // The delay from the first pass of check `number` to its second: in (0, period]. Successive numbers
    // step by the golden ratio of the period, so any run of them falls evenly over it.
    [[nodiscard]] static double SecondPassDelay(std::uint32_t number, double period);
};

} // namespace Brannock::Game::Components
