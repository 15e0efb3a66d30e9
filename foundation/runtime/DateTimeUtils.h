#pragma once

#include "foundation/reflection/DateTime.h"

#include <cstdint>

namespace Brannock::Engine::Utilities
{

// The client clock: milliseconds of date-time ticks (100 ns units since 0001-01-01), on the local
// wall clock of the engine.
class DateTimeUtils
{
public:
    static int64_t NowTicks();
    static int64_t GetTicks(const DateTime& time) { return time.Ticks() / DateTime::TicksPerMillisecond; }
    // The local wall-clock time as a date-time.
    static DateTime Now();

    static bool IsSameDay(const DateTime& dt1, const DateTime& dt2);
    // Same ISO 8601 week: week number and the week's own year (the last days of December can belong
    // to week 1 of the next year, the first days of January to week 52 or 53 of the last).
    static bool IsSameWeek(const DateTime& dt1, const DateTime& dt2);
    static bool IsSameMonth(const DateTime& dt1, const DateTime& dt2);
    static bool IsSameYear(const DateTime& dt1, const DateTime& dt2);
};

} // namespace Brannock::Engine::Utilities
