#pragma once

#include <cstdint>

namespace Stage
{
struct DateTimeParts
{
    int Year = 1970;
    int Month = 1;
    int Day = 1;
    int Hour = 0;
    int Minute = 0;
    int Second = 0;
    int Millisecond = 0;
    int UtcOffsetMinutes = 0;
};

// The World's source of calendar time. A fake source (tests, manual mode) starts at a chosen instant
// and, while linked, advances by each unscaled frame step; a test can unlink it and set it directly.
// A real source reads the host's clock and time zone.
class WallClockSource
{
public:
    static WallClockSource Fake(std::int64_t startUtcUnixMicros, int utcOffsetMinutes);
    static WallClockSource Real();

    bool IsFake() const { return m_Fake; }
    std::int64_t UtcUnixMicros() const;
    int UtcOffsetMinutes() const;
    // UTC instant plus the offset: the local time expressed as if it were UTC.
    std::int64_t LocalUnixMicros() const { return UtcUnixMicros() + std::int64_t{UtcOffsetMinutes()} * 60000000; }
    DateTimeParts Local() const;
    DateTimeParts Utc() const;

    // Fake source only (ignored for a real one).
    void SetUtcUnixMicros(std::int64_t micros);
    void SetUtcOffsetMinutes(int minutes);
    void SetLinked(bool linked) { m_Linked = linked; }
    bool IsLinked() const { return m_Linked; }
    void Advance(std::int64_t micros);
    // Called by the World in each frame's Begin phase.
    void OnFrameStep(std::int64_t unscaledStepMicros);

    static DateTimeParts Split(std::int64_t unixMicros, int utcOffsetMinutes);
    static std::int64_t Join(const DateTimeParts& parts);

private:
    bool m_Fake = true;
    bool m_Linked = true;
    std::int64_t m_UtcMicros = 0;
    int m_OffsetMinutes = 0;
};

// Static view of the current World's wall clock.
class WallClock
{
public:
    static DateTimeParts Now();
    static DateTimeParts UtcNow();
    static std::int64_t UtcUnixMillis();
    static std::int64_t LocalUnixMillis();
    static int UtcOffsetMinutes();
};
} // namespace Stage
