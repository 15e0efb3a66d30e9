/*
 * Packs a colour into four bytes and converts to and from the float form. Going to bytes loses
 * precision and must be asked for explicitly; going back is implicit.
 */
#pragma once

#include "stage/math/Color.h"

#include <cstdint>

namespace Stage
{

// Four bytes. From Color: clamp01(c) * 255 rounded half to even; back: / 255.
struct Color32
{
    // NOLINTBEGIN(readability-identifier-naming): the engine's documented field names
    std::uint8_t r = 0;
    std::uint8_t g = 0;
    std::uint8_t b = 0;
    std::uint8_t a = 0;
    // NOLINTEND(readability-identifier-naming)

    constexpr Color32() = default;
    constexpr Color32(std::uint8_t red, std::uint8_t green, std::uint8_t blue, std::uint8_t alpha)
        : r(red), g(green), b(blue), a(alpha)
    {
    }
    explicit Color32(Color c) : r(ToByte(c.r)), g(ToByte(c.g)), b(ToByte(c.b)), a(ToByte(c.a)) {}

    static std::uint8_t ToByte(float v)
    {
        if (!(v > 0.0f)) // also NaN
        {
            return 0;
        }
        // The product of a float and 255 is exact in double, so only true halves count as ties:
        // 0.5 gives 127.5, which rounds to 128.
        return static_cast<std::uint8_t>(Mathf::RoundHalfEven(static_cast<double>(Mathf::Clamp01(v)) * 255.0));
    }

    constexpr Color ToColor() const { return {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f}; }
    constexpr operator Color() const { return ToColor(); }

    friend constexpr bool operator==(Color32 x, Color32 y)
    {
        return x.r == y.r && x.g == y.g && x.b == y.b && x.a == y.a;
    }

    static Color32 Lerp(Color32 x, Color32 y, float t)
    {
        t = Mathf::Clamp01(t);
        auto mix = [t](std::uint8_t p, std::uint8_t q) {
            // The cast drops the fraction instead of rounding: 0 to 255 at t = 0.5 gives 127,
            // unlike ToByte. Clamped t keeps the value within byte range.
            return static_cast<std::uint8_t>(static_cast<float>(p) +
                                             (static_cast<float>(q) - static_cast<float>(p)) * t);
        };
        return {mix(x.r, y.r), mix(x.g, y.g), mix(x.b, y.b), mix(x.a, y.a)};
    }
};

} // namespace Stage
