// The objects in view: players and pets coming and going, the other kinds coming into view, objects
// leaving it, and the server's state of an object once its model has loaded.
#include "data/session/SessionData.h"
#include "events/EventSeams.h"
#include "events/PlayHelpers.h"
#include "events/RoleRecords.h"
#include "events/TCPGameEventProcessor.h"
#include "net/LuaEventType.h"
#include "script/LuaSystemManager.h"
#include "world/combat/ICombatTarget.h"
#include "world/movement/StoryBoardManager.h"
#include "world/objects/GSprite.h"
#include "world/objects/ObjectManager.h"
#include "world/roles/GRole.h"
#include "world/roles/RoleEnums.h"
#include "world/scene/GScene.h"

#include <fmt/format.h>

#include <stdexcept>

namespace Brannock::Game::Network
{
namespace
{
using Engine::Logic::SessionData;
using Engine::Network::LuaEventType;
using Logic::ObjectManager;
using Logic::StoryBoardManager;
using LuaSystem::LuaSystemManager;
using Objects::GRole;
using Objects::GSprite;

// Spawning needs a map: without one the command is refused before anything is stored.
void RequireScene(const char* what)
{
    // Callers run this check ahead of their first store or spawn, so the throw leaves the
    // session's records and the object registry as they were.
    if (!Objects::GScene::Current())
    {
        throw std::runtime_error(fmt::format("{0} arrived without a map scene; nothing is stored", what));
    }
}

// A list has two levels of absence: the whole list may be missing, and an entry in it may be a
// null pointer. StoreAndSpawn skips both.
template <class Record> using List = std::optional<std::vector<std::shared_ptr<Record>>>;

// The acting object under the id, else the static one.
void DestroyObject(std::int32_t id)
{
    // The static lookup runs only when no sprite has the id, so one call destroys at most one
    // object. An id that neither lookup knows is ignored.
    if (const auto sprite = ObjectManager::FindSprite(id))
    {
        sprite->Destroy();
    }
    else if (const auto object = ObjectManager::FindStaticObject(id))
    {
        object->Destroy();
    }
}

// Each record of the list in order: stored under its id (replacing an earlier one), then spawned. The
// object already under the id leaves first: its teardown drops the record under its id, which would
// otherwise be the new one, while the spawner reads it.
template <class Record, class Map, class Spawn> void StoreAndSpawn(const List<Record>& list, Map& map, Spawn spawn)
{
    if (!list)
    {
        return;
    }
    for (const auto& record : *list)
    {
        if (!record)
        {
            continue;
        }
        DestroyObject(record->RoleID);
        // The assignment yields the map's own entry, so the spawner is handed the session's copy
        // and not the message's record. That reference lasts only as long as the entry does.
        const Record& stored = map[record->RoleID] = *record;
        spawn(stored);
    }
}

// Removes the sprite half a second from now instead of at once, unless it has died or gone in the
// meantime.
void DestroyLater(const std::shared_ptr<GSprite>& sprite)
{
    // The delayed callback holds a weak reference, so waiting for it does not keep alive an object
    // that has been released elsewhere.
    const std::weak_ptr<GSprite> weak = sprite;
    sprite->ExecuteDelay(TCPGameEventProcessor::RemoveDelaySeconds,
                         [weak]
                         {
                             const auto target = weak.lock();
                             // A sprite that is dead by the time the delay ends is left alone
                             // here, because its death sequence takes care of removing it.
                             if (target && !target->IsDeath())
                             {
                                 target->Destroy();
                             }
                         });
}

// A monster (GMonster) or a pet (GPet) by what the object is, whatever records the session holds for its id.
bool IsKind(const GSprite& sprite, Objects::ICombatTarget::Kind kind)
{
    // The pointer form of the cast gives null for a sprite that is no combat target, so such a
    // sprite matches no kind instead of causing an exception.
    const auto* target = dynamic_cast<const Objects::ICombatTarget*>(&sprite);
    return target != nullptr && target->CombatKind() == kind;
}

} // namespace

// Applies one vision update in a fixed order: players in, players out, pets in, pets out. An id
// listed both to add and to remove is therefore spawned first and then destroyed.
void TCPGameEventProcessor::ProcessUpdateVisionPlayers(const std::shared_ptr<Data::RoleUpdateVision_Player>& record)
{
    if (!record)
    {
        return;
    }
    RequireScene("CMD_UPDATE_VISION_PLAYERS");
    // Roles are built into a local list first. If the third record throws while being built, the
    // first two have not been stored or spawned either.
    std::vector<Data::RoleData> roles;
    for (const auto& mini : record->ToAddRoles.value_or(std::vector<std::shared_ptr<Data::RoleDataMini>>{}))
    {
        if (mini)
        {
            roles.push_back(BuildOtherRole(*mini));
        }
    }

    IObjectSpawners& spawners = EventSeams::SpawnersInUse();
    for (Data::RoleData& role : roles)
    {
        const std::int32_t id = role.RoleID;
        // The built role is moved into the map, so from here on only the stored entry is usable,
        // and that is what the spawner receives.
        const Data::RoleData& stored = SessionData::OtherRoles()[id] = std::move(role);
        spawners.LoadOtherRole(true, stored);
    }
    for (const std::int32_t id : record->ToRemoveRoleIDs.value_or(std::vector<std::int32_t>{}))
    {
        DestroyObject(id);
    }
    StoreAndSpawn<Data::PetDataMini>(record->ToAddPets, SessionData::Pets(),
                                     [&spawners](const Data::PetDataMini& pet)
                                     {
                                         // The spawner drops the stored record (which pet refers to) when no
                                         // object is made.
                                         const std::int32_t petID = pet.RoleID;
                                         const std::int32_t ownerID = pet.OwnerID;
                                         spawners.LoadPet(pet);
                                         const auto& leader = SessionData::RoleData();
                                         if (leader != nullptr && ownerID == leader->RoleID)
                                         {
                                             // CurrentPetID holds the pet's own id, not its scene
                                             // id, hence the conversion. The removal loop below
                                             // converts it back before comparing, and the script
                                             // event carries the scene id as text.
                                             leader->CurrentPetID = SessionData::FromPetSceneID(petID);
                                             LuaSystemManager::OnReceiveEvent(LuaEventType::CallFightPet,
                                                                              std::to_string(petID).c_str());
                                         }
                                     });
    // Running after the additions matters when the leader swaps pets in one message. If pet 7 is
    // replaced by pet 9, the addition has already set CurrentPetID to 9, so removing 7 no longer
    // matches and neither clears the new pet nor raises CallBackPet.
    for (const std::int32_t id : record->ToRemovePetIDs.value_or(std::vector<std::int32_t>{}))
    {
        const auto& leader = SessionData::RoleData();
        if (leader != nullptr && id == SessionData::ToPetSceneID(leader->CurrentPetID))
        {
            // The value -1 means that no pet is out. It is set before the event, so a script that
            // reads it while handling CallBackPet sees the pet as already gone.
            leader->CurrentPetID = -1;
            LuaSystemManager::OnReceiveEvent(LuaEventType::CallBackPet, std::to_string(id).c_str());
        }
        // The pet object goes by its kind: its record may have gone before it.
        if (const auto pet = ObjectManager::FindSprite(id); pet && IsKind(*pet, Objects::ICombatTarget::Kind::Pet))
        {
            DestroyLater(pet);
        }
    }
}

void TCPGameEventProcessor::ProcessNewObjects(const std::shared_ptr<Data::GC_NewObjects>& record)
{
    if (!record)
    {
        return;
    }
    RequireScene("CMD_NEW_OBJECTS");
    // Bots are converted before any kind is stored, because a conversion that throws must not
    // leave the message half applied.
    std::vector<Data::RoleData> bots;
    for (const auto& bot : record->DecoBots.value_or(std::vector<std::shared_ptr<Data::GC_DecoBotData>>{}))
    {
        if (bot)
        {
            bots.push_back(BuildDecoBot(*bot));
        }
    }

    IObjectSpawners& s = EventSeams::SpawnersInUse();
    StoreAndSpawn<Data::GC_NPCData>(record->NPCs, SessionData::NPCs(), [&s](const auto& r) { s.LoadNPC(r); });
    StoreAndSpawn<Data::GC_MonsterData>(record->Monsters, SessionData::Monsters(),
                                        [&s](const auto& r) { s.LoadMonster(r); });
    StoreAndSpawn<Data::GC_GrowPointData>(record->GrowPoints, SessionData::GrowPoints(),
                                          [&s](const auto& r) { s.LoadGrowPoint(r); });
    StoreAndSpawn<Data::GC_PortalData>(record->Portals, SessionData::Portals(),
                                       [&s](const auto& r) { s.LoadPortal(r); });
    StoreAndSpawn<Data::GC_ItemPackData>(record->ItemPacks, SessionData::ItemPacks(),
                                         [&s](const auto& r) { s.LoadItemPack(r); });
    StoreAndSpawn<Data::GC_MovingNPCData>(record->MovingNPCs, SessionData::MovingNPCs(),
                                          [&s](const auto& r) { s.LoadMovingNPC(r); });
    StoreAndSpawn<Data::GC_TrapData>(record->Traps, SessionData::Traps(), [&s](const auto& r) { s.LoadTrap(r); });
    // Wild pets before marks, whatever their tags.
    StoreAndSpawn<Data::GC_WildPetData>(record->WildPets, SessionData::WildPets(),
                                        [&s](const auto& r) { s.LoadWildPet(r); });
    StoreAndSpawn<Data::GC_MarkData>(record->Marks, SessionData::Marks(), [&s](const auto& r) { s.LoadMark(r); });
    StoreAndSpawn<Data::GC_PuppetData>(record->Puppets, SessionData::Puppets(),
                                       [&s](const auto& r) { s.LoadPuppet(r); });
    // Bots do not go through StoreAndSpawn because their stored type differs from the record sent:
    // the converted role is moved in instead of copied from the message.
    for (Data::RoleData& bot : bots)
    {
        const std::int32_t id = bot.RoleID;
        // As for the other kinds: the old bot goes with its own record.
        DestroyObject(id);
        const Data::RoleData& stored = SessionData::DecoBots()[id] = std::move(bot);
        s.LoadDecoBot(stored);
    }
}

void TCPGameEventProcessor::ProcessRemoveObjects(const PayloadReader& payload)
{
    // A message without ids appears as one empty field, which would fail to read as a number, so
    // it is treated as nothing to remove.
    if (payload.Count() == 1 && payload.Text(0).empty())
    {
        return;
    }
    // All ids are read before the first removal. With the fields "12" and "x", the second fails to
    // read and object 12 stays in place.
    std::vector<std::int32_t> ids;
    ids.reserve(payload.Count());
    for (std::size_t index = 0; index < payload.Count(); ++index)
    {
        ids.push_back(payload.Int(index));
    }
    for (const std::int32_t id : ids)
    {
        if (const auto sprite = ObjectManager::FindSprite(id))
        {
            // A monster goes half a second later, unless its death sequence removes it first.
            if (IsKind(*sprite, Objects::ICombatTarget::Kind::Monster))
            {
                DestroyLater(sprite);
            }
            else
            {
                sprite->Destroy();
            }
        }
        else if (const auto object = ObjectManager::FindStaticObject(id))
        {
            object->Destroy();
        }
    }
}

// Brings a sprite to the server's state: placement and speed first, then death or the rest of its
// path, then buffs, and for other players the current action.
void TCPGameEventProcessor::ProcessObjectLoadAlready(const std::shared_ptr<Data::GC_ObjectLoadAlreadyData>& record)
{
    if (!record)
    {
        return;
    }
    // The object may have left view before this arrives; its state is then dropped.
    const std::shared_ptr<GSprite> sprite = ObjectManager::FindSprite(record->RoleID);
    if (!sprite)
    {
        return;
    }
    const std::string paths = record->MovePaths.value_or("");
    // The path is parsed before the sprite is touched, so a malformed one throws with the sprite
    // unchanged. An empty text means standing still and is not parsed.
    const std::vector<Stage::Vector2Int> path = paths.empty() ? std::vector<Stage::Vector2Int>{} : ReadPath(paths);

    sprite->LoadAlready = true;
    sprite->SetPosition({static_cast<float>(record->PosX), static_cast<float>(record->PosY)});
    sprite->SetDirection(record->Direction);
    sprite->SetMoveSpeed(record->MoveSpeed);
    // Null for a sprite that is not a GRole; such a sprite skips the death check and the actions,
    // but still gets its path and buffs.
    auto* role = dynamic_cast<GRole*>(sprite.get());
    // A role without hit points is put straight into death, and the return keeps it from walking,
    // showing buffs or taking an action.
    if (role != nullptr && role->HP() <= 0)
    {
        role->DoDeath();
        return;
    }
    if (!path.empty())
    {
        // Position and speed were set above, so the walk starts from the server's point at the
        // server's pace.
        StoryBoardManager::Add(*sprite, path, nullptr, nullptr);
    }
    const std::int32_t id = record->RoleID;
    if (const auto other = SessionData::OtherRoles().find(id); other != SessionData::OtherRoles().end())
    {
        auto& buffs = other->second.Buffs;
        // The loop below dereferences buffs, so it must hold a value by then even if the record
        // came without any.
        Play::Filled(buffs);
        // A copy of the ids: showing a buff may touch the record.
        std::vector<std::int32_t> buffIDs;
        for (const auto& [key, buff] : *buffs)
        {
            // An entry with a null buff still counts, under its map key.
            buffIDs.push_back(buff ? buff->ID : key);
        }
        for (const std::int32_t buffID : buffIDs)
        {
            Play::DisplayBuff(*sprite, buffID);
        }
        if (role == nullptr)
        {
            return;
        }
        // Looked up afresh because showing the buffs may have changed the records, which could
        // leave the earlier iterator invalid.
        const auto found = SessionData::OtherRoles().find(id);
        const bool keepsStall =
            found != SessionData::OtherRoles().end() && !found->second.StallName.value_or("").empty();
        // An open stall outranks the action sent: a player whose stall has a name sits, whatever
        // CurrentAction says.
        if (keepsStall)
        {
            role->DoSit();
        }
        else if (record->CurrentAction != static_cast<std::int32_t>(Objects::RoleAction::Invalid))
        {
            // Sit is swapped for Sit2, while other actions pass through unchanged. Invalid never
            // gets here, so the role then keeps the action it has.
            const bool seated = record->CurrentAction == static_cast<std::int32_t>(Objects::RoleAction::Sit);
            Play::PlayAction(*role,
                             seated ? static_cast<std::int32_t>(Objects::RoleAction::Sit2) : record->CurrentAction);
        }
        return;
    }
    // Stays null when the id is neither a pet nor a monster, or when its record has no buff list;
    // nothing is shown then. A pet record takes precedence over a monster record with the same id.
    const std::vector<std::int32_t>* buffs = nullptr;
    if (const auto pet = SessionData::Pets().find(id); pet != SessionData::Pets().end())
    {
        buffs = pet->second.Buffs ? &*pet->second.Buffs : nullptr;
    }
    else if (const auto monster = SessionData::Monsters().find(id); monster != SessionData::Monsters().end())
    {
        buffs = monster->second.Buffs ? &*monster->second.Buffs : nullptr;
    }
    if (buffs != nullptr)
    {
        // Copied for the same reason as the players' buff ids: the loop must not depend on a list
        // that DisplayBuff may alter.
        const std::vector<std::int32_t> buffIDs = *buffs;
        for (const std::int32_t buffID : buffIDs)
        {
            Play::DisplayBuff(*sprite, buffID);
        }
    }
}

void TCPGameEventProcessor::SendObjectLoadAlready(std::int32_t roleID)
{
    // The result can be ignored: SendCommand refuses only text fields holding the separator, and
    // the single field here is a number.
    SendCommand(Cmd::CMD_OBJECT_LOAD_ALREADY, {roleID});
}

} // namespace Brannock::Game::Network
