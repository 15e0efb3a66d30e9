#pragma once

#include "stage/canvas/Selectable.h"
#include "stage/core/Event.h"

namespace Stage
{
class ToggleGroup;

// An on/off block: a click flips it while interactable. `OnValueChanged` fires only on a change.
class Toggle : public Selectable
{
public:
    bool IsOn() const { return m_IsOn; }
    void SetIsOn(bool value);
    void SetIsOnWithoutNotify(bool value);
    Event<bool>& OnValueChanged() { return m_OnValueChanged; }
    Ref<ToggleGroup> Group() const { return m_Group; }
    void SetGroup(Ref<ToggleGroup> group);
    // Shown (enabled) while on; may be empty.
    Ref<Stage::Graphic> Graphic() const { return m_Graphic; }
    void SetGraphic(Ref<Stage::Graphic> graphic);

    bool HandlesPointerEvent(PointerEventKind kind) const override;
    void OnPointerEvent(PointerEventKind kind, const PointerEvent& event) override;

    void Awake() override;
    void OnDestroy() override;
    void Deserialize(const FieldReader& reader);
    void CloneFrom(const Toggle& original, CloneContext& context);

private:
    void Set(bool value, bool notify);
    void ShowGraphic();

    bool m_IsOn = false;
    Ref<ToggleGroup> m_Group;
    Ref<Stage::Graphic> m_Graphic;
    Event<bool> m_OnValueChanged;
};
} // namespace Stage
