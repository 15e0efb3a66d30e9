#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <variant>
#include <vector>

#include "world/spawn/SpawnRecords.h"

namespace Brannock::Game::Objects
{

// The scene's deferred spawning queue (GScene's render queue): server records by id in the order they
// came, spawned a few at a time. Each taken record is stored in its session map and handed to its
// spawner, as the server handlers do.
class SpawnQueue
{
public:
    using Record =
        std::variant<std::shared_ptr<Network::Data::RoleDataMini>, std::shared_ptr<Network::Data::PetDataMini>,
                     std::shared_ptr<Network::Data::GC_NPCData>, std::shared_ptr<Network::Data::GC_MonsterData>,
                     std::shared_ptr<Network::Data::GC_GrowPointData>, std::shared_ptr<Network::Data::GC_PortalData>,
                     std::shared_ptr<Network::Data::GC_ItemPackData>, std::shared_ptr<Network::Data::GC_MovingNPCData>,
                     std::shared_ptr<Network::Data::GC_TrapData>, std::shared_ptr<Network::Data::GC_WildPetData>,
                     std::shared_ptr<Network::Data::GC_MarkData>, std::shared_ptr<Network::Data::GC_PuppetData>,
                     std::shared_ptr<Network::Data::GC_DecoBotData>>;
    // The short records of other players and deco bots become role records (the server-event layer's
    // conversion, a client-state store filled at start-up); without one those entries are dropped.
    using RoleConversion = std::function<Network::Data::RoleData(const Record& shortRecord)>;

    // Stores the record under the id, or replaces the one queued there (keeping its place).
    void QueueRender(std::int32_t roleID, Record record);
    void RemoveQueueRender(std::int32_t roleID);
    // Takes at most `count` entries in queue order and spawns them; an empty record is dropped.
    void ProcessRender(int count);
    [[nodiscard]] std::size_t Count() const { return m_Entries.size(); }
    void Clear() { m_Entries.clear(); }

    static void SetRoleConversion(RoleConversion conversion);
    [[nodiscard]] static bool HasRoleConversion();

private:
    std::vector<std::pair<std::int32_t, Record>> m_Entries;
};

} // namespace Brannock::Game::Objects
