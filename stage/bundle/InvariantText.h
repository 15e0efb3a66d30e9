#pragma once

#include "stage/math/Color.h"
#include "stage/math/Quaternion.h"
#include "stage/math/Vector4.h"

#include <optional>
#include <string_view>
#include <vector>

namespace Stage
{

// Culture-invariant value text of descriptors: '.' as decimal point, ',' between components,
// colours in '#' form. Each parser gives nothing for malformed text (surrounding spaces allowed).
struct InvariantText
{
    static std::optional<float> ParseFloat(std::string_view text);
    static std::optional<int> ParseInt(std::string_view text);
    // "true"/"false"/"1"/"0", any letter case.
    static std::optional<bool> ParseBool(std::string_view text);
    // Exactly `count` comma-separated floats.
    static std::optional<std::vector<float>> ParseFloats(std::string_view text, std::size_t count);
    static std::optional<Vector2> ParseVector2(std::string_view text);
    static std::optional<Vector3> ParseVector3(std::string_view text);
    static std::optional<Vector4> ParseVector4(std::string_view text);
    // Three components are Euler angles in degrees, four a quaternion x, y, z, w.
    static std::optional<Quaternion> ParseRotation(std::string_view text);
    static std::optional<Color> ParseColor(std::string_view text);
};

} // namespace Stage
