/*
 * Declares a slider that adds a numeric range, a direction and two moving rects to the selectable
 * base. Callers change the value through the setters and learn of changes through the event; the
 * private helpers do the clamping, the drawing and the conversion from pointer positions.
 */
#pragma once

#include "stage/canvas/Selectable.h"
#include "stage/core/Event.h"

namespace Stage
{
// Deserialize casts stored integers 0 to 3 to these names, so reordering them changes what saved
// data means.
enum class SliderDirection
{
    LeftToRight,
    RightToLeft,
    BottomToTop,
    TopToBottom,
};

// A value in [MinValue, MaxValue] (rounded half to even when whole numbers), shown by the fill's and
// the handle's anchors; a press or drag sets it from the pointer along the axis.
class Slider : public Selectable
{
public:
    float MinValue() const { return m_MinValue; }
    void SetMinValue(float value);
    float MaxValue() const { return m_MaxValue; }
    void SetMaxValue(float value);
    bool WholeNumbers() const { return m_WholeNumbers; }
    void SetWholeNumbers(bool value);
    float Value() const { return m_Value; }
    void SetValue(float value);
    // Clamps and redraws like SetValue but leaves the event silent, which lets a listener write
    // back without calling itself again.
    void SetValueWithoutNotify(float value);
    float NormalizedValue() const;
    // Takes a fraction of the range; with whole numbers the result snaps, so 0.33 of 0..10 gives
    // 3.
    void SetNormalizedValue(float value);
    SliderDirection Direction() const { return m_Direction; }
    void SetDirection(SliderDirection direction);
    Ref<RectTransform> FillRect() const { return m_FillRect; }
    void SetFillRect(Ref<RectTransform> rect);
    Ref<RectTransform> HandleRect() const { return m_HandleRect; }
    void SetHandleRect(Ref<RectTransform> rect);
    Event<float>& OnValueChanged() { return m_OnValueChanged; }

    bool HandlesPointerEvent(PointerEventKind kind) const override;
    void OnPointerEvent(PointerEventKind kind, const PointerEvent& event) override;

    void Deserialize(const FieldReader& reader);
    void CloneFrom(const Slider& original, CloneContext& context);

private:
    float ClampValue(float value) const;
    void Set(float value, bool notify);
    void UpdateVisuals();
    void SetFromPointer(Vector2 screenPoint);
    int Axis() const;
    bool Reversed() const;

    float m_MinValue = 0.0f;
    float m_MaxValue = 1.0f;
    bool m_WholeNumbers = false;
    float m_Value = 0.0f;
    SliderDirection m_Direction = SliderDirection::LeftToRight;
    Ref<RectTransform> m_FillRect;
    Ref<RectTransform> m_HandleRect;
    Event<float> m_OnValueChanged;
};
} // namespace Stage
