// The game server's rules for the leader's buffs, pets, puppet and faction, the NPC's task mark and the other
// role's chat: a remove-buff request checked against the buffs it gave, and the scripted server events of tests.
#include "data/protocol/KeyValue.h"
#include "data/records/DBBuffData.h"
#include "data/records/GC_DBPetData.h"
#include "data/records/GC_NewObjects.h"
#include "data/records/GC_ObjectLoadAlreadyData.h"
#include "data/records/PetDataMini.h"
#include "data/records/RoleUpdateVision_Player.h"
#include "data/records/SpriteChat.h"
#include "net/TCPGameServerCmds.h"
#include "tools/localworld/LocalCommands.h"
#include "tools/localworld/LocalFields.h"
#include "tools/localworld/LocalGameServer.h"

namespace LocalWorld
{
namespace
{
using Brannock::Engine::Network::TCPGameServerCmds;
using namespace Brannock::Game::Network::Data;

constexpr int ScenePetRoleID = 1060000000;
// The pet's id in the scene, which the clients are sent and report back; the inventory's own PetID
// travels beside it as DbID in ShowLeaderPet. The base plus PetID must stay within int.
constexpr int LeaderPetObjectID = ScenePetRoleID + LocalInventory::PetID;

// The game sessions that entered the game.
std::vector<std::shared_ptr<Session>> Players(const std::vector<std::shared_ptr<Session>>& sessions)
{
    std::vector<std::shared_ptr<Session>> players;
    for (const auto& session : sessions)
    {
        if (session->Initialized && session->SessionKind == Session::Kind::Game)
        {
            players.push_back(session);
        }
    }
    return players;
}
} // namespace

// Serves two commands of the same form, one id as the whole text: the pet's load report and, for
// any other command number, the removal of a buff. A caller must therefore route nothing else
// here. Both paths call RecordPlay only once their checks have passed, so a refused command does
// not reach it.
bool LocalGameServer::HandleCompanionCommand(Session& session, const ClientPacket& packet, std::string& refusal)
{
    const auto cmd = static_cast<TCPGameServerCmds>(packet.Cmd);
    const std::string text = packet.Text();
    const auto fields = SplitFields(text);
    const auto refuse = CommandRefusal(packet, text, refusal);
    long long id = 0;
    // A text such as "7:1" splits in two and is refused. The upper bound MaxInt makes the casts of
    // id to int below lossless.
    if (fields.size() != 1 || !ReadWhole(fields[0], 1, MaxInt, id))
    {
        return refuse("one id expected");
    }
    if (cmd == TCPGameServerCmds::CMD_OBJECT_LOAD_ALREADY)
    {
        // The leader's pet, once shown, reports its load and gets its state.
        RecordPlay(packet);
        GC_ObjectLoadAlreadyData state;
        // The id is returned as it came; the comparison with the leader's pet is made by
        // IsShownPetReport.
        state.RoleID = static_cast<int>(id);
        state.PosX = 120;
        state.PosY = 200;
        state.MoveSpeed = 150;
        state.CurrentAction = -1;
        SendRecord(session, TCPGameServerCmds::CMD_OBJECT_LOAD_ALREADY,
                   std::make_shared<GC_ObjectLoadAlreadyData>(state));
        return true;
    }
    // The removal of a buff the server gave the leader.
    {
        std::lock_guard lock(m_Companions.Mutex);
        // The erase looks up and removes in one step under the lock, so of two requests for a buff
        // given once only the first succeeds. GuardBuffID is let through without a lookup, as it
        // needs no entry in GivenBuffs.
        if (id != GuardBuffID && m_Companions.GivenBuffs.erase(static_cast<int>(id)) == 0)
        {
            return refuse("a buff this server never gave the leader");
        }
    }
    if (id == GuardBuffID)
    {
        // The guard's end is kept under another mutex; the block above has already let go of the
        // companions' one, so the two are not held together here.
        std::lock_guard lock(m_RecordMutex);
        m_GuardEndsAt.reset();
    }
    RecordPlay(packet);
    // Echoes the field as text, not the parsed number: role 5 sending "007" gets "5:007".
    session.Send(packet.Cmd, std::to_string(session.RoleID) + ":" + fields[0]);
    return true;
}

bool LocalGameServer::IsShownPetReport(const ClientPacket& packet)
{
    if (static_cast<TCPGameServerCmds>(packet.Cmd) != TCPGameServerCmds::CMD_OBJECT_LOAD_ALREADY ||
        packet.Text() != std::to_string(LeaderPetObjectID))
    {
        return false;
    }
    std::lock_guard lock(m_Companions.Mutex);
    return m_Companions.PetShown;
}

void LocalGameServer::GiveBuff(int buffID)
{
    {
        std::lock_guard lock(m_Companions.Mutex);
        // Entered before the sends, so that a client's quick removal request already finds it.
        // Being a set, it keeps one entry for a buff given twice, which allows one removal.
        m_Companions.GivenBuffs.insert(buffID);
    }
    for (const auto& session : Players(Sessions()))
    {
        KeyValue<std::shared_ptr<DBBuffData>> buff;
        // Differs per session: each player is told of the buff on its own role.
        buff.Key = session->RoleID;
        buff.Value = std::make_shared<DBBuffData>();
        buff.Value->ID = buffID;
        buff.Value->Duration = -1;
        buff.Value->Stack = 1;
        buff.Value->Level = 1;
        SendRecord(*session, TCPGameServerCmds::CMD_ADD_BUFF, buff);
    }
}

void LocalGameServer::AddPet(const std::string& name)
{
    GC_DBPetData pet;
    pet.ID = LocalCompanions::NewPetID;
    pet.Name = name;
    pet.Level = 1;
    for (const auto& session : Players(Sessions()))
    {
        SendRecord(*session, TCPGameServerCmds::CMD_ADD_PET, pet);
    }
}

void LocalGameServer::SetCarriablePets(int count)
{
    SendToPlayers(Code(TCPGameServerCmds::CMD_UPDATE_TOTAL_CARRIABLE_PETS), std::to_string(count));
}

void LocalGameServer::MarkNpcTask(int state)
{
    SendToPlayers(Code(TCPGameServerCmds::CMD_UPDATE_NPC_TASK_STATE),
                  std::to_string(NpcID) + ":" + std::to_string(state));
}

void LocalGameServer::SendChat(int channel, const std::string& content)
{
    SpriteChat chat;
    chat.Name = "NgườiKhác";
    chat.RoleID = OtherRoleID;
    chat.Channel = channel;
    chat.Content = content;
    for (const auto& session : Players(Sessions()))
    {
        SendRecord(*session, TCPGameServerCmds::CMD_CHAT_DATA, chat);
    }
}

void LocalGameServer::ShowLeaderPet()
{
    {
        std::lock_guard lock(m_Companions.Mutex);
        // Set before the record goes out, since a client may report the load at once and
        // IsShownPetReport would still answer false.
        m_Companions.PetShown = true;
    }
    for (const auto& session : Players(Sessions()))
    {
        RoleUpdateVision_Player vision;
        auto pet = std::make_shared<PetDataMini>();
        pet->RoleID = LeaderPetObjectID;
        pet->DbID = LocalInventory::PetID;
        pet->OwnerID = session->RoleID;
        pet->Name = "Hồ ly";
        pet->Level = 3;
        pet->HP = 50;
        pet->MaxHP = 50;
        // The same place as in the load answer of HandleCompanionCommand; change both together, or
        // the two records disagree on where the pet is.
        pet->PosX = 120;
        pet->PosY = 200;
        vision.ToAddPets.emplace({pet});
        SendRecord(*session, TCPGameServerCmds::CMD_UPDATE_VISION_PLAYERS, vision);
    }
}

void LocalGameServer::SetLeaderPetTitle(int titleID)
{
    // Addresses the pet by its scene id, as ShowLeaderPet introduced it, not by PetID.
    SendToPlayers(Code(TCPGameServerCmds::CMD_UPDATE_PET_TITLE),
                  std::to_string(LeaderPetObjectID) + ":" + std::to_string(titleID));
}

void LocalGameServer::SummonPuppet()
{
    {
        std::lock_guard lock(m_Companions.Mutex);
        m_Companions.PuppetOut = true;
    }
    GC_NewObjects objects;
    auto puppet = std::make_shared<GC_PuppetData>();
    puppet->RoleID = LocalCompanions::PuppetID;
    puppet->ResID = 2001;
    puppet->Name = "Khôi lỗi";
    puppet->Level = 5;
    puppet->PosX = 140;
    puppet->PosY = 200;
    objects.Puppets.emplace({puppet});
    for (const auto& session : Players(Sessions()))
    {
        SendRecord(*session, TCPGameServerCmds::CMD_NEW_OBJECTS, objects);
    }
}

void LocalGameServer::PuppetAttack()
{
    {
        std::lock_guard lock(m_Companions.Mutex);
        // Set by SummonPuppet; until then the clients would be told of an attack by an object they
        // have not been shown.
        if (!m_Companions.PuppetOut)
        {
            Log("puppet attack without a puppet out");
            return;
        }
    }
    SendToPlayers(Code(TCPGameServerCmds::CMD_PUPPET_ATTACK), std::to_string(LocalCompanions::PuppetID));
}

void LocalGameServer::ChangeFaction(int roleID, int factionID)
{
    SendToPlayers(Code(TCPGameServerCmds::CMD_UPDATE_FACTION),
                  std::to_string(roleID) + ":" + std::to_string(factionID));
}

} // namespace LocalWorld
