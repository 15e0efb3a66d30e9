#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace Brannock::Engine::Utilities
{
// Number texts that read and write the same on every device, whatever its locale: '.' is always the
// decimal point.
class FloatText
{
public:
    // The default text of a float: up to 7 significant digits, trailing zeros dropped, fixed notation
    // for exponents -5 < e < 7 and otherwise "1.5E+07" / "1E-05"; "NaN", "Infinity", "-Infinity".
    static std::string Format(float value);
    // A decimal number ("12", "1.5", ".5", "5.", "-2", "1e3"); empty unless the whole text is one.
    // Values beyond the float range give an infinity, those too small for it give zero.
    static std::optional<float> Parse(std::string_view text);
};
} // namespace Brannock::Engine::Utilities
