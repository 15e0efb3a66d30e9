/*
 * Joins a trap's view to its session record, found by RoleID() each time it is needed. Create
 * links the view, SetPosition updates the scene object and the record together, and OnDestroy
 * erases the record once the base teardown is done.
 */
#include "world/fixed/GTrap.h"

#include "data/records/GC_TrapData.h"
#include "data/session/SessionData.h"
#include "foundation/runtime/BKDebug.h"
#include "world/effects/Trap.h"
#include "world/fixed/FixedRecords.h"

#include <exception>

namespace Brannock::Game::Objects
{

GTrap::GTrap(std::int32_t roleID, Components::Trap& object3D)
    : GStaticObject(roleID, Stage::Ref<Stage::SceneObject>::From(object3D.GetSceneObject())),
      m_RoleObject3D(Stage::Ref<Components::Trap>::From(object3D))
{
}

std::shared_ptr<GTrap> GTrap::Create(std::int32_t roleID, Components::Trap& object3D)
{
    auto trap = GStaticObject::Create<GTrap>(roleID, object3D);
    object3D.SetReferenceObject(trap);
    return trap;
}

std::int32_t GTrap::SkillID() const
{
    // Uses find on a const reference, so asking for the skill of a trap without a record does not
    // insert an empty one.
    const auto& traps = Engine::Logic::SessionData::Traps();
    const auto found = traps.find(RoleID());
    return found != traps.end() ? found->second.SkillID : -1;
}

void GTrap::SetPosition(Stage::Vector2 position)
{
    FixedRecords::PlaceAboveGround(Object3D().Get(), position);
    // The record gets whole units: (3.9, 7.5) is kept as (3, 7).
    FixedRecords::StorePosition(Engine::Logic::SessionData::Traps(), RoleID(), position);
}

void GTrap::OnDestroy()
{
    try
    {
        GStaticObject::OnDestroy();
        Engine::Logic::SessionData::Traps().erase(RoleID());
    }
    catch (const std::exception& exception)
    {
        // A failed teardown never stops the teardown of the objects after this one.
        Engine::Utilities::BKDebug::LogException(exception);
    }
}

} // namespace Brannock::Game::Objects
