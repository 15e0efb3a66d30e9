#pragma once

#include "stage/canvas/PointerHandler.h"
#include "stage/core/Ref.h"
#include "stage/scene/Component.h"

#include <functional>

namespace Stage
{
class Button;
class Toggle;
} // namespace Stage

namespace Brannock::Engine::Utilities::Native::UI
{
// Tells a short press (a click) from a press held for `HoverDuration` (a hold), and in continuous
// mode repeats while the hold lasts.
class UIHoverableObject : public Stage::Component, public Stage::PointerHandler
{
public:
    static constexpr Stage::FrameHooks WantedHooks = Stage::FrameHooks::Update;

    float HoverDuration = 1.0f;
    bool Continuously = false;
    float HoverTick = 0.2f;
    std::function<void()> Hover;
    std::function<void()> Tick;
    std::function<void()> HoverEnd;
    std::function<void()> Click;

    [[nodiscard]] bool Interactable() const { return m_Interactable; }
    void SetInteractable(bool interactable);
    // Ends the current press as a release does.
    void Stop();
    [[nodiscard]] bool IsHovering() const { return m_IsHovering; }

    void Awake() override;
    void Update() override;
    bool HandlesPointerEvent(Stage::PointerEventKind kind) const override;
    void OnPointerEvent(Stage::PointerEventKind kind, const Stage::PointerEvent& event) override;
    void CloneFrom(const UIHoverableObject& original, Stage::CloneContext& context);

private:
    static void Call(const std::function<void()>& callback);

    bool m_MouseDown = false;
    float m_HoverTime = 0.0f;
    float m_HoverTickTime = 0.0f;
    Stage::Ref<Stage::Button> m_ComponentButton;
    Stage::Ref<Stage::Toggle> m_ComponentToggle;
    bool m_IsHovering = false;
    bool m_Interactable = true;
};
} // namespace Brannock::Engine::Utilities::Native::UI
