#pragma once

#include "stage/core/Ref.h"
#include "stage/scene/Layers.h"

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

    // The project's layer table: the engine's "UI" layer, then the client's own layers from 8 on.
    static constexpr Stage::LayerName ProjectLayers[] = {
        {5, "UI"},      {8, "Terrain Objects"}, {9, "Game Objects"}, {10, "Model Previews"},
        {11, "Leader"}, {12, "Other Roles"},    {13, "NPC"},         {14, "Pet"},
        {15, "Map Fx"}, {16, "Equip Fx"},       {17, "Skill Fx"},    {18, "Object Fx"},
        {19, "Shadow"},
    };

    // Builds it in the current World (naming its layers first). The pre-game flow starts on the next frame.
    static StartScene Build();
};

} // namespace Brannock::Game::Logic
