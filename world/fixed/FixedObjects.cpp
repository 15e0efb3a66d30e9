/*
 * Connects four kinds of spawn record to their world objects. Each creator adds the matching view
 * component to the scene object it is given and hands it, with the record's RoleID, to the
 * object's Create, returning the result as an IObject.
 */
#include "world/fixed/FixedObjects.h"

#include "data/records/GC_GrowPointData.h"
#include "data/records/GC_ItemPackData.h"
#include "data/records/GC_PortalData.h"
#include "data/records/GC_TrapData.h"
#include "stage/scene/SceneObject.h"
#include "world/effects/Trap.h"
#include "world/fixed/GGrowPoint.h"
#include "world/fixed/GItemPack.h"
#include "world/fixed/GPortal.h"
#include "world/fixed/GTrap.h"
#include "world/spawn/SpawnKinds.h"
#include "world/views/GrowPoint.h"
#include "world/views/ItemPack.h"
#include "world/views/Portal.h"

namespace Brannock::Game::Objects
{

// The creators capture nothing, so they depend on no local of this method, and a second call just
// assigns the same four again.
void FixedObjects::Install()
{
    namespace Data = Network::Data;
    SpawnKinds& kinds = SpawnKinds::Get();
    kinds.GrowPoint = [](Stage::SceneObject& object, const Data::GC_GrowPointData& record) -> std::shared_ptr<IObject>
    { return GGrowPoint::Create(record.RoleID, record.ResID, object.AddComponent<Components::GrowPoint>()); };
    // An item pack has no template of its own: 0.
    kinds.ItemPack = [](Stage::SceneObject& object, const Data::GC_ItemPackData& record) -> std::shared_ptr<IObject>
    { return GItemPack::Create(record.RoleID, 0, object.AddComponent<Components::ItemPack>()); };
    // Portals and traps pass no resource id; a trap's view finds its skill through the session
    // record of this RoleID.
    kinds.Portal = [](Stage::SceneObject& object, const Data::GC_PortalData& record) -> std::shared_ptr<IObject>
    { return GPortal::Create(record.RoleID, object.AddComponent<Components::Portal>()); };
    kinds.Trap = [](Stage::SceneObject& object, const Data::GC_TrapData& record) -> std::shared_ptr<IObject>
    { return GTrap::Create(record.RoleID, object.AddComponent<Components::Trap>()); };
}

} // namespace Brannock::Game::Objects
