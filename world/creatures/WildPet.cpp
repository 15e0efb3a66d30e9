/*
 * Binds the creature view to a wild pet: the sprite's ResID picks the pet model and its clip
 * lengths, and its RoleID is the key to the session record. An idle asked for before the model is
 * there is kept as the awaiting action and replayed from OnModelReady.
 */
#include "world/creatures/WildPet.h"

#include "data/session/Global.h"
#include "data/session/SessionData.h"
#include "stage/scene/ComponentRegistry.h"
#include "world/creatures/GWildPet.h"

namespace Brannock::Game::Components
{
using Engine::Logic::SessionData;
using Renderers::MonsterRenderer;

void WildPet::RegisterType()
{
    Stage::ComponentRegistry::Register<WildPet>("WildPet");
}

void WildPet::CloneFrom(const WildPet& original, Stage::CloneContext& context)
{
    (void)original;
    (void)context;
}

std::shared_ptr<Objects::GWildPet> WildPet::ReferenceObject() const
{
    return std::dynamic_pointer_cast<Objects::GWildPet>(ReferenceSprite());
}

std::int32_t WildPet::ResID() const
{
    const auto pet = ReferenceObject();
    return pet == nullptr ? 0 : pet->ResID();
}

bool WildPet::HasRecord() const
{
    const auto sprite = ReferenceSprite();
    // The session map is asked anew on each call, so the answer turns false as soon as the record
    // is erased.
    return sprite != nullptr && SessionData::WildPets().contains(sprite->RoleID());
}

void WildPet::RequestModel(std::function<void(Stage::SceneObject*)> onDone)
{
    if (MonsterRenderer* renderer = MonsterRenderer::Instance())
    {
        renderer->LoadPet(ResID(), std::move(onDone));
    }
}

float WildPet::ClipLength(Action action) const
{
    return MonsterRenderer::GetPetAnimationTime(ResID(), action);
}

std::int32_t WildPet::ModelLayer() const
{
    return Engine::Logic::Global::PetLayer();
}

void WildPet::DoIdle()
{
    // Stored before the readiness test; set after it, an idle requested during loading would be
    // lost.
    SetAwaitingAction(LocalAwaitingAction::Idle);
    if (IsModelReady())
    {
        StartAction(Action::Stand);
    }
}

void WildPet::TickPass()
{
    DestroyIfRecordGone();
    DoIdleSubAction();
}

} // namespace Brannock::Game::Components
