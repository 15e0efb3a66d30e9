/*
 * Polls the input from a coroutine and deactivates the node after a press outside its rectangle.
 * OnEnable starts Watch, which tests NewPress frame by frame and hands a press to IsClickOnGUI.
 * NewPress and PointerPosition both prefer the first touch to the mouse, so press and position
 * come from the same device. Without a rectangle from Awake, a press counts as outside.
 */
#include "gui/native/UIHideIfClickedOutSide.h"

#include "stage/canvas/Canvas.h"
#include "stage/canvas/RectUtility.h"
#include "stage/input/Input.h"
#include "stage/scene/SceneObject.h"

namespace Brannock::Engine::Utilities::Native::UI
{
namespace
{
// A new press this frame: the mouse's primary button went down, or the first touch began, moved or
// was cancelled.
bool NewPress()
{
    if (Stage::Input::TouchCount() > 0)
    {
        const Stage::TouchPhase phase = Stage::Input::GetTouch(0).Phase;
        return phase == Stage::TouchPhase::Began || phase == Stage::TouchPhase::Moved ||
               phase == Stage::TouchPhase::Canceled;
    }
    return Stage::Input::GetMouseButtonDown(0);
}

Stage::Vector2 PointerPosition()
{
    if (Stage::Input::TouchCount() > 0)
    {
        return Stage::Input::GetTouch(0).Position;
    }
    const Stage::Vector3 mouse = Stage::Input::MousePosition();
    return Stage::Vector2(mouse.x, mouse.y);
}
} // namespace

bool UIHideIfClickedOutSide::IsClickOnGUI(const Stage::RectTransform& rect)
{
    const Stage::Canvas* canvas = rect.GetSceneObject().GetComponentInParent<Stage::Canvas>(true);
    return Stage::RectUtility::RectangleContainsScreenPoint(rect, PointerPosition(),
                                                            canvas == nullptr ? nullptr : canvas->EventCamera());
}

void UIHideIfClickedOutSide::Awake()
{
    m_RectTransform = dynamic_cast<Stage::RectTransform*>(&GetTransform());
}

void UIHideIfClickedOutSide::OnEnable()
{
    (void)StartRoutine(Watch(), "UIHideIfClickedOutSide");
}

Stage::Routine UIHideIfClickedOutSide::Watch()
{
    // Skips the enabling frame, so a mouse press that went down in it is not taken for an outside
    // click.
    co_await Stage::NextFrame{};
    while (true)
    {
        if (NewPress())
        {
            const Stage::RectTransform* rect = m_RectTransform.Get();
            if (rect != nullptr && IsClickOnGUI(*rect))
            {
                // The wait is needed before continuing: the same press would still be reported in
                // this frame and the loop would never yield.
                co_await Stage::NextFrame{};
                continue;
            }
            const Stage::WaitForSeconds delay{0.1};
            co_await delay;
            // The node is already inactive when Hidden runs. The watch then ends, and the next
            // OnEnable starts a new one.
            GetSceneObject().SetActive(false);
            if (Hidden)
            {
                Hidden();
            }
            co_return;
        }
        co_await Stage::NextFrame{};
    }
}

void UIHideIfClickedOutSide::CloneFrom(const UIHideIfClickedOutSide&, Stage::CloneContext&) {}
} // namespace Brannock::Engine::Utilities::Native::UI
