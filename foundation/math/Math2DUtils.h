#pragma once

#include "stage/math/Vector2.h"
#include "stage/math/Vector3.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace Brannock::Engine::Utilities
{
// Plane geometry on the ground plane, with points and directions as float pairs. Angles are degrees;
// a positive angle turns counter-clockwise. Single-precision arithmetic unless noted.
class Math2DUtils
{
public:
    static constexpr float Deg2Rad = 0.017453292f;
    static constexpr float Rad2Deg = 57.29578f;

    struct Vector2Short
    {
        std::int16_t X = 0;
        std::int16_t Y = 0;
        Stage::Vector2 Vector2;

        Vector2Short() = default;
        Vector2Short(std::int16_t x, std::int16_t y) : X(x), Y(y), Vector2(x, y) {}
        Stage::Vector2 ToVector2() const { return Vector2; }
    };

    struct Size
    {
        int Width = 0;
        int Height = 0;

        Size() = default;
        Size(int width, int height) : Width(width), Height(height) {}
        std::string ToString() const;
    };

    struct Point2D
    {
        int X = 0;
        int Y = 0;

        Point2D() = default;
        Point2D(int x, int y) : X(x), Y(y) {}
        Stage::Vector2 ToVector2() const { return {static_cast<float>(X), static_cast<float>(Y)}; }
        // Each coordinate truncated toward zero (saturated; NaN gives 0).
        static Point2D FromVector2(Stage::Vector2 v);
        std::string ToString() const;

        friend Point2D operator+(Point2D a, Point2D b) { return {a.X + b.X, a.Y + b.Y}; }
        friend Point2D operator-(Point2D a, Point2D b) { return {a.X - b.X, a.Y - b.Y}; }
        friend Point2D operator*(Point2D a, int factor) { return {a.X * factor, a.Y * factor}; }
        // Truncating toward zero; a divisor of 0 gives (0, 0).
        friend Point2D operator/(Point2D a, int divisor)
        {
            return divisor == 0 ? Point2D() : Point2D(a.X / divisor, a.Y / divisor);
        }
        friend bool operator==(Point2D a, Point2D b) { return a.X == b.X && a.Y == b.Y; }
        std::size_t GetHashCode() const;
    };

    // The line A·x + B·y + C = 0.
    struct Line
    {
        float A = 0;
        float B = 0;
        float C = 0;
        std::string ToString() const;
    };

    // The curve y = A·x² + B·x + C.
    struct Parabol
    {
        float A = 0;
        float B = 0;
        float C = 0;
        Stage::Vector2 Vertex() const;
        bool IsUp() const { return A > 0; }
        std::string ToString() const;
    };

    // The angle wrapped into [-180, 180).
    static float ToEulerAngles(float angle);
    // `point` moved by `distance` along `dirVector`; a direction of length 1e-5 or less moves nothing.
    static Stage::Vector2 FindPointInVectorWithDistance(Stage::Vector2 point, Stage::Vector2 dirVector, float distance);
    static Stage::Vector2 RotateVector(Stage::Vector2 v, float degrees);
    // From direction p1 - o to direction p2 - o, counter-clockwise, in [0, 360).
    static float GetAngle360BetweenVectors(Stage::Vector2 p1, Stage::Vector2 p2, Stage::Vector2 o);
    // The direction angle from the x axis in [0, 360); 0 for the zero vector.
    static float GetAngle360WithXAxis(Stage::Vector2 vector);

    static bool IsPointInsideCircle(Stage::Vector2 point, Stage::Vector2 circlePos, float radius);
    static bool IsPointInsideSemiCircle(Stage::Vector2 point, Stage::Vector2 centerPoint, Stage::Vector2 dirVector,
                                        float radius);
    static std::vector<Stage::Vector2> GetArcPointsFromVector(Stage::Vector2 rootPoint, Stage::Vector2 dirVector,
                                                              float radius, float degree, int totalPoints);
    static std::vector<Stage::Vector2> GetCirclePoints(Stage::Vector2 rootPoint, float radius, int totalPoints);
    static std::vector<Stage::Vector2> GetCirclePoints(Stage::Vector2 rootPoint, Stage::Vector2 dirVector, float radius,
                                                       int totalPoints);
    static std::vector<Stage::Vector2> DrawCirclesAroundPositionByRectangle(Stage::Vector2 point, int widthCount,
                                                                            int heightCount, float radius);
    static std::pair<Stage::Vector2, Stage::Vector2> FindPointInLineWithDistance(Stage::Vector2 point, const Line& line,
                                                                                 float distance);
    static Line GetLineFromNormalVector(Stage::Vector2 point, Stage::Vector2 normalVector);
    static Line GetLineFromDirectionalVector(Stage::Vector2 point, Stage::Vector2 dirVector);
    static bool IsPointInParagraph(Stage::Vector2 pt, Stage::Vector2 p1, Stage::Vector2 p2);
    static int GetSideOfPointInParagraph(Stage::Vector2 pt, Stage::Vector2 p1, Stage::Vector2 p2);
    static bool IsPointInLine(Stage::Vector2 point, const Line& line);
    static Stage::Vector2 GetPerpendicularProjectionOfPointInLine(Stage::Vector2 point, const Line& line);
    static float GetDistanceOfPointToLine(Stage::Vector2 point, const Line& line);
    static std::vector<Stage::Vector2> GetPointsInParagraphWithDistance(const Line& line, Stage::Vector2 centerPoint,
                                                                        int distance, int totalPoints);
    static Parabol GetParabolFromVertexAndPoint(Stage::Vector2 vertex, Stage::Vector2 point);
    static std::optional<Parabol> GetParabolFromTwoPointsAndVertexY(Stage::Vector2 p0, Stage::Vector2 p1, float k,
                                                                    bool isMiddle);
    static std::vector<Stage::Vector2> GetPointsBetweenTwoPointsOnParabol(float vertexY, Stage::Vector2 fromPos,
                                                                          Stage::Vector2 toPos, int totalPoints);
    // A point at `radius` from `position` in a direction of a random whole number of degrees.
    static Stage::Vector2 GetRandomPointInCircle(Stage::Vector2 position, float radius);
    static std::vector<Stage::Vector2> GetRandomPointInCircle(Stage::Vector2 position, float radius, int totalPoints);
    static Stage::Vector2 GetRandomPointAroundPos(Stage::Vector2 position, float radius);
    static std::vector<Stage::Vector2> GetRandomPointsAroundPos(Stage::Vector2 position, float radius, int totalPoints);
    static Stage::Vector2 FindPointBetweenTwoPoints(Stage::Vector2 p1, Stage::Vector2 p2, float distance);
    static bool IsPointInsideTriangle(Stage::Vector3 p, Stage::Vector3 a, Stage::Vector3 b, Stage::Vector3 c);
    static bool IsPointInsideRectangle(Stage::Vector3 pt, Stage::Vector3 a, Stage::Vector3 b, Stage::Vector3 c,
                                       Stage::Vector3 d);
    static bool IsPointInsideRectangle(Stage::Vector3 pt, Stage::Vector3 a, Stage::Vector3 b, Stage::Vector3 c,
                                       Stage::Vector3 d, Stage::Vector3 centerPoint, float angle);
    // Points along the two equal sides of the triangle with apex p2 whose base passes through p1
    // square to p1->p2, its corners `length` from p1; they end at the corners.
    static std::vector<Stage::Vector2> GetPointsInEdgesOfIsoTriangleFromVectorWithLength(Stage::Vector2 p1,
                                                                                         Stage::Vector2 p2,
                                                                                         float length, int totalPoints);
    static float GetTriangleArea(Stage::Vector2 p1, Stage::Vector2 p2, Stage::Vector2 p3);
    // The angle between target - pos and the x axis, negative below it; 0 when target = pos.
    static float GetAngleBetweenVector(Stage::Vector2 pos, Stage::Vector2 target);
};
} // namespace Brannock::Engine::Utilities
