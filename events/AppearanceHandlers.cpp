// How roles look: owned and worn avatars, hair, hair colours and faces, other players' visible
// equipment, the leader's fashion and weapon-visual switches, wings and mounts; and the requests for them.
#include "data/items/ItemManager.h"
#include "events/PlayHelpers.h"
#include "events/RoleRecords.h"
#include "events/TCPGameEventProcessor.h"
#include "script/LuaSystemManager.h"
#include "world/objects/ObjectManager.h"

#include <fmt/format.h>

namespace Brannock::Game::Network
{
namespace
{
using Engine::Logic::SessionData;
using Engine::Managers::ItemManager;
using Engine::Network::LuaEventType;
using Engine::Network::TCPCmdHandler;
using Logic::ObjectManager;
using LuaSystem::LuaSystemManager;
using Objects::GRole;
using Action = TCPGameEventProcessor::AppearanceAction;

using Play::Code;

// The event of an add or remove action, which carries an id or a colour text and no role.
LuaEventType OwnedEvent(Action action)
{
    // The default stands for RemoveFace, so any other action would get that event as well. Callers
    // must pass only the add and remove actions.
    switch (action)
    {
    case Action::AddAvarta:
        return LuaEventType::AddAvarta;
    case Action::AddHair:
        return LuaEventType::AddHair;
    case Action::AddHairColor:
        return LuaEventType::AddHairColor;
    case Action::AddFace:
        return LuaEventType::AddFace;
    case Action::RemoveAvarta:
        return LuaEventType::RemoveAvarta;
    case Action::RemoveHair:
        return LuaEventType::RemoveHair;
    case Action::RemoveHairColor:
        return LuaEventType::RemoveHairColor;
    default:
        return LuaEventType::RemoveFace;
    }
}

// Does nothing while the leader has no object in the scene. The handlers change the leader's
// record first, so the change is kept either way.
void RebuildLeader()
{
    if (const std::shared_ptr<GRole> leader = Play::SceneLeader<GRole>())
    {
        leader->RefreshEquip();
    }
}

// The field holds a number or a text, so ids and colours share this sender. The colour requests
// pass its result on to their caller, and the id requests drop it.
bool SendAppearance(Action action, TCPGameEventProcessor::CommandField value)
{
    return TCPGameEventProcessor::SendCommand(TCPGameEventProcessor::Cmd::CMD_APPEARANCE_ACTION,
                                              {static_cast<std::int64_t>(action), std::move(value)});
}

void SendWing(TCPGameEventProcessor::WingAction action, std::int32_t first, std::optional<std::int32_t> second = {})
{
    const auto cmd = TCPGameEventProcessor::Cmd::CMD_WING_ACTION;
    const auto code = static_cast<std::int64_t>(action);
    // Tests whether a second id was given, not whether it is zero: a second id of 0 still goes out
    // as a third field.
    if (second)
    {
        TCPGameEventProcessor::SendCommand(cmd, {code, std::int64_t{first}, std::int64_t{*second}});
        return;
    }
    TCPGameEventProcessor::SendCommand(cmd, {code, std::int64_t{first}});
}

// The first item of the record matching the predicate, or null.
template <class Predicate> std::shared_ptr<Data::DBItemData> FirstItem(const Data::RoleData& role, Predicate matches)
{
    // A record may come without an item map, which counts as having no items.
    if (!role.Items)
    {
        return nullptr;
    }
    for (const auto& [id, item] : *role.Items)
    {
        // Entries can be null and are skipped, so the predicate may use its argument freely.
        if (item && matches(*item))
        {
            return item;
        }
    }
    return nullptr;
}
} // namespace

// The fields depend on the action in field 0. Add and remove actions carry an id or a colour in
// field 1 and are passed straight to the scripts. Change actions carry a role id in field 1 and
// the new value in field 2, and they alone leave the first switch to alter a role.
void TCPGameEventProcessor::ProcessAppearanceAction(const PayloadReader& payload)
{
    const auto action = static_cast<Action>(payload.Int(0));
    switch (action)
    {
    case Action::AddAvarta:
    case Action::AddHair:
    case Action::AddFace:
    case Action::RemoveAvarta:
    case Action::RemoveHair:
    case Action::RemoveFace:
        // Read as a number and written out again, so the scripts get a plain decimal id and a
        // malformed one does not reach them.
        LuaSystemManager::OnReceiveEvent(OwnedEvent(action), std::to_string(payload.Int(1)));
        return;
    case Action::AddHairColor:
    case Action::RemoveHairColor:
        LuaSystemManager::OnReceiveEvent(OwnedEvent(action), payload.Text(1));
        return;
    case Action::GetAppearanceData:
        LuaSystemManager::OnReceiveEvent(LuaEventType::GetAppearanceData, payload.Text(1));
        return;
    case Action::ChangeAvarta:
    case Action::ChangeHair:
    case Action::ChangeHairColor:
    case Action::ChangeFace:
        break;
    // Unknown actions are ignored and raise no event.
    default:
        return;
    }
    const std::int32_t roleID = payload.Int(1);
    const bool colour = action == Action::ChangeHairColor;
    // A colour is no number, so field 2 is read with Int for the other three actions only. The
    // text for the scripts is prepared here for all four.
    const std::int32_t id = colour ? 0 : payload.Int(2);
    const std::string text = colour ? payload.Text(2) : std::to_string(id);
    const std::shared_ptr<GRole> role = ObjectManager::FindSprite<GRole>(roleID);
    // Without an object in the scene the change is dropped, and no event is raised.
    if (!role)
    {
        return;
    }
    LuaEventType event = LuaEventType::ChangeAvarta;
    if (action == Action::ChangeAvarta)
    {
        role->SetAvartaID(id);
    }
    else if (action == Action::ChangeHair)
    {
        role->SetHairID(id);
        event = LuaEventType::ChangeHair;
    }
    else if (action == Action::ChangeHairColor)
    {
        role->SetHairColor(text);
        event = LuaEventType::ChangeHairColor;
    }
    else
    {
        // Only ChangeFace is left here, as the switch above let just the four change actions
        // through.
        role->SetFaceID(id);
        event = LuaEventType::ChangeFace;
    }
    const bool leader = Play::IsLeaderID(roleID);
    if (action != Action::ChangeAvarta)
    {
        // The rebuild replaces the role's object; the event does not need it.
        role->RefreshEquip();
    }
    // Changes to other players' looks are shown but not reported to the scripts.
    if (leader)
    {
        LuaSystemManager::OnReceiveEvent(event, text);
    }
}

// Swaps the visible equipment of another player. The list goes through BuildOtherRole inside a
// throwaway record, and then only the equipment fields are copied, so the rest of the stored
// record keeps its values. Roles without a stored record are ignored.
void TCPGameEventProcessor::ProcessUpdateOtherRoleEquips(
    const Data::KeyValue<std::vector<std::shared_ptr<Data::RoleDataMini::EquipDataMini>>>& reply)
{
    auto& others = SessionData::OtherRoles();
    const auto found = others.find(reply.Key);
    if (found == others.end())
    {
        return;
    }
    // The whole list is read first: a piece short of its parameters throws before the record changes.
    Data::RoleDataMini equips;
    equips.RoleID = reply.Key;
    equips.Equips = reply.Value;
    const Data::RoleData built = BuildOtherRole(equips);
    Data::RoleData& record = found->second;
    // The item map is replaced as a whole, not merged with the old one.
    record.Items = built.Items;
    record.ActiveWeaponVisual = built.ActiveWeaponVisual;
    // With the visual switched off, the record keeps the weapon id it had before.
    if (built.ActiveWeaponVisual)
    {
        record.CurrentWeaponVisualDBID = built.CurrentWeaponVisualDBID;
    }
    if (const auto role = ObjectManager::FindSprite<GRole>(reply.Key))
    {
        role->RefreshEquip();
    }
}

// The flag is read before anything changes, so a bad payload leaves the record alone. The record
// is then set ahead of the rebuild and the event, so both run with the new value in place.
void TCPGameEventProcessor::ProcessActiveFashionState(const PayloadReader& payload)
{
    const bool on = payload.Flag(0);
    Play::Leader("The fashion switch").ActiveFashion = on;
    RebuildLeader();
    LuaSystemManager::OnReceiveEvent(LuaEventType::UpdateActiveFashionState, on ? "1" : "0");
}

void TCPGameEventProcessor::ProcessActiveWeaponVisualState(const PayloadReader& payload)
{
    const bool on = payload.Flag(0);
    Play::Leader("The weapon visual switch").ActiveWeaponVisual = on;
    RebuildLeader();
    // The text is empty here, unlike the fashion event, which carries "1" or "0".
    LuaSystemManager::OnReceiveEvent(LuaEventType::UpdateActiveWeaponVisualState, "");
}

void TCPGameEventProcessor::ProcessSetWeaponVisual(const PayloadReader& payload)
{
    const std::int32_t itemID = payload.Int(0);
    Play::Leader("The weapon visual").CurrentWeaponVisualDBID = itemID;
    RebuildLeader();
    // The same event as for the switch above, again with empty text, so the event alone does not
    // tell which of the two changed.
    LuaSystemManager::OnReceiveEvent(LuaEventType::UpdateActiveWeaponVisualState, "");
}

// Field 0 is the role and field 1 a list of id_state pairs split by semicolons: "12_1;15_0" gives
// 12 as true and 15 as false. The list is parsed in full before the record is looked up, so a
// malformed pair throws and leaves the old wings untouched.
void TCPGameEventProcessor::ProcessWingAction(const PayloadReader& payload)
{
    const std::int32_t roleID = payload.Int(0);
    std::map<std::int32_t, bool> wings;
    const PayloadReader items = payload.Items(1, ';');
    for (std::size_t index = 0; index < items.Count(); ++index)
    {
        const PayloadReader pair = items.Items(index, '_');
        // Both "12" and "12_1_0" fail here. The error names the pair's index and text.
        if (pair.Count() != 2)
        {
            throw Engine::Network::PayloadError(
                fmt::format("wing {0} \"{1}\" is not id_state", index, items.Text(index)), 1, 0);
        }
        // Only a state of 1 counts as true, and if an id appears twice the later pair wins.
        wings[pair.Int(0)] = pair.Int(1) == 1;
    }
    Data::RoleData* record = nullptr;
    const bool leader = Play::IsLeaderID(roleID);
    if (leader)
    {
        record = SessionData::RoleData().get();
    }
    else if (const auto found = SessionData::OtherRoles().find(roleID); found != SessionData::OtherRoles().end())
    {
        record = &found->second;
    }
    // Neither the leader with a loaded record nor a known other player: there is nothing to
    // update.
    if (record == nullptr)
    {
        return;
    }
    // For an empty field 1 this is the whole change: an existing map is emptied, and one that was
    // never set stays unset.
    if (record->Wings)
    {
        record->Wings->clear();
    }
    if (!payload.Text(1).empty())
    {
        record->Wings = std::move(wings);
    }
    // The record is updated even when the role has no object in the scene; only the refresh is
    // skipped.
    if (const auto role = ObjectManager::FindSprite<GRole>(roleID))
    {
        role->RefreshWings();
    }
    if (leader)
    {
        LuaSystemManager::OnReceiveEvent(LuaEventType::UpdateWings, "");
    }
}

// Takes the role, whether it is riding, and the item id of the mount. For the leader the mount is
// looked up among the items owned, while for another player the record is made to hold a mount of
// that kind. Both ways finish by rebuilding the role's object from here, so the record has to be
// complete by then.
void TCPGameEventProcessor::ProcessChangeRideState(const PayloadReader& payload)
{
    const std::int32_t roleID = payload.Int(0);
    const bool riding = payload.Flag(1);
    const std::int32_t mountID = payload.Int(2);
    const std::shared_ptr<GRole> role = ObjectManager::FindSprite<GRole>(roleID);
    // This comes before either record is touched, so a role outside the scene keeps its old riding
    // state.
    if (!role)
    {
        return;
    }
    if (Play::IsLeaderID(roleID))
    {
        Data::RoleData& leader = Play::Leader("The ride switch");
        leader.IsRiding = riding;
        // Getting off leaves CurrentMountSlot alone and always raises the event. With the mount in
        // slot 3, getting on sends "3" and getting off sends "3" again.
        bool tell = true;
        if (riding)
        {
            // Site and item id must both match, so a mount lying at another site does not count.
            const auto mount =
                FirstItem(leader, [mountID](const Data::DBItemData& item)
                          { return item.Site == Code(ItemManager::ItemSite::Mount) && item.ItemID == mountID; });
            // No mount of that kind among the leader's: no slot, and nothing to tell.
            leader.CurrentMountSlot = mount ? mount->Position : -1;
            tell = mount != nullptr;
        }
        if (tell)
        {
            LuaSystemManager::OnReceiveEvent(LuaEventType::UpdateMountState, std::to_string(leader.CurrentMountSlot));
        }
    }
    else
    {
        const auto found = SessionData::OtherRoles().find(roleID);
        // With no stored record there is nothing to change, and the rebuild at the end is skipped
        // too.
        if (found == SessionData::OtherRoles().end())
        {
            return;
        }
        Data::RoleData& record = found->second;
        // The worn mount first (where a role's record puts it on coming into view), then one at the mount site.
        auto mount = FirstItem(record,
                               [](const Data::DBItemData& item) {
                                   return item.Site == Code(ItemManager::ItemSite::Body) &&
                                          item.Position == Code(ItemManager::EquipPosition::Mount);
                               });
        if (!mount)
        {
            mount = FirstItem(record, [](const Data::DBItemData& item)
                              { return item.Site == Code(ItemManager::ItemSite::Mount); });
        }
        if (mount)
        {
            // The item is shared with the record's map, so this changes the stored entry in place.
            // Its own ID, site and position stay as they were.
            mount->ItemID = mountID;
        }
        else
        {
            // The role has no mount entry yet, so one is made up under a fixed key. It is placed
            // at the body site in the mount position, where the first search above finds it next
            // time, so later messages change this entry instead of adding more.
            auto item = std::make_shared<Data::DBItemData>();
            item->ID = OtherRoleMountItemID;
            item->ItemID = mountID;
            item->Site = Code(ItemManager::ItemSite::Body);
            item->Position = Code(ItemManager::EquipPosition::Mount);
            // Items may still be null at this point, since FirstItem accepts that, so the map is
            // reached through Filled.
            Play::Filled(record.Items)[OtherRoleMountItemID] = std::move(item);
        }
        record.IsRiding = riding;
    }
    role->RefreshEquip();
}

// Changes nothing locally. The new state arrives under the same command and is applied by
// ProcessChangeRideState.
void TCPGameEventProcessor::SendToggleRideState(std::int32_t slot)
{
    SendCommand(Cmd::CMD_TOGGLE_RIDE, {slot});
}

void TCPGameEventProcessor::SendAddAvarta(std::int32_t id)
{
    SendAppearance(Action::AddAvarta, id);
}

void TCPGameEventProcessor::SendAddHair(std::int32_t id)
{
    SendAppearance(Action::AddHair, id);
}

// Returns the result of the send, unlike the requests that take an id.
bool TCPGameEventProcessor::SendAddHairColor(const std::string& color)
{
    return SendAppearance(Action::AddHairColor, color);
}

void TCPGameEventProcessor::SendAddFace(std::int32_t id)
{
    SendAppearance(Action::AddFace, id);
}

void TCPGameEventProcessor::SendRemoveAvarta(std::int32_t id)
{
    SendAppearance(Action::RemoveAvarta, id);
}

void TCPGameEventProcessor::SendRemoveHair(std::int32_t id)
{
    SendAppearance(Action::RemoveHair, id);
}

bool TCPGameEventProcessor::SendRemoveHairColor(const std::string& color)
{
    return SendAppearance(Action::RemoveHairColor, color);
}

void TCPGameEventProcessor::SendRemoveFace(std::int32_t id)
{
    SendAppearance(Action::RemoveFace, id);
}

// Only asks for the change. The role looks different once ProcessAppearanceAction receives the
// matching message.
void TCPGameEventProcessor::SendChangeAvarta(std::int32_t id)
{
    SendAppearance(Action::ChangeAvarta, id);
}

void TCPGameEventProcessor::SendChangeHair(std::int32_t id)
{
    SendAppearance(Action::ChangeHair, id);
}

bool TCPGameEventProcessor::SendChangeHairColor(const std::string& color)
{
    return SendAppearance(Action::ChangeHairColor, color);
}

void TCPGameEventProcessor::SendChangeFace(std::int32_t id)
{
    SendAppearance(Action::ChangeFace, id);
}

void TCPGameEventProcessor::SendGetAppearanceData()
{
    // "12:": the action and an empty value.
    SendAppearance(Action::GetAppearanceData, std::string());
}

// Sends no wanted state, as the command has no fields. ProcessActiveFashionState takes the
// resulting one from the message.
void TCPGameEventProcessor::SendToggleActiveFashionState()
{
    SendCommand(Cmd::CMD_TOGGLE_ACTIVE_FASHION, {});
}

void TCPGameEventProcessor::SendRemoveWing(std::int32_t wingID)
{
    SendWing(WingAction::RemoveWing, wingID);
}

void TCPGameEventProcessor::SendTakeOutWing(std::int32_t wingID)
{
    SendWing(WingAction::TakeOutWing, wingID);
}

// The order matters: the left wing goes out as the second field and the right one as the third,
// after the action code.
void TCPGameEventProcessor::SendSetWings(std::int32_t leftWingID, std::int32_t rightWingID)
{
    SendWing(WingAction::SetWings, leftWingID, rightWingID);
}

void TCPGameEventProcessor::SendToggleActiveWeaponVisualState()
{
    SendCommand(Cmd::CMD_TOGGLE_ACTIVE_WEAPON_VISUAL, {});
}

// The number is the ID of the equipment piece, the kind of value the handler stores in
// CurrentWeaponVisualDBID.
void TCPGameEventProcessor::SendSetWeaponVisual(std::int32_t equipDBID)
{
    SendCommand(Cmd::CMD_SET_WEAPON_VISUAL, {equipDBID});
}

// Ties commands to the handlers above. Text handlers get a PayloadReader and pick out fields
// themselves, while the record handler gets an already decoded object. Apart from
// CMD_OTHER_UPDATE_EQUIP, these commands are also the ones the requests above send, so a request
// and its answer share one command.
void TCPGameEventProcessor::RegisterAppearanceHandlers()
{
    TCPCmdHandler::SetTextHandler(Cmd::CMD_TOGGLE_RIDE, &ProcessChangeRideState);
    TCPCmdHandler::SetTextHandler(Cmd::CMD_APPEARANCE_ACTION, &ProcessAppearanceAction);
    TCPCmdHandler::SetRecordHandler<Cmd::CMD_OTHER_UPDATE_EQUIP>(&ProcessUpdateOtherRoleEquips);
    TCPCmdHandler::SetTextHandler(Cmd::CMD_TOGGLE_ACTIVE_FASHION, &ProcessActiveFashionState);
    TCPCmdHandler::SetTextHandler(Cmd::CMD_WING_ACTION, &ProcessWingAction);
    TCPCmdHandler::SetTextHandler(Cmd::CMD_TOGGLE_ACTIVE_WEAPON_VISUAL, &ProcessActiveWeaponVisualState);
    TCPCmdHandler::SetTextHandler(Cmd::CMD_SET_WEAPON_VISUAL, &ProcessSetWeaponVisual);
}

} // namespace Brannock::Game::Network
