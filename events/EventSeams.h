#pragma once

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
#include "data/records/SwitchServerData.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace Brannock::Game::Objects
{
class GRole;
class GSprite;
} // namespace Brannock::Game::Objects

namespace Brannock::Game::Network
{

// The spawners that turn a stored server record into its world object in the current scene. Each is
// called after the record is in its session map, with that stored record; the object it makes is
// registered under the record's id. Monsters, moving NPCs, pets, wild pets and (on first sight) other
// players report their load with SendObjectLoadAlready once made.
class IObjectSpawners
{
public:
    virtual ~IObjectSpawners() = default;
    virtual void LoadOtherRole(bool firstInit, const Data::RoleData& role) = 0;
    virtual void LoadPet(const Data::PetDataMini& pet) = 0;
    virtual void LoadNPC(const Data::GC_NPCData& npc) = 0;
    virtual void LoadMonster(const Data::GC_MonsterData& monster) = 0;
    virtual void LoadGrowPoint(const Data::GC_GrowPointData& growPoint) = 0;
    virtual void LoadPortal(const Data::GC_PortalData& portal) = 0;
    virtual void LoadItemPack(const Data::GC_ItemPackData& itemPack) = 0;
    virtual void LoadMovingNPC(const Data::GC_MovingNPCData& npc) = 0;
    virtual void LoadTrap(const Data::GC_TrapData& trap) = 0;
    virtual void LoadWildPet(const Data::GC_WildPetData& wildPet) = 0;
    virtual void LoadMark(const Data::GC_MarkData& mark) = 0;
    virtual void LoadPuppet(const Data::GC_PuppetData& puppet) = 0;
    virtual void LoadDecoBot(const Data::RoleData& decoBot) = 0;
};

// What the handlers ask of the world and of the layers above (the play zone, the pre-game flow, the
// auto-path, the role actions). A hook left empty does what is written beside it; tests and the layers
// above fill them. One store of the client (reset with ClientState::ResetAll).
struct EventSeams
{
    // Null: the world's spawners (WorldSpawners.h).
    std::shared_ptr<IObjectSpawners> Spawners;

    // Creates the in-game root. Empty: the world's play zone.
    std::function<void()> InstantiatePlayZone;
    // Opens the map-loading screen. Empty: the play zone's, when there is one.
    std::function<void(std::int32_t mapID)> ShowUILoadingMap;
    // After a refused init-game: the login scenery, then the server list. Empty: nothing.
    std::function<void()> LoadLoginMap;
    std::function<void()> ShowSelectServer;
    // The server switch. Empty: the world's switch (scene and play zone torn down, then the connection).
    std::function<void(const Data::SwitchServerData& record)> DoSwitchServer;
    // Automatic travel. Empty: the play zone's auto-path, when there is one.
    std::function<void()> StopAutoPath;
    std::function<void(std::int32_t mapID, std::int32_t posX, std::int32_t posY)> StartAutoPath;

    // Role actions. Empty: the role's own.
    std::function<void(Objects::GRole& role, std::int32_t actionID)> DoJump;
    std::function<void(Objects::GRole& role, std::int32_t actionID, std::int32_t targetID, const std::string& soundName,
                       bool loop)>
        DoCustomAction;
    std::function<void(Objects::GRole& role, float durationSec)> DoLeap;
    // Shows the buff's effects on the object. Empty: the sprite's own (GSprite::DisplayBuff).
    std::function<void(Objects::GSprite& sprite, std::int32_t buffID)> DisplayBuff;
    // Where a formatted client command goes (the command id and its text). Empty: the game connection.
    std::function<void(std::int32_t cmd, const std::string& text)> CommandSent;

    static EventSeams& Get();
    // The spawners in use: the filled ones, else the plain ones.
    static IObjectSpawners& SpawnersInUse();
};

} // namespace Brannock::Game::Network
