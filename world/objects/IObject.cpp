/*
 * Translates between the map plane and the scene object's local transform for the classes derived
 * from IObject. Position and direction are not cached here: getters read the transform and setters
 * write it. Once the scene object is gone, getters return zeros and setters do nothing.
 */
#include "world/objects/IObject.h"

#include "data/session/SessionData.h"
#include "stage/math/Mathf.h"
#include "stage/scene/Scene.h"
#include "stage/scene/SceneObject.h"
#include "stage/scene/Transform.h"
#include "world/scene/GScene.h"

#include <cmath>

namespace Brannock::Game::Objects
{

Stage::Vector2 IObject::ScenePosition() const
{
    const Stage::SceneObject* object = m_Object3D.Get();
    if (object == nullptr)
    {
        return {0.0f, 0.0f};
    }
    const Stage::Vector3 local = object->GetTransform().LocalPosition();
    return {local.x, local.z};
}

void IObject::SetScenePosition(Stage::Vector2 position)
{
    Stage::SceneObject* object = m_Object3D.Get();
    if (object == nullptr)
    {
        return;
    }
    // Stays 0 when there is no current scene, so the object is still placed.
    float height = 0.0f;
    if (const std::shared_ptr<GScene> scene = GScene::Current())
    {
        height = scene->GetGroundHeight({position.x, 0.0f, position.y});
    }
    object->GetTransform().SetLocalPosition({position.x, height, position.y});
}

std::int32_t IObject::SceneDirection() const
{
    const Stage::SceneObject* object = m_Object3D.Get();
    if (object == nullptr)
    {
        return 0;
    }
    float y = std::fmod(object->GetTransform().LocalEulerAngles().y, 360.0f);
    // std::fmod keeps the sign: -450 gives -90, which becomes 270 here. The cast below then drops
    // the fraction, so 89.9 reads as 89.
    if (y < 0.0f)
    {
        y += 360.0f;
    }
    return static_cast<std::int32_t>(y);
}

void IObject::SetSceneDirection(std::int32_t direction)
{
    Stage::SceneObject* object = m_Object3D.Get();
    if (object == nullptr)
    {
        return;
    }
    Stage::Transform& transform = object->GetTransform();
    // Read first so that the x and z rotation survive; only y is replaced.
    Stage::Vector3 euler = transform.LocalEulerAngles();
    euler.y = static_cast<float>(direction);
    transform.SetLocalEulerAngles(euler);
}

void IObject::DestroyObject3D()
{
    if (Stage::SceneObject* object = m_Object3D.Get())
    {
        Stage::Destroy(*object);
    }
}

void IObject::ReleaseSelection()
{
    const std::shared_ptr<GScene> scene = GScene::Current();
    // Compares addresses, so another object's selection is left alone.
    if (scene != nullptr && scene->SelectedTarget().get() == this)
    {
        scene->HideSelectTargetDecoration();
        scene->SelectTarget(nullptr);
    }
}

} // namespace Brannock::Game::Objects
