/*
 * Gives cooldowns one steady time base: the first call stores an anchor pair in ClientState, and
 * later readings add the unscaled time passed since then.
 */
#include "world/combat/CooldownClock.h"

#include "foundation/runtime/ClientState.h"
#include "foundation/runtime/DateTimeUtils.h"
#include "stage/time/Time.h"

#include <cmath>
#include <optional>

namespace Brannock::Game::Logic
{
namespace
{
using Engine::Utilities::DateTime;
using Engine::Utilities::DateTimeUtils;

// The client clock's reading and the unscaled time at the first use.
struct CooldownClockBase
{
    std::optional<std::int64_t> WallTicks;
    double UnscaledSeconds = 0.0;
};
} // namespace

std::int64_t CooldownClock::NowTicks()
{
    CooldownClockBase& base = Engine::Utilities::ClientState::Store<CooldownClockBase>();
    const double unscaled = Stage::Time::UnscaledTimeAsDouble();
    if (!base.WallTicks)
    {
        base.WallTicks = DateTimeUtils::NowTicks();
        base.UnscaledSeconds = unscaled;
    }
    // With an anchor of 5000 ms taken at 2.0 s, a call at 3.25 s gives 5000 + 1250 = 6250.
    return *base.WallTicks + static_cast<std::int64_t>(std::llround((unscaled - base.UnscaledSeconds) * 1000.0));
}

DateTime CooldownClock::Now()
{
    return DateTime(NowTicks() * DateTime::TicksPerMillisecond);
}

} // namespace Brannock::Game::Logic
