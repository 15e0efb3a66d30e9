/*
 * Joins the game world to the network in both directions. Outgoing requests pass from the world
 * through GameSender to the static senders, and most of them end in SendCommand, which joins the
 * fields into one text and hands it to the connection or to a hook set in EventSeams. Incoming
 * commands reach the handlers that Register ties to their IDs, and those use FreeText and ReadPath
 * for encoded fields. Register must run before the world sends anything through this sender or a
 * command is expected to be handled.
 */
#include "events/TCPGameEventProcessor.h"

#include "data/records/RoleSyncPosition.h"
#include "events/EventSeams.h"
#include "events/WorldSpawners.h"
#include "foundation/crypto/BKCrypto.h"
#include "foundation/runtime/BKDebug.h"
#include "foundation/runtime/ClientState.h"
#include "net/TCPCmdHandler.h"
#include "net/TCPGame.h"
#include "world/scene/WorldSeams.h"

#include <fmt/format.h>

namespace Brannock::Game::Network
{
namespace
{
using Engine::Network::PayloadError;
using Engine::Network::TCPCmdHandler;
using Engine::Network::TCPGame;
using Engine::Utilities::BKDebug;

// The world's client commands leave through the senders.
class GameSender final : public Objects::IWorldSender
{
public:
    void SendEnterMap() override { TCPGameEventProcessor::SendEnterMap(); }
    void SendSyncPosition(const std::shared_ptr<Data::RoleSyncPosition>& record) override
    {
        // This one sends a record, not text, so it bypasses SendCommand and its CommandSent hook.
        // Without a connection the position is dropped silently.
        if (TCPGame* game = TCPGame::Instance())
        {
            game->SendPacket(TCPGameEventProcessor::Cmd::CMD_ROLE_SYNC_POSITION, record);
        }
    }
    void SendLeaderMove(const std::vector<Stage::Vector2Int>& paths) override
    {
        TCPGameEventProcessor::SendLeaderMove(paths);
    }
    void SendLeaderStopMove() override { TCPGameEventProcessor::SendLeaderStopMove(); }
    void SendClickOnObject(std::int32_t objectID) override { TCPGameEventProcessor::SendClickOnObject(objectID); }
    void SendOpenStall(std::int32_t roleID) override { TCPGameEventProcessor::SendOpenStall(roleID); }
    void SendUseSkill(std::int32_t skillID, std::int32_t targetID) override
    {
        TCPGameEventProcessor::SendUseSkill(skillID, targetID);
    }
    void SendUseSkillAt(std::int32_t skillID, std::int32_t posX, std::int32_t posY) override
    {
        // The world's interface has a separate name for each form of skill use; here they map to
        // the SendUseSkill overloads, chosen by argument count.
        TCPGameEventProcessor::SendUseSkill(skillID, posX, posY);
    }
    void SendUseSkillAlone(std::int32_t skillID) override { TCPGameEventProcessor::SendUseSkill(skillID); }
    void SendInteruptProgress() override { TCPGameEventProcessor::SendInteruptProgress(); }
    void SendObjectLoadAlready(std::int32_t roleID) override { TCPGameEventProcessor::SendObjectLoadAlready(roleID); }
    void SendAutoPathRequestChangeMap(std::int32_t toMapID, std::int32_t toPosX, std::int32_t toPosY) override
    {
        TCPGameEventProcessor::SendAutoPathRequestChangeMap(toMapID, toPosX, toPosY);
    }
};
} // namespace

EventSeams& EventSeams::Get()
{
    // The seams live in the ClientState store, so every caller works on the instance kept there.
    return Engine::Utilities::ClientState::Store<EventSeams>();
}

IObjectSpawners& EventSeams::SpawnersInUse()
{
    EventSeams& seams = Get();
    // The default spawners are made on first use. Any set beforehand are kept, so a replacement
    // has to be put in Spawners before this runs or assigned over the default.
    if (!seams.Spawners)
    {
        seams.Spawners = std::make_shared<WorldSpawners>();
    }
    return *seams.Spawners;
}

bool TCPGameEventProcessor::Connected()
{
    return TCPGame::Instance() != nullptr;
}

// Joins the fields with ':', so 15 and -1 become "15:-1". Returns false if nothing was sent; true
// means the text was handed over, not that it arrived.
bool TCPGameEventProcessor::SendCommand(Cmd cmd, const std::vector<CommandField>& fields)
{
    const auto& sent = EventSeams::Get().CommandSent;
    // The hook takes the place of the connection, so with a hook set commands go through even when
    // there is no connection.
    if (!sent && !Connected())
    {
        return false;
    }
    std::string text;
    for (std::size_t index = 0; index < fields.size(); ++index)
    {
        if (index > 0)
        {
            text += ':';
        }
        if (const auto* number = std::get_if<std::int64_t>(&fields[index]))
        {
            text += std::to_string(*number);
            continue;
        }
        const std::string& field = std::get<std::string>(fields[index]);
        // A ':' inside a text would split it in two and shift the fields after it. The whole
        // command is given up before any part of it goes out.
        if (field.find(':') != std::string::npos)
        {
            BKDebug::LogError("Command {0} not sent: its text field {1} \"{2}\" holds the separator ':'",
                              static_cast<int>(cmd), index, field);
            return false;
        }
        text += field;
    }
    if (sent)
    {
        sent(static_cast<std::int32_t>(cmd), text);
    }
    else
    {
        TCPGame::Instance()->SendPacket(cmd, text);
    }
    return true;
}

// Base64 has no ':' in its alphabet, so names and titles holding the separator can travel as one
// field. An undecodable field throws instead of passing on as raw text.
std::string TCPGameEventProcessor::FreeText(const PayloadReader& payload, std::size_t index)
{
    const std::string raw = payload.Text(index);
    std::optional<std::string> decoded = Engine::Utilities::BKCrypto::Base64Crypto::TryDecode(raw);
    if (!decoded)
    {
        // The offset is that of the payload's end: the reader keeps field offsets to itself.
        throw PayloadError(fmt::format("field {0} \"{1}\" is not Base64 text", index, raw), index, 0);
    }
    return *decoded;
}

std::vector<Stage::Vector2Int> TCPGameEventProcessor::ReadPath(const PayloadReader& payload, std::size_t index)
{
    // Splits twice: points at ';', then coordinates at '_'. "10_20;11_21" gives (10, 20) and (11,
    // 21).
    const PayloadReader points = payload.Items(index, ';');
    std::vector<Stage::Vector2Int> path;
    path.reserve(points.Count());
    for (std::size_t point = 0; point < points.Count(); ++point)
    {
        const PayloadReader xy = points.Items(point, '_');
        // A point with more than two parts is as malformed as one with fewer.
        if (xy.Count() != 2)
        {
            throw PayloadError(fmt::format("path point {0} \"{1}\" is not x_y", point, points.Text(point)), index, 0);
        }
        path.push_back({xy.Int(0), xy.Int(1)});
    }
    return path;
}

std::vector<Stage::Vector2Int> TCPGameEventProcessor::ReadPath(std::string_view text)
{
    // Treats the text as a payload whose field 0 is the path, so both forms share the same checks.
    return ReadPath(PayloadReader(text), 0);
}

void TCPGameEventProcessor::Register()
{
    // Gives the world its way to send; the world knows only the IWorldSender interface and not
    // this class.
    Objects::WorldSeams::Get().Sender = std::make_shared<GameSender>();

    TCPCmdHandler::SetRecordHandler<Cmd::CMD_INIT_GAME>(&ProcessInitGame, TCPCmdHandler::NoRecord::Deliver);
    // The lambda drops the reader because ProcessPingCheck takes no arguments.
    TCPCmdHandler::SetTextHandler(Cmd::CMD_PING_CHECK, [](const PayloadReader&) { ProcessPingCheck(); });
    TCPCmdHandler::SetTextHandler(Cmd::CMD_SPR_MOVE, &ProcessObjectStartMove);
    TCPCmdHandler::SetTextHandler(Cmd::CMD_SPR_STOP_MOVE, &ProcessObjectStopMove);
    TCPCmdHandler::SetTextHandler(Cmd::CMD_SPR_CHANGE_POSITION, &ProcessObjectChangePosition);
    TCPCmdHandler::SetTextHandler(Cmd::CMD_UPDATE_DYNAMIC_OBS_LABELS, &ProcessUpdateDynamicObstructionLabels);
    TCPCmdHandler::SetTextHandler(Cmd::CMD_CHANGE_MAP, &ProcessChangeMap);
    TCPCmdHandler::SetTextHandler(Cmd::CMD_MOVESPEED_CHANGED, &ProcessMoveSpeedChanged);
    TCPCmdHandler::SetTextHandler(Cmd::CMD_UPDATE_GATHER_MAKE_POINT, &ProcessUpdateGatherAndMakePoint);
    TCPCmdHandler::SetTextHandler(Cmd::CMD_DO_ACTION, &ProcessDoAction);
    TCPCmdHandler::SetTextHandler(Cmd::CMD_DO_LEAP, &ProcessLeap);
    TCPCmdHandler::SetTextHandler(Cmd::CMD_MOVE_TO_LOCATION, &ProcessMoveToLocation);
    TCPCmdHandler::SetTextHandler(Cmd::CMD_UPDATE_MONSTER_TYPE, &ProcessUpdateMonsterType);
    TCPCmdHandler::SetRecordHandler<Cmd::CMD_SWITCH_SERVER>(&ProcessSwitchServerData);

    TCPCmdHandler::SetRecordHandler<Cmd::CMD_UPDATE_VISION_PLAYERS>(&ProcessUpdateVisionPlayers);
    TCPCmdHandler::SetRecordHandler<Cmd::CMD_NEW_OBJECTS>(&ProcessNewObjects);
    TCPCmdHandler::SetTextHandler(Cmd::CMD_REMOVE_OBJECTS, &ProcessRemoveObjects);
    TCPCmdHandler::SetRecordHandler<Cmd::CMD_OBJECT_LOAD_ALREADY>(&ProcessObjectLoadAlready);

    // Each group registers its own commands next to its handlers. The calls belong here, since
    // this is where they are all tied in.
    RegisterInventoryHandlers();
    RegisterAppearanceHandlers();
    RegisterSocialHandlers();
    RegisterSkillHandlers();
    RegisterEffectHandlers();
    RegisterDamageHandlers();
}

} // namespace Brannock::Game::Network
