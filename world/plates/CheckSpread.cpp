#include "world/plates/CheckSpread.h"

#include "foundation/runtime/ClientState.h"

namespace Brannock::Game::Components
{
namespace
{
struct CheckNumbers
{
    std::uint32_t Made = 0;
};
} // namespace

std::uint32_t CheckSpread::Next()
{
    return ++Engine::Utilities::ClientState::Store<CheckNumbers>().Made;
}

double CheckSpread::SecondPassDelay(std::uint32_t number, double period)
{
    // 2^32 / golden ratio: the fraction of the period number x 0.618... leaves after whole periods.
    const std::uint32_t fraction = number * 2654435769u;
    return period * (1.0 - static_cast<double>(fraction) / 4294967296.0);
}

} // namespace Brannock::Game::Components
