#include "foundation/math/Math2DUtils.h"

#include <gtest/gtest.h>

#include <cmath>

namespace Brannock::Engine::Utilities
{
namespace
{
using Stage::Vector2;
using Stage::Vector3;
using M = Math2DUtils;

void ExpectNear(Vector2 actual, Vector2 expected, float tolerance = 1e-4f)
{
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
}

void ExpectPoints(const std::vector<Vector2>& actual, const std::vector<Vector2>& expected)
{
    ASSERT_EQ(actual.size(), expected.size());
    for (std::size_t i = 0; i < actual.size(); ++i)
    {
        SCOPED_TRACE(i);
        ExpectNear(actual[i], expected[i]);
    }
}

Vector2 AtAngle(float degrees)
{
    return {std::cos(degrees * M::Deg2Rad), std::sin(degrees * M::Deg2Rad)};
}

TEST(Math2DUtilsTest, AnglesWrapAndMeasure)
{
    const struct
    {
        float Angle;
        float Expected;
    } euler[] = {{190, -170}, {-190, 170}, {180, -180}, {540, -180}, {0, 0}, {-180, -180}, {359.5f, -0.5f}};
    for (const auto& each : euler)
    {
        EXPECT_FLOAT_EQ(M::ToEulerAngles(each.Angle), each.Expected) << each.Angle;
    }

    const struct
    {
        Vector2 P1, P2, O;
        float Expected;
    } between[] = {
        {{1, 0}, {0, 1}, {0, 0}, 90},   {{0, 1}, {1, 0}, {0, 0}, 270},  {{1, 0}, {2, 0}, {0, 0}, 0},
        {{1, 0}, {0, 0}, {0, 0}, 0},    {{3, 1}, {2, 2}, {2, 1}, 90},   {{2, 2}, {2, 2}, {2, 2}, 0},
        {{-1, 0}, {1, 0}, {0, 0}, 180}, {{1, 0}, {1, -1}, {0, 0}, 315},
    };
    for (const auto& each : between)
    {
        EXPECT_NEAR(M::GetAngle360BetweenVectors(each.P1, each.P2, each.O), each.Expected, 1e-3f);
    }

    const struct
    {
        Vector2 V;
        float Expected;
    } withX[] = {{{0, -1}, 270}, {{-1, 0}, 180}, {{0, 0}, 0}, {{1, 0}, 0}, {{1, 1}, 45}};
    for (const auto& each : withX)
    {
        EXPECT_NEAR(M::GetAngle360WithXAxis(each.V), each.Expected, 1e-4f);
    }
    EXPECT_NEAR(M::GetAngleBetweenVector({1, 1}, {1, 0}), -90, 1e-4f);
    EXPECT_FLOAT_EQ(M::GetAngleBetweenVector({1, 1}, {1, 1}), 0);
}

TEST(Math2DUtilsTest, MovingAndTurning)
{
    ExpectNear(M::FindPointInVectorWithDistance({1, 1}, {0, 0}, 5), {1, 1});
    ExpectNear(M::FindPointInVectorWithDistance({1, 1}, {0.000005f, 0}, 5), {1, 1});
    ExpectNear(M::FindPointInVectorWithDistance({0, 0}, {3, 4}, 10), {6, 8});
    ExpectNear(M::FindPointInVectorWithDistance({0, 0}, {3, 4}, -5), {-3, -4});

    const Vector2 turned = M::RotateVector({1, 0}, 90);
    EXPECT_LT(turned.x, 0.0f);
    EXPECT_GT(turned.x, -1e-6f);
    EXPECT_FLOAT_EQ(turned.y, 1.0f);
    ExpectNear(M::FindPointBetweenTwoPoints({0, 0}, {10, 0}, 4), {6, 0});
}

TEST(Math2DUtilsTest, PointSets)
{
    ExpectPoints(M::GetArcPointsFromVector({0, 0}, {1, 0}, 1, 90, 3), {{1, 0}, AtAngle(45), AtAngle(-45)});
    ExpectPoints(M::GetArcPointsFromVector({0, 0}, {1, 0}, 1, 90, 4),
                 {AtAngle(15), AtAngle(-15), AtAngle(45), AtAngle(-45)});
    EXPECT_TRUE(M::GetArcPointsFromVector({0, 0}, {1, 0}, 1, 90, 0).empty());

    const std::vector<Vector2> circle = M::GetCirclePoints({0, 0}, 1, 7);
    ASSERT_EQ(circle.size(), 7u);
    ExpectNear(circle.front(), M::RotateVector({0, 1}, 51));
    ExpectNear(circle.back(), M::RotateVector({0, 1}, 357));
    EXPECT_TRUE(M::GetCirclePoints({0, 0}, 1, 0).empty());

    ExpectPoints(M::DrawCirclesAroundPositionByRectangle({0, 0}, 3, 1, 1), {{-2, 0}, {2, 0}, {0, 0}});
    ExpectPoints(M::DrawCirclesAroundPositionByRectangle({0, 0}, 2, 2, 1), {{-1, -1}, {-1, 1}, {1, -1}, {1, 1}});
    ExpectPoints(M::DrawCirclesAroundPositionByRectangle({0, 0}, 1, 3, 1), {{0, -2}, {0, 2}, {0, 0}});

    const M::Line horizontal{0, 1, -2}; // y = 2
    ExpectPoints(M::GetPointsInParagraphWithDistance(horizontal, {0, 2}, 9, 3), {{0, 2}, {3, 2}, {-3, 2}});

    const std::vector<Vector2> arc = M::GetPointsBetweenTwoPointsOnParabol(4, {0, 0}, {4, 0}, 5);
    ASSERT_EQ(arc.size(), 5u);
    ExpectNear(arc[2], {2, 4});
    ExpectNear(arc[4], {4, 0});
    EXPECT_TRUE(M::GetPointsBetweenTwoPointsOnParabol(4, {0, 0}, {4, 0}, 1).empty());

    const std::vector<Vector2> edges = M::GetPointsInEdgesOfIsoTriangleFromVectorWithLength({0, 0}, {4, 0}, 3, 5);
    ASSERT_EQ(edges.size(), 5u);
    ExpectNear(edges[0], {4, 0});
    ExpectNear(edges[3], {0, 3});
    ExpectNear(edges[4], {0, -3});
}

TEST(Math2DUtilsTest, LinesAndParabolas)
{
    const M::Line line = M::GetLineFromDirectionalVector({0, 1}, {1, 1}); // y = x + 1
    EXPECT_TRUE(M::IsPointInLine({2, 3}, line));
    EXPECT_NEAR(M::GetDistanceOfPointToLine({0, 0}, line), std::sqrt(0.5f), 1e-5f);
    ExpectNear(M::GetPerpendicularProjectionOfPointInLine({0, 0}, line), {-0.5f, 0.5f});
    const auto [first, second] = M::FindPointInLineWithDistance({0, 1}, line, std::sqrt(2.0f));
    ExpectNear(first, {1, 2});
    ExpectNear(second, {-1, 0});
    const auto vertical = M::FindPointInLineWithDistance({1, 0}, M::Line{1, 0, -1}, 2);
    ExpectNear(vertical.first, {1, 2});
    ExpectNear(vertical.second, {1, -2});
    const M::Line normal = M::GetLineFromNormalVector({1, 2}, {0, 1});
    EXPECT_FLOAT_EQ(normal.C, -2);
    EXPECT_EQ(normal.ToString(), "0x + 1y + -2 = 0");

    EXPECT_EQ(M::GetSideOfPointInParagraph({1, 0}, {0, 0}, {2, 0}), 0);
    EXPECT_EQ(M::GetSideOfPointInParagraph({-1, 1}, {0, 0}, {2, 0}), -1);
    EXPECT_EQ(M::GetSideOfPointInParagraph({3, 1}, {0, 0}, {2, 0}), 1);

    const M::Parabol parabol = M::GetParabolFromVertexAndPoint({1, 2}, {2, 3});
    ExpectNear(parabol.Vertex(), {1, 2});
    EXPECT_TRUE(parabol.IsUp());
    EXPECT_EQ(parabol.ToString(), "P: y = 1x\u00B2 + -2x + 3");
    const auto through = M::GetParabolFromTwoPointsAndVertexY({0, 0}, {4, 0}, 4, true);
    ASSERT_TRUE(through.has_value());
    ExpectNear(through->Vertex(), {2, 4});
    EXPECT_FALSE(M::GetParabolFromTwoPointsAndVertexY({1, 0}, {1, 5}, 4, true).has_value());
    const auto uneven = M::GetParabolFromTwoPointsAndVertexY({0, 0}, {4, 2}, 5, true);
    ASSERT_TRUE(uneven.has_value());
    EXPECT_NEAR(uneven->A * 16 + uneven->B * 4 + uneven->C, 2, 1e-3f);
    EXPECT_NEAR(uneven->Vertex().y, 5, 1e-3f);
}

TEST(Math2DUtilsTest, Containment)
{
    const Vector3 a(0, 0), b(2, 0), c(2, 2), d(0, 2);
    EXPECT_TRUE(M::IsPointInsideRectangle(Vector3(1, 1), a, b, c, d));
    EXPECT_FALSE(M::IsPointInsideRectangle(Vector3(3, 1), a, b, c, d));
    EXPECT_TRUE(M::IsPointInsideRectangle(Vector3(1, 1), a, b, c, d, Vector3(1, 1), 90));
    EXPECT_FALSE(M::IsPointInsideRectangle(Vector3(3, 1), a, b, c, d, Vector3(1, 1), 90));
    EXPECT_TRUE(M::IsPointInsideTriangle(Vector3(0.5f, 0.5f), a, b, c));
    EXPECT_FALSE(M::IsPointInsideTriangle(Vector3(0.5f, 1.5f), a, b, c));

    EXPECT_TRUE(M::IsPointInsideCircle({1, 1}, {0, 0}, std::sqrt(2.0f)));
    EXPECT_FALSE(M::IsPointInsideCircle({2, 0}, {0, 0}, 1.5f));
    EXPECT_TRUE(M::IsPointInsideSemiCircle({1, 0}, {0, 0}, {1, 0}, 2));
    EXPECT_FALSE(M::IsPointInsideSemiCircle({-1, 0}, {0, 0}, {1, 0}, 2));
    EXPECT_FLOAT_EQ(M::GetTriangleArea({0, 0}, {4, 0}, {0, 3}), 6);

    for (int i = 0; i < 20; ++i)
    {
        const Vector2 onCircle = M::GetRandomPointInCircle({5, 5}, 2);
        EXPECT_NEAR(std::hypot(onCircle.x - 5, onCircle.y - 5), 2, 1e-4f);
        const Vector2 around = M::GetRandomPointAroundPos({5, 5}, 2);
        EXPECT_LE(std::fabs(around.x - 5), 2);
        EXPECT_LE(std::fabs(around.y - 5), 2);
    }
}

TEST(Math2DUtilsTest, SmallTypes)
{
    using P = M::Point2D;
    EXPECT_EQ(P(7, -7) / 2, P(3, -3));
    EXPECT_EQ(P(7, -7) / 0, P(0, 0));
    EXPECT_EQ(P(1, 2) + P(3, 4), P(4, 6));
    EXPECT_EQ(P(1, 2) * 3, P(3, 6));
    EXPECT_EQ(P::FromVector2({2.9f, -2.9f}), P(2, -2));
    EXPECT_EQ(P(1, -2).ToString(), "(1, -2)");
    EXPECT_EQ(P(1, 2).GetHashCode(), P(1, 2).GetHashCode());
    EXPECT_NE(P(1, 2).GetHashCode(), P(2, 1).GetHashCode());
    EXPECT_EQ(M::Size(3, 4).ToString(), "(3 x 4)");
    EXPECT_EQ(M::Vector2Short(3, -4).ToVector2(), Vector2(3, -4));
}
} // namespace
} // namespace Brannock::Engine::Utilities
