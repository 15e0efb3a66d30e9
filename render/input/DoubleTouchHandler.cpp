/*
 * Picks the one finger that may tap in each frame and compares its start with a stored earlier tap
 * in time and distance. The stored time and position are the only state kept between frames, and a
 * position of exactly (0, 0) means that no tap is stored. A match makes the update report the
 * ground point and forget the pair.
 */
#include "render/input/DoubleTouchHandler.h"

#include "foundation/runtime/DateTimeUtils.h"
#include "render/NativeHelper.h"
#include "render/input/SwipeHandler.h"
#include "render/input/ViewSeams.h"
#include "stage/input/Input.h"

namespace Brannock::Game::Renderers
{

void DoubleTouchHandler::Update()
{
    if (!Handle())
    {
        return;
    }
    // This is the first tap's position, so it has to be converted before the reset clears it.
    const Stage::Vector3 ground = ViewSeams::ScreenToGround(m_LastTouchScreenPos);
    if (OnDoubleTouch)
    {
        OnDoubleTouch(ground);
    }
    // Without this a third quick tap would complete another pair instead of starting a new one.
    ResetData();
}

void DoubleTouchHandler::ResetData()
{
    m_LastTouchTicks = 0;
    m_LastTouchScreenPos = Stage::Vector2::Zero();
}

bool DoubleTouchHandler::Handle()
{
    const int count = Stage::Input::TouchCount();
    if (count == 0)
    {
        return false;
    }
    if (count > 2)
    {
        ResetData();
        return false;
    }
    const std::optional<JoystickState> joystick = ViewSeams::Joystick();
    const bool joystickInUse = joystick && joystick->InUse;
    Stage::Touch touch;
    if (count == 2)
    {
        if (!joystickInUse)
        {
            ResetData();
            return false;
        }
        touch = FartherTouch(Stage::Input::GetTouch(0), Stage::Input::GetTouch(1), joystick->FingerPosition);
    }
    else
    {
        if (joystickInUse)
        {
            return false;
        }
        touch = Stage::Input::GetTouch(0);
    }
    if (touch.Phase != Stage::TouchPhase::Began)
    {
        return false;
    }
    if (NativeHelper::IsTouchOnGUI(touch))
    {
        ResetData();
        return false;
    }
    const std::int64_t now = Engine::Utilities::DateTimeUtils::NowTicks();
    if (now - m_LastTouchTicks > TouchMaxDelay)
    {
        // A gap of 500 still counts and 501 does not; the cleared position then makes this tap the
        // first of a new pair.
        ResetData();
    }
    if (m_LastTouchScreenPos.x == 0.0f && m_LastTouchScreenPos.y == 0.0f)
    {
        m_LastTouchScreenPos = touch.Position;
        m_LastTouchTicks = now;
        return false;
    }
    return (touch.Position - m_LastTouchScreenPos).Magnitude() <= MinTouchDistance;
}

} // namespace Brannock::Game::Renderers
