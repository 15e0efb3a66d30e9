#pragma once

#include "foundation/pathfinding/ByteGrid.h"

#include <memory>
#include <string>
#include <vector>

namespace PathfindingTests
{

// A grid drawn as text, one string per row (y = 0 first): '.' is 0, '#' is 1, a digit is its value.
inline std::shared_ptr<Brannock::Engine::Utilities::Algorithms::ByteGrid> GridText(const std::vector<std::string>& rows)
{
    auto grid = std::make_shared<Brannock::Engine::Utilities::Algorithms::ByteGrid>(static_cast<int>(rows.at(0).size()),
                                                                                    static_cast<int>(rows.size()));
    for (int y = 0; y < grid->Height(); ++y)
    {
        for (int x = 0; x < grid->Width(); ++x)
        {
            const char c = rows[static_cast<std::size_t>(y)][static_cast<std::size_t>(x)];
            grid->Set(x, y, static_cast<std::uint8_t>(c == '.' ? 0 : (c == '#' ? 1 : c - '0')));
        }
    }
    return grid;
}

} // namespace PathfindingTests
