/*
 * Stores a rectangle as a corner and a size and derives the other edges, centre and corners from
 * them on demand. The edge setters therefore rewrite the size, while SetPosition and SetCenter
 * move the rectangle without resizing it.
 */
#pragma once

#include "stage/math/Vector2.h"

namespace Stage
{

// Axis-aligned rectangle: position (x, y) of the minimum corner and size.
struct Rect
{
    // NOLINTBEGIN(readability-identifier-naming): the engine's documented field names
    float x = 0.0f;
    float y = 0.0f;
    float width = 0.0f;
    float height = 0.0f;
    // NOLINTEND(readability-identifier-naming)

    constexpr Rect() = default;
    constexpr Rect(float xValue, float yValue, float w, float h) : x(xValue), y(yValue), width(w), height(h) {}
    constexpr Rect(Vector2 position, Vector2 size) : x(position.x), y(position.y), width(size.x), height(size.y) {}

    static constexpr Rect Zero() { return {}; }
    // The edges are not sorted: xMin 8 with xMax 3 gives width -5.
    static constexpr Rect MinMaxRect(float xMin, float yMin, float xMax, float yMax)
    {
        return {xMin, yMin, xMax - xMin, yMax - yMin};
    }

    constexpr float XMin() const { return x; }
    constexpr float YMin() const { return y; }
    constexpr float XMax() const { return x + width; }
    constexpr float YMax() const { return y + height; }
    // Moving one edge keeps the opposite edge.
    constexpr void SetXMin(float v)
    {
        // The far edge is computed from x, so it must be read before x changes. With x 10 and
        // width 20, SetXMin(15) reads 30 and leaves width 15.
        float xMax = XMax();
        x = v;
        width = xMax - v;
    }
    constexpr void SetYMin(float v)
    {
        float yMax = YMax();
        y = v;
        height = yMax - v;
    }
    // The minimum corner stays put, so nothing needs saving; a value below x makes the width
    // negative.
    constexpr void SetXMax(float v) { width = v - x; }
    constexpr void SetYMax(float v) { height = v - y; }

    constexpr Vector2 Position() const { return {x, y}; }
    constexpr Vector2 Size() const { return {width, height}; }
    constexpr Vector2 Center() const { return {x + width * 0.5f, y + height * 0.5f}; }
    constexpr Vector2 Min() const { return {x, y}; }
    constexpr Vector2 Max() const { return {XMax(), YMax()}; }
    constexpr void SetPosition(Vector2 p)
    {
        x = p.x;
        y = p.y;
    }
    constexpr void SetSize(Vector2 s)
    {
        width = s.x;
        height = s.y;
    }
    constexpr void SetCenter(Vector2 c)
    {
        // Uses the current size, so when both change, call SetSize before SetCenter.
        x = c.x - width * 0.5f;
        y = c.y - height * 0.5f;
    }

    // Inclusive at the minimum, exclusive at the maximum (a negative size is read as its mirror).
    constexpr bool Contains(Vector2 p) const
    {
        // Sorting the edges handles negative sizes: x 10 with width -5 covers 5 up to 10, with 5
        // inside and 10 outside.
        float x0 = Mathf::Min(XMin(), XMax());
        float x1 = Mathf::Max(XMin(), XMax());
        float y0 = Mathf::Min(YMin(), YMax());
        float y1 = Mathf::Max(YMin(), YMax());
        return p.x >= x0 && p.x < x1 && p.y >= y0 && p.y < y1;
    }
    constexpr bool Overlaps(const Rect& o) const
    {
        // The comparisons are strict, so rectangles that only share an edge, such as 0 to 10 and
        // 10 to 20, do not overlap.
        return o.XMax() > XMin() && o.XMin() < XMax() && o.YMax() > YMin() && o.YMin() < YMax();
    }
    static constexpr Vector2 NormalizedToPoint(const Rect& r, Vector2 n)
    {
        return {Mathf::LerpUnclamped(r.x, r.XMax(), n.x), Mathf::LerpUnclamped(r.y, r.YMax(), n.y)};
    }
    static constexpr Vector2 PointToNormalized(const Rect& r, Vector2 p)
    {
        return {Mathf::InverseLerp(r.x, r.XMax(), p.x), Mathf::InverseLerp(r.y, r.YMax(), p.y)};
    }

    friend constexpr bool operator==(const Rect& a, const Rect& b)
    {
        // Compares the stored fields exactly, so (0, 0, 5, 5) and (5, 5, -5, -5) differ although
        // they span the same area.
        return a.x == b.x && a.y == b.y && a.width == b.width && a.height == b.height;
    }
};

} // namespace Stage
