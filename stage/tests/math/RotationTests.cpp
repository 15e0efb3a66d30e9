/*
 * Fixes the conventions of the quaternion and matrix types: turning directions, the order of Euler
 * axes, the ranges of angles read back, and the depth range of projections. Most tests walk a
 * small table and compare results with hand-worked vectors or with a second route to the same
 * answer, such as a product of single-axis rotations. Degenerate input, such as a zero axis,
 * parallel directions or a singular matrix, has a defined result that is checked too. Two helpers
 * compare vectors, one by plain distance per component and one around the circle.
 */
#include "stage/math/Matrix4x4.h"
#include "stage/math/Quaternion.h"

#include <gtest/gtest.h>

using namespace Stage;

namespace
{
void ExpectNear(Vector3 actual, Vector3 expected, float tolerance, const char* what)
{
    EXPECT_NEAR(actual.x, expected.x, tolerance) << what;
    EXPECT_NEAR(actual.y, expected.y, tolerance) << what;
    EXPECT_NEAR(actual.z, expected.z, tolerance) << what;
}

// Angles compared on the circle, so 359.9999 and 0 are neighbours.
void ExpectAnglesNear(Vector3 actual, Vector3 expected, const char* what)
{
    // DeltaAngle lets 359.9999 match 0, but the range checks still apply: a result of exactly 360
    // or slightly below 0 fails even though it is the same direction.
    for (int i = 0; i < 3; ++i)
    {
        EXPECT_NEAR(Mathf::DeltaAngle(actual[i], expected[i]), 0.0f, 2e-3f) << what << " axis " << i;
        EXPECT_GE(actual[i], 0.0f) << what;
        EXPECT_LT(actual[i], 360.0f) << what;
    }
}
} // namespace

TEST(QuaternionTest, EulerAxesFollowTheLeftHandedConvention)
{
    struct Case
    {
        Vector3 Euler;
        Vector3 Input;
        Vector3 Expected;
    };
    const Case cases[] = {
        {{90, 0, 0}, Vector3::Forward(), Vector3::Down()},  // positive X pitches forward down
        {{0, 90, 0}, Vector3::Forward(), Vector3::Right()}, // positive Y turns forward right
        {{0, 0, 90}, Vector3::Right(), Vector3::Up()},      {{0, 180, 0}, Vector3::Right(), Vector3::Left()},
        {{-90, 0, 0}, Vector3::Forward(), Vector3::Up()},
    };
    for (const Case& c : cases)
    {
        ExpectNear(Quaternion::Euler(c.Euler) * c.Input, c.Expected, 1e-5f, "axis");
    }
}

TEST(QuaternionTest, EulerAppliesZThenXThenY)
{
    const Vector3 e{25, 40, 65};
    // A product acts on a vector from right to left, so the Z factor stands last to be applied
    // first.
    Quaternion composed = Quaternion::Euler(0, e.y, 0) * Quaternion::Euler(e.x, 0, 0) * Quaternion::Euler(0, 0, e.z);
    Quaternion direct = Quaternion::Euler(e);
    EXPECT_TRUE(Quaternion::Approximately(direct, composed));
    const Vector3 v{0.3f, -0.7f, 0.2f};
    // Rotating the vector one axis at a time also ties the product operator to the vector
    // operator, which comparing two quaternions would not do.
    Vector3 stepwise =
        Quaternion::Euler(0, e.y, 0) * (Quaternion::Euler(e.x, 0, 0) * (Quaternion::Euler(0, 0, e.z) * v));
    ExpectNear(direct * v, stepwise, 1e-5f, "order");
}

TEST(QuaternionTest, EulerAnglesReadBack)
{
    struct Case
    {
        Vector3 Written;
        Vector3 ReadBack;
    };
    // Negative angles come back with 360 added, so -30 reads as 330. For x = 120 the triple is 180
    // - 120 = 60 with y and z turned by 180. At x = 90, y 30 and z 20 fold into 30 - 20 = 10; at x
    // = -90 they fold into 30 + 20 = 50.
    const Case cases[] = {
        {{0, 0, 0}, {0, 0, 0}},
        {{10, 20, 30}, {10, 20, 30}},
        {{-30, 0, 0}, {330, 0, 0}},
        {{0, -90, 0}, {0, 270, 0}},
        {{0, 0, -45}, {0, 0, 315}},
        {{45, 200, 300}, {45, 200, 300}},
        {{89, 10, 20}, {89, 10, 20}},
        {{0, 360, 0}, {0, 0, 0}},
        // x beyond 90 reads back as the equivalent triple with x in [-90, 90].
        {{120, 0, 0}, {60, 180, 180}},
        // Gimbal lock: z folds into y (x = 90: y - z; x = -90: y + z) and reads back as 0.
        {{90, 30, 0}, {90, 30, 0}},
        {{90, 30, 20}, {90, 10, 0}},
        {{-90, 30, 20}, {270, 50, 0}},
        {{270, 0, 45}, {270, 45, 0}},
    };
    for (const Case& c : cases)
    {
        Quaternion q = Quaternion::Euler(c.Written);
        Vector3 back = q.EulerAngles();
        ExpectAnglesNear(back, c.ReadBack, "read-back");
        // The read-back triple is the same rotation.
        EXPECT_LT(Quaternion::Angle(Quaternion::Euler(back), q), 0.05f);
    }
}

TEST(QuaternionTest, AngleAxisSlerpInverseAngle)
{
    Quaternion a = Quaternion::AngleAxis(90, Vector3::Up());
    EXPECT_TRUE(Quaternion::Approximately(a, Quaternion::Euler(0, 90, 0)));
    EXPECT_NEAR(Quaternion::Angle(Quaternion::Identity(), a), 90.0f, 1e-3f);
    EXPECT_TRUE(Quaternion::Approximately(a * Quaternion::Inverse(a), Quaternion::Identity()));
    Quaternion half = Quaternion::Slerp(Quaternion::Identity(), a, 0.5f);
    EXPECT_NEAR(Quaternion::Angle(half, Quaternion::Euler(0, 45, 0)), 0.0f, 1e-2f);
    // t is clamped; the short way round is taken even when the signs differ.
    EXPECT_TRUE(Quaternion::Approximately(Quaternion::Slerp(Quaternion::Identity(), a, 2.0f), a));
    // Negating all four components leaves the rotation unchanged but makes the dot product with
    // the identity negative, about -0.71. Slerp has to flip one side, or the halfway point would
    // not be the 45 degrees of half.
    Quaternion negated{-a.x, -a.y, -a.z, -a.w};
    EXPECT_NEAR(Quaternion::Angle(Quaternion::Slerp(Quaternion::Identity(), negated, 0.5f), half), 0.0f, 1e-2f);
    // A zero axis gives no direction to turn about, so the result is exactly the identity,
    // whatever the angle.
    EXPECT_EQ(Quaternion::AngleAxis(30, Vector3::Zero()), Quaternion::Identity());
}

TEST(QuaternionTest, LookRotation)
{
    struct Case
    {
        Vector3 Forward;
        Vector3 Up;
    };
    // The forward vectors need not have unit length, and two rows have up parallel to forward,
    // where the roll is not determined by the input.
    const Case cases[] = {
        {{0, 0, 1}, {0, 1, 0}}, {{1, 0, 0}, {0, 1, 0}},      {{0, 0, -1}, {0, 1, 0}},
        {{1, 2, 3}, {0, 1, 0}}, {{1, 0, 1}, {1, 1, 0}},      {{0, -1, 0}, {0, 1, 0}}, // up parallel to forward
        {{0, 1, 0}, {0, 1, 0}}, {{-3, 0.5f, -2}, {0, 0, 1}},
    };
    for (const Case& c : cases)
    {
        Quaternion q = Quaternion::LookRotation(c.Forward, c.Up);
        ExpectNear(q * Vector3::Forward(), c.Forward.Normalized(), 1e-5f, "forward");
        Vector3 up = q * Vector3::Up();
        EXPECT_NEAR(Vector3::Dot(up, c.Forward.Normalized()), 0.0f, 1e-5f);
        // The cross product vanishes when up and forward are parallel. There is then no plane to
        // test against, so those rows check just the forward direction and that up stays
        // perpendicular to it.
        Vector3 side = Vector3::Cross(c.Up, c.Forward);
        if (side.SqrMagnitude() > 1e-6f)
        {
            // Up lies in the plane of forward and the wanted up, on the wanted side.
            EXPECT_NEAR(Vector3::Dot(up, side.Normalized()), 0.0f, 1e-5f);
            EXPECT_GT(Vector3::Dot(up, c.Up), 0.0f);
        }
    }
    EXPECT_TRUE(Quaternion::Approximately(Quaternion::LookRotation(Vector3::Right()), Quaternion::Euler(0, 90, 0)));
    EXPECT_EQ(Quaternion::LookRotation(Vector3::Zero()), Quaternion::Identity());
}

TEST(Matrix4x4Test, TrsRoundTrips)
{
    struct Case
    {
        Vector3 Position;
        Vector3 Euler;
        Vector3 Scale;
    };
    // The last row mirrors x with a negative scale, which a quaternion cannot express, so the
    // matrix has to carry it.
    const Case cases[] = {
        {{0, 0, 0}, {0, 0, 0}, {1, 1, 1}},
        {{1, 2, 3}, {10, 20, 30}, {2, 2, 2}},
        {{-5, 0.5f, 7}, {80, -45, 170}, {0.5f, 3, 1.5f}},
        {{0, 0, 0}, {0, 90, 0}, {-1, 1, 1}},
    };
    const Vector3 points[] = {{0, 0, 0}, {1, 0, 0}, {0.3f, -2, 5}, {-4, 4, -4}};
    for (const Case& c : cases)
    {
        Quaternion q = Quaternion::Euler(c.Euler);
        Matrix4x4 m = Matrix4x4::TRS(c.Position, q, c.Scale);
        // Read from the right: scale first, then rotate, then translate. Another order would scale
        // along rotated axes or move the offset.
        Matrix4x4 composed = Matrix4x4::Translate(c.Position) * Matrix4x4::Rotate(q) * Matrix4x4::Scale(c.Scale);
        Matrix4x4 inv = m.Inverse();
        Matrix4x4 product = m * inv;
        const Matrix4x4 identity = Matrix4x4::Identity();
        for (int i = 0; i < 16; ++i)
        {
            EXPECT_NEAR(product[i], identity[i], 1e-5f);
            EXPECT_NEAR(m[i], composed[i], 1e-5f);
        }
        for (Vector3 p : points)
        {
            // Worked out without a matrix, so an error shared by TRS and the composed product
            // would still show.
            Vector3 expected = c.Position + q * Vector3::Scale(p, c.Scale);
            ExpectNear(m.MultiplyPoint(p), expected, 1e-4f, "point");
            ExpectNear(m.MultiplyPoint3x4(p), expected, 1e-4f, "point3x4");
            // A vector is a direction, so it takes the rotation and scale but not the position.
            ExpectNear(m.MultiplyVector(p), q * Vector3::Scale(p, c.Scale), 1e-4f, "vector");
            ExpectNear(inv.MultiplyPoint(m.MultiplyPoint(p)), p, 1e-4f, "round trip");
        }
    }
}

TEST(Matrix4x4Test, SingularInverseIsZero)
{
    // A zero scale on y flattens space and makes the determinant 0. Inverse answers with the zero
    // matrix instead of dividing by it, so callers can test for that value.
    EXPECT_EQ(Matrix4x4::TRS({1, 2, 3}, Quaternion::Identity(), {1, 0, 1}).Inverse(), Matrix4x4::Zero());
    EXPECT_EQ(Matrix4x4::Zero().Inverse(), Matrix4x4::Zero());
    EXPECT_EQ(Matrix4x4::Identity().Inverse(), Matrix4x4::Identity());
}

TEST(Matrix4x4Test, ProjectionsMapTheViewVolumeToTheUnitCube)
{
    // The view looks along negative z: the near plane at -1 maps to depth -1 and the far plane at
    // -100 to depth 1.
    Matrix4x4 p = Matrix4x4::Perspective(90, 2, 1, 100);
    ExpectNear(p.MultiplyPoint({0, 0, -1}), {0, 0, -1}, 1e-5f, "near");
    ExpectNear(p.MultiplyPoint({0, 0, -100}), {0, 0, 1}, 1e-4f, "far");
    // tan(45) = 1: at depth 10 the view spans +-10 vertically and +-20 horizontally.
    Vector3 corner = p.MultiplyPoint({20, 10, -10});
    // With aspect 2 the x factor is 1 / (2 * 1) = 0.5, so x becomes 20 * 0.5 = 10, and dividing by
    // the depth 10 gives 1.
    EXPECT_NEAR(corner.x, 1.0f, 1e-5f);
    EXPECT_NEAR(corner.y, 1.0f, 1e-5f);
    // MultiplyPoint3x4 skips the divide.
    EXPECT_NEAR(p.MultiplyPoint3x4({20, 10, -10}).x, 10.0f, 1e-4f);

    Matrix4x4 o = Matrix4x4::Ortho(-4, 4, -2, 2, 0.5f, 10);
    ExpectNear(o.MultiplyPoint({-4, -2, -0.5f}), {-1, -1, -1}, 1e-5f, "ortho min");
    ExpectNear(o.MultiplyPoint({4, 2, -10}), {1, 1, 1}, 1e-5f, "ortho max");
    // Orthographic depth is linear, so the centre of the cube maps back to the middle of the
    // range, -(0.5 + 10) / 2 = -5.25.
    ExpectNear(o.Inverse().MultiplyPoint({0, 0, 0}), {0, 0, -5.25f}, 1e-5f, "ortho inverse");
}
