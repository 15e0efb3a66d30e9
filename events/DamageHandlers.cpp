// Damage, vitals, death, buffs and states: the floating texts of hits and heals, the player-kill warning,
// death and revival, the leader's and other objects' vitals, buffs stored and shown, control states and
// drags; and the sender of a buff's cancel.
#include "data/records/DBBuffData.h"
#include "data/session/SessionData.h"
#include "events/CombatView.h"
#include "events/EventSeams.h"
#include "events/PlayHelpers.h"
#include "events/TCPGameEventProcessor.h"
#include "foundation/reflection/Member.h"
#include "foundation/runtime/DateTimeUtils.h"
#include "net/LuaEventType.h"
#include "net/TCPCmdHandler.h"
#include "script/LuaSystemManager.h"
#include "world/combat/CombatManager.h"
#include "world/creatures/GMonster.h"
#include "world/creatures/GPet.h"
#include "world/creatures/Mark.h"
#include "world/creatures/Monster.h"
#include "world/creatures/Pet.h"
#include "world/movement/LeaderMovingManager.h"
#include "world/movement/StoryBoardManager.h"
#include "world/npcs/GMark.h"
#include "world/objects/GSprite.h"
#include "world/objects/ObjectManager.h"
#include "world/roles/GRole.h"
#include "world/scene/GScene.h"

#include <fmt/format.h>

#include <algorithm>

namespace Brannock::Game::Network
{
// What the scripts get with a buff's add and update events: the members of the buff's view record.
struct BuffEventData
{
    // The id that identifies the buff to the scripts; the remove event sends the same id as plain
    // text.
    std::int32_t BuffID = 0;
    // -1 for an endless buff; a real-time buff's milliseconds left; else its length in milliseconds.
    std::int64_t DurationTick = 0;
    std::int32_t Stack = 0;
    std::int32_t Level = 0;
};
} // namespace Brannock::Game::Network

// Describes the event record to the reflection layer, pairing each member with a number from 1 to
// 4. A new field of BuffEventData must be listed here as well, or reflection does not see it.
template <> struct Brannock::Engine::Reflection::RecordTraits<::Brannock::Game::Network::BuffEventData>
{
    using T = ::Brannock::Game::Network::BuffEventData;
    static constexpr std::string_view Name = "LuaBuffData";
    static constexpr auto Members =
        ::Brannock::Engine::Reflection::MakeMembers(CLIENT_MEMBER(T, BuffID, 1), CLIENT_MEMBER(T, DurationTick, 2),
                                                    CLIENT_MEMBER(T, Stack, 3), CLIENT_MEMBER(T, Level, 4));
};

namespace Brannock::Game::Network
{
namespace
{
using Engine::Logic::SessionData;
using Engine::Network::LuaEventType;
using Engine::Network::TCPCmdHandler;
using Logic::ObjectManager;
using Logic::StoryBoardManager;
using LuaSystem::LuaSystemManager;
using Objects::GRole;
using Objects::GSprite;
using Style = ICombatView::TextStyle;

// Hit types as they arrive in the damage payload, so the values must stay in step with the sender.
constexpr std::int32_t Normal = 0;
constexpr std::int32_t Critical = 1;
constexpr std::int32_t StrikeThrough = 2;
constexpr std::int32_t Miss = 3;
constexpr std::int32_t Absorb = 4;
constexpr std::int32_t Immune = 5;
// Upper ends of the role and pet id ranges, both inclusive, used by RaisePKWarning to sort
// attackers by id alone.
constexpr std::int32_t LastRoleID = 999999999;
constexpr std::int32_t LastPetObjectID = 1069999999;
// Highest state number ProcessSynsState accepts; a new StateType value above it is ignored until
// this is raised.
constexpr std::int32_t LastStateType = 9;

// Builds the script record from a stored buff, turning its length from seconds into milliseconds.
// Endless buffs are told apart first, because -1 put through the arithmetic would come out as
// -1000.
BuffEventData BuffEvent(const Data::DBBuffData& buff)
{
    BuffEventData data;
    data.BuffID = buff.ID;
    data.Stack = buff.Stack;
    data.Level = buff.Level;
    if (buff.Duration == -1)
    {
        data.DurationTick = -1;
    }
    else if (buff.IsRealtime)
    {
        // End time minus now: a 30 second buff started 10 seconds ago gives 20000. The result is
        // negative once the end has passed. The cast comes before the multiplication because
        // 3000000 seconds times 1000 would no longer fit in 32 bits.
        data.DurationTick = Engine::Utilities::DateTimeUtils::GetTicks(buff.StartTime) +
                            static_cast<std::int64_t>(buff.Duration) * 1000 -
                            Engine::Utilities::DateTimeUtils::NowTicks();
    }
    else
    {
        // The full length, whatever the start time: 30 seconds gives 30000.
        data.DurationTick = static_cast<std::int64_t>(buff.Duration) * 1000;
    }
    return data;
}

// A text needs a 3D object to hang on, so a sprite that has none yet gets no text and the caller
// goes on undisturbed.
void Show(Style style, const std::string& text, const GSprite& sprite)
{
    if (sprite.Object3D())
    {
        CombatSeams::ViewInUse().MakeText(style, text, *sprite.Object3D());
    }
}

// The floating text of a hit; false for a type that has none.
void ShowDamageText(std::int32_t type, bool taken, bool byLeaderPet, const std::string& amount, const GSprite& target)
{
    // The amount is used only by the first three types; the others show a word in its place, in
    // the Miss style. An unknown type shows nothing.
    switch (type)
    {
    case Normal:
        // Being hit outranks the pet: when the leader's side takes the damage, the taken style is
        // used even if its own pet dealt it.
        Show(taken ? Style::DamageTaken : (byLeaderPet ? Style::PetDamageDealt : Style::DamageDealt), amount, target);
        break;
    case Critical:
        Show(taken ? Style::CritDamageTaken : (byLeaderPet ? Style::PetCritDamageDealt : Style::CritDamageDealt),
             amount, target);
        break;
    case StrikeThrough:
        // Strike-through has no pet style, so a pet's hit looks the same as the leader's here.
        Show(taken ? Style::StrikeThroughDamageTaken : Style::StrikeThroughDamageDealt, amount, target);
        break;
    case Miss:
        Show(Style::Miss, "Trượt", target);
        break;
    case Absorb:
        Show(Style::Miss, "Hấp thụ", target);
        break;
    case Immune:
        Show(Style::Miss, "Miễn dịch", target);
        break;
    default:
        break;
    }
}

// Tells the scripts that the leader's side was hit by a player or a player's pet. The id range is
// tested first and the object's kind second, since the attacker may not be in the scene.
void RaisePKWarning(std::int32_t attackerID)
{
    // Passes ids up to 999999999 and those from the pet base to 1069999999, ends included. An
    // attacker of 1070000000 stops here.
    if (attackerID > LastRoleID && (attackerID < SessionData::ScenePetRoleID || attackerID > LastPetObjectID))
    {
        return;
    }
    // An attacker that cannot be found still raises the warning on its id alone; one that is found
    // must really be a role or a pet.
    if (const std::shared_ptr<GSprite> attacker = ObjectManager::FindSprite(attackerID))
    {
        if (dynamic_cast<GRole*>(attacker.get()) == nullptr && dynamic_cast<Objects::GPet*>(attacker.get()) == nullptr)
        {
            return;
        }
    }
    LuaSystemManager::OnReceiveEvent(LuaEventType::PKWarning, std::to_string(attackerID));
}

// Takes out one entry only. ProcessAddBuff appends without looking for the same id, so an id added
// twice to such a list needs two removals.
void RemoveFirst(std::optional<std::vector<std::int32_t>>& list, std::int32_t id)
{
    if (!list)
    {
        return;
    }
    if (const auto found = std::find(list->begin(), list->end(), id); found != list->end())
    {
        list->erase(found);
    }
}

} // namespace

void TCPGameEventProcessor::ProcessSkillDamage(const PayloadReader& payload)
{
    // All fields are read before anything is looked up or changed, so a payload that fails to
    // parse has no effect.
    const std::int32_t attackerID = payload.Int(0);
    const std::int32_t targetID = payload.Int(1);
    const std::int32_t type = payload.Int(2);
    const std::int32_t amount = payload.Int(3);
    const std::shared_ptr<GSprite> target = ObjectManager::FindSprite(targetID);
    if (!target)
    {
        return;
    }
    // Misses and immune hits cause no wound reaction. An absorbed hit does, although its text
    // shows no amount.
    if (type != Miss && type != Immune)
    {
        target->DoWound();
    }
    const std::int32_t petID = Combat::LeaderPetObjectID();
    // The leader and its called pet count as one side. The test against -1 keeps a payload id of
    // -1 from matching when no pet is called.
    const bool taken = Play::IsLeaderID(targetID) || (petID != -1 && targetID == petID);
    const bool byLeaderPet = petID != -1 && attackerID == petID;
    // The minus sign is part of the text, so an amount of 120 reads "-120".
    ShowDamageText(type, taken, byLeaderPet, fmt::format("-{0}", amount), *target);
    // The warning depends on who was aimed at and not on the hit type, so a missed attack raises
    // it too.
    if (taken)
    {
        RaisePKWarning(attackerID);
    }
}

void TCPGameEventProcessor::ProcessSkillHeal(const PayloadReader& payload)
{
    const std::int32_t id = payload.Int(0);
    const std::int32_t hp = payload.Int(1);
    const std::int32_t mp = payload.Int(2);
    // The flag governs the numbers only; the healing effects below are shown with or without it.
    const bool showText = payload.Int(3) == 1;
    const std::shared_ptr<GSprite> sprite = ObjectManager::FindSprite(id);
    if (!sprite)
    {
        return;
    }
    // The leader's own heal is exempt from the far skip. For others the skip drops text and effect
    // alike; no vitals are lost, as this handler sets none.
    if (!Play::IsLeaderID(id) && Combat::SkipFar(sprite->Position()))
    {
        return;
    }
    ICombatView& view = CombatSeams::ViewInUse();
    // HP and MP are handled apart, so one message can show both, one or neither; zero or a
    // negative amount shows nothing.
    if (hp > 0)
    {
        if (showText)
        {
            Show(Style::HPHeal, fmt::format("+{0}", hp), *sprite);
        }
        view.DisplayTemporaryFx(*sprite, "Effect_HP", -1);
    }
    if (mp > 0)
    {
        if (showText)
        {
            Show(Style::MPHeal, fmt::format("+{0}", mp), *sprite);
        }
        view.DisplayTemporaryFx(*sprite, "Effect_MP", -1);
    }
}

void TCPGameEventProcessor::ProcessObjectDeath(const PayloadReader& payload)
{
    const std::int32_t id = payload.Int(0);
    const std::shared_ptr<GSprite> sprite = ObjectManager::FindSprite(id);
    if (!sprite)
    {
        return;
    }
    // The storyboard is taken off before the death begins, so that it no longer drives a sprite
    // that is dying.
    StoryBoardManager::Remove(*sprite, false, false);
    sprite->DoDeath();
    if (Play::IsLeaderID(id))
    {
        // A dead leader has no called pet: from here on Combat::LeaderPetObjectID gives -1, and
        // hits by or on the old pet no longer count as the leader's.
        SessionData::RoleData()->CurrentPetID = -1;
        Logic::CombatManager::Reset();
        Play::StopAutoPath();
        Logic::LeaderMovingManager::StopChaseTarget();
    }
    else if (auto leader = Play::SceneLeader<GRole>())
    {
        // When something else dies, the leader is told its id so that it can react.
        leader->OnObjectDeath(id);
    }
    if (sprite->Object3D())
    {
        // Lines are dropped at both ends, those the dead object cast and those that others aimed
        // at it.
        CombatSeams::ViewInUse().DestroyAllChainingLines(*sprite->Object3D());
    }
}

void TCPGameEventProcessor::ProcessObjectRevive(const PayloadReader& payload)
{
    const std::int32_t id = payload.Int(0);
    const std::int32_t hp = payload.Int(1);
    const std::shared_ptr<GSprite> sprite = ObjectManager::FindSprite(id);
    if (!sprite)
    {
        return;
    }
    // Roles, monsters, pets and marks count as dead by their HP, so the HP revives them.
    sprite->SetHP(hp);
    // The flag is cleared before the idle starts, so DoIdle works on a sprite that is no longer
    // marked dead.
    sprite->SetIsDeath(false);
    sprite->DoIdle(false);
}

void TCPGameEventProcessor::ProcessSyncData(const PayloadReader& payload)
{
    // With no scene shown there is no leader sprite to write to, so the message is dropped as a
    // whole.
    if (!Play::SceneShown())
    {
        return;
    }
    // The seven values are gathered first, so a payload that breaks off at the sixth changes none
    // of the vitals. Their order is HP, max HP, MP, max MP, rage, max rage and strike points.
    std::int32_t values[7];
    for (std::size_t index = 0; index < 7; ++index)
    {
        values[index] = payload.Int(index);
    }
    const std::shared_ptr<GSprite> leader = Play::SceneLeader();
    leader->SetHP(values[0]);
    leader->SetMaxHP(values[1]);
    if (auto* role = dynamic_cast<GRole*>(leader.get()))
    {
        role->SetMP(values[2]);
        role->SetMaxMP(values[3]);
        role->SetRage(values[4]);
        role->SetMaxRage(values[5]);
        role->SetStrikePoint(values[6]);
        if (role->RoleObject3D())
        {
            // The setters hold the numbers; the 3D object is told separately so that what it
            // displays follows them.
            role->RoleObject3D()->UpdateHP(values[0], values[1]);
        }
    }
}

void TCPGameEventProcessor::ProcessOtherSyncData(const PayloadReader& payload)
{
    if (!Play::SceneShown())
    {
        return;
    }
    const std::int32_t id = payload.Int(0);
    const std::int32_t hp = payload.Int(1);
    const std::int32_t maxHP = payload.Int(2);
    const std::shared_ptr<GSprite> sprite = ObjectManager::FindSprite(id);
    // A dead object ignores late vitals, which keeps a stray HP value from bringing it back;
    // ProcessObjectRevive is the way to do that.
    if (!sprite || sprite->IsDeath())
    {
        return;
    }
    // The kind's fields are read before the first change, so a short payload changes nothing.
    if (auto* monster = dynamic_cast<Objects::GMonster*>(sprite.get()))
    {
        // From the fourth field on, the meaning depends on the kind found: an attack flag for a
        // monster, MP for a role, the relationship for a pet or mark. Here only 2 means it can be
        // attacked or attack as SetCanAttack defines; other numbers give false.
        const bool canAttack = payload.Int(3) == 2;
        const std::int32_t belongState = payload.Int(4);
        monster->SetHP(hp);
        monster->SetMaxHP(maxHP);
        monster->SetCanAttack(canAttack);
        monster->SetBelongState(belongState);
        if (monster->RoleObject3D() != nullptr)
        {
            monster->RoleObject3D()->UpdateHP(hp, maxHP);
        }
    }
    else if (auto* role = dynamic_cast<GRole*>(sprite.get()))
    {
        const std::int32_t mp = payload.Int(3);
        const std::int32_t rage = payload.Int(4);
        const std::int32_t relationship = payload.Int(5);
        role->SetHP(hp);
        role->SetMaxHP(maxHP);
        role->SetMP(mp);
        role->SetRage(rage);
        if (role->RoleObject3D())
        {
            role->RoleObject3D()->UpdateHP(hp, maxHP);
        }
        role->SetCombatRelationship(relationship);
    }
    else if (auto* pet = dynamic_cast<Objects::GPet*>(sprite.get()))
    {
        const std::int32_t relationship = payload.Int(3);
        pet->SetHP(hp);
        pet->SetMaxHP(maxHP);
        pet->SetCombatRelationship(relationship);
        if (pet->RoleObject3D() != nullptr)
        {
            pet->RoleObject3D()->UpdateHP(hp, maxHP);
        }
    }
    else if (auto* mark = dynamic_cast<Objects::GMark*>(sprite.get()))
    {
        const std::int32_t relationship = payload.Int(3);
        mark->SetHP(hp);
        mark->SetMaxHP(maxHP);
        mark->SetCombatRelationship(relationship);
        if (mark->RoleObject3D() != nullptr)
        {
            mark->RoleObject3D()->UpdateHP(hp, maxHP);
        }
    }
    else
    {
        // Other kinds of sprite have no further fields in the message, so only the two HP values
        // apply.
        sprite->SetHP(hp);
        sprite->SetMaxHP(maxHP);
    }
}

void TCPGameEventProcessor::ProcessAddBuff(const Data::KeyValue<std::shared_ptr<Data::DBBuffData>>& pair)
{
    const auto& leader = SessionData::RoleData();
    if (leader == nullptr || !pair.Value)
    {
        return;
    }
    const std::shared_ptr<GSprite> sprite = ObjectManager::FindSprite(pair.Key);
    if (!sprite)
    {
        return;
    }
    const std::shared_ptr<Data::DBBuffData>& buff = pair.Value;
    // Endless buffs and those with time left are stored. A length of 0, or a negative one other
    // than -1, is not.
    const bool kept = buff->Duration == -1 || buff->Duration > 0;
    if (pair.Key == leader->RoleID)
    {
        // The leader shows only the buffs it holds, so that a removal can always take the display away.
        if (!kept)
        {
            return;
        }
        // Keyed by id, so adding a held buff again replaces its record, and the scripts still get
        // an add event.
        Play::Filled(leader->Buffs)[buff->ID] = buff;
        LuaSystemManager::OnReceiveEvent(LuaEventType::AddBuff, BuffEvent(*buff));
    }
    else if (kept)
    {
        // The owner is sought among roles, then monsters, then pets, and the first match ends the
        // search. Roles keep the whole record, while monsters and pets keep just the id.
        if (auto other = SessionData::OtherRoles().find(pair.Key); other != SessionData::OtherRoles().end())
        {
            Play::Filled(other->second.Buffs)[buff->ID] = buff;
        }
        else if (auto monster = SessionData::Monsters().find(pair.Key); monster != SessionData::Monsters().end())
        {
            // An absent list is left absent: the id is not recorded, but the buff is still
            // displayed below.
            if (monster->second.Buffs)
            {
                monster->second.Buffs->push_back(buff->ID);
            }
        }
        else if (auto pet = SessionData::Pets().find(pair.Key); pet != SessionData::Pets().end())
        {
            if (pet->second.Buffs)
            {
                pet->second.Buffs->push_back(buff->ID);
            }
        }
    }
    // Reached for other objects even when the buff was not stored, so one of length 0 on a monster
    // is shown without being held.
    Play::DisplayBuff(*sprite, buff->ID);
}

// Replaces the record of a buff the leader already holds and tells the scripts. An update for an
// id it does not hold is ignored and never adds one. The display is left alone, since the id stays
// the same.
void TCPGameEventProcessor::ProcessUpdateBuff(const std::shared_ptr<Data::DBBuffData>& buff)
{
    const auto& leader = SessionData::RoleData();
    if (leader == nullptr || !buff || !leader->Buffs || !leader->Buffs->contains(buff->ID))
    {
        return;
    }
    (*leader->Buffs)[buff->ID] = buff;
    LuaSystemManager::OnReceiveEvent(LuaEventType::UpdateBuff, BuffEvent(*buff));
}

void TCPGameEventProcessor::ProcessRemoveBuff(const PayloadReader& payload)
{
    const auto& leader = SessionData::RoleData();
    if (leader == nullptr)
    {
        return;
    }
    const std::int32_t id = payload.Int(0);
    // An empty id field is one empty id, which fails like any bad one.
    if (payload.Text(1).empty())
    {
        (void)payload.Int(1);
    }
    const PayloadReader list = payload.Items(1, ',');
    // All ids are parsed before the first is removed, so in "12,x" the bad second entry also keeps
    // buff 12 in place.
    std::vector<std::int32_t> buffIDs;
    for (std::size_t index = 0; index < list.Count(); ++index)
    {
        buffIDs.push_back(list.Int(index));
    }
    const std::shared_ptr<GSprite> sprite = ObjectManager::FindSprite(id);
    if (!sprite)
    {
        return;
    }
    ICombatView& view = CombatSeams::ViewInUse();
    for (const std::int32_t buffID : buffIDs)
    {
        if (id == leader->RoleID)
        {
            // The erase count tells whether the leader really held the buff; the scripts hear of a
            // removal only then, once per held id.
            if (leader->Buffs && leader->Buffs->erase(buffID) > 0)
            {
                LuaSystemManager::OnReceiveEvent(LuaEventType::RemoveBuff, std::to_string(buffID));
            }
        }
        else if (auto other = SessionData::OtherRoles().find(id); other != SessionData::OtherRoles().end())
        {
            if (other->second.Buffs)
            {
                other->second.Buffs->erase(buffID);
            }
        }
        else if (auto monster = SessionData::Monsters().find(id); monster != SessionData::Monsters().end())
        {
            RemoveFirst(monster->second.Buffs, buffID);
        }
        else if (auto pet = SessionData::Pets().find(id); pet != SessionData::Pets().end())
        {
            RemoveFirst(pet->second.Buffs, buffID);
        }
        // The display always goes, a buff the leader was not holding included.
        view.RemoveBuff(*sprite, buffID);
    }
}

void TCPGameEventProcessor::ProcessSynsState(const PayloadReader& payload)
{
    const std::int32_t id = payload.Int(0);
    const std::int32_t operation = payload.Int(1);
    const std::int32_t state = payload.Int(2);
    const std::int32_t buffID = payload.Int(3);
    const std::shared_ptr<GSprite> sprite = ObjectManager::FindSprite(id);
    // The range is checked before the cast, so that only numbers from 0 to 9 become a StateType.
    if (!sprite || state < 0 || state > LastStateType)
    {
        return;
    }
    const auto type = static_cast<Objects::StateType>(state);
    // The buff id goes along with the state, so the sprite can tell which buff it came from.
    // Operations other than add and remove do nothing.
    if (operation == static_cast<std::int32_t>(NotifyStateType::RemoveState))
    {
        sprite->RemoveState(type, buffID);
    }
    else if (operation == static_cast<std::int32_t>(NotifyStateType::AddState))
    {
        sprite->AddState(type, buffID);
    }
}

void TCPGameEventProcessor::ProcessDragToPosition(const PayloadReader& payload)
{
    const std::int32_t id = payload.Int(0);
    const std::int32_t x = payload.Int(1);
    const std::int32_t y = payload.Int(2);
    const std::int32_t animationTime = payload.Int(3);
    const std::shared_ptr<GSprite> sprite = ObjectManager::FindSprite(id);
    if (!sprite)
    {
        return;
    }
    // Being dragged ends the combat activity of the leader; other objects have none managed here.
    if (Play::IsLeaderID(id))
    {
        Logic::CombatManager::Reset();
    }
    // Clears the running storyboard first, so that the old movement and the drag do not both place
    // the sprite.
    StoryBoardManager::Remove(*sprite, true, true);
    sprite->DoDragToPosition(static_cast<float>(x), static_cast<float>(y), animationTime);
}

// Only asks for the removal. The stored buff and its display stay until ProcessRemoveBuff handles
// a message that names it.
void TCPGameEventProcessor::SendRemoveBuff(std::int32_t buffID)
{
    SendCommand(Cmd::CMD_REMOVE_BUFF, {buffID});
}

// Binds each command to its handler. Text handlers read fields by position from a PayloadReader,
// while the two record handlers for adding and updating buffs receive a record that is already
// decoded.
void TCPGameEventProcessor::RegisterDamageHandlers()
{
    TCPCmdHandler::SetTextHandler(Cmd::CMD_SKILL_DAMAGE, &ProcessSkillDamage);
    TCPCmdHandler::SetTextHandler(Cmd::CMD_SKILL_HEAL, &ProcessSkillHeal);
    TCPCmdHandler::SetTextHandler(Cmd::CMD_OBJECT_DEATH, &ProcessObjectDeath);
    TCPCmdHandler::SetTextHandler(Cmd::CMD_SYNC_DATA, &ProcessSyncData);
    TCPCmdHandler::SetTextHandler(Cmd::CMD_OTHER_SYNC_DATA, &ProcessOtherSyncData);
    TCPCmdHandler::SetRecordHandler<Cmd::CMD_ADD_BUFF>(&ProcessAddBuff);
    TCPCmdHandler::SetRecordHandler<Cmd::CMD_UPDATE_BUFF>(&ProcessUpdateBuff);
    TCPCmdHandler::SetTextHandler(Cmd::CMD_REMOVE_BUFF, &ProcessRemoveBuff);
    TCPCmdHandler::SetTextHandler(Cmd::CMD_SYNS_STATE, &ProcessSynsState);
    TCPCmdHandler::SetTextHandler(Cmd::CMD_DRAG_TARGET, &ProcessDragToPosition);
    TCPCmdHandler::SetTextHandler(Cmd::CMD_REVIVE, &ProcessObjectRevive);
}

} // namespace Brannock::Game::Network
