#pragma once

#include "stage/input/Touch.h"
#include "stage/math/Vector2.h"
#include "stage/scene/Component.h"

#include <cstdint>
#include <functional>
#include <optional>

namespace Brannock::Game::Renderers
{

// The gesture reader: turns one- and two-finger touches into swipe and pinch events for the game camera,
// keeping away from the fingers that drive the on-screen joystick. A start-scene singleton.
class SwipeHandler : public Stage::Component
{
public:
    static constexpr Stage::FrameHooks WantedHooks = Stage::FrameHooks::Update;
    static constexpr std::int64_t DelayDetect = 100; // milliseconds
    // A finger this close to the joystick's finger (pixels, inclusive) never swipes.
    static constexpr float JoystickZone = 200.0f;

    enum class CurrentAction
    {
        None = 0,
        Swipe = 1,
        Pinch = 2,
    };

    // The finger's movement in screen pixels since the last report.
    using OnSwipeDetectedHandler = std::function<void(Stage::Vector2 axis)>;
    // The previous distance between the fingers minus the current one; positive when they close.
    using OnPinchingDetectedHandler = std::function<void(float distance)>;

    [[nodiscard]] static SwipeHandler* Instance() { return s_Instance; }

    OnSwipeDetectedHandler OnSwipeDetected;
    OnPinchingDetectedHandler OnPinchingDetected;

    [[nodiscard]] CurrentAction Action() const { return m_CurrentAction; }

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    // False when the frame was not a pinch frame.
    bool DetectPinch(bool joystickInUse, std::int64_t now);
    void DetectSwipe(bool joystickInUse, Stage::Vector2 joystickFinger, std::int64_t now);

    static inline SwipeHandler* s_Instance = nullptr;

    Stage::Vector2 m_PressPos;
    Stage::Vector2 m_LastPressPos;
    float m_PinchingLastDist = 0.0f;
    std::int64_t m_LastJoyStickTicks = 0;
    std::int64_t m_LastPinchTicks = 0;
    CurrentAction m_CurrentAction = CurrentAction::None;
};

// The touch of the two that lies farther from a point (the other drives the joystick).
[[nodiscard]] Stage::Touch FartherTouch(const Stage::Touch& first, const Stage::Touch& second, Stage::Vector2 point);

} // namespace Brannock::Game::Renderers
