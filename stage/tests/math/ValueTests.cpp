/*
 * Tests the small value types: colors and their HTML text, scalar helpers, vectors used as hash
 * keys, rectangles, boxes and planes. The tables concentrate on borders, where implementations
 * tend to differ: ties in rounding, values outside the int range, NaN, touching edges and rays
 * that start inside a shape. The tests share no state, so each one can run alone.
 */
#include "stage/math/Bounds.h"
#include "stage/math/Color32.h"
#include "stage/math/ColorUtility.h"
#include "stage/math/Mathf.h"
#include "stage/math/Plane.h"
#include "stage/math/Rect.h"
#include "stage/math/Vector2Int.h"
#include "stage/math/Vector3Int.h"

#include <gtest/gtest.h>

#include <limits>
#include <unordered_set>

using namespace Stage;

TEST(ColorUtilityTest, ParseHtmlString)
{
    struct Case
    {
        const char* Text;
        bool Ok;
        Color32 Expected;
    };
    // Short forms double each digit, so the 8 in #f008 becomes 0x88 = 136. Four digits include
    // alpha, which makes #FF00 yellow with alpha 0 and not a cut-off red. Lengths of 5 and 9 fail.
    // Names ignore case but must match whole, so a leading space or extra letters fail, and green
    // is the HTML value 128.
    const Case cases[] = {
        {"#F00", true, {255, 0, 0, 255}},
        {"#f008", true, {255, 0, 0, 136}},
        {"#FF000080", true, {255, 0, 0, 128}},
        {"#00ff00", true, {0, 255, 0, 255}},
        {"#12aB9c", true, {0x12, 0xAB, 0x9C, 255}},
        {"red", true, {255, 0, 0, 255}},
        {"GREEN", true, {0, 128, 0, 255}},
        {"Clear", true, {0, 0, 0, 0}},
        {"grey", true, {128, 128, 128, 255}},
        {"orange", true, {255, 165, 0, 255}},
        {"fuchsia", true, {255, 0, 255, 255}},
        {"FF0000", false, {}},
        {"#GG0000", false, {}},
        {"#FF00", true, {255, 255, 0, 0}},
        {"#FF000", false, {}},
        {"#FF0000800", false, {}},
        {"#", false, {}},
        {"", false, {}},
        {"reddish", false, {}},
        {" red", false, {}},
    };
    for (const Case& c : cases)
    {
        // Starts at a value that no row expects, so a failed parse must also overwrite it with the
        // default color and not leave the old one in place.
        Color color{0.5f, 0.5f, 0.5f, 0.5f};
        EXPECT_EQ(ColorUtility::TryParseHtmlString(c.Text, color), c.Ok) << c.Text;
        EXPECT_EQ(color, c.Expected.ToColor()) << c.Text;
    }
}

TEST(ColorUtilityTest, ToHtmlStringRoundsHalfToEvenAndClamps)
{
    struct Case
    {
        Color Value;
        const char* Rgb;
        const char* Rgba;
    };
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // Channels are clamped, scaled by 255 and rounded: 0.998 gives 254.49 and so FE, 0.002 gives
    // 0.51 and so 01, 0.2 gives 51 and so 33. NaN is written as 00.
    const Case cases[] = {
        {{1, 0, 0, 1}, "FF0000", "FF0000FF"},
        {{0.5f, 0.5f, 0.5f, 0.5f}, "808080", "80808080"}, // 127.5 goes to the even 128
        {{-0.2f, 1.7f, nan, 0}, "00FF00", "00FF0000"},
        {{0.998f, 0.002f, 0.2f, 1}, "FE0133", "FE0133FF"},
        {{10.0f / 255, 171.0f / 255, 1, 1}, "0AABFF", "0AABFFFF"},
    };
    for (const Case& c : cases)
    {
        EXPECT_EQ(ColorUtility::ToHtmlStringRGB(c.Value), c.Rgb);
        EXPECT_EQ(ColorUtility::ToHtmlStringRGBA(c.Value), c.Rgba);
    }
    Color parsed;
    ASSERT_TRUE(ColorUtility::TryParseHtmlString("#0AABFF80", parsed));
    EXPECT_EQ(ColorUtility::ToHtmlStringRGBA(parsed), "0AABFF80");
    EXPECT_EQ(Color32(Color{0.5f, 1, 0, 2}), (Color32{128, 255, 0, 255}));
}

TEST(MathfTest, RoundingIsHalfToEven)
{
    struct Case
    {
        float Value;
        float Rounded;
    };
    // Ties go to the even neighbour, so 0.5 and 2.5 go down while 1.5 and 3.5 go up; 2.4999 and
    // 2.5001 show that other values take the nearest integer.
    const Case cases[] = {{0.5f, 0},   {1.5f, 2},    {2.5f, 2},    {3.5f, 4},   {-0.5f, 0}, {-1.5f, -2},
                          {-2.5f, -2}, {2.4999f, 2}, {2.5001f, 3}, {-2.6f, -3}, {7, 7}};
    for (const Case& c : cases)
    {
        EXPECT_EQ(Mathf::Round(c.Value), c.Rounded) << c.Value;
        EXPECT_EQ(Mathf::RoundToInt(c.Value), static_cast<int>(c.Rounded)) << c.Value;
    }
    EXPECT_EQ(Vector2Int::RoundToInt({2.5f, -3.5f}), (Vector2Int{2, -4}));
    EXPECT_EQ(Vector3Int::FloorToInt({-0.5f, 0.5f, 1}), (Vector3Int{-1, 0, 1}));
}

TEST(MathfTest, ConversionsSaturate)
{
    constexpr int Max = std::numeric_limits<int>::max();
    constexpr int Min = std::numeric_limits<int>::min();
    const float inf = std::numeric_limits<float>::infinity();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    struct Case
    {
        float Value;
        int Floor;
        int Ceil;
        int Round;
    };
    // Casting a float outside the int range is undefined in C++, so the helpers must catch those
    // values first: too large gives Max, too small gives Min, NaN gives 0. The last row, 2^31 -
    // 128, is the largest float that still fits and must come through unchanged.
    const Case cases[] = {
        {1e10f, Max, Max, Max},
        {-1e10f, Min, Min, Min},
        {inf, Max, Max, Max},
        {-inf, Min, Min, Min},
        {nan, 0, 0, 0},
        {-0.5f, -1, 0, 0},
        {2147483520.0f, 2147483520, 2147483520, 2147483520},
    };
    for (const Case& c : cases)
    {
        EXPECT_EQ(Mathf::FloorToInt(c.Value), c.Floor) << c.Value;
        EXPECT_EQ(Mathf::CeilToInt(c.Value), c.Ceil) << c.Value;
        EXPECT_EQ(Mathf::RoundToInt(c.Value), c.Round) << c.Value;
    }
}

TEST(MathfTest, Helpers)
{
    EXPECT_EQ(Mathf::Sign(0.0f), 1.0f);
    EXPECT_EQ(Mathf::Sign(-0.1f), -1.0f);
    EXPECT_TRUE(Mathf::Approximately(1.0f, 1.0f + 5e-7f));
    EXPECT_FALSE(Mathf::Approximately(1.0f, 1.00001f));
    // The margin is not one fixed distance: 5e-7 is accepted next to 1, yet 1e-30 is too far from
    // 0.
    EXPECT_FALSE(Mathf::Approximately(0.0f, 1e-30f));
    EXPECT_EQ(Mathf::DeltaAngle(350, 10), 20.0f);
    // The shorter way round crosses 0, so the result is -20 and not 340.
    EXPECT_EQ(Mathf::DeltaAngle(10, 350), -20.0f);
    EXPECT_EQ(Mathf::Repeat(-1, 3), 2.0f);
    // An empty range would divide by zero; it answers 0.
    EXPECT_EQ(Mathf::InverseLerp(2, 2, 5), 0.0f);
    EXPECT_EQ(Mathf::Lerp(0, 10, 1.5f), 10.0f);
    EXPECT_EQ(Mathf::MoveTowards(0, 10, 3), 3.0f);
    EXPECT_EQ(Mathf::MoveTowards(9, 10, 3), 10.0f);
    // Inputs of 0 or less give 0, and exact powers stay as they are. The next power after
    // 0x7fffffff would be 2^31, which does not fit an int, so the result stops at 2^30.
    const int pow2[][2] = {{-4, 0}, {0, 0}, {1, 1}, {5, 8}, {1024, 1024}, {1025, 2048}, {0x7fffffff, 1 << 30}};
    for (const auto& p : pow2)
    {
        EXPECT_EQ(Mathf::NextPowerOfTwo(p[0]), p[1]) << p[0];
    }
}

TEST(VectorTest, ExactKeysAndApproximateComparison)
{
    std::unordered_set<Vector3> set;
    set.insert({0.0f, 1.0f, 2.0f});
    EXPECT_TRUE(set.contains({-0.0f, 1.0f, 2.0f})); // -0 == +0, so they must hash alike
    // The last component is the next float after 2, so keys differ by a single step, while
    // Approximately accepts a gap of about 1e-6.
    EXPECT_FALSE(set.contains({0.0f, 1.0f, 2.0000002f}));
    EXPECT_TRUE(Vector3::Approximately({0, 1, 2}, {0, 1, 2.000001f}));
    // Too short to give a reliable direction, so the result is the zero vector and not a unit
    // vector.
    EXPECT_EQ(Vector3(1e-6f, 0, 0).Normalized(), Vector3::Zero());
    EXPECT_EQ(Vector3::Cross(Vector3::Up(), Vector3::Forward()), Vector3::Right());
    EXPECT_NEAR(Vector3::Angle(Vector3::Forward(), {1, 0, 1}), 45.0f, 1e-4f);
    EXPECT_EQ(Vector3::Lerp({0, 0, 0}, {2, 4, 6}, -1), Vector3::Zero());
    EXPECT_EQ(Vector3::MoveTowards({0, 0, 0}, {0, 10, 0}, 4), Vector3(0, 4, 0));
    std::unordered_set<Vector2Int> ints{{1, 2}, {2, 1}};
    EXPECT_EQ(ints.size(), 2u);
    EXPECT_NEAR(Vector2Int::Distance({0, 0}, {3, 4}), 5.0f, 1e-6f);
}

TEST(ShapesTest, RectContainsAndOverlaps)
{
    Rect r{0, 0, 10, 5};
    struct Case
    {
        Vector2 Point;
        bool Inside;
    };
    // The minimum edges belong to the rectangle and the maximum edges do not, so a point on a
    // shared border falls in just one of two adjacent rectangles.
    const Case cases[] = {
        {{0, 0}, true}, {{9.99f, 4.99f}, true}, {{10, 2}, false}, {{2, 5}, false}, {{-0.01f, 1}, false}};
    for (const Case& c : cases)
    {
        EXPECT_EQ(r.Contains(c.Point), c.Inside) << c.Point.x << "," << c.Point.y;
    }
    EXPECT_TRUE(r.Overlaps({9, 4, 5, 5}));
    EXPECT_FALSE(r.Overlaps({10, 0, 5, 5})); // touching edges do not overlap
    Rect m = Rect::MinMaxRect(1, 2, 4, 8);
    // Moves the left edge and keeps the right one at 4, so the width grows from 3 to 4; y from 2
    // to 8 keeps its height of 6.
    m.SetXMin(0);
    EXPECT_EQ(m, (Rect{0, 2, 4, 6}));
}

TEST(ShapesTest, BoundsAndPlaneRaycasts)
{
    // Built from centre and full size, so z runs from 4 to 6 and a ray from the origin along z
    // enters at 4.
    Bounds box{{0, 0, 5}, {2, 2, 2}};
    struct Case
    {
        Ray Probe;
        bool Hit;
        float Distance;
    };
    const Case cases[] = {
        {Ray{{0, 0, 0}, {0, 0, 1}}, true, 4},      {Ray{{0, 0, 5}, {0, 1, 0}}, true, 0}, // starting inside
        {Ray{{0, 0, 10}, {0, 0, 1}}, false, 0},                                          // box behind
        {Ray{{0, 3, 0}, {0, 0, 1}}, false, 0},                                           // parallel, outside
        {Ray{{0, 1, 0}, {0, 0, 1}}, true, 4},                                            // grazing the top face
        {Ray{{-5, 0, 0}, {1, 0, 0.1f}}, false, 0},                                       // passes beside the box
    };
    for (const Case& c : cases)
    {
        float d = -1;
        EXPECT_EQ(box.IntersectRay(c.Probe, d), c.Hit);
        // The distance is compared on a hit alone; what a miss leaves in it is not part of the
        // contract tested here.
        if (c.Hit)
        {
            EXPECT_NEAR(d, c.Distance, 1e-5f);
        }
    }
    EXPECT_TRUE(box.Contains({1, 1, 6}));
    // Grows the box just far enough: the minimum z drops from 4 to -1 while x and y stay at -1.
    box.Encapsulate(Vector3{0, 0, -1});
    EXPECT_EQ(box.Min(), Vector3(-1, -1, -1));

    // The plane lies at y = 2, so a ray falling from y = 5 meets it after 3. Rays pointing away or
    // running parallel report no hit.
    Plane ground{Vector3::Up(), Vector3{0, 2, 0}};
    float enter = 0;
    EXPECT_TRUE(ground.Raycast(Ray{{0, 5, 0}, {0, -1, 0}}, enter));
    EXPECT_NEAR(enter, 3.0f, 1e-5f);
    EXPECT_FALSE(ground.Raycast(Ray{{0, 5, 0}, {0, 1, 0}}, enter));
    EXPECT_FALSE(ground.Raycast(Ray{{0, 5, 0}, {1, 0, 0}}, enter));
}
