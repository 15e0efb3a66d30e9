#pragma once

#include "stage/input/Touch.h"
#include "stage/math/Vector2.h"
#include "stage/math/Vector3.h"

#include <array>
#include <string>
#include <vector>

namespace Stage
{
// Injects pointer and text input. Events are latched at the next frame's Begin phase: a finger that
// went down shows Began; moved since the last frame, Moved (last position, summed delta); unchanged,
// Stationary; lifted, Ended in this frame and gone the next (Canceled likewise). A finger or mouse
// button that went down and up between two frames shows the press in one frame and the release in the
// next, so no tap is lost.
class InputDriver
{
public:
    static constexpr int MouseButtons = 3;

    void TouchDown(int fingerId, Vector2 position);
    void TouchMove(int fingerId, Vector2 position);
    void TouchUp(int fingerId);
    void TouchCancel(int fingerId);
    void MouseMove(Vector2 position);
    void MouseDown(int button);
    void MouseUp(int button);
    // UTF-8; backspace is "\b", enter "\n".
    void TypeText(std::string utf8);

    // Called by the World in each frame's Begin phase.
    void Latch();

    // This frame's latched state.
    const std::vector<Touch>& Touches() const { return m_Touches; }
    Vector3 MousePosition() const { return Vector3(m_MousePosition, 0.0f); }
    bool ButtonHeld(int button) const;
    bool ButtonWentDown(int button) const;
    bool ButtonWentUp(int button) const;
    // Text typed since the previous frame.
    const std::string& TypedText() const { return m_TypedText; }

private:
    enum class Kind
    {
        Down,
        Move,
        Up,
        Cancel,
        MouseDown,
        MouseUp,
    };
    struct Pending
    {
        Kind Type;
        int Id;
        Vector2 Position;
    };
    struct Finger
    {
        int Id = 0;
        Vector2 Position;
        Vector2 Previous;
        TouchPhase Phase = TouchPhase::Began;
        bool Moved = false;
        bool ChangedThisFrame = false;
    };

    Finger* FindFinger(int id);

    std::vector<Pending> m_Pending;
    std::string m_PendingText;
    Vector2 m_PendingMouse;
    std::vector<Finger> m_Fingers;
    std::vector<Touch> m_Touches;
    Vector2 m_MousePosition;
    std::array<bool, MouseButtons> m_Held{};
    std::array<bool, MouseButtons> m_Down{};
    std::array<bool, MouseButtons> m_Up{};
    std::string m_TypedText;
};
} // namespace Stage
