/*
 * Produces calendar time from a single UTC microsecond count plus an offset in minutes, taken from
 * stored fields for a fake source and from the host otherwise. Split turns that pair into date and
 * time fields through day-number arithmetic, and Join reverses it. The static WallClock calls go
 * through the current World's source, so they need a World.
 */
#include "stage/time/WallClock.h"

#include "stage/core/World.h"

#include <chrono>
#include <ctime>

namespace Stage
{
namespace
{
constexpr std::int64_t MicrosPerDay = 86400LL * 1000000;

// Days since 1970-01-01 to civil date and back (proleptic Gregorian).
void CivilFromDays(std::int64_t z, int& y, int& m, int& d)
{
    // Moves day 0 to 0000-03-01. Years then start in March, which puts a leap day at the very end
    // of its year.
    z += 719468;
    // Rounds down for negative days: z = -1 gives era -1, where plain division would give 0 and a
    // negative day of era.
    const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const std::int64_t doe = z - era * 146097;
    // Taking out the leap days first keeps a leap year's last day in its own year: doe 1460 gives
    // 1459 / 365 = 3, not 4.
    const std::int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const std::int64_t yy = yoe + era * 400;
    const std::int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    // Months count from March as 0. Day 306 gives mp 10, so January 1, and the year goes up by one
    // below.
    const std::int64_t mp = (5 * doy + 2) / 153;
    d = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    m = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    y = static_cast<int>(yy + (m <= 2 ? 1 : 0));
}

std::int64_t DaysFromCivil(int y, int m, int d)
{
    y -= m <= 2 ? 1 : 0;
    const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
    const std::int64_t yoe = y - era * 400;
    const std::int64_t doy = (153 * (m > 2 ? m - 3 : m + 9) + 2) / 5 + d - 1;
    const std::int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + doe - 719468;
}

std::int64_t HostUtcMicros()
{
    return std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::system_clock::now().time_since_epoch())
        .count();
}

int HostOffsetMinutes()
{
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    // tm_gmtoff is in seconds east of UTC, with any daylight saving now in force: 25200 becomes
    // 420.
    return static_cast<int>(local.tm_gmtoff / 60);
}

WallClockSource& CurrentSource()
{
    return World::Current().WallClockSource();
}
} // namespace

WallClockSource WallClockSource::Fake(std::int64_t startUtcUnixMicros, int utcOffsetMinutes)
{
    WallClockSource source;
    source.m_Fake = true;
    source.m_UtcMicros = startUtcUnixMicros;
    source.m_OffsetMinutes = utcOffsetMinutes;
    return source;
}

WallClockSource WallClockSource::Real()
{
    WallClockSource source;
    source.m_Fake = false;
    source.m_Linked = false;
    return source;
}

std::int64_t WallClockSource::UtcUnixMicros() const
{
    return m_Fake ? m_UtcMicros : HostUtcMicros();
}

int WallClockSource::UtcOffsetMinutes() const
{
    return m_Fake ? m_OffsetMinutes : HostOffsetMinutes();
}

DateTimeParts WallClockSource::Local() const
{
    return Split(UtcUnixMicros(), UtcOffsetMinutes());
}

DateTimeParts WallClockSource::Utc() const
{
    return Split(UtcUnixMicros(), 0);
}

void WallClockSource::SetUtcUnixMicros(std::int64_t micros)
{
    m_UtcMicros = micros;
}

void WallClockSource::SetUtcOffsetMinutes(int minutes)
{
    m_OffsetMinutes = minutes;
}

void WallClockSource::Advance(std::int64_t micros)
{
    m_UtcMicros += micros;
}

void WallClockSource::OnFrameStep(std::int64_t unscaledStepMicros)
{
    if (m_Fake && m_Linked)
    {
        m_UtcMicros += unscaledStepMicros;
    }
}

DateTimeParts WallClockSource::Split(std::int64_t unixMicros, int utcOffsetMinutes)
{
    // The offset goes in before the day is split off, so it can move the date as well as the hour.
    const std::int64_t local = unixMicros + std::int64_t{utcOffsetMinutes} * 60000000;
    std::int64_t days = local / MicrosPerDay;
    std::int64_t rest = local % MicrosPerDay;
    // Division truncates toward zero, so instants before 1970 borrow a day: -1 us becomes day -1
    // at 23:59:59.999.
    if (rest < 0)
    {
        rest += MicrosPerDay;
        --days;
    }
    DateTimeParts parts;
    CivilFromDays(days, parts.Year, parts.Month, parts.Day);
    parts.Hour = static_cast<int>(rest / 3600000000LL);
    parts.Minute = static_cast<int>(rest / 60000000LL % 60);
    parts.Second = static_cast<int>(rest / 1000000LL % 60);
    parts.Millisecond = static_cast<int>(rest / 1000LL % 1000);
    parts.UtcOffsetMinutes = utcOffsetMinutes;
    return parts;
}

std::int64_t WallClockSource::Join(const DateTimeParts& parts)
{
    const std::int64_t days = DaysFromCivil(parts.Year, parts.Month, parts.Day);
    // Fields are not range-checked; hour 24 simply carries into the next day. Microseconds below a
    // millisecond, dropped by Split, do not come back.
    const std::int64_t local = days * MicrosPerDay + std::int64_t{parts.Hour} * 3600000000LL +
                               std::int64_t{parts.Minute} * 60000000LL + std::int64_t{parts.Second} * 1000000LL +
                               std::int64_t{parts.Millisecond} * 1000LL;
    return local - std::int64_t{parts.UtcOffsetMinutes} * 60000000LL;
}

DateTimeParts WallClock::Now()
{
    return CurrentSource().Local();
}

DateTimeParts WallClock::UtcNow()
{
    return CurrentSource().Utc();
}

std::int64_t WallClock::UtcUnixMillis()
{
    std::int64_t micros = CurrentSource().UtcUnixMicros();
    // Rounds down on both sides of zero: -1 us gives -1 ms, and -1000 us also gives -1.
    return micros >= 0 ? micros / 1000 : -((-micros + 999) / 1000);
}

std::int64_t WallClock::LocalUnixMillis()
{
    std::int64_t micros = CurrentSource().LocalUnixMicros();
    return micros >= 0 ? micros / 1000 : -((-micros + 999) / 1000);
}

int WallClock::UtcOffsetMinutes()
{
    return CurrentSource().UtcOffsetMinutes();
}
} // namespace Stage
