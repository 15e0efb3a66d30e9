/*
 * Finds a model's bone by name, through the root's own bone source or else by searching the
 * hierarchy.
 */
#include "render/lines/IBoneSource.h"

#include "foundation/extensions/TransformExtensions.h"
#include "stage/scene/SceneObject.h"
#include "stage/scene/Transform.h"

namespace Brannock::Game::Renderers
{

Stage::SceneObject* FindBone(Stage::SceneObject* root, std::string_view name)
{
    if (root == nullptr)
    {
        return nullptr;
    }
    if (const IBoneSource* source = root->GetComponent<IBoneSource>())
    {
        // The source's answer is final: a null from it does not lead to the search below.
        return source->GetBone(name);
    }
    Stage::Transform* found =
        Engine::Utilities::Extensions::TransformExtensions::FindChild(root->GetTransform(), name, true);
    return found != nullptr ? &found->GetSceneObject() : nullptr;
}

} // namespace Brannock::Game::Renderers
