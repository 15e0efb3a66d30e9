/*
 * Turns setter calls and pointer positions into a clamped, optionally rounded value and mirrors it
 * in the anchors of the fill and the handle. Value and range changes meet in Set, which stores,
 * redraws and then notifies. Pointer input first becomes a 0 to 1 fraction of the parent rect's
 * length. Deserialize and CloneFrom write the fields directly, so they raise no event.
 */
#include "stage/canvas/Slider.h"

#include "stage/canvas/Canvas.h"
#include "stage/canvas/RectUtility.h"
#include "stage/math/Mathf.h"
#include "stage/scene/CloneContext.h"
#include "stage/scene/FieldReader.h"

#include <cmath>

namespace Stage
{
float Slider::ClampValue(float value) const
{
    float clamped = Mathf::Clamp(value, m_MinValue, m_MaxValue);
    if (m_WholeNumbers)
    {
        // Half to even, whatever the rounding mode in force.
        const float floor = std::floor(clamped);
        const float fraction = clamped - floor;
        // An exact half goes up only from an odd floor: 2.5 stays at 2, 3.5 becomes 4, and -2.5
        // (floor -3) becomes -2.
        if (fraction > 0.5f || (fraction == 0.5f && std::fmod(floor, 2.0f) != 0.0f))
        {
            clamped = floor + 1.0f;
        }
        else
        {
            clamped = floor;
        }
    }
    return clamped;
}

void Slider::Set(float value, bool notify)
{
    const float next = ClampValue(value);
    if (next == m_Value)
    {
        // An equal value still needs a redraw, because the range may have changed: 5 sits at 0.5
        // in 0..10 but at 0.25 in 0..20.
        UpdateVisuals();
        return;
    }
    m_Value = next;
    UpdateVisuals();
    if (notify)
    {
        // Runs last, so a listener that reads the slider finds the new value and anchors in place.
        m_OnValueChanged.Invoke(m_Value);
    }
}

void Slider::SetValue(float value)
{
    Set(value, true);
}

void Slider::SetValueWithoutNotify(float value)
{
    Set(value, false);
}

void Slider::SetMinValue(float value)
{
    m_MinValue = value;
    // Fits the current value to the new range and notifies if that moves it: raising the minimum
    // to 5 turns a value of 2 into 5.
    Set(m_Value, true);
}

void Slider::SetMaxValue(float value)
{
    m_MaxValue = value;
    Set(m_Value, true);
}

void Slider::SetWholeNumbers(bool value)
{
    m_WholeNumbers = value;
    Set(m_Value, true);
}

float Slider::NormalizedValue() const
{
    // A range of no length has no meaningful fraction, so it reads as 0 instead of dividing by
    // zero.
    if (Mathf::Approximately(m_MinValue, m_MaxValue))
    {
        return 0.0f;
    }
    return Mathf::InverseLerp(m_MinValue, m_MaxValue, m_Value);
}

void Slider::SetNormalizedValue(float value)
{
    SetValue(Mathf::Lerp(m_MinValue, m_MaxValue, value));
}

void Slider::SetDirection(SliderDirection direction)
{
    m_Direction = direction;
    UpdateVisuals();
}

void Slider::SetFillRect(Ref<RectTransform> rect)
{
    m_FillRect = rect;
    UpdateVisuals();
}

void Slider::SetHandleRect(Ref<RectTransform> rect)
{
    m_HandleRect = rect;
    UpdateVisuals();
}

int Slider::Axis() const
{
    return m_Direction == SliderDirection::LeftToRight || m_Direction == SliderDirection::RightToLeft ? 0 : 1;
}

bool Slider::Reversed() const
{
    return m_Direction == SliderDirection::RightToLeft || m_Direction == SliderDirection::TopToBottom;
}

// Across the axis both parts span the whole parent. Along it, at 0.25 the fill covers 0 to 0.25,
// or 0.75 to 1 when reversed, while both handle anchors meet at 0.25 or 0.75.
void Slider::UpdateVisuals()
{
    const float normalized = NormalizedValue();
    const int axis = Axis();
    if (RectTransform* fill = m_FillRect.Get())
    {
        Vector2 anchorMin = Vector2::Zero();
        Vector2 anchorMax = Vector2::One();
        if (Reversed())
        {
            anchorMin[axis] = 1.0f - normalized;
        }
        else
        {
            anchorMax[axis] = normalized;
        }
        fill->SetAnchors(anchorMin, anchorMax);
    }
    if (RectTransform* handle = m_HandleRect.Get())
    {
        Vector2 anchorMin = Vector2::Zero();
        Vector2 anchorMax = Vector2::One();
        anchorMin[axis] = anchorMax[axis] = Reversed() ? 1.0f - normalized : normalized;
        handle->SetAnchors(anchorMin, anchorMax);
    }
}

void Slider::SetFromPointer(Vector2 screenPoint)
{
    // The fill wins when both parts are set. Its parent is measured, not the part itself, since
    // the anchors are fractions of the parent and the part moves with the value.
    RectTransform* moving = m_FillRect.Get() != nullptr ? m_FillRect.Get() : m_HandleRect.Get();
    auto* area = moving != nullptr ? dynamic_cast<RectTransform*>(moving->Parent()) : nullptr;
    if (area == nullptr)
    {
        return;
    }
    const Canvas* canvas = GetSceneObject().GetComponentInParent<Canvas>();
    const Camera* camera = canvas != nullptr ? canvas->EventCamera() : nullptr;
    Vector2 local;
    if (!RectUtility::ScreenPointToLocalPointInRectangle(*area, screenPoint, camera, &local))
    {
        return;
    }
    const Rect rect = area->Rect();
    const int axis = Axis();
    const float size = rect.Size()[axis];
    if (size <= 0.0f)
    {
        return;
    }
    // Subtracting the minimum makes the result independent of the rect's origin: with a minimum of
    // -50 and a size of 200, local 0 gives 0.25. The clamp holds drags past either end at that
    // end.
    float normalized = Mathf::Clamp01((local[axis] - rect.Min()[axis]) / size);
    if (Reversed())
    {
        normalized = 1.0f - normalized;
    }
    SetNormalizedValue(normalized);
}

bool Slider::HandlesPointerEvent(PointerEventKind kind) const
{
    return kind == PointerEventKind::BeginDrag || kind == PointerEventKind::Drag ||
           Selectable::HandlesPointerEvent(kind);
}

void Slider::OnPointerEvent(PointerEventKind kind, const PointerEvent& event)
{
    if ((kind == PointerEventKind::PointerDown || kind == PointerEventKind::Drag) && IsInteractable())
    {
        SetFromPointer(event.Position);
    }
    // Drag events stay out of the base handler; the pressed flag set by PointerDown lasts until
    // PointerUp.
    if (kind != PointerEventKind::BeginDrag && kind != PointerEventKind::Drag)
    {
        Selectable::OnPointerEvent(kind, event);
    }
}

void Slider::Deserialize(const FieldReader& reader)
{
    ReadSelectableFields(reader);
    reader.ReadInto(reader.Float("minValue"), m_MinValue);
    reader.ReadInto(reader.Float("maxValue"), m_MaxValue);
    reader.ReadInto(reader.Bool("wholeNumbers"), m_WholeNumbers);
    if (auto direction = reader.Int("direction"))
    {
        m_Direction = static_cast<SliderDirection>(Mathf::Clamp(*direction, 0, 3));
    }
    if (reader.Has("fillRect"))
    {
        m_FillRect = RefCast<RectTransform>(reader.ComponentField("fillRect"));
    }
    if (reader.Has("handleRect"))
    {
        m_HandleRect = RefCast<RectTransform>(reader.ComponentField("handleRect"));
    }
    if (auto value = reader.Float("value"))
    {
        // Must follow the range and whole-number reads: against the default 0..1 range, a stored 7
        // would be cut to 1.
        m_Value = ClampValue(*value);
    }
}

void Slider::CloneFrom(const Slider& original, CloneContext& context)
{
    CopySelectableFields(original, context);
    m_MinValue = original.m_MinValue;
    m_MaxValue = original.m_MaxValue;
    m_WholeNumbers = original.m_WholeNumbers;
    m_Value = original.m_Value;
    m_Direction = original.m_Direction;
    m_FillRect = context.Remap(original.m_FillRect);
    m_HandleRect = context.Remap(original.m_HandleRect);
}
} // namespace Stage
