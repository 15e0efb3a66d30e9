/*
 * Plays the server side of a small in-memory game world for a connected client. A session first
 * has to pass init-game; after that Handle passes a packet to the handler for its command, which
 * checks the text, records it and answers with colon-separated text or a serialized record. The
 * leader's position, map, HP and skills, like the monsters' HP, belong to the server and not to
 * the session, and m_RecordMutex guards them. There is no game loop: monsters come back and the
 * guard buff ends when the next packet finds their time has passed, while the end of a leap is
 * left to a timer. A map change stays open from CMD_CHANGE_MAP until the client's enter-map, and
 * that is when the new map's view is sent.
 */
#include "tools/localworld/LocalGameServer.h"

#include "data/protocol/KeyValue.h"
#include "data/records/RoleData.h"
#include "data/records/SwitchServerData.h"
#include "net/DataHelper.h"
#include "net/TCPGameServerCmds.h"
#include "tools/localworld/LocalCommands.h"
#include "tools/localworld/LocalFields.h"
#include "tools/localworld/LocalMaps.h"

#include "data/records/DBBookData.h"
#include "data/records/DBBuffData.h"
#include "data/records/GC_NewObjects.h"
#include "data/records/GC_ObjectLoadAlreadyData.h"
#include "data/records/RoleUpdateVision_Player.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <exception>
#include <memory>

namespace LocalWorld
{

using Brannock::Engine::Network::TCPGameServerCmds;
using Brannock::Game::Network::Data::KeyValue;
using Brannock::Game::Network::Data::RoleData;
using Server::Tools::DataHelper;

LocalGameServer::LocalGameServer(LocalWorldState& world, std::string name)
    : LocalTcpServer(std::move(name)), m_World(world)
{
}

// The copy is made under the lock, so a caller can go through it while later packets append to the
// original. The other recording getters work the same way.
std::vector<std::string> LocalGameServer::InitTexts() const
{
    std::lock_guard lock(m_RecordMutex);
    return m_InitTexts;
}

std::vector<std::string> LocalGameServer::PingTexts() const
{
    std::lock_guard lock(m_RecordMutex);
    return m_PingTexts;
}

// Codes of the packets that Handle accepted without a handler for them. Just the code is kept, not
// the text.
std::vector<int> LocalGameServer::OtherCommands() const
{
    std::lock_guard lock(m_RecordMutex);
    return m_OtherCommands;
}

// Tells each game session that is past init-game to move to another server. The record is built
// per session, because it carries that account's own tokens and the session's role. A session
// whose account the world no longer finds is passed over.
void LocalGameServer::SendSwitchServer(const std::string& ip, int port, int serverID)
{
    for (const auto& session : Sessions())
    {
        if (!session->Initialized || session->SessionKind != Session::Kind::Game)
        {
            continue;
        }
        const auto account = m_World.Find(session->Username);
        if (!account)
        {
            continue;
        }
        Brannock::Game::Network::Data::SwitchServerData record;
        record.SignatureData = std::make_shared<Brannock::Game::Network::Data::SignatureData>();
        record.SignatureData->UserID = account->UserID;
        record.SignatureData->UserName = account->Username;
        record.SignatureData->LoginToken = account->LoginToken;
        record.SignatureData->SDKVerifyToken = account->VerifyToken;
        record.RoleId = session->RoleID;
        record.ServerId = serverID;
        record.ServerIp = ip;
        record.ServerPort = port;
        // A record that does not convert to bytes is left out without a word, and the loop goes on
        // to the next session.
        if (const auto bytes = DataHelper::ObjectToBytes(record))
        {
            session->Send(static_cast<int>(TCPGameServerCmds::CMD_SWITCH_SERVER), *bytes);
        }
    }
}

// Records the request, then takes one of three ways: drop it, hand the answer to the gate, or
// answer at once. The text is recorded before any check, so InitTexts also shows requests that
// were dropped or refused.
bool LocalGameServer::HandleInitGame(Session& session, const ClientPacket& packet, std::string& refusal)
{
    const std::string text = packet.Text();
    {
        std::lock_guard lock(m_RecordMutex);
        m_InitTexts.push_back(text);
    }
    // Returns true although the session is closed: the drop was asked for, so it must not be
    // reported as a refusal.
    if (m_DropInitGame.load())
    {
        Log("init-game dropped on request");
        session.Close();
        return true;
    }
    // The answer may run after this call has returned, so the lambda shares ownership of the
    // session and holds its own copy of the packet. It keeps a plain pointer to the server, which
    // therefore has to outlive an answer still held.
    const auto late = [this, held = session.shared_from_this(), packet]
    {
        // The caller's refusal string is gone by the time this runs, so the reason is collected
        // here and passed to Refuse directly. A session that closed in the meantime gets neither
        // an answer nor a refusal.
        std::string why;
        if (!held->Closed() && !AnswerInitGame(*held, packet, why))
        {
            Refuse(*held, why);
        }
    };
    // True means the gate has taken the answer over. On false the request is answered right here,
    // on the normal path.
    if (m_Gate.Defer(Answer::InitGame, late))
    {
        Log("holds the init-game answer");
        return true;
    }
    return AnswerInitGame(session, packet, refusal);
}

// Checks the whole request before it touches the session, so a refused one leaves the session
// uninitialized. The first four fields are matched against the world's account, then come the
// application key, the role id and the device text.
bool LocalGameServer::AnswerInitGame(Session& session, const ClientPacket& packet, std::string& refusal)
{
    const std::string text = packet.Text();
    const auto fields = SplitFields(text);
    // The count comes first because the checks below index up to fields[6]. An eighth field is
    // allowed but not looked at.
    if (fields.size() != 7 && fields.size() != 8)
    {
        refusal = "init-game with " + std::to_string(fields.size()) + " fields";
        return false;
    }
    if (!m_World.Matches(fields[0], fields[1], fields[2], fields[3]))
    {
        refusal = "init-game for " + fields[1] + " with tokens that do not match";
        return false;
    }
    if (!IsAppKey(fields[4]))
    {
        refusal = "init-game with a malformed application key";
        return false;
    }
    // The device text is a list of its own inside one field, split by '|'. It needs six parts, and
    // the last must be exactly "95".
    const auto device = SplitFields(fields[6], '|');
    if (device.size() != 6 || device[5] != "95")
    {
        refusal = "init-game with a malformed device text";
        return false;
    }
    int roleID = 0;
    // std::stoi throws both for text that does not start with a number and for a number too large
    // for int; the two end in the same refusal.
    try
    {
        roleID = std::stoi(fields[5]);
    }
    catch (...)
    {
        refusal = "init-game with a role id that is not a number";
        return false;
    }
    // Matching tokens prove the account, not the role, so the requested id is also looked up among
    // that account's roles.
    bool owned = false;
    for (const auto& role : m_World.Roles(fields[1]))
    {
        owned = owned || role.RoleID == roleID;
    }
    if (!owned)
    {
        refusal = "init-game for role " + fields[5] + " that the account does not own";
        return false;
    }
    // From here on the request is accepted. Initialized is set last, because the loops over
    // Sessions() test it before they use the session's kind, name and role id.
    session.SessionKind = Session::Kind::Game;
    session.Username = fields[1];
    session.RoleID = roleID;
    // The client learns this key from the reply and has to send it back as decimal text in each
    // ping; Handle refuses a ping with another text.
    session.RandomKey = m_NextRandomKey.load();
    session.Initialized = true;
    KeyValue<std::shared_ptr<RoleData>> reply;
    reply.Key = session.RandomKey;
    reply.Value = std::make_shared<RoleData>();
    reply.Value->RoleID = roleID;
    // The leader's role from the account's role.
    for (const auto& role : m_World.Roles(fields[1]))
    {
        if (role.RoleID != roleID)
        {
            continue;
        }
        RoleData& leader = *reply.Value;
        leader.RoleName = role.RoleName;
        leader.Sex = role.Sex;
        leader.Level = role.Level;
        leader.FactionID = role.FactionID;
        leader.FaceID = role.FaceID;
        leader.HairID = role.HairID;
        leader.HairColor = role.HairColor;
        leader.AvartaID = role.AvartaID;
        leader.NewbieClothID = role.NewbieClothID;
        leader.NewbieShoesID = role.NewbieShoesID;
        leader.NewbieCuffID = role.NewbieCuffID;
        leader.MapID = role.MapID;
        leader.PosX = role.PosX;
        leader.PosY = role.PosY;
        leader.CurrentHP = role.Hp;
        leader.MaxHP = role.MaxHp;
        // The same constant is sent again when a leap ends, so the client returns to the speed it
        // started with.
        leader.MoveSpeed = LeaderSpeed;
        leader.TeamID = NoTeam;
        leader.CurrentPetID = -1;
        // The fight rules' skills and the books they are learnt from, and the mana they cost.
        leader.CurrentMP = 100;
        leader.MaxMP = 100;
        // One set serves two purposes: it is sent to the client as its skill list, and it is
        // stored as m_LeaderSkills, where HandleBlink looks up whether the blink is learnt.
        std::set<int> skills{SlashSkillID, FireRainSkillID, LightningSkillID};
        // A role without a sect gets a fourth skill, the blink. For a role of any other faction
        // HandleBlink refuses it.
        if (role.FactionID == LocalWorldState::NoSectFactionID)
        {
            skills.insert(BlinkSkillID);
        }
        // Copied and not moved, since the set is still needed for m_LeaderSkills below.
        leader.SkillIDs.emplace(skills.begin(), skills.end());
        // What the bag holds stays with the role from one session to the next.
        if (auto bag = BagRecords(roleID); !bag.empty())
        {
            // With an empty bag Items stays unset instead of holding an empty list.
            leader.Items = std::move(bag);
        }
        leader.Books.emplace();
        // Pairs of book id and level: book 1 at level 10 and book 2 at level 20.
        for (const auto& [bookID, level] : {std::pair{1, 10}, std::pair{2, 20}})
        {
            auto book = std::make_shared<Brannock::Game::Network::Data::DBBookData>();
            book->RoleID = roleID;
            book->BookID = bookID;
            book->Level = level;
            (*leader.Books)[bookID] = book;
        }
        // Starts the server's leader state afresh for this role, replacing what an earlier session
        // left. Clearing m_ChangingMap matters most: a change that never reached enter-map would
        // otherwise make HandleLeaderCommand go on ignoring the new session's moves.
        std::lock_guard lock(m_RecordMutex);
        m_LeaderPosition = {role.PosX, role.PosY};
        m_LeaderDestination = m_LeaderPosition;
        m_LeaderMapID = role.MapID;
        m_ChangingMap = false;
        m_PortalWalk = nullptr;
        m_LeaderHP = role.Hp;
        m_LeaderMaxHP = role.MaxHp;
        m_LeaderSkills = std::move(skills);
    }
    // The reply goes out under the command code the request came with. If the record does not
    // convert or the send fails, the result is false and refusal keeps its former text.
    const auto bytes = DataHelper::ObjectToBytes(reply);
    return bytes && session.Send(packet.Cmd, *bytes);
}

// Routes one packet. The order of the tests counts: login sessions leave first, then nothing but
// init-game passes until the session is initialized, then overdue events are caught up, and only
// then is the command looked at. False means the packet is refused, with the reason in refusal.
bool LocalGameServer::Handle(Session& session, const ClientPacket& packet, std::string& refusal)
{
    const auto cmd = static_cast<TCPGameServerCmds>(packet.Cmd);
    // A session of unknown kind goes to the login handler just for CMD_LOGIN; with any other
    // command it falls through to the init-game test. Without a login handler nothing is passed
    // on.
    if (m_Login != nullptr && (session.SessionKind == Session::Kind::Login ||
                               (session.SessionKind == Session::Kind::Unknown && cmd == TCPGameServerCmds::CMD_LOGIN)))
    {
        return m_Login->Handle(session, packet, refusal);
    }
    if (!session.Initialized)
    {
        if (cmd != TCPGameServerCmds::CMD_INIT_GAME)
        {
            refusal = "command " + std::to_string(packet.Cmd) + " before init-game";
            return false;
        }
        return HandleInitGame(session, packet, refusal);
    }
    // A repeat would reset the leader's position, HP and map in the middle of play, so it is
    // refused.
    if (cmd == TCPGameServerCmds::CMD_INIT_GAME)
    {
        refusal = "a second init-game";
        return false;
    }
    // Time is caught up before the packet is handled. A skill use that arrives after a monster's
    // waiting time therefore finds it alive again, and the client hears of the return before it
    // gets the answer. Pings pass through here too, so an idle client also sees these events.
    ReturnMonsters(session);
    EndGuardBuff(session);
    if (cmd == TCPGameServerCmds::CMD_PING_CHECK)
    {
        const std::string text = packet.Text();
        {
            std::lock_guard lock(m_RecordMutex);
            m_PingTexts.push_back(text);
        }
        // Compared as text, so the ping must have the key's exact decimal form. The text is
        // recorded before this test, and PingTexts thus includes refused pings.
        if (text != std::to_string(session.RandomKey))
        {
            refusal = "ping with key " + text + " instead of " + std::to_string(session.RandomKey);
            return false;
        }
        // In silent mode the ping is still checked and accepted; just the answer is withheld.
        if (!m_Silent.load())
        {
            session.Send(packet.Cmd, std::string_view(""));
        }
        return true;
    }
    if (cmd == TCPGameServerCmds::CMD_ENTER_MAP)
    {
        if (!packet.Payload.empty())
        {
            refusal = "enter-map with text \"" + packet.Text() + "\"";
            return false;
        }
        {
            // The map change ends here, before the view is sent: from now on moves and stops count
            // for the new map. A portal walk begun on the old map is forgotten with it.
            std::lock_guard lock(m_RecordMutex);
            ++m_EnterMaps;
            m_ChangingMap = false;
            m_PortalWalk = nullptr;
        }
        RecordPlay(packet);
        SendView(session);
        return true;
    }
    if (cmd == TCPGameServerCmds::CMD_ROLE_SYNC_POSITION)
    {
        return HandleSyncPosition(packet, refusal);
    }
    // Tested ahead of the general load report below, because HandlePlayCommand looks for the
    // reported id among the map's objects and the other role, and knows no pets.
    if (IsShownPetReport(packet))
    {
        return HandleCompanionCommand(session, packet, refusal);
    }
    // A load report answers with the object's state, for the objects this server showed.
    if (cmd == TCPGameServerCmds::CMD_OBJECT_LOAD_ALREADY)
    {
        return HandlePlayCommand(session, packet, refusal);
    }
    if (cmd == TCPGameServerCmds::CMD_USE_SKILL)
    {
        // The order of the two calls is needed: HandleLeaderCommand proves that the text has four
        // whole numbers in range, and HandleUseSkill converts them with no check of its own.
        return HandleLeaderCommand(packet, refusal) && HandleUseSkill(session, packet, refusal);
    }
    if (cmd == TCPGameServerCmds::CMD_PROGRESS)
    {
        if (!HandleLeaderCommand(packet, refusal))
        {
            return false;
        }
        // The leader's progress ends: the interrupt for the leader, no skill, no target, idling.
        session.Send(packet.Cmd, "1:" + std::to_string(session.RoleID) + ":-1:-1:0:0");
        return true;
    }
    if (cmd == TCPGameServerCmds::CMD_AUTO_PATH)
    {
        return HandleChangeMap(session, packet, refusal);
    }
    if (cmd == TCPGameServerCmds::CMD_CLICK_OBJECT)
    {
        // This check also covers the conversion below: the text is one number from 1 to MaxInt, so
        // std::stoi does not throw.
        if (!HandleLeaderCommand(packet, refusal))
        {
            return false;
        }
        // An NPC's answer to a click is its dialogue, which the game's scripts would bring; the sample has none.
        if (const MapObject* clicked = Shown(std::stoi(packet.Text()));
            clicked != nullptr && clicked->ObjectKind == MapObject::Kind::Npc)
        {
            Log("click on " + clicked->Name + " left unanswered: the sample's NPCs have no dialogue");
        }
        return true;
    }
    if (cmd == TCPGameServerCmds::CMD_SPR_MOVE || cmd == TCPGameServerCmds::CMD_SPR_STOP_MOVE ||
        cmd == TCPGameServerCmds::CMD_USE_SKILL || cmd == TCPGameServerCmds::CMD_STALL_ACTION ||
        cmd == TCPGameServerCmds::CMD_PROGRESS || cmd == TCPGameServerCmds::CMD_OBJECT_LOAD_ALREADY)
    {
        // The session is passed because a stop on a portal sends the map change from within this
        // call. The other callers leave it out and can take no portal.
        return HandleLeaderCommand(packet, refusal, &session);
    }
    if (cmd == TCPGameServerCmds::CMD_DO_ACTION || cmd == TCPGameServerCmds::CMD_DO_LEAP)
    {
        return HandlePlayCommand(session, packet, refusal);
    }
    if (cmd == TCPGameServerCmds::CMD_ITEM_PACK || cmd == TCPGameServerCmds::CMD_ABANDON_TASK ||
        cmd == TCPGameServerCmds::CMD_GET_PET_LIST || cmd == TCPGameServerCmds::CMD_CAPTCHA ||
        cmd == TCPGameServerCmds::CMD_TOGGLE_RIDE || cmd == TCPGameServerCmds::CMD_APPEARANCE_ACTION ||
        cmd == TCPGameServerCmds::CMD_TOGGLE_ACTIVE_FASHION || cmd == TCPGameServerCmds::CMD_WING_ACTION ||
        cmd == TCPGameServerCmds::CMD_TOGGLE_ACTIVE_WEAPON_VISUAL || cmd == TCPGameServerCmds::CMD_SET_WEAPON_VISUAL ||
        cmd == TCPGameServerCmds::CMD_CHANGE_CURRENT_TITLE)
    {
        return HandleInventoryCommand(session, packet, refusal);
    }
    if (cmd == TCPGameServerCmds::CMD_REMOVE_BUFF)
    {
        return HandleCompanionCommand(session, packet, refusal);
    }
    // A command without a rule here is accepted and noted, not refused, so the client can go on.
    std::lock_guard lock(m_RecordMutex);
    m_OtherCommands.push_back(packet.Cmd);
    return true;
}

// Checks a position report and stores it for Syncs. It does not move the leader: m_LeaderPosition
// follows the move and stop commands, leaps and map changes. Nothing is stored unless the whole
// report passes.
bool LocalGameServer::HandleSyncPosition(const ClientPacket& packet, std::string& refusal)
{
    using Brannock::Game::Network::Data::RoleSyncPosition;
    // The session's pets are in view under their scene ids (own id + 1060000000).
    constexpr std::int32_t ScenePetRoleID = 1060000000;
    RoleSyncPosition sync;
    // An empty payload is not an error: it stands for the record's default values, which go
    // through the same checks.
    if (!packet.Payload.empty())
    {
        auto decoded =
            DataHelper::DecodeObject<RoleSyncPosition>(packet.Payload, 0, static_cast<int>(packet.Payload.size()));
        if (decoded.Failure || !decoded.Value)
        {
            refusal = "position sync that does not decode" + (decoded.Failure ? ": " + decoded.Failure->Message : "");
            return false;
        }
        sync = *decoded.Value;
    }
    if (sync.PosX < 0 || sync.PosY < 0)
    {
        refusal = "position sync off the map at " + std::to_string(sync.PosX) + "," + std::to_string(sync.PosY);
        return false;
    }
    // -1 is the lowest rate accepted; anything below it is refused.
    if (sync.CurrentFPS < -1)
    {
        refusal = "position sync with frame rate " + std::to_string(sync.CurrentFPS);
        return false;
    }
    // A report without a pet list counts as one with an empty list. A pet with own id 5 must
    // appear as 1060000005; a plain 5 is refused.
    for (const std::int32_t pet : sync.NearbyPetIDs.value_or(std::vector<std::int32_t>{}))
    {
        if (pet < ScenePetRoleID)
        {
            refusal = "position sync with pet id " + std::to_string(pet);
            return false;
        }
    }
    std::lock_guard lock(m_RecordMutex);
    m_Syncs.push_back(std::move(sync));
    return true;
}

namespace
{
// "x_y;x_y;...": at least one point, each on the map.
bool ReadPath(const std::string& text)
{
    // HandleLeaderCommand passes an empty text when a move does not have five fields, so this test
    // also turns a wrong field count into a refusal.
    if (text.empty())
    {
        return false;
    }
    for (const std::string& point : SplitFields(text, ';'))
    {
        const auto xy = SplitFields(point, '_');
        long long coordinate = 0;
        // The parsed number is not kept; what counts is that both parts are whole numbers from 0
        // to MaxInt, so they can be converted later without a check. "300_200;350_200" passes,
        // while a point such as "300_200_5" has three parts and fails.
        if (xy.size() != 2 || !ReadWhole(xy[0], 0, MaxInt, coordinate) || !ReadWhole(xy[1], 0, MaxInt, coordinate))
        {
            return false;
        }
    }
    return true;
}
} // namespace

// Checks the text against its command's format, records it and, for a move or a stop, updates
// where the server believes the leader is. A stop can also trigger a portal when a session is
// given. Callers rely on true meaning that the fields are whole numbers they can convert.
bool LocalGameServer::HandleLeaderCommand(const ClientPacket& packet, std::string& refusal, Session* session)
{
    const auto cmd = static_cast<TCPGameServerCmds>(packet.Cmd);
    const std::string text = packet.Text();
    const auto fields = SplitFields(text);
    // Just a place for ReadWhole to put its result. The checks use its yes or no, and the numbers
    // are converted again where they are needed.
    long long value = 0;
    bool good = false;
    if (cmd == TCPGameServerCmds::CMD_CLICK_OBJECT || cmd == TCPGameServerCmds::CMD_STALL_ACTION ||
        cmd == TCPGameServerCmds::CMD_OBJECT_LOAD_ALREADY)
    {
        // the clicked object's id, the id of the role whose stall opens, or the id of an object whose
        // model the client has placed (its first sight of another role, a monster, a pet ...)
        good = fields.size() == 1 && ReadWhole(fields[0], 1, MaxInt, value);
    }
    else if (cmd == TCPGameServerCmds::CMD_PROGRESS)
    {
        // the leader interrupts its progress: always "1"
        good = text == "1";
    }
    else if (cmd == TCPGameServerCmds::CMD_USE_SKILL)
    {
        // skill id, target id (-1: none), aim x and y (-1: none)
        good = fields.size() == 4 && ReadWhole(fields[0], 1, MaxInt, value) &&
               ReadWhole(fields[1], -1, MaxInt, value) && ReadWhole(fields[2], -1, MaxInt, value) &&
               ReadWhole(fields[3], -1, MaxInt, value);
    }
    else if (cmd == TCPGameServerCmds::CMD_AUTO_PATH)
    {
        // automatic travel's change-map request: the next map's id and the point there
        good = fields.size() == 3 && ReadWhole(fields[0], 1, MaxInt, value) && ReadWhole(fields[1], 0, MaxInt, value) &&
               ReadWhole(fields[2], 0, MaxInt, value);
    }
    else
    {
        // x, y, then the path (move) or the direction (stop-move), the move speed and the client's clock
        const bool third = cmd == TCPGameServerCmds::CMD_SPR_MOVE
                               ? ReadPath(fields.size() == 5 ? fields[2] : "")
                               : fields.size() == 5 && ReadWhole(fields[2], -360, 360, value);
        // For a stop the third field is a direction from -360 to 360, for a move it is the path
        // already read above. The clock must be at least 1 and may take the full range of a signed
        // 64-bit number.
        good = fields.size() == 5 && ReadWhole(fields[0], 0, MaxInt, value) && ReadWhole(fields[1], 0, MaxInt, value) &&
               third && ReadWhole(fields[3], 0, MaxInt, value) && ReadWhole(fields[4], 1, 9223372036854775807LL, value);
    }
    // Refused before recording, so neither LeaderCommands nor PlayCommands lists a malformed
    // command.
    if (!good)
    {
        refusal = "command " + std::to_string(packet.Cmd) + " with text \"" + text + "\"";
        return false;
    }
    // Found under the lock but used after it: TakePortal takes m_RecordMutex itself and then
    // sends.
    const PortalEdge* through = nullptr;
    {
        std::lock_guard lock(m_RecordMutex);
        m_LeaderCommands.push_back({packet.Cmd, text});
        const bool movement = cmd == TCPGameServerCmds::CMD_SPR_MOVE || cmd == TCPGameServerCmds::CMD_SPR_STOP_MOVE;
        // While a map change is under way, the leader's moves and stops are those of the map it left (the change
        // itself stops its walk there).
        if (movement && m_ChangingMap)
        {
            Log("command " + std::to_string(packet.Cmd) + " \"" + text + "\" from the map left behind: position kept");
        }
        else if (movement)
        {
            // The client's own position is taken over as reported. For a stop it is also the
            // destination, since the leader no longer walks.
            m_LeaderPosition = {std::stoi(fields[0]), std::stoi(fields[1])};
            m_LeaderDestination = m_LeaderPosition;
            if (cmd == TCPGameServerCmds::CMD_SPR_MOVE)
            {
                // The path's last point is the destination. A move from 300, 200 with the path
                // "320_200;350_200" leaves the position at (300, 200) and sets the destination to
                // (350, 200).
                const auto last = SplitFields(SplitFields(fields[2], ';').back(), '_');
                m_LeaderDestination = {std::stoi(last[0]), std::stoi(last[1])};
                // Just the end of the path is compared with the portals, so a walk that merely
                // crosses one does not aim at it. Each new move replaces the portal an earlier one
                // was aimed at.
                m_PortalWalk = PortalAt(m_LeaderMapID, m_LeaderDestination.X, m_LeaderDestination.Y);
            }
            else
            {
                // A walk onto a portal ends with the stop there: the portal takes the leader.
                if (m_PortalWalk != nullptr &&
                    PortalAt(m_LeaderMapID, m_LeaderPosition.X, m_LeaderPosition.Y) == m_PortalWalk)
                {
                    // Reached when the stop lies on the same portal the walk was aimed at.
                    // Stopping short of it, or on a different one, moves nobody.
                    through = m_PortalWalk;
                }
                // Cleared at each stop, so a second stop at the same spot does not take the portal
                // again; that needs a new move onto it.
                m_PortalWalk = nullptr;
            }
        }
    }
    // RecordPlay locks m_RecordMutex itself, so it is called after the block above has released
    // it.
    RecordPlay(packet);
    if (through != nullptr && session != nullptr)
    {
        TakePortal(*session, *through);
    }
    return true;
}

// Moves the leader on the server first and then tells the client. The change remains under way
// until the client's enter-map; in between, moves and stops no longer affect the position.
void LocalGameServer::TakePortal(Session& session, const PortalEdge& edge)
{
    // Without data for the target map the leader's state stays untouched and the client gets no
    // message, so play goes on where it stands.
    const LocalMap* to = FindMap(edge.ToMapID);
    if (to == nullptr || !to->HasData)
    {
        Log("the portal at (" + std::to_string(edge.FromX) + ", " + std::to_string(edge.FromY) + ") of map " +
            std::to_string(edge.FromMapID) + " leads to map " + std::to_string(edge.ToMapID) +
            (to == nullptr ? "" : " (" + to->Name + ")") + ", of which the sample has no data: nobody moves");
        return;
    }
    {
        std::lock_guard lock(m_RecordMutex);
        m_ChangingMap = true;
        // The old map id has to be saved before the next line overwrites it: ReportsLoadOnMapLeft
        // needs it to recognize reports that were sent before the client left.
        m_MapLeftID = m_LeaderMapID;
        m_LeaderMapID = edge.ToMapID;
        m_LeaderPosition = {edge.ToX, edge.ToY};
        m_LeaderDestination = m_LeaderPosition;
    }
    Log("the portal takes the leader to map " + std::to_string(edge.ToMapID) + " (" + to->Name + ")");
    // Map id, x and y: a portal leading to (120, 80) on map 2 gives "2:120:80". The client's own
    // change-map request has the same form.
    session.Send(static_cast<int>(TCPGameServerCmds::CMD_CHANGE_MAP),
                 std::to_string(edge.ToMapID) + ":" + std::to_string(edge.ToX) + ":" + std::to_string(edge.ToY));
}

// The commands that passed HandleLeaderCommand's check, in order of arrival. It records them for
// PlayCommands as well, whereas the load reports, actions and leaps of HandlePlayCommand go into
// PlayCommands alone.
std::vector<LocalGameServer::LeaderCommand> LocalGameServer::LeaderCommands() const
{
    std::lock_guard lock(m_RecordMutex);
    return m_LeaderCommands;
}

int LocalGameServer::EnterMaps() const
{
    std::lock_guard lock(m_RecordMutex);
    return m_EnterMaps;
}

std::vector<Brannock::Game::Network::Data::RoleSyncPosition> LocalGameServer::Syncs() const
{
    std::lock_guard lock(m_RecordMutex);
    return m_Syncs;
}

namespace
{
using namespace Brannock::Game::Network::Data;

// The other role of the world of play walks on XiangYang.
constexpr int OtherRoleMapID = 1;
constexpr const char* OtherRoleName = "NgườiKhác";
// HandlePlayCommand spells this point out again as the start of the other role's walk, "300_200",
// so the two have to change together.
constexpr LocalGameServer::Position OtherRoleAt{300, 200};

// A monster at full HP where it stands.
std::shared_ptr<GC_MonsterData> MonsterRecord(const MapObject& placed)
{
    auto monster = std::make_shared<GC_MonsterData>();
    monster->RoleID = placed.ID;
    monster->TemplateID = placed.TemplateID;
    monster->Name = placed.Name;
    // The same constant that SendView and ReturnMonsters put into m_MonsterHP, so client and
    // server start from equal values.
    monster->HP = LocalGameServer::MonsterMaxHP;
    monster->MaxHP = LocalGameServer::MonsterMaxHP;
    monster->Level = 5;
    // Repeated as a literal 80 in the answer to a monster's load report; the two should stay
    // equal.
    monster->MoveSpeed = 80;
    monster->CanAttack = true;
    monster->PosX = placed.X;
    monster->PosY = placed.Y;
    return monster;
}
} // namespace

// The caller must hold m_RecordMutex, since the leader's map is read here. The search covers just
// that map, so an id placed on another map gives null, and so does a map that FindMap does not
// know.
const MapObject* LocalGameServer::ShownLocked(int objectID) const
{
    const LocalMap* map = FindMap(m_LeaderMapID);
    if (map == nullptr)
    {
        return nullptr;
    }
    for (const MapObject& object : map->Objects)
    {
        if (object.ID == objectID)
        {
            return &object;
        }
    }
    return nullptr;
}

// The locking form of ShownLocked. The pointer leads into the map's object list and not into a
// member under the lock, which is why callers go on using it after the lock is released.
const MapObject* LocalGameServer::Shown(int objectID) const
{
    std::lock_guard lock(m_RecordMutex);
    return ShownLocked(objectID);
}

// No flag is kept for the other role: it is in view exactly while the leader's map is its own.
bool LocalGameServer::OtherRoleShown() const
{
    std::lock_guard lock(m_RecordMutex);
    return m_LeaderMapID == OtherRoleMapID;
}

// Tells a late load report from a wrong one. It can be true only between the start of a map change
// and the enter-map, and then just for what reports its load on the old map: a monster, or the
// other role.
bool LocalGameServer::ReportsLoadOnMapLeft(int objectID) const
{
    std::lock_guard lock(m_RecordMutex);
    if (!m_ChangingMap)
    {
        return false;
    }
    // The other role is not among any map's listed objects here, so it is decided by its fixed map
    // instead of by FindObject.
    if (objectID == OtherRoleID)
    {
        return m_MapLeftID == OtherRoleMapID;
    }
    int mapID = 0;
    const MapObject* object = FindObject(objectID, &mapID);
    return object != nullptr && mapID == m_MapLeftID && object->ObjectKind == MapObject::Kind::Monster;
}

// Copies the monsters as the map places them, dead ones included. Who is alive is known from
// MonsterHP, which HandleUseSkill asks for each one.
std::vector<MapObject> LocalGameServer::ShownMonsters() const
{
    std::lock_guard lock(m_RecordMutex);
    std::vector<MapObject> monsters;
    if (const LocalMap* map = FindMap(m_LeaderMapID))
    {
        for (const MapObject& object : map->Objects)
        {
            if (object.ObjectKind == MapObject::Kind::Monster)
            {
                monsters.push_back(object);
            }
        }
    }
    return monsters;
}

// Shows the leader's present map to a client that has just entered it: open barriers, the other
// role if this is its map, then the placed objects. Afterwards the fight state starts anew, so
// entering a map again also restores its monsters.
void LocalGameServer::SendView(Session& session)
{
    const LocalMap* map = FindMap(LeaderMapID());
    if (map == nullptr)
    {
        Log("enter-map on map " + std::to_string(LeaderMapID()) + ", of which the sample has no data: nothing to show");
        return;
    }
    // The barriers the server keeps open on this map; a new scene starts with every one shut.
    if (!map->OpenLabels.empty())
    {
        session.Send(static_cast<int>(TCPGameServerCmds::CMD_UPDATE_DYNAMIC_OBS_LABELS), OpenLabelsText(*map));
    }
    if (map->ID == OtherRoleMapID)
    {
        RoleUpdateVision_Player vision;
        auto role = std::make_shared<RoleDataMini>();
        role->RoleID = OtherRoleID;
        role->Name = OtherRoleName;
        role->Level = 12;
        role->HP = 400;
        role->MaxHP = 400;
        role->TeamID = NoTeam;
        role->PosX = OtherRoleAt.X;
        role->PosY = OtherRoleAt.Y;
        vision.ToAddRoles.emplace({role});
        SendRecord(session, TCPGameServerCmds::CMD_UPDATE_VISION_PLAYERS, vision);
    }

    GC_NewObjects objects;
    // The three lists are created even if the map has nothing for one of them, so the record
    // carries an empty list and not a missing one.
    objects.Monsters.emplace();
    objects.NPCs.emplace();
    objects.Portals.emplace();
    for (const MapObject& placed : map->Objects)
    {
        switch (placed.ObjectKind)
        {
        case MapObject::Kind::Monster:
            objects.Monsters->push_back(MonsterRecord(placed));
            break;
        case MapObject::Kind::Npc:
        {
            auto npc = std::make_shared<GC_NPCData>();
            npc->RoleID = placed.ID;
            npc->ResID = placed.TemplateID;
            npc->Name = placed.Name;
            npc->MinimapName = placed.MinimapName;
            npc->VisibleOnMinimap = true;
            npc->PosX = placed.X;
            npc->PosY = placed.Y;
            objects.NPCs->push_back(npc);
            break;
        }
        case MapObject::Kind::Portal:
        {
            auto portal = std::make_shared<GC_PortalData>();
            portal->RoleID = placed.ID;
            portal->Name = placed.Name;
            portal->PosX = placed.X;
            portal->PosY = placed.Y;
            objects.Portals->push_back(portal);
            break;
        }
        }
    }
    SendRecord(session, TCPGameServerCmds::CMD_NEW_OBJECTS, objects);
    std::lock_guard lock(m_RecordMutex);
    // Holds just this map's monsters from now on, at the full HP the records above gave the
    // client. MonsterHP answers -1 for a monster of the map left behind.
    m_MonsterHP.clear();
    for (const MapObject& placed : map->Objects)
    {
        if (placed.ObjectKind == MapObject::Kind::Monster)
        {
            m_MonsterHP[placed.ID] = MonsterMaxHP;
        }
    }
    // The view has just shown these monsters alive. Waiting deaths left here would make
    // ReturnMonsters send them a second time.
    m_DiedAt.clear();
}

namespace
{
// A whole number in range, the whole field (the checks of the leader's commands).
bool InRange(const std::string& field, long long low, long long high)
{
    long long value = 0;
    return ReadWhole(field, low, high, value);
}
} // namespace

// Handles load reports, actions and leaps. Each branch checks its fields before converting them,
// then records the packet and answers; what is refused or left unanswered is not recorded.
bool LocalGameServer::HandlePlayCommand(Session& session, const ClientPacket& packet, std::string& refusal)
{
    const auto cmd = static_cast<TCPGameServerCmds>(packet.Cmd);
    const std::string text = packet.Text();
    const auto fields = SplitFields(text);
    const auto refuse = CommandRefusal(packet, text, refusal);
    if (cmd == TCPGameServerCmds::CMD_OBJECT_LOAD_ALREADY)
    {
        if (fields.size() != 1 || !InRange(fields[0], 1, MaxInt))
        {
            return refuse("one object id expected");
        }
        const int id = std::stoi(fields[0]);
        // The other role is tested separately because Shown searches just the map's objects. For
        // it placed is normally null, so the code below must not use placed without asking
        // otherRole first.
        const bool otherRole = id == OtherRoleID && OtherRoleShown();
        const MapObject* placed = Shown(id);
        // The monsters and the other role report their load; the NPCs and the portals do not.
        if (!otherRole && (placed == nullptr || placed->ObjectKind != MapObject::Kind::Monster))
        {
            // A report sent on the map the leader is leaving may cross the map change on its way: that map
            // showed the object, but there is no state to give on the next one.
            if (ReportsLoadOnMapLeft(id))
            {
                Log("load report \"" + text + "\" left unanswered: it comes from the map left behind");
                return true;
            }
            return refuse("an object this server never showed as one that reports its load");
        }
        // A dead monster's report may have been on its way when it died: no state to give until it returns.
        if (!otherRole && MonsterHP(id) == 0)
        {
            // Exactly 0 means dead. An id without an HP entry gives -1 and would still be
            // answered.
            Log("load report \"" + text + "\" left unanswered: the monster is dead");
            return true;
        }
        RecordPlay(packet);
        auto state = std::make_shared<GC_ObjectLoadAlreadyData>();
        state->RoleID = id;
        state->PosX = otherRole ? OtherRoleAt.X : placed->X;
        state->PosY = otherRole ? OtherRoleAt.Y : placed->Y;
        // 80 is the speed MonsterRecord gave the same monster when it was shown.
        state->MoveSpeed = otherRole ? 100 : 80;
        state->CurrentAction = -1;
        SendRecord(session, TCPGameServerCmds::CMD_OBJECT_LOAD_ALREADY, state);
        if (otherRole)
        {
            // The other role takes its walk east and stops.
            session.Send(static_cast<int>(TCPGameServerCmds::CMD_SPR_MOVE), std::string_view("9001:300_200;350_200"));
        }
        return true;
    }
    if (cmd == TCPGameServerCmds::CMD_DO_ACTION)
    {
        // The role actions run from 0 to 53.
        if (fields.size() != 1 || !InRange(fields[0], 0, 53))
        {
            return refuse("one action code from 0 to 53 expected");
        }
        RecordPlay(packet);
        // The action comes back with the role in front: code 12 from role 7 is answered with
        // "7:12".
        session.Send(packet.Cmd, std::to_string(session.RoleID) + ":" + fields[0]);
        return true;
    }
    if (cmd == TCPGameServerCmds::CMD_DO_LEAP)
    {
        if (fields.size() != 2 || !InRange(fields[0], 0, MaxInt) || !InRange(fields[1], 0, MaxInt))
        {
            return refuse("a point on the map expected");
        }
        RecordPlay(packet);
        Leap(session, std::stoi(fields[0]), std::stoi(fields[1]));
        return true;
    }
    // Reached when Handle sends a command here that has no branch above, so a new route needs a
    // new branch as well.
    return refuse("no play rule for the command");
}

// Takes the lock itself; call it with m_RecordMutex released.
void LocalGameServer::RecordPlay(const ClientPacket& packet)
{
    std::lock_guard lock(m_RecordMutex);
    m_PlayCommands.push_back({packet.Cmd, packet.Text()});
}

std::vector<LocalGameServer::LeaderCommand> LocalGameServer::PlayCommands() const
{
    std::lock_guard lock(m_RecordMutex);
    return m_PlayCommands;
}

// The last point the client reported or the server set. During a walk it stays at the point the
// move was sent from, because the server does not follow the leader along the path.
LocalGameServer::Position LocalGameServer::LeaderPosition() const
{
    std::lock_guard lock(m_RecordMutex);
    return m_LeaderPosition;
}

// Differs from LeaderPosition just after a move; a stop, a leap or a map change makes the two
// equal.
LocalGameServer::Position LocalGameServer::LeaderDestination() const
{
    std::lock_guard lock(m_RecordMutex);
    return m_LeaderDestination;
}

// Sends the same text to each game session past init-game. Login sessions and those still waiting
// for their init-game answer are left out.
void LocalGameServer::SendToPlayers(int cmd, const std::string& text)
{
    for (const auto& session : Sessions())
    {
        if (session->Initialized && session->SessionKind == Session::Kind::Game)
        {
            session->Send(cmd, std::string_view(text));
        }
    }
}

namespace
{
// Squares are compared so that no root is needed: (300, 200) to (350, 200) gives 2500, a distance
// of 50. Coordinates have to be zero or more. Then the differences fit in an int, and the sum of
// two squares stays below 2^63 and fits in a long long.
constexpr long long DistanceSquared(LocalGameServer::Position a, int x, int y)
{
    const long long dx = a.X - x;
    const long long dy = a.Y - y;
    return dx * dx + dy * dy;
}
} // namespace

// A positive value is a living monster, 0 a dead one, and -1 an id with no entry, such as an NPC
// or a monster of another map. Callers tell these three cases apart.
int LocalGameServer::MonsterHP(int monsterID) const
{
    std::lock_guard lock(m_RecordMutex);
    const auto found = m_MonsterHP.find(monsterID);
    return found == m_MonsterHP.end() ? -1 : found->second;
}

int LocalGameServer::LeaderHP() const
{
    std::lock_guard lock(m_RecordMutex);
    return m_LeaderHP;
}

// The server's HP is set before the client is told, so a skill use sent in reply to the message is
// no longer ignored as a dead leader's. Without a player in the game nothing changes.
void LocalGameServer::ReviveLeader(int hp)
{
    for (const auto& session : Sessions())
    {
        if (session->Initialized && session->SessionKind == Session::Kind::Game)
        {
            {
                std::lock_guard lock(m_RecordMutex);
                m_LeaderHP = hp;
            }
            session->Send(static_cast<int>(TCPGameServerCmds::CMD_REVIVE),
                          std::to_string(session->RoleID) + ":" + std::to_string(hp));
        }
    }
}

// Expects text that HandleLeaderCommand has already accepted. A use that breaks a skill's rules is
// refused with false, while one that merely comes too late or has no rule is logged and returns
// true, so the session is not blamed for it.
bool LocalGameServer::HandleUseSkill(Session& session, const ClientPacket& packet, std::string& refusal)
{
    const std::string text = packet.Text();
    const auto fields = SplitFields(text);
    const int skillID = std::stoi(fields[0]);
    const int targetID = std::stoi(fields[1]);
    const int x = std::stoi(fields[2]);
    const int y = std::stoi(fields[3]);
    const auto refuse = [&](const std::string& why)
    {
        refusal = "skill use \"" + text + "\": " + why;
        return false;
    };
    // Must come before the filter below, which does not list the blink and would leave it
    // unanswered.
    if (skillID == BlinkSkillID)
    {
        return HandleBlink(session, packet, refusal);
    }
    // A well-formed use outside the fight rules (another skill, an object that is no monster) stays recorded
    // and gets no answer, as a server without those rules would treat it.
    if (skillID != SlashSkillID && skillID != FireRainSkillID && skillID != LightningSkillID)
    {
        Log("skill use \"" + text + "\" left unanswered: no fight rule for the skill");
        return true;
    }
    // Both points are copied in one locked step, so they belong to the same move.
    Position leader;
    Position destination;
    {
        std::lock_guard lock(m_RecordMutex);
        leader = m_LeaderPosition;
        destination = m_LeaderDestination;
    }
    // A dead leader or monster is no fault of the client's: its news may still be on the way.
    if (LeaderHP() <= 0)
    {
        Log("skill use \"" + text + "\" ignored: the leader is dead");
        return true;
    }
    // Between a move and its stop the server knows just the two ends of the walk, not where the
    // leader is now. A target within reach of either end is therefore accepted.
    const auto inReach = [&](int atX, int atY)
    {
        constexpr long long ReachSquared = static_cast<long long>(Reach) * Reach;
        return DistanceSquared(leader, atX, atY) <= ReachSquared ||
               DistanceSquared(destination, atX, atY) <= ReachSquared;
    };
    if (skillID == FireRainSkillID)
    {
        // The range check before this allows -1 for each of these fields. Here it is required for
        // the target and ruled out for the point.
        if (targetID != -1 || x < 0 || y < 0)
        {
            return refuse("Fire Rain falls on a point, with no target");
        }
        if (!inReach(x, y))
        {
            return refuse("the point is out of reach");
        }
        // The use is confirmed first, then the trap appears, then the hits follow, so the client
        // knows the skill before it sees damage from it. Skill and point are echoed in the
        // client's own text.
        session.Send(packet.Cmd, std::to_string(session.RoleID) + ":" + fields[0] + ":-1:0:0:" + fields[2] + ":" +
                                     fields[3] + ":" + std::to_string(SkillCooldownMs));
        session.Send(static_cast<int>(TCPGameServerCmds::CMD_ACTIVATE_TRAP),
                     fields[0] + ":" + fields[2] + ":" + fields[3]);
        for (const MapObject& placed : ShownMonsters())
        {
            const long long radius = static_cast<long long>(FireRainRadius) * FireRainRadius;
            // The circle is measured from the aimed point, not from the leader, and its edge
            // counts as inside. Each monster struck is a full exchange in Hit: two survivors
            // strike the leader twice.
            if (MonsterHP(placed.ID) > 0 && DistanceSquared({x, y}, placed.X, placed.Y) <= radius)
            {
                Hit(session, skillID, placed.ID);
            }
        }
        return true;
    }
    const MapObject* placed = Shown(targetID);
    const int hp = MonsterHP(targetID);
    if (targetID == -1)
    {
        return refuse("the skill needs a target");
    }
    // An NPC or a portal is found by Shown but has no HP entry, so hp is -1. The other role is not
    // found at all. Both end here without an answer.
    if (placed == nullptr || hp < 0)
    {
        Log("skill use \"" + text + "\" left unanswered: the target is no monster in view");
        return true;
    }
    if (hp == 0)
    {
        Log("skill use \"" + text + "\" ignored: the monster is dead");
        return true;
    }
    if (!inReach(placed->X, placed->Y))
    {
        return refuse("the monster is out of reach");
    }
    // The aim sent back is the monster's placed position, not the point from the client's text,
    // which this branch does not use.
    session.Send(packet.Cmd, std::to_string(session.RoleID) + ":" + fields[0] + ":" + fields[1] +
                                 ":0:0:" + std::to_string(placed->X) + ":" + std::to_string(placed->Y) + ":" +
                                 std::to_string(SkillCooldownMs));
    // The missile goes out before the damage that Hit sends, so the client has it before the blow
    // lands.
    if (skillID == LightningSkillID)
    {
        session.Send(static_cast<int>(TCPGameServerCmds::CMD_NEW_MISSILE),
                     "0:" + std::to_string(session.RoleID) + ":" + fields[0] + ":" + fields[1]);
    }
    Hit(session, skillID, targetID);
    return true;
}

// Works on text whose four fields are already checked. A blink that is not learnt or badly aimed
// is refused even for a dead leader; one that is in order but comes from a dead leader is ignored
// without fault.
bool LocalGameServer::HandleBlink(Session& session, const ClientPacket& packet, std::string& refusal)
{
    const std::string text = packet.Text();
    const auto fields = SplitFields(text);
    const int targetID = std::stoi(fields[1]);
    const int x = std::stoi(fields[2]);
    const int y = std::stoi(fields[3]);
    const auto refuse = [&](const std::string& why)
    {
        refusal = "blink \"" + text + "\": " + why;
        return false;
    };
    Position leader;
    Position destination;
    bool learnt = false;
    {
        std::lock_guard lock(m_RecordMutex);
        leader = m_LeaderPosition;
        destination = m_LeaderDestination;
        learnt = m_LeaderSkills.contains(BlinkSkillID);
    }
    if (!learnt)
    {
        return refuse("the leader has not learnt the blink");
    }
    if (targetID != -1 || x < 0 || y < 0)
    {
        return refuse("the blink goes to a point, with no target");
    }
    if (LeaderHP() <= 0)
    {
        Log("blink \"" + text + "\" ignored: the leader is dead");
        return true;
    }
    constexpr long long ReachSquared = static_cast<long long>(BlinkReach) * BlinkReach;
    // Refused only when the point is too far from both ends of the current walk. A point exactly
    // at BlinkReach is still accepted.
    if (DistanceSquared(leader, x, y) > ReachSquared && DistanceSquared(destination, x, y) > ReachSquared)
    {
        return refuse("the point is out of the blink's reach");
    }
    // The use (aimed at the point, with its cooldown), then the leap that carries the leader there.
    session.Send(packet.Cmd, std::to_string(session.RoleID) + ":" + fields[0] + ":-1:0:0:" + fields[2] + ":" +
                                 fields[3] + ":" + std::to_string(SkillCooldownMs));
    Leap(session, x, y);
    return true;
}

// Puts the leader at the new point at once on the server, tells the client to leap there and
// arranges for the walking speed to be announced when the leap is over. Used by the blink and by
// CMD_DO_LEAP, which make their own checks first.
void LocalGameServer::Leap(Session& session, int x, int y)
{
    Position from;
    {
        std::lock_guard lock(m_RecordMutex);
        // The starting point is needed below for the leap's duration, so it is saved before it is
        // overwritten.
        from = m_LeaderPosition;
        m_LeaderPosition = {x, y};
        m_LeaderDestination = m_LeaderPosition;
        // The leap breaks off the walk, so a later stop must not take the portal that walk was
        // aimed at.
        m_PortalWalk = nullptr;
    }
    const std::string role = std::to_string(session.RoleID);
    session.Send(static_cast<int>(TCPGameServerCmds::CMD_DO_LEAP),
                 role + ":" + std::to_string(x) + ":" + std::to_string(y) + ":" + std::to_string(LeapSpeed));
    // The leap lasts its distance at the leap's speed; then the leader walks at its own speed again.
    const double seconds = std::sqrt(static_cast<double>(DistanceSquared(from, x, y))) / LeapSpeed;
    // Counted in microseconds because whole seconds would lose the fraction: from (300, 200) to
    // (350, 200) takes 50 / LeapSpeed seconds. The weak pointer keeps a waiting timer from holding
    // a finished session alive, and a session that is gone or closed by then gets no message.
    m_Timer.After(std::chrono::microseconds(static_cast<long long>(seconds * 1e6)),
                  [this, weak = std::weak_ptr<Session>(session.shared_from_this()), role]
                  {
                      const auto held = weak.lock();
                      if (held && !held->Closed())
                      {
                          Log("the leap is over: the leader's speed is " + std::to_string(LeaderSpeed) + " again");
                          held->Send(static_cast<int>(TCPGameServerCmds::CMD_MOVESPEED_CHANGED),
                                     role + ":" + std::to_string(LeaderSpeed));
                      }
                  });
}

// Carries out one exchange of blows. State is changed under the lock first, then the messages are
// sent from copies. The monster must be alive, which callers check: for an id without an entry,
// m_MonsterHP[monsterID] would create one with 0, and the blow would count as a kill.
void LocalGameServer::Hit(Session& session, int skillID, int monsterID)
{
    (void)skillID;
    const std::string leader = std::to_string(session.RoleID);
    const std::string monster = std::to_string(monsterID);
    int hp = 0;
    int damage = 0;
    bool critical = false;
    int leaderHP = 0;
    int leaderMaxHP = 0;
    {
        std::lock_guard lock(m_RecordMutex);
        // The counter belongs to the server and is shared by the skills. It is raised before the
        // test, so its values 3, 6, 9 and so on are the critical hits.
        critical = ++m_Hits % 3 == 0;
        damage = critical ? CriticalDamage : HitDamage;
        // Held at 0 because 0 is the mark for dead; a negative value would read as an unknown
        // monster in MonsterHP.
        hp = std::max(0, m_MonsterHP[monsterID] - damage);
        m_MonsterHP[monsterID] = hp;
        if (hp == 0)
        {
            m_DiedAt[monsterID] = MonsterNowLocked();
            // Both times are in milliseconds, hence the factor 1000 for the buff's seconds.
            // Another kill while the buff lasts moves its end later.
            m_GuardEndsAt = m_DiedAt[monsterID] + std::int64_t{GuardBuffSeconds} * 1000;
        }
        // A killed monster does not strike back: the leader is healed, at most to its maximum. A
        // surviving one takes CounterDamage from the leader, down to 0 at the lowest.
        m_LeaderHP = hp == 0 ? std::min(m_LeaderMaxHP, m_LeaderHP + KillHeal) : std::max(0, m_LeaderHP - CounterDamage);
        leaderHP = m_LeaderHP;
        leaderMaxHP = m_LeaderMaxHP;
    }
    const auto send = [&](TCPGameServerCmds cmd, const std::string& text)
    { session.Send(static_cast<int>(cmd), std::string_view(text)); };
    send(TCPGameServerCmds::CMD_SKILL_DAMAGE,
         leader + ":" + monster + ":" + (critical ? "1" : "0") + ":" + std::to_string(damage));
    send(TCPGameServerCmds::CMD_OTHER_SYNC_DATA,
         monster + ":" + std::to_string(hp) + ":" + std::to_string(MonsterMaxHP) + ":2:0");
    const std::string vitals = std::to_string(leaderHP) + ":" + std::to_string(leaderMaxHP) + ":100:100:0:100:0";
    if (hp == 0)
    {
        send(TCPGameServerCmds::CMD_OBJECT_DEATH, monster);
        send(TCPGameServerCmds::CMD_REMOVE_OBJECTS, monster);
        // Names the full KillHeal even when the cap let just a part of it count. The vitals sent
        // next carry the HP that resulted.
        send(TCPGameServerCmds::CMD_SKILL_HEAL, leader + ":" + std::to_string(KillHeal) + ":0:1");
        send(TCPGameServerCmds::CMD_SYNC_DATA, vitals);
        KeyValue<std::shared_ptr<DBBuffData>> buff;
        // The key is the role that receives the buff, and EndGuardBuff later names the same role
        // and buff id when it takes it away.
        buff.Key = session.RoleID;
        buff.Value = std::make_shared<DBBuffData>();
        buff.Value->ID = GuardBuffID;
        buff.Value->Duration = GuardBuffSeconds;
        buff.Value->Stack = 1;
        buff.Value->Level = 1;
        SendRecord(session, TCPGameServerCmds::CMD_ADD_BUFF, buff);
        return;
    }
    // The counterblow has the same form as the leader's hit with the two ids exchanged: who
    // strikes comes first, who is struck second.
    send(TCPGameServerCmds::CMD_SKILL_DAMAGE, monster + ":" + leader + ":0:" + std::to_string(CounterDamage));
    send(TCPGameServerCmds::CMD_SYNC_DATA, vitals);
    // Sent after the vitals that show 0 HP. From now on skill uses under the fight rules are
    // ignored until ReviveLeader or a new init-game raises the HP.
    if (leaderHP == 0)
    {
        send(TCPGameServerCmds::CMD_OBJECT_DEATH, leader);
    }
}

// Gives milliseconds for waiting times. The caller must hold m_RecordMutex, since m_MonsterClock
// can be replaced. The built-in clock is steady, so a change of the system's time neither delays a
// return nor brings it forward; its values mean something only as differences.
std::int64_t LocalGameServer::MonsterNowLocked() const
{
    if (m_MonsterClock)
    {
        return m_MonsterClock();
    }
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

// The function is called with m_RecordMutex held, so it must not call back into methods here that
// lock it. Times already stored stay on the former clock's scale, so the clock should be set
// before the first kill. An empty function brings the steady clock back.
void LocalGameServer::SetMonsterClock(std::function<std::int64_t()> millis)
{
    std::lock_guard lock(m_RecordMutex);
    m_MonsterClock = std::move(millis);
}

// Counts monsters that came back after their waiting time. Those made whole by entering the map
// again are not included.
int LocalGameServer::MonsterReturns() const
{
    std::lock_guard lock(m_RecordMutex);
    return m_MonsterReturns;
}

// During a map change this is already the map the leader is going to, not the one it is leaving.
int LocalGameServer::LeaderMapID() const
{
    std::lock_guard lock(m_RecordMutex);
    return m_LeaderMapID;
}

// Goes through the recorded deaths and brings back the monsters whose time is up, in one message
// for all that are due. It runs on each packet past init-game, so a return can come later than
// MonsterReturnMs but not sooner.
void LocalGameServer::ReturnMonsters(Session& session)
{
    GC_NewObjects objects;
    objects.Monsters.emplace();
    {
        std::lock_guard lock(m_RecordMutex);
        const std::int64_t now = MonsterNowLocked();
        for (auto it = m_DiedAt.begin(); it != m_DiedAt.end();)
        {
            if (now - it->second < MonsterReturnMs)
            {
                ++it;
                continue;
            }
            const MapObject* placed = ShownLocked(it->first);
            if (placed == nullptr)
            {
                // The monster belongs to a map the leader has left. Its death is dropped, since
                // SendView sets up that map's monsters anew on the next visit.
                it = m_DiedAt.erase(it);
                continue;
            }
            // The HP is restored before the message goes out, so an attack sent in answer to it
            // finds a living monster.
            m_MonsterHP[it->first] = MonsterMaxHP;
            ++m_MonsterReturns;
            objects.Monsters->push_back(MonsterRecord(*placed));
            // Erasing gives the next entry, so the loop steps forward exactly once in each of its
            // cases.
            it = m_DiedAt.erase(it);
        }
    }
    // Sent after the lock is released, and not at all when nothing is due.
    if (!objects.Monsters->empty())
    {
        Log("brings back " + std::to_string(objects.Monsters->size()) + " monster(s)");
        SendRecord(session, TCPGameServerCmds::CMD_NEW_OBJECTS, objects);
    }
}

void LocalGameServer::EndGuardBuff(Session& session)
{
    {
        std::lock_guard lock(m_RecordMutex);
        // Still running while the clock is below the end; at the exact end the buff is over.
        // Without a kill there is no end time and nothing to do.
        if (!m_GuardEndsAt || MonsterNowLocked() < *m_GuardEndsAt)
        {
            return;
        }
        // Cleared in the same locked step as the test, so the client is told of the end once and
        // not again on each later packet.
        m_GuardEndsAt.reset();
    }
    Log("the guard buff ends");
    session.Send(static_cast<int>(TCPGameServerCmds::CMD_REMOVE_BUFF),
                 std::to_string(session.RoleID) + ":" + std::to_string(GuardBuffID));
}

// Answers automatic travel's request by moving the leader straight to the named map and point. The
// request is already recorded by the format check, so it is listed even when it is then left
// unanswered.
bool LocalGameServer::HandleChangeMap(Session& session, const ClientPacket& packet, std::string& refusal)
{
    if (!HandleLeaderCommand(packet, refusal))
    {
        return false;
    }
    const auto fields = SplitFields(packet.Text());
    if (const LocalMap* to = FindMap(std::stoi(fields[0])); to == nullptr || !to->HasData)
    {
        Log("change-map request \"" + packet.Text() + "\" left unanswered: the sample has no data for map " +
            fields[0]);
        return true;
    }
    {
        std::lock_guard lock(m_RecordMutex);
        // A second request before the enter-map would save a map the client never entered as the
        // one left behind, and late load reports from the real one would then be refused.
        if (m_ChangingMap)
        {
            Log("change-map request \"" + packet.Text() + "\" left unanswered: a change is under way");
            return true;
        }
        m_ChangingMap = true;
        m_MapLeftID = m_LeaderMapID;
        m_LeaderMapID = std::stoi(fields[0]);
        m_LeaderPosition = {std::stoi(fields[1]), std::stoi(fields[2])};
        m_LeaderDestination = m_LeaderPosition;
    }
    // The leader arrives at the requested point of the next map.
    session.Send(static_cast<int>(TCPGameServerCmds::CMD_CHANGE_MAP), packet.Text());
    return true;
}

} // namespace LocalWorld
