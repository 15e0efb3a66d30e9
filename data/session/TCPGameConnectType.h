#pragma once

#include <cstdint>

namespace Brannock::Engine::Network
{

// The kind of a game connection. The game connection class exposes it as TCPGame::ConnectType.
enum class TCPGameConnectType : std::int32_t
{
    // An ordinary connection to the chosen server.
    CONNECT_DYNAMIC = 0,
    // The connection made after a server switch.
    SWITCH_SERVER = 1,
};

} // namespace Brannock::Engine::Network
