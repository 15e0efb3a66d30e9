#pragma once

#include "stage/canvas/LayoutGroup.h"

namespace Stage
{
// The shared model of the horizontal and vertical groups: children one after the other along the axis
// with `Spacing`, sized (when controlled) to their preferred size plus an equal share of the leftover
// space when force-expanded, and placed across the axis by the child alignment.
class AxisLayout : public LayoutGroup
{
public:
    float Spacing() const { return m_Spacing; }
    void SetSpacing(float spacing);
    bool ChildControlWidth() const { return m_Control[0]; }
    void SetChildControlWidth(bool value) { SetFlag(m_Control[0], value); }
    bool ChildControlHeight() const { return m_Control[1]; }
    void SetChildControlHeight(bool value) { SetFlag(m_Control[1], value); }
    bool ChildForceExpandWidth() const { return m_Expand[0]; }
    void SetChildForceExpandWidth(bool value) { SetFlag(m_Expand[0], value); }
    bool ChildForceExpandHeight() const { return m_Expand[1]; }
    void SetChildForceExpandHeight(bool value) { SetFlag(m_Expand[1], value); }
    bool ChildScaleWidth() const { return m_Scale[0]; }
    void SetChildScaleWidth(bool value) { SetFlag(m_Scale[0], value); }
    bool ChildScaleHeight() const { return m_Scale[1]; }
    void SetChildScaleHeight(bool value) { SetFlag(m_Scale[1], value); }
    bool ReverseArrangement() const { return m_Reverse; }
    void SetReverseArrangement(bool value) { SetFlag(m_Reverse, value); }

    std::pair<float, float> LayoutSize(int axis, const std::vector<RectTransform*>& children,
                                       const std::vector<std::pair<float, float>>& childSizes) const override;
    void Arrange(int axis, const std::vector<RectTransform*>& children,
                 const std::vector<std::pair<float, float>>& childSizes) override;

protected:
    explicit AxisLayout(int axis) : m_Axis(axis) {}
    void ReadAxisFields(const FieldReader& reader);
    void CopyAxisFields(const AxisLayout& original);

private:
    void SetFlag(bool& flag, bool value);
    float ChildScale(const RectTransform& child, int axis) const;
    // The size a child counts with on the axis before any expansion.
    float BaseSize(const RectTransform& child, int axis, const std::pair<float, float>& sizes) const;

    int m_Axis;
    float m_Spacing = 0.0f;
    bool m_Control[2] = {true, true};
    bool m_Expand[2] = {true, true};
    bool m_Scale[2] = {false, false};
    bool m_Reverse = false;
};
} // namespace Stage
