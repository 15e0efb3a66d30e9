#pragma once

#include "stage/canvas/PointerHandler.h"
#include "stage/canvas/RectTransform.h"
#include "stage/core/Event.h"
#include "stage/scene/Component.h"

namespace Stage
{
enum class MovementType
{
    Unrestricted,
    Elastic,
    Clamped,
};

// Moves its content by drags. The model runs in its late update: a drag moves the content's anchored
// position by the pointer delta / canvas scale (beyond the bounds an elastic content moves by half and a
// clamped one stops); after release an elastic content springs back, a clamped one is clamped, and inside
// the bounds inertia carries the velocity, which decays by `DecelerationRate`^dt.
class ScrollRect : public Component, public PointerHandler
{
public:
    static constexpr FrameHooks WantedHooks = FrameHooks::LateUpdate;
    using RequiredComponents = ComponentList<RectTransform>;

    Ref<RectTransform> Content() const { return m_Content; }
    void SetContent(Ref<RectTransform> content) { m_Content = content; }
    // Empty: its own rect.
    Ref<RectTransform> Viewport() const { return m_Viewport; }
    void SetViewport(Ref<RectTransform> viewport) { m_Viewport = viewport; }
    bool Horizontal() const { return m_Horizontal; }
    void SetHorizontal(bool value) { m_Horizontal = value; }
    bool Vertical() const { return m_Vertical; }
    void SetVertical(bool value) { m_Vertical = value; }
    Stage::MovementType MovementType() const { return m_MovementType; }
    void SetMovementType(Stage::MovementType type) { m_MovementType = type; }
    float Elasticity() const { return m_Elasticity; }
    void SetElasticity(float value) { m_Elasticity = value; }
    bool Inertia() const { return m_Inertia; }
    void SetInertia(bool value) { m_Inertia = value; }
    float DecelerationRate() const { return m_DecelerationRate; }
    void SetDecelerationRate(float value) { m_DecelerationRate = value; }
    float ScrollSensitivity() const { return m_ScrollSensitivity; }
    void SetScrollSensitivity(float value) { m_ScrollSensitivity = value; }
    Vector2 Velocity() const { return m_Velocity; }
    void SetVelocity(Vector2 velocity) { m_Velocity = velocity; }
    void StopMovement() { m_Velocity = Vector2::Zero(); }
    bool IsDragging() const { return m_Dragging; }
    // 0 at the left / bottom end, 1 at the right / top end.
    Vector2 NormalizedPosition() const;
    void SetNormalizedPosition(Vector2 position);
    Event<Vector2>& OnValueChanged() { return m_OnValueChanged; }

    bool HandlesPointerEvent(PointerEventKind kind) const override;
    void OnPointerEvent(PointerEventKind kind, const PointerEvent& event) override;

    void LateUpdate() override;
    void OnDisable() override;
    void Deserialize(const FieldReader& reader);
    void CloneFrom(const ScrollRect& original, CloneContext& context);

private:
    RectTransform& ViewRect() const;
    // The range of the content's anchored position on an axis that keeps it within the bounds.
    void Range(int axis, float& low, float& high) const;

    Ref<RectTransform> m_Content;
    Ref<RectTransform> m_Viewport;
    bool m_Horizontal = true;
    bool m_Vertical = true;
    Stage::MovementType m_MovementType = Stage::MovementType::Elastic;
    float m_Elasticity = 0.1f;
    bool m_Inertia = true;
    float m_DecelerationRate = 0.135f;
    float m_ScrollSensitivity = 1.0f;
    Vector2 m_Velocity;
    bool m_Dragging = false;
    Vector2 m_PendingDrag;
    Event<Vector2> m_OnValueChanged;
};
} // namespace Stage
