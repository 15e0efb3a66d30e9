#pragma once

#include "stage/scene/Component.h"

namespace Stage
{
class FieldReader;

// Marks a canvas as one that takes pointer hits; without it taps pass through the canvas.
class CanvasRaycaster : public Component
{
public:
    void Deserialize(const FieldReader& reader) { (void)reader; }
    void CloneFrom(const CanvasRaycaster& original, CloneContext& context)
    {
        (void)original;
        (void)context;
    }
};
} // namespace Stage
