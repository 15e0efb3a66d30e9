#pragma once

#include "data/templates/TemplateException.h"

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

namespace Brannock::Engine::Templates::Detail
{

// The rows of a level expansion in ascending Level. Two rows of one level would give the line between
// them no slope (a division by zero): the table is refused with TemplateException.
template <class Row> void SortByLevel(std::vector<Row>& rows)
{
    std::stable_sort(rows.begin(), rows.end(), [](const Row& a, const Row& b) { return a.Level < b.Level; });
    const auto repeated =
        std::adjacent_find(rows.begin(), rows.end(), [](const Row& a, const Row& b) { return a.Level == b.Level; });
    if (repeated != rows.end())
    {
        throw Utilities::TemplateException("Two rows at level " + std::to_string(repeated->Level) +
                                           " of a level table");
    }
}

// A point `steps` levels along a line from `start`, in 32-bit floats, truncated toward zero.
inline std::int32_t OnLine(float slope, std::int32_t steps, std::int32_t start)
{
    return static_cast<std::int32_t>(slope * static_cast<float>(steps) + static_cast<float>(start));
}

} // namespace Brannock::Engine::Templates::Detail
