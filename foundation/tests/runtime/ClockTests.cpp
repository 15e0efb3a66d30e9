/*
 * Checks calendar arithmetic and the game clock against worked dates. Two tables compare ISO weeks
 * and the equality of days, weeks, months and years on fixed civil dates, without a world. The
 * last test builds a Stage::World first, because Now and NowTicks take their time from its wall
 * clock, and then steps that world to see the tick count move.
 */
#include "foundation/runtime/DateTimeExtensions.h"
#include "foundation/runtime/DateTimeUtils.h"
#include "stage/core/World.h"

#include <gtest/gtest.h>

using Brannock::Engine::Utilities::DateTime;
using Brannock::Engine::Utilities::DateTimeExtensions;
using Brannock::Engine::Utilities::DateTimeUtils;

TEST(DateTimeExtensions, IsoWeekNumbersAndWeekYears)
{
    struct Case
    {
        int Year, Month, Day;
        int Week;
        int WeekYear;
    };
    // An ISO week starts on Monday and belongs to the year that holds its Thursday. So Sunday
    // 2021-01-03 is still in week 53 of 2020 and the next day opens week 1 of 2021, while Monday
    // 2019-12-30 already counts as week 1 of 2020.
    const Case cases[] = {
        {2020, 12, 31, 53, 2020}, {2021, 1, 1, 53, 2020},   {2021, 1, 3, 53, 2020},  {2021, 1, 4, 1, 2021},
        {2019, 12, 30, 1, 2020},  {2019, 12, 29, 52, 2019}, {2024, 12, 30, 1, 2025}, {2025, 3, 3, 10, 2025},
        {2016, 1, 1, 53, 2015},   {2018, 1, 1, 1, 2018},
    };
    for (const Case& c : cases)
    {
        const DateTime date = DateTime::FromCivil(c.Year, c.Month, c.Day, 13, 30);
        EXPECT_EQ(DateTimeExtensions::GetWeekOfYear(date), c.Week) << c.Year << "-" << c.Month << "-" << c.Day;
        EXPECT_EQ(DateTimeExtensions::GetWeekYear(date), c.WeekYear) << c.Year << "-" << c.Month << "-" << c.Day;
    }
}

TEST(DateTimeUtils, CalendarComparisons)
{
    auto at = [](int y, int m, int d, int h = 0) { return DateTime::FromCivil(y, m, d, h); };
    struct Case
    {
        DateTime A, B;
        bool Day, Week, Month, Year;
    };
    // Equal numbers are not enough: March 2024 and March 2025 differ as months because the year
    // differs, and 2021-01-04 and 2022-01-03 both lie in a week 1.
    const Case cases[] = {
        {at(2025, 3, 3, 1), at(2025, 3, 3, 23), true, true, true, true},
        {at(2025, 3, 3), at(2025, 3, 9), false, true, true, true},
        {at(2025, 3, 9), at(2025, 3, 10), false, false, true, true},
        // One ISO week across the turn of the year.
        {at(2020, 12, 31), at(2021, 1, 1), false, true, false, false},
        // Week 1 of two different years.
        {at(2019, 12, 31), at(2019, 1, 1), false, false, false, true},
        {at(2021, 1, 4), at(2022, 1, 3), false, false, false, false},
        {at(2024, 3, 3), at(2025, 3, 3), false, false, false, false},
    };
    for (const Case& c : cases)
    {
        const std::string label = c.A.ToString() + " / " + c.B.ToString();
        EXPECT_EQ(DateTimeUtils::IsSameDay(c.A, c.B), c.Day) << label;
        EXPECT_EQ(DateTimeUtils::IsSameWeek(c.A, c.B), c.Week) << label;
        EXPECT_EQ(DateTimeUtils::IsSameMonth(c.A, c.B), c.Month) << label;
        EXPECT_EQ(DateTimeUtils::IsSameYear(c.A, c.B), c.Year) << label;
    }
}

TEST(DateTimeUtils, NowTicksFollowsTheLocalWallClock)
{
    Stage::WorldOptions options;
    options.EchoConsole = false;
    // 2025-03-03 02:05:07 UTC, seen at UTC+7.
    options.WallClockStartUtcMicros = 1740967507LL * 1000000;
    options.UtcOffsetMinutes = 420;
    Stage::World world(options);

    const int64_t expected = DateTimeUtils::GetTicks(DateTime::FromCivil(2025, 3, 3, 9, 5, 7));
    EXPECT_EQ(DateTimeUtils::NowTicks(), expected);
    // NowTicks counts milliseconds, so a step of 0.25 s adds 250.
    world.Step(0.25);
    EXPECT_EQ(DateTimeUtils::NowTicks(), expected + 250);
    EXPECT_EQ(DateTimeUtils::Now().Hour(), 9);
    // GetTicks divides the DateTime value by 10000 and drops the rest: 123456789 becomes 12345.
    EXPECT_EQ(DateTimeUtils::GetTicks(DateTime(123456789)), 12345);
}
