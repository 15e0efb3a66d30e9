#pragma once

#include "stage/canvas/PointerEvent.h"

namespace Stage
{
// Implemented by components that take pointer events. The event system routes each kind to the nearest
// object (from the hit upwards) with an enabled component that handles it, and calls every such
// component of that object in component order.
class PointerHandler
{
public:
    virtual ~PointerHandler() = default;
    virtual bool HandlesPointerEvent(PointerEventKind kind) const = 0;
    virtual void OnPointerEvent(PointerEventKind kind, const PointerEvent& event) = 0;
};
} // namespace Stage
