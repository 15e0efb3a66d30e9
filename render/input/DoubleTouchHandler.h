#pragma once

#include "stage/math/Vector2.h"
#include "stage/math/Vector3.h"
#include "stage/scene/Component.h"

#include <cstdint>
#include <functional>

namespace Brannock::Game::Renderers
{

// Recognises two quick taps at one place and reports the ground position under them (the play zone's
// quick blink).
class DoubleTouchHandler : public Stage::Component
{
public:
    static constexpr Stage::FrameHooks WantedHooks = Stage::FrameHooks::Update;
    static constexpr std::int64_t TouchMaxDelay = 500; // milliseconds
    static constexpr float MinTouchDistance = 50.0f;   // pixels, inclusive

    std::function<void(Stage::Vector3)> OnDoubleTouch;

    // Whether this frame's tap completes a double tap.
    bool Handle();
    void ResetData();

    void Update() override;

private:
    std::int64_t m_LastTouchTicks = 0;
    Stage::Vector2 m_LastTouchScreenPos;
};

} // namespace Brannock::Game::Renderers
