/*
 * Reads the touches once a frame and turns them into pinch distances or swipe movements, trying
 * the pinch first and the swipe only when the frame was not a pinch frame. The joystick state
 * decides which finger may act, and without that state the frame is skipped. Two time stamps keep
 * the gestures apart: recent joystick use blocks pinching, and a recent pinch blocks swiping.
 */
#include "render/input/SwipeHandler.h"

#include "foundation/extensions/LinqExtensions.h"
#include "foundation/runtime/DateTimeUtils.h"
#include "render/NativeHelper.h"
#include "render/input/ViewSeams.h"
#include "stage/input/Input.h"

#include <array>

namespace Brannock::Game::Renderers
{
namespace
{

bool JustEnded(const Stage::Touch& touch)
{
    return touch.Phase == Stage::TouchPhase::Ended || touch.Phase == Stage::TouchPhase::Canceled;
}

} // namespace

Stage::Touch FartherTouch(const Stage::Touch& first, const Stage::Touch& second, Stage::Vector2 point)
{
    // At equal distances the first touch is kept.
    const std::array<Stage::Touch, 2> touches{first, second};
    // Squared distances order the touches just as plain distances do, without a square root.
    return Engine::Utilities::Extensions::LinqExtensions::MaxBy(touches, [point](const Stage::Touch& touch)
                                                                { return (touch.Position - point).SqrMagnitude(); });
}

void SwipeHandler::Awake()
{
    s_Instance = this;
}

void SwipeHandler::OnDestroy()
{
    // Another instance may have taken the slot since, so only the current holder clears it.
    if (s_Instance == this)
    {
        s_Instance = nullptr;
    }
}

void SwipeHandler::Update()
{
    const std::optional<JoystickState> joystick = ViewSeams::Joystick();
    if (!joystick)
    {
        return;
    }
    const std::int64_t now = Engine::Utilities::DateTimeUtils::NowTicks();
    if (joystick->InUse)
    {
        // Stamped before the pinch check, which therefore stays blocked until more than 100 has
        // passed since the joystick was last in use.
        m_LastJoyStickTicks = now;
    }
    if (!DetectPinch(joystick->InUse, now))
    {
        DetectSwipe(joystick->InUse, joystick->FingerPosition, now);
    }
}

bool SwipeHandler::DetectPinch(bool joystickInUse, std::int64_t now)
{
    if (now - m_LastJoyStickTicks <= DelayDetect || Stage::Input::TouchCount() < 2 || joystickInUse)
    {
        // Zero means no pinch is under way, so the next two-finger frame only records a starting
        // distance and reports nothing.
        m_PinchingLastDist = 0.0f;
        return false;
    }
    const Stage::Touch first = Stage::Input::GetTouch(0);
    const Stage::Touch second = Stage::Input::GetTouch(1);
    const float distance = (first.Position - second.Position).Magnitude();
    if (m_PinchingLastDist <= 0.0f)
    {
        const bool onInterface = NativeHelper::IsTouchOnGUI(first) || NativeHelper::IsTouchOnGUI(second);
        // While either finger is on the interface the distance stays 0, and the start is tried
        // again in the next frame.
        m_PinchingLastDist = onInterface ? 0.0f : distance;
    }
    else if (distance != m_PinchingLastDist)
    {
        const float previous = m_PinchingLastDist;
        m_PinchingLastDist = distance;
        if (OnPinchingDetected)
        {
            // Fingers going from 300 to 260 pixels apart report 40, and going back to 300 reports
            // -40.
            OnPinchingDetected(previous - distance);
        }
        m_LastPinchTicks = now;
    }
    if (JustEnded(first) || JustEnded(second))
    {
        m_PinchingLastDist = 0.0f;
    }
    return true;
}

void SwipeHandler::DetectSwipe(bool joystickInUse, Stage::Vector2 joystickFinger, std::int64_t now)
{
    // After a pinch the remaining finger would otherwise be read as a swipe at once.
    if (now - m_LastPinchTicks <= DelayDetect)
    {
        m_CurrentAction = CurrentAction::None;
        return;
    }
    const int count = Stage::Input::TouchCount();
    std::optional<Stage::Touch> picked;
    if (count == 1 && !joystickInUse)
    {
        picked = Stage::Input::GetTouch(0);
    }
    else if (count == 2 && joystickInUse)
    {
        picked = FartherTouch(Stage::Input::GetTouch(0), Stage::Input::GetTouch(1), joystickFinger);
    }
    // The zone is measured from the joystick's reported finger position even when the joystick is
    // not in use.
    if (!picked || (picked->Position - joystickFinger).Magnitude() <= JoystickZone)
    {
        m_CurrentAction = CurrentAction::None;
        return;
    }
    const Stage::Touch& touch = *picked;
    if (touch.Phase == Stage::TouchPhase::Began)
    {
        if (NativeHelper::IsTouchOnGUI(touch))
        {
            m_CurrentAction = CurrentAction::None;
            return;
        }
        m_PressPos = m_LastPressPos = touch.Position;
        m_CurrentAction = CurrentAction::Swipe;
    }
    else if (m_CurrentAction != CurrentAction::Swipe)
    {
        // A finger whose start was not accepted cannot begin a swipe midway; it has to touch down
        // again.
        return;
    }
    if (JustEnded(touch))
    {
        m_CurrentAction = CurrentAction::None;
        return;
    }
    if (touch.Phase == Stage::TouchPhase::Moved)
    {
        m_PressPos = touch.Position;
    }
    // Moving from (100, 100) to (110, 95) reports (10, -5); a resting finger reports nothing.
    const Stage::Vector2 delta = m_PressPos - m_LastPressPos;
    if (delta.x == 0.0f && delta.y == 0.0f)
    {
        return;
    }
    m_LastPressPos = m_PressPos;
    if (OnSwipeDetected)
    {
        OnSwipeDetected(delta);
    }
}

} // namespace Brannock::Game::Renderers
