/*
 * Stores one fit mode per axis, index 0 horizontal and index 1 vertical. The setters and the
 * enable and disable callbacks mark the rect's layout dirty, so the next layout pass picks up the
 * change; loading and cloning only write the modes.
 */
#include "stage/canvas/ContentSizeFitter.h"

#include "stage/math/Mathf.h"
#include "stage/scene/FieldReader.h"

namespace Stage
{
void ContentSizeFitter::MarkDirty()
{
    static_cast<RectTransform&>(GetTransform()).MarkLayoutDirty();
}

void ContentSizeFitter::SetHorizontalFit(FitMode mode)
{
    m_Fit[0] = mode;
    MarkDirty();
}

void ContentSizeFitter::SetVerticalFit(FitMode mode)
{
    m_Fit[1] = mode;
    MarkDirty();
}

void ContentSizeFitter::OnEnable()
{
    MarkDirty();
}

void ContentSizeFitter::OnDisable()
{
    MarkDirty();
}

void ContentSizeFitter::Deserialize(const FieldReader& reader)
{
    if (auto fit = reader.Int("horizontalFit"))
    {
        // Out-of-range numbers land on the nearest mode: -1 becomes Unconstrained, 7 becomes
        // PreferredSize.
        m_Fit[0] = static_cast<FitMode>(Mathf::Clamp(*fit, 0, 2));
    }
    if (auto fit = reader.Int("verticalFit"))
    {
        m_Fit[1] = static_cast<FitMode>(Mathf::Clamp(*fit, 0, 2));
    }
}

void ContentSizeFitter::CloneFrom(const ContentSizeFitter& original, CloneContext& context)
{
    (void)context;
    m_Fit[0] = original.m_Fit[0];
    m_Fit[1] = original.m_Fit[1];
}
} // namespace Stage
