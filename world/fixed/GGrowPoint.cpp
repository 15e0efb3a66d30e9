/*
 * Ties a gather point's world object to its view and its session record, with RoleID as the key.
 * The name is read from the record on demand, moves are written back to it, and teardown erases
 * it.
 */
#include "world/fixed/GGrowPoint.h"

#include "data/records/GC_GrowPointData.h"
#include "data/session/SessionData.h"
#include "foundation/runtime/BKDebug.h"
#include "render/ObjectRenderer.h"
#include "render/creatures/GrowPointRenderer.h"
#include "world/fixed/FixedRecords.h"
#include "world/views/GrowPoint.h"

#include <exception>

namespace Brannock::Game::Objects
{

GGrowPoint::GGrowPoint(std::int32_t roleID, std::int32_t resID, Components::GrowPoint& object3D)
    : GStaticObject(roleID, Stage::Ref<Stage::SceneObject>::From(object3D.GetSceneObject())),
      m_RoleObject3D(Stage::Ref<Components::GrowPoint>::From(object3D)), m_ResID(resID)
{
}

std::shared_ptr<GGrowPoint> GGrowPoint::Create(std::int32_t roleID, std::int32_t resID, Components::GrowPoint& object3D)
{
    // The object must exist first, since the view is given a reference to it and its name.
    auto point = GStaticObject::Create<GGrowPoint>(roleID, resID, object3D);
    object3D.SetReferenceObject(point);
    // Copied once, so the session record has to be stored before the point is created, or the
    // view's name is empty.
    object3D.SetName(point->Name());
    // The plate sits at the offset of the gather point's own model (its id is no monster template's).
    const auto* grow = Renderers::GrowPointRenderer::Templates().Get(resID);
    object3D.SetUIHeaderOffset(
        Renderers::ObjectRenderer::GetModelUIHeaderOffset(grow != nullptr ? grow->ResName : std::string()));
    return point;
}

std::string GGrowPoint::Name() const
{
    return FixedRecords::NameOf(Engine::Logic::SessionData::GrowPoints(), RoleID());
}

void GGrowPoint::SetPosition(Stage::Vector2 position)
{
    GStaticObject::SetPosition(position);
    // The record holds whole units: (12.7, -3.9) is stored as 12 and -3, while the base class gets
    // the exact position.
    FixedRecords::StorePosition(Engine::Logic::SessionData::GrowPoints(), RoleID(), position);
}

void GGrowPoint::OnDestroy()
{
    try
    {
        GStaticObject::OnDestroy();
        // Erased last, so Name still finds the record while the base class tears down.
        Engine::Logic::SessionData::GrowPoints().erase(RoleID());
    }
    catch (const std::exception& exception)
    {
        // A failed teardown never stops the teardown of the objects after this one.
        Engine::Utilities::BKDebug::LogException(exception);
    }
}

} // namespace Brannock::Game::Objects
