#include "foundation/reflection/DateTime.h"

#include <fmt/format.h>

namespace Brannock::Engine::Utilities
{

namespace
{

// Days since 0001-01-01 of a proleptic Gregorian date.
int64_t DaysFromCivil(int64_t year, int64_t month, int64_t day)
{
    year -= month <= 2 ? 1 : 0;
    const int64_t era = year / 400;
    const int64_t yearOfEra = year - era * 400;
    const int64_t dayOfYear = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
    const int64_t dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
    // 0000-03-01 is day 0 of the era count; 0001-01-01 is 306 days later.
    return era * 146097 + dayOfEra - 306;
}

struct Civil
{
    int Year;
    int Month;
    int Day;
};

Civil CivilFromDays(int64_t days)
{
    days += 306;
    const int64_t era = days / 146097;
    const int64_t dayOfEra = days - era * 146097;
    const int64_t yearOfEra = (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
    const int64_t dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
    const int64_t mp = (5 * dayOfYear + 2) / 153;
    const int64_t day = dayOfYear - (153 * mp + 2) / 5 + 1;
    const int64_t month = mp < 10 ? mp + 3 : mp - 9;
    const int64_t year = yearOfEra + era * 400 + (month <= 2 ? 1 : 0);
    return {static_cast<int>(year), static_cast<int>(month), static_cast<int>(day)};
}

} // namespace

DateTime DateTime::FromCivil(int year, int month, int day, int hour, int minute, int second, int millisecond)
{
    return DateTime(DaysFromCivil(year, month, day) * TicksPerDay + hour * TicksPerHour + minute * TicksPerMinute +
                    second * TicksPerSecond + millisecond * TicksPerMillisecond);
}

int DateTime::Year() const
{
    return CivilFromDays(m_Ticks / TicksPerDay).Year;
}
int DateTime::Month() const
{
    return CivilFromDays(m_Ticks / TicksPerDay).Month;
}
int DateTime::Day() const
{
    return CivilFromDays(m_Ticks / TicksPerDay).Day;
}

std::string DateTime::ToString() const
{
    const Civil civil = CivilFromDays(m_Ticks / TicksPerDay);
    return fmt::format("{:02}/{:02}/{:04} {:02}:{:02}:{:02}", civil.Day, civil.Month, civil.Year, Hour(), Minute(),
                       Second());
}

} // namespace Brannock::Engine::Utilities
