#pragma once

#include "stage/math/Vector3.h"
#include "stage/render/ParticleSystem.h"

namespace Stage
{
class RectTransform;
class SceneObject;
struct Touch;
} // namespace Stage

namespace Brannock::Game::Renderers
{

// Interface hit tests, scaling of effects' particle systems and the tablet test.
class NativeHelper
{
public:
    NativeHelper() = delete;

    // Every active particle system at or under the object: the scaling mode, and its local scale times
    // `scale` on all three axes.
    static void ResizeFx(Stage::SceneObject& object, float scale, Stage::ParticleSystemScalingMode mode);
    // Every active particle system at or under the object: local scaling mode and this local scale.
    static void SetFxScale(Stage::SceneObject& object, Stage::Vector3 scale);

    // With a mouse pointer (the editor, a desktop player): whether it is over the interface; with touches:
    // whether any current touch is.
    [[nodiscard]] static bool IsClickOnGUI();
    // Whether the pointer (the mouse, or the first touch; false without one) lies inside the rectangle.
    [[nodiscard]] static bool IsClickOnGUI(const Stage::RectTransform& transform);
    [[nodiscard]] static bool IsTouchOnGUI(const Stage::Touch& touch);
    // A screen diagonal of more than 6.5 inches whose longer side over its shorter side, in whole numbers,
    // is less than 2.
    [[nodiscard]] static bool IsTablet();
    [[nodiscard]] static bool IsTablet(int width, int height, float dpi);
};

} // namespace Brannock::Game::Renderers
