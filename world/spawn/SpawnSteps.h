#pragma once

// Steps the spawners of every kind share (Spawner.cpp and Spawner.Roles.cpp).

#include "stage/core/Ref.h"
#include "stage/math/Vector2.h"
#include "stage/scene/SceneObject.h"

#include <cstdint>
#include <memory>

namespace Brannock::Game::Objects
{
class IObject;

namespace SpawnSteps
{
// Tells the server that the object is loaded (command 19), when a sender is installed.
void SendLoadReport(std::int32_t id);
// What is left of a failed spawn goes: the object when it was made, else its scene object.
void Drop(const std::shared_ptr<IObject>& object, const Stage::Ref<Stage::SceneObject>& sceneObject);
// The plate offset of a role's model: "Default", or its mount's model while it has a mount item (-1: none).
[[nodiscard]] Stage::Vector2 PlateOffset(std::int32_t mountItemID, std::int32_t mountVisualID);
} // namespace SpawnSteps

} // namespace Brannock::Game::Objects
