/*
 * Binds the creature view to a puppet: the sprite's ResID picks both the monster model and its
 * clip lengths, and its RoleID is the key to the session record. Once the model is ready the view
 * attacks, and the attack's clip length decides when DoIdle brings back the stand.
 */
#include "world/creatures/Puppet.h"

#include "data/session/SessionData.h"
#include "stage/scene/ComponentRegistry.h"
#include "world/npcs/GPuppet.h"

namespace Brannock::Game::Components
{
using Engine::Logic::SessionData;
using Renderers::MonsterRenderer;

void Puppet::RegisterType()
{
    Stage::ComponentRegistry::Register<Puppet>("Puppet");
}

void Puppet::CloneFrom(const Puppet& original, Stage::CloneContext& context)
{
    (void)original;
    (void)context;
}

std::shared_ptr<Objects::GPuppet> Puppet::ReferenceObject() const
{
    return std::dynamic_pointer_cast<Objects::GPuppet>(ReferenceSprite());
}

std::int32_t Puppet::ResID() const
{
    const auto puppet = ReferenceObject();
    // Without a puppet the id is 0, and the model request and the length query pass that on
    // unchanged.
    return puppet == nullptr ? 0 : puppet->ResID();
}

bool Puppet::HasRecord() const
{
    const auto sprite = ReferenceSprite();
    return sprite != nullptr && SessionData::Puppets().contains(sprite->RoleID());
}

void Puppet::RequestModel(std::function<void(Stage::SceneObject*)> onDone)
{
    if (MonsterRenderer* renderer = MonsterRenderer::Instance())
    {
        renderer->LoadMonster(ResID(), std::move(onDone));
    }
}

float Puppet::ClipLength(Action action) const
{
    return MonsterRenderer::GetMonsterAnimationTime(ResID(), action);
}

void Puppet::DoIdle()
{
    if (IsModelReady())
    {
        PlayClip(Action::Stand);
    }
}

void Puppet::DoAttack()
{
    if (!IsModelReady())
    {
        return;
    }
    // A return to the stand still pending from an earlier attack would cut this one short.
    StopChangeBackToMainIdleActionRoutine();
    PlayClip(Action::Attack2);
    const float length = ClipLength(Action::Attack2);
    // Without a positive length there is nothing to wait for, so the stand follows at once.
    if (length > 0.0f)
    {
        StartBackToMainIdle(length);
    }
    else
    {
        DoIdle();
    }
}

} // namespace Brannock::Game::Components
