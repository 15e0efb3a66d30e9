#pragma once

namespace Stage
{
class SceneObject;
}

namespace Brannock::Game::Renderers::detail
{

// The object's own layer; a layer the engine's table lacks (-1) leaves it as it is.
void SetLayer(Stage::SceneObject& object, int layer);
// The object and every active object beneath it.
void SetLayerOfActiveParts(Stage::SceneObject& object, int layer);

} // namespace Brannock::Game::Renderers::detail
