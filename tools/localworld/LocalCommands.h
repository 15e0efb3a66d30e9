#pragma once

// What the game server's rules share in reading and answering game commands.

#include "net/DataHelper.h"
#include "net/TCPGameServerCmds.h"
#include "tools/localworld/LocalTcpServer.h"

#include <string>

namespace LocalWorld
{

// The command's number on the wire.
constexpr int Code(Brannock::Engine::Network::TCPGameServerCmds cmd)
{
    return static_cast<int>(cmd);
}

// Sends a record to one session; nothing when it does not convert to bytes.
template <class T> void SendRecord(Session& session, Brannock::Engine::Network::TCPGameServerCmds cmd, const T& record)
{
    if (const auto bytes = Server::Tools::DataHelper::ObjectToBytes(record))
    {
        session.Send(Code(cmd), *bytes);
    }
}

// The refusal of one received command, for a handler to return: called with the reason, it writes
// "command <number> with text "<text>": <reason>" into `refusal` and gives false. `text` and `refusal` must
// outlive it.
inline auto CommandRefusal(const ClientPacket& packet, const std::string& text, std::string& refusal)
{
    return [cmd = packet.Cmd, &text, &refusal](const std::string& why)
    {
        refusal = "command " + std::to_string(cmd) + " with text \"" + text + "\": " + why;
        return false;
    };
}

} // namespace LocalWorld
