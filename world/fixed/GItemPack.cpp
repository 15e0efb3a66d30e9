/*
 * Ties a pack's view to its session record for as long as the pack lives. Create builds the pack
 * through the base and then hands it to the view; OnDestroy runs the base teardown, drops the
 * record and raises the script event, in that order. Record and event share RoleID() as their key.
 */
#include "world/fixed/GItemPack.h"

#include "data/records/GC_ItemPackData.h"
#include "data/session/SessionData.h"
#include "foundation/runtime/BKDebug.h"
#include "net/LuaEventType.h"
#include "script/LuaSystemManager.h"
#include "world/views/ItemPack.h"

#include <exception>
#include <optional>
#include <string>

namespace Brannock::Game::Objects
{

GItemPack::GItemPack(std::int32_t roleID, std::int32_t resID, Components::ItemPack& object3D)
    : GStaticObject(roleID, Stage::Ref<Stage::SceneObject>::From(object3D.GetSceneObject())),
      m_RoleObject3D(Stage::Ref<Components::ItemPack>::From(object3D)), m_ResID(resID)
{
}

std::shared_ptr<GItemPack> GItemPack::Create(std::int32_t roleID, std::int32_t resID, Components::ItemPack& object3D)
{
    auto pack = GStaticObject::Create<GItemPack>(roleID, resID, object3D);
    object3D.SetReferenceObject(pack);
    return pack;
}

void GItemPack::OnDestroy()
{
    try
    {
        GStaticObject::OnDestroy();
        // RoleID() is still needed after the base's OnDestroy. Erasing comes before the event, so
        // the record is already gone when a handler runs or throws.
        Engine::Logic::SessionData::ItemPacks().erase(RoleID());
        LuaSystem::LuaSystemManager::OnReceiveEvent(Engine::Network::LuaEventType::ClosePickUpItemFromItemPack,
                                                    std::optional<std::string>(std::to_string(RoleID())));
    }
    catch (const std::exception& exception)
    {
        // The pack goes whatever a screen does with the event.
        Engine::Utilities::BKDebug::LogException(exception);
    }
}

} // namespace Brannock::Game::Objects
