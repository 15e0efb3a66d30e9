#pragma once

#include "net/LuaEventType.h"
#include "net/TCPGameServerCmds.h"

namespace Brannock::Engine::Network
{

// Command vocabulary of the server connections: the command ids and the script event codes, reachable as
// TCPCmdHandler::TCPGameServerCmds and TCPCmdHandler::LuaEventType.
class TCPCmdHandler
{
public:
    using TCPGameServerCmds = Network::TCPGameServerCmds;
    using LuaEventType = Network::LuaEventType;
};

} // namespace Brannock::Engine::Network
