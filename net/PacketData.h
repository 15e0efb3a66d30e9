#pragma once

#include <cstdint>
#include <vector>

namespace Brannock::Engine::Network
{

class TCPClient;

// One received command, handed from the network thread to the connection.
struct PacketData
{
    // The client that received it; valid while that client lives.
    Network::TCPClient* TCPClient = nullptr;
    int ID = 0;
    std::vector<std::uint8_t> Data;
    int Count = 0;
};

} // namespace Brannock::Engine::Network
