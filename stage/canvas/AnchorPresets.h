#pragma once

#include "stage/math/Vector2.h"

#include <span>
#include <string_view>

namespace Stage
{
class RectTransform;

// A named pair of anchors: the corners, edge midpoints and centre of the parent, and the stretches
// along one edge, across the middle or over the whole parent.
struct AnchorPreset
{
    std::string_view Name;
    Vector2 AnchorMin;
    Vector2 AnchorMax;
};

class AnchorPresets
{
public:
    // The sixteen presets, corners and points first, then the stretches.
    static std::span<const AnchorPreset> All();
    // Exact, case-sensitive match; null for any other name.
    static const AnchorPreset* Find(std::string_view name);
    // Sets both anchors when `name` is a preset (the anchored position and size delta keep their
    // values); returns false and changes nothing otherwise.
    static bool Apply(RectTransform& rect, std::string_view name);
};
} // namespace Stage
