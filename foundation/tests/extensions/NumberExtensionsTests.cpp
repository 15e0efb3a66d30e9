/*
 * Checks the text ToUTCString gives for floating-point numbers, integers, booleans, strings and
 * enums. Enum names come from an EnumTraits specialization, which has to be declared before the
 * first test that prints a Shade.
 */
#include "foundation/extensions/NumberExtensions.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>

namespace
{

using Brannock::Engine::Utilities::Extensions::NumberExtensions;

enum class Shade : int32_t
{
    Light = 1,
    Dark = 2,
};

} // namespace

// A specialization cannot stand inside the unnamed namespace, so that one is closed before it and
// reopened after. The numbers must match the enumerators of Shade.
template <> struct Brannock::Engine::Reflection::EnumTraits<Shade>
{
    static constexpr std::string_view Name = "Shade";
    static constexpr std::array<EnumValue, 2> Values{{{"Light", 1}, {"Dark", 2}}};
};

namespace
{

TEST(NumberExtensions, DoublesInTheGeneralFormat)
{
    // Doubles keep 15 significant digits. Exponent form starts at 1e15 and, for small values, at
    // 0.00001, with at least two exponent digits.
    const struct
    {
        double Value;
        const char* Text;
    } cases[] = {
        {0.0, "0"},
        {1.5, "1.5"},
        {-2.25, "-2.25"},
        {1234567.0, "1234567"},
        {0.1, "0.1"},
        {1.0 / 3.0, "0.333333333333333"},
        {0.0001, "0.0001"},
        {0.00001, "1E-05"},
        {123456789012345.0, "123456789012345"},
        {1e15, "1E+15"},
        {-1.25e20, "-1.25E+20"},
        {std::numeric_limits<double>::infinity(), "Infinity"},
        {std::numeric_limits<double>::quiet_NaN(), "NaN"},
    };
    for (const auto& c : cases)
    {
        EXPECT_EQ(NumberExtensions::ToUTCString(c.Value), c.Text) << c.Text;
    }
}

TEST(NumberExtensions, FloatsKeepSevenDigits)
{
    EXPECT_EQ(NumberExtensions::ToUTCString(0.1f), "0.1");
    EXPECT_EQ(NumberExtensions::ToUTCString(1.0f / 3.0f), "0.3333333");
    // With seven digits for float, the exponent form already starts at 1e7.
    EXPECT_EQ(NumberExtensions::ToUTCString(1.5e7f), "1.5E+07");
}

TEST(NumberExtensions, OtherValuesByTheirOwnText)
{
    EXPECT_EQ(NumberExtensions::ToUTCString(42), "42");
    EXPECT_EQ(NumberExtensions::ToUTCString(int64_t{-7}), "-7");
    EXPECT_EQ(NumberExtensions::ToUTCString(true), "True");
    EXPECT_EQ(NumberExtensions::ToUTCString(false), "False");
    EXPECT_EQ(NumberExtensions::ToUTCString(std::string("abc")), "abc");
    EXPECT_EQ(NumberExtensions::ToUTCString(Shade::Dark), "Dark");
    // A value without a listed name is written as its number.
    EXPECT_EQ(NumberExtensions::ToUTCString(static_cast<Shade>(9)), "9");
}

} // namespace
