#pragma once

namespace Brannock::Game::Objects
{

// The world's seams over the renderers of the start scene: the effect factory (shadows and chaining
// lines through the FXRenderer), the creature and gather-point template names, and the frame-rate
// counter. Each call reaches the start scene's component when it runs, so a missing renderer does
// nothing (no shadow, no lines to remove, an empty name, 0 frames a second).
class RenderSeams
{
public:
    RenderSeams() = delete;

    // Fills the effect, creature-name and view-helper seams of WorldSeams.
    static void Install();
};

} // namespace Brannock::Game::Objects
