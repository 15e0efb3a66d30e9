#pragma once

#include "stage/canvas/RectTransform.h"
#include "stage/core/Ref.h"
#include "stage/routine/RoutineHandle.h"
#include "stage/scene/Component.h"

#include <functional>

namespace Brannock::Engine::Utilities::Native::UI
{
// Hides its node 0.1 s after a press anywhere outside its rectangle (tooltips, open lists).
class UIHideIfClickedOutSide : public Stage::Component
{
public:
    std::function<void()> Hidden;

    void Awake() override;
    void OnEnable() override;
    void CloneFrom(const UIHideIfClickedOutSide& original, Stage::CloneContext& context);

    // True when the current pointer lies inside the rectangle (lower and left edges inclusive).
    static bool IsClickOnGUI(const Stage::RectTransform& rect);

private:
    Stage::Routine Watch();

    Stage::Ref<Stage::RectTransform> m_RectTransform;
};
} // namespace Brannock::Engine::Utilities::Native::UI
