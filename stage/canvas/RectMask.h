#pragma once

#include "stage/canvas/RectTransform.h"
#include "stage/scene/Component.h"

namespace Stage
{
class FieldReader;

// Clips the hit tests of descendants to its rect.
class RectMask : public Component
{
public:
    using RequiredComponents = ComponentList<RectTransform>;

    void Deserialize(const FieldReader& reader) { (void)reader; }
    void CloneFrom(const RectMask& original, CloneContext& context)
    {
        (void)original;
        (void)context;
    }
};
} // namespace Stage
