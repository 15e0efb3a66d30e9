#pragma once

#include "foundation/reflection/DateTime.h"

namespace Brannock::Engine::Utilities
{

class DateTimeExtensions
{
public:
    // 1 = Monday ... 7 = Sunday.
    static int IsoDayOfWeek(const DateTime& time);
    // 1 for 1 January.
    static int DayOfYear(const DateTime& time);
    // The ISO 8601 week number (1-53) of the date.
    static int GetWeekOfYear(const DateTime& time);
    // The year the ISO 8601 week of the date belongs to (2020 for 2021-01-01).
    static int GetWeekYear(const DateTime& time);
};

} // namespace Brannock::Engine::Utilities
