#pragma once

#include "net/LuaEventType.h"
#include "net/TCPGameServerCmds.h"

#include <cstdint>
#include <functional>
#include <span>

namespace Brannock::Engine::Network
{

// Command vocabulary of the server connections: the command ids and the script event codes, reachable as
// TCPCmdHandler::TCPGameServerCmds and TCPCmdHandler::LuaEventType. Also the game connection's command
// switch, over a handler table that the server-event layer fills, and its lost-connection prompt.
class TCPCmdHandler
{
public:
    using TCPGameServerCmds = Network::TCPGameServerCmds;
    using LuaEventType = Network::LuaEventType;
    using CommandHandler = std::function<void(std::span<const std::uint8_t> data)>;

    // True for the ids the game server sends that have a handler slot (92 handled commands and 100).
    [[nodiscard]] static bool IsHandledCommand(int packetID);
    // Fills one slot; false (nothing stored) for an id without a slot. An empty handler clears the slot.
    static bool SetHandler(TCPGameServerCmds cmd, CommandHandler handler);
    static void ClearHandlers();

    // Hands the payload to the handler of the id; other ids are ignored. A failure inside the handler is
    // logged and the switch returns normally. Main thread.
    static void ProcessCmd(int packetID, std::span<const std::uint8_t> data);
    // The prompt after the game connection was lost: one reconnect offer, then a final box.
    static void OnGameDisconnected();
};

} // namespace Brannock::Engine::Network
