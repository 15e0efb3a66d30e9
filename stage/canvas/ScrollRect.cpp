/*
 * Moves a content rect within a view rect by dragging, inertia and a pull back to the limits.
 * Pointer events only gather movement in m_PendingDrag; LateUpdate() spends it once per frame, one
 * axis at a time, and writes the position at the end. Range() works out the limits afresh from the
 * current corners, both for that and for the normalized position. Listeners are told only when the
 * position has changed. Without a content rect, nothing moves.
 */
#include "stage/canvas/ScrollRect.h"

#include "stage/canvas/Canvas.h"
#include "stage/math/Mathf.h"
#include "stage/scene/CloneContext.h"
#include "stage/scene/FieldReader.h"
#include "stage/time/Time.h"

#include <cmath>

namespace Stage
{
namespace
{
// Both are in anchored position units: the gap at which an elastic return ends, and the speed per
// second below which inertia stops.
constexpr float SnapDistance = 0.5f;
constexpr float StopSpeed = 1.0f;
} // namespace

RectTransform& ScrollRect::ViewRect() const
{
    if (RectTransform* viewport = m_Viewport.Get())
    {
        return *viewport;
    }
    // The cast is unchecked, so without a viewport this object's own transform has to be a
    // RectTransform.
    return static_cast<RectTransform&>(GetTransform());
}

// Gives the lowest and highest anchored position at which the content still covers the view on one
// axis. The content must not be null; callers check first. With the view at 0 to 100 and the
// content at 0 to 300 for position 0, low is 100 - 300 = -200 and high is 0.
void ScrollRect::Range(int axis, float& low, float& high) const
{
    RectTransform* content = m_Content.Get();
    const RectTransform& view = ViewRect();
    const Rect viewRect = view.Rect();
    // The content's corners in the viewport's space.
    const auto corners = content->GetWorldCorners();
    // Starting from the infinities, the first corner sets both bounds. Taking all four corners
    // gives the enclosing box of a rotated or scaled content too.
    Vector2 contentMin{Mathf::Infinity, Mathf::Infinity};
    Vector2 contentMax{Mathf::NegativeInfinity, Mathf::NegativeInfinity};
    for (const Vector3& corner : corners)
    {
        const Vector3 local = view.InverseTransformPoint(corner);
        contentMin = Vector2::Min(contentMin, {local.x, local.y});
        contentMax = Vector2::Max(contentMax, {local.x, local.y});
    }
    float cMin = contentMin[axis];
    float cMax = contentMax[axis];
    const float vMin = viewRect.Min()[axis];
    const float vMax = viewRect.Max()[axis];
    // A content smaller than the view is held where its pivot puts it.
    const float excess = (vMax - vMin) - (cMax - cMin);
    if (excess > 0.0f)
    {
        // Grows the box to the view's length, so low and high meet. With view 0 to 100, content 40
        // to 100 and pivot 1, the excess of 40 all goes below, and the limits both equal the
        // present position.
        const float pivot = content->Pivot()[axis];
        cMin -= excess * pivot;
        cMax += excess * (1.0f - pivot);
    }
    const float position = content->AnchoredPosition()[axis];
    low = position + (vMax - cMax);
    high = position + (vMin - cMin);
    // Low can pass high only by rounding, as the box is at least as long as the view by now; the
    // midpoint keeps the bounds ordered for clamping.
    if (low > high)
    {
        low = high = (low + high) * 0.5f;
    }
}

// Runs from 0 at `high` to 1 at `low`: with limits -200 and 0, position -50 gives 0.25. An axis
// with no room to scroll gives 0.
Vector2 ScrollRect::NormalizedPosition() const
{
    Vector2 result;
    if (m_Content.Get() == nullptr)
    {
        return result;
    }
    for (int axis = 0; axis < 2; ++axis)
    {
        float low = 0.0f;
        float high = 0.0f;
        Range(axis, low, high);
        const float position = m_Content->AnchoredPosition()[axis];
        // Content at `high` shows its minimum edge (left / bottom).
        result[axis] = high > low ? Mathf::Clamp01((high - position) / (high - low)) : 0.0f;
    }
    return result;
}

void ScrollRect::SetNormalizedPosition(Vector2 normalized)
{
    RectTransform* content = m_Content.Get();
    if (content == nullptr)
    {
        return;
    }
    Vector2 position = content->AnchoredPosition();
    for (int axis = 0; axis < 2; ++axis)
    {
        float low = 0.0f;
        float high = 0.0f;
        Range(axis, low, high);
        // The inverse of NormalizedPosition(), except that the input is not clamped: 1.5 lands
        // beyond `low`.
        position[axis] = high - normalized[axis] * (high - low);
    }
    if (!(position == content->AnchoredPosition()))
    {
        content->SetAnchoredPosition(position);
        m_OnValueChanged.Invoke(NormalizedPosition());
    }
}

bool ScrollRect::HandlesPointerEvent(PointerEventKind kind) const
{
    return kind == PointerEventKind::BeginDrag || kind == PointerEventKind::Drag || kind == PointerEventKind::EndDrag;
}

void ScrollRect::OnPointerEvent(PointerEventKind kind, const PointerEvent& event)
{
    switch (kind)
    {
    case PointerEventKind::BeginDrag:
        m_Dragging = true;
        // Grabbing the content stops any glide left from an earlier drag.
        m_PendingDrag = Vector2::Zero();
        m_Velocity = Vector2::Zero();
        break;
    case PointerEventKind::Drag:
        if (m_Dragging)
        {
            const Canvas* canvas = GetSceneObject().GetComponentInParent<Canvas>();
            // Pointer movement is in screen pixels, so 30 pixels at scale 2 move the content by
            // 15. A missing canvas or a scale of zero or less counts as 1, which also avoids
            // dividing by zero.
            const float scale = canvas != nullptr && canvas->ScaleFactor() > 0.0f ? canvas->ScaleFactor() : 1.0f;
            m_PendingDrag += event.Delta / scale;
        }
        break;
    case PointerEventKind::EndDrag:
        // The pending movement is kept, so the last stretch of the drag still reaches LateUpdate()
        // and sets the speed for inertia.
        m_Dragging = false;
        break;
    default:
        break;
    }
}

void ScrollRect::OnDisable()
{
    m_Dragging = false;
    m_PendingDrag = Vector2::Zero();
    m_Velocity = Vector2::Zero();
}

void ScrollRect::LateUpdate()
{
    RectTransform* content = m_Content.Get();
    if (content == nullptr)
    {
        return;
    }
    const float dt = Time::UnscaledDeltaTime();
    const Vector2 start = content->AnchoredPosition();
    Vector2 position = start;
    // A drag that ended since the last frame still counts while movement is pending. A pointer
    // held still counts too and brings the velocity to 0, so letting go after a pause does not
    // fling the content.
    const bool draggedThisFrame = m_Dragging || !(m_PendingDrag == Vector2::Zero());
    for (int axis = 0; axis < 2; ++axis)
    {
        const bool enabled = axis == 0 ? m_Horizontal : m_Vertical;
        if (!enabled)
        {
            m_Velocity[axis] = 0.0f;
            continue;
        }
        float low = 0.0f;
        float high = 0.0f;
        Range(axis, low, high);
        float p = position[axis];
        if (draggedThisFrame)
        {
            const float delta = m_PendingDrag[axis];
            switch (m_MovementType)
            {
            case Stage::MovementType::Unrestricted:
                p += delta;
                break;
            case Stage::MovementType::Clamped:
                p = Mathf::Clamp(p + delta, low, high);
                break;
            case Stage::MovementType::Elastic:
            {
                // Inside the bounds the content follows the pointer; beyond them it moves by half.
                const float inside = Mathf::Clamp(p, low, high);
                // Undoes the halving of the present overshoot, adds the movement, then halves
                // again, so the result follows the pointer's total travel. With limits 0 and 100,
                // p = 110 and delta = 10, the virtual position is 130 and p becomes 115.
                const float virtualPosition = inside + 2.0f * (p - inside) + delta;
                const float virtualInside = Mathf::Clamp(virtualPosition, low, high);
                p = virtualInside + (virtualPosition - virtualInside) * 0.5f;
                break;
            }
            }
            // Taken from the distance really moved, so pushing against a clamped limit builds up
            // no speed.
            m_Velocity[axis] = dt > 0.0f ? (p - position[axis]) / dt : 0.0f;
        }
        else
        {
            const float inside = Mathf::Clamp(p, low, high);
            if (m_MovementType == Stage::MovementType::Elastic && p != inside)
            {
                // Closes a share of the gap: 0.02 seconds at elasticity 0.1 take 20 percent, so 50
                // becomes 40. The cap at 1 prevents overshoot, and an elasticity of zero or less
                // returns at once.
                p += (inside - p) * Mathf::Min(1.0f, m_Elasticity > 0.0f ? dt / m_Elasticity : 1.0f);
                if (std::fabs(inside - p) < SnapDistance)
                {
                    p = inside;
                }
                m_Velocity[axis] = 0.0f;
            }
            else if (m_MovementType == Stage::MovementType::Clamped && p != inside)
            {
                p = inside;
                m_Velocity[axis] = 0.0f;
            }
            else if (m_Inertia && m_Velocity[axis] != 0.0f)
            {
                p += m_Velocity[axis] * dt;
                // Raising the rate to dt makes the decay independent of frame length: at 0.25, two
                // half-second steps each halve the speed, as one full second quarters it.
                m_Velocity[axis] *= std::pow(m_DecelerationRate, dt);
                if (std::fabs(m_Velocity[axis]) < StopSpeed)
                {
                    m_Velocity[axis] = 0.0f;
                }
                // Only clamped movement stops dead at a limit; elastic content may glide past it
                // and is pulled back from the next frame on.
                if (m_MovementType == Stage::MovementType::Clamped)
                {
                    const float clamped = Mathf::Clamp(p, low, high);
                    if (clamped != p)
                    {
                        p = clamped;
                        m_Velocity[axis] = 0.0f;
                    }
                }
            }
            else
            {
                m_Velocity[axis] = 0.0f;
            }
        }
        position[axis] = p;
    }
    // Cleared only after both axes have read it; movement on a disabled axis is discarded here.
    m_PendingDrag = Vector2::Zero();
    if (!(position == start))
    {
        content->SetAnchoredPosition(position);
        m_OnValueChanged.Invoke(NormalizedPosition());
    }
}

void ScrollRect::Deserialize(const FieldReader& reader)
{
    if (reader.Has("content"))
    {
        m_Content = RefCast<RectTransform>(reader.ComponentField("content"));
    }
    if (reader.Has("viewport"))
    {
        m_Viewport = RefCast<RectTransform>(reader.ComponentField("viewport"));
    }
    reader.ReadInto(reader.Bool("horizontal"), m_Horizontal);
    reader.ReadInto(reader.Bool("vertical"), m_Vertical);
    if (auto type = reader.Int("movementType"))
    {
        // Keeps a number outside 0 to 2 from becoming an unnamed movement type, which the switch
        // in LateUpdate() would ignore.
        m_MovementType = static_cast<Stage::MovementType>(Mathf::Clamp(*type, 0, 2));
    }
    reader.ReadInto(reader.Float("elasticity"), m_Elasticity);
    reader.ReadInto(reader.Bool("inertia"), m_Inertia);
    reader.ReadInto(reader.Float("decelerationRate"), m_DecelerationRate);
    reader.ReadInto(reader.Float("scrollSensitivity"), m_ScrollSensitivity);
}

void ScrollRect::CloneFrom(const ScrollRect& original, CloneContext& context)
{
    m_Content = context.Remap(original.m_Content);
    m_Viewport = context.Remap(original.m_Viewport);
    m_Horizontal = original.m_Horizontal;
    m_Vertical = original.m_Vertical;
    m_MovementType = original.m_MovementType;
    m_Elasticity = original.m_Elasticity;
    m_Inertia = original.m_Inertia;
    m_DecelerationRate = original.m_DecelerationRate;
    m_ScrollSensitivity = original.m_ScrollSensitivity;
}
} // namespace Stage
