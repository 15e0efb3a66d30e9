#pragma once

#include <algorithm>
#include <cstdint>
#include <vector>

namespace Brannock::Engine::Templates::Detail
{

// The rows of a level expansion in ascending Level (rows of one level keep their order).
template <class Row> void SortByLevel(std::vector<Row>& rows)
{
    std::stable_sort(rows.begin(), rows.end(), [](const Row& a, const Row& b) { return a.Level < b.Level; });
}

// A point `steps` levels along a line from `start`, in 32-bit floats, truncated toward zero.
inline std::int32_t OnLine(float slope, std::int32_t steps, std::int32_t start)
{
    return static_cast<std::int32_t>(slope * static_cast<float>(steps) + static_cast<float>(start));
}

} // namespace Brannock::Engine::Templates::Detail
