/*
 * Keeps an on/off value in step with its graphic, its group and its listeners. Set carries each
 * change made at run time: it checks the group's rule, stores the value, updates the graphic, has
 * the group turn the others off and then invokes the event. Deserialize and CloneFrom write the
 * fields directly, and Awake does the joining afterwards.
 */
#include "stage/canvas/Toggle.h"

#include "stage/canvas/ToggleGroup.h"
#include "stage/scene/CloneContext.h"
#include "stage/scene/FieldReader.h"

namespace Stage
{
void Toggle::SetIsOn(bool value)
{
    Set(value, true);
}

void Toggle::SetIsOnWithoutNotify(bool value)
{
    Set(value, false);
}

void Toggle::Set(bool value, bool notify)
{
    if (value == m_IsOn)
    {
        return;
    }
    ToggleGroup* group = m_Group.Get();
    if (!value && group != nullptr && !group->AllowSwitchOff())
    {
        // The one that is on stays on: a group that forbids switching off always has one on.
        bool otherOn = false;
        for (Toggle* member : group->Toggles())
        {
            otherOn = otherOn || (member != this && member->IsOn());
        }
        if (!otherOn)
        {
            return;
        }
    }
    // Stored before the group is told: NotifyToggleOn turns the others off through this same
    // method, and their check above passes because it finds this toggle on.
    m_IsOn = value;
    ShowGraphic();
    if (value && group != nullptr)
    {
        group->NotifyToggleOn(*this);
    }
    if (notify)
    {
        m_OnValueChanged.Invoke(m_IsOn);
    }
}

void Toggle::ShowGraphic()
{
    if (Stage::Graphic* graphic = m_Graphic.Get())
    {
        graphic->SetEnabled(m_IsOn);
    }
}

void Toggle::SetGroup(Ref<ToggleGroup> group)
{
    // Leaves the old group before m_Group is overwritten. Joining while on then turns the new
    // group's other toggles off.
    if (ToggleGroup* old = m_Group.Get())
    {
        old->UnregisterToggle(*this);
    }
    m_Group = group;
    if (ToggleGroup* joined = m_Group.Get())
    {
        joined->RegisterToggle(*this);
        if (m_IsOn)
        {
            joined->NotifyToggleOn(*this);
        }
    }
}

void Toggle::SetGraphic(Ref<Stage::Graphic> graphic)
{
    m_Graphic = graphic;
    ShowGraphic();
}

bool Toggle::HandlesPointerEvent(PointerEventKind kind) const
{
    return kind == PointerEventKind::PointerClick || Selectable::HandlesPointerEvent(kind);
}

void Toggle::OnPointerEvent(PointerEventKind kind, const PointerEvent& event)
{
    if (kind == PointerEventKind::PointerClick)
    {
        if (IsInteractable())
        {
            SetIsOn(!m_IsOn);
        }
        // A click ends here even when the toggle is not interactable; it is not passed on to
        // Selectable.
        return;
    }
    Selectable::OnPointerEvent(kind, event);
}

void Toggle::Awake()
{
    // Copies and loaded toggles join their group once they exist in the scene.
    if (ToggleGroup* group = m_Group.Get())
    {
        group->RegisterToggle(*this);
    }
}

void Toggle::OnDestroy()
{
    if (ToggleGroup* group = m_Group.Get())
    {
        group->UnregisterToggle(*this);
    }
}

void Toggle::Deserialize(const FieldReader& reader)
{
    ReadSelectableFields(reader);
    reader.ReadInto(reader.Bool("isOn"), m_IsOn);
    if (reader.Has("group"))
    {
        m_Group = RefCast<ToggleGroup>(reader.ComponentField("group"));
    }
    if (reader.Has("graphic"))
    {
        m_Graphic = RefCast<Stage::Graphic>(reader.ComponentField("graphic"));
    }
}

void Toggle::CloneFrom(const Toggle& original, CloneContext& context)
{
    // Listeners are not copied, and the group learns of the copy in Awake.
    CopySelectableFields(original, context);
    m_IsOn = original.m_IsOn;
    m_Group = context.Remap(original.m_Group);
    m_Graphic = context.Remap(original.m_Graphic);
}
} // namespace Stage
