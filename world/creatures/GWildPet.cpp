/*
 * Runs a wild pet from its SessionData::WildPets entry and the pet template for its resource ID.
 * Position, direction and level come from the entry, while name and header offset are found by
 * resource ID and so need no entry. DoIdle and DoRun note the current action and then tell the
 * view, so that repeated calls do not restart it. OnDestroy removes the entry unless a newer
 * object has taken the ID.
 */
#include "world/creatures/GWildPet.h"

#include "data/session/SessionData.h"
#include "foundation/runtime/BKDebug.h"
#include "render/ObjectRenderer.h"
#include "render/creatures/MonsterAction.h"
#include "render/creatures/MonsterRenderer.h"
#include "stage/scene/SceneObject.h"

#include <exception>

namespace Brannock::Game::Objects
{
using Engine::Logic::SessionData;
using Entities::MonsterAction;
using Network::Data::GC_WildPetData;

// GSprite gets the view's scene object; a null view gives it an empty reference, because there is
// nothing to dereference. The stored view can therefore be null, and its users check for that.
GWildPet::GWildPet(std::int32_t roleID, std::int32_t resID, Components::WildPet* view)
    : GSprite(roleID, view == nullptr ? Stage::Ref<Stage::SceneObject>()
                                      : Stage::Ref<Stage::SceneObject>(&view->GetSceneObject())),
      m_RoleObject3D(view), m_ResID(resID)
{
}

void GWildPet::AfterCreate()
{
    Components::WildPet* view = RoleObject3D();
    if (view == nullptr)
    {
        return;
    }
    // Needs a shared_ptr that already owns this object, so it cannot move into the constructor.
    view->SetReferenceSprite(std::static_pointer_cast<GSprite>(shared_from_this()));
    view->SetName(Name());
    view->SetUIHeaderOffset(
        Renderers::ObjectRenderer::GetModelUIHeaderOffset(Renderers::MonsterRenderer::GetPetModelName(m_ResID)));
}

GC_WildPetData* GWildPet::Record() const
{
    auto& pets = SessionData::WildPets();
    const auto found = pets.find(RoleID());
    return found == pets.end() ? nullptr : &found->second;
}

std::string GWildPet::Name() const
{
    return Renderers::MonsterRenderer::GetPetName(m_ResID);
}

Stage::Vector2 GWildPet::Position() const
{
    const auto* record = Record();
    return record == nullptr ? GSprite::Position()
                             : Stage::Vector2(static_cast<float>(record->PosX), static_cast<float>(record->PosY));
}

void GWildPet::SetPosition(Stage::Vector2 position)
{
    GSprite::SetPosition(position);
    if (auto* record = Record())
    {
        // Whole numbers are stored: 20.9 becomes 20, which is what Position() returns afterwards.
        record->PosX = static_cast<std::int32_t>(position.x);
        record->PosY = static_cast<std::int32_t>(position.y);
    }
}

std::int32_t GWildPet::Direction() const
{
    const auto* record = Record();
    return record == nullptr ? GSprite::Direction() : record->Direction;
}

void GWildPet::SetDirection(std::int32_t direction)
{
    GSprite::SetDirection(direction);
    if (auto* record = Record())
    {
        record->Direction = direction;
    }
}

std::int32_t GWildPet::Level() const
{
    const auto* record = Record();
    return record == nullptr ? 1 : record->Level;
}

void GWildPet::OnDestroy()
{
    GSprite::OnDestroy();
    try
    {
        if (!IDTakenByNewer())
        {
            SessionData::WildPets().erase(RoleID());
        }
    }
    catch (const std::exception& exception)
    {
        Engine::Utilities::BKDebug::LogException(exception);
    }
}

// With force the stand starts again even when it is already the current action; without it a
// second call in a row does nothing.
void GWildPet::DoIdle(bool force)
{
    if (!force && CurrentAction == static_cast<std::int32_t>(MonsterAction::Stand))
    {
        return;
    }
    // Set before the view is checked, so the action is tracked for a pet without a view as well.
    CurrentAction = static_cast<std::int32_t>(MonsterAction::Stand);
    if (auto* view = RoleObject3D())
    {
        view->DoIdle();
    }
}

// Returns early while the run is current, so repeated calls do not restart it; after DoIdle has
// changed the action, it starts again.
void GWildPet::DoRun()
{
    if (CurrentAction == static_cast<std::int32_t>(MonsterAction::Run))
    {
        return;
    }
    CurrentAction = static_cast<std::int32_t>(MonsterAction::Run);
    if (auto* view = RoleObject3D())
    {
        view->DoRun();
    }
}

} // namespace Brannock::Game::Objects
