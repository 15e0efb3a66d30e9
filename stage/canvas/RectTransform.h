#pragma once

#include "stage/math/Rect.h"
#include "stage/math/Vector2.h"
#include "stage/math/Vector3.h"
#include "stage/scene/Transform.h"

#include <array>

namespace Stage
{
// A transform placed in its parent's rectangle by anchors, a pivot, an anchored position and a size
// delta. The anchored position and size delta are stored; the local x and y follow from them and the
// parent's rect (z is stored). A parent that is not a rect counts as a zero-size rect at its origin.
class RectTransform : public Transform
{
public:
    RectTransform();

    Vector2 AnchorMin() const { return m_AnchorMin; }
    void SetAnchorMin(Vector2 value);
    Vector2 AnchorMax() const { return m_AnchorMax; }
    void SetAnchorMax(Vector2 value);
    // Both anchors at once (one placement update).
    void SetAnchors(Vector2 anchorMin, Vector2 anchorMax);
    Vector2 Pivot() const { return m_Pivot; }
    void SetPivot(Vector2 value);
    Vector2 AnchoredPosition() const;
    void SetAnchoredPosition(Vector2 value);
    Vector2 SizeDelta() const { return m_SizeDelta; }
    void SetSizeDelta(Vector2 value);
    // Corner offsets from the anchor rectangle's corners; each setter keeps the other corner.
    Vector2 OffsetMin() const;
    void SetOffsetMin(Vector2 value);
    Vector2 OffsetMax() const;
    void SetOffsetMax(Vector2 value);

    // The rect in its own local space, origin at the pivot.
    Stage::Rect Rect() const;
    // Width and height of `Rect()`.
    Vector2 Size() const;
    // Bottom-left, top-left, top-right, bottom-right.
    std::array<Vector3, 4> GetLocalCorners() const;
    std::array<Vector3, 4> GetWorldCorners() const;
    void GetWorldCorners(Vector3 (&corners)[4]) const;

    // The rect a child is placed in: this one's `Rect()`, or a zero rect for a plain transform.
    static Stage::Rect ParentRectOf(const Transform* parent);

    // Asks for a layout pass of the hierarchy this rect belongs to (phase 10, or `CanvasLayout`).
    void MarkLayoutDirty();
    // Whether a change of this rect can change a layout: it has a group or a fitter, or its parent a group.
    bool TakesPartInLayout() const;

    void Deserialize(const FieldReader& reader);
    void CloneFrom(const RectTransform& original, CloneContext& context);

protected:
    void OnTransformChanged() override;
    void OnParentChanging() override;
    void OnParentChanged(bool keepWorld) override;

private:
    void EnsureInitialised() const;
    Vector2 AnchorReference() const;
    // Writes the derived local x, y and updates the children when this rect's size or pivot changed.
    void Apply();
    void WriteLocalXY(Vector2 xy);

    Vector2 m_AnchorMin{0.5f, 0.5f};
    Vector2 m_AnchorMax{0.5f, 0.5f};
    Vector2 m_Pivot{0.5f, 0.5f};
    mutable Vector2 m_AnchoredPosition;
    Vector2 m_SizeDelta{100.0f, 100.0f};

    // The local x, y last written from the rect values, to tell a position write from our own.
    mutable Vector2 m_Written;
    mutable bool m_Initialised = false;
    Ref<Transform> m_KnownParent;
    Vector2 m_LastSize{-1.0f, -1.0f};
    Vector2 m_LastPivot{-1.0f, -1.0f};
    // Size() as last computed, for this parent; dropped by Apply().
    mutable Vector2 m_Size;
    mutable Ref<Transform> m_SizeParent;
    mutable bool m_SizeKnown = false;
    bool m_Writing = false;
    bool m_ParentChangePending = false;
    bool m_PendingKeepWorld = false;
};
} // namespace Stage
