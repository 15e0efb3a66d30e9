#pragma once

#include "stage/core/Ref.h"

namespace Stage
{
class SceneObject;
}

namespace Brannock
{
class MainGame;
}

namespace Brannock::Game::Logic
{
class Pregame;

// The start scene: the interface canvas with its screen roots, the screen executors, the main-thread
// queue with the download and log services, the pool holder and preview camera, and the entry and
// pre-game components. Built in code, since the engine's scene file is not part of this client.
struct StartScene
{
    Stage::Ref<MainGame> Main;
    Stage::Ref<Pregame> Flow;

    // Builds it in the current World. The pre-game flow starts on the next frame.
    static StartScene Build();
};

} // namespace Brannock::Game::Logic
