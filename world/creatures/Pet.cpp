/*
 * Adapts CreatureView to pets, with records from SessionData::Pets, pet models and clip times from
 * MonsterRenderer, and a layer taken from Global. The reference sprite links the view to its GPet
 * and supplies both role ID and model ID. OnModelReady applies what has to wait for a loaded
 * model: the awaiting action, the buffs and the growth by savvy.
 */
#include "world/creatures/Pet.h"

#include "data/session/Global.h"
#include "data/session/SessionData.h"
#include "stage/scene/ComponentRegistry.h"
#include "stage/scene/SceneObject.h"
#include "stage/scene/Transform.h"
#include "world/creatures/GPet.h"
#include "world/plates/UIPetHeader.h"

namespace Brannock::Game::Components
{
using Engine::Logic::SessionData;
using Renderers::MonsterRenderer;

void Pet::RegisterType()
{
    Stage::ComponentRegistry::Register<Pet>("Pet");
}

void Pet::CloneFrom(const Pet& original, Stage::CloneContext& context)
{
    (void)original;
    (void)context;
}

std::shared_ptr<Objects::GPet> Pet::ReferenceObject() const
{
    return std::dynamic_pointer_cast<Objects::GPet>(ReferenceSprite());
}

std::int32_t Pet::ResID() const
{
    const auto pet = ReferenceObject();
    return pet == nullptr ? 0 : pet->ResID();
}

bool Pet::HasRecord() const
{
    const auto sprite = ReferenceSprite();
    return sprite != nullptr && SessionData::Pets().contains(sprite->RoleID());
}

void Pet::RequestModel(std::function<void(Stage::SceneObject*)> onDone)
{
    if (MonsterRenderer* renderer = MonsterRenderer::Instance())
    {
        renderer->LoadPet(ResID(), std::move(onDone));
    }
}

float Pet::ClipLength(Action action) const
{
    return MonsterRenderer::GetPetAnimationTime(ResID(), action);
}

std::int32_t Pet::ModelLayer() const
{
    return Engine::Logic::Global::PetLayer();
}

void Pet::OnModelReady()
{
    DoAwaitingAction();
    const auto sprite = ReferenceSprite();
    const auto found = sprite == nullptr ? SessionData::Pets().end() : SessionData::Pets().find(sprite->RoleID());
    // Here found differs from end() only if sprite was not null, so the loop needs no second
    // check.
    if (found != SessionData::Pets().end() && found->second.Buffs)
    {
        for (const std::int32_t id : *found->second.Buffs)
        {
            sprite->DisplayBuff(id);
        }
    }
    if (found != SessionData::Pets().end() && found->second.Savvy > 0)
    {
        Stage::Transform& model = Model()->GetTransform();
        // Multiplies the scale the model already has: savvy 10 gives 1.4, so a scale of 2 becomes
        // 2.8. A second run on the same model would enlarge it again, to 3.92.
        model.SetLocalScale(model.LocalScale() * (1.0f + static_cast<float>(found->second.Savvy) / 25.0f));
    }
}

void Pet::TickPass()
{
    DestroyIfRecordGone();
    DoIdleSubAction();
    UpdateColors();
}

// Changes the plate and leaves the model's size alone, since scaling happens in OnModelReady.
void Pet::SetSavvy(std::int32_t savvy)
{
    if (auto* plate = dynamic_cast<UIPetHeader*>(Plate()))
    {
        plate->SetSavvy(savvy);
    }
}

void Pet::SetTitleID(std::int32_t titleID)
{
    if (auto* plate = dynamic_cast<UIPetHeader*>(Plate()))
    {
        plate->SetTitleID(titleID);
    }
}

} // namespace Brannock::Game::Components
