/*
 * Checks a wall clock that moves with the world's steps, and the conversion between calendar parts
 * and UTC microseconds. WallClock reads the world's WallClockSource, which advances by each step's
 * length while linked and stands still once unlinked.
 */
#include "stage/core/World.h"
#include "stage/time/WallClock.h"
#include "testsupport/stage/WorldFixture.h"

#include <gtest/gtest.h>

namespace Stage
{
namespace
{
class WallClockTest : public Testing::WorldFixture
{
protected:
    // Join subtracts the offset held in the parts, so the clock starts at 02:05:07.250 UTC.
    void AdjustOptions(WorldOptions& options) override
    {
        // 2025-03-03 09:05:07.250 in UTC+7.
        options.WallClockStartUtcMicros = WallClockSource::Join({2025, 3, 3, 9, 5, 7, 250, 420});
        options.UtcOffsetMinutes = 420;
    }
};

TEST_F(WallClockTest, FakeClockFollowsTheFrameStepsUntilUnlinked)
{
    DateTimeParts now = WallClock::Now();
    EXPECT_EQ(now.Year, 2025);
    EXPECT_EQ(now.Month, 3);
    EXPECT_EQ(now.Day, 3);
    EXPECT_EQ(now.Hour, 9);
    EXPECT_EQ(now.Minute, 5);
    EXPECT_EQ(now.Second, 7);
    EXPECT_EQ(now.Millisecond, 250);
    EXPECT_EQ(now.UtcOffsetMinutes, 420);
    EXPECT_EQ(WallClock::UtcNow().Hour, 2);
    EXPECT_EQ(WallClock::LocalUnixMillis() - WallClock::UtcUnixMillis(), 420LL * 60 * 1000);

    const std::int64_t start = WallClock::UtcUnixMillis();
    Step(0.5);
    Step(0.25);
    // The steps add 500 and 250 milliseconds.
    EXPECT_EQ(WallClock::UtcUnixMillis() - start, 750);

    WallClockSource& source = GetWorld().WallClockSource();
    source.SetLinked(false);
    Step(10.0);
    EXPECT_EQ(WallClock::UtcUnixMillis() - start, 750);
    // Seven hours later it is 06:59:59.999 on 1 January 2025 locally. The source is still
    // unlinked; otherwise the next Step would carry UTC into 2025 as well.
    source.SetUtcUnixMicros(WallClockSource::Join({2024, 12, 31, 23, 59, 59, 999, 0}));
    Step(0.5);
    now = WallClock::Now();
    EXPECT_EQ(now.Year, 2025) << "local time is seven hours ahead";
    EXPECT_EQ(now.Month, 1);
    EXPECT_EQ(now.Hour, 6);
    EXPECT_EQ(WallClock::UtcNow().Year, 2024);
}

TEST(WallClockParts, SplitAndJoinRoundTripAcrossLeapDaysAndBeforeTheEpoch)
{
    // The 1969 case gives a negative count, so Split must round down, not towards zero, to find
    // the right day. The case at -300 is 17:30 in UTC and must come back as 12:30.
    const DateTimeParts cases[] = {
        {2024, 2, 29, 23, 59, 59, 999, 0},
        {1969, 12, 31, 0, 0, 0, 1, 0},
        {2000, 3, 1, 12, 30, 0, 0, -300},
        {1, 1, 1, 0, 0, 0, 0, 0},
    };
    for (const DateTimeParts& parts : cases)
    {
        const DateTimeParts back = WallClockSource::Split(WallClockSource::Join(parts), parts.UtcOffsetMinutes);
        EXPECT_EQ(back.Year, parts.Year);
        EXPECT_EQ(back.Month, parts.Month);
        EXPECT_EQ(back.Day, parts.Day);
        EXPECT_EQ(back.Hour, parts.Hour);
        EXPECT_EQ(back.Minute, parts.Minute);
        EXPECT_EQ(back.Millisecond, parts.Millisecond);
    }
}
} // namespace
} // namespace Stage
