#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <variant>

#include "world/spawn/SpawnRecords.h"

namespace Brannock::Game::Objects
{

// A queue of server records by id, spawned a few at a time: each taken record is stored in its
// session map and handed to its spawner, as the server handlers do. A client-state store.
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
    // conversion); without one those entries are dropped.
    using RoleConversion = std::function<Network::Data::RoleData(const Record& shortRecord)>;

    static constexpr int MaxRenderEach = 1;
    static constexpr int RenderEveryFrames = 1;

    SpawnQueue() = delete;

    // Stores the record under the id, or replaces the one queued there (keeping its place).
    static void QueueRender(std::int32_t roleID, Record record);
    static void RemoveQueueRender(std::int32_t roleID);
    // Takes at most MaxRenderEach entries in queue order and spawns them; an empty record is dropped.
    static void ProcessRender();
    [[nodiscard]] static std::size_t Count();
    static void SetRoleConversion(RoleConversion conversion);
};

} // namespace Brannock::Game::Objects
