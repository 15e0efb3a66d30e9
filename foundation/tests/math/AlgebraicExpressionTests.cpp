#include "foundation/math/AlgebraicExpression.h"
#include "foundation/math/LuaAlgebraicExpression.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace Brannock::Engine::Utilities::Algorithms
{
namespace
{
TEST(AlgebraicExpressionTest, PostfixAndResult)
{
    const struct
    {
        const char* Infix;
        const char* Postfix;
        float Result;
    } cases[] = {
        {"2 + 3 * 4", "2 3 4 * +", 14},
        {"(2+3)*4", "2 3 + 4 *", 20},
        {"8/2/2", "8 2 / 2 /", 2},
        {"2-3-4", "2 3 - 4 -", -5},
        {"-5", "5 -", -5},
        {"-2*3+1", "2 3 * - 1 +", -5},
        {"2a3", "2 3", 3},
        {"1.5*2", "1.5 2 *", 3},
        {".5+5.", ".5 5. +", 5.5f},
        {"2*-3", "2 0 3 - *", -6},
        {"2--3", "2 0 3 - -", 5},
        {"2/-4", "2 0 4 - /", -0.5f},
        {"2*+3", "2 0 3 + *", 6},
        {"1+(-2)", "1 0 2 - +", -1},
        {"2*-(3+1)", "2 0 3 1 + - *", -8},
        {"2*--3", "2 0 0 3 - - *", 6},
        {"\t1\u00A0+\u30002\n", "1 2 +", 3},
    };
    for (const auto& each : cases)
    {
        const AlgebraicExpression expression(each.Infix);
        EXPECT_EQ(expression.Postfix(), each.Postfix) << each.Infix;
        EXPECT_FLOAT_EQ(expression.Result(), each.Result) << each.Infix;
    }
    EXPECT_EQ(AlgebraicExpression("1/0").Result(), std::numeric_limits<float>::infinity());
    EXPECT_TRUE(std::isnan(AlgebraicExpression("0/0").Result()));
    EXPECT_EQ(AlgebraicExpression("2 + 3").Infix(), "2+3");
}

TEST(AlgebraicExpressionTest, TextsThatDoNotEvaluate)
{
    const struct
    {
        const char* Infix;
        const char* Postfix;
    } cases[] = {{"(2+3", "2 3 + ("}, {"", ""}, {"   ", ""}, {"1.2.3", "1.2.3"}, {".", "."}, {"+", "+"}};
    for (const auto& each : cases)
    {
        const AlgebraicExpression expression(each.Infix);
        EXPECT_EQ(expression.Postfix(), each.Postfix) << each.Infix;
        EXPECT_THROW((void)expression.Result(), AlgebraicExpressionError) << each.Infix;
        EXPECT_THROW(LuaSystem::Math::LuaAlgebraicExpression{each.Infix}, AlgebraicExpressionError) << each.Infix;
    }
}

TEST(AlgebraicExpressionTest, ScriptObjectKeepsTheTextAndComputesOnce)
{
    const LuaSystem::Math::LuaAlgebraicExpression expression("2 + 3");
    EXPECT_EQ(expression.Infix(), "2 + 3");
    EXPECT_EQ(expression.Posfix(), "2 3 +");
    EXPECT_FLOAT_EQ(expression.Result(), 5);
    EXPECT_EQ(AlgebraicExpression::GetPriority('/'), 2);
    EXPECT_EQ(AlgebraicExpression::GetPriority('-'), 1);
    EXPECT_EQ(AlgebraicExpression::GetPriority('('), 0);
}
} // namespace
} // namespace Brannock::Engine::Utilities::Algorithms
