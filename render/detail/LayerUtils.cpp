/*
 * Sets layers on one object or down its active hierarchy, ignoring negative layer numbers.
 */
#include "render/detail/LayerUtils.h"

#include "stage/scene/SceneObject.h"

namespace Brannock::Game::Renderers::detail
{

void SetLayer(Stage::SceneObject& object, int layer)
{
    if (layer >= 0)
    {
        object.SetLayer(layer);
    }
}

void SetLayerOfActiveParts(Stage::SceneObject& object, int layer)
{
    SetLayer(object, layer);
    for (std::size_t i = 0; i < object.ChildObjectCount(); ++i)
    {
        Stage::SceneObject& child = object.ChildObject(i);
        // An inactive child is skipped with everything beneath it; the starting object is set even
        // when inactive.
        if (child.ActiveInHierarchy())
        {
            SetLayerOfActiveParts(child, layer);
        }
    }
}

} // namespace Brannock::Game::Renderers::detail
