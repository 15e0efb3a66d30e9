#pragma once

#include "stage/canvas/RectTransform.h"
#include "stage/scene/Component.h"

namespace Stage
{
class FieldReader;

// Clips the hit tests of descendants to the rect of its object's graphic (a shaped mask counts as its
// rect). `ShowMaskGraphic` is recorded.
class Mask : public Component
{
public:
    using RequiredComponents = ComponentList<RectTransform>;

    bool ShowMaskGraphic() const { return m_ShowMaskGraphic; }
    void SetShowMaskGraphic(bool value) { m_ShowMaskGraphic = value; }

    void Deserialize(const FieldReader& reader);
    void CloneFrom(const Mask& original, CloneContext& context)
    {
        (void)context;
        m_ShowMaskGraphic = original.m_ShowMaskGraphic;
    }

private:
    bool m_ShowMaskGraphic = true;
};
} // namespace Stage
