#pragma once

#include "stage/canvas/PointerHandler.h"
#include "stage/core/Event.h"
#include "stage/scene/Component.h"

#include <array>

namespace Stage
{
// A per-object listener with one event per pointer event kind. It handles exactly the kinds that have
// listeners, so an object with only a click listener lets drags go to an ancestor.
class PointerListener : public Component, public PointerHandler
{
public:
    using Listener = Event<const PointerEvent&>;

    Listener& On(PointerEventKind kind) { return m_Events[static_cast<std::size_t>(kind)]; }
    Listener& OnPointerDown() { return On(PointerEventKind::PointerDown); }
    Listener& OnPointerUp() { return On(PointerEventKind::PointerUp); }
    Listener& OnPointerClick() { return On(PointerEventKind::PointerClick); }
    Listener& OnBeginDrag() { return On(PointerEventKind::BeginDrag); }
    Listener& OnDrag() { return On(PointerEventKind::Drag); }
    Listener& OnEndDrag() { return On(PointerEventKind::EndDrag); }
    Listener& OnSelect() { return On(PointerEventKind::Select); }
    Listener& OnDeselect() { return On(PointerEventKind::Deselect); }

    bool HandlesPointerEvent(PointerEventKind kind) const override
    {
        return !m_Events[static_cast<std::size_t>(kind)].Empty();
    }
    void OnPointerEvent(PointerEventKind kind, const PointerEvent& event) override
    {
        m_Events[static_cast<std::size_t>(kind)].Invoke(event);
    }

    // Listeners are added by code and never copied.
    void CloneFrom(const PointerListener& original, CloneContext& context)
    {
        (void)original;
        (void)context;
    }

private:
    std::array<Listener, PointerEventKindCount> m_Events;
};
} // namespace Stage
