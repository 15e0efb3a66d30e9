/*
 * Holds the two opening steps that timed effects share: showing the hidden effect and starting its
 * animation players.
 */
#include "world/effects/EffectSteps.h"

#include "render/AnimationPlayer.h"
#include "stage/scene/Transform.h"

namespace Brannock::Game::Components::EffectSteps
{

void ActivateFirstChild(Stage::SceneObject& holder)
{
    Stage::Transform& transform = holder.GetTransform();
    if (transform.ChildCount() > 0)
    {
        transform.GetChild(0).GetSceneObject().SetActive(true);
    }
}

float StartPlayers(Stage::SceneObject& holder)
{
    // Negative means no player started, which keeps a real duration of 0 distinct.
    float duration = -1.0f;
    for (AnimationPlayer* player : holder.GetComponentsInChildren<AnimationPlayer>(true))
    {
        player->Play();
        // A player without prepared parameters does not start and decides nothing.
        if (player->IsPlaying())
        {
            // The last started player wins, not the longest: 3 s followed by 1 s gives 1.
            duration = player->Duration();
        }
    }
    return duration;
}

} // namespace Brannock::Game::Components::EffectSteps
