/*
 * Turns session records into simple world objects. Each load call first retires whatever holds the
 * record's id, then creates a sprite, a static object or a player role and copies over the few
 * values that tests need. Sprites and static objects carry a callback that erases their record
 * when they are destroyed, and a flag that holds it back when a newer record already has the id.
 * Some kinds also report to the server that they are loaded, after the object has been set up.
 */
#pragma once

#include "data/session/SessionData.h"
#include "events/EventSeams.h"
#include "events/TCPGameEventProcessor.h"
#include "events/tests/support/QuietRoleView.h"
#include "stage/scene/Scene.h"
#include "world/objects/GSprite.h"
#include "world/objects/GStaticObject.h"
#include "world/objects/ObjectManager.h"
#include "world/roles/GRole.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace Brannock::Game::Network
{

// Stand-ins of the spawners for tests and the local world without models: each record gets a plain
// world object at its position, named after it, registered under its id, that drops its record from the
// session when it leaves (so no record stays without its object). Other players and decoration bots are
// player roles over a view that shows nothing. An object already under the id is replaced; the record
// that replaced its own stays.
class PlainSpawners final : public IObjectSpawners
{
public:
    void LoadOtherRole(bool firstInit, const Data::RoleData& role) override;
    void LoadPet(const Data::PetDataMini& pet) override;
    void LoadNPC(const Data::GC_NPCData& npc) override;
    void LoadMonster(const Data::GC_MonsterData& monster) override;
    void LoadGrowPoint(const Data::GC_GrowPointData& growPoint) override;
    void LoadPortal(const Data::GC_PortalData& portal) override;
    void LoadItemPack(const Data::GC_ItemPackData& itemPack) override;
    void LoadMovingNPC(const Data::GC_MovingNPCData& npc) override;
    void LoadTrap(const Data::GC_TrapData& trap) override;
    void LoadWildPet(const Data::GC_WildPetData& wildPet) override;
    void LoadMark(const Data::GC_MarkData& mark) override;
    void LoadPuppet(const Data::GC_PuppetData& puppet) override;
    void LoadDecoBot(const Data::RoleData& decoBot) override;
};

namespace PlainSpawnersDetail
{
using Engine::Logic::SessionData;
using Logic::ObjectManager;
using Objects::GRole;
using Objects::GSprite;
using Objects::GStaticObject;

// Creates the scene object that carries a world object, named for example "Monster (ID: 30)".
inline Stage::Ref<Stage::SceneObject> NewObject(const std::string& kind, std::int32_t id)
{
    return Stage::Ref<Stage::SceneObject>(&Stage::Scene::CreateObject(kind + " (ID: " + std::to_string(id) + ")"));
}

inline Stage::Vector2 At(std::int32_t x, std::int32_t y)
{
    return {static_cast<float>(x), static_cast<float>(y)};
}

// Drops the object's session record when it leaves, unless a newer object took its id.
using RecordEraser = std::function<void(std::int32_t id)>;

// Keeps the accessor and not the map, so the map is looked up at the moment of erasing. Erasing an
// id that is already gone does nothing.
template <class Map> inline RecordEraser EraseFrom(Map& (*map)())
{
    return [map](std::int32_t id) { map().erase(id); };
}

// A sprite that owns its scene object and, unless told otherwise, takes its session record along
// when it goes.
class PlainSprite final : public GSprite
{
public:
    PlainSprite(std::int32_t id, const std::string& kind, RecordEraser eraser)
        : GSprite(id, NewObject(kind, id)), m_Eraser(std::move(eraser))
    {
    }
    void OnDestroy() override
    {
        GSprite::OnDestroy();
        // The check for an empty callback is needed because calling an empty std::function throws.
        if (!KeepRecord && m_Eraser)
        {
            m_Eraser(RoleID());
        }
        // The scene object was made for this sprite alone, so it goes with it.
        if (Object3D())
        {
            Stage::Destroy(*Object3D());
        }
    }
    // Must be set before Destroy, since OnDestroy reads it.
    bool KeepRecord = false;

private:
    RecordEraser m_Eraser;
};

// The static counterpart of the sprite above, with the same rule for its record. It stores its
// name itself.
class PlainStatic final : public GStaticObject
{
public:
    PlainStatic(std::int32_t id, const std::string& kind, RecordEraser eraser)
        : GStaticObject(id, NewObject(kind, id)), m_Eraser(std::move(eraser))
    {
    }
    std::string Name() const override { return m_Name; }
    void SetName(const std::string& name) override { m_Name = name; }
    void OnDestroy() override
    {
        GStaticObject::OnDestroy();
        if (!KeepRecord && m_Eraser)
        {
            m_Eraser(RoleID());
        }
    }
    bool KeepRecord = false;

private:
    std::string m_Name;
    RecordEraser m_Eraser;
};

// Takes the id from an older object: it leaves without touching the record that replaced its own.
inline void Retire(std::int32_t id)
{
    // An id may belong to a sprite or to a static object, so both registries are searched.
    if (const auto sprite = ObjectManager::FindSprite(id))
    {
        if (auto* plain = dynamic_cast<PlainSprite*>(sprite.get()))
        {
            // By now the session may hold the new record under this id. If monster 30 is loaded
            // again, the old sprite's callback would erase the new monster's record.
            plain->KeepRecord = true;
        }
        if (auto* role = dynamic_cast<GRole*>(sprite.get()))
        {
            // Player roles have their own switch for the same purpose.
            role->RemoveFromSessionData = false;
        }
        sprite->Destroy();
    }
    if (const auto object = ObjectManager::FindStaticObject(id))
    {
        if (auto* plain = dynamic_cast<PlainStatic*>(object.get()))
        {
            plain->KeepRecord = true;
        }
        object->Destroy();
    }
}

// Retires the old holder of the id before creating the new sprite, so that the two never share it.
// A missing name becomes empty text. The sprite is returned so that callers can add health, level
// or speed.
inline std::shared_ptr<GSprite> Sprite(std::int32_t id, const std::string& kind, RecordEraser eraser,
                                       const std::optional<std::string>& name, Stage::Vector2 position)
{
    Retire(id);
    auto sprite = GSprite::Create<PlainSprite>(id, kind, std::move(eraser));
    sprite->SetName(name.value_or(""));
    sprite->SetPosition(position);
    return sprite;
}

// The same steps for a static object; nothing is returned because no caller sets more on it.
inline void Static(std::int32_t id, const std::string& kind, RecordEraser eraser,
                   const std::optional<std::string>& name, Stage::Vector2 position)
{
    Retire(id);
    auto object = GStaticObject::Create<PlainStatic>(id, kind, std::move(eraser));
    object->SetName(name.value_or(""));
    object->SetPosition(position);
}

// A player role gets no eraser and no name here, only its view and position.
inline void Role(const Data::RoleData& role)
{
    Retire(role.RoleID);
    auto sprite = GSprite::Create<GRole>(role.RoleID, std::make_shared<QuietRoleView>(NewObject("Role", role.RoleID)));
    sprite->SetPosition(At(role.PosX, role.PosY));
}
} // namespace PlainSpawnersDetail

using namespace PlainSpawnersDetail;

inline void PlainSpawners::LoadOtherRole(bool firstInit, const Data::RoleData& role)
{
    Role(role);
    if (firstInit)
    {
        // Reported only on the first load, and only once the role exists.
        TCPGameEventProcessor::SendObjectLoadAlready(role.RoleID);
    }
}

inline void PlainSpawners::LoadPet(const Data::PetDataMini& pet)
{
    auto sprite = Sprite(pet.RoleID, "Pet", EraseFrom(&SessionData::Pets), pet.Name, At(pet.PosX, pet.PosY));
    sprite->SetHP(pet.HP);
    sprite->SetMaxHP(pet.MaxHP);
    // Sent last, when position and health are already set.
    TCPGameEventProcessor::SendObjectLoadAlready(pet.RoleID);
}

// Unlike a pet or a monster, an NPC is not reported as loaded.
inline void PlainSpawners::LoadNPC(const Data::GC_NPCData& npc)
{
    Sprite(npc.RoleID, "NPC", EraseFrom(&SessionData::NPCs), npc.Name, At(npc.PosX, npc.PosY));
}

inline void PlainSpawners::LoadMonster(const Data::GC_MonsterData& monster)
{
    auto sprite = Sprite(monster.RoleID, "Monster", EraseFrom(&SessionData::Monsters), monster.Name,
                         At(monster.PosX, monster.PosY));
    sprite->SetHP(monster.HP);
    sprite->SetMaxHP(monster.MaxHP);
    sprite->SetLevel(monster.Level);
    // Taken from the record so that later walks run at the monster's own speed.
    sprite->SetMoveSpeed(monster.MoveSpeed);
    TCPGameEventProcessor::SendObjectLoadAlready(monster.RoleID);
}

inline void PlainSpawners::LoadGrowPoint(const Data::GC_GrowPointData& growPoint)
{
    Static(growPoint.RoleID, "GrowPoint", EraseFrom(&SessionData::GrowPoints), growPoint.Name,
           At(growPoint.PosX, growPoint.PosY));
}

inline void PlainSpawners::LoadPortal(const Data::GC_PortalData& portal)
{
    Static(portal.RoleID, "Portal", EraseFrom(&SessionData::Portals), portal.Name, At(portal.PosX, portal.PosY));
}

inline void PlainSpawners::LoadItemPack(const Data::GC_ItemPackData& itemPack)
{
    // The spawner passes no name for item packs, so the object's name ends up empty.
    Static(itemPack.RoleID, "ItemPack", EraseFrom(&SessionData::ItemPacks), std::nullopt,
           At(itemPack.PosX, itemPack.PosY));
}

inline void PlainSpawners::LoadMovingNPC(const Data::GC_MovingNPCData& npc)
{
    Sprite(npc.RoleID, "MovingNPC", EraseFrom(&SessionData::MovingNPCs), npc.Name, At(npc.PosX, npc.PosY));
    TCPGameEventProcessor::SendObjectLoadAlready(npc.RoleID);
}

inline void PlainSpawners::LoadTrap(const Data::GC_TrapData& trap)
{
    Static(trap.RoleID, "Trap", EraseFrom(&SessionData::Traps), std::nullopt, At(trap.PosX, trap.PosY));
}

inline void PlainSpawners::LoadWildPet(const Data::GC_WildPetData& wildPet)
{
    // A wild pet is also created without a name, and of its further values only the level is
    // copied.
    auto sprite = Sprite(wildPet.RoleID, "WildPet", EraseFrom(&SessionData::WildPets), std::nullopt,
                         At(wildPet.PosX, wildPet.PosY));
    sprite->SetLevel(wildPet.Level);
    TCPGameEventProcessor::SendObjectLoadAlready(wildPet.RoleID);
}

// Copies health and level like a monster, but leaves the speed alone and sends no loaded report.
inline void PlainSpawners::LoadMark(const Data::GC_MarkData& mark)
{
    auto sprite = Sprite(mark.RoleID, "Mark", EraseFrom(&SessionData::Marks), mark.Name, At(mark.PosX, mark.PosY));
    sprite->SetHP(mark.HP);
    sprite->SetMaxHP(mark.MaxHP);
    sprite->SetLevel(mark.Level);
}

inline void PlainSpawners::LoadPuppet(const Data::GC_PuppetData& puppet)
{
    auto sprite =
        Sprite(puppet.RoleID, "Puppet", EraseFrom(&SessionData::Puppets), puppet.Name, At(puppet.PosX, puppet.PosY));
    sprite->SetLevel(puppet.Level);
}

// Uses the plain sprite, whose eraser points at DecoBots, so the bot's record goes when the bot
// does.
inline void PlainSpawners::LoadDecoBot(const Data::RoleData& decoBot)
{
    // A bot's record lives in DecoBots, which a player role does not read.
    Sprite(decoBot.RoleID, "DecoBot", EraseFrom(&SessionData::DecoBots), decoBot.RoleName,
           At(decoBot.PosX, decoBot.PosY));
}

} // namespace Brannock::Game::Network
