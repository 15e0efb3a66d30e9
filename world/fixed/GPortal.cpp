/*
 * Joins a portal's view to its session record, which is looked up by RoleID() on each use rather
 * than held here. Create links and labels the view, SetPosition moves the scene object and the
 * record together, and OnDestroy erases the record after the base teardown.
 */
#include "world/fixed/GPortal.h"

#include "data/records/GC_PortalData.h"
#include "data/session/SessionData.h"
#include "foundation/runtime/BKDebug.h"
#include "render/ObjectRenderer.h"
#include "world/fixed/FixedRecords.h"
#include "world/views/Portal.h"

#include <exception>

namespace Brannock::Game::Objects
{

GPortal::GPortal(std::int32_t roleID, Components::Portal& object3D)
    : GStaticObject(roleID, Stage::Ref<Stage::SceneObject>::From(object3D.GetSceneObject())),
      m_RoleObject3D(Stage::Ref<Components::Portal>::From(object3D))
{
}

std::shared_ptr<GPortal> GPortal::Create(std::int32_t roleID, Components::Portal& object3D)
{
    auto portal = GStaticObject::Create<GPortal>(roleID, object3D);
    object3D.SetReferenceObject(portal);
    // The name is read from the record now and pushed once, so the record has to be in
    // SessionData::Portals before Create; otherwise the view gets an empty name.
    object3D.SetName(portal->Name());
    object3D.SetUIHeaderOffset(Renderers::ObjectRenderer::GetModelUIHeaderOffset(EffectModel));
    return portal;
}

std::string GPortal::Name() const
{
    return FixedRecords::NameOf(Engine::Logic::SessionData::Portals(), RoleID());
}

void GPortal::SetPosition(Stage::Vector2 position)
{
    FixedRecords::PlaceAboveGround(Object3D().Get(), position);
    // Position (12.7, 8.2) is recorded as (12, 8).
    FixedRecords::StorePosition(Engine::Logic::SessionData::Portals(), RoleID(), position);
}

void GPortal::OnDestroy()
{
    try
    {
        GStaticObject::OnDestroy();
        Engine::Logic::SessionData::Portals().erase(RoleID());
    }
    catch (const std::exception& exception)
    {
        // A failed teardown never stops the teardown of the objects after this one.
        Engine::Utilities::BKDebug::LogException(exception);
    }
}

} // namespace Brannock::Game::Objects
