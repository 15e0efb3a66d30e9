// The leader's own records kept in step with the server: items and the worn gear's look, item packs,
// money, level and experience, books, abilities, tasks, the team, owned pets and the pet in the world, NPC
// task marks, other roles' team marks, chat lines and the captcha; and the senders that ask for them.
#include "data/items/ItemManager.h"
#include "data/tasks/TaskManager.h"
#include "events/PlayHelpers.h"
#include "events/TCPGameEventProcessor.h"
#include "foundation/crypto/BKCrypto.h"
#include "foundation/runtime/DateTimeUtils.h"
#include "gui/UIFactory.h"
#include "script/LuaHelper.h"
#include "script/LuaSystemManager.h"
#include "script/lua/LuaRef.h"
#include "world/creatures/GPet.h"
#include "world/movement/StoryBoardManager.h"
#include "world/npcs/GNPC.h"
#include "world/objects/ObjectManager.h"

#include <fmt/format.h>
#include <fmt/ranges.h>
#include <lua.hpp>

#include <map>

namespace Brannock::Game::Network
{
namespace
{
// What the scripts receive of one owned item: the members of their item view, as a table.
struct ItemEventData
{
    // ViewOf fills this from a stored item. It is a copy, so nothing done to it reaches the
    // session store.
    std::int32_t ID = 0;
    std::int32_t ItemID = 0;
    std::int32_t Site = 0;
    std::int32_t Position = 0;
    bool Bound = false;
    std::int32_t Quantity = 0;
    std::optional<std::string> Creator;
    std::int64_t DurationLeft = 0;
    std::int32_t Durability = 0;
    std::optional<std::map<std::int32_t, std::int32_t>> Properties;
    std::optional<std::map<std::int32_t, std::int32_t>> Attributes;
};

struct ItemPackEventData
{
    std::int32_t ItemPackID = 0;
    // Keyed by the item's slot in the pack, not by the item's id.
    std::optional<std::map<std::int32_t, ItemEventData>> Items;
};
} // namespace
} // namespace Brannock::Game::Network

// A specialisation has to stand in a namespace that encloses its primary template, so
// Game::Network is closed before this and opened again after it. The struct in the unnamed
// namespace can still be reached by its qualified name within the same source file.
template <> struct Brannock::Engine::Reflection::RecordTraits<::Brannock::Game::Network::ItemEventData>
{
    using T = ::Brannock::Game::Network::ItemEventData;
    // The record's name differs from the struct's; renaming the struct does not change it.
    static constexpr std::string_view Name = "LuaItemData";
    // Reflection sees just what is listed here. A field added to the struct must get its own entry
    // and number, or it is left out of the traits.
    static constexpr auto Members = ::Brannock::Engine::Reflection::MakeMembers(
        CLIENT_MEMBER(T, ID, 1), CLIENT_MEMBER(T, ItemID, 2), CLIENT_MEMBER(T, Site, 3), CLIENT_MEMBER(T, Position, 4),
        CLIENT_MEMBER(T, Bound, 5), CLIENT_MEMBER(T, Quantity, 6), CLIENT_MEMBER(T, Creator, 7),
        CLIENT_MEMBER(T, DurationLeft, 8), CLIENT_MEMBER(T, Durability, 9), CLIENT_MEMBER(T, Properties, 10),
        CLIENT_MEMBER(T, Attributes, 11));
};

template <> struct Brannock::Engine::Reflection::RecordTraits<::Brannock::Game::Network::ItemPackEventData>
{
    using T = ::Brannock::Game::Network::ItemPackEventData;
    static constexpr std::string_view Name = "ItemPackEventData";
    static constexpr auto Members =
        ::Brannock::Engine::Reflection::MakeMembers(CLIENT_MEMBER(T, ItemPackID, 1), CLIENT_MEMBER(T, Items, 2));
};

namespace Brannock::Game::Network
{
namespace
{
using Engine::Logic::SessionData;
using Engine::Managers::ItemManager;
using Engine::Network::LuaEventType;
using Engine::Network::PayloadError;
using Engine::Network::TCPCmdHandler;
using Logic::ObjectManager;
using LuaSystem::LuaSystemManager;
using Objects::GPet;
using Objects::GRole;
using Play::Filled;
using Play::Leader;

constexpr const char* BadSwapMessage = "Dữ liệu truyền về bị lỗi. Hãy thoát Game và đăng nhập lại!";
constexpr const char* ExpGainMessage = "Nhận được {0} kinh nghiệm.";
constexpr const char* BadCaptchaMessage = "Có lỗi không thể hiển thị Captcha chống Auto. Hãy thông báo với hỗ trợ.";
// At this distance or beyond it, and at the near distance or below it, a pet is placed at once;
// strictly between the two it walks.
constexpr float PetPlaceFarDistance = 600.0f;
constexpr float PetPlaceNearDistance = 5.0f;

using Play::Code;

// Used for the add event and for the contents of an item pack, so both give the scripts the same
// shape.
ItemEventData ViewOf(const Data::DBItemData& item)
{
    ItemEventData view;
    view.ID = item.ID;
    view.ItemID = item.ItemID;
    view.Site = item.Site;
    view.Position = item.Position;
    view.Bound = item.Bound;
    view.Quantity = item.Quantity;
    view.Creator = item.Creator;
    // Milliseconds until the item's time is up; -1 without a limit.
    if (item.DurationHour == -1)
    {
        view.DurationLeft = -1;
    }
    else
    {
        using Engine::Utilities::DateTime;
        // The hours are widened to 64 bits before they are multiplied into ticks. An item made 30
        // minutes ago with 2 hours to live has 1.5 hours left, which the next line turns into
        // 5,400,000 milliseconds.
        const std::int64_t end =
            item.CreateTime.Ticks() + static_cast<std::int64_t>(item.DurationHour) * DateTime::TicksPerHour;
        view.DurationLeft = (end - Engine::Utilities::DateTimeUtils::Now().Ticks()) / DateTime::TicksPerMillisecond;
    }
    view.Durability = item.Durability;
    // Missing maps become empty ones, so the view's two maps are set for every item. Creator is
    // passed on as it is and may stay unset.
    view.Properties = item.Properties.value_or(std::map<std::int32_t, std::int32_t>{});
    view.Attributes = item.Attributes.value_or(std::map<std::int32_t, std::int32_t>{});
    return view;
}

std::map<std::int32_t, std::shared_ptr<Data::DBItemData>>& Items()
{
    // A reference into the leader's own record: what the handlers insert or erase through it
    // changes the store directly.
    return Filled(Leader("The item change").Items);
}

bool IsWorn(const Data::DBItemData& item)
{
    // The site alone says whether an item is worn. The position then tells which piece of gear it
    // is, and means that just for this site.
    return item.Site == Code(ItemManager::ItemSite::Body);
}

void RaiseAddItem(const Data::DBItemData& item)
{
    LuaSystemManager::OnReceiveEvent(LuaEventType::AddItem, ViewOf(item));
}

void RaiseRemoveItem(std::int32_t site, std::int32_t id, std::int32_t position)
{
    // The removal is sent as text and not as a view: site 1, id 42 and position 7 give "1:42:7".
    // The values must be those of the place the item is leaving, so callers raise this before they
    // change them.
    LuaSystemManager::OnReceiveEvent(LuaEventType::RemoveItem, fmt::format("{0}:{1}:{2}", site, id, position));
}

// Empties a script table in place (the item pack's table is not kept past its event).
void ClearTable(const LuaSystem::Binding::LuaRef& table)
{
    lua_State* L = table.State();
    if (L == nullptr || table.Type() != LUA_TTABLE)
    {
        return;
    }
    table.Push(L);
    // A nil key makes lua_next start at the first entry.
    lua_pushnil(L);
    while (lua_next(L, -2) != 0)
    {
        // The value is dropped and the key is doubled, because lua_rawset takes one key off the
        // stack and lua_next needs the other to go on. With the table, the two keys and the nil on
        // the stack, the table is at -4. Lua allows an existing field to be set to nil during a
        // traversal, so clearing while walking is permitted.
        lua_pop(L, 1);
        lua_pushvalue(L, -1);
        lua_pushnil(L);
        lua_rawset(L, -4);
    }
    // The last lua_next has taken its key off, so the table is all that is left to pop.
    lua_pop(L, 1);
}

std::shared_ptr<GPet> CurrentPetObject(const Data::RoleData& role)
{
    // The record holds the pet's own id, while the world knows the pet by a scene id; the
    // conversion leads from one to the other.
    return ObjectManager::FindSprite<GPet>(SessionData::ToPetSceneID(role.CurrentPetID));
}

void StorePet(const std::shared_ptr<Data::GC_DBPetData>& pet, Data::RoleData& role)
{
    // The skills are prepared on the record itself, which is shared with the store and with the
    // events the callers raise afterwards. A pet already stored under the same id is replaced.
    Filled(pet->Skills);
    Filled(role.Pets)[pet->ID] = pet;
}

void RaiseRecordEvent(LuaEventType type, const auto& record)
{
    LuaSystemManager::OnReceiveEvent(type, record);
}
} // namespace

void TCPGameEventProcessor::ReloadGearWithEquipChanged(const Data::DBItemData& dbItemData,
                                                       std::int32_t previousPosition)
{
    using Position = ItemManager::EquipPosition;
    // A negative previous position means that the item's own position is the gear slot. An item
    // just taken off already carries its new place, so the caller passes the slot it left: with 3
    // passed and 12 in the item, slot 3 is judged.
    const std::int32_t position = previousPosition < 0 ? dbItemData.Position : previousPosition;
    const bool fashionOn = Leader("The gear refresh").ActiveFashion;
    const bool weapon = position == Code(Position::Weapon);
    const bool soul = position == Code(Position::Soul);
    // The fashion slot counts only while the leader's fashion is switched on; otherwise a change
    // there refreshes nothing.
    const bool look = position == Code(Position::Cloth) || position == Code(Position::Gloves) ||
                      position == Code(Position::Shoes) || position == Code(Position::Mount) ||
                      (position == Code(Position::Fashion) && fashionOn);
    // Other slots leave before the scene is asked for its leader, so a change to them cannot run
    // into the exception below.
    if (!weapon && !soul && !look)
    {
        return;
    }
    const std::shared_ptr<GRole> leader = Play::SceneLeader<GRole>();
    // From here on there is something to redraw, so a missing leader object is reported with the
    // item's id and not passed over.
    if (!leader)
    {
        throw std::runtime_error(
            fmt::format("the gear refresh of item {0} needs the scene's leader, and there is none", dbItemData.ID));
    }
    if (weapon)
    {
        leader->RefreshWeapon();
    }
    else if (soul)
    {
        leader->RefreshSoul();
    }
    else
    {
        leader->RefreshEquip();
    }
}

void TCPGameEventProcessor::ProcessAddItem(const std::shared_ptr<Data::DBItemData>& record)
{
    // The store is changed first, so it already holds the item when the event goes out and when
    // the gear is refreshed. An item with the same id is replaced.
    Items()[record->ID] = record;
    RaiseAddItem(*record);
    if (IsWorn(*record))
    {
        ReloadGearWithEquipChanged(*record, -1);
    }
}

void TCPGameEventProcessor::ProcessUpdateItem(const std::shared_ptr<Data::DBItemData>& record)
{
    auto& items = Items();
    const auto found = items.find(record->ID);
    // An update never adds: an id that is unknown or has no record behind it raises no event.
    if (found == items.end() || !found->second)
    {
        return;
    }
    Data::DBItemData& item = *found->second;
    const std::int32_t oldSite = item.Site;
    // Kept because the stored item is overwritten below, and the gear refresh after taking an item
    // off needs the slot it came from.
    const std::int32_t oldPosition = item.Position;
    // Both answers compare the old site with the new one, so they must be worked out before the
    // fields are copied. An item that stays worn or stays unworn, for example when only its
    // durability changes, sets neither.
    const bool onBody = !IsWorn(item) && IsWorn(*record);
    const bool offBody = IsWorn(item) && !IsWorn(*record);
    // The scripts get an update as a removal from the old place followed by an addition at the new
    // one.
    RaiseRemoveItem(oldSite, item.ID, oldPosition);
    // The fields are copied into the stored object instead of replacing the pointer, so whoever
    // shares the object sees the new values. ID and ItemID are not among the copied fields.
    item.Site = record->Site;
    item.Position = record->Position;
    item.Bound = record->Bound;
    item.Quantity = record->Quantity;
    item.Creator = record->Creator;
    item.CreateTime = record->CreateTime;
    item.DurationHour = record->DurationHour;
    item.Durability = record->Durability;
    item.Properties = record->Properties;
    item.Attributes = record->Attributes;
    RaiseAddItem(item);
    if (onBody)
    {
        ReloadGearWithEquipChanged(item, -1);
    }
    else if (offBody)
    {
        // The item's position is already the new one, so the slot it left is passed along.
        ReloadGearWithEquipChanged(item, oldPosition);
    }
}

void TCPGameEventProcessor::ProcessSwapItems(const PayloadReader& payload)
{
    // The payload is the two ids, then the two bound flags; a flag is true only when it is 1. The
    // places are not sent, as they are exchanged between the two stored items.
    const std::int32_t firstID = payload.Int(0);
    const std::int32_t secondID = payload.Int(1);
    const bool firstBound = payload.Int(2) == 1;
    const bool secondBound = payload.Int(3) == 1;
    auto& items = Items();
    const auto first = items.find(firstID);
    const auto second = items.find(secondID);
    // Both items must be known before either is touched. The player is told, and the store and the
    // scripts stay as they were.
    if (first == items.end() || second == items.end() || !first->second || !second->second)
    {
        LuaSystem::UIFactory::ShowNotification(BadSwapMessage);
        return;
    }
    Data::DBItemData& a = *first->second;
    Data::DBItemData& b = *second->second;
    a.Bound = firstBound;
    b.Bound = secondBound;
    // Both removals go out before either addition. If the first item were removed and added before
    // the second was removed, the second removal would name the place the first had just taken.
    // With one item at site 0, position 4 and the other at site 1, position 2, the scripts see
    // both places emptied and then both filled crosswise.
    RaiseRemoveItem(a.Site, a.ID, a.Position);
    RaiseRemoveItem(b.Site, b.ID, b.Position);
    std::swap(a.Site, b.Site);
    std::swap(a.Position, b.Position);
    RaiseAddItem(a);
    RaiseAddItem(b);
    // The sites have been exchanged by now. When one of the two was worn, this finds the item that
    // has just come onto the body, and its own position is the gear slot.
    if (IsWorn(a))
    {
        ReloadGearWithEquipChanged(a, -1);
    }
    else if (IsWorn(b))
    {
        ReloadGearWithEquipChanged(b, -1);
    }
}

void TCPGameEventProcessor::ProcessRemoveItem(const PayloadReader& payload)
{
    const std::int32_t id = payload.Int(0);
    auto& items = Items();
    const auto found = items.find(id);
    if (found == items.end() || !found->second)
    {
        return;
    }
    // A copy of the pointer keeps the item alive after the erase, since the gear refresh still
    // reads its site and position. A reference into the map would be left dangling.
    const std::shared_ptr<Data::DBItemData> item = found->second;
    RaiseRemoveItem(item->Site, item->ID, item->Position);
    // Erased before the gear refresh, so the store no longer holds the item when the look is
    // rebuilt.
    items.erase(found);
    if (IsWorn(*item))
    {
        ReloadGearWithEquipChanged(*item, item->Position);
    }
}

void TCPGameEventProcessor::ProcessUpdateItemsList(const ItemList& items)
{
    Data::RoleData& role = Leader("The item list");
    // The new list is built aside and then takes the place of the old one, so items the server
    // does not name are gone. Null entries are dropped, and of two with the same id the later one
    // stays.
    std::map<std::int32_t, std::shared_ptr<Data::DBItemData>> bag;
    for (const auto& item : items)
    {
        if (item)
        {
            bag[item->ID] = item;
        }
    }
    role.Items = std::move(bag);
    // The event carries no data and just says that the whole list changed; no add or remove events
    // are raised for single items.
    LuaSystemManager::OnReceiveEvent(LuaEventType::UpdateItemsList, "");
}

void TCPGameEventProcessor::ProcessUnwrapItemPack(const std::shared_ptr<Data::GC_WrapItemPackData>& record)
{
    // A pack without items is the sign to close its window, so the event carries the pack's id
    // alone.
    if (!record->Items || record->Items->empty())
    {
        LuaSystemManager::OnReceiveEvent(LuaEventType::ClosePickUpItemFromItemPack, std::to_string(record->ID));
        return;
    }
    ItemPackEventData pack;
    pack.ItemPackID = record->ID;
    pack.Items.emplace();
    // Slots keep their numbers, and empty ones are left out: with items in slots 0 and 2, the
    // table has the keys 0 and 2 and no 1.
    for (const auto& [slot, item] : *record->Items)
    {
        if (item)
        {
            (*pack.Items)[slot] = ViewOf(*item);
        }
    }
    lua_State* L = LuaSystemManager::LuaEnv();
    // The table has to be built in the script state, so without one there is nothing to fill and
    // nobody to tell.
    if (L == nullptr)
    {
        return;
    }
    const LuaSystem::Binding::LuaRef table = LuaSystem::LuaHelper::ObjectToLua(L, pack);
    LuaSystemManager::OnReceiveEvent(LuaEventType::OpenPickUpItemFromItemPack, table);
    // Emptied after the event has been raised, so a script that wants the contents later must copy
    // them while handling it. Only the top level is cleared; an inner table that a script still
    // holds keeps its entries.
    ClearTable(table);
}

void TCPGameEventProcessor::ProcessUpdateMoney(const PayloadReader& payload)
{
    const std::int32_t type = payload.Int(0);
    const std::int32_t value = payload.Int(1);
    Data::RoleData& role = Leader("The money update");
    // The order of this array is the meaning of the payload's first field, so it must not be
    // rearranged. With "3:500", BoundToken becomes 500.
    std::int32_t* fields[] = {&role.Money,      &role.BoundMoney, &role.Token,
                              &role.BoundToken, &role.BankMoney,  &role.GuildMoney};
    // A type outside 0 to 5 changes no field, but the event below is still raised.
    if (type >= 0 && type < static_cast<std::int32_t>(std::size(fields)))
    {
        *fields[type] = value;
    }
    // The scripts get the payload as it came, joined again with ':', any further fields included.
    const std::vector<std::string> parts = payload.Fields();
    std::string text;
    for (std::size_t index = 0; index < parts.size(); ++index)
    {
        text += (index == 0 ? "" : ":") + parts[index];
    }
    LuaSystemManager::OnReceiveEvent(LuaEventType::UpdateMoney, text);
}

void TCPGameEventProcessor::ProcessUpdateLevel(const PayloadReader& payload)
{
    const std::int32_t roleID = payload.Int(0);
    const std::int32_t level = payload.Int(1);
    const std::shared_ptr<GRole> role = ObjectManager::FindSprite<GRole>(roleID);
    // The level is set on the object in the scene, so a role that is not there is passed over.
    if (!role)
    {
        return;
    }
    role->SetLevel(level);
    if (Play::IsLeaderID(roleID))
    {
        // The event has the same three parts as the one from ProcessUpdateExp. The level comes
        // from this payload, and the two experience values are those already stored.
        const Data::RoleData& leader = Leader("The level update");
        LuaSystemManager::OnReceiveEvent(LuaEventType::UpdateLevelAndExp,
                                         fmt::format("{0}:{1}:{2}", level, leader.Exp, leader.MaxExp));
    }
}

void TCPGameEventProcessor::ProcessUpdateExp(const PayloadReader& payload)
{
    const std::int64_t exp = payload.Long(0);
    const std::int64_t maxExp = payload.Long(1);
    Data::RoleData& role = Leader("The experience update");
    // Read before the new value is written, as the gain is the difference. Going from 1200 to 1500
    // announces 300; a drop or an unchanged value announces nothing, yet the event goes out in all
    // cases.
    const std::int64_t old = role.Exp;
    role.Exp = exp;
    role.MaxExp = maxExp;
    if (exp - old > 0)
    {
        LuaSystem::UIFactory::ShowNotification(fmt::format(ExpGainMessage, exp - old));
    }
    LuaSystemManager::OnReceiveEvent(LuaEventType::UpdateLevelAndExp,
                                     fmt::format("{0}:{1}:{2}", role.Level, exp, maxExp));
}

void TCPGameEventProcessor::ProcessAddBook(const PayloadReader& payload)
{
    const std::int32_t bookID = payload.Int(0);
    Data::RoleData& role = Leader("The new book");
    // The server sends just the id, so the record is made here with the leader's role id and level
    // 1. A book already held under that id is replaced, and no event is raised.
    auto book = std::make_shared<Data::DBBookData>();
    book->RoleID = role.RoleID;
    book->BookID = bookID;
    book->Level = 1;
    Filled(role.Books)[bookID] = std::move(book);
}

void TCPGameEventProcessor::ProcessUpdateBook(const std::shared_ptr<Data::DBBookData>& record)
{
    auto& books = Filled(Leader("The book update").Books);
    const auto found = books.find(record->BookID);
    if (found == books.end() || !found->second)
    {
        return;
    }
    // Only the level is taken from the message. The event carries the stored book, so its other
    // fields are those the client already had.
    found->second->Level = record->Level;
    RaiseRecordEvent(LuaEventType::UpdateBook, *found->second);
}

void TCPGameEventProcessor::ProcessRemoveBook(const PayloadReader& payload)
{
    const std::int32_t bookID = payload.Int(0);
    // An id that is not held changes nothing. The scripts are not told of the removal.
    Filled(Leader("The book removal").Books).erase(bookID);
}

void TCPGameEventProcessor::ProcessAddAbility(const std::shared_ptr<Engine::Network::Data::DBAbilityData>& record)
{
    auto& abilities = Filled(Leader("The new ability").Abilities);
    // A second message for the same ability is ignored and raises no event; changes to a held
    // ability go through ProcessUpdateAbility.
    if (abilities.contains(record->ID))
    {
        return;
    }
    abilities[record->ID] = record;
    RaiseRecordEvent(LuaEventType::AddAbility, *record);
}

void TCPGameEventProcessor::ProcessUpdateAbility(const std::shared_ptr<Engine::Network::Data::DBAbilityData>& record)
{
    auto& abilities = Filled(Leader("The ability update").Abilities);
    const auto found = abilities.find(record->ID);
    if (found == abilities.end())
    {
        return;
    }
    // The record is replaced as a whole, unlike a book or an item, so a pointer taken earlier
    // still shows the old values.
    found->second = record;
    RaiseRecordEvent(LuaEventType::UpdateAbility, *record);
}

void TCPGameEventProcessor::ProcessUpdateNPCTaskState(const PayloadReader& payload)
{
    const std::int32_t npcID = payload.Int(0);
    const std::int32_t state = payload.Int(1);
    // The mark is put on the NPC object alone; if it is not in the world, nothing is kept for
    // later.
    if (const auto npc = ObjectManager::FindSprite<Objects::GNPC>(npcID))
    {
        npc->SetTaskState(state);
    }
}

void TCPGameEventProcessor::ProcessAssignTask(const std::shared_ptr<Data::DBTaskData>& record)
{
    Filled(Leader("The new task").Tasks)[record->TaskID] = record;
    RaiseRecordEvent(LuaEventType::AssignTask, *record);
}

void TCPGameEventProcessor::ProcessUpdateTask(const std::shared_ptr<Data::DBTaskData>& record)
{
    // This stores the same way as a new task and differs only in the event, so an update for an
    // unknown task adds it.
    Filled(Leader("The task update").Tasks)[record->TaskID] = record;
    RaiseRecordEvent(LuaEventType::UpdateTask, *record);
}

void TCPGameEventProcessor::ProcessCompleteTask(const PayloadReader& payload)
{
    const std::int32_t taskID = payload.Int(0);
    Data::RoleData& role = Leader("The task completion");
    Filled(role.Tasks).erase(taskID);
    // What is remembered is the task's group, not its id. Without task data there is no group to
    // note, but the task is still removed and the scripts are still told.
    if (const auto* task = Engine::Managers::TaskManager::GetTaskData(taskID))
    {
        Filled(role.CompletedTasks).push_back(task->GroupID);
    }
    LuaSystemManager::OnReceiveEvent(LuaEventType::RemoveTask, std::to_string(taskID));
}

void TCPGameEventProcessor::ProcessAbandonTask(const PayloadReader& payload)
{
    const std::int32_t taskID = payload.Int(0);
    Filled(Leader("The task abandon").Tasks).erase(taskID);
    // The same event as for a completed task, so the scripts cannot tell the two apart by it. The
    // difference is in the record, where an abandoned task leaves no completed group.
    LuaSystemManager::OnReceiveEvent(LuaEventType::RemoveTask, std::to_string(taskID));
}

void TCPGameEventProcessor::ProcessTeamData(const std::shared_ptr<Data::G2C_TeamData>& record)
{
    Data::RoleData& role = Leader("The team update");
    // Just the team and its leader are kept in the role's record; the scripts get the full message
    // through the event.
    role.TeamID = record->TeamID;
    role.TeamLeaderRoleID = record->LeaderID;
    RaiseRecordEvent(LuaEventType::UpdateTeamData, *record);
}

void TCPGameEventProcessor::UpdateRoleTeamData(const PayloadReader& payload)
{
    const std::int32_t roleID = payload.Int(0);
    const std::int32_t teamID = payload.Int(1);
    const std::int32_t teamLeaderID = payload.Int(2);
    const std::shared_ptr<GRole> role = ObjectManager::FindSprite<GRole>(roleID);
    if (!role)
    {
        return;
    }
    // The team id and then the team leader are written first, because the rank shown at the end is
    // read from the role after both changes.
    role->SetTeamID(teamID);
    if (Play::IsLeaderID(roleID))
    {
        // The leader's record and those of other roles live in different places of the session,
        // hence the two branches.
        Leader("The team mark").TeamLeaderRoleID = teamLeaderID;
    }
    else if (const auto found = SessionData::OtherRoles().find(roleID); found != SessionData::OtherRoles().end())
    {
        found->second.TeamLeaderRoleID = teamLeaderID;
    }
    role->RoleObject3D()->SetTeamRank(role->TeamRank());
}

void TCPGameEventProcessor::ProcessGetPetList(const PetList& pets)
{
    Data::RoleData& role = Leader("The pet list");
    // Starts from an empty map, so pets missing from the list are forgotten.
    role.Pets.emplace();
    // The scripts get the pets keyed by the id as text, "12" for pet 12, while the store uses the
    // number. Both maps share the same pet records.
    std::map<std::string, std::shared_ptr<Data::GC_DBPetData>> byText;
    for (const auto& pet : pets)
    {
        if (pet)
        {
            StorePet(pet, role);
            byText[std::to_string(pet->ID)] = pet;
        }
    }
    RaiseRecordEvent(LuaEventType::GetPetList, byText);
}

void TCPGameEventProcessor::ProcessAddPet(const std::shared_ptr<Data::GC_DBPetData>& record)
{
    StorePet(record, Leader("The new pet"));
    RaiseRecordEvent(LuaEventType::AddPet, *record);
}

void TCPGameEventProcessor::ProcessUpdatePet(const std::shared_ptr<Data::GC_DBPetData>& record)
{
    Data::RoleData& role = Leader("The pet update");
    StorePet(record, role);
    // The pet in the world is a separate object with its own name and title, so it has to be
    // changed along with the record. It may not be in the scene, and the record is stored all the
    // same.
    if (record->ID == role.CurrentPetID)
    {
        if (const auto pet = CurrentPetObject(role))
        {
            pet->SetName(record->Name.value_or(""));
            pet->SetTitleID(record->TitleID);
        }
    }
    RaiseRecordEvent(LuaEventType::UpdatePet, *record);
}

void TCPGameEventProcessor::ProcessRemovePet(const PayloadReader& payload)
{
    const std::int32_t petID = payload.Int(0);
    Filled(Leader("The pet removal").Pets).erase(petID);
    LuaSystemManager::OnReceiveEvent(LuaEventType::RemovePet, std::to_string(petID));
}

void TCPGameEventProcessor::ProcessUpdateTotalCarriablePets(const PayloadReader& payload)
{
    const std::int32_t count = payload.Int(0);
    Leader("The carriable pets").TotalCarriablePets = count;
}

void TCPGameEventProcessor::ProcessUpdatePetTitle(const PayloadReader& payload)
{
    const std::int32_t objectID = payload.Int(0);
    const std::int32_t titleID = payload.Int(1);
    // The id is the one used in the scene, not the pet's own, so other players' pets are reached
    // too. The stored pet records are not changed.
    if (const auto pet = ObjectManager::FindSprite<GPet>(objectID))
    {
        pet->SetTitleID(titleID);
    }
}

void TCPGameEventProcessor::ProcessPetUpdatePosition(const PayloadReader& payload)
{
    const std::int32_t objectID = payload.Int(0);
    const Stage::Vector2Int point{payload.Int(1), payload.Int(2)};
    const auto pet = ObjectManager::FindSprite<GPet>(objectID);
    if (!pet)
    {
        return;
    }
    const Stage::Vector2 to{static_cast<float>(point.x), static_cast<float>(point.y)};
    const float distance = Stage::Vector2::Distance(to, pet->Position());
    // A long jump is placed directly instead of being walked, and a tiny one is not worth a walk.
    // With the limits above, 600 or more and 5 or less are set at once, while 80 goes on to the
    // story board.
    if (distance >= PetPlaceFarDistance || distance <= PetPlaceNearDistance)
    {
        pet->SetPosition(to);
        return;
    }
    Logic::StoryBoardManager::AddWithoutPathFinding(*pet, point, nullptr, nullptr);
}

void TCPGameEventProcessor::ProcessUpdatePetLevelAndExp(const PayloadReader& payload)
{
    const std::int32_t objectID = payload.Int(0);
    const std::int32_t level = payload.Int(1);
    const std::int32_t exp = payload.Int(2);
    const std::int32_t maxExp = payload.Int(3);
    const auto pet = ObjectManager::FindSprite<GPet>(objectID);
    if (!pet)
    {
        return;
    }
    // The level applies to whichever pet the id names; the experience below is kept for the
    // leader's current pet alone.
    pet->SetLevel(level);
    const auto& role = SessionData::RoleData();
    // The comparison needs the scene id, but the look-up that follows uses the pet's own id, as
    // the store is keyed by it. A missing role or pet map ends the handler quietly.
    if (role == nullptr || objectID != SessionData::ToPetSceneID(role->CurrentPetID) || !role->Pets)
    {
        return;
    }
    if (const auto found = role->Pets->find(role->CurrentPetID); found != role->Pets->end() && found->second)
    {
        found->second->Exp = exp;
        found->second->MaxExp = maxExp;
    }
}

void TCPGameEventProcessor::ProcessChatData(const std::shared_ptr<Data::SpriteChat>& record)
{
    RaiseRecordEvent(LuaEventType::ChatEvent, *record);
}

void TCPGameEventProcessor::ProcessCaptcha(const std::shared_ptr<Data::GC_CaptchaData>& record)
{
    // A null record can arrive because this handler is registered with NoRecord::Deliver. The
    // player then gets a message instead of a captcha.
    if (!record)
    {
        LuaSystem::UIFactory::ShowNotification(BadCaptchaMessage);
        return;
    }
    // Joined by ',' between every two answers, empty ones included.
    const std::string answers = fmt::format("{}", fmt::join(record->Answers.value_or(std::vector<std::string>{}), ","));
    const std::vector<std::uint8_t> image = record->ImageData.value_or(std::vector<std::uint8_t>{});
    // The raw bytes become Base64 text, whose alphabet has no ':', so the picture cannot add
    // separators to the event text below.
    const std::string picture = Engine::Utilities::BKCrypto::Base64Crypto::Encode(
        std::string_view(reinterpret_cast<const char*>(image.data()), image.size()));
    // The order is width, height, answers, picture, question, parted by ':'. The answers share one
    // field because they are joined with ','.
    LuaSystemManager::OnReceiveEvent(LuaEventType::NewCaptcha,
                                     fmt::format("{0}:{1}:{2}:{3}:{4}", record->Width, record->Height, answers, picture,
                                                 record->Quest.value_or("")));
}

void TCPGameEventProcessor::SendPickUpItemFromItemPack(std::int32_t itemPackID, std::int32_t slotIndex,
                                                       std::int32_t usingAuto)
{
    // The command is the same one on which the server sends the pack's contents, but with
    // different data in each direction.
    SendCommand(Cmd::CMD_ITEM_PACK, {itemPackID, slotIndex, usingAuto});
}

void TCPGameEventProcessor::SendAbandonTask(std::int32_t taskID)
{
    // The task stays in the store for now; it is removed in ProcessAbandonTask, when the server
    // sends this command.
    SendCommand(Cmd::CMD_ABANDON_TASK, {taskID});
}

void TCPGameEventProcessor::SendGetPetList()
{
    // Nothing is returned here: the list comes later, through ProcessGetPetList.
    SendCommand(Cmd::CMD_GET_PET_LIST, {});
}

bool TCPGameEventProcessor::SendAnswerCaptcha(const std::string& answer)
{
    // Hands back the result of the sending, unlike the other senders here. It says nothing about
    // whether the answer was right.
    return SendCommand(Cmd::CMD_CAPTCHA, {answer});
}

void TCPGameEventProcessor::RegisterInventoryHandlers()
{
    // A handler's kind must match its parameter: text handlers read a payload field by field,
    // record handlers take one decoded record, and list handlers take a whole list.
    TCPCmdHandler::SetRecordHandler<Cmd::CMD_ADD_ITEM>(&ProcessAddItem);
    TCPCmdHandler::SetRecordHandler<Cmd::CMD_UPDATE_ITEM>(&ProcessUpdateItem);
    TCPCmdHandler::SetTextHandler(Cmd::CMD_SWAP_ITEMS, &ProcessSwapItems);
    TCPCmdHandler::SetTextHandler(Cmd::CMD_REMOVE_ITEM, &ProcessRemoveItem);
    Play::SetListHandler<Cmd::CMD_UPDATE_ITEMS_LIST>(&ProcessUpdateItemsList);
    TCPCmdHandler::SetRecordHandler<Cmd::CMD_ITEM_PACK>(&ProcessUnwrapItemPack);
    TCPCmdHandler::SetTextHandler(Cmd::CMD_UPDATE_MONEY, &ProcessUpdateMoney);
    TCPCmdHandler::SetTextHandler(Cmd::CMD_UPDATE_LEVEL, &ProcessUpdateLevel);
    TCPCmdHandler::SetTextHandler(Cmd::CMD_UPDATE_EXP, &ProcessUpdateExp);
    TCPCmdHandler::SetTextHandler(Cmd::CMD_ADD_BOOK, &ProcessAddBook);
    TCPCmdHandler::SetRecordHandler<Cmd::CMD_UPDATE_BOOK>(&ProcessUpdateBook);
    TCPCmdHandler::SetTextHandler(Cmd::CMD_REMOVE_BOOK, &ProcessRemoveBook);
    TCPCmdHandler::SetRecordHandler<Cmd::CMD_ADD_ABILITY>(&ProcessAddAbility);
    TCPCmdHandler::SetRecordHandler<Cmd::CMD_UPDATE_ABILITY>(&ProcessUpdateAbility);
    TCPCmdHandler::SetTextHandler(Cmd::CMD_UPDATE_NPC_TASK_STATE, &ProcessUpdateNPCTaskState);
    TCPCmdHandler::SetRecordHandler<Cmd::CMD_ASSIGN_TASK>(&ProcessAssignTask);
    TCPCmdHandler::SetTextHandler(Cmd::CMD_COMPLETE_TASK, &ProcessCompleteTask);
    TCPCmdHandler::SetRecordHandler<Cmd::CMD_UPDATE_TASK>(&ProcessUpdateTask);
    TCPCmdHandler::SetTextHandler(Cmd::CMD_ABANDON_TASK, &ProcessAbandonTask);
    TCPCmdHandler::SetRecordHandler<Cmd::CMD_UPDATE_TEAMDATA>(&ProcessTeamData);
    TCPCmdHandler::SetTextHandler(Cmd::CMD_UPDATE_TEAM_NOTIFY, &UpdateRoleTeamData);
    TCPCmdHandler::SetRecordHandler<Cmd::CMD_ADD_PET>(&ProcessAddPet);
    TCPCmdHandler::SetRecordHandler<Cmd::CMD_UPDATE_PET>(&ProcessUpdatePet);
    TCPCmdHandler::SetTextHandler(Cmd::CMD_REMOVE_PET, &ProcessRemovePet);
    Play::SetListHandler<Cmd::CMD_GET_PET_LIST>(&ProcessGetPetList);
    TCPCmdHandler::SetTextHandler(Cmd::CMD_UPDATE_PET_LEVEL_AND_EXP, &ProcessUpdatePetLevelAndExp);
    TCPCmdHandler::SetTextHandler(Cmd::CMD_UPDATE_TOTAL_CARRIABLE_PETS, &ProcessUpdateTotalCarriablePets);
    TCPCmdHandler::SetTextHandler(Cmd::CMD_UPDATE_PET_TITLE, &ProcessUpdatePetTitle);
    TCPCmdHandler::SetTextHandler(Cmd::CMD_PET_UPDATE_POSITION, &ProcessPetUpdatePosition);
    TCPCmdHandler::SetRecordHandler<Cmd::CMD_CHAT_DATA>(&ProcessChatData);
    // The extra argument has the handler called even when there is no record, which is what its
    // null check relies on.
    TCPCmdHandler::SetRecordHandler<Cmd::CMD_CAPTCHA>(&ProcessCaptcha, TCPCmdHandler::NoRecord::Deliver);
}

} // namespace Brannock::Game::Network
