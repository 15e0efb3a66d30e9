/*
 * Holds a colour as four plain floats with per-channel arithmetic, interpolation, exact comparison
 * and hashing. The operators treat alpha like the other channels and never clamp, so results can
 * leave 0-1; Lerp clamps only its t.
 */
#pragma once

#include "stage/math/Vector4.h"

namespace Stage
{

// Linear RGBA, four floats (nominally 0-1, not clamped).
struct Color
{
    // NOLINTBEGIN(readability-identifier-naming): the engine's documented field names
    float r = 0.0f;
    float g = 0.0f;
    float b = 0.0f;
    float a = 0.0f;
    // NOLINTEND(readability-identifier-naming)

    constexpr Color() = default;
    // Omitting alpha gives an opaque colour, whereas the default constructor leaves all four
    // channels at 0 and so is transparent.
    constexpr Color(float red, float green, float blue, float alpha = 1.0f) : r(red), g(green), b(blue), a(alpha) {}

    static constexpr Color Red() { return {1.0f, 0.0f, 0.0f, 1.0f}; }
    static constexpr Color Green() { return {0.0f, 1.0f, 0.0f, 1.0f}; }
    static constexpr Color Blue() { return {0.0f, 0.0f, 1.0f, 1.0f}; }
    static constexpr Color White() { return {1.0f, 1.0f, 1.0f, 1.0f}; }
    static constexpr Color Black() { return {0.0f, 0.0f, 0.0f, 1.0f}; }
    // Not pure (1, 1, 0): green is 235/255 and blue 4/255. ColorUtility's name table has its own
    // "yellow" of 255, 255, 0.
    static constexpr Color Yellow() { return {1.0f, 0.92156863f, 0.015686275f, 1.0f}; }
    static constexpr Color Cyan() { return {0.0f, 1.0f, 1.0f, 1.0f}; }
    static constexpr Color Magenta() { return {1.0f, 0.0f, 1.0f, 1.0f}; }
    static constexpr Color Gray() { return {0.5f, 0.5f, 0.5f, 1.0f}; }
    static constexpr Color Grey() { return Gray(); }
    static constexpr Color Clear() { return {0.0f, 0.0f, 0.0f, 0.0f}; }

    // Unchecked: an index other than 0, 1 or 2 reaches alpha.
    constexpr float& operator[](int i) { return i == 0 ? r : (i == 1 ? g : (i == 2 ? b : a)); }
    constexpr float operator[](int i) const { return i == 0 ? r : (i == 1 ? g : (i == 2 ? b : a)); }

    constexpr Vector4 ToVector4() const { return {r, g, b, a}; }
    static constexpr Color FromVector4(Vector4 v) { return {v.x, v.y, v.z, v.w}; }

    friend constexpr Color operator+(Color x, Color y) { return {x.r + y.r, x.g + y.g, x.b + y.b, x.a + y.a}; }
    friend constexpr Color operator-(Color x, Color y) { return {x.r - y.r, x.g - y.g, x.b - y.b, x.a - y.a}; }
    friend constexpr Color operator*(Color x, Color y) { return {x.r * y.r, x.g * y.g, x.b * y.b, x.a * y.a}; }
    // Scales alpha as well, so half of an opaque colour has alpha 0.5.
    friend constexpr Color operator*(Color x, float s) { return {x.r * s, x.g * s, x.b * s, x.a * s}; }
    friend constexpr Color operator*(float s, Color x) { return x * s; }
    friend constexpr Color operator/(Color x, float s) { return {x.r / s, x.g / s, x.b / s, x.a / s}; }
    friend constexpr bool operator==(Color x, Color y) { return x.r == y.r && x.g == y.g && x.b == y.b && x.a == y.a; }

    // A t outside 0-1 extrapolates: from 0 to 1 at t = 2 a channel becomes 2.
    static constexpr Color LerpUnclamped(Color x, Color y, float t) { return x + (y - x) * t; }
    static constexpr Color Lerp(Color x, Color y, float t) { return LerpUnclamped(x, y, Mathf::Clamp01(t)); }
    // Greatest of r, g, b.
    constexpr float MaxColorComponent() const { return Mathf::Max(Mathf::Max(r, g), b); }
};

} // namespace Stage

template <> struct std::hash<Stage::Color>
{
    // Nested mixing feeds in r, g, b, a in that order. Keep the fields in step with operator==, as
    // equal colours must hash alike.
    std::size_t operator()(const Stage::Color& c) const noexcept
    {
        using namespace Stage::detail;
        return HashMix(HashMix(HashMix(HashFloat(c.r), HashFloat(c.g)), HashFloat(c.b)), HashFloat(c.a));
    }
};
