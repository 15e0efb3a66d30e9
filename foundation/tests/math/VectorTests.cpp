/*
 * Checks the number rules of the float and integer vector types and of the float formatter and
 * parser. Scaling an integer vector by a float drops the fraction and clamps at the int limits,
 * while integer addition and the squared sum behind a length wrap around. The later tests fix the
 * exact text of vectors and floats and the texts the parser accepts or refuses. Each test builds
 * its own values and shares no state with the others, so they can run in any order.
 */
#include "foundation/math/FloatText.h"
#include "foundation/math/Vector2.h"
#include "foundation/math/Vector2Int.h"
#include "foundation/math/Vector3.h"
#include "foundation/math/Vector3Int.h"
#include "foundation/math/Vector4.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace Brannock::LuaSystem::Math
{
namespace
{
using Engine::Utilities::FloatText;

TEST(ScriptVectorTest, IntegerVectorsScaleWithTruncationAndSaturation)
{
    // Fractions are cut toward zero: 7 / 2 is 3.5 and gives 3, -3.5 gives -3. A zero divisor turns
    // any nonzero component here into the least int whatever its sign, and 0 / 0 into 0. With a
    // finite result the sign does count: 2000000000 / 0.5 is 4e9 and clamps to the greatest int,
    // its negative to the least.
    const struct
    {
        Vector2Int Value;
        float Divisor;
        int X, Y;
    } divisions[] = {
        {{7, -7}, 2, 3, -3},
        {{1, 1}, 0, std::numeric_limits<int>::min(), std::numeric_limits<int>::min()},
        {{0, 0}, 0, 0, 0},
        {{-1, 1}, 0, std::numeric_limits<int>::min(), std::numeric_limits<int>::min()},
        {{2000000000, -2000000000}, 0.5f, std::numeric_limits<int>::max(), std::numeric_limits<int>::min()},
    };
    for (const auto& each : divisions)
    {
        const Vector2Int result = each.Value / each.Divisor;
        EXPECT_EQ(result.X(), each.X) << each.Value.ToString() << " / " << each.Divisor;
        EXPECT_EQ(result.Y(), each.Y) << each.Value.ToString() << " / " << each.Divisor;
    }
    // The products 4.5, -4.5 and 7.5 lose their fractions; rounding down would give -5 for the
    // second.
    const Vector3Int scaled = Vector3Int(3, -3, 5) * 1.5f;
    EXPECT_EQ(scaled.ToString(), "Vector3Int(4, -4, 7)");
    // Addition wraps from the greatest int to the least, unlike scaling, which clamps.
    EXPECT_EQ((Vector2Int(std::numeric_limits<int>::max(), 0) + Vector2Int(1, 0)).X(), std::numeric_limits<int>::min());
}

TEST(ScriptVectorTest, LengthsAnglesAndDistances)
{
    EXPECT_FLOAT_EQ(Vector2Int(3, 4).Length(), 5);
    // 50000 squared is 2500000000, above the int limit of 2147483647; it wraps to -1794967296,
    // whose square root is NaN.
    EXPECT_TRUE(std::isnan(Vector2Int(50000, 0).Length())) << "the int32 sum of squares wraps around";
    EXPECT_FLOAT_EQ(Vector2(3, 4).Length(), 5);
    EXPECT_FLOAT_EQ(Vector3(2, 3, 6).Length(), 7);
    EXPECT_FLOAT_EQ(Vector3Int(2, 3, 6).Length(), 7);
    EXPECT_FLOAT_EQ(Vector4(1, 1, 1, 1).Length(), 2);
    // Angles run counterclockwise from 0 up to 360, so straight down is 270 and not -90.
    EXPECT_NEAR(Vector2(0, -1).AngleWithAxisX(), 270, 1e-4);
    EXPECT_FLOAT_EQ(Vector2(1, 0).AngleWithAxisX(), 0);
    EXPECT_NEAR(Vector2(-1, 0).AngleWithAxisX(), 180, 1e-4);
    EXPECT_NEAR(Vector2Int(0, 5).AngleWithAxisX(), 90, 1e-4);
    EXPECT_FLOAT_EQ(Vector2::GetDis(Vector2(1, 1), Vector2(4, 5)), 5);
    EXPECT_FLOAT_EQ(Vector2Int::Distance(Vector2Int(1, 1), Vector2Int(4, 5)), 5);
}

TEST(ScriptVectorTest, TextFormsAndNativeValues)
{
    EXPECT_EQ(Vector2(1.5f, -2).ToString(), "Vector2(1.5, -2)");
    // 100000 stays in plain digits, while 1e7 has eight digits and switches to an exponent.
    EXPECT_EQ(Vector3(0.1f, 100000, 1e7f).ToString(), "Vector3(0.1, 100000, 1E+07)");
    EXPECT_EQ(Vector4(1, 2, 3, 4).ToString(), "Vector4(1, 2, 3, 4)");
    EXPECT_EQ(Vector2Int(-3, 4).ToString(), "Vector2Int(-3, 4)");

    EXPECT_EQ(Vector2::FromNative(Stage::Vector2(1, 2)).ToNative(), Stage::Vector2(1, 2));
    EXPECT_EQ(Vector3::FromNative(Stage::Vector3(1, 2, 3)).ToNative(), Stage::Vector3(1, 2, 3));
    EXPECT_EQ(Vector4::FromNative(Stage::Vector4(1, 2, 3, 4)).ToNative(), Stage::Vector4(1, 2, 3, 4));
    EXPECT_EQ(Vector2Int::FromNative(Stage::Vector2Int(1, 2)).ToNative(), Stage::Vector2Int(1, 2));
    EXPECT_EQ(Vector3Int::FromNative(Stage::Vector3Int(1, 2, 3)).ToNative(), Stage::Vector3Int(1, 2, 3));
}

TEST(FloatTextTest, FormatsLikeTheDefaultNumberText)
{
    // Texts hold at most seven significant digits: 1234567 fits, 12345678 is rounded to
    // 1.234568E+07. Small values turn to an exponent between 0.0001 and 0.00001, and negative zero
    // loses its sign.
    const struct
    {
        float Value;
        const char* Text;
    } cases[] = {
        {0, "0"},
        {-0.0f, "0"},
        {5, "5"},
        {-2.5f, "-2.5"},
        {0.1f, "0.1"},
        {1.0f / 3.0f, "0.3333333"},
        {1234567, "1234567"},
        {12345678, "1.234568E+07"},
        {0.0001f, "0.0001"},
        {0.00001f, "1E-05"},
        {123.456f, "123.456"},
        {std::numeric_limits<float>::infinity(), "Infinity"},
        {-std::numeric_limits<float>::infinity(), "-Infinity"},
        {std::numeric_limits<float>::quiet_NaN(), "NaN"},
        {3.4028235e38f, "3.402823E+38"},
    };
    for (const auto& each : cases)
    {
        EXPECT_EQ(FloatText::Format(each.Value), each.Text);
    }
}

TEST(FloatTextTest, ParsesTheSameOnEveryLocale)
{
    // The whole text must be a number, so "1.2.3" fails instead of giving 1.2, and a comma is
    // refused as a decimal sign. A number too large for a float, such as 1e39, is still a success
    // and gives infinity.
    const struct
    {
        const char* Text;
        std::optional<float> Value;
    } cases[] = {
        {"12", 12.0f},
        {"1.5", 1.5f},
        {".5", 0.5f},
        {"5.", 5.0f},
        {"1.2.3", std::nullopt},
        {".", std::nullopt},
        {"", std::nullopt},
        {"(", std::nullopt},
        {"1,5", std::nullopt},
        {"1e39", std::numeric_limits<float>::infinity()},
        {"99999999999999999999999999999999999999999999", std::numeric_limits<float>::infinity()},
    };
    for (const auto& each : cases)
    {
        EXPECT_EQ(FloatText::Parse(each.Text), each.Value) << each.Text;
    }
}
} // namespace
} // namespace Brannock::LuaSystem::Math
