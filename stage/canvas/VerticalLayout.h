#pragma once

#include "stage/canvas/AxisLayout.h"

namespace Stage
{
// Lays its active children out in one column (see AxisLayout).
class VerticalLayout : public AxisLayout
{
public:
    VerticalLayout() : AxisLayout(1) {}

    void Deserialize(const FieldReader& reader) { ReadAxisFields(reader); }
    void CloneFrom(const VerticalLayout& original, CloneContext& context)
    {
        (void)context;
        CopyAxisFields(original);
    }
};
} // namespace Stage
