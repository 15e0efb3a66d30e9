/*
 * Turns pointer clicks into the button's own event and leaves other kinds to `Selectable`.
 */
#include "stage/canvas/Button.h"

namespace Stage
{
bool Button::HandlesPointerEvent(PointerEventKind kind) const
{
    return kind == PointerEventKind::PointerClick || Selectable::HandlesPointerEvent(kind);
}

void Button::OnPointerEvent(PointerEventKind kind, const PointerEvent& event)
{
    if (kind == PointerEventKind::PointerClick)
    {
        // A click on a non-interactable button is still consumed, without reaching
        // `Selectable::OnPointerEvent`.
        if (IsInteractable())
        {
            m_OnClick.Invoke();
        }
        return;
    }
    Selectable::OnPointerEvent(kind, event);
}
} // namespace Stage
