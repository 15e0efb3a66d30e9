/*
 * Holds the state of the current game session in one store that the static accessors read and
 * write. The setters only replace a value: they notify nobody and change no other member. The
 * world-object maps are handed out as mutable references, so callers insert, update and erase
 * records directly. ClearData empties just those maps, while Reset also returns the remaining
 * members to their starting values.
 */
#include "data/session/SessionData.h"

#include "foundation/runtime/ClientState.h"

namespace Brannock::Engine::Logic
{
namespace
{

namespace Records = Game::Network::Data;

// The initialisers here are the state of a fresh session store. Reset repeats them by hand, so a
// new member or a changed default has to be entered there as well.
struct SessionStore
{
    std::shared_ptr<Records::RoleData> RoleData;
    std::shared_ptr<Game::Objects::GSceneBase> Scene;
    // Being std::map, these maps keep references to a record valid while other records are added
    // or erased; only erasing that record, or clearing its map, ends them.
    SessionData::RecordMap<Records::RoleData> OtherRoles;
    SessionData::RecordMap<Records::RoleData> DecoBots;
    SessionData::RecordMap<Records::GC_MonsterData> Monsters;
    SessionData::RecordMap<Records::GC_NPCData> NPCs;
    SessionData::RecordMap<Records::GC_MovingNPCData> MovingNPCs;
    SessionData::RecordMap<Records::PetDataMini> Pets;
    SessionData::RecordMap<Records::GC_WildPetData> WildPets;
    SessionData::RecordMap<Records::GC_GrowPointData> GrowPoints;
    SessionData::RecordMap<Records::GC_ItemPackData> ItemPacks;
    SessionData::RecordMap<Records::GC_PortalData> Portals;
    SessionData::RecordMap<Records::GC_TrapData> Traps;
    SessionData::RecordMap<Records::GC_MarkData> Marks;
    SessionData::RecordMap<Records::GC_PuppetData> Puppets;
    // The optional separates "no address set" from an address that is present but empty. The port
    // has no such state and reads 0 until it is set.
    std::optional<std::string> ServerIP;
    std::int32_t ServerPort = 0;
    Network::TCPGameConnectType Type = Network::TCPGameConnectType::CONNECT_DYNAMIC;
    std::int32_t RandomKey = 0;
    std::int32_t TotalReconnectedTimes = 0;
    bool FirstInit = false;
    bool WaitingChangeMap = false;
    std::optional<std::string> TokenFireBase;
    std::optional<std::string> TrasnID;
};

SessionStore& S()
{
    return Utilities::ClientState::Store<SessionStore>();
}

} // namespace

// The reference is to the store's own slot, so after SetRoleData it shows the new record. Copy the
// shared_ptr to keep the old record alive across a change.
const std::shared_ptr<Records::RoleData>& SessionData::RoleData()
{
    return S().RoleData;
}
void SessionData::SetRoleData(std::shared_ptr<Records::RoleData> roleData)
{
    S().RoleData = std::move(roleData);
}

const std::shared_ptr<Game::Objects::GSceneBase>& SessionData::Scene()
{
    return S().Scene;
}
// Passing null drops the store's share; the scene object itself lives on for as long as another
// owner holds it.
void SessionData::SetScene(std::shared_ptr<Game::Objects::GSceneBase> scene)
{
    S().Scene = std::move(scene);
}

// Look up with find when the id may be absent: operator[] on this mutable map would insert a
// default record, which then counts as an object in view.
SessionData::RecordMap<Records::RoleData>& SessionData::OtherRoles()
{
    return S().OtherRoles;
}
SessionData::RecordMap<Records::RoleData>& SessionData::DecoBots()
{
    return S().DecoBots;
}
SessionData::RecordMap<Records::GC_MonsterData>& SessionData::Monsters()
{
    return S().Monsters;
}
SessionData::RecordMap<Records::GC_NPCData>& SessionData::NPCs()
{
    return S().NPCs;
}
SessionData::RecordMap<Records::GC_MovingNPCData>& SessionData::MovingNPCs()
{
    return S().MovingNPCs;
}
// Callers convert the id with ToPetSceneID first: pet 25 is stored under 1060000025.
SessionData::RecordMap<Records::PetDataMini>& SessionData::Pets()
{
    return S().Pets;
}
SessionData::RecordMap<Records::GC_WildPetData>& SessionData::WildPets()
{
    return S().WildPets;
}
SessionData::RecordMap<Records::GC_GrowPointData>& SessionData::GrowPoints()
{
    return S().GrowPoints;
}
SessionData::RecordMap<Records::GC_ItemPackData>& SessionData::ItemPacks()
{
    return S().ItemPacks;
}
SessionData::RecordMap<Records::GC_PortalData>& SessionData::Portals()
{
    return S().Portals;
}
SessionData::RecordMap<Records::GC_TrapData>& SessionData::Traps()
{
    return S().Traps;
}
SessionData::RecordMap<Records::GC_MarkData>& SessionData::Marks()
{
    return S().Marks;
}
SessionData::RecordMap<Records::GC_PuppetData>& SessionData::Puppets()
{
    return S().Puppets;
}

const std::optional<std::string>& SessionData::ServerIP()
{
    return S().ServerIP;
}
void SessionData::SetServerIP(std::optional<std::string> serverIP)
{
    S().ServerIP = std::move(serverIP);
}
std::int32_t SessionData::ServerPort()
{
    return S().ServerPort;
}
void SessionData::SetServerPort(std::int32_t serverPort)
{
    S().ServerPort = serverPort;
}

Network::TCPGameConnectType SessionData::Type()
{
    return S().Type;
}
void SessionData::SetType(Network::TCPGameConnectType type)
{
    S().Type = type;
}

std::int32_t SessionData::RandomKey()
{
    return S().RandomKey;
}
// The store never writes -1 by itself. Whoever ends a session passes it in here, whereas a fresh
// or Reset store reads 0.
void SessionData::SetRandomKey(std::int32_t randomKey)
{
    S().RandomKey = randomKey;
}

std::int32_t SessionData::TotalReconnectedTimes()
{
    return S().TotalReconnectedTimes;
}
// The count is stored as given, so counting up is a read followed by a set in the caller.
void SessionData::SetTotalReconnectedTimes(std::int32_t times)
{
    S().TotalReconnectedTimes = times;
}

bool SessionData::FirstInit()
{
    return S().FirstInit;
}
void SessionData::SetFirstInit(bool firstInit)
{
    S().FirstInit = firstInit;
}

bool SessionData::WaitingChangeMap()
{
    return S().WaitingChangeMap;
}
// Independent of FirstInit: neither setter touches the other flag, so the caller lowers each one
// at its own moment.
void SessionData::SetWaitingChangeMap(bool waiting)
{
    S().WaitingChangeMap = waiting;
}

const std::optional<std::string>& SessionData::TokenFireBase()
{
    return S().TokenFireBase;
}
void SessionData::SetTokenFireBase(std::optional<std::string> token)
{
    S().TokenFireBase = std::move(token);
}

const std::optional<std::string>& SessionData::TrasnID()
{
    return S().TrasnID;
}
// Passing nullopt clears the value, while an empty string is kept as a present value.
void SessionData::SetTrasnID(std::optional<std::string> transactionID)
{
    S().TrasnID = std::move(transactionID);
}

// Records are destroyed here, so pointers, references and iterators into the maps must be dropped
// before the call. References to the maps themselves stay usable. A new world-object map needs its
// own line here, and Reset then covers it too.
void SessionData::ClearData()
{
    SessionStore& s = S();
    s.OtherRoles.clear();
    s.Monsters.clear();
    s.NPCs.clear();
    s.MovingNPCs.clear();
    s.GrowPoints.clear();
    s.ItemPacks.clear();
    s.Pets.clear();
    s.WildPets.clear();
    s.Portals.clear();
    s.Traps.clear();
    s.Marks.clear();
    s.Puppets.clear();
    s.DecoBots.clear();
}

void SessionData::Reset()
{
    // The maps stay the same objects; only their contents and the plain members go back.
    ClearData();
    SessionStore& s = S();
    // Releases only the store's shares of the role record and the scene; other holders keep
    // theirs.
    s.RoleData.reset();
    s.Scene.reset();
    s.ServerIP.reset();
    s.ServerPort = 0;
    s.Type = Network::TCPGameConnectType::CONNECT_DYNAMIC;
    s.RandomKey = 0;
    s.TotalReconnectedTimes = 0;
    s.FirstInit = false;
    s.WaitingChangeMap = false;
    s.TokenFireBase.reset();
    s.TrasnID.reset();
}

} // namespace Brannock::Engine::Logic
