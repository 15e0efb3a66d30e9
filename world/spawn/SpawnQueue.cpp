/*
 * Holds server records until ProcessRender spawns them, a few per call, oldest first. QueueRender
 * fills a vector of id and record pairs and keeps each id in it once. A taken record goes through
 * Spawn, which picks the session map and the Spawner call by the record's type, and StoreAndLoad,
 * which clears the old object, stores the record and loads from the stored copy. Short role and
 * deco bot records first need the conversion set through SetRoleConversion, which lives in client
 * state and not in a queue.
 */
#include "world/spawn/SpawnQueue.h"

#include "data/records/GC_DecoBotData.h"
#include "data/records/GC_GrowPointData.h"
#include "data/records/GC_ItemPackData.h"
#include "data/records/GC_MarkData.h"
#include "data/records/GC_MonsterData.h"
#include "data/records/GC_MovingNPCData.h"
#include "data/records/GC_NPCData.h"
#include "data/records/GC_PortalData.h"
#include "data/records/GC_PuppetData.h"
#include "data/records/GC_TrapData.h"
#include "data/records/GC_WildPetData.h"
#include "data/records/PetDataMini.h"
#include "data/records/RoleData.h"
#include "data/records/RoleDataMini.h"
#include "data/session/SessionData.h"
#include "foundation/runtime/BKDebug.h"
#include "foundation/runtime/ClientState.h"
#include "world/spawn/Spawner.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace Brannock::Game::Objects
{
namespace
{

using Engine::Logic::SessionData;
namespace Data = Network::Data;

struct QueueStore
{
    SpawnQueue::RoleConversion Conversion;
};

QueueStore& Store()
{
    return Engine::Utilities::ClientState::Store<QueueStore>();
}

// Stores a copy in the session map and spawns from the stored record. The old object under the id goes
// first, with its own record, so its teardown cannot take the new one.
template <class T, class Map, class Load> void StoreAndLoad(const T& record, Map& map, Load load)
{
    // The id comes from the record itself, not from the key it was queued under, which serves only
    // to find queue entries.
    Spawner::ReplaceOldObject(record.RoleID);
    map[record.RoleID] = record;
    // Load gets a reference to the map's entry, so the spawner reads the same data later lookups
    // will find.
    load(map[record.RoleID]);
}

void Spawn(const SpawnQueue::Record& entry)
{
    // Each branch is chosen at compile time from the pointer's element type, so only the map and
    // loader that fit T are compiled for it. A new kind in Record needs its own branch here, or
    // its entries are taken and silently do nothing.
    std::visit(
        [&entry](const auto& record)
        {
            using T = typename std::decay_t<decltype(record)>::element_type;
            // The variant can hold a null pointer of any kind, and every branch below dereferences
            // it.
            if (!record)
            {
                return;
            }
            if constexpr (std::is_same_v<T, Data::RoleDataMini> || std::is_same_v<T, Data::GC_DecoBotData>)
            {
                const SpawnQueue::RoleConversion& convert = Store().Conversion;
                // An empty std::function throws when called, so the entry is logged and dropped
                // before that. It is already out of the queue and is not tried again.
                if (!convert)
                {
                    Engine::Utilities::BKDebug::LogError("Queued role {0} dropped: no role conversion.",
                                                         record->RoleID);
                    return;
                }
                // The conversion takes the whole variant, not the inner record, so one function
                // serves both short types.
                Data::RoleData role = convert(entry);
                if constexpr (std::is_same_v<T, Data::RoleDataMini>)
                {
                    // Passing true marks a first sighting: LoadOtherRole then sends the load
                    // report and leaves LoadAlready alone.
                    StoreAndLoad(role, SessionData::OtherRoles(),
                                 [](const Data::RoleData& r) { (void)Spawner::LoadOtherRole(true, r); });
                }
                else
                {
                    StoreAndLoad(role, SessionData::DecoBots(),
                                 [](const Data::RoleData& r) { (void)Spawner::LoadDecoBot(r); });
                }
            }
            else if constexpr (std::is_same_v<T, Data::PetDataMini>)
            {
                StoreAndLoad(*record, SessionData::Pets(), [](const auto& r) { (void)Spawner::LoadPet(r); });
            }
            else if constexpr (std::is_same_v<T, Data::GC_NPCData>)
            {
                StoreAndLoad(*record, SessionData::NPCs(), [](const auto& r) { (void)Spawner::LoadNPC(r); });
            }
            else if constexpr (std::is_same_v<T, Data::GC_MonsterData>)
            {
                StoreAndLoad(*record, SessionData::Monsters(), [](const auto& r) { (void)Spawner::LoadMonster(r); });
            }
            else if constexpr (std::is_same_v<T, Data::GC_GrowPointData>)
            {
                StoreAndLoad(*record, SessionData::GrowPoints(),
                             [](const auto& r) { (void)Spawner::LoadGrowPoint(r); });
            }
            else if constexpr (std::is_same_v<T, Data::GC_PortalData>)
            {
                StoreAndLoad(*record, SessionData::Portals(), [](const auto& r) { (void)Spawner::LoadPortal(r); });
            }
            else if constexpr (std::is_same_v<T, Data::GC_ItemPackData>)
            {
                StoreAndLoad(*record, SessionData::ItemPacks(), [](const auto& r) { (void)Spawner::LoadItemPack(r); });
            }
            else if constexpr (std::is_same_v<T, Data::GC_MovingNPCData>)
            {
                StoreAndLoad(*record, SessionData::MovingNPCs(),
                             [](const auto& r) { (void)Spawner::LoadMovingNPC(r); });
            }
            else if constexpr (std::is_same_v<T, Data::GC_TrapData>)
            {
                StoreAndLoad(*record, SessionData::Traps(), [](const auto& r) { (void)Spawner::LoadTrap(r); });
            }
            else if constexpr (std::is_same_v<T, Data::GC_WildPetData>)
            {
                StoreAndLoad(*record, SessionData::WildPets(), [](const auto& r) { (void)Spawner::LoadWildPet(r); });
            }
            else if constexpr (std::is_same_v<T, Data::GC_MarkData>)
            {
                StoreAndLoad(*record, SessionData::Marks(), [](const auto& r) { (void)Spawner::LoadMark(r); });
            }
            else if constexpr (std::is_same_v<T, Data::GC_PuppetData>)
            {
                StoreAndLoad(*record, SessionData::Puppets(), [](const auto& r) { (void)Spawner::LoadPuppet(r); });
            }
        },
        entry);
}

} // namespace

void SpawnQueue::QueueRender(std::int32_t roleID, Record record)
{
    // A linear search keeps arrival order without a second index.
    const auto found =
        std::find_if(m_Entries.begin(), m_Entries.end(), [roleID](const auto& entry) { return entry.first == roleID; });
    if (found != m_Entries.end())
    {
        // With 7 and 9 queued, a new record for 7 still spawns before 9. The new record may be of
        // another kind, as the whole variant is replaced.
        found->second = std::move(record);
        return;
    }
    m_Entries.emplace_back(roleID, std::move(record));
}

void SpawnQueue::RemoveQueueRender(std::int32_t roleID)
{
    // QueueRender keeps ids unique, so this takes out one entry at most; an unknown id changes
    // nothing.
    m_Entries.erase(std::remove_if(m_Entries.begin(), m_Entries.end(),
                                   [roleID](const auto& entry) { return entry.first == roleID; }),
                    m_Entries.end());
}

void SpawnQueue::ProcessRender(int count)
{
    // A count of 5 with two entries spawns two and stops; zero or less spawns none. Null or
    // dropped records use up the count as well.
    for (int taken = 0; taken < count && !m_Entries.empty(); ++taken)
    {
        // The copy shares ownership of the record, which keeps it alive once its entry is erased.
        // Erasing before the spawn means code that changes the queue meanwhile cannot shift the
        // entry being worked on, and a throwing conversion does not leave it at the front.
        const Record record = m_Entries.front().second;
        m_Entries.erase(m_Entries.begin());
        Spawn(record);
    }
}

void SpawnQueue::SetRoleConversion(RoleConversion conversion)
{
    // Setting an empty function takes the conversion away again, and HasRoleConversion then
    // returns false.
    Store().Conversion = std::move(conversion);
}

bool SpawnQueue::HasRoleConversion()
{
    return static_cast<bool>(Store().Conversion);
}

} // namespace Brannock::Game::Objects
