/*
 * Adds a click event to `Selectable`, whose handling it extends for that one pointer kind.
 */
#pragma once

#include "stage/canvas/Selectable.h"
#include "stage/core/Event.h"

namespace Stage
{
// Raises `OnClick` on a click while interactable and active.
class Button : public Selectable
{
public:
    Event<>& OnClick() { return m_OnClick; }

    bool HandlesPointerEvent(PointerEventKind kind) const override;
    void OnPointerEvent(PointerEventKind kind, const PointerEvent& event) override;

    void Deserialize(const FieldReader& reader) { ReadSelectableFields(reader); }
    // `m_OnClick` is not copied, so listeners of the original are not carried over to the clone.
    void CloneFrom(const Button& original, CloneContext& context) { CopySelectableFields(original, context); }

private:
    Event<> m_OnClick;
};
} // namespace Stage
