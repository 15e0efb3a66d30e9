#pragma once

#include "stage/canvas/ColorBlock.h"
#include "stage/canvas/Graphic.h"
#include "stage/canvas/PointerHandler.h"
#include "stage/scene/Component.h"

namespace Stage
{
enum class SelectionState
{
    Normal,
    Pressed,
    Selected,
    Disabled,
};

// Base of the interactive blocks: the interactable flag, the state (disabled, pressed while a pointer is
// held on it, selected, else normal) and the target graphic's tint for that state.
class Selectable : public Component, public PointerHandler
{
public:
    using RequiredComponents = ComponentList<RectTransform>;

    bool Interactable() const { return m_Interactable; }
    void SetInteractable(bool value);
    // Interactable, enabled and active.
    bool IsInteractable() const { return m_Interactable && IsActiveAndEnabled(); }
    Ref<Graphic> TargetGraphic() const { return m_TargetGraphic; }
    void SetTargetGraphic(Ref<Graphic> graphic);
    const ColorBlock& Colors() const { return m_Colors; }
    void SetColors(const ColorBlock& colors);
    SelectionState CurrentSelectionState() const;

    bool HandlesPointerEvent(PointerEventKind kind) const override;
    void OnPointerEvent(PointerEventKind kind, const PointerEvent& event) override;

    void OnEnable() override;
    void OnDisable() override;

protected:
    // Re-applies the tint of the current state.
    void UpdateTint();
    void ReadSelectableFields(const FieldReader& reader);
    void CopySelectableFields(const Selectable& original, CloneContext& context);

private:
    bool m_Interactable = true;
    Ref<Graphic> m_TargetGraphic;
    ColorBlock m_Colors;
    bool m_Pressed = false;
};
} // namespace Stage
