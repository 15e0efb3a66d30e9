// The spawners of player roles and deco bots.

#include "world/spawn/Spawner.h"

#include "data/records/DBItemData.h"
#include "data/records/RoleData.h"
#include "foundation/runtime/BKDebug.h"
#include "world/objects/IObject.h"

namespace Brannock::Game::Objects
{

std::int32_t Spawner::OtherRoleMountItemID(const Network::Data::RoleData& roleData)
{
    // Site Body (0), position Mount (8).
    if (!roleData.Items)
    {
        return -1;
    }
    for (const auto& [key, item] : *roleData.Items)
    {
        (void)key;
        if (item && item->Site == 0 && item->Position == 8)
        {
            return item->ItemID;
        }
    }
    return -1;
}

std::shared_ptr<IObject> Spawner::LoadLeader(std::int32_t mountItemID)
{
    (void)mountItemID;
    Engine::Utilities::BKDebug::LogError("Load leader failed: roles are not available yet.");
    return nullptr;
}

std::shared_ptr<IObject> Spawner::LoadOtherRole(bool firstInit, const Network::Data::RoleData& roleData)
{
    (void)firstInit;
    Engine::Utilities::BKDebug::LogError("Load role failed: roles are not available yet. ID: {0}", roleData.RoleID);
    return nullptr;
}

std::shared_ptr<IObject> Spawner::LoadDecoBot(const Network::Data::RoleData& roleData)
{
    Engine::Utilities::BKDebug::LogError("Load deco bot failed: not available yet. ID: {0}", roleData.RoleID);
    return nullptr;
}

void Spawner::Install() {}

} // namespace Brannock::Game::Objects
