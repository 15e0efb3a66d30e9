#pragma once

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
#include "data/session/GSceneBase.h"
#include "data/session/TCPGameConnectType.h"

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>

namespace Brannock::Engine::Logic
{

// The store of the current game session: the leader's role record, the current map scene, the server
// records of every world object in view, the game-server address and connect type, the reconnect
// count, the session key and two flags. Main thread only.
//
// The world-object maps are created once and never replaced; SessionData owns their records, and the
// world objects read and update them by id.
class SessionData
{
public:
    template <typename Record> using RecordMap = std::map<std::int32_t, Record>;

    // A pet's scene id (its world-object id and its key in Pets) is its own id plus this.
    static constexpr std::int32_t ScenePetRoleID = 1060000000;

    SessionData() = delete;

    [[nodiscard]] static std::int32_t ToPetSceneID(std::int32_t petID) { return petID + ScenePetRoleID; }
    [[nodiscard]] static std::int32_t FromPetSceneID(std::int32_t sceneID) { return sceneID - ScenePetRoleID; }

    // The leader's whole role record, or null between sessions.
    [[nodiscard]] static const std::shared_ptr<Game::Network::Data::RoleData>& RoleData();
    static void SetRoleData(std::shared_ptr<Game::Network::Data::RoleData> roleData);

    // The current map scene; null outside a map. The store shares the scene with the world, so a
    // reader never sees a scene that has been freed under it.
    [[nodiscard]] static const std::shared_ptr<Game::Objects::GSceneBase>& Scene();
    static void SetScene(std::shared_ptr<Game::Objects::GSceneBase> scene);

    [[nodiscard]] static RecordMap<Game::Network::Data::RoleData>& OtherRoles();
    [[nodiscard]] static RecordMap<Game::Network::Data::RoleData>& DecoBots();
    [[nodiscard]] static RecordMap<Game::Network::Data::GC_MonsterData>& Monsters();
    [[nodiscard]] static RecordMap<Game::Network::Data::GC_NPCData>& NPCs();
    [[nodiscard]] static RecordMap<Game::Network::Data::GC_MovingNPCData>& MovingNPCs();
    // Keyed by the pet's scene id.
    [[nodiscard]] static RecordMap<Game::Network::Data::PetDataMini>& Pets();
    [[nodiscard]] static RecordMap<Game::Network::Data::GC_WildPetData>& WildPets();
    [[nodiscard]] static RecordMap<Game::Network::Data::GC_GrowPointData>& GrowPoints();
    [[nodiscard]] static RecordMap<Game::Network::Data::GC_ItemPackData>& ItemPacks();
    [[nodiscard]] static RecordMap<Game::Network::Data::GC_PortalData>& Portals();
    [[nodiscard]] static RecordMap<Game::Network::Data::GC_TrapData>& Traps();
    [[nodiscard]] static RecordMap<Game::Network::Data::GC_MarkData>& Marks();
    [[nodiscard]] static RecordMap<Game::Network::Data::GC_PuppetData>& Puppets();

    // Address and port of the game server of the current connection; nothing before one is opened.
    [[nodiscard]] static const std::optional<std::string>& ServerIP();
    static void SetServerIP(std::optional<std::string> serverIP);
    [[nodiscard]] static std::int32_t ServerPort();
    static void SetServerPort(std::int32_t serverPort);

    // How the game connection was opened.
    [[nodiscard]] static Network::TCPGameConnectType Type();
    static void SetType(Network::TCPGameConnectType type);

    // The session key of the init-game reply; -1 after leaving a session.
    [[nodiscard]] static std::int32_t RandomKey();
    static void SetRandomKey(std::int32_t randomKey);

    // Accepted reconnects since the last successful init-game.
    [[nodiscard]] static std::int32_t TotalReconnectedTimes();
    static void SetTotalReconnectedTimes(std::int32_t times);

    // True from init-game until the scene has placed the leader once.
    [[nodiscard]] static bool FirstInit();
    static void SetFirstInit(bool firstInit);

    // True from init-game or a map change until the new scene has finished loading.
    [[nodiscard]] static bool WaitingChangeMap();
    static void SetWaitingChangeMap(bool waiting);

    // A device token text; nothing in the client sets it.
    [[nodiscard]] static const std::optional<std::string>& TokenFireBase();
    static void SetTokenFireBase(std::optional<std::string> token);

    [[nodiscard]] static const std::optional<std::string>& TrasnID();
    static void SetTrasnID(std::optional<std::string> transactionID);

    // Empties the 13 world-object maps and touches nothing else.
    static void ClearData();

    // Puts every member back to its initial value (tests start from a fresh store).
    static void Reset();
};

} // namespace Brannock::Engine::Logic
