/*
 * Turns raw touch, mouse and text events into a per-frame snapshot that game code polls. The event
 * methods only record what happened, and nothing becomes visible until Latch runs. Latch replays
 * the queue in order into finger and button state, keeps back what the frame cannot show, and
 * rebuilds the touch list. Mouse position and text bypass the queue. The static Input methods read
 * the latched state of the current World's driver, so answers stay the same between two Latch
 * calls.
 */
#include "stage/input/InputDriver.h"

#include "stage/detail/WorldState.h"
#include "stage/input/Input.h"

#include <algorithm>
#include <unordered_set>

namespace Stage
{
void InputDriver::TouchDown(int fingerId, Vector2 position)
{
    m_Pending.push_back(Pending{Kind::Down, fingerId, position});
}

void InputDriver::TouchMove(int fingerId, Vector2 position)
{
    m_Pending.push_back(Pending{Kind::Move, fingerId, position});
}

void InputDriver::TouchUp(int fingerId)
{
    m_Pending.push_back(Pending{Kind::Up, fingerId, {}});
}

void InputDriver::TouchCancel(int fingerId)
{
    m_Pending.push_back(Pending{Kind::Cancel, fingerId, {}});
}

void InputDriver::MouseMove(Vector2 position)
{
    m_PendingMouse = position;
}

void InputDriver::MouseDown(int button)
{
    // Latch indexes the button arrays with this id unchecked, so out-of-range buttons must be
    // dropped here.
    if (button >= 0 && button < MouseButtons)
    {
        m_Pending.push_back(Pending{Kind::MouseDown, button, {}});
    }
}

void InputDriver::MouseUp(int button)
{
    if (button >= 0 && button < MouseButtons)
    {
        m_Pending.push_back(Pending{Kind::MouseUp, button, {}});
    }
}

void InputDriver::TypeText(std::string utf8)
{
    m_PendingText += utf8;
}

// Returns null for an unknown id. Treat the pointer as valid only until m_Fingers changes; Latch
// looks it up anew for each event.
InputDriver::Finger* InputDriver::FindFinger(int id)
{
    for (Finger& finger : m_Fingers)
    {
        if (finger.Id == id)
        {
            return &finger;
        }
    }
    return nullptr;
}

void InputDriver::Latch()
{
    // Fingers lifted or cancelled last frame are gone now.
    std::erase_if(m_Fingers, [](const Finger& finger)
                  { return finger.Phase == TouchPhase::Ended || finger.Phase == TouchPhase::Canceled; });
    // Movement is measured from the position at the end of the previous Latch, so this must run
    // before any event is applied.
    for (Finger& finger : m_Fingers)
    {
        finger.Previous = finger.Position;
        finger.Moved = false;
        finger.ChangedThisFrame = false;
    }
    // Down and up flags last one frame, while m_Held carries over.
    m_Down.fill(false);
    m_Up.fill(false);

    // Events that cannot show in this frame (a release right after a press, and everything after it
    // for the same finger or button) wait for the next one, in order.
    std::vector<Pending> deferred;
    std::unordered_set<int> blockedFingers;
    std::array<bool, MouseButtons> buttonUsed{};
    std::array<bool, MouseButtons> buttonBlocked{};
    for (const Pending& event : m_Pending)
    {
        if (event.Type == Kind::MouseDown || event.Type == Kind::MouseUp)
        {
            const int b = event.Id;
            const bool down = event.Type == Kind::MouseDown;
            // For a button that starts released, Down, Up, Down shows only the first press now.
            // The Up differs from the held state and blocks the button, so the second Down waits
            // too; unblocked, it would match m_Held and be lost below.
            if (buttonBlocked[b] || (buttonUsed[b] && m_Held[b] != down))
            {
                buttonBlocked[b] = true;
                deferred.push_back(event);
                continue;
            }
            // A repeated press or release changes nothing and is dropped, not deferred.
            if (m_Held[b] == down)
            {
                continue;
            }
            m_Held[b] = down;
            (down ? m_Down : m_Up)[b] = true;
            buttonUsed[b] = true;
            continue;
        }
        if (blockedFingers.count(event.Id) != 0)
        {
            deferred.push_back(event);
            continue;
        }
        Finger* finger = FindFinger(event.Id);
        switch (event.Type)
        {
        case Kind::Down:
            // A Down for a finger that is already touching adds no second entry.
            if (finger == nullptr)
            {
                Finger added;
                added.Id = event.Id;
                added.Position = event.Position;
                added.Previous = event.Position;
                added.Phase = TouchPhase::Began;
                added.ChangedThisFrame = true;
                m_Fingers.push_back(added);
            }
            else if (finger->Phase == TouchPhase::Ended || finger->Phase == TouchPhase::Canceled)
            {
                blockedFingers.insert(event.Id);
                deferred.push_back(event);
            }
            break;
        case Kind::Move:
            if (finger != nullptr)
            {
                finger->Position = event.Position;
                // A move in the frame the finger landed updates its position but leaves it Began;
                // from the next frame on, a move counts as Moved.
                finger->Moved = finger->Phase != TouchPhase::Began || !finger->ChangedThisFrame;
            }
            break;
        case Kind::Up:
        case Kind::Cancel:
            if (finger == nullptr)
            {
                break;
            }
            // The finger landed in this same Latch, so its release waits. Down, Up, Down, Up
            // queued together for one id takes four frames: Began, Ended, Began, Ended.
            if (finger->ChangedThisFrame)
            {
                blockedFingers.insert(event.Id);
                deferred.push_back(event);
                break;
            }
            finger->Phase = event.Type == Kind::Up ? TouchPhase::Ended : TouchPhase::Canceled;
            finger->ChangedThisFrame = true;
            // A new Down with this id must wait until the next Latch has erased the ended finger.
            blockedFingers.insert(event.Id);
            break;
        default:
            break;
        }
    }
    // Deferred events go to the front of the next frame's queue, ahead of anything recorded later.
    m_Pending = std::move(deferred);

    m_Touches.clear();
    for (Finger& finger : m_Fingers)
    {
        // Replaces last frame's Began, so that phase is reported for one frame only.
        if (!finger.ChangedThisFrame)
        {
            finger.Phase = finger.Moved ? TouchPhase::Moved : TouchPhase::Stationary;
        }
        Touch touch;
        touch.FingerId = finger.Id;
        touch.Position = finger.Position;
        // Several moves in a frame add up: from x 10 to 14 to 20 gives a delta of 10. A finger
        // that has just begun reports zero even if it moved.
        touch.DeltaPosition = finger.Phase == TouchPhase::Began ? Vector2{} : finger.Position - finger.Previous;
        touch.Phase = finger.Phase;
        m_Touches.push_back(touch);
    }

    // Only the latest position counts, and it persists through frames without mouse movement.
    m_MousePosition = m_PendingMouse;
    m_TypedText = std::move(m_PendingText);
    // A moved-from string has unspecified content, so it is cleared to keep old text from being
    // reported again.
    m_PendingText.clear();
}

bool InputDriver::ButtonHeld(int button) const
{
    return button >= 0 && button < MouseButtons && m_Held[button];
}

bool InputDriver::ButtonWentDown(int button) const
{
    return button >= 0 && button < MouseButtons && m_Down[button];
}

bool InputDriver::ButtonWentUp(int button) const
{
    return button >= 0 && button < MouseButtons && m_Up[button];
}

namespace
{
const InputDriver& CurrentInput()
{
    return detail::CurrentState().InputInstance;
}
} // namespace

int Input::TouchCount()
{
    return static_cast<int>(CurrentInput().Touches().size());
}

Touch Input::GetTouch(int index)
{
    const auto& touches = CurrentInput().Touches();
    // An index outside the current touches yields a default Touch instead of failing.
    if (index < 0 || static_cast<std::size_t>(index) >= touches.size())
    {
        return Touch{};
    }
    return touches[static_cast<std::size_t>(index)];
}

Vector3 Input::MousePosition()
{
    return CurrentInput().MousePosition();
}

bool Input::GetMouseButton(int button)
{
    return CurrentInput().ButtonHeld(button);
}

bool Input::GetMouseButtonDown(int button)
{
    return CurrentInput().ButtonWentDown(button);
}

bool Input::GetMouseButtonUp(int button)
{
    return CurrentInput().ButtonWentUp(button);
}

std::string Input::InputString()
{
    return CurrentInput().TypedText();
}
} // namespace Stage
