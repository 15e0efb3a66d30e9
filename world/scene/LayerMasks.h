#pragma once

#include <cstdint>
#include <initializer_list>

namespace Brannock::Game::Objects
{

// One bit per layer number, for ray casts and culling; a number outside 0 to 31 (an unnamed layer is -1)
// adds nothing.
[[nodiscard]] inline std::int32_t LayerMaskOf(std::initializer_list<std::int32_t> layers)
{
    std::uint32_t mask = 0;
    for (const std::int32_t layer : layers)
    {
        if (layer >= 0 && layer < 32)
        {
            mask |= 1u << static_cast<unsigned>(layer);
        }
    }
    return static_cast<std::int32_t>(mask);
}

} // namespace Brannock::Game::Objects
