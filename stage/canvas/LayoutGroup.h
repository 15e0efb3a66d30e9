#pragma once

#include "stage/canvas/RectTransform.h"
#include "stage/math/RectOffset.h"
#include "stage/scene/Component.h"

#include <utility>
#include <vector>

namespace Stage
{
enum class TextAnchor
{
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight,
};

// Base of the layout groups: padding, child alignment, and the dirty marks of its settings and of its
// children (added, removed, re-ordered, activated or deactivated).
class LayoutGroup : public Component
{
public:
    using RequiredComponents = ComponentList<RectTransform>;

    const RectOffset& Padding() const { return m_Padding; }
    void SetPadding(const RectOffset& padding);
    TextAnchor ChildAlignment() const { return m_ChildAlignment; }
    void SetChildAlignment(TextAnchor alignment);

    RectTransform& GetRectTransform() const { return static_cast<RectTransform&>(GetTransform()); }
    // The active child rects, in sibling order.
    std::vector<RectTransform*> LayoutChildren() const;
    // Fraction of the free space before the block on an axis (0 horizontal from the left, 1 vertical
    // from the top).
    float AlignmentFraction(int axis) const;

    // (min, preferred) size on an axis, from the children's (min, preferred) sizes.
    virtual std::pair<float, float> LayoutSize(int axis, const std::vector<RectTransform*>& children,
                                               const std::vector<std::pair<float, float>>& childSizes) const = 0;
    // Places the children on an axis.
    virtual void Arrange(int axis, const std::vector<RectTransform*>& children,
                         const std::vector<std::pair<float, float>>& childSizes) = 0;

    // True when the children changed since the last pass (the frame pass checks every group).
    bool ChildrenChanged() const;
    void RememberChildren();

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

protected:
    void SettingChanged();
    void ReadGroupFields(const FieldReader& reader);
    void CopyGroupFields(const LayoutGroup& original);
    // Puts a child's upper-left anchored placement on one axis: `offset` from the start edge (left or top).
    // `scale` is the factor the child's size counts with on that axis.
    static void PlaceChild(RectTransform& child, int axis, float offset, float size, bool setSize, float scale);

private:
    RectOffset m_Padding;
    TextAnchor m_ChildAlignment = TextAnchor::UpperLeft;
    std::vector<std::pair<int, bool>> m_Children;
};
} // namespace Stage
