/*
 * Gathers the scalar maths that the vector, colour and box code builds on. Integer conversions
 * first round in double and then pass through SaturateToInt; the angle helpers rest on Repeat and
 * DeltaAngle. Apart from those conversions NaN is not filtered, so it can travel through the float
 * functions.
 */
#pragma once

#include <cmath>
#include <cstdint>
#include <limits>

namespace Stage
{

// Scalar helpers. Float-to-int conversions saturate (NaN gives 0) and rounding is half to even, so
// no conversion is ever undefined and results match the engine the content was written for.
struct Mathf
{
    static constexpr float PI = 3.14159265358979323846f;
    static constexpr float Deg2Rad = PI / 180.0f;
    static constexpr float Rad2Deg = 180.0f / PI;
    // Smallest positive float (denormal), as the content's engine defines it.
    static constexpr float Epsilon = std::numeric_limits<float>::denorm_min();
    static constexpr float Infinity = std::numeric_limits<float>::infinity();
    static constexpr float NegativeInfinity = -std::numeric_limits<float>::infinity();

    static constexpr float Abs(float v) { return v < 0.0f ? -v : v; }
    static constexpr int Abs(int v) { return v < 0 ? -v : v; }
    static constexpr float Min(float a, float b) { return a < b ? a : b; }
    static constexpr float Max(float a, float b) { return a > b ? a : b; }
    static constexpr int Min(int a, int b) { return a < b ? a : b; }
    static constexpr int Max(int a, int b) { return a > b ? a : b; }
    // Zero counts as positive.
    static constexpr float Sign(float v) { return v >= 0.0f ? 1.0f : -1.0f; }

    // Requires lo <= hi. NaN fails both comparisons and comes back as NaN, so Clamp01 does not
    // remove it either.
    static constexpr float Clamp(float v, float lo, float hi) { return v < lo ? lo : (v > hi ? hi : v); }
    static constexpr int Clamp(int v, int lo, int hi) { return v < lo ? lo : (v > hi ? hi : v); }
    static constexpr float Clamp01(float v) { return Clamp(v, 0.0f, 1.0f); }
    static constexpr float Lerp(float a, float b, float t) { return a + (b - a) * Clamp01(t); }
    static constexpr float LerpUnclamped(float a, float b, float t) { return a + (b - a) * t; }
    // Equal ends give 0 instead of a division by zero. Reversed ends work: a = 20, b = 10, v = 15
    // gives 0.5.
    static constexpr float InverseLerp(float a, float b, float v) { return a != b ? Clamp01((v - a) / (b - a)) : 0.0f; }

    // Relative tolerance 1e-6, absolute 8 x Epsilon.
    static bool Approximately(float a, float b)
    {
        // The comparison is strict, so without the absolute term two zeros would not match. Two
        // equal infinities do not match, because their difference is NaN.
        return std::fabs(b - a) < Max(1e-6f * Max(std::fabs(a), std::fabs(b)), Epsilon * 8.0f);
    }

    static float Sin(float r) { return std::sin(r); }
    static float Cos(float r) { return std::cos(r); }
    static float Tan(float r) { return std::tan(r); }
    static float Asin(float v) { return std::asin(v); }
    static float Acos(float v) { return std::acos(v); }
    static float Atan(float v) { return std::atan(v); }
    static float Atan2(float y, float x) { return std::atan2(y, x); }
    static float Pow(float b, float e) { return std::pow(b, e); }
    static float Sqrt(float v) { return std::sqrt(v); }
    static float Exp(float v) { return std::exp(v); }
    static float Log(float v) { return std::log(v); }
    static float Log10(float v) { return std::log10(v); }
    static float Floor(float v) { return std::floor(v); }
    static float Ceil(float v) { return std::ceil(v); }

    // Nearest integer value; exact halves go to the even neighbour. Independent of the FPU rounding mode.
    static double RoundHalfEven(double v)
    {
        if (!std::isfinite(v))
        {
            return v;
        }
        double fl = std::floor(v);
        double diff = v - fl;
        if (diff > 0.5)
        {
            return fl + 1.0;
        }
        if (diff < 0.5)
        {
            return fl;
        }
        // Exact half, so choose the even neighbour: 2.5 has floor 2 and gives 2; 3.5 has floor 3
        // and gives 4; -2.5 has floor -3 and gives -2.
        return std::fmod(fl, 2.0) == 0.0 ? fl : fl + 1.0;
    }
    static float Round(float v) { return static_cast<float>(RoundHalfEven(v)); }

    // Saturating conversion of an already integral value; NaN gives 0.
    static int SaturateToInt(double v)
    {
        if (std::isnan(v))
        {
            return 0;
        }
        // Both limits are tested before the cast, since casting an out-of-range double to int is
        // undefined.
        if (v >= static_cast<double>(std::numeric_limits<int>::max()))
        {
            return std::numeric_limits<int>::max();
        }
        if (v <= static_cast<double>(std::numeric_limits<int>::min()))
        {
            return std::numeric_limits<int>::min();
        }
        return static_cast<int>(v);
    }
    static int FloorToInt(float v) { return SaturateToInt(std::floor(static_cast<double>(v))); }
    static int CeilToInt(float v) { return SaturateToInt(std::ceil(static_cast<double>(v))); }
    static int RoundToInt(float v) { return SaturateToInt(RoundHalfEven(v)); }

    // Floor makes negative input wrap upwards: t = -30, length = 360 gives 330. The clamp catches
    // rounding that strays outside the range, so the result can equal length. A zero length gives
    // NaN.
    static float Repeat(float t, float length) { return Clamp(t - std::floor(t / length) * length, 0.0f, length); }
    // Folds a double-length cycle into a rise and a fall: t = 7, length = 5 gives 5 - |7 - 5| = 3.
    static float PingPong(float t, float length)
    {
        t = Repeat(t, length * 2.0f);
        return length - Abs(t - length);
    }
    // Shortest signed difference between two angles in degrees, in (-180, 180].
    static float DeltaAngle(float current, float target)
    {
        // Going from 350 to 10 gives -340, wrapped to 20; going from 10 to 350 gives 340, turned
        // into -20 below.
        float d = Repeat(target - current, 360.0f);
        if (d > 180.0f)
        {
            d -= 360.0f;
        }
        return d;
    }
    // The result is not wrapped: halfway from 350 to 10 is 360.
    static float LerpAngle(float a, float b, float t) { return a + DeltaAngle(a, b) * Clamp01(t); }
    // Stops at the target instead of overshooting: 9 towards 10 by 3 gives 10. A negative maxDelta
    // moves away.
    static constexpr float MoveTowards(float current, float target, float maxDelta)
    {
        if (Abs(target - current) <= maxDelta)
        {
            return target;
        }
        return current + Sign(target - current) * maxDelta;
    }
    static float MoveTowardsAngle(float current, float target, float maxDelta)
    {
        float d = DeltaAngle(current, target);
        if (-maxDelta < d && d < maxDelta)
        {
            return target;
        }
        // Aims at current + d, not target, to take the short way round: 350 towards 10 by 5 aims
        // at 370 and gives 355. The sum may pass 360, while the early return gives target as
        // passed in.
        return MoveTowards(current, current + d, maxDelta);
    }
    // Here t is the blend fraction, not a value between from and to. From 0 to 10 at t = 0.25, the
    // eased fraction is 0.15625 and the result 1.5625.
    static constexpr float SmoothStep(float from, float to, float t)
    {
        t = Clamp01(t);
        t = -2.0f * t * t * t + 3.0f * t * t;
        return to * t + from * (1.0f - t);
    }

    // v & (v - 1) clears the lowest set bit, leaving 0 only if there was just one: 8 & 7 is 0, 6 &
    // 5 is 4.
    static constexpr bool IsPowerOfTwo(int v) { return v > 0 && (v & (v - 1)) == 0; }
    // Smallest power of two >= v; 0 and negatives give 0, and the result saturates at 2^30.
    static constexpr int NextPowerOfTwo(int v)
    {
        if (v <= 0)
        {
            return 0;
        }
        if (v > (1 << 30))
        {
            return 1 << 30;
        }
        // Subtracting 1 keeps exact powers unchanged. The shifts then fill every bit below the top
        // one: 5 becomes 4, fills to 7, and returns 8.
        std::uint32_t u = static_cast<std::uint32_t>(v) - 1;
        u |= u >> 1;
        u |= u >> 2;
        u |= u >> 4;
        u |= u >> 8;
        u |= u >> 16;
        return static_cast<int>(u + 1);
    }
    static constexpr int ClosestPowerOfTwo(int v)
    {
        int next = NextPowerOfTwo(v);
        int prev = next >> 1;
        // Ties go up: 6 lies 2 from both 4 and 8 and gives 8, while 5 gives 4.
        return (next - v) <= (v - prev) ? next : prev;
    }
};

} // namespace Stage
