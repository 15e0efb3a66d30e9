#pragma once

#include "stage/scene/Component.h"

#include <string_view>

namespace Brannock::Game::Renderers
{

// Keeps an interface canvas placed in the 3D world facing the game camera at one size on screen, drawn
// over the scene. Content templates put it beside the canvas.
class WorldSpaceCanvas : public Stage::Component
{
public:
    static constexpr Stage::FrameHooks WantedHooks = Stage::FrameHooks::LateUpdate;
    static constexpr float ScaleFactor = 0.0025f;
    // The interface material's depth-test mode, and the mode that always passes.
    static constexpr std::string_view DepthTestProperty = "_UIDepthTestMode";
    static constexpr int DepthTestAlways = 8;

    void Start() override;
    void LateUpdate() override;
};

} // namespace Brannock::Game::Renderers
