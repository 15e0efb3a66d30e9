#include "foundation/runtime/DateTimeExtensions.h"

namespace Brannock::Engine::Utilities
{

namespace
{

int64_t DayNumber(const DateTime& time)
{
    return time.Ticks() / DateTime::TicksPerDay;
}

// The Thursday of the date's Monday-to-Sunday week: its year and day of the year fix the ISO week.
DateTime ThursdayOfWeek(const DateTime& time)
{
    const int64_t day = DayNumber(time) - (DateTimeExtensions::IsoDayOfWeek(time) - 1) + 3;
    return DateTime(day * DateTime::TicksPerDay);
}

} // namespace

int DateTimeExtensions::IsoDayOfWeek(const DateTime& time)
{
    // 0001-01-01 was a Monday.
    return static_cast<int>(DayNumber(time) % 7) + 1;
}

int DateTimeExtensions::DayOfYear(const DateTime& time)
{
    const DateTime first = DateTime::FromCivil(time.Year(), 1, 1);
    return static_cast<int>(DayNumber(time) - DayNumber(first)) + 1;
}

int DateTimeExtensions::GetWeekOfYear(const DateTime& time)
{
    return (DayOfYear(ThursdayOfWeek(time)) - 1) / 7 + 1;
}

int DateTimeExtensions::GetWeekYear(const DateTime& time)
{
    return ThursdayOfWeek(time).Year();
}

} // namespace Brannock::Engine::Utilities
