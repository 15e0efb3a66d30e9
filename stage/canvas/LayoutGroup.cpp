/*
 * Shared base work for layout groups: it collects the children to lay out, detects changes among
 * them and positions a child on one axis. Setting changes, enabling and disabling all mark the
 * rect's layout dirty. ChildrenChanged compares the live children with the list that
 * RememberChildren stored, so that list must be renewed after a pass.
 */
#include "stage/canvas/LayoutGroup.h"

#include "stage/canvas/detail/CanvasState.h"
#include "stage/scene/FieldReader.h"

namespace Stage
{
void LayoutGroup::SetPadding(const RectOffset& padding)
{
    m_Padding = padding;
    SettingChanged();
}

void LayoutGroup::SetChildAlignment(TextAnchor alignment)
{
    m_ChildAlignment = alignment;
    SettingChanged();
}

void LayoutGroup::SettingChanged()
{
    GetRectTransform().MarkLayoutDirty();
}

std::vector<RectTransform*> LayoutGroup::LayoutChildren() const
{
    std::vector<RectTransform*> out;
    for (Transform* child : GetTransform().Children())
    {
        auto* rect = dynamic_cast<RectTransform*>(child);
        // Inactive children and those without a RectTransform take no space in the layout.
        if (rect != nullptr && rect->GetSceneObject().ActiveInHierarchy())
        {
            out.push_back(rect);
        }
    }
    return out;
}

float LayoutGroup::AlignmentFraction(int axis) const
{
    const int index = static_cast<int>(m_ChildAlignment);
    // Relies on TextAnchor being listed row by row, three to a row: MiddleRight is 5, so 5 % 3
    // gives 1.0 across and 5 / 3 gives 0.5 down.
    return axis == 0 ? static_cast<float>(index % 3) * 0.5f : static_cast<float>(index / 3) * 0.5f;
}

bool LayoutGroup::ChildrenChanged() const
{
    const auto& children = GetTransform().Children();
    if (children.size() != m_Children.size())
    {
        return true;
    }
    for (std::size_t i = 0; i < children.size(); ++i)
    {
        const SceneObject& object = children[i]->GetSceneObject();
        // Comparing by position also catches a re-order. ActiveSelf is used, so switching an
        // ancestor on or off does not count as a change.
        if (m_Children[i].first != object.InstanceId() || m_Children[i].second != object.ActiveSelf())
        {
            return true;
        }
    }
    return false;
}

void LayoutGroup::RememberChildren()
{
    m_Children.clear();
    for (Transform* child : GetTransform().Children())
    {
        m_Children.emplace_back(child->GetSceneObject().InstanceId(), child->GetSceneObject().ActiveSelf());
    }
}

void LayoutGroup::PlaceChild(RectTransform& child, int axis, float offset, float size, bool setSize, float scale)
{
    const Vector2 upperLeft{0.0f, 1.0f};
    if (!(child.AnchorMin() == upperLeft) || !(child.AnchorMax() == upperLeft))
    {
        // With both anchors in the parent's upper-left corner, the size delta is the size itself
        // and positions count from that corner.
        child.SetAnchors(upperLeft, upperLeft);
    }
    if (setSize)
    {
        Vector2 sizeDelta = child.SizeDelta();
        sizeDelta[axis] = size;
        child.SetSizeDelta(sizeDelta);
    }
    // Read after the size is set, because the pivot shift below needs the final size.
    const float actual = child.Size()[axis];
    Vector2 position = child.AnchoredPosition();
    if (axis == 0)
    {
        position.x = offset + child.Pivot().x * actual * scale;
    }
    else
    {
        // Y points up, so moving down is negative: offset 10, size 40, pivot 0.5 and scale 1 give
        // -30.
        position.y = -offset - (1.0f - child.Pivot().y) * actual * scale;
    }
    child.SetAnchoredPosition(position);
}

void LayoutGroup::Awake()
{
    detail::CurrentCanvasState().Groups.push_back(Ref<LayoutGroup>(this));
}

void LayoutGroup::OnEnable()
{
    SettingChanged();
}

void LayoutGroup::OnDisable()
{
    SettingChanged();
}

void LayoutGroup::ReadGroupFields(const FieldReader& reader)
{
    if (auto padding = reader.Vector4Field("padding"))
    {
        // left, right, top, bottom
        m_Padding = RectOffset(static_cast<int>(padding->x), static_cast<int>(padding->y), static_cast<int>(padding->z),
                               static_cast<int>(padding->w));
    }
    if (auto alignment = reader.Int("childAlignment"))
    {
        // Clamped to the nine anchors, as AlignmentFraction computes directly from the number.
        m_ChildAlignment = static_cast<TextAnchor>(*alignment < 0 ? 0 : (*alignment > 8 ? 8 : *alignment));
    }
}

void LayoutGroup::CopyGroupFields(const LayoutGroup& original)
{
    // The remembered children are not copied, since their instance ids belong to the original's
    // children.
    m_Padding = original.m_Padding;
    m_ChildAlignment = original.m_ChildAlignment;
}
} // namespace Stage
