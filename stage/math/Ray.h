#pragma once

#include "stage/math/Vector3.h"

namespace Stage
{

struct Ray
{
    // NOLINTBEGIN(readability-identifier-naming): the engine's documented field names
    Vector3 origin;
    Vector3 direction = Vector3::Forward();
    // NOLINTEND(readability-identifier-naming)

    constexpr Ray() = default;
    // The direction is normalised.
    Ray(Vector3 originValue, Vector3 directionValue) : origin(originValue), direction(directionValue.Normalized()) {}

    Vector3 GetPoint(float distance) const { return origin + direction * distance; }
};

} // namespace Stage
