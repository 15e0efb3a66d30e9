/*
 * Turns anchors, pivot, anchored position and size delta into a local x and y, and keeps both
 * sides in step. Setters change a stored value and call Apply(), which writes the position and
 * goes on into child rects when the size or pivot changed. OnTransformChanged() works the other
 * way, folding a position written from outside back into the anchored position. m_Writing tells
 * the two directions apart, and m_Written holds the last x and y accounted for.
 * EnsureInitialised() must run before any stored value changes, since it derives the first
 * anchored position from the current local one.
 */
#include "stage/canvas/RectTransform.h"

#include "stage/canvas/ContentSizeFitter.h"
#include "stage/canvas/LayoutGroup.h"
#include "stage/canvas/detail/CanvasState.h"
#include "stage/core/World.h"
#include "stage/scene/FieldReader.h"

#include <algorithm>

namespace Stage
{
RectTransform::RectTransform()
{
    // The canvas subsystem (layout pass, pointer events) joins the frame once rects exist.
    if (World::CurrentOrNull() != nullptr)
    {
        detail::CurrentCanvasState();
    }
}

Rect RectTransform::ParentRectOf(const Transform* parent)
{
    if (const auto* rect = dynamic_cast<const RectTransform*>(parent))
    {
        return rect->Rect();
    }
    return {};
}

bool RectTransform::TakesPartInLayout() const
{
    const SceneObject& object = GetSceneObject();
    if (object.GetComponent<LayoutGroup>() != nullptr || object.GetComponent<ContentSizeFitter>() != nullptr)
    {
        return true;
    }
    const Transform* parent = Parent();
    return parent != nullptr && parent->GetSceneObject().GetComponent<LayoutGroup>() != nullptr;
}

void RectTransform::EnsureInitialised() const
{
    if (m_Initialised)
    {
        return;
    }
    // A plain transform turned into a rect keeps its local position: the anchored position follows.
    m_Initialised = true;
    const Vector3 local = LocalPosition();
    // The inverse of Apply(), where local = reference + anchored position.
    m_AnchoredPosition = Vector2(local.x, local.y) - AnchorReference();
    m_Written = {local.x, local.y};
    // With the parent recorded, the next OnTransformChanged() does not take the present parent for
    // a new one.
    const_cast<RectTransform*>(this)->m_KnownParent = Ref<Transform>(Parent());
}

// The point in the parent's space from which the anchored position is measured, lying the pivot's
// fraction of the way between the two anchors. For a 200 by 100 parent with a centred pivot,
// anchors (0, 0) to (1, 1) and pivot (0.25, 0.5), the anchors land on (-100, -50) and (100, 50),
// giving (-50, 0).
Vector2 RectTransform::AnchorReference() const
{
    const Stage::Rect parent = ParentRectOf(Parent());
    const Vector2 aMin = parent.Min() + Vector2::Scale(m_AnchorMin, parent.Size());
    const Vector2 aMax = parent.Min() + Vector2::Scale(m_AnchorMax, parent.Size());
    return aMin + Vector2::Scale(aMax - aMin, m_Pivot);
}

Vector2 RectTransform::Size() const
{
    // The size follows from the parent's, which is kept the same way: reading it costs one step, not a
    // walk up the whole chain. Apply() drops it whenever an input changes (this rect's values, its
    // parent, or the parent's size, which reaches the children through the parent's Apply()).
    const Transform* parent = Parent();
    const Ref<Transform> parentRef(parent);
    // Comparing the parent as well keeps a size computed under a former parent from being returned
    // before Apply() has run.
    if (!m_SizeKnown || !(m_SizeParent == parentRef))
    {
        const Stage::Rect parentRect = ParentRectOf(parent);
        // Anchors 0 to 1 in a 200 wide parent with a size delta of -20 give 180. With equal
        // anchors the parent's size drops out and the size is the size delta alone.
        m_Size = Vector2::Scale(m_AnchorMax - m_AnchorMin, parentRect.Size()) + m_SizeDelta;
        m_SizeParent = parentRef;
        m_SizeKnown = true;
    }
    return m_Size;
}

Rect RectTransform::Rect() const
{
    const Vector2 size = Size();
    return {-m_Pivot.x * size.x, -m_Pivot.y * size.y, size.x, size.y};
}

Vector2 RectTransform::AnchoredPosition() const
{
    EnsureInitialised();
    return m_AnchoredPosition;
}

void RectTransform::WriteLocalXY(Vector2 xy)
{
    const Vector3 local = LocalPosition();
    // Recorded even when there is nothing to write, because OnTransformChanged() measures outside
    // moves from this value.
    m_Written = xy;
    if (local.x == xy.x && local.y == xy.y)
    {
        return;
    }
    m_Writing = true;
    SetLocalPosition({xy.x, xy.y, local.z});
    m_Writing = false;
}

void RectTransform::Apply()
{
    m_SizeKnown = false;
    EnsureInitialised();
    m_KnownParent = Ref<Transform>(Parent());
    WriteLocalXY(AnchorReference() + m_AnchoredPosition);
    const Vector2 size = Size();
    // Children depend on this rect only through Rect(), which is built from size and pivot, so a
    // mere move ends here. Callers that need the children refreshed regardless first reset
    // m_LastSize to (-1, -1).
    if (size == m_LastSize && m_Pivot == m_LastPivot)
    {
        return;
    }
    const bool sizeChanged = !(size == m_LastSize);
    m_LastSize = size;
    m_LastPivot = m_Pivot;
    for (Transform* child : Children())
    {
        if (auto* rect = dynamic_cast<RectTransform*>(child))
        {
            rect->Apply();
        }
    }
    // A change of pivot alone asks for nothing here; SetPivot() and the anchor setters make their
    // own request, as they can matter to a layout without altering the size.
    if (sizeChanged && TakesPartInLayout())
    {
        MarkLayoutDirty();
    }
}

void RectTransform::SetAnchorMin(Vector2 value)
{
    EnsureInitialised();
    m_AnchorMin = value;
    Apply();
    if (TakesPartInLayout())
    {
        MarkLayoutDirty();
    }
}

void RectTransform::SetAnchorMax(Vector2 value)
{
    EnsureInitialised();
    m_AnchorMax = value;
    Apply();
    if (TakesPartInLayout())
    {
        MarkLayoutDirty();
    }
}

void RectTransform::SetAnchors(Vector2 anchorMin, Vector2 anchorMax)
{
    EnsureInitialised();
    m_AnchorMin = anchorMin;
    m_AnchorMax = anchorMax;
    Apply();
    if (TakesPartInLayout())
    {
        MarkLayoutDirty();
    }
}

void RectTransform::SetPivot(Vector2 value)
{
    EnsureInitialised();
    m_Pivot = value;
    Apply();
    if (TakesPartInLayout())
    {
        MarkLayoutDirty();
    }
}

// Moving a rect is not in itself a reason for a layout pass; Apply() asks for one only if the size
// differs from the one last applied.
void RectTransform::SetAnchoredPosition(Vector2 value)
{
    EnsureInitialised();
    m_AnchoredPosition = value;
    Apply();
}

void RectTransform::SetSizeDelta(Vector2 value)
{
    EnsureInitialised();
    m_SizeDelta = value;
    Apply();
}

Vector2 RectTransform::OffsetMin() const
{
    // Anchored position (10, 0), size delta (100, 50) and a centred pivot give a minimum of (-40,
    // -25) and a maximum of (60, 25).
    return AnchoredPosition() - Vector2::Scale(m_SizeDelta, m_Pivot);
}

Vector2 RectTransform::OffsetMax() const
{
    return AnchoredPosition() + Vector2::Scale(m_SizeDelta, Vector2::One() - m_Pivot);
}

void RectTransform::SetOffsetMin(Vector2 value)
{
    // The opposite offset is read before the size delta changes, since it is derived from it. The
    // read also initialises the rect. Moving the minimum x from -40 to -20 with the maximum at 60
    // and a centred pivot gives size delta 80 and anchored position 20, which puts the maximum at
    // 60 again.
    const Vector2 offsetMax = OffsetMax();
    m_SizeDelta = offsetMax - value;
    m_AnchoredPosition = value + Vector2::Scale(m_SizeDelta, m_Pivot);
    Apply();
}

void RectTransform::SetOffsetMax(Vector2 value)
{
    const Vector2 offsetMin = OffsetMin();
    m_SizeDelta = value - offsetMin;
    m_AnchoredPosition = offsetMin + Vector2::Scale(m_SizeDelta, m_Pivot);
    Apply();
}

std::array<Vector3, 4> RectTransform::GetLocalCorners() const
{
    const Stage::Rect r = Rect();
    return {Vector3(r.XMin(), r.YMin(), 0.0f), Vector3(r.XMin(), r.YMax(), 0.0f), Vector3(r.XMax(), r.YMax(), 0.0f),
            Vector3(r.XMax(), r.YMin(), 0.0f)};
}

std::array<Vector3, 4> RectTransform::GetWorldCorners() const
{
    std::array<Vector3, 4> corners = GetLocalCorners();
    const Matrix4x4& toWorld = LocalToWorldMatrix();
    for (Vector3& corner : corners)
    {
        corner = toWorld.MultiplyPoint3x4(corner);
    }
    return corners;
}

void RectTransform::GetWorldCorners(Vector3 (&corners)[4]) const
{
    const std::array<Vector3, 4> made = GetWorldCorners();
    std::copy(made.begin(), made.end(), corners);
}

void RectTransform::MarkLayoutDirty()
{
    if (GetSceneObject().IsAsset())
    {
        return;
    }
    detail::CanvasState& state = detail::CurrentCanvasState();
    // Requests made while a layout pass runs are dropped, so changes made during the pass do not
    // queue another.
    if (state.InLayoutPass)
    {
        return;
    }
    auto* root = dynamic_cast<RectTransform*>(&Root());
    if (root == nullptr)
    {
        // The topmost rect under a plain root.
        Transform* current = this;
        // Stops below the first parent that is not a rect: under a plain root with rects A, B and
        // C nested in that order, a call on C marks A.
        while (current->Parent() != nullptr && dynamic_cast<RectTransform*>(current->Parent()) != nullptr)
        {
            current = current->Parent();
        }
        root = static_cast<RectTransform*>(current);
    }
    const Ref<RectTransform> ref(root);
    // A root is listed once, however many of its rects ask.
    if (std::find(state.DirtyRoots.begin(), state.DirtyRoots.end(), ref) == state.DirtyRoots.end())
    {
        state.DirtyRoots.push_back(ref);
    }
}

void RectTransform::OnParentChanging()
{
    // A rect not read yet takes its values from where it stands now, against the parent it stands in, so
    // a move that keeps the rect values keeps what it had (a fresh rect: centred on the anchors).
    EnsureInitialised();
}

void RectTransform::OnParentChanged(bool keepWorld)
{
    // Only noted here; OnTransformChanged() does the placement. m_PendingKeepWorld counts only
    // while the pending flag is set.
    m_ParentChangePending = true;
    m_PendingKeepWorld = keepWorld;
}

void RectTransform::OnTransformChanged()
{
    if (m_Writing)
    {
        return;
    }
    EnsureInitialised();
    const Vector3 local = LocalPosition();
    const Vector2 xy{local.x, local.y};
    Transform* parent = Parent();
    // The second test catches a new parent that was not announced through OnParentChanged(); the
    // rect values are then kept.
    if (m_ParentChangePending || m_KnownParent.Get() != parent)
    {
        auto* oldParent = dynamic_cast<RectTransform*>(m_KnownParent.Get());
        // The group left behind has one child fewer to arrange.
        if (oldParent != nullptr && oldParent->GetSceneObject().GetComponent<LayoutGroup>() != nullptr)
        {
            oldParent->MarkLayoutDirty();
        }
        const bool keepWorld = m_ParentChangePending && m_PendingKeepWorld;
        m_ParentChangePending = false;
        if (keepWorld)
        {
            // The world placement stays: the anchored position follows from the new local position.
            m_KnownParent = Ref<Transform>(parent);
            m_AnchoredPosition = xy - AnchorReference();
            m_Written = xy;
            m_LastSize = {-1.0f, -1.0f};
            Apply();
        }
        else
        {
            // The rect values stay: the local position follows from the new parent's rect.
            m_LastSize = {-1.0f, -1.0f};
            Apply();
        }
        if (TakesPartInLayout())
        {
            MarkLayoutDirty();
        }
        return;
    }
    if (!(xy == m_Written))
    {
        // A position write (local or world): the anchored position moves with it.
        m_AnchoredPosition += xy - m_Written;
        m_Written = xy;
    }
    // Sibling order or scale: a group above may arrange differently.
    auto* parentRect = dynamic_cast<RectTransform*>(parent);
    if (parentRect != nullptr && parentRect->GetSceneObject().GetComponent<LayoutGroup>() != nullptr)
    {
        parentRect->MarkLayoutDirty();
    }
}

void RectTransform::Deserialize(const FieldReader& reader)
{
    // Runs before the fields are read; otherwise the first use would replace the loaded anchored
    // position with one derived from the local position.
    EnsureInitialised();
    reader.ReadInto(reader.Vector2Field("anchorMin"), m_AnchorMin);
    reader.ReadInto(reader.Vector2Field("anchorMax"), m_AnchorMax);
    reader.ReadInto(reader.Vector2Field("pivot"), m_Pivot);
    reader.ReadInto(reader.Vector2Field("anchoredPosition"), m_AnchoredPosition);
    reader.ReadInto(reader.Vector2Field("sizeDelta"), m_SizeDelta);
    if (auto z = reader.Float("z"))
    {
        const Vector3 local = LocalPosition();
        // The flag keeps OnTransformChanged() from handling this z write as an outside move; x and
        // y follow in Apply(), once, after all fields are in.
        m_Writing = true;
        SetLocalPosition({local.x, local.y, *z});
        m_Writing = false;
    }
    m_LastSize = {-1.0f, -1.0f};
    Apply();
}

void RectTransform::CloneFrom(const RectTransform& original, CloneContext& context)
{
    Transform::CloneFrom(original, context);
    // An original not used yet still has to derive its anchored position, so that is done before
    // copying.
    original.EnsureInitialised();
    m_AnchorMin = original.m_AnchorMin;
    m_AnchorMax = original.m_AnchorMax;
    m_Pivot = original.m_Pivot;
    m_AnchoredPosition = original.m_AnchoredPosition;
    m_SizeDelta = original.m_SizeDelta;
    // Stops Apply() from deriving the anchored position again and losing the copied one.
    m_Initialised = true;
    m_LastSize = {-1.0f, -1.0f};
    Apply();
}
} // namespace Stage
