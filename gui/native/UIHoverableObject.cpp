/*
 * Sorts a press into a click or a hold by timing it. PointerDown clears the timers and sets
 * m_MouseDown, Update adds up frame time while that is set and reports the hold from HoverDuration
 * on, and Stop, which PointerUp also runs, picks HoverEnd or Click by m_IsHovering.
 */
#include "gui/native/UIHoverableObject.h"

#include "stage/canvas/Button.h"
#include "stage/canvas/Toggle.h"
#include "stage/time/Time.h"

namespace Brannock::Engine::Utilities::Native::UI
{
void UIHoverableObject::Call(const std::function<void()>& callback)
{
    if (callback)
    {
        callback();
    }
}

void UIHoverableObject::Awake()
{
    m_ComponentButton = GetComponent<Stage::Button>();
    m_ComponentToggle = GetComponent<Stage::Toggle>();
}

void UIHoverableObject::SetInteractable(bool interactable)
{
    m_Interactable = interactable;
    if (Stage::Button* button = m_ComponentButton.Get())
    {
        button->SetInteractable(interactable);
    }
    if (Stage::Toggle* toggle = m_ComponentToggle.Get())
    {
        toggle->SetInteractable(interactable);
    }
}

void UIHoverableObject::Update()
{
    if (!m_Interactable || !m_MouseDown)
    {
        return;
    }
    m_HoverTime += Stage::Time::DeltaTime();
    if (m_HoverTime < HoverDuration)
    {
        return;
    }
    m_IsHovering = true;
    // In continuous mode m_HoverTime is not reset, so Hover is called again on each further frame
    // of the hold.
    Call(Hover);
    if (Continuously)
    {
        m_HoverTickTime += Stage::Time::DeltaTime();
        // With HoverTick 0.2 and frames of 0.08, the sum reaches 0.24 on the third frame and Tick
        // fires; the extra 0.04 is dropped by the reset.
        if (m_HoverTickTime >= HoverTick)
        {
            Call(Tick);
            m_HoverTickTime = 0.0f;
        }
        return;
    }
    m_HoverTime = 0.0f;
    m_MouseDown = false;
    Call(HoverEnd);
}

void UIHoverableObject::Stop()
{
    if (!m_Interactable)
    {
        return;
    }
    m_HoverTime = 0.0f;
    m_HoverTickTime = 0.0f;
    m_MouseDown = false;
    // Saved before the reset, so the callback runs with the press state already cleared and the
    // choice still follows the old value.
    const bool wasHovering = m_IsHovering;
    m_IsHovering = false;
    Call(wasHovering ? HoverEnd : Click);
}

bool UIHoverableObject::HandlesPointerEvent(Stage::PointerEventKind kind) const
{
    return kind == Stage::PointerEventKind::PointerDown || kind == Stage::PointerEventKind::PointerUp;
}

void UIHoverableObject::OnPointerEvent(Stage::PointerEventKind kind, const Stage::PointerEvent&)
{
    if (kind == Stage::PointerEventKind::PointerDown)
    {
        if (m_Interactable)
        {
            m_HoverTime = 0.0f;
            m_HoverTickTime = 0.0f;
            m_MouseDown = true;
            m_IsHovering = false;
        }
        return;
    }
    Stop();
}

void UIHoverableObject::CloneFrom(const UIHoverableObject& original, Stage::CloneContext&)
{
    // Callbacks are not copied; a clone needs its own.
    HoverDuration = original.HoverDuration;
    Continuously = original.Continuously;
    HoverTick = original.HoverTick;
    m_Interactable = original.m_Interactable;
}
} // namespace Brannock::Engine::Utilities::Native::UI
