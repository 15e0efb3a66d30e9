/*
 * Derives a selection state from the interactable flag, the pressed flag and the event system's
 * current selection, and tints the target graphic with that state's color. Setters, enable and
 * disable hooks and pointer events change an input and then call UpdateTint, which works the state
 * out afresh, so no stored state can go stale. The field reading and copying helpers do not tint.
 */
#include "stage/canvas/Selectable.h"

#include "stage/canvas/EventSystem.h"
#include "stage/scene/CloneContext.h"
#include "stage/scene/FieldReader.h"

namespace Stage
{
void Selectable::SetInteractable(bool value)
{
    m_Interactable = value;
    UpdateTint();
}

void Selectable::SetTargetGraphic(Ref<Graphic> graphic)
{
    m_TargetGraphic = graphic;
    UpdateTint();
}

void Selectable::SetColors(const ColorBlock& colors)
{
    m_Colors = colors;
    UpdateTint();
}

// The tests run in order of precedence: a pressed control that loses its interactable flag reads
// as Disabled, and a selected one that is held down reads as Pressed.
SelectionState Selectable::CurrentSelectionState() const
{
    if (!IsInteractable())
    {
        return SelectionState::Disabled;
    }
    if (m_Pressed)
    {
        return SelectionState::Pressed;
    }
    if (EventSystem::CurrentSelected() == &GetSceneObject())
    {
        return SelectionState::Selected;
    }
    return SelectionState::Normal;
}

void Selectable::UpdateTint()
{
    Graphic* graphic = m_TargetGraphic.Get();
    if (graphic == nullptr)
    {
        return;
    }
    Color color = m_Colors.Normal;
    switch (CurrentSelectionState())
    {
    case SelectionState::Disabled:
        color = m_Colors.Disabled;
        break;
    case SelectionState::Pressed:
        color = m_Colors.Pressed;
        break;
    case SelectionState::Selected:
        color = m_Colors.Selected;
        break;
    case SelectionState::Normal:
        break;
    }
    graphic->SetTintColor(color * m_Colors.ColorMultiplier);
}

bool Selectable::HandlesPointerEvent(PointerEventKind kind) const
{
    return kind == PointerEventKind::PointerDown || kind == PointerEventKind::PointerUp ||
           kind == PointerEventKind::Select || kind == PointerEventKind::Deselect;
}

void Selectable::OnPointerEvent(PointerEventKind kind, const PointerEvent& event)
{
    (void)event;
    if (kind == PointerEventKind::PointerDown)
    {
        // A press that begins while the control is not interactable is not recorded, even if it
        // becomes interactable before the release.
        m_Pressed = IsInteractable();
    }
    else if (kind == PointerEventKind::PointerUp)
    {
        m_Pressed = false;
    }
    // Select and Deselect change no field here; this refresh reads the selection from the event
    // system, which must already be updated by then.
    UpdateTint();
}

void Selectable::OnEnable()
{
    UpdateTint();
}

void Selectable::OnDisable()
{
    // Otherwise a control disabled in mid-press would still count as pressed once enabled again.
    m_Pressed = false;
    UpdateTint();
}

void Selectable::ReadSelectableFields(const FieldReader& reader)
{
    reader.ReadInto(reader.Bool("interactable"), m_Interactable);
    if (reader.Has("targetGraphic"))
    {
        m_TargetGraphic = RefCast<Graphic>(reader.ComponentField("targetGraphic"));
    }
    reader.ReadInto(reader.ColorField("normalColor"), m_Colors.Normal);
    reader.ReadInto(reader.ColorField("highlightedColor"), m_Colors.Highlighted);
    reader.ReadInto(reader.ColorField("pressedColor"), m_Colors.Pressed);
    reader.ReadInto(reader.ColorField("selectedColor"), m_Colors.Selected);
    reader.ReadInto(reader.ColorField("disabledColor"), m_Colors.Disabled);
    reader.ReadInto(reader.Float("colorMultiplier"), m_Colors.ColorMultiplier);
    reader.ReadInto(reader.Float("fadeDuration"), m_Colors.FadeDuration);
}

void Selectable::CopySelectableFields(const Selectable& original, CloneContext& context)
{
    m_Interactable = original.m_Interactable;
    m_TargetGraphic = context.Remap(original.m_TargetGraphic);
    m_Colors = original.m_Colors;
}
} // namespace Stage
