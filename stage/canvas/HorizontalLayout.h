#pragma once

#include "stage/canvas/AxisLayout.h"

namespace Stage
{
// Lays its active children out in one row (see AxisLayout).
class HorizontalLayout : public AxisLayout
{
public:
    HorizontalLayout() : AxisLayout(0) {}

    void Deserialize(const FieldReader& reader) { ReadAxisFields(reader); }
    void CloneFrom(const HorizontalLayout& original, CloneContext& context)
    {
        (void)context;
        CopyAxisFields(original);
    }
};
} // namespace Stage
