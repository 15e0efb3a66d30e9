#pragma once

#include "stage/scene/SceneObject.h"

namespace Brannock::Game::Components::EffectSteps
{

// Shows the holder's first child, the effect proper.
void ActivateFirstChild(Stage::SceneObject& holder);
// Starts every animation player under the holder with its prepared parameters; the duration in seconds
// of the last one that started, or a negative value when none did.
float StartPlayers(Stage::SceneObject& holder);

} // namespace Brannock::Game::Components::EffectSteps
