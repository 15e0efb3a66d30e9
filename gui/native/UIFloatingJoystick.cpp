/*
 * Turns pointer events on the touch area into a direction and moves the background and handle to
 * match. Local converts an event to area units, Follow derives m_Input from the touch's offset to
 * the background, and Rest resets both on release. The background's anchored position doubles as
 * the stick's centre, so a press moves it before Follow measures. Start records the position that
 * Rest later restores.
 */
#include "gui/native/UIFloatingJoystick.h"

#include "stage/canvas/RectTransform.h"
#include "stage/canvas/RectUtility.h"

#include <cmath>

namespace Brannock::Engine::Utilities::Native::UI
{
void UIFloatingJoystick::Start()
{
    if (const Stage::RectTransform* background = m_Background.Get())
    {
        m_RestPosition = background->AnchoredPosition();
    }
}

bool UIFloatingJoystick::HandlesPointerEvent(Stage::PointerEventKind kind) const
{
    return kind == Stage::PointerEventKind::PointerDown || kind == Stage::PointerEventKind::PointerUp ||
           kind == Stage::PointerEventKind::BeginDrag || kind == Stage::PointerEventKind::Drag ||
           kind == Stage::PointerEventKind::EndDrag;
}

bool UIFloatingJoystick::Local(const Stage::PointerEvent& event, Stage::Vector2& local) const
{
    const auto* area = dynamic_cast<const Stage::RectTransform*>(&GetTransform());
    if (area == nullptr ||
        !Stage::RectUtility::ScreenPointToLocalPointInRectangle(*area, event.Position, event.PressEventCamera, &local))
    {
        return false;
    }
    const Stage::Rect rect = area->Rect();
    // Subtracting the minimum moves the origin to the rect's corner: with XMin at -200, a local x
    // of -50 becomes 150.
    local = Stage::Vector2(local.x - rect.XMin(), local.y - rect.YMin());
    return true;
}

void UIFloatingJoystick::OnPointerEvent(Stage::PointerEventKind kind, const Stage::PointerEvent& event)
{
    Stage::Vector2 touch;
    switch (kind)
    {
    case Stage::PointerEventKind::PointerDown:
        if (Stage::RectTransform* background = m_Background.Get(); background != nullptr && Local(event, touch))
        {
            // Moved first, so the offset Follow then measures is zero and a fresh press starts
            // with no input and a centred handle.
            background->SetAnchoredPosition(touch);
            Follow(touch);
        }
        break;
    case Stage::PointerEventKind::Drag:
        if (Local(event, touch))
        {
            Follow(touch);
        }
        break;
    case Stage::PointerEventKind::PointerUp:
        Rest();
        break;
    default:
        break;
    }
}

// Measured in the touch area's own units, so the canvas scale is already divided out.
void UIFloatingJoystick::Follow(Stage::Vector2 touch)
{
    const Stage::RectTransform* background = m_Background.Get();
    if (background == nullptr)
    {
        return;
    }
    const Stage::Vector2 radius = background->Size() * 0.5f;
    // A background without size would mean dividing by zero below; the previous input is kept
    // instead.
    if (radius.x <= 0.0f || radius.y <= 0.0f)
    {
        return;
    }
    const Stage::Vector2 offset = touch - background->AnchoredPosition();
    Stage::Vector2 input(Axes == AxisOptions::Vertical ? 0.0f : offset.x / radius.x,
                         Axes == AxisOptions::Horizontal ? 0.0f : offset.y / radius.y);
    // Offsets are counted in radii, so length 1 is the rim. An offset of (30, 40) with radii of 25
    // gives (1.2, 1.6), length 2, which is scaled back to (0.6, 0.8).
    const float length = std::sqrt(input.x * input.x + input.y * input.y);
    // The bound is inclusive, and lengths above it are not rescaled: with DeadZone 0.2, a length
    // of 0.2 gives zero while 0.21 stays 0.21.
    if (length <= DeadZone)
    {
        input = Stage::Vector2();
    }
    else if (length > 1.0f)
    {
        input = input * (1.0f / length);
    }
    m_Input = input;
    if (Stage::RectTransform* handle = m_Handle.Get())
    {
        handle->SetAnchoredPosition(Stage::Vector2(input.x * radius.x * HandleRange, input.y * radius.y * HandleRange));
    }
}

void UIFloatingJoystick::Rest()
{
    if (Stage::RectTransform* background = m_Background.Get())
    {
        background->SetAnchoredPosition(m_RestPosition);
    }
    m_Input = Stage::Vector2();
    if (Stage::RectTransform* handle = m_Handle.Get())
    {
        handle->SetAnchoredPosition(Stage::Vector2());
    }
}
} // namespace Brannock::Engine::Utilities::Native::UI
