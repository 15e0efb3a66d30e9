#pragma once

#include "stage/canvas/PointerHandler.h"
#include "stage/core/Ref.h"
#include "stage/math/Vector2.h"
#include "stage/scene/Component.h"

namespace Stage
{
class RectTransform;
}

namespace Brannock::Engine::Utilities::Native::UI
{
// The on-screen floating joystick. Its node's rect is the touch area; a press puts the background's
// centre under the finger, the handle follows the finger within the background's radius, and the
// release puts the background back where it rested at start. `Direction` is the input: each component
// in [-1, 1], of length at most 1, (0, 0) while untouched.
class UIFloatingJoystick : public Stage::Component, public Stage::PointerHandler
{
public:
    enum class AxisOptions
    {
        Both,
        Horizontal,
        Vertical,
    };

    float HandleRange = 1.0f;
    float DeadZone = 0.0f;
    AxisOptions Axes = AxisOptions::Both;

    void SetBackground(Stage::RectTransform* background) { m_Background = background; }
    void SetHandle(Stage::RectTransform* handle) { m_Handle = handle; }
    [[nodiscard]] Stage::Vector2 Direction() const { return m_Input; }
    [[nodiscard]] Stage::Vector2 RestPosition() const { return m_RestPosition; }

    void Start() override;
    bool HandlesPointerEvent(Stage::PointerEventKind kind) const override;
    void OnPointerEvent(Stage::PointerEventKind kind, const Stage::PointerEvent& event) override;

private:
    // The event's position in the touch area's local space, relative to its lower-left corner.
    [[nodiscard]] bool Local(const Stage::PointerEvent& event, Stage::Vector2& local) const;
    void Follow(Stage::Vector2 touch);
    void Rest();

    Stage::Ref<Stage::RectTransform> m_Background;
    Stage::Ref<Stage::RectTransform> m_Handle;
    Stage::Vector2 m_RestPosition;
    Stage::Vector2 m_Input;
};
} // namespace Brannock::Engine::Utilities::Native::UI
