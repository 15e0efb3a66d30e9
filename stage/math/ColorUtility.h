#pragma once

#include "stage/math/Color.h"

#include <string>
#include <string_view>

namespace Stage
{

struct ColorUtility
{
    // "#RGB", "#RGBA", "#RRGGBB", "#RRGGBBAA" (either case; short forms repeat each digit; no alpha
    // digits give alpha 1) or a colour name in any letter case. On failure returns false and sets
    // (0, 0, 0, 0).
    [[nodiscard]] static bool TryParseHtmlString(std::string_view text, Color& color);
    // Six upper-case hex digits without '#', each channel clamped and rounded half to even.
    static std::string ToHtmlStringRGB(Color color);
    // Eight digits, alpha last.
    static std::string ToHtmlStringRGBA(Color color);
};

} // namespace Stage
