// The social marks of roles and other objects: faction, guild and alliance, player-kill value, trader and
// invisibility flags, stalls, titles over objects, the leader's reputes and owned titles, and names.
#include "data/progression/FactionManager.h"
#include "events/PlayHelpers.h"
#include "events/TCPGameEventProcessor.h"
#include "script/LuaSystemManager.h"
#include "world/creatures/GMonster.h"
#include "world/objects/ObjectManager.h"
#include "world/roles/RoleEnums.h"

#include <fmt/format.h>

#include <algorithm>

namespace Brannock::Game::Network
{
namespace
{
using Engine::Network::LuaEventType;
using Engine::Network::TCPCmdHandler;
using Logic::ObjectManager;
using LuaSystem::LuaSystemManager;
using Objects::GRole;

// Gives null when no role is found, so each caller tests the result before using it.
std::shared_ptr<GRole> FindRole(std::int32_t roleID)
{
    return ObjectManager::FindSprite<GRole>(roleID);
}

// The role's quick-skill bar of a faction: "key_value" items joined with ';' in the template's order.
std::string QuickSkillsOf(const Engine::Templates::FactionData& faction)
{
    std::string text;
    // The order list decides the sequence, and at() throws std::out_of_range if it names a key the
    // skill table lacks. Order 1, 3 with skills 100 and 250 gives "1_100;3_250".
    for (const std::int32_t key : faction.InitQuickSkillOrder)
    {
        text += fmt::format("{0}{1}_{2}", text.empty() ? "" : ";", key, faction.InitQuickSkills.at(key));
    }
    return text;
}
} // namespace

void TCPGameEventProcessor::ProcessUpdateFaction(const PayloadReader& payload)
{
    const std::int32_t roleID = payload.Int(0);
    const std::int32_t factionID = payload.Int(1);
    const std::shared_ptr<GRole> role = FindRole(roleID);
    // Stops before the leader's record is changed as well, so without a role in the scene neither
    // the quick skills nor the script event are updated.
    if (!role)
    {
        return;
    }
    // Read before the new faction is set; afterwards the event below would report the new faction
    // as the old one.
    const std::int32_t old = role->FactionID();
    role->SetFactionID(factionID);
    if (Play::IsLeaderID(roleID))
    {
        // The whole quick-skill bar is replaced by the faction's starting one. For an unknown
        // faction ID the old bar stays.
        if (const auto* faction = Engine::Managers::FactionManager::GetFactionData(factionID))
        {
            Play::Leader("The faction change").QuickSkills = QuickSkillsOf(*faction);
        }
    }
    // A role whose faction was -1 changes without an event. Otherwise role 17 going from faction 2
    // to 5 is told as "17:2:5".
    if (old != -1)
    {
        LuaSystemManager::OnReceiveEvent(LuaEventType::UpdateFaction,
                                         fmt::format("{0}:{1}:{2}", roleID, old, factionID));
    }
}

void TCPGameEventProcessor::NotifyGuilData(const PayloadReader& payload)
{
    const std::int32_t roleID = payload.Int(0);
    const std::int32_t guildID = payload.Int(1);
    const std::int32_t rank = payload.Int(2);
    const std::string title = payload.Text(3);
    // The title is set twice, on the role's data and on its 3D object, and the two must be kept in
    // step. ID and rank are held by the role alone.
    if (const std::shared_ptr<GRole> role = FindRole(roleID))
    {
        role->SetGuildTitle(title);
        role->SetGuildID(guildID);
        role->SetGuildRank(rank);
        role->RoleObject3D()->SetGuildTitle(title);
    }
}

void TCPGameEventProcessor::NotifyAlliesData(const PayloadReader& payload)
{
    const std::int32_t roleID = payload.Int(0);
    const std::int32_t alliesID = payload.Int(1);
    const bool host = payload.Bool(2);
    const std::int32_t icon = payload.Int(3);
    const std::int32_t border = payload.Int(4);
    // As with the guild title, icon and border go both to the role and to its 3D object. The
    // object takes them in one call, so they change together.
    if (const std::shared_ptr<GRole> role = FindRole(roleID))
    {
        role->SetAlliesID(alliesID);
        role->SetIsAlliesHost(host);
        role->SetAlliesIcon(icon);
        role->SetAlliesBorder(border);
        role->RoleObject3D()->SetAlliesIconBorder(icon, border);
    }
}

void TCPGameEventProcessor::ProcessUpdatePKValue(const PayloadReader& payload)
{
    const std::int32_t roleID = payload.Int(0);
    const std::int32_t value = payload.Int(1);
    if (const std::shared_ptr<GRole> role = FindRole(roleID))
    {
        role->SetPKValue(value);
    }
}

void TCPGameEventProcessor::ProcessUpdateTraderState(const PayloadReader& payload)
{
    // Without a shown scene the command is dropped before its fields are read, so malformed ones
    // go unnoticed then.
    if (!Play::SceneShown())
    {
        return;
    }
    const std::int32_t roleID = payload.Int(0);
    const bool trader = payload.Flag(1);
    if (const std::shared_ptr<GRole> role = FindRole(roleID))
    {
        role->SetIsTrader(trader);
    }
}

void TCPGameEventProcessor::ProcessUpdateAnimatedTitle(const PayloadReader& payload)
{
    // The same gate as for the trader flag; the guild, alliance and player-kill updates have none
    // and rely on the role lookup alone.
    if (!Play::SceneShown())
    {
        return;
    }
    const std::int32_t roleID = payload.Int(0);
    const std::int32_t titleID = payload.Int(1);
    if (const std::shared_ptr<GRole> role = FindRole(roleID))
    {
        role->SetAnimatedTitleID(titleID);
    }
}

void TCPGameEventProcessor::ProcessUpdateInvisibleState(const PayloadReader& payload)
{
    const std::int32_t roleID = payload.Int(0);
    const bool invisible = payload.Flag(1);
    const std::shared_ptr<GRole> role = FindRole(roleID);
    if (!role)
    {
        return;
    }
    // The flag is set before the run is started again, so that the renewed run of an already
    // running role happens under the new state. Roles doing anything else keep their current
    // action.
    role->SetInvisible(invisible);
    if (role->CurrentAction == static_cast<std::int32_t>(Objects::RoleAction::Run))
    {
        role->RoleObject3D()->DoRun();
    }
}

void TCPGameEventProcessor::ProcessStallAction(const PayloadReader& payload)
{
    const std::int32_t objectID = payload.Int(0);
    // The stall's name comes as Base64. An empty name means the stall closes, any other that it
    // opens.
    const std::string name = FreeText(payload, 1);
    const auto sprite = ObjectManager::FindSprite(objectID);
    // The object is out of view, so there is no state to change. An opening is reported, while a
    // closing passes silently.
    if (!sprite)
    {
        // A stall opening out of view is still told, marked 1.
        if (!name.empty())
        {
            LuaSystemManager::OnReceiveEvent(LuaEventType::StallEvent, "1:1");
        }
        return;
    }
    auto* role = dynamic_cast<GRole*>(sprite.get());
    // First part of the script's event: 1 for opening, 2 for closing. The part after the colon is
    // 0 here because the object was found.
    int kind = 1;
    if (name.empty())
    {
        kind = 2;
        if (role != nullptr)
        {
            role->SetStallName("");
            role->DoIdle(false);
        }
    }
    else if (role != nullptr)
    {
        // An opening seats the role and shows the name; the closing branch above undoes both by
        // clearing the name and idling.
        role->DoSit();
        role->SetStallName(name);
    }
    // Sent for objects that are not roles too, although no name or pose was changed for them.
    LuaSystemManager::OnReceiveEvent(LuaEventType::StallEvent, fmt::format("{0}:0", kind));
}

void TCPGameEventProcessor::ProcessUpdateObjectTitle(const PayloadReader& payload)
{
    if (!Play::SceneShown())
    {
        return;
    }
    const std::int32_t objectID = payload.Int(0);
    const auto sprite = ObjectManager::FindSprite(objectID);
    if (!sprite)
    {
        return;
    }
    // The object's type decides how the fields are read. Field 1 is a number for a role but Base64
    // text for the others, so it can't be read before the type is known. Only a role has field 3.
    if (auto* role = dynamic_cast<GRole*>(sprite.get()))
    {
        const std::int32_t titleID = payload.Int(1);
        const std::string temporary = FreeText(payload, 2);
        const std::string sponsor = FreeText(payload, 3);
        role->SetCurrentTitleID(titleID);
        role->SetTempTitle(temporary);
        role->SetSponsorTitle(sponsor);
    }
    else if (auto* monster = dynamic_cast<Objects::GMonster*>(sprite.get()))
    {
        const std::string title = FreeText(payload, 1);
        const std::string temporary = FreeText(payload, 2);
        monster->SetTitle(title);
        monster->SetTempTitle(temporary);
    }
    else
    {
        sprite->SetTitle(FreeText(payload, 1));
    }
}

void TCPGameEventProcessor::ProcessReputeAction(const PayloadReader& payload)
{
    if (!Play::SceneShown())
    {
        return;
    }
    const std::int32_t action = payload.Int(0);
    // Add is the default, Update replaces it, and any other action returns before the remaining
    // fields are read.
    LuaEventType event = LuaEventType::AddRepute;
    if (action == static_cast<std::int32_t>(ReputeAction::Update))
    {
        event = LuaEventType::UpdateRepute;
    }
    else if (action != static_cast<std::int32_t>(ReputeAction::Add))
    {
        return;
    }
    const std::int32_t reputeID = payload.Int(1);
    const std::int32_t value = payload.Int(2);
    Data::RoleData& role = Play::Leader("The repute change");
    // Both actions store the value as sent and do not add it to the old one. If repute 4 stands at
    // 300 and 350 arrives, it becomes 350 and the script is told "4:350".
    Play::Filled(role.Reputes)[reputeID] = value;
    LuaSystemManager::OnReceiveEvent(event, fmt::format("{0}:{1}", reputeID, value));
}

void TCPGameEventProcessor::ProcessTitleAction(const PayloadReader& payload)
{
    if (!Play::SceneShown())
    {
        return;
    }
    const std::int32_t action = payload.Int(0);
    const std::int32_t titleID = payload.Int(1);
    Data::RoleData& role = Play::Leader("The title change");
    std::vector<std::int32_t>& titles = Play::Filled(role.Titles);
    if (action == static_cast<std::int32_t>(TitleAction::Remove))
    {
        // Takes out the first match and keeps the order of the rest. The end check is needed
        // because erasing the end iterator is undefined. The script is told of the removal even if
        // the title was not in the list.
        if (const auto found = std::find(titles.begin(), titles.end(), titleID); found != titles.end())
        {
            titles.erase(found);
        }
        LuaSystemManager::OnReceiveEvent(LuaEventType::RemoveTitle, std::to_string(titleID));
    }
    else if (action == static_cast<std::int32_t>(TitleAction::Add))
    {
        titles.push_back(titleID);
        LuaSystemManager::OnReceiveEvent(LuaEventType::AddTitle, std::to_string(titleID));
    }
}

void TCPGameEventProcessor::ProcessUpdateName(const PayloadReader& payload)
{
    const std::int32_t objectID = payload.Int(0);
    const std::string name = FreeText(payload, 1);
    // Uses the general lookup rather than FindSprite, so the name is set through whatever object
    // holds the ID, with no cast to a role.
    if (const auto object = ObjectManager::Find(objectID))
    {
        object->SetName(name);
    }
}

// The same command ID arrives at ProcessStallAction with a name after the ID; on the way out it
// carries the ID alone.
void TCPGameEventProcessor::SendOpenStall(std::int32_t targetID)
{
    SendCommand(Cmd::CMD_STALL_ACTION, {targetID});
}

void TCPGameEventProcessor::SendChangeCurrentTitle(std::int32_t titleID)
{
    SendCommand(Cmd::CMD_CHANGE_CURRENT_TITLE, {titleID});
}

// Called from Register. A new social handler has to be added here, or its command never reaches
// it.
void TCPGameEventProcessor::RegisterSocialHandlers()
{
    TCPCmdHandler::SetTextHandler(Cmd::CMD_UPDATE_FACTION, &ProcessUpdateFaction);
    TCPCmdHandler::SetTextHandler(Cmd::CMD_UPDATE_GUILD_NOTIFY, &NotifyGuilData);
    TCPCmdHandler::SetTextHandler(Cmd::CMD_UPDATE_INVISIBLE_STATE, &ProcessUpdateInvisibleState);
    TCPCmdHandler::SetTextHandler(Cmd::CMD_STALL_ACTION, &ProcessStallAction);
    TCPCmdHandler::SetTextHandler(Cmd::CMD_PK_VALUE, &ProcessUpdatePKValue);
    TCPCmdHandler::SetTextHandler(Cmd::CMD_UPDATE_OBJECT_TITLE, &ProcessUpdateObjectTitle);
    TCPCmdHandler::SetTextHandler(Cmd::CMD_REPUTE_ACTION, &ProcessReputeAction);
    TCPCmdHandler::SetTextHandler(Cmd::CMD_TITLE_ACTION, &ProcessTitleAction);
    TCPCmdHandler::SetTextHandler(Cmd::CMD_UPDATE_TRADER_STATE, &ProcessUpdateTraderState);
    TCPCmdHandler::SetTextHandler(Cmd::CMD_UPDATE_NAME, &ProcessUpdateName);
    TCPCmdHandler::SetTextHandler(Cmd::CMD_UPDATE_ROLE_ANIMATED_TITLE, &ProcessUpdateAnimatedTitle);
    TCPCmdHandler::SetTextHandler(Cmd::CMD_ALLIES_NOTIFY, &NotifyAlliesData);
}

} // namespace Brannock::Game::Network
