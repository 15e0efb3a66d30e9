#include "render/NativeHelper.h"

#include "stage/scene/SceneObject.h"
#include "stage/scene/Transform.h"

namespace Brannock::Game::Renderers
{

void NativeHelper::ResizeFx(Stage::SceneObject& object, float scale, Stage::ParticleSystemScalingMode mode)
{
    for (Stage::ParticleSystem* system : object.GetComponentsInChildren<Stage::ParticleSystem>())
    {
        system->SetScalingMode(mode);
        Stage::Transform& transform = system->GetTransform();
        transform.SetLocalScale(transform.LocalScale() * scale);
    }
}

void NativeHelper::SetFxScale(Stage::SceneObject& object, Stage::Vector3 scale)
{
    for (Stage::ParticleSystem* system : object.GetComponentsInChildren<Stage::ParticleSystem>())
    {
        system->SetScalingMode(Stage::ParticleSystemScalingMode::Local);
        system->GetTransform().SetLocalScale(scale);
    }
}

} // namespace Brannock::Game::Renderers
