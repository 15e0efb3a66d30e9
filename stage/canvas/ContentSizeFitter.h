#pragma once

#include "stage/canvas/RectTransform.h"
#include "stage/scene/Component.h"

namespace Stage
{
enum class FitMode
{
    Unconstrained,
    MinSize,
    PreferredSize,
};

// Sets its own rect's size delta in the layout pass so that its size on each fitted axis equals its
// minimum or preferred size.
class ContentSizeFitter : public Component
{
public:
    using RequiredComponents = ComponentList<RectTransform>;

    FitMode HorizontalFit() const { return m_Fit[0]; }
    void SetHorizontalFit(FitMode mode);
    FitMode VerticalFit() const { return m_Fit[1]; }
    void SetVerticalFit(FitMode mode);
    FitMode Fit(int axis) const { return m_Fit[axis]; }

    void OnEnable() override;
    void OnDisable() override;
    void Deserialize(const FieldReader& reader);
    void CloneFrom(const ContentSizeFitter& original, CloneContext& context);

private:
    void MarkDirty();

    FitMode m_Fit[2] = {FitMode::Unconstrained, FitMode::Unconstrained};
};
} // namespace Stage
