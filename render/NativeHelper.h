#pragma once

#include "stage/math/Vector3.h"
#include "stage/render/ParticleSystem.h"

namespace Stage
{
class SceneObject;
}

namespace Brannock::Game::Renderers
{

// Scaling of effects' particle systems.
class NativeHelper
{
public:
    NativeHelper() = delete;

    // Every active particle system at or under the object: the scaling mode, and its local scale times
    // `scale` on all three axes.
    static void ResizeFx(Stage::SceneObject& object, float scale, Stage::ParticleSystemScalingMode mode);
    // Every active particle system at or under the object: local scaling mode and this local scale.
    static void SetFxScale(Stage::SceneObject& object, Stage::Vector3 scale);
};

} // namespace Brannock::Game::Renderers
