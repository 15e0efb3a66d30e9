/*
 * Builds, converts and blends rotations held as quaternions, with angles going in and out in
 * degrees. LookRotation turns a forward and an up direction into three axes for FromBasis, or
 * falls back to FromToRotation, which itself uses AngleAxis when the directions are opposite.
 * RotateTowards measures the gap with Angle and steps through SlerpUnclamped, which Slerp calls
 * with a clamped t. The blends end in Normalize, so rounding does not build up in the length. A
 * zero axis, zero forward or zero quaternion passed to AngleAxis, LookRotation or Normalize gives
 * identity.
 */
#include "stage/math/Quaternion.h"

#include <cmath>

namespace Stage
{

namespace
{
constexpr double DegToRadD = 3.14159265358979323846 / 180.0;
constexpr double RadToDegD = 180.0 / 3.14159265358979323846;

double NormalizeAngle(double deg)
{
    // fmod keeps the sign of its input, so -90 stays -90 here and becomes 270 below.
    double a = std::fmod(deg, 360.0);
    if (a < 0.0)
    {
        a += 360.0;
    }
    // Angles within 1e-4 of a full turn snap to 0, so a tiny negative angle from rounding reads as
    // 0 and not as 359.99999.
    if (a >= 360.0 - 1e-4 || a < 0.0)
    {
        a = 0.0;
    }
    return a;
}

// Quaternion of an orthonormal basis given by its columns (right, up, forward).
Quaternion FromBasis(Vector3 r, Vector3 u, Vector3 f)
{
    double m00 = r.x, m01 = u.x, m02 = f.x;
    double m10 = r.y, m11 = u.y, m12 = f.y;
    double m20 = r.z, m21 = u.z, m22 = f.z;
    double trace = m00 + m11 + m22;
    double qx, qy, qz, qw;
    // Each branch takes the square root for a component that is well away from zero and divides by
    // s, four times that component. Identity has trace 3, so s = 4 and qw = 1.
    if (trace > 0.0)
    {
        double s = std::sqrt(trace + 1.0) * 2.0;
        qw = 0.25 * s;
        qx = (m21 - m12) / s;
        qy = (m02 - m20) / s;
        qz = (m10 - m01) / s;
    }
    else if (m00 > m11 && m00 > m22)
    {
        double s = std::sqrt(1.0 + m00 - m11 - m22) * 2.0;
        qw = (m21 - m12) / s;
        qx = 0.25 * s;
        qy = (m01 + m10) / s;
        qz = (m02 + m20) / s;
    }
    else if (m11 > m22)
    {
        double s = std::sqrt(1.0 + m11 - m00 - m22) * 2.0;
        qw = (m02 - m20) / s;
        qx = (m01 + m10) / s;
        qy = 0.25 * s;
        qz = (m12 + m21) / s;
    }
    else
    {
        double s = std::sqrt(1.0 + m22 - m00 - m11) * 2.0;
        qw = (m10 - m01) / s;
        qx = (m02 + m20) / s;
        qy = (m12 + m21) / s;
        qz = 0.25 * s;
    }
    return Quaternion::Normalize(
        {static_cast<float>(qx), static_cast<float>(qy), static_cast<float>(qz), static_cast<float>(qw)});
}
} // namespace

Quaternion Quaternion::Euler(float xDeg, float yDeg, float zDeg)
{
    // A quaternion stores the sine and cosine of half the angle: Euler(90, 0, 0) gives about
    // (0.707, 0, 0, 0.707).
    double hx = xDeg * DegToRadD * 0.5;
    double hy = yDeg * DegToRadD * 0.5;
    double hz = zDeg * DegToRadD * 0.5;
    double sx = std::sin(hx), cx = std::cos(hx);
    double sy = std::sin(hy), cy = std::cos(hy);
    double sz = std::sin(hz), cz = std::cos(hz);
    // Qy * Qx * Qz expanded.
    double qw = cy * cx * cz + sy * sx * sz;
    double qx = cy * sx * cz + sy * cx * sz;
    double qy = sy * cx * cz - cy * sx * sz;
    double qz = cy * cx * sz - sy * sx * cz;
    return {static_cast<float>(qx), static_cast<float>(qy), static_cast<float>(qz), static_cast<float>(qw)};
}

Vector3 Quaternion::EulerAngles() const
{
    // Dividing by the length first lets a quaternion that is not unit length still produce valid
    // matrix entries.
    double n = std::sqrt(static_cast<double>(x) * x + static_cast<double>(y) * y + static_cast<double>(z) * z +
                         static_cast<double>(w) * w);
    if (n == 0.0)
    {
        return Vector3::Zero();
    }
    double qx = x / n, qy = y / n, qz = z / n, qw = w / n;
    double r00 = 1.0 - 2.0 * (qy * qy + qz * qz);
    double r02 = 2.0 * (qx * qz + qy * qw);
    double r10 = 2.0 * (qx * qy + qz * qw);
    double r11 = 1.0 - 2.0 * (qx * qx + qz * qz);
    double r12 = 2.0 * (qy * qz - qx * qw);
    double r20 = 2.0 * (qx * qz - qy * qw);
    double r22 = 1.0 - 2.0 * (qx * qx + qy * qy);
    // In the Y * X * Z order the entry r12 equals -sin(x). Rounding can push it just past 1, where
    // asin would return NaN, hence the clamps.
    double sinX = -r12;
    if (sinX > 1.0)
    {
        sinX = 1.0;
    }
    if (sinX < -1.0)
    {
        sinX = -1.0;
    }
    double ex = std::asin(sinX);
    double ey = 0.0;
    double ez = 0.0;
    // Beyond this limit X is within about 0.8 degrees of +90 or -90, where Y and Z turn about the
    // same line and cannot be told apart. The whole turn goes to Y: angles (90, 30, 10) come back
    // as (90, 20, 0).
    if (std::fabs(r12) < 0.9999)
    {
        ey = std::atan2(r02, r22);
        ez = std::atan2(r10, r11);
    }
    else
    {
        ey = std::atan2(-r20, r00);
    }
    return {static_cast<float>(NormalizeAngle(ex * RadToDegD)), static_cast<float>(NormalizeAngle(ey * RadToDegD)),
            static_cast<float>(NormalizeAngle(ez * RadToDegD))};
}

Quaternion Quaternion::AngleAxis(float angleDeg, Vector3 axis)
{
    Vector3 n = axis.Normalized();
    // The exact comparison works because Normalized returns exactly zero for an axis that is too
    // short.
    if (n == Vector3::Zero())
    {
        return Identity();
    }
    double half = angleDeg * DegToRadD * 0.5;
    float s = static_cast<float>(std::sin(half));
    return {n.x * s, n.y * s, n.z * s, static_cast<float>(std::cos(half))};
}

Quaternion Quaternion::FromToRotation(Vector3 from, Vector3 to)
{
    Vector3 a = from.Normalized();
    Vector3 b = to.Normalized();
    if (a == Vector3::Zero() || b == Vector3::Zero())
    {
        return Identity();
    }
    float d = Vector3::Dot(a, b);
    // Directions less than about 0.08 degrees apart count as equal.
    if (d >= 1.0f - 1e-6f)
    {
        return Identity();
    }
    // Near opposite directions both the cross product and 1 + d approach zero, so the general
    // formula below would have no usable axis.
    if (d <= -1.0f + 1e-6f)
    {
        // Opposite: half a turn about any axis perpendicular to `from`.
        Vector3 axis = Vector3::Cross(Vector3::Right(), a);
        // The cross product with Right vanishes when `from` lies along X; Up is perpendicular to
        // it then.
        if (axis.SqrMagnitude() < 1e-6f)
        {
            axis = Vector3::Cross(Vector3::Up(), a);
        }
        return AngleAxis(180.0f, axis);
    }
    // The cross product has length sin(angle) and w is 1 + cos(angle), which after normalising are
    // the half-angle terms. Forward to Right gives (0, 1, 0, 1), a quarter turn about Y.
    Vector3 c = Vector3::Cross(a, b);
    return Normalize({c.x, c.y, c.z, 1.0f + d});
}

Quaternion Quaternion::LookRotation(Vector3 forward, Vector3 up)
{
    Vector3 f = forward.Normalized();
    if (f == Vector3::Zero())
    {
        return Identity();
    }
    // The operand order fixes the handedness: Up x Forward = Right, and below, Forward x Right =
    // Up.
    Vector3 r = Vector3::Cross(up, f);
    if (r.SqrMagnitude() < 1e-12f)
    {
        return FromToRotation(Vector3::Forward(), f);
    }
    r = r.Normalized();
    Vector3 u = Vector3::Cross(f, r);
    return FromBasis(r, u, f);
}

Quaternion Quaternion::Inverse(Quaternion q)
{
    float n = Dot(q, q);
    if (n == 0.0f)
    {
        return Identity();
    }
    // Dividing by the squared length gives the true inverse for non-unit input as well: (0, 0, 0,
    // 2) becomes (0, 0, 0, 0.5).
    return {-q.x / n, -q.y / n, -q.z / n, q.w / n};
}

float Quaternion::Angle(Quaternion a, Quaternion b)
{
    // The absolute value makes q and -q, which are the same rotation, measure 0 apart. Results
    // below about 0.16 degrees are also reported as 0.
    float d = std::fabs(Dot(a, b));
    if (d > 1.0f - 1e-6f)
    {
        return 0.0f;
    }
    return static_cast<float>(std::acos(static_cast<double>(d)) * 2.0 * RadToDegD);
}

Quaternion Quaternion::SlerpUnclamped(Quaternion a, Quaternion b, float t)
{
    double d = Dot(a, b);
    double sign = 1.0;
    // A negative dot product means b lies on the long way round; negating its weight blends along
    // the shorter arc.
    if (d < 0.0)
    {
        d = -d;
        sign = -1.0;
    }
    double wa;
    double wb;
    // For nearly equal rotations sin(theta) is close to zero, so linear weights replace the
    // division. This branch also keeps a dot product rounded above 1 out of acos.
    if (d > 0.9995)
    {
        wa = 1.0 - t;
        wb = t * sign;
    }
    else
    {
        double theta = std::acos(d);
        double s = std::sin(theta);
        wa = std::sin((1.0 - t) * theta) / s;
        wb = std::sin(t * theta) / s * sign;
    }
    Quaternion r{static_cast<float>(wa * a.x + wb * b.x), static_cast<float>(wa * a.y + wb * b.y),
                 static_cast<float>(wa * a.z + wb * b.z), static_cast<float>(wa * a.w + wb * b.w)};
    return Normalize(r);
}

Quaternion Quaternion::Slerp(Quaternion a, Quaternion b, float t)
{
    return SlerpUnclamped(a, b, Mathf::Clamp01(t));
}

Quaternion Quaternion::Lerp(Quaternion a, Quaternion b, float t)
{
    t = Mathf::Clamp01(t);
    // Takes the shorter arc as SlerpUnclamped does, but blends the components linearly, so the
    // turning speed is not constant over t.
    float sign = Dot(a, b) < 0.0f ? -1.0f : 1.0f;
    Quaternion r{a.x + (b.x * sign - a.x) * t, a.y + (b.y * sign - a.y) * t, a.z + (b.z * sign - a.z) * t,
                 a.w + (b.w * sign - a.w) * t};
    return Normalize(r);
}

Quaternion Quaternion::RotateTowards(Quaternion from, Quaternion to, float maxDegreesDelta)
{
    float angle = Angle(from, to);
    // Returning here also avoids dividing by a zero angle below.
    if (angle == 0.0f)
    {
        return to;
    }
    // With 90 degrees to go and a limit of 30, t is 1/3. The cap at 1 prevents overshoot, while a
    // negative limit turns away from `to`.
    return SlerpUnclamped(from, to, Mathf::Min(1.0f, maxDegreesDelta / angle));
}

Quaternion Quaternion::Normalize(Quaternion q)
{
    float n = std::sqrt(Dot(q, q));
    if (n < 1e-30f)
    {
        return Identity();
    }
    return {q.x / n, q.y / n, q.z / n, q.w / n};
}

void Quaternion::ToAngleAxis(float& angleDeg, Vector3& axis) const
{
    Quaternion q = Normalize(*this);
    // Flipping all four signs keeps the rotation and brings the angle into the range 0 to 180.
    if (q.w < 0.0f)
    {
        q = {-q.x, -q.y, -q.z, -q.w};
    }
    float s = std::sqrt(Mathf::Max(0.0f, 1.0f - q.w * q.w));
    angleDeg = static_cast<float>(2.0 * std::acos(Mathf::Clamp(q.w, -1.0f, 1.0f)) * RadToDegD);
    // s is the sine of the half angle. Near zero the axis is undefined, so Right stands in and the
    // result is still a unit vector.
    axis = s < 1e-6f ? Vector3::Right() : Vector3{q.x / s, q.y / s, q.z / s};
}

} // namespace Stage
