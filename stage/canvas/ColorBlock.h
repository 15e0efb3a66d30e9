#pragma once

#include "stage/math/Color.h"

namespace Stage
{
// The tint of a selectable's target graphic per state (times `ColorMultiplier`).
struct ColorBlock
{
    Color Normal = Color::White();
    Color Highlighted{0.9607843f, 0.9607843f, 0.9607843f, 1.0f};
    Color Pressed{0.7843137f, 0.7843137f, 0.7843137f, 1.0f};
    Color Selected{0.9607843f, 0.9607843f, 0.9607843f, 1.0f};
    Color Disabled{0.7843137f, 0.7843137f, 0.7843137f, 0.5019608f};
    float ColorMultiplier = 1.0f;
    // Recorded: the tint changes at once.
    float FadeDuration = 0.1f;

    static ColorBlock DefaultColorBlock() { return {}; }
    friend bool operator==(const ColorBlock&, const ColorBlock&) = default;
};
} // namespace Stage
