/*
 * Puts a fixed object's scene object at a map position, raised over the ground there.
 */
#include "world/fixed/FixedRecords.h"

#include "stage/scene/Transform.h"
#include "world/scene/GScene.h"

namespace Brannock::Game::Objects::FixedRecords
{

void PlaceAboveGround(Stage::SceneObject* object, Stage::Vector2 position)
{
    if (object == nullptr)
    {
        return;
    }
    float height = 0.0f;
    if (const std::shared_ptr<GScene> scene = GScene::Current())
    {
        height = scene->GetGroundHeight({position.x, 0.0f, position.y});
    }
    // Map y becomes world z: (120, 80) over ground height 12 gives (120, 17, 80).
    object->GetTransform().SetLocalPosition({position.x, height + Above, position.y});
}

} // namespace Brannock::Game::Objects::FixedRecords
