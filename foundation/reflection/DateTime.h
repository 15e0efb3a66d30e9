#pragma once

#include <compare>
#include <cstdint>
#include <string>

namespace Brannock::Engine::Utilities
{

// A calendar date and time without a time zone, counted in ticks of 100 ns since 0001-01-01 00:00:00.
// The zero value is the earliest representable moment.
class DateTime
{
public:
    static constexpr int64_t TicksPerMillisecond = 10'000;
    static constexpr int64_t TicksPerSecond = 1'000 * TicksPerMillisecond;
    static constexpr int64_t TicksPerMinute = 60 * TicksPerSecond;
    static constexpr int64_t TicksPerHour = 60 * TicksPerMinute;
    static constexpr int64_t TicksPerDay = 24 * TicksPerHour;
    // 9999-12-31 23:59:59.9999999
    static constexpr int64_t MaxTicks = 3'155'378'975'999'999'999;
    // 1970-01-01 00:00:00
    static constexpr int64_t UnixEpochTicks = 621'355'968'000'000'000;

    constexpr DateTime() = default;
    // `ticks` must lie in [0, MaxTicks] (see IsValidTicks).
    constexpr explicit DateTime(int64_t ticks) : m_Ticks(ticks) {}

    static constexpr bool IsValidTicks(int64_t ticks) { return ticks >= 0 && ticks <= MaxTicks; }
    static constexpr DateTime MinValue() { return DateTime(0); }
    static constexpr DateTime MaxValue() { return DateTime(MaxTicks); }
    static constexpr DateTime UnixEpoch() { return DateTime(UnixEpochTicks); }
    // The moment of a calendar date and time; the fields must name a valid moment.
    static DateTime FromCivil(int year, int month, int day, int hour = 0, int minute = 0, int second = 0,
                              int millisecond = 0);

    constexpr int64_t Ticks() const { return m_Ticks; }
    int Year() const;
    int Month() const;
    int Day() const;
    int Hour() const { return static_cast<int>(m_Ticks / TicksPerHour % 24); }
    int Minute() const { return static_cast<int>(m_Ticks / TicksPerMinute % 60); }
    int Second() const { return static_cast<int>(m_Ticks / TicksPerSecond % 60); }
    int Millisecond() const { return static_cast<int>(m_Ticks / TicksPerMillisecond % 1000); }

    // "dd/MM/yyyy HH:mm:ss"
    std::string ToString() const;

    constexpr auto operator<=>(const DateTime&) const = default;

private:
    int64_t m_Ticks = 0;
};

} // namespace Brannock::Engine::Utilities
