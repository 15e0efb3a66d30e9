#pragma once

namespace Stage
{

// Padding in whole pixels.
struct RectOffset
{
    // NOLINTBEGIN(readability-identifier-naming): the engine's documented field names
    int left = 0;
    int right = 0;
    int top = 0;
    int bottom = 0;
    // NOLINTEND(readability-identifier-naming)

    constexpr RectOffset() = default;
    constexpr RectOffset(int l, int r, int t, int b) : left(l), right(r), top(t), bottom(b) {}

    constexpr int Horizontal() const { return left + right; }
    constexpr int Vertical() const { return top + bottom; }

    friend constexpr bool operator==(const RectOffset&, const RectOffset&) = default;
};

} // namespace Stage
