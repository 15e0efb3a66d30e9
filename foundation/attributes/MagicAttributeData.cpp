/*
 * Does element-wise arithmetic on attribute entries with results defined for every 32-bit input.
 * The operators and the in-place methods all pass one of the small integer functions to Combine,
 * which applies it to the three value pairs. Operators on two entries go through CombineSameType
 * first, which refuses mismatched types; AddValues, SubValues and the scalar operators have no
 * second type to compare.
 */
#include "foundation/attributes/MagicAttributeData.h"

namespace Brannock::Engine::Utilities
{
namespace
{

// Wrapping 32-bit arithmetic, done on unsigned values so that overflow is defined.
std::int32_t WrapAdd(std::int32_t a, std::int32_t b)
{
    // For example, 2147483647 + 1 gives -2147483648.
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(a) + static_cast<std::uint32_t>(b));
}

std::int32_t WrapSub(std::int32_t a, std::int32_t b)
{
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(a) - static_cast<std::uint32_t>(b));
}

std::int32_t WrapMul(std::int32_t a, std::int32_t b)
{
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(a) * static_cast<std::uint32_t>(b));
}

// Truncating division; a zero divisor gives 0 and the one overflowing quotient wraps.
std::int32_t SafeDiv(std::int32_t a, std::int32_t b)
{
    if (b == 0)
    {
        return 0;
    }
    // -2147483648 / -1 has no 32-bit result and is undefined in C++, so division by -1 is done as
    // a wrapping negation: 5 gives -5, and -2147483648 stays as it is.
    if (b == -1)
    {
        return WrapSub(0, a);
    }
    return a / b;
}

template <typename Op>
MagicAttributeData Combine(const MagicAttributeData& a, const MagicAttributeData::ValueArray& b, Op op)
{
    // The copy supplies the type and the array size; its three values are all overwritten below.
    MagicAttributeData result(a.Type, a.Values);
    for (std::size_t i = 0; i < result.Values.size(); ++i)
    {
        result.Values[i] = op(a.Values[i], b[i]);
    }
    return result;
}

template <typename Op>
std::optional<MagicAttributeData> CombineSameType(const MagicAttributeData& a, const MagicAttributeData& b, Op op)
{
    if (a.Type != b.Type)
    {
        return std::nullopt;
    }
    return Combine(a, b.Values, op);
}

} // namespace

std::string MagicAttributeData::ToString() const
{
    return "{" + std::to_string(Values[0]) + ", " + std::to_string(Values[1]) + ", " + std::to_string(Values[2]) + "}";
}

void MagicAttributeData::AddValues(const ValueArray& other)
{
    // Combine writes to a separate result before the assignment, so other may be this entry's own
    // Values.
    Values = Combine(*this, other, WrapAdd).Values;
}

void MagicAttributeData::SubValues(const ValueArray& other)
{
    Values = Combine(*this, other, WrapSub).Values;
}

std::optional<MagicAttributeData> operator+(const MagicAttributeData& a, const MagicAttributeData& b)
{
    return CombineSameType(a, b, WrapAdd);
}

std::optional<MagicAttributeData> operator-(const MagicAttributeData& a, const MagicAttributeData& b)
{
    return CombineSameType(a, b, WrapSub);
}

std::optional<MagicAttributeData> operator*(const MagicAttributeData& a, const MagicAttributeData& b)
{
    return CombineSameType(a, b, WrapMul);
}

std::optional<MagicAttributeData> operator/(const MagicAttributeData& a, const MagicAttributeData& b)
{
    // Both types must match even here, and a zero in b affects only its own position: {7, -7, 4} /
    // {2, 2, 0} gives {3, -3, 0}.
    return CombineSameType(a, b, SafeDiv);
}

MagicAttributeData operator*(const MagicAttributeData& a, std::int32_t n)
{
    // The scalar is repeated for each position, so {3, -2, 0} * -1 gives {-3, 2, 0}.
    // PropertyDictionary::Sub relies on this to negate an entry.
    return Combine(a, {n, n, n}, WrapMul);
}

MagicAttributeData operator/(const MagicAttributeData& a, std::int32_t n)
{
    return Combine(a, {n, n, n}, SafeDiv);
}

} // namespace Brannock::Engine::Utilities
