/*
 * Computes plane geometry from the values passed in: angles, hit tests, lines, parabolas and sets
 * of points laid out on arcs, grids, edges or at random. Most layouts rest on two helpers,
 * RotateVector to turn a direction and FindPointInVectorWithDistance to walk along it. Lines are
 * held as Ax + By + C = 0 and parabolas as y = Ax² + Bx + C, and the functions that build them
 * feed those that place points on them. No state is kept here between calls; the random functions
 * draw from RandomUtils. Angles go in and out in degrees.
 */
#include "foundation/math/Math2DUtils.h"

#include "foundation/math/FloatText.h"
#include "foundation/runtime/RandomUtils.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>

namespace Brannock::Engine::Utilities
{
namespace
{
using Stage::Vector2;
using Stage::Vector3;

float LengthOf(Vector2 v)
{
    return std::sqrt(v.x * v.x + v.y * v.y);
}

// Casting a float outside the int range, or NaN, is undefined behaviour, so those are settled
// first. The upper bound is 2^31 because that value is exact as a float, while the largest int is
// not. In range, the fraction is cut towards zero: -2.7 gives -2.
int TruncateToInt(float value)
{
    if (std::isnan(value))
    {
        return 0;
    }
    if (value >= 2147483648.0f)
    {
        return std::numeric_limits<int>::max();
    }
    if (value <= -2147483648.0f)
    {
        return std::numeric_limits<int>::min();
    }
    return static_cast<int>(value);
}

// Offsets of `count` touching circles of `radius` along one axis, as pairs from the outside in.
std::vector<float> PairOffsets(int count, float radius)
{
    std::vector<float> offsets;
    // An odd count has a circle in the middle at offset 0. It is left out here and the caller adds
    // it: 5 circles of radius 1 give 4 and 2.
    if (count % 2 == 1)
    {
        for (int k = (count - 1) / 2; k >= 1; --k)
        {
            offsets.push_back(2.0f * static_cast<float>(k) * radius);
        }
    }
    else
    {
        // An even count has no middle circle, so the innermost pair sits one radius from the
        // centre: 4 circles of radius 1 give 3 and 1.
        for (int k = count / 2; k >= 1; --k)
        {
            offsets.push_back((2.0f * static_cast<float>(k) - 1.0f) * radius);
        }
    }
    return offsets;
}

// Mirrored points coincide when their offset is 0, as with a zero radius; the second is then
// dropped.
void AddPair(std::vector<Vector2>& points, Vector2 first, Vector2 second)
{
    points.push_back(first);
    if (!(second == first))
    {
        points.push_back(second);
    }
}
} // namespace

std::string Math2DUtils::Size::ToString() const
{
    return "(" + std::to_string(Width) + " x " + std::to_string(Height) + ")";
}

Math2DUtils::Point2D Math2DUtils::Point2D::FromVector2(Stage::Vector2 v)
{
    return {TruncateToInt(v.x), TruncateToInt(v.y)};
}

std::string Math2DUtils::Point2D::ToString() const
{
    return "(" + std::to_string(X) + ", " + std::to_string(Y) + ")";
}

// The shifted x terms make the order of the coordinates count. A plain XOR of the two hashes would
// give (1, 2) and (2, 1) the same value.
std::size_t Math2DUtils::Point2D::GetHashCode() const
{
    const std::size_t x = std::hash<int>{}(X);
    return x ^ (std::hash<int>{}(Y) + 0x9e3779b97f4a7c15ULL + (x << 6) + (x >> 2));
}

std::string Math2DUtils::Line::ToString() const
{
    return FloatText::Format(A) + "x + " + FloatText::Format(B) + "y + " + FloatText::Format(C) + " = 0";
}

// Divides by A, so A must not be 0. For y = x² - 4x + 5 the axis is at 4 / 2 = 2 and the vertex is
// (2, 1).
Stage::Vector2 Math2DUtils::Parabol::Vertex() const
{
    const float h = -B / (2.0f * A);
    return {h, A * h * h + B * h + C};
}

std::string Math2DUtils::Parabol::ToString() const
{
    return "P: y = " + FloatText::Format(A) + "x\u00B2 + " + FloatText::Format(B) + "x + " + FloatText::Format(C);
}

// Wraps an angle into -180 to 180. The shift by 180 lets floor cut off whole turns: 270 becomes
// 450, then 90, then -90. An input of 180 itself comes out as -180.
float Math2DUtils::ToEulerAngles(float angle)
{
    float t = angle + 180.0f;
    t = t - std::floor(t / 360.0f) * 360.0f;
    // Rounding in the line above can leave t slightly outside the turn; the clamp keeps the result
    // within its range.
    t = std::clamp(t, 0.0f, 360.0f);
    return t - 180.0f;
}

// Only the direction of dirVector counts, not its length: from (1, 1) along (3, 4) by 10 gives (7,
// 9). A negative distance walks backwards. A vector too short to have a usable direction gives the
// point itself, so the division never meets a zero length.
Stage::Vector2 Math2DUtils::FindPointInVectorWithDistance(Stage::Vector2 point, Stage::Vector2 dirVector,
                                                          float distance)
{
    const float length = LengthOf(dirVector);
    if (length > 0.00001f)
    {
        return {point.x + dirVector.x / length * distance, point.y + dirVector.y / length * distance};
    }
    return point;
}

// Positive degrees turn from the x axis towards the y axis: (1, 0) by 90 gives (0, 1), up to
// rounding.
Stage::Vector2 Math2DUtils::RotateVector(Stage::Vector2 v, float degrees)
{
    const float theta = degrees * Deg2Rad;
    const float cosine = std::cos(theta);
    const float sine = std::sin(theta);
    return {v.x * cosine - v.y * sine, v.x * sine + v.y * cosine};
}

// The angle swept from p1 to p2 around o, in the direction from the x axis to the y axis, from 0
// up to but not including 360. With o practically at the origin, p1 and p2 are used as vectors
// unchanged.
float Math2DUtils::GetAngle360BetweenVectors(Stage::Vector2 p1, Stage::Vector2 p2, Stage::Vector2 o)
{
    Vector2 u = p1;
    Vector2 w = p2;
    if (!(o.x * o.x + o.y * o.y < 1e-10f))
    {
        u = {p1.x - o.x, p1.y - o.y};
        w = {p2.x - o.x, p2.y - o.y};
    }
    u = u.Normalized();
    w = w.Normalized();
    const float d = std::sqrt((u.x * u.x + u.y * u.y) * (w.x * w.x + w.y * w.y));
    float angle = 0.0f;
    if (!(d < 1e-15f))
    {
        // Rounding can push the cosine just past 1 or -1, where acos would give NaN.
        const float cosine = std::clamp((u.x * w.x + u.y * w.y) / d, -1.0f, 1.0f);
        angle = static_cast<float>(std::acos(static_cast<double>(cosine))) * Rad2Deg;
    }
    // acos knows only 0 to 180, so the sign of the cross product picks the side. From (1, 0) to
    // (0, -1) acos gives 90, the cross product is -1, and the result is 270.
    if (u.x * w.y - u.y * w.x >= 0.0f)
    {
        return angle;
    }
    // fmod turns a full 360, left when the angle is 0 or vanishes in rounding, back into 0.
    return std::fmod(360.0f - angle, 360.0f);
}

float Math2DUtils::GetAngle360WithXAxis(Stage::Vector2 vector)
{
    const float angle = std::atan2(vector.y, vector.x) * Rad2Deg;
    // atan2 gives -180 to 180, so the lower half is moved up by a turn: (0, -1) gives -90 and then
    // 270.
    return angle < 0.0f ? angle + 360.0f : angle;
}

// A point exactly on the rim counts as inside.
bool Math2DUtils::IsPointInsideCircle(Stage::Vector2 point, Stage::Vector2 circlePos, float radius)
{
    return LengthOf({point.x - circlePos.x, point.y - circlePos.y}) <= radius;
}

bool Math2DUtils::IsPointInsideSemiCircle(Stage::Vector2 point, Stage::Vector2 centerPoint, Stage::Vector2 dirVector,
                                          float radius)
{
    const Vector2 offset{point.x - centerPoint.x, point.y - centerPoint.y};
    // The dot product keeps the half that dirVector points into, with the straight edge included.
    // Only its sign matters, so dirVector need not have unit length.
    return IsPointInsideCircle(point, centerPoint, radius) && offset.x * dirVector.x + offset.y * dirVector.y >= 0.0f;
}

std::vector<Stage::Vector2> Math2DUtils::GetArcPointsFromVector(Stage::Vector2 rootPoint, Stage::Vector2 dirVector,
                                                                float radius, float degree, int totalPoints)
{
    std::vector<Vector2> points;
    if (totalPoints <= 0)
    {
        return points;
    }
    // The points at both ends belong to the arc, so n points have n - 1 gaps: 4 points over 90
    // degrees are 30 apart. A single point has no gap, and the guard avoids dividing by 0.
    const float step = totalPoints < 2 ? 0.0f : degree / static_cast<float>(totalPoints - 1);
    auto at = [&](float angle)
    { return FindPointInVectorWithDistance(rootPoint, RotateVector(dirVector, angle), radius); };
    if (totalPoints % 2 == 1)
    {
        // The list runs from the middle outwards, alternating sides: 3 points over 90 degrees come
        // at 0, 45 and -45.
        points.push_back(at(0.0f));
        for (int k = 1; k <= (totalPoints - 1) / 2; ++k)
        {
            points.push_back(at(static_cast<float>(k) * step));
            points.push_back(at(-static_cast<float>(k) * step));
        }
    }
    else
    {
        for (int k = 1; k <= totalPoints / 2; ++k)
        {
            // An even count has no point on dirVector itself; the first pair sits half a step to
            // each side, so 4 points over 90 degrees come at 15, -15, 45 and -45.
            const float angle = (static_cast<float>(k) - 0.5f) * step;
            points.push_back(at(angle));
            points.push_back(at(-angle));
        }
    }
    return points;
}

std::vector<Stage::Vector2> Math2DUtils::GetCirclePoints(Stage::Vector2 rootPoint, float radius, int totalPoints)
{
    return GetCirclePoints(rootPoint, Vector2(0.0f, 1.0f), radius, totalPoints);
}

std::vector<Stage::Vector2> Math2DUtils::GetCirclePoints(Stage::Vector2 rootPoint, Stage::Vector2 dirVector,
                                                         float radius, int totalPoints)
{
    std::vector<Vector2> points;
    if (totalPoints <= 0)
    {
        return points;
    }
    // Integer division makes the step a whole number of degrees. 8 points are 45 apart, starting
    // one step away from dirVector and ending on it at 360.
    const int step = 360 / totalPoints;
    for (int i = 1; i <= totalPoints; ++i)
    {
        points.push_back(
            FindPointInVectorWithDistance(rootPoint, RotateVector(dirVector, static_cast<float>(i * step)), radius));
    }
    return points;
}

std::vector<Stage::Vector2> Math2DUtils::DrawCirclesAroundPositionByRectangle(Stage::Vector2 point, int widthCount,
                                                                              int heightCount, float radius)
{
    std::vector<Vector2> points;
    if (widthCount <= 0 || heightCount <= 0)
    {
        return points;
    }
    const std::vector<float> columns = PairOffsets(widthCount, radius);
    const std::vector<float> rows = PairOffsets(heightCount, radius);
    // These loops place the circles off both middle lines, four for each pair of offsets. A grid 3
    // wide and 2 high with radius 1 has dx 2 and dy 1, so the corners (±2, ±1) around point come
    // first.
    for (float dx : columns)
    {
        for (float dy : rows)
        {
            AddPair(points, {point.x - dx, point.y - dy}, {point.x - dx, point.y + dy});
            AddPair(points, {point.x + dx, point.y - dy}, {point.x + dx, point.y + dy});
        }
    }
    // The middle column has no entry in columns. In the 3 by 2 example it adds (0, ±1), making six
    // circles.
    if (widthCount % 2 == 1)
    {
        for (float dy : rows)
        {
            AddPair(points, {point.x, point.y - dy}, {point.x, point.y + dy});
        }
    }
    if (heightCount % 2 == 1)
    {
        for (float dx : columns)
        {
            AddPair(points, {point.x - dx, point.y}, {point.x + dx, point.y});
        }
    }
    // Only when both counts are odd does a circle sit on point itself, which neither middle line
    // has added: a 3 by 3 grid is 4 + 2 + 2 + 1.
    if (widthCount % 2 == 1 && heightCount % 2 == 1)
    {
        points.push_back(point);
    }
    return points;
}

// Gives the two points of the line at the given distance on either side of point, which must
// itself lie on the line for the distance to hold. With a distance above 0 the first one has the
// larger x, or the larger y on a vertical line.
std::pair<Stage::Vector2, Stage::Vector2> Math2DUtils::FindPointInLineWithDistance(Stage::Vector2 point,
                                                                                   const Line& line, float distance)
{
    if (line.B != 0.0f)
    {
        // A move of dx along the line also changes y by -A/B times dx, so the distance is dx times
        // the root shown. For 3x - 4y = 0 from the origin with distance 5, dx is 5 / 1.25 = 4 and
        // the points are (4, 3) and (-4, -3).
        const float dx = distance / std::sqrt(line.A * line.A / (line.B * line.B) + 1.0f);
        const float x1 = point.x + dx;
        const float x2 = point.x - dx;
        return {{x1, (-line.C - line.A * x1) / line.B}, {x2, (-line.C - line.A * x2) / line.B}};
    }
    // A vertical line cannot be solved for y, so the whole distance goes into y and x comes from
    // the equation. A must not be 0 here.
    const float y1 = point.y + distance;
    const float y2 = point.y - distance;
    return {{(-line.C - line.B * y1) / line.A, y1}, {(-line.C - line.B * y2) / line.A, y2}};
}

// The normal supplies A and B directly; C is then chosen so that point satisfies the equation.
Math2DUtils::Line Math2DUtils::GetLineFromNormalVector(Stage::Vector2 point, Stage::Vector2 normalVector)
{
    return {normalVector.x, normalVector.y, -(normalVector.x * point.x + normalVector.y * point.y)};
}

// The direction turned by 90 degrees is the normal, hence (-y, x) as A and B.
Math2DUtils::Line Math2DUtils::GetLineFromDirectionalVector(Stage::Vector2 point, Stage::Vector2 dirVector)
{
    return {-dirVector.y, dirVector.x, point.x * dirVector.y - point.y * dirVector.x};
}

// On the segment the distances to both ends add up to its length, and elsewhere to more. The slack
// of 0.1 also lets in points slightly off it: for (0, 0) to (10, 0), the point (5, 0.5) exceeds by
// about 0.05 and counts, while (5, 1) exceeds by about 0.2 and does not.
bool Math2DUtils::IsPointInParagraph(Stage::Vector2 pt, Stage::Vector2 p1, Stage::Vector2 p2)
{
    return LengthOf(pt - p1) + LengthOf(pt - p2) - LengthOf(p1 - p2) <= 0.1f;
}

// 0 on the segment, otherwise -1 when p1 is the nearer end and 1 when p2 is; equal distances give
// 1.
int Math2DUtils::GetSideOfPointInParagraph(Stage::Vector2 pt, Stage::Vector2 p1, Stage::Vector2 p2)
{
    if (IsPointInParagraph(pt, p1, p2))
    {
        return 0;
    }
    return LengthOf(pt - p1) < LengthOf(pt - p2) ? -1 : 1;
}

// An exact comparison, without the slack that IsPointInParagraph allows.
bool Math2DUtils::IsPointInLine(Stage::Vector2 point, const Line& line)
{
    return line.A * point.x + line.B * point.y + line.C == 0.0f;
}

// The foot of the perpendicular from point. A and B must not both be 0. For the origin and x + y -
// 2 = 0 it gives (1, 1).
Stage::Vector2 Math2DUtils::GetPerpendicularProjectionOfPointInLine(Stage::Vector2 point, const Line& line)
{
    const float a = line.A;
    const float b = line.B;
    const float squares = a * a + b * b;
    return {(b * (b * point.x - a * point.y) - a * line.C) / squares,
            (a * (a * point.y - b * point.x) - b * line.C) / squares};
}

// Dividing by the length of (A, B) makes the result independent of how the equation is scaled: the
// origin is 10 / 5 = 2 away from 3x + 4y - 10 = 0.
float Math2DUtils::GetDistanceOfPointToLine(Stage::Vector2 point, const Line& line)
{
    return std::fabs(line.A * point.x + line.B * point.y + line.C) / std::sqrt(line.A * line.A + line.B * line.B);
}

std::vector<Stage::Vector2> Math2DUtils::GetPointsInParagraphWithDistance(const Line& line, Stage::Vector2 centerPoint,
                                                                          int distance, int totalPoints)
{
    std::vector<Vector2> points;
    if (totalPoints % 2 != 0)
    {
        points.push_back(centerPoint);
    }
    // Integer division drops any fraction, and a count of 0 must not reach it. A distance of 100
    // with 5 points gives a step of 20: the centre, then pairs at 20 and 40 to either side.
    const int step = totalPoints == 0 ? 0 : distance / totalPoints;
    for (int k = 1; k <= totalPoints / 2; ++k)
    {
        const auto pair = FindPointInLineWithDistance(centerPoint, line, static_cast<float>(step * k));
        points.push_back(pair.first);
        points.push_back(pair.second);
    }
    return points;
}

// Solves y = a(x - h)² + k for a and multiplies it out. The two x values must differ, as their
// difference is the divisor. Vertex (2, 1) and point (0, 5) give a = 1 and y = x² - 4x + 5.
Math2DUtils::Parabol Math2DUtils::GetParabolFromVertexAndPoint(Stage::Vector2 vertex, Stage::Vector2 point)
{
    const float h = vertex.x;
    const float k = vertex.y;
    const float dx = point.x - h;
    const float a = (point.y - k) / (dx * dx);
    return {a, -2.0f * a * h, k + a * h * h};
}

// Finds the parabola through both points whose vertex has height k. Putting the points into y =
// a(x - h)² + k and eliminating a leaves dy·h² + b·h + c = 0 for the axis h. isMiddle chooses
// between its two solutions: true for the axis between the points, false for the other.
std::optional<Math2DUtils::Parabol> Math2DUtils::GetParabolFromTwoPointsAndVertexY(Stage::Vector2 p0, Stage::Vector2 p1,
                                                                                   float k, bool isMiddle)
{
    if (p0.x == p1.x)
    {
        return std::nullopt;
    }
    const float dy = p1.y - p0.y;
    const float b = 2.0f * (p1.x * (p0.y - k) - p0.x * (p1.y - k));
    const float c = p0.x * p0.x * (p1.y - k) - p1.x * p1.x * (p0.y - k);
    // At equal heights the quadratic term vanishes and the equation is linear. For (0, 0) and (4,
    // 0) with k = 4, b is -32 and c is 64, so h is 2.
    if (dy == 0.0f)
    {
        return GetParabolFromVertexAndPoint({-c / b, k}, p0);
    }
    const float disc = b * b - 4.0f * dy * c;
    float h = 0.0f;
    // Happens when k lies strictly between the two heights, which no vertex can do.
    if (disc < 0.0f)
    {
        return std::nullopt;
    }
    if (disc == 0.0f)
    {
        h = -b / (2.0f * dy);
    }
    else
    {
        // For (0, 0) and (3, 3) with k = 4 the roots are 6 and 2. The axis at 2 lies between the
        // points and gives a = -1; the one at 6 puts both points on the same branch.
        const float root = std::sqrt(disc);
        const float r1 = (root - b) / (2.0f * dy);
        const float r2 = (-b - root) / (2.0f * dy);
        const float lo = std::min(p0.x, p1.x);
        const float hi = std::max(p0.x, p1.x);
        if (lo <= r1 && r1 <= hi)
        {
            h = isMiddle ? r1 : r2;
        }
        else if (lo <= r2 && r2 <= hi)
        {
            h = isMiddle ? r2 : r1;
        }
        else
        {
            return std::nullopt;
        }
    }
    // Subtracting the equations of the two points removes k. Using both points, rather than the
    // vertex and one of them, keeps the divisor usable when the vertex is itself one of the
    // points.
    const float a = (p1.y - p0.y) / (p1.x * p1.x - p0.x * p0.x + 2.0f * p0.x * h - 2.0f * p1.x * h);
    return Parabol{a, -2.0f * a * h, k + a * h * h};
}

std::vector<Stage::Vector2> Math2DUtils::GetPointsBetweenTwoPointsOnParabol(float vertexY, Stage::Vector2 fromPos,
                                                                            Stage::Vector2 toPos, int totalPoints)
{
    std::vector<Vector2> points;
    // A single point would make the divisor totalPoints - 1 below zero out.
    if (totalPoints == 1)
    {
        return points;
    }
    const std::optional<Parabol> parabol = GetParabolFromTwoPointsAndVertexY(fromPos, toPos, vertexY, true);
    const float rise = std::max(vertexY - fromPos.y, vertexY - toPos.y);
    points.push_back(fromPos);
    const float step = LengthOf(toPos - fromPos) / static_cast<float>(totalPoints - 1);
    // Both ends are added separately, so the loop supplies the totalPoints - 2 points between
    // them. With 5 points they stand at 1, 2 and 3 quarters of the straight line, and only their y
    // is then replaced.
    for (int i = 3; i <= totalPoints; ++i)
    {
        const Vector2 q = FindPointInVectorWithDistance(fromPos, toPos - fromPos, step * static_cast<float>(i - 2));
        const float x = q.x;
        float y = 0.0f;
        if (parabol)
        {
            y = parabol->A * x * x + parabol->B * x + parabol->C;
        }
        else
        {
            // Without a parabola, as for two points with the same x, the straight line is lifted
            // by a tent shape instead, highest at t = 0.5. With 4 points the inner ones have t =
            // 0.5 and 0.75 and are lifted by the full rise and by half of it.
            const float t = static_cast<float>(i - 1) / static_cast<float>(totalPoints);
            y = q.y + rise * (t <= 0.5f ? 2.0f * t : 1.0f - 2.0f * (t - 0.5f));
        }
        points.push_back({x, y});
    }
    points.push_back(toPos);
    return points;
}

// The distance is always the full radius, so the point lies on the rim and not somewhere within.
// The direction comes from a whole number of degrees.
Stage::Vector2 Math2DUtils::GetRandomPointInCircle(Stage::Vector2 position, float radius)
{
    const auto degrees = static_cast<float>(RandomUtils::GetRandomNumber(0, 359));
    return FindPointInVectorWithDistance(position, RotateVector({1.0f, 0.0f}, degrees), radius);
}

std::vector<Stage::Vector2> Math2DUtils::GetRandomPointInCircle(Stage::Vector2 position, float radius, int totalPoints)
{
    std::vector<Vector2> points;
    for (int i = 0; i < totalPoints; ++i)
    {
        // Each point is drawn independently, so the same one can occur twice.
        points.push_back(GetRandomPointInCircle(position, radius));
    }
    return points;
}

Stage::Vector2 Math2DUtils::GetRandomPointAroundPos(Stage::Vector2 position, float radius)
{
    auto draw = [radius]() { return RandomUtils::GetRandomNumber(0.0f, radius); };
    // Separate statements fix which draw goes where; within a single expression C++ leaves the
    // order of the calls open.
    const float u1 = draw();
    const float u2 = draw();
    const float u3 = draw();
    const float u4 = draw();
    // The difference of two draws from 0 to radius spans -radius to radius on each axis. The
    // points therefore fill a square, whose corners are farther away than radius.
    return {position.x + u1 - u2, position.y + u3 - u4};
}

std::vector<Stage::Vector2> Math2DUtils::GetRandomPointsAroundPos(Stage::Vector2 position, float radius,
                                                                  int totalPoints)
{
    std::vector<Vector2> points;
    for (int i = 0; i < totalPoints; ++i)
    {
        points.push_back(GetRandomPointAroundPos(position, radius));
    }
    return points;
}

// The distance is measured back from p2 towards p1: for (0, 0) and (10, 0) with 3, t is 0.7 and
// the result (7, 0). A distance above the length lands beyond p1. The points must differ, since
// their distance is the divisor.
Stage::Vector2 Math2DUtils::FindPointBetweenTwoPoints(Stage::Vector2 p1, Stage::Vector2 p2, float distance)
{
    const float length = LengthOf(p1 - p2);
    const float t = (length - distance) / length;
    return {p1.x + (p2.x - p1.x) * t, p1.y + (p2.y - p1.y) * t};
}

// Writes p as a + w1(b - a) + w2(c - a) and ignores z. The point is inside when neither weight is
// negative and their sum is at most 1, so the edges count. For (0, 0), (4, 0), (0, 4) and the
// point (1, 1) both weights are 0.25.
bool Math2DUtils::IsPointInsideTriangle(Stage::Vector3 p, Stage::Vector3 a, Stage::Vector3 b, Stage::Vector3 c)
{
    const float bx = b.x - a.x;
    const float by = b.y - a.y;
    const float cx = c.x - a.x;
    float cy = c.y - a.y;
    // w2 is divided by cy, so an edge from a to c that runs level gets a tiny height instead of a
    // zero divisor.
    if (std::fabs(cy) < 8.0f * std::numeric_limits<float>::denorm_min())
    {
        cy = 0.0001f;
    }
    const float w1 = ((a.y - p.y) * cx + (p.x - a.x) * cy) / (bx * cy - by * cx);
    if (w1 < 0.0f)
    {
        return false;
    }
    const double w2 = (static_cast<double>(p.y) - a.y - static_cast<double>(by) * w1) / cy;
    if (w2 < 0.0)
    {
        return false;
    }
    return w1 + w2 <= 1.0;
}

bool Math2DUtils::IsPointInsideRectangle(Stage::Vector3 pt, Stage::Vector3 a, Stage::Vector3 b, Stage::Vector3 c,
                                         Stage::Vector3 d)
{
    // Splits the rectangle along the diagonal from a to c, so the corners must be passed in order
    // around it, with b and d opposite each other.
    return IsPointInsideTriangle(pt, a, b, c) || IsPointInsideTriangle(pt, a, d, c);
}

bool Math2DUtils::IsPointInsideRectangle(Stage::Vector3 pt, Stage::Vector3 a, Stage::Vector3 b, Stage::Vector3 c,
                                         Stage::Vector3 d, Stage::Vector3 centerPoint, float angle)
{
    // The corners are turned around centerPoint rather than the point tested, and keep their z.
    auto turn = [&](Vector3 corner)
    {
        const Vector2 turned = RotateVector({corner.x - centerPoint.x, corner.y - centerPoint.y}, angle);
        return Vector3(centerPoint.x + turned.x, centerPoint.y + turned.y, corner.z);
    };
    return IsPointInsideRectangle(pt, turn(a), turn(b), turn(c), turn(d));
}

std::vector<Stage::Vector2> Math2DUtils::GetPointsInEdgesOfIsoTriangleFromVectorWithLength(Stage::Vector2 p1,
                                                                                           Stage::Vector2 p2,
                                                                                           float length,
                                                                                           int totalPoints)
{
    std::vector<Vector2> points;
    // p1 is the middle of the base and p2 the apex. The base runs through p1 at right angles to
    // the axis, with corners q1 and q2 at length from p1 on each side. For (0, 0), (0, 4) and
    // length 3 they are (3, 0) and (-3, 0).
    const Line base = GetLineFromNormalVector(p1, p2 - p1);
    const auto [q1, q2] = FindPointInLineWithDistance(p1, base, length);
    if (totalPoints % 2 != 0)
    {
        points.push_back(p2);
    }
    if (totalPoints <= 1)
    {
        return points;
    }
    const int count = std::max(totalPoints / 2, 1);
    // Both sides are equally long, so one measurement serves both. In the example with 5 points
    // the side is 5 and the step 2.5: the apex first, then (±1.5, 2), then the two corners.
    const float side = LengthOf(q1 - p2);
    const float step = side / static_cast<float>(count);
    for (int i = 1; i <= count; ++i)
    {
        points.push_back(FindPointInVectorWithDistance(p2, q1 - p2, step * static_cast<float>(i)));
        points.push_back(FindPointInVectorWithDistance(p2, q2 - p2, step * static_cast<float>(i)));
    }
    return points;
}

// Heron's formula, from the side lengths alone, so the order of the corners does not matter. Sides
// 3, 4 and 5 give s = 6 and an area of 6.
float Math2DUtils::GetTriangleArea(Stage::Vector2 p1, Stage::Vector2 p2, Stage::Vector2 p3)
{
    const float a = LengthOf(p1 - p2);
    const float b = LengthOf(p2 - p3);
    const float c = LengthOf(p3 - p1);
    const float s = (a + b + c) / 2.0f;
    return std::sqrt(s * (s - a) * (s - b) * (s - c));
}

// The direction from pos to target against the x axis, from -180 to 180, unlike
// GetAngle360WithXAxis, which stays non-negative. acos cannot tell up from down, so a target below
// pos gets the minus sign: (0, 0) to (0, -2) gives -90. Equal points give 0 before the division by
// their distance.
float Math2DUtils::GetAngleBetweenVector(Stage::Vector2 pos, Stage::Vector2 target)
{
    const Vector2 d = target - pos;
    const float length = LengthOf(d);
    if (length == 0.0f)
    {
        return 0.0f;
    }
    const float angle = std::acos(std::clamp(d.x / length, -1.0f, 1.0f)) * Rad2Deg;
    return target.y < pos.y ? -angle : angle;
}
} // namespace Brannock::Engine::Utilities
