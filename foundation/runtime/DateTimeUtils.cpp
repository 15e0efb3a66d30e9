/*
 * Reads the engine's local wall clock as date-time values and compares two dates by calendar unit.
 * Each comparison also checks the year, since day, week and month numbers repeat yearly.
 */
#include "foundation/runtime/DateTimeUtils.h"

#include "foundation/runtime/DateTimeExtensions.h"
#include "stage/time/WallClock.h"

namespace Brannock::Engine::Utilities
{

int64_t DateTimeUtils::NowTicks()
{
    // Shifts Unix milliseconds to count from 0001-01-01; the result is in milliseconds, which
    // Now() multiplies back into 100 ns ticks.
    return DateTime::UnixEpochTicks / DateTime::TicksPerMillisecond + Stage::WallClock::LocalUnixMillis();
}

DateTime DateTimeUtils::Now()
{
    return DateTime(NowTicks() * DateTime::TicksPerMillisecond);
}

bool DateTimeUtils::IsSameDay(const DateTime& dt1, const DateTime& dt2)
{
    return DateTimeExtensions::DayOfYear(dt1) == DateTimeExtensions::DayOfYear(dt2) && dt1.Year() == dt2.Year();
}

bool DateTimeUtils::IsSameWeek(const DateTime& dt1, const DateTime& dt2)
{
    // 2020-12-31 and 2021-01-01 both give week 53 of week-year 2020, so they match although their
    // calendar years differ.
    return DateTimeExtensions::GetWeekOfYear(dt1) == DateTimeExtensions::GetWeekOfYear(dt2) &&
           DateTimeExtensions::GetWeekYear(dt1) == DateTimeExtensions::GetWeekYear(dt2);
}

bool DateTimeUtils::IsSameMonth(const DateTime& dt1, const DateTime& dt2)
{
    return dt1.Month() == dt2.Month() && dt1.Year() == dt2.Year();
}

bool DateTimeUtils::IsSameYear(const DateTime& dt1, const DateTime& dt2)
{
    return dt1.Year() == dt2.Year();
}

} // namespace Brannock::Engine::Utilities
