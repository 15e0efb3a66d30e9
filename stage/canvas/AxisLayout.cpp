/*
 * Measures and places children in a line along `m_Axis`, and aligns them one by one on the other
 * axis. `LayoutSize` reports what the group needs, while `Arrange` divides the size the group
 * really has. Both work on one axis per call, with index 0 for width and 1 for height in the flag
 * arrays, and both take child sizes as (minimum, preferred) pairs parallel to the children. Child
 * sizes are unscaled; they are multiplied by the child's scale wherever they take up room in the
 * group.
 */
#include "stage/canvas/AxisLayout.h"

#include "stage/math/Mathf.h"
#include "stage/scene/FieldReader.h"

#include <algorithm>

namespace Stage
{
namespace
{
float PaddingOf(const RectOffset& padding, int axis)
{
    return static_cast<float>(axis == 0 ? padding.Horizontal() : padding.Vertical());
}

float PaddingStart(const RectOffset& padding, int axis)
{
    return static_cast<float>(axis == 0 ? padding.left : padding.top);
}
} // namespace

void AxisLayout::SetSpacing(float spacing)
{
    m_Spacing = spacing;
    SettingChanged();
}

// `flag` refers to one of this object's own members, so the inline setters share a single path
// that ends in `SettingChanged`.
void AxisLayout::SetFlag(bool& flag, bool value)
{
    flag = value;
    SettingChanged();
}

float AxisLayout::ChildScale(const RectTransform& child, int axis) const
{
    if (!m_Scale[axis])
    {
        return 1.0f;
    }
    return axis == 0 ? child.LocalScale().x : child.LocalScale().y;
}

// A controlled child counts with its preferred size, an uncontrolled one with the size its rect
// has now.
float AxisLayout::BaseSize(const RectTransform& child, int axis, const std::pair<float, float>& sizes) const
{
    return m_Control[axis] ? sizes.second : child.Size()[axis];
}

// Sums along the layout axis and takes the largest child across it. Unscaled controlled children
// of (10, 50) and (20, 80), with spacing 5 and total padding 10, give (45, 145) along the axis and
// (30, 90) across it.
std::pair<float, float> AxisLayout::LayoutSize(int axis, const std::vector<RectTransform*>& children,
                                               const std::vector<std::pair<float, float>>& childSizes) const
{
    const float padding = PaddingOf(Padding(), axis);
    float minimum = 0.0f;
    float preferred = 0.0f;
    for (std::size_t i = 0; i < children.size(); ++i)
    {
        const float scale = ChildScale(*children[i], axis);
        const float size = BaseSize(*children[i], axis, childSizes[i]) * scale;
        // An uncontrolled child cannot shrink, so its minimum is its current size. Dividing by the
        // scale undoes the factor already in `size`; the substitute 1 avoids 0 / 0 for a child
        // scaled to zero.
        const float childMin = (m_Control[axis] ? childSizes[i].first : size / (scale == 0.0f ? 1.0f : scale)) * scale;
        if (axis == m_Axis)
        {
            preferred += size;
            minimum += childMin;
        }
        else
        {
            preferred = std::max(preferred, size);
            minimum = std::max(minimum, childMin);
        }
    }
    // The empty check matters: `size() - 1` is unsigned and would wrap to a huge gap count.
    if (axis == m_Axis && !children.empty())
    {
        const float gaps = m_Spacing * static_cast<float>(children.size() - 1);
        preferred += gaps;
        minimum += gaps;
    }
    return {minimum + padding, preferred + padding};
}

void AxisLayout::Arrange(int axis, const std::vector<RectTransform*>& ordered,
                         const std::vector<std::pair<float, float>>& orderedSizes)
{
    std::vector<RectTransform*> children = ordered;
    std::vector<std::pair<float, float>> sizes = orderedSizes;
    if (m_Reverse)
    {
        // Both copies are reversed together so that index i still pairs a child with its own
        // sizes.
        std::reverse(children.begin(), children.end());
        std::reverse(sizes.begin(), sizes.end());
    }
    const std::size_t n = children.size();
    if (n == 0)
    {
        return;
    }
    const float inner = GetRectTransform().Size()[axis] - PaddingOf(Padding(), axis);
    const float start = PaddingStart(Padding(), axis);
    const float fraction = AlignmentFraction(axis);
    const bool control = m_Control[axis];
    const bool expand = m_Expand[axis];

    if (axis != m_Axis)
    {
        for (std::size_t i = 0; i < n; ++i)
        {
            const float scale = ChildScale(*children[i], axis);
            float size = children[i]->Size()[axis];
            if (control)
            {
                // The inner space is divided by the scale to get an unscaled size: 100 units at
                // scale 2 allow a size of 50. Without expansion the result is held between the
                // child's minimum and preferred size.
                size = expand ? inner / (scale == 0.0f ? 1.0f : scale)
                              : Mathf::Clamp(inner / (scale == 0.0f ? 1.0f : scale), sizes[i].first, sizes[i].second);
            }
            const float offset = start + (inner - size * scale) * fraction;
            PlaceChild(*children[i], axis, offset, size, control, scale);
        }
        return;
    }

    std::vector<float> childSize(n);
    std::vector<float> scales(n);
    float totalPreferred = 0.0f;
    float totalMin = 0.0f;
    for (std::size_t i = 0; i < n; ++i)
    {
        scales[i] = ChildScale(*children[i], axis);
        childSize[i] = BaseSize(*children[i], axis, sizes[i]);
        totalPreferred += childSize[i] * scales[i];
        totalMin += (control ? sizes[i].first : childSize[i]) * scales[i];
    }
    const float gaps = m_Spacing * static_cast<float>(n - 1);
    if (control && totalPreferred + gaps > inner)
    {
        // Too little room: controlled children shrink from preferred towards minimum.
        const float span = totalPreferred - totalMin;
        // `t` is the share of the way from minimum to preferred that fits. With inner 110, gaps
        // 10, minimum total 50 and preferred total 150, t = (110 - 10 - 50) / 100 = 0.5. When even
        // the minimums do not fit, t is 0 and the children overflow.
        const float t = span > 0.0f ? Mathf::Clamp01((inner - gaps - totalMin) / span) : 0.0f;
        totalPreferred = 0.0f;
        for (std::size_t i = 0; i < n; ++i)
        {
            childSize[i] = Mathf::Lerp(sizes[i].first, sizes[i].second, t);
            totalPreferred += childSize[i] * scales[i];
        }
    }
    const float leftover = inner - totalPreferred - gaps;
    const float extra = expand && leftover > 0.0f ? leftover / static_cast<float>(n) : 0.0f;
    std::vector<float> slot(n);
    float block = gaps;
    for (std::size_t i = 0; i < n; ++i)
    {
        if (control && extra > 0.0f)
        {
            // Dividing by the scale makes the child's scaled size grow by exactly `extra`.
            childSize[i] += extra / (scales[i] == 0.0f ? 1.0f : scales[i]);
        }
        // A controlled child has already grown to fill its slot; an uncontrolled one keeps its
        // size and gets the extra room around it.
        slot[i] = childSize[i] * scales[i] + (control ? 0.0f : extra);
        block += slot[i];
    }
    // Free space is shared out by the alignment: inner 200 and a block of 110 at fraction 0.5
    // start 45 after the padding. A block that is too long starts at the padding edge.
    float position = start + std::max(0.0f, inner - block) * fraction;
    for (std::size_t i = 0; i < n; ++i)
    {
        const float inSlot = (slot[i] - childSize[i] * scales[i]) * fraction;
        PlaceChild(*children[i], axis, position + inSlot, childSize[i], control, scales[i]);
        position += slot[i] + m_Spacing;
    }
}

void AxisLayout::ReadAxisFields(const FieldReader& reader)
{
    ReadGroupFields(reader);
    reader.ReadInto(reader.Float("spacing"), m_Spacing);
    reader.ReadInto(reader.Bool("childControlWidth"), m_Control[0]);
    reader.ReadInto(reader.Bool("childControlHeight"), m_Control[1]);
    reader.ReadInto(reader.Bool("childForceExpandWidth"), m_Expand[0]);
    reader.ReadInto(reader.Bool("childForceExpandHeight"), m_Expand[1]);
    reader.ReadInto(reader.Bool("childScaleWidth"), m_Scale[0]);
    reader.ReadInto(reader.Bool("childScaleHeight"), m_Scale[1]);
    reader.ReadInto(reader.Bool("reverseArrangement"), m_Reverse);
}

// `m_Axis` is not copied, since the constructor sets it.
void AxisLayout::CopyAxisFields(const AxisLayout& original)
{
    CopyGroupFields(original);
    m_Spacing = original.m_Spacing;
    std::copy(std::begin(original.m_Control), std::end(original.m_Control), std::begin(m_Control));
    std::copy(std::begin(original.m_Expand), std::end(original.m_Expand), std::begin(m_Expand));
    std::copy(std::begin(original.m_Scale), std::end(original.m_Scale), std::begin(m_Scale));
    m_Reverse = original.m_Reverse;
}
} // namespace Stage
