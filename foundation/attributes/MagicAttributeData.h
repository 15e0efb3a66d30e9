#pragma once

#include "foundation/attributes/MagicAttribute.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

namespace Brannock::Engine::Utilities
{

// One entry of an attribute bag: a symbol and its three integer values. What the values mean is up to
// each symbol's reader. Entries are plain values: a bag, a template or a caller holding one holds its
// own copy, so a change through one holder never reaches another. Equality and hashing are both by
// value. Arithmetic is 32-bit two's complement and wraps on overflow.
struct MagicAttributeData
{
    using ValueArray = std::array<std::int32_t, 3>;

    MagicAttribute Type = MagicAttribute::magic_undefined;
    ValueArray Values{0, 0, 0};

    MagicAttributeData() = default;
    MagicAttributeData(MagicAttribute type, ValueArray values) : Type(type), Values(values) {}
    MagicAttributeData(MagicAttribute type, std::int32_t v0, std::int32_t v1, std::int32_t v2)
        : Type(type), Values{v0, v1, v2}
    {
    }

    [[nodiscard]] MagicAttributeData Clone() const { return *this; }

    // "{v0, v1, v2}".
    [[nodiscard]] std::string ToString() const;

    // Adds or subtracts the other's three values into this entry, whatever its type.
    void AddValues(const ValueArray& other);
    void SubValues(const ValueArray& other);

    friend bool operator==(const MagicAttributeData& a, const MagicAttributeData& b) = default;
};

// Element-wise arithmetic of two entries: nothing when their types differ, otherwise a new entry of the
// first's type. Division truncates toward zero, and a zero divisor gives 0 for that value.
[[nodiscard]] std::optional<MagicAttributeData> operator+(const MagicAttributeData& a, const MagicAttributeData& b);
[[nodiscard]] std::optional<MagicAttributeData> operator-(const MagicAttributeData& a, const MagicAttributeData& b);
[[nodiscard]] std::optional<MagicAttributeData> operator*(const MagicAttributeData& a, const MagicAttributeData& b);
[[nodiscard]] std::optional<MagicAttributeData> operator/(const MagicAttributeData& a, const MagicAttributeData& b);

// Each value multiplied or divided by n; n = 0 divides to three zeros.
[[nodiscard]] MagicAttributeData operator*(const MagicAttributeData& a, std::int32_t n);
[[nodiscard]] MagicAttributeData operator/(const MagicAttributeData& a, std::int32_t n);

} // namespace Brannock::Engine::Utilities

template <> struct std::hash<Brannock::Engine::Utilities::MagicAttributeData>
{
    std::size_t operator()(const Brannock::Engine::Utilities::MagicAttributeData& data) const noexcept
    {
        std::size_t seed = std::hash<std::int32_t>{}(static_cast<std::int32_t>(data.Type));
        for (const std::int32_t value : data.Values)
        {
            seed ^= std::hash<std::int32_t>{}(value) + 0x9e3779b97f4a7c15ULL + (seed << 6) + (seed >> 2);
        }
        return seed;
    }
};
