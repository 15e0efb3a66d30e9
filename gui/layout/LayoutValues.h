#pragma once

#include "foundation/math/Vector2.h"
#include "foundation/math/Vector3.h"

#include <stdexcept>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace Brannock::LuaSystem::GUI
{
// A layout that cannot be read: a missing required attribute or a value not in its form.
class LayoutParseError : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

// The value forms of layout attributes. Each throws LayoutParseError naming what it could not read.
class LayoutValues
{
public:
    // The text as written, blanks included.
    static std::string ReadText(std::string_view text) { return std::string(text); }
    // "true" or "false", any letter case, blanks around allowed.
    static bool ReadBool(std::string_view text);
    // A decimal integer with an optional sign, blanks around allowed.
    static int ReadInt(std::string_view text);
    // A decimal number with '.', optional sign and exponent, blanks around allowed; the same on every
    // device whatever its locale.
    static float ReadFloat(std::string_view text);
    // The text cut at every ','; the first two (three) pieces read as floats, further pieces ignored.
    static Math::Vector2 ReadVector2(std::string_view text);
    static Math::Vector3 ReadVector3(std::string_view text);
    // The arguments of a sub-screen element: 'quoted' texts, numbers and the booleans true and false;
    // any other piece is dropped. A piece with a digit that is no number fails.
    using Argument = std::variant<std::string, double, bool>;
    static std::vector<Argument> ComponentArguments(std::string_view text);
    // One piece of an animation's arguments: an int, else a float, else a bool, else the text.
    using AnimationArgument = std::variant<int, double, bool, std::string>;
    static std::vector<AnimationArgument> AnimationArguments(std::string_view text);

    static bool TryReadDouble(std::string_view text, double& out);
};
} // namespace Brannock::LuaSystem::GUI
